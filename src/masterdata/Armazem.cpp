/*
 * Keeps the warehouse ledger: an Armazem entry moves a balance row in SldArmazem and may also post
 * to the cash book or the receivables. TFArmazem enters, shows and deletes entries; after a debit
 * entry it opens TFLanca, which posts either cash or a title, and TFDadosContas makes or updates
 * an entry from a title. They work on tables hosted by core::T_Inicial, so open state and current
 * row are shared. Questions come first, then the writes inside a transaction, and a delete
 * reverses balance, cash and title along with the entry.
 */
#include "Armazem.h"

#include "Indice.h"
#include "core/Auto0000.h"
#include "core/Validac.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace masterdata {

namespace armazem {

// The table belongs to core::T_Inicial and is not freed here. The forms rely on the same name
// giving the same table: FormShow opens it and later calls read it.
bde::Table* hospedada(const char* nome) {
    return core::T_Inicial->HostedDataSet(QLatin1String(nome));
}

QString campo(const bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsString();
}

double numero(const bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsFloat();
}

// Balances and amounts are kept at four decimals: 1.23456 becomes 1.2346. Rounding after each sum
// keeps the binary residue of repeated additions from piling up; halves go away from zero, so a
// negative amount rounds like its positive twin.
double dezMilesimos(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

// Two decimals, for a value divided by an index: 100 / 3 gives 33.33.
double centavos(double v) {
    return std::round(v * 100.0) / 100.0;
}

// entraNoArmazem and Bbtn_gravaClick compare this text letter for letter with "Crédito" and
// "Débito", accents included.
QString debCre(const QString& conta) {
    return core::T_Inicial->wwTbl_PlanoCta
        ->Lookup(QStringLiteral("CODIGO"), {conta}, QStringLiteral("DEB_CRE"))
        .toString();
}

// A received title or a credit account brings goods into the warehouse; a paid title or a debit account
// takes them out.
bool entraNoArmazem(const QString& conta) {
    // These two texts are not chart accounts: TFDadosContas writes them into Conta, so they are
    // tested before the lookup. An account whose DEB_CRE is anything but "Crédito" counts as an
    // exit.
    if (conta == QLatin1String("Receb.")) return true;
    if (conta == QLatin1String("Pagar")) return false;
    return debCre(conta) == QStringLiteral("Crédito");
}

// Empty when the code has no index row, so callers can compare or store the result without a test.
QString moedaDoIndice(const QVariant& codigo) {
    const auto l = LinhaDoIndice(codigo);
    return l ? l->moeda : QString();
}

// Moves the balance of the location and product by `valor` (negative reverses). Saving and deleting find
// it by the same key, so a delete always reverses the row its entry moved.
void moveSaldo(const QString& local, const QString& produto, const QString& moeda, double valor,
               bool entrada) {
    bde::Table* s = hospedada("SldArmazem");
    core::AbreUso(s);
    // Ends an edit still pending on the shared table before the cursor moves away from it.
    s->CheckBrowseMode();
    const bool achou = s->Locate(QStringLiteral("LOCAL;PRODUTO"), {local, produto});
    // A reversal with no balance row has nothing to take back; going on would create a row with a
    // negative side.
    if (!achou && valor < 0) {
        core::FechaUso(s);
        return;
    }
    if (achou) {
        s->Edit();
    } else {
        // A new pair starts with both sides at 0, so the sum below has a number to add to. The
        // currency is written only here; later movements leave it as it is.
        s->Append();
        s->FieldByName(QStringLiteral("PRODUTO")).SetAsString(produto);
        s->FieldByName(QStringLiteral("MOEDA")).SetAsString(moeda);
        s->FieldByName(QStringLiteral("LOCAL")).SetAsString(local);
        s->FieldByName(QStringLiteral("ENTRADA")).SetAsFloat(0);
        s->FieldByName(QStringLiteral("SAIDA")).SetAsFloat(0);
    }
    const QString lado = entrada ? QStringLiteral("ENTRADA") : QStringLiteral("SAIDA");
    // One side moves and SALDO is worked out again from both. With ENTRADA 100 and SAIDA 30, an
    // exit of 40.5 gives SAIDA 70.5 and SALDO 29.5; the same exit with -40.5 brings back 30 and
    // 70.
    s->FieldByName(lado).SetAsFloat(dezMilesimos(s->FieldByName(lado).AsFloat() + valor));
    s->FieldByName(QStringLiteral("SALDO"))
        .SetAsFloat(dezMilesimos(numero(*s, "ENTRADA") - numero(*s, "SAIDA")));
    s->Post();
    core::FechaUso(s);
}

// Points are taken as grouping marks and dropped, then the comma becomes the decimal point, so
// "1.234,56" gives 1234.56. The order matters: with the comma replaced first, its point would be
// removed too. `ok` is false for empty text or anything else that is no number.
double paraNumero(QString texto, bool* ok) {
    texto = texto.trimmed();
    texto.remove(QLatin1Char('.'));
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    return texto.toDouble(ok);
}

// The way back, for prompts and labels: 5.4 gives "5,40". It puts in no grouping marks, and
// paraNumero can read the result.
QString comVirgula(double v) {
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The answers carried from the questions to the posting, so that no dialog has to open while a
// transaction is running.
struct LancamentoCaixa {
    QString livro;
    double valor = 0;
};

// What the cash posting of the entry needs, asked before anything is written; none when the rate typed
// cannot convert.
std::optional<LancamentoCaixa> perguntaCaixa(const bde::Table& a, const QString& titulo) {
    LancamentoCaixa c;
    c.livro = vcl::InputBox(titulo, QStringLiteral("Entre a Conta a Debitar <1/2>:"), QStringLiteral("1"))
                  .trimmed();
    const QString moeda = campo(a, "Moeda").trimmed();
    const double original = numero(a, "ValorOriginal");
    // Three ways to the amount in reais. MoedaReal accepts the entry's currency and ValorOriginal
    // is used as it is; or the index is in REAIS and Valor, already converted by it, is used;
    // otherwise the user gives the rate.
    if (MoedaReal(moeda)) {
        c.valor = original;
    } else if (moedaDoIndice(a.FieldByName(QStringLiteral("Indice")).Value()).trimmed() ==
               QLatin1String("REAIS")) {
        c.valor = numero(a, "Valor");
    } else {
        // Today's index for the currency is only a suggestion; the box starts empty when there is
        // none.
        const auto hoje = IndicePorMoeda(moeda, win::Clock::today());
        const QString taxa =
            vcl::InputBox(QStringLiteral("Valor da Moeda >>>") + moeda + QStringLiteral("<<<"),
                          QStringLiteral("Entre com o Valor para conversão em Reais (R$):"),
                          hoje ? comVirgula(*hoje) : QString());
        bool ok = false;
        const double v = paraNumero(taxa, &ok);
        // A zero rate would post a cash row worth nothing, so it is refused like text that is no
        // number. Callers stop on the empty result before they write.
        if (!ok || v == 0) {
            vcl::MessageDlg(QStringLiteral("Valor da moeda inválido. O lançamento no caixa não foi feito."),
                            vcl::mtWarning, vcl::mbOK);
            return std::nullopt;
        }
        // 300 at a typed "5,25" gives 1575.
        c.valor = original * v;
    }
    c.valor = dezMilesimos(c.valor);
    return c;
}

// Moves the cash balance, then writes the cash row under a fresh control number. estornaCaixa
// later finds the row by document and account, so both must be written just as it searches them.
// No transaction is opened here; both callers already hold one.
void lancaCaixa(const bde::Table& a, const LancamentoCaixa& c, const QDate& data) {
    core::TT_Inicial& f = *core::T_Inicial;
    const QString conta = campo(a, "Conta");
    const QString documento = DocumentoDoArmazem(numero(a, "Codigo"));
    const int controle = core::ProximoControle(*f.wwtbl_parametros, QStringLiteral("1"));
    const rtl::Currency valor = rtl::Currency::fromDouble(c.valor);
    core::AtualizaSaldoCaixaAux(QStringLiteral("INCLUSAO"), conta, conta, data, data, valor, valor, c.livro,
                                *f.wwTbl_PlanoCta, *f.wwtbl_parametros, *f.wwTbl_SldCaixa);
    const QDate hoje = win::Clock::today();
    core::GravaMovCaixaAux(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, documento, data, QString(), QString(),
                           QString(), conta, QStringLiteral("INCLUSAO"), c.livro, valor, hoje.month(),
                           hoje.year(), controle);
}

// The cash rows written for the entry are reversed, each in its own book.
void estornaCaixa(const QString& documento, const QString& conta) {
    // Date, amount, book and control number come from the rows read, not from the entry, so the
    // reversal matches what was posted even when the rate was typed by hand. An entry without cash
    // rows leaves the loop at once.
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Query q;
    q.SetSQL(QStringLiteral("SELECT DATA, VALOR, AUXILIAR, CTRL_LCTS FROM TBLCAIXA "
                            "WHERE DOCUMENTO = :documento AND CONTA = :conta"));
    q.ParamByName(QStringLiteral("documento")).SetAsString(documento);
    q.ParamByName(QStringLiteral("conta")).SetAsString(conta);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QDate data = q.FieldByName(QStringLiteral("DATA")).AsDate();
        const rtl::Currency valor = rtl::Currency::fromDouble(numero(q, "VALOR"));
        const QString livro = campo(q, "AUXILIAR");
        const int controle = q.FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger();
        // Rows with an empty AUXILIAR go through the plain pair of routines, the others through
        // the pair that also takes the book.
        if (livro.isEmpty()) {
            core::AtualizaSaldoCaixa(QStringLiteral("EXCLUSAO"), conta, conta, data, data, valor, valor,
                                     *f.wwTbl_PlanoCta, *f.wwtbl_parametros, *f.wwTbl_SldCaixa);
            core::GravaMovCaixa(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, documento, data, QString(), QString(),
                                QString(), conta, QStringLiteral("EXCLUSAO"), valor, data.month(),
                                data.year(), controle);
        } else {
            core::AtualizaSaldoCaixaAux(QStringLiteral("EXCLUSAO"), conta, conta, data, data, valor, valor,
                                        livro, *f.wwTbl_PlanoCta, *f.wwtbl_parametros, *f.wwTbl_SldCaixa);
            core::GravaMovCaixaAux(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, documento, data, QString(),
                                   QString(), QString(), conta, QStringLiteral("EXCLUSAO"), livro, valor,
                                   data.month(), data.year(), controle);
        }
    }
}

// Title number from the entry's code: 12 gives "000012", and a code longer than six digits keeps
// them all. The conversion to an integer drops any fraction.
QString numeroDoTitulo(double codigo) {
    return QString::number(qint64(codigo)).rightJustified(6, QLatin1Char('0'));
}

// A title made by lancaReceber is known by its number together with the series "ARM", which keeps
// a note of the same number but another series out of reach. Each Delete removes the row just
// found, so the loop ends when none is left; with no title it deletes nothing.
void estornaReceber(double codigo) {
    bde::Table* r = core::T_Inicial->tbl_ctareceb;
    core::AbreUso(r);
    r->CheckBrowseMode();
    while (r->Locate(QStringLiteral("NRO_NOTA;SER_NOTA"), {numeroDoTitulo(codigo), QStringLiteral("ARM")}))
        r->Delete();
    core::FechaUso(r);
}

// The title carries the entry's number in NRO_NOTA and "ARM" in SER_NOTA, the key estornaReceber
// looks for on delete. Interest is added once over the whole amount, whatever the due date: 1000
// at 2.5% gives 1025. The caller holds the transaction.
void lancaReceber(const bde::Table& a, const QString& livro, const QDate& vencimento, double juros) {
    bde::Table* r = core::T_Inicial->tbl_ctareceb;
    core::AbreUso(r);
    r->CheckBrowseMode();
    const int controle = core::ProximoControleTitulo(*core::T_Inicial->wwtbl_mestre);
    const double original = numero(a, "ValorOriginal");
    const double valor = juros != 0 ? dezMilesimos(original * (1 + juros / 100.0)) : original;
    const QString cliente = campo(a, "Cliente");
    r->Append();
    r->FieldByName(QStringLiteral("AUXILIAR")).SetAsString(livro);
    r->FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(controle);
    r->FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(numeroDoTitulo(numero(a, "Codigo")));
    r->FieldByName(QStringLiteral("DOCUMENTO")).SetAsString(numeroDoTitulo(numero(a, "Codigo")));
    r->FieldByName(QStringLiteral("SER_NOTA")).SetAsString(QStringLiteral("ARM"));
    r->FieldByName(QStringLiteral("COD_CLIENTE")).SetAsString(cliente);
    r->FieldByName(QStringLiteral("NOM_CLIENTE"))
        .SetAsString(core::T_Inicial->wwtbl_clientes
                         ->Lookup(QStringLiteral("CODIGO"), {cliente}, QStringLiteral("NOME"))
                         .toString());
    r->FieldByName(QStringLiteral("DAT_NOTA")).SetValue(a.FieldByName(QStringLiteral("Data")).Value());
    r->FieldByName(QStringLiteral("VENCTO")).SetAsDate(vencimento);
    r->FieldByName(QStringLiteral("VALOR")).SetAsFloat(valor);
    // Nothing has been paid yet, so the open balance starts equal to the amount.
    r->FieldByName(QStringLiteral("VL_SALDO")).SetAsFloat(valor);
    r->FieldByName(QStringLiteral("MOEDA")).SetAsString(campo(a, "Moeda"));
    r->Post();
    core::FechaUso(r);
}

void avisaErro(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtError, vcl::mbOK);
}

// Gives TCadastro the grid columns and the fields to build. The constructor of TFArmazem fetches
// several of these controls by field name and puts combos in their place, so a field renamed here
// must be renamed there too.
DescricaoCadastro descricaoArmazem() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TFArmazem");
    d.titulo = QStringLiteral("Estoque dos Armazens");
    d.tabela = QStringLiteral("Armazem");
    d.colunas = {{"Codigo", QStringLiteral("Codigo"), 6}, {"Cliente", QStringLiteral("Cliente"), 6},
                 {"Data", QStringLiteral("Data"), 10},    {"Documento", QStringLiteral("Documento"), 12},
                 {"Local", QStringLiteral("Local"), 6},   {"Indice", QStringLiteral("Indice"), 6}};
    d.campos = {
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
        {QStringLiteral("Local"), "Local", TipoCampo::Texto, 8},
        {QStringLiteral("Cliente"), "Cliente", TipoCampo::Texto, 8},
        {QStringLiteral("Produto"), "Produto", TipoCampo::Texto, 20},
        {QStringLiteral("Conta"), "Conta", TipoCampo::Texto, 10},
        {QStringLiteral("Data"), "Data", TipoCampo::Texto, 10},
        {QStringLiteral("Documento"), "Documento", TipoCampo::Texto, 20},
        {QStringLiteral("Valor do Título"), "ValorOriginal", TipoCampo::Texto, 14},
        {QStringLiteral("Moeda"), "Moeda", TipoCampo::Texto, 20, {}, 1, true},
        {QStringLiteral("Valor Recebido"), "Valor", TipoCampo::Texto, 14},
        {QStringLiteral("Índice"), "Indice", TipoCampo::Texto, 8, {}, 1, true},
        {QStringLiteral("Complemento"), "Complemento", TipoCampo::Texto, 40},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão do Lançamento ?");
    d.incluirMudaBotoes = false;
    return d;
}

// TFDadosContas passes a null source and an empty field to get a combo tied to no record, whose
// text it reads itself.
vcl::TwwDBLookupCombo* combo(QWidget* pai, const char* nome, bde::DataSource* fonte,
                             const QString& campoDados, std::vector<vcl::GridColumn> colunas) {
    auto* c = new vcl::TwwDBLookupCombo(pai);
    c->setObjectName(QLatin1String(nome));
    c->SetColumns(colunas);
    c->SetDataSource(fonte);
    c->SetDataField(campoDados);
    return c;
}

} // namespace armazem

