/*
 * Builds the controls, work tables and helper steps that report screens share. The layout helpers
 * create widgets under the given screen and hand them back through reference arguments, leaving
 * the screen to place the returned row. The table structures are declared in the session under the
 * names that TabelaTrabalho later opens in the local folder, while the existence check looks in
 * the session's data database instead. Around a run, ConfirmaPeriodo vets the dates, SemFalhaSolta
 * turns failures into a message box, and RelatorioIniciado closes a printout left unfinished.
 */
#include "TabelasTrabalho.h"

#include "ImpressoraTexto.h"

#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/MaskEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <cmath>

namespace reports {

namespace {
// Used as the database name of the work tables, so it is a folder path and not an alias.
const QString kPastaLocal = QStringLiteral("c:\\Sistema\\");
}

// The font is copied, made bold and set back, because changing the copy alone would not alter the
// edit.
vcl::TMaskEdit* EditPeriodo(QWidget* pai, const char* nome) {
    auto* e = new vcl::TMaskEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->SetEditMask(kMascaraPeriodo);
    QFont negrito = e->font();
    negrito.setBold(true);
    e->setFont(negrito);
    return e;
}

// Both edits get fixed object names, so code that searches a screen by name expects one such row
// on it.
QHBoxLayout* LinhaPeriodo(QWidget* tela, vcl::TMaskEdit*& inicio, vcl::TMaskEdit*& fim) {
    inicio = EditPeriodo(tela, "MaskEdit1");
    fim = EditPeriodo(tela, "MaskEdit2");
    return LinhaFaixa(tela, QStringLiteral("Período"), inicio, fim);
}

// The edits must exist already. The returned row has no parent layout, so the caller has to add it
// to one; the two labels belong to `tela`.
QHBoxLayout* LinhaFaixa(QWidget* tela, const QString& rotulo, QLineEdit* inicio, QLineEdit* fim) {
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(rotulo, tela));
    linha->addWidget(inicio);
    linha->addWidget(new QLabel(QStringLiteral("a"), tela));
    linha->addWidget(fim);
    linha->addStretch();
    return linha;
}

QStatusBar* BarraStatus(QWidget* tela) {
    auto* barra = new QStatusBar(tela);
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(false);
    barra->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    return barra;
}

// Both tables are handed back closed and belong to `dono`, which frees them; the caller opens them
// before reading.
void TabelasCabecalho(QObject* dono, bde::Table*& parametros, bde::Table*& ajuste) {
    parametros = new bde::Table(dono);
    parametros->SetDatabaseName(QStringLiteral("KALMIRO1"));
    parametros->SetTableName(QStringLiteral("PARAMETR.DB"));
    ajuste = new bde::Table(dono);
    ajuste->SetTableName(QStringLiteral("AjusteSist.DB"));
}

// The inner call has three arguments and so picks the overload above. Assigning the printer
// destroys one the pointer already held.
void TabelasCabecalho(QWidget* tela, bde::Table*& parametros, bde::Table*& ajuste,
                      std::unique_ptr<ImpressoraTexto>& impressora) {
    TabelasCabecalho(tela, parametros, ajuste);
    impressora = CriaImpressoraTexto(tela);
}

