#pragma once
// What the cash book and the bank book share: movements keyed by the day of registration and a number
// within it, an access page where a new day and number are typed (or an existing movement chosen), a
// maintenance page, the state text that tells the postings what changed, and saving and deleting a
// movement together with its postings in one transaction.
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/Form.h"

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <exception>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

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
class TwwDBLookupCombo;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace finance {

// A movement as the cash book's day balances hold it: its account, day, amount and book ("" the main one).
struct PostagemCaixa {
    QString conta;
    QDate data;
    rtl::Currency valor;
    QString livro;
};

// Moves the cash day balances from what a movement had posted (`antes`, none for a new one) to what it
// posts now (`depois`, none for a removed one): nothing when neither its account, day, amount nor book
// changed; a movement that changes books leaves the old book's day and enters the new one's.
void MoveSaldoCaixa(const std::optional<PostagemCaixa>& antes, const std::optional<PostagemCaixa>& depois,
                    bde::Table& saldos);

// A field of the register row whose `chave` holds `valor` ("" when there is none), and whether there is one.
QString DaTabela(bde::Table* t, const QString& chave, const QString& valor, const QString& resultado);
bool Cadastrado(bde::Table* t, const QString& chave, const QString& valor);

// The texts the screens compare the saved values with.
QString TextoValor(double v);
QString TextoDia(const QDate& d);

// The texts of one book's screen.
struct DescricaoLivro {
    QString classe, titulo;
    QString tabela;         // TBLCAIXA.DB / ACADMOVB.DB
    QString dicaIncluir;    // hint of "&Incluir"
    QString dicaExclui;     // hint of "&Exclui"
    QString perguntaExclui; // the deletion question
    std::vector<vcl::GridColumn> colunas;
    int ajuda = 0;
    bool dataEmBrancoPropria = false; // an empty day has a message of its own
    bool dataLimpaRegistro = false;   // an accepted day clears the registration box
    bool paginaParaIncluir = false;   // entering the notebook focuses "&Incluir" (else the grid)
    bool gravaParaIncluir = false;    // after saving the focus goes to "&Incluir" (else the grid)
};

// The description the cash book and the ledger share: their grid of movements, the help context and the
// moves of their pages; the amounts shown with `formatoValor`.
DescricaoLivro DescricaoMovimentoDiario(const QString& classe, const QString& titulo, const QString& tabela,
                                        const QString& formatoValor);

class TLivro : public vcl::TForm {
    Q_OBJECT
public:
    TLivro(QWidget* owner, const DescricaoLivro& descricao);
    ~TLivro() override;

    // The screen's own view of the movements.
    bde::Table* wwTbl_movimento = nullptr;
    bde::DataSource* wwsrc_movimento = nullptr;

    vcl::TPageControl* AbaSuperior = nullptr;
    // Access page.
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
    vcl::TMaskEdit* Edit_data = nullptr;
    vcl::TMaskEdit* Edit_registro = nullptr;
    QPushButton* Bbtn_incluir = nullptr;
    // Maintenance page: the key, the fields both books have, and the buttons.
    vcl::TDBEdit* DBEdit_datamov = nullptr;
    vcl::TDBEdit* DBEdit_reg = nullptr;
    vcl::TDBEdit* DBEdit_documento = nullptr;
    vcl::TDBEdit* DBEdit_data = nullptr;
    vcl::TDBEdit* DBEdit_valor = nullptr;
    vcl::TDBNavigator* Navegador = nullptr;
    QPushButton* Bbtn_cancela = nullptr;
    QPushButton* Bbtn_grava = nullptr;
    QPushButton* Bbtn_exclui = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    QPushButton* Bbtn_ajuda = nullptr;
    int HelpContext = 0;
    QTimer* Timer1 = nullptr;

    // "OK", "INCLUSAO", "ALTERACAO" or "EXCLUSAO".
    QString Estado = QStringLiteral("OK");
    // The saved values of the current movement that every book compares.
    QString DataAnterior, ValorAnterior, ContaAnterior;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;

    void Bbtn_incluirClick();
    void Bbtn_gravaClick();
    void Bbtn_cancelaClick();
    void Bbtn_excluiClick();
    void Timer1Timer();

protected:
    // Builds the pages; the derived screen adds its fields with the helpers below.
    void monta();
    virtual void montaManutencao(QWidget* pagina, QGridLayout* dados) = 0;
    // Pages after "&Manutenção".
    virtual void montaOutrasPaginas() {}

    // The shared tables the screen counts while it is open, and the ones it only needs open.
    virtual std::vector<bde::Table*> contadas() const = 0;
    // (The parameters and the system adjustments by default.)
    virtual std::vector<bde::Table*> abertas() const;
    // Tables refreshed by the timer besides the movements.
    virtual std::vector<bde::Table*> renovadas() const = 0;