using namespace armazem;

// Cash document of an entry: 12 gives "A00012". Posting and reversal both build it here, so with
// another format the cash rows already written would no longer be found when their entries are
// deleted.
QString DocumentoDoArmazem(double codigo) {
    return QStringLiteral("A") + QString::number(qint64(codigo)).rightJustified(5, QLatin1Char('0'));
}

// The base class has already made plain controls from the description. The constructor binds its
// own combos, swaps them in, sets the tab order and hooks the exits; the lookup tables wait for
// FormShow, which opens them.
TFArmazem::TFArmazem(QWidget* owner) : TCadastro(owner, descricaoArmazem()) {
    SemBuscaNemCodigo(*this);

    Local = combo(Panel_dados, "Local", wwsrc, QStringLiteral("Local"),
                  {{"CODIGO", QStringLiteral("Código"), 6}, {"NOME", QStringLiteral("Nome"), 30}});
    Conta = combo(Panel_dados, "Conta", wwsrc, QStringLiteral("Conta"),
                  {{"CODIGO", QStringLiteral("Código"), 8},
                   {"NOME", QStringLiteral("Nome"), 30},
                   {"DEB_CRE", QStringLiteral("Débito/Credito"), 7}});
    Indice = combo(Panel_dados, "Indice", wwsrc, QStringLiteral("Indice"),
                   {{"CODIGO", QStringLiteral("Código"), 6},
                    {"MOEDA", QStringLiteral("Moeda"), 20},
                    {"VALOR", QStringLiteral("Valor"), 10}});
    Cliente = new vcl::TwwDBLookupComboDlg(Panel_dados);
    Cliente->setObjectName(QStringLiteral("Cliente"));
    Cliente->SetCaption(QStringLiteral("Clientes"));
    Cliente->SetColumns({{"CODIGO", QStringLiteral("Código"), 6}, {"NOME", QStringLiteral("Nome"), 40}});
    Cliente->SetDataSource(wwsrc);
    Cliente->SetDataField(QStringLiteral("Cliente"));
    Produto = new vcl::TDBComboBox(Panel_dados);
    Produto->setObjectName(QStringLiteral("Produto"));
    Produto->SetDataSource(wwsrc);
    Produto->SetDataField(QStringLiteral("Produto"));
    Moeda = new vcl::TDBComboBox(Panel_dados);
    Moeda->setObjectName(QStringLiteral("Moeda"));
    Moeda->SetDataSource(wwsrc);
    Moeda->SetDataField(QStringLiteral("Moeda"));
    SubstituiCampo(Panel_dados, Controle(QStringLiteral("Local")), Local);
    SubstituiCampo(Panel_dados, Controle(QStringLiteral("Cliente")), Cliente);
    SubstituiCampo(Panel_dados, Controle(QStringLiteral("Produto")), Produto);
    SubstituiCampo(Panel_dados, Controle(QStringLiteral("Conta")), Conta);
    SubstituiCampo(Panel_dados, Controle(QStringLiteral("Moeda")), Moeda);
    SubstituiCampo(Panel_dados, Controle(QStringLiteral("Indice")), Indice);
    // The order is given after the swaps because it mixes the new combos with controls kept from
    // the base; it ends at the save button.
    OrdemDeTab({Local, Cliente, Produto, Conta, Controle(QStringLiteral("Data")),
                Controle(QStringLiteral("Documento")), Controle(QStringLiteral("ValorOriginal")), Moeda,
                Controle(QStringLiteral("Valor")), Indice, Controle(QStringLiteral("Complemento")),
                Bbtn_grava});
    // Runs after the swaps, so the new combos get the decimal comma too.
    for (QWidget* w : Panel_dados->findChildren<QWidget*>())
        SetDecimalComma(w, true);
    NomeLocal = RotuloAoLado(Panel_dados, Local, "NomeLocal");
    NomeCliente = RotuloAoLado(Panel_dados, Cliente, "NomeCliente");
    NomeConta = RotuloAoLado(Panel_dados, Conta, "NomeConta");
    // Leaving the account only refreshes what is shown; its code is not filled out to six places
    // like those of location and client.
    OnExit(Conta, [this] { mostraIndice(); });

    auto* caixa = new QGroupBox(QStringLiteral("Dados do Índice"), Panel_dados);
    auto* v = new QVBoxLayout(caixa);
    IndiceMoeda = new QLabel(caixa);
    IndiceData = new QLabel(caixa);
    IndiceValor = new QLabel(caixa);
    for (QLabel* l : {IndiceMoeda, IndiceData, IndiceValor})
        v->addWidget(l);
    m_dados->addWidget(caixa, m_dados->rowCount(), 1);

    // Exit handler for the six-place codes. A blank code stays blank, and outside an edit nothing
    // is touched, so browsing a saved entry cannot change it. Completing the code before saving
    // makes the location in the entry agree with the key of its balance row.
    auto padrao = [this](QWidget* w, const QString& nome) {
        OnExit(w, [this, nome] {
            bde::Table* t = Tabela();
            if (!Editando()) return;
            bde::Field& f = t->FieldByName(nome);
            if (!f.AsString().trimmed().isEmpty()) f.SetAsString(CodigoPreenchido(f.AsString().trimmed(), 6));
            mostraIndice();
        });
    };
    padrao(Local, QStringLiteral("Local"));
    padrao(Cliente, QStringLiteral("Cliente"));
    // Relies on the dialog leaving the clients' table on the chosen row. A list closed without a
    // choice leaves the name as it was.
    Cliente->OnCloseUp = [this](bool escolheu) {
        if (escolheu && Editando())
            Tabela()
                ->FieldByName(QStringLiteral("NomeCliente"))
                .SetAsString(core::T_Inicial->wwtbl_clientes->FieldByName(QStringLiteral("NOME")).AsString());
    };
    // Today is offered only while a new entry's date is empty, so a date already typed survives a
    // second visit to the box.
    OnEnter(Controle(QStringLiteral("Data")), [this] {
        if (!Novo || !Editando()) return;
        bde::Field& f = Tabela()->FieldByName(QStringLiteral("Data"));
        if (f.IsNull()) f.SetAsDate(win::Clock::today());
    });
    OnExit(Indice, [this] { indiceExit(); });

    GradeSaldo = new vcl::TwwDBGrid(NovaPagina(QStringLiteral("&Saldo")));
    GradeSaldo->setObjectName(QStringLiteral("GradeSaldo"));
    GradeSaldo->SetReadOnly(true);
    GradeSaldo->SetColumns({{"LOCAL", QStringLiteral("Local"), 6},
                            {"PRODUTO", QStringLiteral("Produto"), 20},
                            {"ENTRADA", QStringLiteral("Entrada"), 12},
                            {"SAIDA", QStringLiteral("Saida"), 12},
                            {"SALDO", QStringLiteral("Saldo"), 12}});
    // The source belongs to the form, the table to its host. The grid shows the very table
    // moveSaldo writes to, and FormShow has to open it first.
    auto* fonteSaldo = new bde::DataSource(this);
    fonteSaldo->SetDataSet(hospedada("SldArmazem"));
    GradeSaldo->SetDataSource(fonteSaldo);
    (new QVBoxLayout(GradeSaldo->parentWidget()))->addWidget(GradeSaldo);
}

