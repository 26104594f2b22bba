#pragma once
// The product register: the register's pattern with sequential or typed codes, three maintenance
// sub-pages (main data, stock, prices and taxes), the product's tax row, privileged prices and balance
// changes, the price tables rewritten on every record, movements, history and a search page.
#include "Cadastro.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QStackedWidget;
class QTabBar;

namespace bde {
class Query;
}

namespace vcl {
class TDBComboBox;
class TwwLookupDialog;
} // namespace vcl

namespace masterdata {

class Tcad_produto : public TCadastro {
    Q_OBJECT
public:
    explicit Tcad_produto(QWidget* owner);
    ~Tcad_produto() override;

    QStackedWidget* Paginas = nullptr;
    QTabBar* AbaInferior = nullptr;
    bde::Table* wwTbl_trib = nullptr;
    bde::Table* wwtbl_precotbl = nullptr;
    bde::Table* wwtbl_mvtoprod = nullptr;
    bde::Table* Vendas = nullptr;
    bde::Table* Compras = nullptr;
    bde::Query* Query1 = nullptr;
    bde::DataSource* src_trib = nullptr;
    vcl::TwwDBGrid* grid_mvto = nullptr;
    vcl::TwwDBGrid* grid_vendas = nullptr;
    vcl::TwwDBGrid* grid_compras = nullptr;
    vcl::TwwDBGrid* grid_consulta = nullptr;
    QTabBar* AbaHistorico = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo4 = nullptr;
    vcl::TwwIncrementalSearch* consulta = nullptr;
    QLineEdit* Localizar1 = nullptr;
    QPushButton* Bbtn_alterar_loja = nullptr;
    QPushButton* Bbtn_alterar_deposito = nullptr;
    QPushButton* Bbtn_alterar_pf = nullptr;
    vcl::TwwLookupDialog* dlg_grupo = nullptr;
    vcl::TwwLookupDialog* dlg_forn = nullptr;
    vcl::TwwLookupDialog* dlg_sittrib = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    bool FormCloseQuery() override;
    void Comp_inclusao() override;
    void edit_codigoExit() override;
    void Bbtn_gravaClick() override;
    void Bbtn_cancelaClick() override;
    void Bbtn_excluiClick() override;
    void AbaSuperiorClick() override;
    void wwDBGrid1DblClick() override;
    void Timer1Timer() override;

    // The data control of a field of the stock and price sub-pages (product or tax row).
    QWidget* Campo(const QString& nome) const;
    // Shows a sub-page of the maintenance page (0 "Principal", 1 "Estoque", 2 "Preços").
    void MostraSubPagina(int pagina);
    // One "Alterar" button: asks for the new balance of the field.
    void AlteraEstoque(const QString& campo, const QString& descricao);
    // Enter in "&Localizar:": the products whose name holds the text.
    void LocalizarPorNome();

    // The group's description and the supplier's name beside their codes.
    void MostraNomes();

protected:
    void AjustaCampos(bde::Table& tabela) override;
    void AoIncluir(bool numerado) override;

private:
    void montaSubPaginas();
    QWidget* montaEstoque();
    QWidget* montaPrecos();
    void montaMovimentos(QWidget* pagina);
    void montaHistorico(QWidget* pagina);
    void montaConsulta(QWidget* pagina);
    vcl::TDBEdit* campoNum(QWidget* pai, const QString& campo, bde::DataSource* fonte, int largura = 12);
    void grupoOuFornecedor(const QString& campo, vcl::TwwLookupDialog* dlg, const QString& rotulo,
                           bde::Table* tabela);
    void gravaLogsDeEstoque();
    void reescreveTabelasDePreco();
    void custoExit();
    bool sequencial() const;
    void liberaSaldos();

    QHash<QString, QWidget*> m_campos;
    QStringList m_logsEstoque; // balance changes waiting for "&Grava"
    bool m_privilegiado = false;
    bool m_precoRecusado = false; // the refusal of a price was shown since the field was entered
    bool m_abertoPeloCupom = false;
    bool m_usos = false;
    QPointer<vcl::TForm> m_dono; // the counter sale that opened the register
};

} // namespace masterdata