    // A new movement's own fields, written after its key.
    virtual void aoIncluir() {}
    // Takes the values the balances are compared with (the day, amount and account here), and shows the
    // names beside the codes.
    virtual void guardaAnteriores();
    virtual void mostraNomes() = 0;
    // The box a new movement starts in.
    virtual QWidget* primeiroCampoNovo() const;
    // The maintenance page opens with or without the names shown (a new movement shows none).
    virtual void escondeNomes() {}
    // Checks made before a save (fields the postings need); false after the warning.
    virtual bool podeGravar() { return true; }
    // Writes the movement (through postaMovimento) with its postings, and the postings of a deletion (the
    // row is still there and is deleted after them); both run inside the transaction of the save or
    // deletion.
    virtual void gravaMovimento(bool novo) = 0;
    virtual void lancaExclusao() = 0;
    // Posts the movement's row; a new one whose registration another workstation took meanwhile gets
    // the next free one of its day.
    void postaMovimento(bool novo);
    // Runs once a save has been committed.
    virtual void depoisDeGravar() {}
    // The document's date must be given before a save: false after the engine's warning.
    bool dataDoDocumento();
    // Leaving the date or the amount compares it with the saved one; leaving the amount may go to "&Grava".
    void comparaDataEValor(bool valorVaiAGravar);
    // The account typed in `caixa` must be given and be in the plan of accounts (a refused one clears
    // `nome` when `limpaRecusada`); then the movement takes the account's nature, `nome` shows its name
    // and a changed account marks the change. False after the warning.
    bool contaDoPlano(vcl::TwwDBLookupCombo* caixa, QLabel* nome, bool limpaRecusada);

    // A field that moves balances was left: with the state "OK", a value other than the saved one makes
    // it "ALTERACAO".
    void comparaComAnterior(const QString& atual, const QString& anterior);
    // The maintenance boxes in Tab order, where Enter and Down move forward and Up back.
    void setasNaManutencao(const std::vector<QWidget*>& campos);
    void f2AbreLista(vcl::TwwDBLookupCombo* caixa);
    // The month of the generating fact: entering it when it is 0 fills month and year from the document's
    // date; leaving it outside 0 to 12 is refused.
    void mesEnter(vcl::TDBEdit* mes);
    void mesExit(vcl::TDBEdit* mes);
    // Orders the table by the index that keys its rows and shows that index in the order combo by its
    // caption ("DATA/REGISTRO"); the tables keep the key as an index of their own.
    void ordenaPelaChave(vcl::TwwKeyCombo* ordem, bde::Table& tabela, const QString& indice,
                         const QString& legenda);

    // The movement's text field (trimmed), date and amount.
    QString campo(const char* nome) const;
    QDate data(const char* nome) const;
    double valor(const char* nome) const;
    // The code in the movement's field padded with "0" to six characters and written back ("" when empty).
    QString preencheCodigo(const char* nome);
    // Puts the movement in edit state when it is not being edited.
    void edita();
    bool movimentoAberto() const;
    bool segundoLivro() const;
    bool usuarioGeral() const;

    void avisa(const QString& texto);
    void erro(const QString& texto);

    // A table of the book's database owned by the screen, `wwTbl_<nome>`, with its data source
    // `wwsrc_<nome>`.
    bde::Table* tabelaDoLivro(const QString& tabela, const QString& nome, bde::DataSource*& fonte);
    // A page's order combo `wwKeyCombo<n>` (the primary key shown as `chave`), incremental search
    // `wwIncrS<n>` and read-only grid `wwDBGrid<n>` over `fonte`, laid in `v` with the two above the grid;
    // choosing an order searches again from the search box.
    struct Consulta {
        vcl::TwwKeyCombo* ordem;
        vcl::TwwIncrementalSearch* busca;
        vcl::TwwDBGrid* grade;
    };
    Consulta montaConsulta(QWidget* pagina, QVBoxLayout* v, bde::DataSource* fonte, const QString& n,
                           const QString& chave, const QString& rotuloBusca,
                           std::vector<vcl::GridColumn> colunas, int fixas);

    // Widget helpers.
    QLabel* rotulo(QWidget* pai, const QString& texto, QWidget* dono = nullptr);
    QLabel* nome(QWidget* pai, const char* objeto, int caracteres);
    vcl::TDBEdit* editDe(QWidget* pai, const char* objeto, const char* campo, int caracteres,
                         bool somenteLeitura = false);
    vcl::TwwDBLookupCombo* lookupDe(QWidget* pai, const char* objeto, const char* campo,
                                    const QString& campoCodigo, std::vector<vcl::GridColumn> colunas,
                                    int caracteres);
    QPushButton* botao(QWidget* pai, const char* objeto, const QString& texto, const QString& dica = {});
    static int largura(QWidget* w, int caracteres);

    const DescricaoLivro& m_d;

private:
    void montaAcesso(QWidget* pagina);
    void montaPaginaManutencao(QWidget* pagina);
    void ligaAcesso();
    void Edit_dataEnter();
    void Edit_dataExit();
    void Edit_registroEnter();
    void Edit_registroExit();
    void abreMovimento();
    void NavegadorClick();
    void aoTrocarPagina(int nova, bool& permite);
    void vaiParaAcesso(bool focoIncluir);
    void habilitaBotoes(bool todos);
    QDate diaDigitado() const;
    void confereRegistro();
    void desfaz(const std::exception_ptr& falha, bool novo, const QVariantMap& digitado);

    bool m_aberta = false;
    bool m_fechando = false;
    // The registration this screen proposed on entering the field, for the day it was proposed.
    QString m_regProposto;
    QDate m_diaProposto;
};

} // namespace finance