TFArmazem::~TFArmazem() = default;

void TFArmazem::AjustaCampos(bde::Table&) {}

// FormClose releases the same six tables that are opened here; a table added to one list must go
// into the other.
void TFArmazem::FormShow() {
    Novo = false;
    TCadastro::FormShow();
    core::TT_Inicial& f = *core::T_Inicial;
    for (bde::Table* t : {f.wwTbl_Tpmoeda, f.wwtbl_local, f.wwtbl_clientes, f.wwTbl_PlanoCta,
                          hospedada("Indice"), hospedada("SldArmazem")})
        core::AbreUso(t);
    // Products are offered from the currency list: the warehouse holds currencies, as the entries
    // made by TFDadosContas also show.
    QStringList moedas;
    for (f.wwTbl_Tpmoeda->First(); !f.wwTbl_Tpmoeda->Eof(); f.wwTbl_Tpmoeda->Next())
        moedas << campo(*f.wwTbl_Tpmoeda, "NOME");
    Produto->SetItems(moedas);
    Moeda->SetItems(moedas);
    Local->SetLookupTable(f.wwtbl_local);
    Conta->SetLookupTable(f.wwTbl_PlanoCta);
    Indice->SetLookupTable(hospedada("Indice"));
    Cliente->SetLookupTable(f.wwtbl_clientes);
    VaiPara(0);
    Bbtn_incluir->setFocus();
}