// True means the report ran to its end. Exceptions of types other than the two caught here still
// reach the caller.
bool SemFalhaSolta(const std::function<void()>& relatorio) {
    try {
        relatorio();
        return true;
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    return false;
}

// The first name wins: adding code 7 as "A" and then 7 as "B" leaves one row, still named "A". The
// code is the sole test for a duplicate.
void IncluiNaLista(bde::Table& lista, double codigo, const QString& nome) {
    if (lista.Locate(QStringLiteral("Codigo"), {codigo})) return;
    lista.Append();
    lista.FieldByName(QStringLiteral("Codigo")).SetAsFloat(codigo);
    lista.FieldByName(QStringLiteral("Nome")).SetAsString(nome);
    lista.Post();
}

QHBoxLayout* BotoesGerarSair(QWidget* tela, QPushButton*& gerar, QPushButton*& sair) {
    auto* botoes = new QHBoxLayout;
    gerar = new QPushButton(QStringLiteral("&Gerar"), tela);
    gerar->setObjectName(QStringLiteral("BBtn_gerar"));
    sair = new QPushButton(QStringLiteral("&Sair"), tela);
    sair->setObjectName(QStringLiteral("BBtn_sair"));
    sair->setToolTip(QStringLiteral("Fecha esta Janela"));
    botoes->addWidget(gerar);
    botoes->addWidget(sair);
    return botoes;
}

// The stretch inserted at index 0 takes the spare width and pushes the buttons to the right. Both
// connections use the screen as context, so they end with it. `aoGerar` is copied into its
// connection, so a temporary may be passed, but whatever it captures by reference must live as
// long as the screen.
void BotoesDoRelatorio(vcl::TForm& tela, QBoxLayout* layout, QPushButton*& gerar, QPushButton*& sair,
                       QStatusBar** status, const std::function<void()>& aoGerar) {
    QHBoxLayout* botoes = BotoesGerarSair(&tela, gerar, sair);
    botoes->insertStretch(0);
    layout->addLayout(botoes);
    if (status) {
        *status = BarraStatus(&tela);
        layout->addWidget(*status);
    }
    QObject::connect(gerar, &QPushButton::clicked, &tela, aoGerar);
    QObject::connect(sair, &QPushButton::clicked, &tela, [&tela] { tela.Close(); });
}

// The table is local and opened anew on each call, so a changed setting takes effect at the next
// report.
int LinhasPorPagina() {
    bde::Table ajuste;
    ajuste.SetDatabaseName(QStringLiteral("RUZOVIDOD"));
    ajuste.SetTableName(QStringLiteral("AjusteSist.DB"));
    ajuste.Open();
    // A new shop's adjustments hold no page length: its reports would break the page after every line.
    const int linhas =
        ajuste.IsEmpty() ? 0 : int(std::lround(ajuste.FieldByName(QStringLiteral("QLinhas")).AsFloat()));
    // One test covers an empty table, a stored zero and a negative value. A stored 0.4 rounds to 0
    // and also gives 60, while 66 is returned unchanged.
    return linhas > 0 ? linhas : 60;
}

// Runs on every way out of the scope, an exception included. Preview is switched off before
// Finaliza because Finaliza would otherwise show the partial report. The printer is held by
// reference and must outlive this object.
RelatorioIniciado::~RelatorioIniciado() {
    if (m_feito) return;
    m_pf.SetPreview(false);
    m_pf.Finaliza();
}

QString TextoCampo(const bde::Table& tabela, const char* campo) {
    return tabela.FieldByName(QLatin1String(campo)).AsString();
}

// An empty code returns before the table is touched. Otherwise the table is opened on first use
// and left open for the lookups that follow.
QString NomePorCodigo(bde::Table& tabela, const QString& codigo) {
    if (codigo.isEmpty()) return {};
    if (!tabela.Active()) tabela.Open();
    return tabela.Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("NOME")).toString();
}

// Each declaration lists the table name, its columns, the key fields and then the secondary
// indexes; an empty list means there are none. TabelaTrabalho finds a table by the name given
// here, so the two must agree.
void DeclaraTabelasTrabalho() {
    using enum bde::FieldType;
    bde::Session& s = bde::Session::instance();
    // No key: the rows keep the order they were written in, which is the order the types print in.
    s.declare({QStringLiteral("RelDiario"),
               {{QStringLiteral("CIDADE"), Alpha, 40},
                {QStringLiteral("PRODUTO"), Alpha, 20},
                {QStringLiteral("GRUPO"), Alpha, 6},
                {QStringLiteral("SEQ"), AutoInc},
                {QStringLiteral("QTDE"), Number},
                {QStringLiteral("TOTAL"), Number},
                {QStringLiteral("PESO"), Number}},
               {},
               {}});
    // SEQ is a plain number here, not AutoInc as in RelDiario, so the code that writes a row has
    // to supply it.
    s.declare({QStringLiteral("Impressao4"),
               {{QStringLiteral("COD_CLIENTE"), Alpha, 6},
                {QStringLiteral("COD_PRODUTO"), Alpha, 20},
                {QStringLiteral("NRO_NOTA"), Alpha, 6},
                {QStringLiteral("SER_NOTA"), Alpha, 3},
                {QStringLiteral("SEQ"), Number},
                {QStringLiteral("DATA"), Date},
                {QStringLiteral("NOME_CLIENTE"), Alpha, 40},
                {QStringLiteral("NOME_PRODUTO"), Alpha, 40},
                {QStringLiteral("QTDE"), Number},
                {QStringLiteral("VLR_UNIT"), Number},
                {QStringLiteral("DESC"), Number},
                {QStringLiteral("TOTAL"), Number},
                {QStringLiteral("GRUPO"), Alpha, 6},
                {QStringLiteral("IMAGEM"), Graphic}},
               {},
               {}});
    // CONTROLE carries the title's key with its DOCUMENTO, so each printed row is read from its own title.
    s.declare({QStringLiteral("Impressao1"),
               {{QStringLiteral("CODIGO"), AutoInc},
                {QStringLiteral("VENDEDOR"), Alpha, 6},
                {QStringLiteral("DOCUMENTO"), Alpha, 10},
                {QStringLiteral("VENCTO"), Date},
                {QStringLiteral("EMISSAO"), Date},
                {QStringLiteral("CLIENTE"), Alpha, 40},
                {QStringLiteral("CONTROLE"), LongInt}},
               {QStringLiteral("CODIGO")},
               {{QStringLiteral("Vencto"),
                 {QStringLiteral("VENDEDOR"), QStringLiteral("CLIENTE"), QStringLiteral("VENCTO")}},
                {QStringLiteral("Emissao"),
                 {QStringLiteral("VENDEDOR"), QStringLiteral("CLIENTE"), QStringLiteral("EMISSAO")}}}});
    // With no key, several rows may share one CONTROLE; the index groups them by it.
    s.declare({QStringLiteral("DadosVenda"),
               {{QStringLiteral("TIPO"), Alpha, 40},
                {QStringLiteral("VALOR"), Number},
                {QStringLiteral("CONTROLE"), LongInt}},
               {},
               {{QStringLiteral("CONTROLE"), {QStringLiteral("CONTROLE")}}}});
    // The index is named after its own fields joined by semicolons, so changing the field list
    // means changing the name too.
    s.declare({QStringLiteral("Pagamentos"),
               {{QStringLiteral("TIPO"), Alpha, 40},
                {QStringLiteral("VALOR"), Number},
                {QStringLiteral("CONTROLE"), LongInt},
                {QStringLiteral("NRO_NOTA"), Alpha, 6},
                {QStringLiteral("SER_NOTA"), Alpha, 3},
                {QStringLiteral("DOCUMENTO"), Alpha, 10},
                {QStringLiteral("RECIBO"), Alpha, 10},
                {QStringLiteral("DATA"), Date}},
               {},
               {{QStringLiteral("CONTROLE;NRO_NOTA;SER_NOTA;DOCUMENTO"),
                 {QStringLiteral("CONTROLE"), QStringLiteral("NRO_NOTA"), QStringLiteral("SER_NOTA"),
                  QStringLiteral("DOCUMENTO")}}}});
}

