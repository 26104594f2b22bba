#pragma once
// The shape every register screen shares: an access page with the list, the order, the search and the code
// field, and a maintenance page with the row's fields, the navigator and the record, cancel and delete
// buttons. A register describes its table, columns and fields; what differs is done by overriding.
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/Form.h"

#include <QStringList>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;
class QGridLayout;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
class TDBNavigator;
class TMaskEdit;
class TPageControl;
class TwwDBGrid;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace masterdata {

enum class TipoCampo { Texto, Radio, Marca, Memo };

struct CampoCadastro {
    CampoCadastro(QString rotulo_, QString campo_, TipoCampo tipo_ = TipoCampo::Texto, int largura_ = 0,
                  QStringList itens_ = {}, int colunas_ = 1, bool mesmaLinha_ = false, QString sufixo_ = {})
        : rotulo(std::move(rotulo_)), campo(std::move(campo_)), tipo(tipo_), largura(largura_),
          itens(std::move(itens_)), colunas(colunas_), mesmaLinha(mesmaLinha_), sufixo(std::move(sufixo_)) {}
    QString rotulo;
    QString campo;
    TipoCampo tipo;
    int largura;       // characters shown; 0: the field's size
    QStringList itens; // radio items, or the check box's checked and unchecked values
    int colunas;       // radio columns
    bool mesmaLinha;   // beside the previous field
    QString sufixo;    // a label after the field ("( % )")
};

struct DescricaoCadastro {
    QString classe;
    QString titulo;
    QString tabela;    // the main form's dataset
    QString sequencia; // key in ACADMEST; empty: codes are typed
    int largura = 6;
    std::vector<vcl::GridColumn> colunas;
    std::vector<CampoCadastro> campos; // in tab order; CODIGO is the read-only key
    QString perguntaExclusao;
    int ajuda = 0;
    QString dicaIncluir;
    QString dicaExclui;
    QString dicaOrdem = QStringLiteral("Selecione a Ordem para Pesquisa");
    QString dicaConsulta = QStringLiteral("Digite o Dado a Pesquisar");
    QString rotuloCodigo = QStringLiteral("Código");
    QString nomeCodigo = QStringLiteral("Edit_codigo");
    QString mascaraCodigo;
    // Where the focus goes on leaving a field: field name -> field name, or "" for "&Grava".
    std::vector<std::pair<QString, QString>> saidas;
    bool ordemParaConsulta = true;    // choosing an order moves to the search field
    bool consultaAntesCodigo = false; // access tab order: incluir, grid, consulta, codigo, ordem
    bool gradePrimeiro = false;       // access tab order: grid, ordem, consulta, incluir, codigo
    bool cancelaParaIncluir = false;  // cancel disables the code field and goes to "&Incluir"
    bool escreveCodigo = false;       // a new row's code is written back into the code field
    bool codigoSoComIncluir = false;  // the code field starts disabled and every exit disables it
    bool incluirMudaBotoes = true;    // "&Incluir" runs Comp_inclusao
    bool novoMudaBotoes = false;      // starting a new row runs Comp_inclusao
    bool setas = false;               // Up and Down move between the data fields
    bool codigoComoDigitado = false;  // a typed code is kept as typed, never padded
};

class TCadastro : public vcl::TForm {
    Q_OBJECT
public:
    TCadastro(QWidget* owner, DescricaoCadastro descricao);
    ~TCadastro() override;

    const DescricaoCadastro& Descricao() const { return m_d; }
    bde::Table* Tabela() const;
    // The data control of a field, by its name (nullptr when the screen has none).
    QWidget* Controle(const QString& campo) const;
    vcl::TDBEdit* Edit(const QString& campo) const;

    vcl::TPageControl* AbaSuperior = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TMaskEdit* Edit_codigo = nullptr;
    QPushButton* Bbtn_incluir = nullptr;
    QWidget* Panel_dados = nullptr;
    vcl::TDBNavigator* navegador = nullptr;
    QPushButton* Bbtn_grava = nullptr;
    QPushButton* Bbtn_cancela = nullptr;
    QPushButton* Bbtn_exclui = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    QPushButton* Bbtn_ajuda = nullptr;
    QTimer* Timer1 = nullptr;
    bde::DataSource* wwsrc = nullptr;
    bde::DataSource* wwsrc_mestre = nullptr;
    int HelpContext = 0;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;

    virtual void Comp_inclusao();
    virtual void Comp_alteracao();
    virtual void Bbtn_incluirClick();
    virtual void edit_codigoExit();
    virtual void Bbtn_gravaClick();
    virtual void Bbtn_cancelaClick();
    virtual void Bbtn_excluiClick();
    virtual void AbaSuperiorClick();
    virtual void wwDBGrid1DblClick();
    virtual void Timer1Timer();

    // Checks on leaving state, CNPJ and CPF fields; false after the warning, with the focus sent back.
    bool ConfereUF(const QString& campo);
    bool ConfereCGC(const QString& campo);
    // `valido` tells whether a filled-in CPF passed.
    bool ConfereCPF(const QString& campo, bool* valido = nullptr);

protected:
    // Adds a page to the notebook after "&Manutenção".
    QWidget* NovaPagina(const QString& titulo);
    // Switches the notebook as the screen does (not a user's click).
    void VaiPara(int pagina);
    // The first data field that takes typing ("Descrição", "Nome").
    QWidget* CampoPrincipal() const;
    bool Editando() const;
    void Aviso(const QString& texto);
    // Appends the new row with its code and opens it on the maintenance page.
    void NovoRegistro(const QString& codigo, bool numerado);
    // Writes what a new row carries besides its code.
    virtual void AoIncluir(bool numerado);
    // Runs before every page change.
    virtual void AntesDeTrocarPagina() {}
    // Deletes the current row (and what goes with it).
    virtual void ExcluiRegistro();
    // Field settings of the shared dataset (masks, formats, bounds), applied when the screen is shown.
    virtual void AjustaCampos(bde::Table&) {}
    // Puts a widget right after a field's control, on its row of the maintenance page.
    void AoLadoDe(const QString& campo, QWidget* w);

    QGridLayout* m_dados = nullptr;
    bool m_fechando = false;

private:
    void montaAcesso(QWidget* pagina);
    void montaManutencao(QWidget* pagina);
    void aoTrocarPagina();

    DescricaoCadastro m_d;
    QHash<QString, QWidget*> m_controles;
    std::vector<QWidget*> m_ordemDados;
    bool m_pelaTela = false;
    bool m_aberta = false;
};

// Pads a typed code on the left with "0" to the width; a longer code is kept as typed.
QString CodigoPreenchido(const QString& texto, int largura);

} // namespace masterdata