// The test on m_fechando keeps a close already under way from releasing the tables a second time.
// They are given back before the base class closes its own part.
void TFArmazem::FormClose(vcl::TCloseAction& action) {
    if (!m_fechando) {
        core::TT_Inicial& f = *core::T_Inicial;
        for (bde::Table* t : {f.wwTbl_Tpmoeda, f.wwtbl_local, f.wwtbl_clientes, f.wwTbl_PlanoCta,
                              hospedada("Indice"), hospedada("SldArmazem")})
            core::FechaUso(t);
    }
    TCadastro::FormClose(action);
}

// Novo is set before the page changes, because AbaSuperiorClick takes the panel's enabled state
// from it. Until the entry is saved or given up, Novo marks a row not yet counted in the balance.
void TFArmazem::Bbtn_incluirClick() {
    bde::Table* t = Tabela();
    AcrescentaNumerado(*t);
    Novo = true;
    Panel_dados->setEnabled(true);
    VaiPara(1);
    Local->setFocus();
}

// Fills labels and leaves the record alone, so it serves saved entries as well as new ones. A code
// with no index row clears the three index labels instead of leaving those of the entry shown
// before.
void TFArmazem::mostraIndice() {
    bde::Table* t = Tabela();
    core::TT_Inicial& f = *core::T_Inicial;
    auto nome = [t](bde::Table* de, const char* campoCodigo, const char* campoNome) {
        return de->Lookup(QStringLiteral("CODIGO"), {campo(*t, campoCodigo)}, QLatin1String(campoNome))
            .toString();
    };
    NomeLocal->setText(nome(f.wwtbl_local, "Local", "NOME"));
    NomeCliente->setText(nome(f.wwtbl_clientes, "Cliente", "NOME"));
    NomeConta->setText(nome(f.wwTbl_PlanoCta, "Conta", "NOME"));
    const auto l = LinhaDoIndice(t->FieldByName(QStringLiteral("Indice")).Value());
    IndiceMoeda->setText(l ? l->moeda : QString());
    IndiceData->setText(l ? rtl::DateToStr(l->data) : QString());
    IndiceValor->setText(l ? comVirgula(l->valor) : QString());
}