// Folder and name are set before Open, which needs both. Nothing is emptied here, so a caller
// wanting a fresh table must clear it. The table belongs to `dono`.
bde::Table* TabelaTrabalho(QObject* dono, const QString& nome) {
    auto* t = new bde::Table(dono);
    t->SetDatabaseName(kPastaLocal);
    t->SetTableName(nome);
    t->Open();
    return t;
}

bool TabelaExiste(const QString& nome) {
    return bde::Session::instance().dataDatabase().tableExists(nome);
}

// The table must be open and have a TOTAL field. Calls with 10 and then 5 for the same label leave
// one row with 15.
void SomaTipo(bde::Table& tabela, const QString& campoRotulo, const QString& rotulo, double valor) {
    const bde::FieldDef* def = tabela.def().field(campoRotulo);
    // In a six-character field "ABCDEFGH" is stored as "ABCDEF"; searching for the full text would
    // miss that row and append another each time. A field with no declared size keeps the label
    // whole.
    const QString chave = def && def->size > 0 ? rotulo.left(def->size) : rotulo;
    // Fetched once, before the search: the field reads and writes whichever row is current, so it
    // serves both branches.
    bde::Field& total = tabela.FieldByName(QStringLiteral("TOTAL"));
    // An empty label is never searched for, so each such call appends a row of its own.
    if (!chave.isEmpty() && tabela.Locate(campoRotulo, {chave})) {
        tabela.Edit();
        total.SetAsFloat(total.AsFloat() + valor);
    } else {
        tabela.Append();
        tabela.FieldByName(campoRotulo).SetAsString(chave);
        total.SetAsFloat(valor);
    }
    tabela.Post();
}

// `recusa` always returns false, so each failed check can warn, move the focus and leave in one
// statement.
bool ConfirmaPeriodo(vcl::TMaskEdit* inicio, vcl::TMaskEdit* fim) {
    auto recusa = [](vcl::TMaskEdit* edit, const QString& texto) {
        vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
        edit->setFocus();
        return false;
    };
    // Both texts are checked before either is converted below, and the first bad one stops the
    // loop, so a single message appears.
    for (vcl::TMaskEdit* e : {inicio, fim})
        if (!core::ValidaData(e->Text())) return recusa(e, QStringLiteral("Data Inválida"));
    // The same day in both edits passes, giving a one-day period; when the order is wrong the
    // focus goes to the final date.
    if (rtl::StrToDate(inicio->Text()) > rtl::StrToDate(fim->Text()))
        return recusa(fim, QStringLiteral("Data Final deve ser Maior que Data Inicial"));
    return true;
}

} // namespace reports
