/*
 * Declares a registration form that extends TCadastro with a lower tab bar, a widget stack and
 * extra tables and grids. Behaviour is shared with the base through overrides: button clicks, show
 * and close, the timer and the two protected hooks replace or extend what TCadastro does. The
 * widgets and tables are public raw pointers that start null, so they can't be used until the form
 * has built them.
 */
#pragma once
// The customer register: the registration shape with four maintenance sub-pages, the customer's
// receivables and totals, purchases in a period, a search by any part of the name, and deletion behind a
// supervisor's password.
#include "Cadastro.h"

// Names are enough here because the class holds only pointers to these types; code that calls into
// them must include their full headers.
class QAbstractButton;
class QLineEdit;
class QStackedWidget;
class QTabBar;

namespace vcl {
class TDBComboBox;
}

namespace masterdata {

class PesquisaNome;

class TCad_Clientes : public TCadastro {
    Q_OBJECT
public:
    explicit TCad_Clientes(QWidget* owner);
    // PesquisaNome is incomplete in this header, so any code that deletes Lista has to sit where
    // the full type is known.
    ~TCad_Clientes() override;

    QTabBar* AbaInferior = nullptr;
    QStackedWidget* Paginas = nullptr;
    QLabel* NomePraca = nullptr;
    QLabel* NomeVendedor = nullptr;
    QLabel* NomeAtividade = nullptr;
    vcl::TDBComboBox* Conceitos = nullptr;
    // "&Financeiro"
    bde::Table* wwtbl_ctasrec1 = nullptr;
    bde::Table* wwtbl_ctasrec2 = nullptr;
    vcl::TwwDBGrid* GradeGeral = nullptr;
    vcl::TwwDBGrid* GradeAberto = nullptr;
    QLabel* LabelCliente = nullptr;
    QLabel* TotalMovimentado = nullptr;
    QLabel* TotalAberto = nullptr;
    QLabel* TotalAtraso = nullptr;
    // "Comp&ras"
    bde::Table* Vendas = nullptr;
    bde::Table* Itens = nullptr;
    vcl::TwwDBGrid* GradeVendas = nullptr;
    vcl::TwwDBGrid* GradeItens = nullptr;
    vcl::TMaskEdit* DataInicial = nullptr;
    vcl::TMaskEdit* DataFinal = nullptr;
    QPushButton* Executa = nullptr;
    // "Consulta"
    PesquisaNome* Lista = nullptr;
    QLineEdit* Localizar1 = nullptr;
    vcl::TwwDBGrid* GradeConsulta = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Bbtn_incluirClick() override;
    void Bbtn_gravaClick() override;
    void Bbtn_excluiClick() override;
    void AbaSuperiorClick() override;
    void wwDBGrid1DblClick() override;
    void Timer1Timer() override;
    void AbaInferiorClick(int pagina);
    void ExecutaClick();

protected:
    void AoIncluir(bool numerado) override;
    void AjustaCampos(bde::Table& t) override;

private:
    QWidget* montaSubPagina(const std::vector<CampoCadastro>& campos);
    void atualizaNomes();
    void totaliza();
    void padraoDaFirma(const QString& campo, const QString& daFirma);
    // A call that omits aoGravar gets false, so the save path must pass true explicitly.
    bool confereCadastro(const QString& campo, bde::Table* consulta, const QString& rotulo, bool opcional,
                         QLabel* nome, const QString& campoNome, bool aoGravar = false);
    void principal();
    // Reading a missing key with operator[] on a non-const QHash inserts a null button; value()
    // leaves the hash unchanged.
    QHash<QString, QAbstractButton*> m_calendarios;
    std::vector<QWidget*> m_primeiros;
    bool m_filtroAberto = false;
};

} // namespace masterdata