// Works out Valor when the index box is left, for a new entry only. With ValorOriginal 1000 and an
// index of 2.5, Valor becomes 400.00; with no index it is the original amount.
void TFArmazem::indiceExit() {
    if (!Novo || !Editando()) return;
    bde::Table* t = Tabela();
    mostraIndice();
    const QVariant codigo = t->FieldByName(QStringLiteral("Indice")).Value();
    const double original = numero(*t, "ValorOriginal");
    if (codigo.toString().trimmed().isEmpty()) {
        t->FieldByName(QStringLiteral("Valor")).SetAsFloat(original);
        return;
    }
    const auto liquido = IndicePorCodigo(codigo);
    // With no value for the index, Valor stays as it was and the user is warned with the index's
    // currency.
    if (!liquido) {
        AvisaSemIndice(moedaDoIndice(codigo));
        return;
    }
    t->FieldByName(QStringLiteral("Valor")).SetAsFloat(centavos(original / *liquido));
}

void TFArmazem::Bbtn_gravaClick() {
    bde::Table* t = Tabela();
    // A saved entry is only on show, so the button goes back to the list and no balance moves
    // twice.
    if (!Novo) {
        VaiPara(0);
        Bbtn_incluir->setFocus();
        return;
    }
    const QString conta = campo(*t, "Conta");
    const QString dc = debCre(conta);
    // The cash book and the rate are asked before anything is written.
    std::optional<LancamentoCaixa> caixa;
    // A credit account posts to cash together with its entry. Stopping here leaves the record
    // still in edit and nothing written.
    if (dc == QStringLiteral("Crédito")) {
        caixa = perguntaCaixa(*t, QStringLiteral("Conta Caixa..."));
        if (!caixa) return;
    }
    try {
        // Balance, entry and cash row belong together: commit is the last step, and an exception
        // in any of them skips it.
        bde::Transaction tx(*t->database());
        moveSaldo(campo(*t, "Local"), campo(*t, "Produto"),
                  moedaDoIndice(t->FieldByName(QStringLiteral("Indice")).Value()), numero(*t, "Valor"),
                  entraNoArmazem(conta));
        t->Post();
        if (caixa) lancaCaixa(*t, *caixa, t->FieldByName(QStringLiteral("Data")).AsDate());
        tx.commit();
    } catch (const bde::EDatabaseError& e) {
        // Returning here leaves Novo and the page as they are, so the user can correct the entry
        // or cancel it.
        return avisaErro(e.message());
    } catch (const core::Exception& e) {
        return avisaErro(e.message());
    }
    Novo = false;
    VaiPara(0);
    Bbtn_incluir->setFocus();
    // A debit entry is posted afterwards, in a window and transaction of its own, since the user
    // first chooses between cash and a receivable. The window is made once and shown again for
    // later entries.
    if (dc == QStringLiteral("Débito")) {
        if (!Lanca) Lanca = new TFLanca(this);
        Lanca->Show();
    }
}

void TFArmazem::Bbtn_cancelaClick() {
    Novo = false;
    TCadastro::Bbtn_cancelaClick();
}

void TFArmazem::ExcluiRegistro() {
    bde::Table* t = Tabela();
    // A row not yet saved has moved no balance and has no postings, so cancelling it is enough.
    if (t->State() == bde::DataSetState::Insert) {
        t->Cancel();
        Novo = false;
        return;
    }
    const QString conta = campo(*t, "Conta");
    const double codigo = numero(*t, "Codigo");
    try {
        // Undoes the entry on the side it used, with the sign turned: an incoming 40 takes 40 off
        // ENTRADA rather than adding to SAIDA. Cash rows and titles are both looked for, as either
        // may exist. The currency goes empty because moveSaldo writes it only into a new row. The
        // entry is deleted last, since its fields feed the balance step.
        bde::Transaction tx(*t->database());
        moveSaldo(campo(*t, "Local"), campo(*t, "Produto"), QString(), -numero(*t, "Valor"),
                  entraNoArmazem(conta));
        estornaCaixa(DocumentoDoArmazem(codigo), conta);
        estornaReceber(codigo);
        t->Delete();
        tx.commit();
    } catch (const core::Exception& e) {
        avisaErro(e.message());
    }
}

// Page 1 needs a record to show, and page 0 is refused while an edit is pending; either refusal
// warns and turns the page back.
void TFArmazem::AbaSuperiorClick() {
    const int pagina = AbaSuperior->ActivePageIndex();
    if (pagina == 1) {
        if (Tabela()->IsEmpty()) {
            Aviso(QStringLiteral("É necessário que haja registros para Manutenção"));
            VaiPara(0);
            Bbtn_incluir->setFocus();
            return;
        }
        // Saved entries are only shown.
        Panel_dados->setEnabled(Novo);
        mostraIndice();
    } else if (pagina == 0 && Editando()) {
        Aviso(QStringLiteral("É necessário Gravar ou Cancelar a operação."));
        VaiPara(1);
    }
}

// Both options have the group box as parent, so one excludes the other, and Faturamento starts
// checked so that OK finds a choice made.
TFLanca::TFLanca(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TFLanca"));
    SetCaption(QStringLiteral("Lancamento do Armazem"));
    auto* grupo = new QGroupBox(QStringLiteral("Tipo de Operação"), this);
    auto* g = new QVBoxLayout(grupo);
    Faturamento = new QRadioButton(QStringLiteral("Faturamento (Caixa)"), grupo);
    Emprestimo = new QRadioButton(QStringLiteral("Empréstimo (Ctas Receber)"), grupo);
    Faturamento->setChecked(true);
    g->addWidget(Faturamento);
    g->addWidget(Emprestimo);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addWidget(BitBtn1);
}

// Works on the current row of Armazem, the entry TFArmazem has just saved when it opens this
// window. The questions are asked and checked before the transaction starts; a refused answer
// returns with nothing written and the window still open for another try.
void TFLanca::BitBtn1Click() {
    bde::Table* a = hospedada("Armazem");
    try {
        if (Faturamento->isChecked()) {
            const auto caixa = perguntaCaixa(*a, QStringLiteral("Conta Caixa..."));
            if (!caixa) return;
            bde::Transaction tx(*a->database());
            // The cash row is dated today here, while a credit entry posts with its own date.
            lancaCaixa(*a, *caixa, win::Clock::today());
            tx.commit();
        } else {
            const QString livro =
                vcl::InputBox(QStringLiteral("Contas a Receber..."),
                              QStringLiteral("Entre a Conta a Debitar <1/2>:"), QStringLiteral("1"))
                    .trimmed();
            const QString venc = vcl::InputBox(QStringLiteral("Vencimento:"),
                                               QStringLiteral("Entre com a Data do Vencimento do Título:"),
                                               rtl::DateToStr(win::Clock::today()));
            bool ok = false;
            const QDate vencimento = rtl::StrToDate(venc.trimmed(), &ok);
            if (!ok) {
                vcl::MessageDlg(QStringLiteral("'%1' não é uma data válida").arg(venc), vcl::mtWarning,
                                vcl::mbOK);
                return;
            }
            const QString textoJuros = vcl::InputBox(
                QStringLiteral("Juros..."), QStringLiteral("% de Juros Sobre o Valor:"), QStringLiteral("0"));
            // The default "0" reads as a valid number, and lancaReceber then keeps the amount
            // without interest.
            const double juros = paraNumero(textoJuros, &ok);
            if (!ok) {
                vcl::MessageDlg(QStringLiteral("'%1' não é um número válido").arg(textoJuros), vcl::mtWarning,
                                vcl::mbOK);
                return;
            }
            bde::Transaction tx(*a->database());
            lancaReceber(*a, livro, vencimento, juros);
            tx.commit();
        }
    } catch (const bde::EDatabaseError& e) {
        return avisaErro(e.message());
    } catch (const core::Exception& e) {
        return avisaErro(e.message());
    }
    // Hidden, not closed: TFArmazem keeps the pointer and shows the same window again.
    hide();
}

// `pagamento` decides the kind of title: given, the title is a payable; null, a receivable. Both
// pointers are only kept, so the tables must outlive the window and stay on the right row until OK
// is pressed.
TFDadosContas::TFDadosContas(QWidget* owner, bde::Table* titulo, bde::Table* pagamento)
    : vcl::TForm(owner), m_titulo(titulo), m_pagamento(pagamento) {
    setObjectName(pagamento ? QStringLiteral("TFDadosContas1") : QStringLiteral("TFDadosContas"));
    SetCaption(QStringLiteral("Dados para Armazem"));
    auto* caixa = new QGroupBox(QStringLiteral("Lançamento em Armazem"), this);
    Indice = combo(caixa, "Indice", nullptr, QString(),
                   {{"CODIGO", QStringLiteral("Código"), 6},
                    {"DATA", QStringLiteral("Data"), 10},
                    {"MOEDA", QStringLiteral("Moeda"), 20},
                    {"VALOR", QStringLiteral("Valor"), 10}});
    Local = combo(caixa, "Local", nullptr, QString(),
                  {{"CODIGO", QStringLiteral("Código"), 6}, {"NOME", QStringLiteral("Nome"), 30}});
    auto* g = new QGridLayout(caixa);
    auto* lIndice = new QLabel(QStringLiteral("Índice"), caixa);
    lIndice->setBuddy(Indice);
    auto* lLocal = new QLabel(QStringLiteral("Local"), caixa);
    lLocal->setBuddy(Local);
    g->addWidget(lIndice, 0, 0);
    g->addWidget(Indice, 0, 1);
    g->addWidget(lLocal, 1, 0);
    g->addWidget(Local, 1, 1);
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    auto* v = new QVBoxLayout(this);
    v->addWidget(caixa);
    v->addWidget(BitBtn1);
    // Completes the location just as the entry screen does, so both reach the same balance row.
    OnExit(Local, [this] {
        if (!Local->text().trimmed().isEmpty()) Local->setText(CodigoPreenchido(Local->text().trimmed(), 6));
    });
}

// Adds nothing to its base; the payable case is recognised by `pagamento`, not by this class.
TFDadosContas1::TFDadosContas1(QWidget* owner, bde::Table* titulo, bde::Table* pagamento)
    : TFDadosContas(owner, titulo, pagamento) {}

void TFDadosContas::FormShow() {
    core::TT_Inicial& f = *core::T_Inicial;
    for (bde::Table* t : {f.wwtbl_local, hospedada("Indice"), hospedada("SldArmazem"), hospedada("Armazem")})
        core::AbreUso(t);
    // Set once the tables are open, to tell FormClose that there is something to release.
    m_aberta = true;
    Indice->SetLookupTable(hospedada("Indice"));
    Local->SetLookupTable(f.wwtbl_local);
}

// Clearing m_aberta makes a second close release nothing. With caFree the form is destroyed after
// closing, so no pointer to it may be used from then on.
void TFDadosContas::FormClose(vcl::TCloseAction& action) {
    if (m_aberta) {
        core::TT_Inicial& f = *core::T_Inicial;
        for (bde::Table* t :
             {f.wwtbl_local, hospedada("Indice"), hospedada("SldArmazem"), hospedada("Armazem")})
            core::FechaUso(t);
        m_aberta = false;
    }
    action = vcl::caFree;
}

// Enters the title in the warehouse, or updates its entry when one with the same due date, partner
// and document exists. A payable counts as an exit, a receivable as an entry.
void TFDadosContas::BitBtn1Click() {
    const bool pagar = m_pagamento != nullptr;
    bde::Table* a = hospedada("Armazem");
    const QDate vencto = m_titulo->FieldByName(QStringLiteral("VENCTO")).AsDate();
    const QString parceiro = campo(*m_titulo, pagar ? "COD_FORNEC" : "COD_CLIENTE");
    const QString documento = campo(*m_titulo, "DOCUMENTO");
    const QString codigoIndice = Indice->text().trimmed();
    std::optional<double> liquido;
    try {
        // Locate moves the cursor, so a pending edit is ended first.
        a->CheckBrowseMode();
        const bool achou = a->Locate(QStringLiteral("Data;Cliente;Documento"), {vencto, parceiro, documento});
        // The index the value is divided by: the entry's own when it exists, the chosen one otherwise.
        const QVariant indiceUsado =
            achou ? a->FieldByName(QStringLiteral("Indice")).Value() : QVariant(codigoIndice);
        // Checked before the transaction begins: with an index chosen but no value for it, the
        // window stays open and nothing is written.
        if (!codigoIndice.isEmpty()) {
            liquido = IndicePorCodigo(indiceUsado);
            if (!liquido) return AvisaSemIndice(moedaDoIndice(indiceUsado));
        }
        bde::Transaction tx(*a->database());
        if (achou) {
            // The old value is read before it is overwritten, since the balance moves only by the
            // difference: from 100 to 120 adds 20, from 100 to 70 takes 30 off the same side.
            const double anterior = numero(*a, "Valor");
            const double original = numero(*m_titulo, "VL_PAGTO");
            a->Edit();
            a->FieldByName(QStringLiteral("ValorOriginal")).SetAsFloat(original);
            const double valor = liquido ? centavos(original / *liquido) : original;
            a->FieldByName(QStringLiteral("Valor")).SetAsFloat(valor);
            a->Post();
            // Location and product come from the entry, not from the box, so the movement reaches
            // the row the entry first used.
            moveSaldo(campo(*a, "Local"), campo(*a, "Produto"), moedaDoIndice(indiceUsado), valor - anterior,
                      !pagar);
        } else {
            const double original = pagar ? numero(*m_pagamento, "VL_PARC") : numero(*m_titulo, "VL_PAGTO");
            // An amount of 500 with an index of 2.5 is worth 200.00; with no index it goes in
            // unchanged.
            const double valor = liquido ? centavos(original / *liquido) : original;
            const QString moedaIndice = moedaDoIndice(codigoIndice);
            // The product is the currency held: the index's own when one is chosen, otherwise the
            // title's.
            const QString produto = codigoIndice.isEmpty() ? campo(*m_titulo, "MOEDA") : moedaIndice;
            const QString nome =
                pagar ? core::T_Inicial->wwTbl_forn
                            ->Lookup(QStringLiteral("CODIGO"), {parceiro}, QStringLiteral("RAZAO_SOCIAL"))
                            .toString()
                      : core::T_Inicial->wwtbl_clientes
                            ->Lookup(QStringLiteral("CODIGO"), {parceiro}, QStringLiteral("NOME"))
                            .toString();
            AcrescentaNumerado(*a);
            a->FieldByName(QStringLiteral("Cliente")).SetAsString(parceiro);
            a->FieldByName(QStringLiteral("NomeCliente")).SetAsString(nome);
            a->FieldByName(QStringLiteral("Data")).SetAsDate(vencto);
            a->FieldByName(QStringLiteral("Documento")).SetAsString(documento);
            a->FieldByName(QStringLiteral("Indice")).SetAsString(codigoIndice);
            a->FieldByName(QStringLiteral("Local")).SetAsString(Local->text().trimmed());
            // These texts stand where a chart account would, and entraNoArmazem reads the
            // direction from them if the entry is deleted.
            a->FieldByName(QStringLiteral("Conta"))
                .SetAsString(pagar ? QStringLiteral("Pagar") : QStringLiteral("Receb."));
            a->FieldByName(QStringLiteral("ValorOriginal")).SetAsFloat(original);
            a->FieldByName(QStringLiteral("Valor")).SetAsFloat(valor);
            a->FieldByName(QStringLiteral("Moeda")).SetAsString(campo(*m_titulo, "MOEDA"));
            a->FieldByName(QStringLiteral("Produto")).SetAsString(produto);
            // Takes the same location and product just written to the entry, which is the key a
            // delete will search by.
            moveSaldo(Local->text().trimmed(), produto, moedaIndice, valor, !pagar);
            a->Post();
        }
        tx.commit();
    } catch (const bde::EDatabaseError& e) {
        return avisaErro(e.message());
    } catch (const core::Exception& e) {
        return avisaErro(e.message());
    }
    // Reached only after the commit; the error paths return above and leave the window open with
    // its choices.
    Close();
}

} // namespace masterdata
