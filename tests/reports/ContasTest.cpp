// The payables and receivables reports driven from their screens as a user drives them: each text report
// read from what the text printer hands its preview (the bytes the printer receives) and compared with
// fixtures written by hand from the page layout; the band reports read through their pages; the
// receivables' band reports made from a criteria record with no screen open.
#include "TextoImpresso.h"

#include "../platform/report/ReportFixture.h"
#include "core/MainFormFixture.h"
#include "core/Validac.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "printers/tools/ImpressoraPrintFast.h"
#include "reports/AutS0124.h"
#include "reports/AutS0224.h"
#include "reports/RelContas.h"
#include "reports/Relatorios.h"
#include "support/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace reports;
using namespace reportstest;
using testsupport::ScriptedDialogs;

namespace {

// SetUp stores this firm name in RAZAO_SOCIAL and pagina() expects it in the header, so the stored
// and the printed name cannot drift apart.
const QString kEmpresa = QStringLiteral("LOJA MODELO");
// Default right-hand header text of pagina(), for tests that type March 2026. A test typing
// another period has to pass its own text. Its 32 characters are also what puts it at column 160 -
// 32 in the received-titles test.
const QString kMarco = QStringLiteral("Período: 01/03/2026 a 31/03/2026");
const QByteArray kFim = "\x12\x0C"; // end of condensed print, page feed

// ---- the titles

struct Titulo {
    // One row for CTAPAGAR or CTARECEB. The dates are dd/mm/yyyy text and go into the table as
    // typed. The leading zeros of nota and codigo matter, because the reports print them.
    const char *nota, *ser, *codigo, *doc, *datNota, *vencto;
    // valor is the title's face value and saldo what is still open. The two differ in a partly
    // paid title: 250 with 150 paid leaves 100, and interest runs on the 100.
    double valor, saldo;
    const char* forma;
    // An empty string means no payment yet; titulo() then leaves DT_PAGTO unset instead of writing
    // a blank text into a date field.
    const char* dtPagto;
    double pago, juros, desconto;
    const char *nome, *hist, *moeda, *aux;
};

// Today is 10/03/2026. P1 is due yesterday, P2 two days ago, P3 today, P4 later; P5, P6 and P7 are paid
// (P6 and P7 issued the same day, paid on either side of P5).
const Titulo kPagar[] = {
    {"000100", "1", "000001", "100/1", "01/02/2026", "09/03/2026", 100, 100, "000002", "", 0, 0, 0,
     "ALFA MADEIRAS", "", "", ""},
    {"000101", "1", "000002", "101/1", "05/02/2026", "08/03/2026", 250, 100, "000002", "07/03/2026", 150, 0,
     0, "BETA FERRO", "", "", ""},
    {"000102", "1", "000003", "102/1", "01/02/2026", "10/03/2026", 80, 80, "000001", "", 0, 0, 0,
     "ALFA MADEIRAS", "", "", ""},
    {"000103", "1", "000001", "103/1", "03/03/2026", "20/03/2026", 50, 50, "000001", "", 0, 0, 0,
     "ALFA MADEIRAS", "", "", ""},
    {"000104", "1", "000002", "104/1", "01/02/2026", "01/03/2026", 60, 0, "000001", "05/03/2026", 61.5, 1.5,
     0, "BETA FERRO", "", "", ""},
    {"000105", "1", "000001", "105/1", "02/02/2026", "28/02/2026", 40, 0, "000002", "04/03/2026", 38, 0, 2,
     "ALFA MADEIRAS", "", "", ""},
    {"000106", "1", "000003", "106/1", "02/02/2026", "02/03/2026", 20, 0, "000001", "06/03/2026", 20, 0, 0,
     "ALFA MADEIRAS", "", "", ""},
};

// The receivables' twins, with payment types, currencies and books; R4's currency is in small letters.
const Titulo kReceber[] = {
    {"000200", "CF", "000010", "200/1", "01/02/2026", "09/03/2026", 100, 100, "000002", "", 0, 0, 0,
     "CARLOS LIMA", "CARTEIRA", "REAL", "1"},
    {"000201", "CF", "000020", "201/1", "05/02/2026", "08/03/2026", 250, 100, "000002", "07/03/2026", 150, 0,
     0, "ANA SOUZA", "BANCO", "DOLAR", "2"},
    {"000202", "CF", "000030", "202/1", "01/02/2026", "10/03/2026", 80, 80, "000001", "", 0, 0, 0,
     "CARLOS LIMA", "CARTEIRA", "REAL", "2"},
    {"000203", "CF", "000010", "203/1", "03/03/2026", "20/03/2026", 50, 50, "000001", "", 0, 0, 0,
     "CARLOS LIMA", "CARTEIRA", "dolar", "1"},
    {"000204", "CF", "000020", "204/1", "01/02/2026", "01/03/2026", 60, 0, "000001", "05/03/2026", 61.5, 1.5,
     0, "ANA SOUZA", "BANCO", "REAL", "1"},
    {"000205", "CF", "000010", "205/1", "02/02/2026", "28/02/2026", 40, 0, "000002", "04/03/2026", 38, 0, 2,
     "CARLOS LIMA", "CARTEIRA", "REAL", "1"},
    {"000206", "CF", "000030", "206/1", "02/02/2026", "28/02/2026", 20, 0, "000001", "06/03/2026", 20, 0, 0,
     "CARLOS LIMA", "CARTEIRA", "REAL", "1"},
};

// One receipt, numbered as the payables number it and without leading zeros in nota. pagamento()
// derives the receivables' numbers from the same row, so a change here moves both PARCPAGA and
// PARCRECE.
struct Pagamento {
    const char *nota, *codigo, *doc, *recibo, *data;
    double parcela, juros, desconto;
};

// Two payments of the second title typed out of receipt order.
const Pagamento kPagamentos[] = {
    {"101", "000002", "101/1", "000020", "07/03/2026", 100, 0, 0},
    {"101", "000002", "101/1", "000013", "06/03/2026", 50, 0, 0},
    {"104", "000002", "104/1", "000015", "05/03/2026", 61.5, 1.5, 0},
    {"105", "000001", "105/1", "000014", "04/03/2026", 38, 0, 2},
    {"106", "000003", "106/1", "000016", "06/03/2026", 20, 0, 0},
};

// ---- the screens

class ContasTest : public testsupport::MainFormFixture {
protected:
    // The base runs first because the parameter rows below go through f. Everything here has to be
    // in place before abre() builds a screen, and the tests override single settings afterwards,
    // before opening theirs.
    void SetUp() override {
        MainFormFixture::SetUp();
        // The frozen clock decides which titles are overdue, how many days of interest they take
        // and the date and hour in the page header. Moving it changes nearly all expected figures
        // below.
        win::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5)));
        umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", kEmpresa);
        // One per cent a day, so a title one day late with 100,00 open owes 1,00.
        umaLinha(f->wwtbl_parametros, "JURODIA", 1);
        // The receivables by due date still come out at 160 columns and the payables per supplier
        // at 105, so this width does not govern all the layouts.
        ajuste("TLargura", 132);
        ajuste("QLinhas", 60);
        // Makes the text reports print through TPrintFast, whose preview geraTexto() looks up to
        // read the raw bytes.
        SetFabricaImpressoraTexto(printer_tools::CriaImpressoraPrintFast);
        // Stands in for the print dialog and accepts at once, so no test blocks on it. The count
        // lets tests tell the reports that ask from the one that does not.
        report::SetPrintDialogHook([this](QPrinter&, QWidget*) {
            ++dialogos;
            return true;
        });
        // Stands in for the preview window of the band reports. The pages are kept in a member, so
        // they can still be read after the report has finished; the parent's object name tells
        // which report form ran.
        report::SetPreviewHook([this](report::TQuickRep& r, QWidget*) {
            paginas = r.Pages();
            relatorio = r.parent() ? r.parent()->objectName() : QString();
            ++previews;
        });
        // Codes 000001 and 000003 share one name on purpose: a report that grouped by name instead
        // of by code would merge them and fail.
        grava("ACADFORN.DB", {{"CODIGO", "000001"}, {"NOME", "ALFA MADEIRAS"}});
        grava("ACADFORN.DB", {{"CODIGO", "000002"}, {"NOME", "BETA FERRO"}});
        grava("ACADFORN.DB", {{"CODIGO", "000003"}, {"NOME", "ALFA MADEIRAS"}});
        // The band reports by due date and of paid titles print these names, while the text
        // reports and the statement print the bare code. 000002 shows as BOLETO in the first and
        // as 000002 in the second.
        grava("ACADFPGT.DB", {{"CODIGO", "000001"}, {"NOME", "DINHEIRO"}});
        grava("ACADFPGT.DB", {{"CODIGO", "000002"}, {"NOME", "BOLETO"}});
        grava("TPMOEDAS.DB", {{"CODIGO", "000001"}, {"NOME", "REAL"}});
        grava("TPMOEDAS.DB", {{"CODIGO", "000002"}, {"NOME", "DOLAR"}});
        grava("AcadTPagto.db", {{"Codigo", 1}, {"Tipo", "CARTEIRA"}});
        grava("AcadTPagto.db", {{"Codigo", 2}, {"Tipo", "BANCO"}});
        // No title carries CHEQUE, which gives the payment-type test a valid choice with an empty
        // result.
        grava("AcadTPagto.db", {{"Codigo", 3}, {"Tipo", "CHEQUE"}});
        // The same helper fills both tables; only the names of the code and name fields differ
        // between payables and receivables.
        for (const Titulo& t : kPagar)
            titulo("CTAPAGAR.DB", "COD_FORNEC", "NOM_FORNEC", t);
        for (const Titulo& t : kReceber)
            titulo("CTARECEB.DB", "COD_CLIENTE", "NOM_CLIENTE", t);
        // Each payment is written twice, once for the payables' title and once for its
        // receivables' twin, so both statements can be checked against the same receipts.
        for (const Pagamento& p : kPagamentos) {
            pagamento("PARCPAGA.DB", "COD_FORN", "000", "1", p);
            pagamento("PARCRECE.DB", "COD_CLIENTE", "000", "CF", p);
        }
    }
    // The screens were built on f, so they go before the base takes its own things down. The hooks
    // capture this fixture and are set outside it, so they must be cleared before it dies, or a
    // later report would call into a destroyed object.
    void TearDown() override {
        pagar.reset();
        receber.reset();
        SetFabricaImpressoraTexto({});
        report::SetPrintDialogHook({});
        report::SetPreviewHook({});
        MainFormFixture::TearDown();
    }

    // Appends one record through a table opened just for it. Fields that are not listed keep what
    // Append gives them, and nothing is stored until Post.
    static void grava(const char* tabela, std::initializer_list<std::pair<const char*, QVariant>> campos) {
        bde::Table t;
        t.SetTableName(QLatin1String(tabela));
        t.Open();
        t.Append();
        // Fields are set by name, so the order of the list is free, but a name must exist in that
        // table.
        for (const auto& [campo, valor] : campos)
            t.FieldByName(QLatin1String(campo)).SetValue(valor);
        t.Post();
    }
    // Writes a title to either table. The caller names the code and name fields; the table name
    // alone decides whether the receivables' extra field is filled.
    static void titulo(const char* tabela, const char* campoCodigo, const char* campoNome, const Titulo& r) {
        const bool receber = QLatin1String(tabela) == QLatin1String("CTARECEB.DB");
        bde::Table t;
        t.SetTableName(QLatin1String(tabela));
        t.Open();
        t.Append();
        // Both tables take this common list, so the payables get HIST_BANCO, MOEDA and AUXILIAR
        // too, as the empty strings of kPagar.
        const std::pair<const char*, QVariant> campos[] = {
            {"NRO_NOTA", r.nota}, {"SER_NOTA", r.ser},     {campoCodigo, r.codigo},
            {"DOCUMENTO", r.doc}, {"DAT_NOTA", r.datNota}, {"VENCTO", r.vencto},
            {"VALOR", r.valor},   {"VL_SALDO", r.saldo},   {"FORMA_PAGTO", r.forma},
            {"VL_PAGTO", r.pago}, {"VL_JUROS", r.juros},   {"VL_DESCONTO", r.desconto},
            {campoNome, r.nome},  {"HIST_BANCO", r.hist},  {"MOEDA", r.moeda},
            {"AUXILIAR", r.aux},
        };
        for (const auto& [campo, valor] : campos)
            t.FieldByName(QLatin1String(campo)).SetValue(valor);
        // Open titles skip this, which leaves DT_PAGTO without a value; the statement then prints
        // no payment date on their rows.
        if (*r.dtPagto) t.FieldByName(QStringLiteral("DT_PAGTO")).SetValue(QString::fromLatin1(r.dtPagto));
        // CONTROLE is set only for the receivables and is taken from the note number, so it is
        // distinct per title: "000200" gives 200.
        if (receber) t.FieldByName(QStringLiteral("CONTROLE")).SetValue(QString::fromLatin1(r.nota).toInt());
        t.Post();
    }
    // A payment of the payables' title and of its receivables' twin (nota + 100, code * 10).
    static void pagamento(const char* tabela, const char* campoCodigo, const char* prefixo, const char* serie,
                          const Pagamento& p) {
        // The table name picks the numbering. Row 101, 000002, 101/1 goes unchanged to PARCPAGA
        // and becomes 201, 000020, 201/1 in PARCRECE. These results must match kReceber exactly,
        // or the statement would find no payments for the title.
        const bool receber = QLatin1String(tabela) == QLatin1String("PARCRECE.DB");
        const int nota = QString::fromLatin1(p.nota).toInt() + (receber ? 100 : 0);
        // The code is multiplied as a number and padded back to six digits: "000002" becomes 2,
        // then 20, then "000020".
        const QString codigo = receber ? QStringLiteral("%1").arg(QString::fromLatin1(p.codigo).toInt() * 10,
                                                                  6, 10, QLatin1Char('0'))
                                       : QString::fromLatin1(p.codigo);
        // Only the part before the slash is shifted, so "101/1" becomes "201/1"; the instalment is
        // written back as a fixed /1, which all the rows here use.
        QString doc = QString::fromLatin1(p.doc);
        if (receber)
            doc = QString::number(doc.section(QLatin1Char('/'), 0, 0).toInt() + 100) + QStringLiteral("/1");
        bde::Table t;
        t.SetTableName(QLatin1String(tabela));
        t.Open();
        t.Append();
        // The prefix completes the note to six characters, "000" and 201 giving "000201". It is
        // fixed text, not padding, so it fits three-digit notes only. Receipt numbers are the same
        // in both tables.
        const std::pair<const char*, QVariant> campos[] = {
            {"NRO_NOTA", QLatin1String(prefixo) + QString::number(nota)},
            {"SER_NOTA", serie},
            {campoCodigo, codigo},
            {"DOCUMENTO", doc},
            {"RECIBO", p.recibo},
            {"DT_PAGTO", p.data},
            {"VL_PARC", p.parcela},
            {"VL_JUROS", p.juros},
            {"VL_DESCONTO", p.desconto},
        };
        for (const auto& [campo, valor] : campos)
            t.FieldByName(QLatin1String(campo)).SetValue(valor);
        t.Post();
    }

    // Builds the screen on f, runs its FormCreate and shows it active, which the typed keys need.
    // The new screen is built before reset() deletes an earlier one, so a test that wants no
    // overlap resets the pointer first. It uses EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    template <class T> T& abre(std::unique_ptr<T>& tela) {
        tela.reset(new T(f.get()));
        tela->FormCreate();
        EXPECT_TRUE(testsupport::showActive(tela.get()));
        return *tela;
    }
    // Types the period into the two date edits as a user does, leaving each with Tab.
    static void periodo(TSelR_Base& t, const QString& de, const QString& ate) {
        // The start date is always typed before the end date, and both edits are left with Tab so
        // that their exit handling has run before the report is asked for.
        for (auto [edit, texto] : {std::pair{t.MaskEdit1, de}, std::pair{t.MaskEdit2, ate}}) {
            edit->setFocus();
            // Home puts the caret on the first digit place. The slashes are dropped because the
            // edit's mask supplies them: 01/03/2026 is typed as 01032026.
            testsupport::typeKeys(edit, QStringLiteral("{Home}") + QString(texto).remove(QLatin1Char('/')) +
                                            QStringLiteral("{Tab}"));
        }
    }
    // Types over an edit's whole text and leaves it with Tab.
    static void digita(QWidget* edit, const QString& texto) {
        // Setting the focus from code does not select the text of a line edit, so it is selected
        // first and Del then clears it. With an empty texto this just empties the field. Leaving
        // with Tab matters: the code edits pad "1" to "000001" at that point.
        edit->setFocus();
        if (auto* le = qobject_cast<QLineEdit*>(edit)) le->selectAll();
        testsupport::typeKeys(edit, QStringLiteral("{Del}") + texto + QStringLiteral("{Tab}"));
    }
    // Chooses an item of a combo with the keys: from the top, Down as many times as its index.
    static void escolhe(QComboBox* combo, int indice) {
        // Home first makes the result independent of the item chosen before. Index 0 sends no Down
        // at all. The focus stays on the combo, as no Tab follows.
        combo->setFocus();
        testsupport::typeKeys(combo, QStringLiteral("{Home}") + QStringLiteral("{Down}").repeated(indice));
    }
    static void clica(QRadioButton* b) {
        // A radio button reacts only on its indicator and label, and the control can be wider than
        // both. Clicking 6 pixels from the left at half height lands on the indicator, where the
        // centre might miss.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Clicks "&Gerar" and gives the raw lines the text preview received, closing it.
    static QList<QByteArray> geraTexto(TSelR_Base& t) {
        // The click on the button stays inside the preview's own event loop, so the reading has to
        // be queued beforehand and run from within it. If no preview is visible at that moment,
        // linhas stays empty and the check on vista reports it.
        QList<QByteArray> linhas;
        bool vista = false;
        printers::TPrintFast* pf = printer_tools::PrintFastDe(t.PrintFast1.get());
        // Fires once the event loop runs, that is, while the preview is up. It copies the lines
        // before Close(), which lets the click below return.
        QTimer::singleShot(0, [&] {
            printers::TPFPreview* p = pf ? pf->PreviewAtual() : nullptr;
            if (!p || !p->isVisible()) return;
            vista = true;
            linhas = p->RichEdit2.Lines;
            p->Close();
        });
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        EXPECT_TRUE(vista) << "no preview";
        // Goes through comHora with the hour of the frozen clock, the same one pagina() puts into
        // the expected header.
        return reportstest::comHora(linhas, QStringLiteral("14:30:05"));
    }
    // Clicks "&Gerar" and gives the lines of the band report's pages.
    QStringList geraGrafico(TSelR_Base& t) {
        // Without a new preview, paginas would still hold the previous report and could match by
        // accident, so the counter must rise by exactly one. It rises even for a report with no
        // pages.
        const int antes = previews;
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        EXPECT_EQ(previews, antes + 1) << "no preview";
        return paginas.lines();
    }

    // Describes the page the header is expected to have. Date and hour repeat the clock set in
    // SetUp and must change together with it.
    static Pagina pagina(int largura, const QString& titulo, const QString& colunas,
                         const QString& direita2 = kMarco, const QString& direita3 = {}) {
        return Pagina{largura,
                      kEmpresa,
                      titulo,
                      direita2,
                      direita3,
                      colunas,
                      QStringLiteral("10/03/2026"),
                      QStringLiteral("14:30:05")};
    }
    // The first page's header with the start codes in front of its first line.
    static QList<QByteArray> inicio(const Pagina& p, const QByteArray& codigos = "\x0F") {
        // Only the first page carries the start codes, joined to the front of its first line and
        // not on a line of their own. The default is the single condensed-print byte.
        QList<QByteArray> l = cabecalho(p, 1);
        l.first().prepend(codigos);
        return l;
    }

    // Each test opens at most one of the two through abre(), and TearDown closes whatever is left.
    std::unique_ptr<TSelR_CtasPagar> pagar;
    std::unique_ptr<TSelR_CtasReceber> receber;
    // Running totals over a test, not per report; tests compare them before and after a run.
    int dialogos = 0, previews = 0;
    // Pages of the last band report previewed; each new preview replaces them.
    report::PageModel paginas;
    // Object name of the form that held the last previewed report, or empty if the report had no
    // parent.
    QString relatorio;
};

// ---- payables, text

const QString kColunasPagar =
    QStringLiteral("Nt.Fiscal,0;Ser,10;Data Emis.,14;Documento,25;Vencimento,35;Valor,53;"
                   "Situação,59;Juro,74;Saldo,85;Fornecedor,91");

// One printed payables row. Column 59 holds the situation for open titles and the payment date for
// paid ones, so the caller passes whichever applies. The series is fixed at "1", as in all of
// kPagar.
QByteArray linhaPagar(const char* nota, const char* dat, const char* doc, const char* vencto,
                      const char* valor, const char* coluna59, const char* juro, const char* saldo,
                      const char* nome) {
    return L({{0, nota},
              {10, "1"},
              {14, dat},
              {25, doc},
              {35, vencto},
              {48, R(valor)},
              {59, coluna59},
              {68, R(juro)},
              {80, R(saldo)},
              {91, nome}});
}

// A group's close at 132 columns: 84 "=" from column 48, the label and the three sums, a blank line.
QList<QByteArray> fechaPagar(const QString& rotulo, const char* valor, const char* juro, const char* saldo) {
    // The rule runs from column 48 to the page edge, 48 + 84 = 132, and the sums start in the same
    // columns as in linhaPagar, so both must move together.
    return {L({{48, QString(84, QLatin1Char('='))}}),
            L({{10, rotulo}, {48, R(valor)}, {68, R(juro)}, {80, R(saldo)}}), ""};
}

// Closes each date group in the text reports, whether the groups are due dates or issue dates.
const QString kTotalData = QStringLiteral("Total da Data......................");
// Closes the whole report, after a rule that starts at column 0.
const QString kTotalGeral = QStringLiteral("Total Geral........................");

// One day late at 1%: 100,00 gives 1,00 of interest and a balance column of 101,00, as that column
// adds the interest to what is open.
const QByteArray P1 = linhaPagar("000100", "01/02/2026", "100/1", "09/03/2026", "100,00", "VENCIDA", "1,00",
                                 "101,00", "ALFA MADEIRAS");
// The value column shows the full 250,00, but interest runs on the 100,00 still open and
// compounds: 100 x 1,01 x 1,01 = 102,01.
const QByteArray P2 = linhaPagar("000101", "05/02/2026", "101/1", "08/03/2026", "250,00", "VENCIDA", "2,01",
                                 "102,01", "BETA FERRO");
// Due today: overdue, but no interest yet.
const QByteArray P3 = linhaPagar("000102", "01/02/2026", "102/1", "10/03/2026", "80,00", "VENCIDA", "0,00",
                                 "80,00", "ALFA MADEIRAS");
// Ten days before its due date: not overdue, and no negative interest.
const QByteArray P4 = linhaPagar("000103", "03/03/2026", "103/1", "20/03/2026", "50,00", "A VENCER", "0,00",
                                 "50,00", "ALFA MADEIRAS");

// Open titles by due date: yesterday gives 1,00 of interest on 100,00, two days 2,01.
TEST_F(ContasTest, PayablesByDueDateCompoundTheInterestToToday) {
    // The period selects by due date. The titles due on 01/03 and 02/03 fall inside it too, but
    // their balance is zero, so the open list leaves them out.
    TSelR_CtasPagar& t = abre(pagar);
    periodo(t, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    QList<QByteArray> e =
        inicio(pagina(132, QStringLiteral("Rel. Contas a Pagar / Vencimento"), kColunasPagar));
    // Bold is switched on in front of the group heading and off in front of the row after it, so
    // the first row of a group carries the end code and a further row would not. The grand total
    // adds value 100 + 250 + 80 + 50 = 480 and balance 330 + 3,01 = 333,01.
    e << NEGRITO + "Vencimento: 08/03/2026" << FIM_NEGRITO + P2
      << fechaPagar(kTotalData, "250,00", "2,01", "102,01") << NEGRITO + "Vencimento: 09/03/2026"
      << FIM_NEGRITO + P1 << fechaPagar(kTotalData, "100,00", "1,00", "101,00")
      << NEGRITO + "Vencimento: 10/03/2026" << FIM_NEGRITO + P3
      << fechaPagar(kTotalData, "80,00", "0,00", "80,00") << NEGRITO + "Vencimento: 20/03/2026"
      << FIM_NEGRITO + P4 << fechaPagar(kTotalData, "50,00", "0,00", "50,00") << QByteArray(132, '=')
      << L({{10, kTotalGeral}, {48, R("480,00")}, {68, R("3,01")}, {80, R("333,01")}}) << kFim;
    // The lists are joined and made readable before comparing, so a failure shows the control
    // codes as text.
    EXPECT_EQ(legivel(juntaLinhas(geraTexto(t))), legivel(juntaLinhas(e)));
    // The run must leave no message behind in the status bar.
    EXPECT_TRUE(t.StatusBar1->currentMessage().isEmpty());
}

// "Data de Emissão" selects by issue date and groups by it, due date breaking ties within a day.
TEST_F(ContasTest, PayablesByIssueDateGroupUnderIssueDates) {
    TSelR_CtasPagar& t = abre(pagar);
    // The start moves back to February because three of the four open titles were issued then;
    // with March alone only P4 would remain.
    periodo(t, QStringLiteral("01/02/2026"), QStringLiteral("31/03/2026"));
    escolhe(t.ComboBox1, 1);
    QList<QByteArray> e = inicio(pagina(132, QStringLiteral("Rel. Contas a Pagar / Emissão da Nota"),
                                        kColunasPagar, QStringLiteral("Período: 01/02/2026 a 31/03/2026")));
    // P1 and P3 share the issue date 01/02 and follow by due date, 09/03 before 10/03. P3 is the
    // second row of its group and so has no bold-off code. Their close adds 100 + 80 = 180 and 101
    // + 80 = 181.
    e << NEGRITO + bytes(QStringLiteral("Data de Emissão: 01/02/2026")) << FIM_NEGRITO + P1 << P3
      << fechaPagar(kTotalData, "180,00", "1,00", "181,00")
      << NEGRITO + bytes(QStringLiteral("Data de Emissão: 05/02/2026")) << FIM_NEGRITO + P2
      << fechaPagar(kTotalData, "250,00", "2,01", "102,01")
      << NEGRITO + bytes(QStringLiteral("Data de Emissão: 03/03/2026")) << FIM_NEGRITO + P4
      << fechaPagar(kTotalData, "50,00", "0,00", "50,00") << QByteArray(132, '=')
      << L({{10, kTotalGeral}, {48, R("480,00")}, {68, R("3,01")}, {80, R("333,01")}}) << kFim;
    EXPECT_EQ(legivel(juntaLinhas(geraTexto(t))), legivel(juntaLinhas(e)));
}

// Per supplier, 105 columns: groups keyed by code while rows come in name order, so the two "ALFA
// MADEIRAS" alternate and each change of code starts a group.
TEST_F(ContasTest, PayablesPerSupplierGroupByCodeInNameOrder) {
    TSelR_CtasPagar& t = abre(pagar);
    periodo(t, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    clica(t.RadioGroup1->Buttons(1));
    // Choosing a kind on the payables screen moves the focus to the button; the receivables screen
    // does not do this.
    EXPECT_EQ(testsupport::focusName(), "BBtn_gerar");
    // This layout has no supplier column, as the heading names the supplier. The form code takes
    // column 68, which moves interest to 80 and balance to 95, so linhaPagar cannot be reused.
    auto linha = [](const char* nota, const char* dat, const char* doc, const char* vencto, const char* valor,
                    const char* sit, const char* forma, const char* juro, const char* saldo) {
        return L({{0, nota},
                  {10, "1"},
                  {14, dat},
                  {25, doc},
                  {35, vencto},
                  {48, R(valor)},
                  {59, sit},
                  {68, forma},
                  {80, R(juro)},
                  {95, R(saldo)}});
    };
    // The rule covers 48 to 105, the width of this page: 57 characters.
    auto fecha = [](const char* valor, const char* juro, const char* saldo) {
        return QList<QByteArray>{
            L({{48, QString(57, QLatin1Char('='))}}),
            L({{10, "Total do Fornecedor................"}, {48, R(valor)}, {80, R(juro)}, {95, R(saldo)}}),
            ""};
    };
    // The page is 105 columns wide although SetUp asks for 132.
    QList<QByteArray> e =
        inicio(pagina(105, QStringLiteral("Rel. Contas a Pagar P/ Fornecedor"),
                      QStringLiteral("Nt.Fiscal,0;Ser,10;Data,14;Documento,25;Vencimento,35;"
                                     "Valor,53;Situação,59;Forma Pagto,68;Juro,86;Saldo,100")));
    // Rows sort by name and then by due date: ALFA on 09/03 (000001), 10/03 (000003) and 20/03
    // (000001), then BETA. That is three suppliers but four groups, and 000001 is closed twice
    // with separate sums.
    e << NEGRITO + "Fornecedor.: 000001 - ALFA MADEIRAS"
      << FIM_NEGRITO + linha("000100", "01/02/2026", "100/1", "09/03/2026", "100,00", "VENCIDA", "000002",
                             "1,00", "101,00")
      << fecha("100,00", "1,00", "101,00") << NEGRITO + "Fornecedor.: 000003 - ALFA MADEIRAS"
      << FIM_NEGRITO + linha("000102", "01/02/2026", "102/1", "10/03/2026", "80,00", "VENCIDA", "000001",
                             "0,00", "80,00")
      << fecha("80,00", "0,00", "80,00") << NEGRITO + "Fornecedor.: 000001 - ALFA MADEIRAS"
      << FIM_NEGRITO + linha("000103", "03/03/2026", "103/1", "20/03/2026", "50,00", "A VENCER", "000001",
                             "0,00", "50,00")
      << fecha("50,00", "0,00", "50,00") << NEGRITO + "Fornecedor.: 000002 - BETA FERRO"
      << FIM_NEGRITO + linha("000101", "05/02/2026", "101/1", "08/03/2026", "250,00", "VENCIDA", "000002",
                             "2,01", "102,01")
      << fecha("250,00", "2,01", "102,01") << QByteArray(105, '=')
      << L({{10, kTotalGeral}, {48, R("480,00")}, {80, R("3,01")}, {95, R("333,01")}}) << kFim;
    EXPECT_EQ(legivel(juntaLinhas(geraTexto(t))), legivel(juntaLinhas(e)));
}

// Paid titles: rows in payment-date order under issue-date groups, so 02/02/2026 heads two groups; "Juro" is
// the interest paid and "Saldo" the balance left. A supplier range keeps only its titles, and no status
// line is shown for this kind.
TEST_F(ContasTest, PaidPayablesComeInPaymentOrderUnderTheirGroupsAndTheRange) {
    TSelR_CtasPagar& t = abre(pagar);
    periodo(t, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    // For paid titles the combo changes the grouping and the title only. The period selects by
    // payment date: 000105 was issued on 02/02 and due on 28/02, both outside March, yet it is
    // listed because it was paid on 04/03.
    escolhe(t.ComboBox1, 1);
    clica(t.RadioGroup1->Buttons(2));
    const QString colunas =
        QStringLiteral("Nt.Fiscal,0;Ser,10;Data Emis.,14;Documento,25;Vencimento,35;Valor,53;"
                       "Pagamento,59;Juro,74;Saldo,85;Fornecedor,91");
    // Column 59 now holds the payment date, and the 1,50 is the interest stored with the payment,
    // not one worked out to today.
    const QByteArray P5 = linhaPagar("000104", "01/02/2026", "104/1", "01/03/2026", "60,00", "05/03/2026",
                                     "1,50", "0,00", "BETA FERRO");
    const QByteArray P6 = linhaPagar("000105", "02/02/2026", "105/1", "28/02/2026", "40,00", "04/03/2026",
                                     "0,00", "0,00", "ALFA MADEIRAS");
    const QByteArray P7 = linhaPagar("000106", "02/02/2026", "106/1", "02/03/2026", "20,00", "06/03/2026",
                                     "0,00", "0,00", "ALFA MADEIRAS");
    QList<QByteArray> e = inicio(pagina(132, QStringLiteral("Rel. Contas Pagas / Emissão da Nota"), colunas));
    // The rows follow the payments of 04/03, 05/03 and 06/03. Title 000101 has a payment on 07/03
    // but still owes 100,00, so it does not count as paid and is missing here.
    e << NEGRITO + bytes(QStringLiteral("Data de Emissão: 02/02/2026")) << FIM_NEGRITO + P6
      << fechaPagar(kTotalData, "40,00", "0,00", "0,00")
      << NEGRITO + bytes(QStringLiteral("Data de Emissão: 01/02/2026")) << FIM_NEGRITO + P5
      << fechaPagar(kTotalData, "60,00", "1,50", "0,00")
      << NEGRITO + bytes(QStringLiteral("Data de Emissão: 02/02/2026")) << FIM_NEGRITO + P7
      << fechaPagar(kTotalData, "20,00", "0,00", "0,00") << QByteArray(132, '=')
      << L({{10, kTotalGeral}, {48, R("120,00")}, {68, R("1,50")}, {80, R("0,00")}}) << kFim;
    EXPECT_EQ(legivel(juntaLinhas(geraTexto(t))), legivel(juntaLinhas(e)));

    // Supplier 000001 alone leaves one of the three paid titles; 000003 has the same name but
    // another code and must drop out.
    digita(t.Edit_CodigoI, QStringLiteral("1"));
    digita(t.Edit_codigoF, QStringLiteral("1"));
    // Leaving the edit has padded the single digit to the six the tables store.
    EXPECT_EQ(t.Edit_codigoF->text(), "000001");
    escolhe(t.ComboBox1, 0);
    e = inicio(pagina(132, QStringLiteral("Rel. Contas Pagas / Vencimento"), colunas));
    e << NEGRITO + "Vencimento: 28/02/2026" << FIM_NEGRITO + P6
      << fechaPagar(kTotalData, "40,00", "0,00", "0,00") << QByteArray(132, '=')
      << L({{10, kTotalGeral}, {48, R("40,00")}, {68, R("0,00")}, {80, R("0,00")}}) << kFim;
    // Queued before geraTexto() queues its own reading, so it runs first and sees the status bar
    // while the preview is still open. A check after the run would miss a message shown only
    // during it.
    bool semStatus = false;
    QTimer::singleShot(0, [&] { semStatus = t.StatusBar1->currentMessage().isEmpty(); });
    EXPECT_EQ(legivel(juntaLinhas(geraTexto(t))), legivel(juntaLinhas(e)));
    EXPECT_TRUE(semStatus);
}

// ---- payables, bands

TEST_F(ContasTest, PayablesBandReportsGroupAndSumWithTheirSelectionBox) {
    // The same setting makes GroupBox1 visible on the receivables screen.
    ajuste("Auxiliar", QStringLiteral("Sim")); // the payables have no currency box even so
    TSelR_CtasPagar& t = abre(pagar);
    EXPECT_FALSE(t.GroupBox1->isVisible());
    periodo(t, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    // Switches the output from text to band report; from here on the results come through the
    // preview hook.
    clica(t.RadioGroup2->Buttons(1));
    QStringList l = geraGrafico(t);
    EXPECT_EQ(relatorio, "TRel_CtasPagar");
    EXPECT_EQ(dialogos, 1);
    for (const char* s : {"Contas a Pagar", "Período 01/03/2026 a 31/03/2026"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(s))) << s;
    // The heading row marks where the data begins. Everything after it is compared as a whole, so
    // an extra or missing row fails, while the lines above are only checked one by one.
    const int cab = int(l.indexOf(QStringLiteral(
        "N.F. / S. Data Docto. Vencimento Valor Situação Forma Pagamento Saldo Nome Foernecedor")));
    ASSERT_GE(cab, 0) << l.join('\n').toStdString();
    // Unlike the text report, the balance here is the open amount without interest, so 000100
    // shows 100,00 and the total is 330,00, not 333,01. The payment form is printed by name.
    EXPECT_EQ(
        l.mid(cab + 1).join('\n'),
        QStringList({
                        "Vencimento: 08/03/2026",
                        "000101 1 05/02/2026 101/1 08/03/2026 250,00 VENCIDA BOLETO 100,00 BETA FERRO",
                        "Total da Data...................... 250,00 100,00",
                        "Vencimento: 09/03/2026",
                        "000100 1 01/02/2026 100/1 09/03/2026 100,00 VENCIDA BOLETO 100,00 ALFA MADEIRAS",
                        "Total da Data...................... 100,00 100,00",
                        "Vencimento: 10/03/2026",
                        "000102 1 01/02/2026 102/1 10/03/2026 80,00 VENCIDA DINHEIRO 80,00 ALFA MADEIRAS",
                        "Total da Data...................... 80,00 80,00",
                        "Vencimento: 20/03/2026",
                        "000103 1 03/03/2026 103/1 20/03/2026 50,00 A VENCER DINHEIRO 50,00 ALFA MADEIRAS",
                        "Total da Data...................... 50,00 50,00",
                        "TOTAL GERAL 480,00 330,00",
                    })
            .join('\n'));

    // Per supplier: the supplier's register name heads the group, the due date inside it.
    clica(t.RadioGroup1->Buttons(1));
    // The range 1 to 2 drops supplier 000003 and its 80,00. Nothing then comes between the two
    // titles of 000001, so they form one group: 100 + 50 = 150. The report total is 400,00 with
    // 250,00 open.
    digita(t.Edit_CodigoI, QStringLiteral("1"));
    digita(t.Edit_codigoF, QStringLiteral("2"));
    l = geraGrafico(t);
    EXPECT_EQ(relatorio, "TRel_CtasPagarFornec");
    // A supplier range is appended to the period line, with the padded codes.
    EXPECT_TRUE(l.contains(QStringLiteral("Período 01/03/2026 a 31/03/2026 Fornecedor 000001 a 000002")))
        << l.join('\n').toStdString();
    const int cab2 = int(l.indexOf(
        QStringLiteral("Nt.Fiscal Ser Data Documento Vencimento Valor Situação Forma Pagamento Saldo")));
    ASSERT_GE(cab2, 0) << l.join('\n').toStdString();
    EXPECT_EQ(l.mid(cab2 + 1).join('\n'),
              QStringList({
                              "Fornecedor: 000001 ALFA MADEIRAS",
                              "Vencimento: 09/03/2026",
                              "000100 1 01/02/2026 100/1 09/03/2026 100,00 VENCIDA BOLETO 100,00",
                              "Total da Data...................... 100,00 100,00",
                              "Vencimento: 20/03/2026",
                              "000103 1 03/03/2026 103/1 20/03/2026 50,00 A VENCER DINHEIRO 50,00",
                              "Total da Data...................... 50,00 50,00",
                              "Total do Fornecedor................ 150,00 150,00",
                              "Fornecedor: 000002 BETA FERRO",
                              "Vencimento: 08/03/2026",
                              "000101 1 05/02/2026 101/1 08/03/2026 250,00 VENCIDA BOLETO 100,00",
                              "Total da Data...................... 250,00 100,00",
                              "Total do Fornecedor................ 250,00 100,00",
                              "TOTAL GERAL 400,00 250,00",
                          })
                  .join('\n'));
}

// Paid titles under breaks of the due date headed by the payment date; the statement lists every title due
// in the period with its payments in receipt order; an empty period makes no page.
TEST_F(ContasTest, PaidPayablesAndTheStatementWithItsPayments) {
    TSelR_CtasPagar& t = abre(pagar);
    periodo(t, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    clica(t.RadioGroup2->Buttons(1));
    clica(t.RadioGroup1->Buttons(2));
    QStringList l = geraGrafico(t);
    EXPECT_EQ(relatorio, "TRel_CtasPagarPagaS");
    int cab = int(l.indexOf(QStringLiteral(
        "Nt.Fiscal Ser Data Documento Vencto. Pagamento Forma Pagamento Juros Desconto Vlr.Pago")));
    ASSERT_GE(cab, 0) << l.join('\n').toStdString();
    // The amount paid is the value plus interest less discount: 40 - 2 = 38,00 and 60 + 1,50 =
    // 61,50. The total of the three rows is 119,50. Title 000101, paid only in part, is left out
    // again.
    EXPECT_EQ(l.mid(cab + 1).join('\n'),
              QStringList({
                              "Pagamento: 04/03/2026",
                              "000105 1 02/02/2026 105/1 28/02/2026 04/03/2026 BOLETO 0,00 2,00 38,00",
                              "Total da Data...................... 0,00 2,00 38,00",
                              "Pagamento: 05/03/2026",
                              "000104 1 01/02/2026 104/1 01/03/2026 05/03/2026 DINHEIRO 1,50 0,00 61,50",
                              "Total da Data...................... 1,50 0,00 61,50",
                              "Pagamento: 06/03/2026",
                              "000106 1 02/02/2026 106/1 02/03/2026 06/03/2026 DINHEIRO 0,00 0,00 20,00",
                              "Total da Data...................... 0,00 0,00 20,00",
                              "TOTAL GERAL 1,50 2,00 119,50",
                          })
                  .join('\n'));

    // The statement selects by due date and takes paid and open titles alike, so 000105, due on
    // 28/02, is out and the partly paid 000101 is in.
    clica(t.RadioGroup1->Buttons(3));
    l = geraGrafico(t);
    EXPECT_EQ(relatorio, "TRel_CtasPagarExtrato");
    cab = int(l.indexOf(QStringLiteral(
        "Nt.Fiscal Ser Data Documento Vencto. Pagamento Forma Pagamento Juros Desconto Vlr.Pago Saldo")));
    ASSERT_GE(cab, 0) << l.join('\n').toStdString();
    // The group sums add the title rows only, not the receipts below them: 000101 counts 150,00
    // once, although its receipts of 50,00 and 100,00 are listed. Receipt 000013 comes before
    // 000020 though it was stored later. The paid total is 61,50 + 20 + 150 = 231,50.
    EXPECT_EQ(
        l.mid(cab + 1).join('\n'),
        QStringList({
                        "Vencimento: 01/03/2026",
                        "000104 1 01/02/2026 104/1 01/03/2026 05/03/2026 000001 1,50 0,00 61,50 0,00",
                        "Recibo: 000015 05/03/2026 1,50 0,00 61,50",
                        "Total da Data...................... 1,50 0,00 61,50 0,00",
                        "Vencimento: 02/03/2026",
                        "000106 1 02/02/2026 106/1 02/03/2026 06/03/2026 000001 0,00 0,00 20,00 0,00",
                        "Recibo: 000016 06/03/2026 0,00 0,00 20,00",
                        "Total da Data...................... 0,00 0,00 20,00 0,00",
                        "Vencimento: 08/03/2026",
                        "000101 1 05/02/2026 101/1 08/03/2026 07/03/2026 000002 0,00 0,00 150,00 100,00",
                        "Recibo: 000013 06/03/2026 0,00 0,00 50,00",
                        "Recibo: 000020 07/03/2026 0,00 0,00 100,00",
                        "Total da Data...................... 0,00 0,00 150,00 100,00",
                        "Vencimento: 09/03/2026",
                        "000100 1 01/02/2026 100/1 09/03/2026 000002 0,00 0,00 0,00 100,00",
                        "Total da Data...................... 0,00 0,00 0,00 100,00",
                        "Vencimento: 10/03/2026",
                        "000102 1 01/02/2026 102/1 10/03/2026 000001 0,00 0,00 0,00 80,00",
                        "Total da Data...................... 0,00 0,00 0,00 80,00",
                        "Vencimento: 20/03/2026",
                        "000103 1 03/03/2026 103/1 20/03/2026 000001 0,00 0,00 0,00 50,00",
                        "Total da Data...................... 0,00 0,00 0,00 50,00",
                        "TOTAL GERAL 1,50 0,00 231,50 330,00",
                    })
            .join('\n'));

    // The statement has no text path: "Texto" prints it as a band report too.
    clica(t.RadioGroup2->Buttons(0));
    // No title is due in this month. The preview is still called once, which geraGrafico() checks,
    // but with no pages.
    periodo(t, QStringLiteral("01/01/2020"), QStringLiteral("31/01/2020"));
    geraGrafico(t);
    EXPECT_EQ(paginas.pageCount, 0);
}

// ---- receivables, text

const QString kColunasReceb =
    QStringLiteral("Nt.Fiscal,0;Ser,10;Data Emis.,14;Documento,25;Vencimento,35;Valor,53;"
                   "Situação,59;Forma Pagto,68;Juro,86;Saldo,100;Cliente,108");

// One printed receivables row, with the form code and the customer at the end. colunaForma moves
// the form code for the received list, where a ten-character payment date at column 59 would run
// into column 68.
QByteArray linhaReceb(const char* nota, const char* dat, const char* doc, const char* vencto,
                      const char* valor, const char* sit, const char* forma, const char* juro,
                      const char* saldo, const char* nome, int colunaForma = 68) {
    return L({{0, nota},
              {10, "CF"},
              {14, dat},
              {25, doc},
              {35, vencto},
              {48, R(valor)},
              {59, sit},
              {colunaForma, forma},
              {80, R(juro)},
              {95, R(saldo)},
              {108, nome}});
}

// Closes a group with a rule from column 48 to 105. The rule has this length on 160-column pages
// too, where it ends before the customer column.
QList<QByteArray> fecha57(const QString& rotulo, const char* valor, const char* juro, const char* saldo) {
    return {L({{48, QString(57, QLatin1Char('='))}}),
            L({{10, rotulo}, {48, R(valor)}, {80, R(juro)}, {95, R(saldo)}}), ""};
}

// The same amounts and due dates as P1, so the interest is the same 1,00; R2 to R4 follow P2 to P4
// in the same way.
const QByteArray R1 = linhaReceb("000200", "01/02/2026", "200/1", "09/03/2026", "100,00", "VENCIDA", "000002",
                                 "1,00", "101,00", "CARLOS LIMA");
// The only open title of type BANCO and of customer 000020; several selections below rest on that.
const QByteArray R2 = linhaReceb("000201", "05/02/2026", "201/1", "08/03/2026", "250,00", "VENCIDA", "000002",
                                 "2,01", "102,01", "ANA SOUZA");
const QByteArray R3 = linhaReceb("000202", "01/02/2026", "202/1", "10/03/2026", "80,00", "VENCIDA", "000001",
                                 "0,00", "80,00", "CARLOS LIMA");
// Its currency is stored as "dolar", which shows whether a report compares currencies with or
// without regard to letter case.
const QByteArray R4 = linhaReceb("000203", "03/03/2026", "203/1", "20/03/2026", "50,00", "A VENCER", "000001",
                                 "0,00", "50,00", "CARLOS LIMA");

// The codes that start a 160-column report: condensed, then the narrower print.
QByteArray codigos160() {
    // Four bytes in front of the first header line: 0F, ESC, M and 0F again.
    return QByteArray("\x0F") + QByteArray("\x1B"
                                           "M\x0F");
}

// 160 columns; a payment type chosen keeps its titles, one that no title carries gives only the headers and
// zero totals.
TEST_F(ContasTest, ReceivablesAt160ColumnsByPaymentType) {
    TSelR_CtasReceber& t = abre(receber);
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Relatórios do Contas a Receber"));
    periodo(t, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    // The receivables by due date take 160 columns although SetUp sets TLargura to 132. The
    // description is reused for all three runs, since the payment type does not show in the
    // header.
    const Pagina pg = pagina(160, QStringLiteral("Rel. Contas a Receber / Vencimento"), kColunasReceb);
    QList<QByteArray> e = inicio(pg, codigos160());
    e << NEGRITO + "Vencimento: 08/03/2026" << FIM_NEGRITO + R2
      << fecha57(kTotalData, "250,00", "2,01", "102,01") << NEGRITO + "Vencimento: 09/03/2026"
      << FIM_NEGRITO + R1 << fecha57(kTotalData, "100,00", "1,00", "101,00")
      << NEGRITO + "Vencimento: 10/03/2026" << FIM_NEGRITO + R3
      << fecha57(kTotalData, "80,00", "0,00", "80,00") << NEGRITO + "Vencimento: 20/03/2026"
      << FIM_NEGRITO + R4 << fecha57(kTotalData, "50,00", "0,00", "50,00") << QByteArray(160, '=')
      << L({{10, kTotalGeral}, {48, R("480,00")}, {80, R("3,01")}, {95, R("333,01")}}) << kFim;
    EXPECT_EQ(legivel(juntaLinhas(geraTexto(t))), legivel(juntaLinhas(e)));

    // CARTEIRA removes only R2, which is BANCO: the value falls from 480 to 230 and the balance
    // with interest from 333,01 to 231,00.
    digita(t.Tipo, QStringLiteral("CARTEIRA"));
    e = inicio(pg, codigos160());
    e << NEGRITO + "Vencimento: 09/03/2026" << FIM_NEGRITO + R1
      << fecha57(kTotalData, "100,00", "1,00", "101,00") << NEGRITO + "Vencimento: 10/03/2026"
      << FIM_NEGRITO + R3 << fecha57(kTotalData, "80,00", "0,00", "80,00")
      << NEGRITO + "Vencimento: 20/03/2026" << FIM_NEGRITO + R4
      << fecha57(kTotalData, "50,00", "0,00", "50,00") << QByteArray(160, '=')
      << L({{10, kTotalGeral}, {48, R("230,00")}, {80, R("1,00")}, {95, R("231,00")}}) << kFim;
    EXPECT_EQ(legivel(juntaLinhas(geraTexto(t))), legivel(juntaLinhas(e)));

    // A type without titles still opens the preview: header, rule, a total line of zeros and the
    // page end, with no group in between.
    digita(t.Tipo, QStringLiteral("CHEQUE"));
    e = inicio(pg, codigos160());
    e << QByteArray(160, '=') << L({{10, kTotalGeral}, {48, R("0,00")}, {80, R("0,00")}, {95, R("0,00")}})
      << kFim;
    EXPECT_EQ(legivel(juntaLinhas(geraTexto(t))), legivel(juntaLinhas(e)));
}

// A daily rate of zero gives no interest anywhere: the balance column is the balance.
TEST_F(ContasTest, ReceivablesWithoutADailyRateTakeNoInterest) {
    // Replaces the 1% from SetUp before the screen is opened. Both titles in the period are
    // overdue, so any interest still taken would show in the sums.
    umaLinha(f->wwtbl_parametros, "JURODIA", 0);
    TSelR_CtasReceber& t = abre(receber);
    periodo(t, QStringLiteral("08/03/2026"), QStringLiteral("09/03/2026"));
    QList<QByteArray> e = inicio(pagina(160, QStringLiteral("Rel. Contas a Receber / Vencimento"),
                                        kColunasReceb, QStringLiteral("Período: 08/03/2026 a 09/03/2026")),
                                 codigos160());
    // Compare R2 and R1, which end in 102,01 and 101,00 for the same titles.
    e << NEGRITO + "Vencimento: 08/03/2026"
      << FIM_NEGRITO + linhaReceb("000201", "05/02/2026", "201/1", "08/03/2026", "250,00", "VENCIDA",
                                  "000002", "0,00", "100,00", "ANA SOUZA")
      << fecha57(kTotalData, "250,00", "0,00", "100,00") << NEGRITO + "Vencimento: 09/03/2026"
      << FIM_NEGRITO + linhaReceb("000200", "01/02/2026", "200/1", "09/03/2026", "100,00", "VENCIDA",
                                  "000002", "0,00", "100,00", "CARLOS LIMA")
      << fecha57(kTotalData, "100,00", "0,00", "100,00") << QByteArray(160, '=')
      << L({{10, kTotalGeral}, {48, R("350,00")}, {80, R("0,00")}, {95, R("200,00")}}) << kFim;
    EXPECT_EQ(legivel(juntaLinhas(geraTexto(t))), legivel(juntaLinhas(e)));
}

// An interest with five digits before the decimal point is printed and summed with all its digits; a figure
// wider than its mask stays whole and pushes the next column right.
TEST_F(ContasTest, AFiveDigitInterestIsPrintedAndSummedWhole) {
    // Stored before the screen opens. Its due date, 07/03, belongs to no other receivable, so the
    // one-day period isolates it.
    titulo("CTARECEB.DB", "COD_CLIENTE", "NOM_CLIENTE",
           Titulo{"000299", "CF", "000040", "299/1", "01/02/2026", "07/03/2026", 1000000, 1000000, "000001",
                  "", 0, 0, 0, "DORA", "CARTEIRA", "REAL", "1"});
    TSelR_CtasReceber& t = abre(receber);
    periodo(t, QStringLiteral("07/03/2026"), QStringLiteral("07/03/2026"));
    // Three days at 1%: 10.000,00 + 10.100,00 + 10.201,00.
    QList<QByteArray> e = inicio(pagina(160, QStringLiteral("Rel. Contas a Receber / Vencimento"),
                                        kColunasReceb, QStringLiteral("Período: 07/03/2026 a 07/03/2026")),
                                 codigos160());
    // The row, the group close and the grand total each have to carry 30.301,00 whole, since there
    // is only one title to sum.
    e << NEGRITO + "Vencimento: 07/03/2026"
      << FIM_NEGRITO + linhaReceb("000299", "01/02/2026", "299/1", "07/03/2026", "1.000.000,00", "VENCIDA",
                                  "000001", "30.301,00", "1.030.301,00", "DORA")
      << fecha57(kTotalData, "1.000.000,00", "30.301,00", "1.030.301,00") << QByteArray(160, '=')
      << L({{10, kTotalGeral}, {48, R("1.000.000,00")}, {80, R("30.301,00")}, {95, R("1.030.301,00")}})
      << kFim;
    EXPECT_EQ(legivel(juntaLinhas(geraTexto(t))), legivel(juntaLinhas(e)));
}

// Per customer, the width follows TLargura while the columns and the closing rule of 105 stay; groups keyed
// by code in name order, so the two "CARLOS LIMA" alternate.
TEST_F(ContasTest, ReceivablesPerCustomerFollowTLargura) {
    for (int largura : {132, 160}) {
        SCOPED_TRACE(largura);
        // Set before the screen is opened in each round, so both widths go through a fresh screen.
        ajuste("TLargura", largura);
        TSelR_CtasReceber& t = abre(receber);
        periodo(t, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
        clica(t.RadioGroup1->Buttons(1));
        EXPECT_NE(testsupport::focusName(), "BBtn_gerar"); // the receivables screen leaves the focus alone
        // The same columns as the payables per supplier, with series CF; the customer stands in
        // the heading and not in the row.
        auto linha = [](const char* nota, const char* dat, const char* doc, const char* vencto,
                        const char* valor, const char* sit, const char* forma, const char* juro,
                        const char* saldo) {
            return L({{0, nota},
                      {10, "CF"},
                      {14, dat},
                      {25, doc},
                      {35, vencto},
                      {48, R(valor)},
                      {59, sit},
                      {68, forma},
                      {80, R(juro)},
                      {95, R(saldo)}});
        };
        const QString total = QStringLiteral("Total Cliente......................");
        // Even at 160 columns this report starts with the single condensed byte, so inicio() keeps
        // its default and codigos160() is not used.
        QList<QByteArray> e =
            inicio(pagina(largura, QStringLiteral("Rel. Contas a Receber P/ Clientes"),
                          QStringLiteral("Nt.Fiscal,0;Ser,10;Data,14;Documento,25;Vencimento,35;"
                                         "Valor,53;Situação,59;Forma Pagto,68;Juro,86;Saldo,100")));
        // ANA SOUZA comes first by name. The CARLOS LIMA rows then follow by due date, 09/03,
        // 10/03 and 20/03, which alternates the codes 000010, 000030 and 000010 and gives four
        // groups for three customers.
        e << NEGRITO + "Cliente.: 000020 - ANA SOUZA"
          << FIM_NEGRITO + linha("000201", "05/02/2026", "201/1", "08/03/2026", "250,00", "VENCIDA", "000002",
                                 "2,01", "102,01")
          << fecha57(total, "250,00", "2,01", "102,01") << NEGRITO + "Cliente.: 000010 - CARLOS LIMA"
          << FIM_NEGRITO + linha("000200", "01/02/2026", "200/1", "09/03/2026", "100,00", "VENCIDA", "000002",
                                 "1,00", "101,00")
          << fecha57(total, "100,00", "1,00", "101,00") << NEGRITO + "Cliente.: 000030 - CARLOS LIMA"
          << FIM_NEGRITO + linha("000202", "01/02/2026", "202/1", "10/03/2026", "80,00", "VENCIDA", "000001",
                                 "0,00", "80,00")
          << fecha57(total, "80,00", "0,00", "80,00") << NEGRITO + "Cliente.: 000010 - CARLOS LIMA"
          << FIM_NEGRITO + linha("000203", "03/03/2026", "203/1", "20/03/2026", "50,00", "A VENCER", "000001",
                                 "0,00", "50,00")
          << fecha57(total, "50,00", "0,00", "50,00") << QByteArray(105, '=')
          << L({{10, kTotalGeral}, {48, R("480,00")}, {80, R("3,01")}, {95, R("333,01")}}) << kFim;
        EXPECT_EQ(legivel(juntaLinhas(geraTexto(t))), legivel(juntaLinhas(e)));
        // Closes the screen here so that the next round does not build its own while this one
        // still exists.
        receber.reset();
    }
}

// Received titles in payment-date order under due-date groups (28/02/2026 heads two); "Juro" the interest
// received, "Saldo" the balance left; the title of the issue-date order as the system has it.
TEST_F(ContasTest, ReceivedTitlesComeInPaymentOrderUnderDueDateGroups) {
    TSelR_CtasReceber& t = abre(receber);
    periodo(t, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    // Selects by payment date, as the paid payables do: two of the titles were due on 28/02,
    // before the period starts.
    clica(t.RadioGroup1->Buttons(2));
    const QString colunas =
        QStringLiteral("Nt.Fiscal,0;Ser,10;Data Emis.,14;Documento,25;Vencimento,35;Valor,53;"
                       "Pagamento,59;Forma Pagto,70;Juro,86;Saldo,100;Cliente,108");
    // Received titles have nothing open, so the balance is fixed at 0,00. The form code moves to
    // column 70 to clear the payment date.
    auto linha = [](const char* nota, const char* dat, const char* doc, const char* vencto, const char* valor,
                    const char* pagto, const char* forma, const char* juro, const char* nome) {
        return linhaReceb(nota, dat, doc, vencto, valor, pagto, forma, juro, "0,00", nome, 70);
    };
    QList<QByteArray> e =
        inicio(pagina(160, QStringLiteral("Rel. Contas Recebidas / Vencimento"), colunas), codigos160());
    // The rows follow the payments of 04/03, 05/03 and 06/03. The due date returns to 28/02 on the
    // last one, and since a group ends whenever the date changes, that day is closed twice.
    e << NEGRITO + "Vencimento: 28/02/2026"
      << FIM_NEGRITO + linha("000205", "02/02/2026", "205/1", "28/02/2026", "40,00", "04/03/2026", "000002",
                             "0,00", "CARLOS LIMA")
      << fecha57(kTotalData, "40,00", "0,00", "0,00") << NEGRITO + "Vencimento: 01/03/2026"
      << FIM_NEGRITO + linha("000204", "01/02/2026", "204/1", "01/03/2026", "60,00", "05/03/2026", "000001",
                             "1,50", "ANA SOUZA")
      << fecha57(kTotalData, "60,00", "1,50", "0,00") << NEGRITO + "Vencimento: 28/02/2026"
      << FIM_NEGRITO + linha("000206", "02/02/2026", "206/1", "28/02/2026", "20,00", "06/03/2026", "000001",
                             "0,00", "CARLOS LIMA")
      << fecha57(kTotalData, "20,00", "0,00", "0,00") << QByteArray(160, '=')
      << L({{10, kTotalGeral}, {48, R("120,00")}, {80, R("1,50")}, {95, R("0,00")}}) << kFim;
    EXPECT_EQ(legivel(juntaLinhas(geraTexto(t))), legivel(juntaLinhas(e)));

    escolhe(t.ComboBox1, 1);
    const QList<QByteArray> emissao = geraTexto(t);
    ASSERT_GE(emissao.size(), 2);
    // Only the second header line is checked. The title has 37 characters and is centred on 160
    // columns, so it starts at 80 - 18 = 62; the period has 32 and ends at the right edge.
    EXPECT_EQ(emissao[1],
              L({{80 - 18, QStringLiteral("Rel. Contas Recidas / Emissão da Nota")}, {160 - 32, kMarco}}));
}

// Second-book mode: a currency alone keeps its titles whatever their book; with account "1" book 1, with
// any other account book 2. The header carries the currency and account.
TEST_F(ContasTest, ACurrencyAndAccountSelectTheBookInTheTextReport) {
    ajuste("Auxiliar", QStringLiteral("Sim"));
    TSelR_CtasReceber& t = abre(receber);
    // Without the box there are no currency and account fields to type into, so the test stops
    // here if it is hidden.
    ASSERT_TRUE(t.GroupBox1->isVisible());
    periodo(t, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    struct Caso {
        const char* conta;
        QList<QByteArray> linhas;
    };
    const QByteArray g09 = NEGRITO + "Vencimento: 09/03/2026", g10 = NEGRITO + "Vencimento: 10/03/2026";
    // R1 and R3 are the open titles in REAL, in books 1 and 2. No account gives both, account 1
    // gives R1, and account 3, which is no book number, gives R3.
    for (const Caso& c : {Caso{"", {g09, FIM_NEGRITO + R1, g10, FIM_NEGRITO + R3}},
                          Caso{"1", {g09, FIM_NEGRITO + R1}}, Caso{"3", {g10, FIM_NEGRITO + R3}}}) {
        SCOPED_TRACE(c.conta);
        digita(t.Moeda, QStringLiteral("REAL"));
        digita(t.Conta, QString::fromLatin1(c.conta));
        const QList<QByteArray> l = geraTexto(t);
        ASSERT_GE(l.size(), 3);
        const QString moeda = QStringLiteral("Moeda: REAL Conta: ") + QLatin1String(c.conta);
        // The third header line ends at column 160, so its start depends on the length of the
        // account typed.
        EXPECT_EQ(l[2], L({{160 - int(moeda.size()), moeda}}));
        // Keeps the group headings and the rows joined to a bold-off code. The size test drops
        // lines that hold little more than the code. Only the first row of a group passes, which
        // is enough because each due date here has one title.
        QList<QByteArray> corpo;
        for (const QByteArray& linha : l)
            if (linha.startsWith(NEGRITO) || (linha.startsWith(FIM_NEGRITO) && linha.size() > 10))
                corpo << linha;
        EXPECT_EQ(corpo, c.linhas);
    }
    // Cleared, the next run lists every currency again.
    digita(t.Moeda, QString());
    // The last account typed was 3, yet R4 of book 1 is listed, so an account does not limit
    // anything once the currency is empty.
    const QList<QByteArray> todos = geraTexto(t);
    EXPECT_TRUE(todos.contains(FIM_NEGRITO + R2));
    EXPECT_TRUE(todos.contains(FIM_NEGRITO + R4));
}

// ---- receivables, bands

// Each kind printed from the screen prints the same from a criteria record with no screen open; the open
// list skips the print dialog and matches the currency whatever its letter case; the statement lists
// the payments in receipt order.
TEST_F(ContasTest, ReceivablesBandReportsFromTheScreenAndFromACriteriaRecord) {
    ajuste("Auxiliar", QStringLiteral("Sim"));
    // In the order of the kind buttons, since the index serves for the click here and for the
    // switch further down.
    const char* nomes[] = {"TRel_CtasReceber", "TRel_CtasReceberCliente", "TRel_CtasRecebRecebidas",
                           "TRel_CtasRecebExtrato"};
    // Keeps what each kind printed from the screen, as the reference for the runs without one.
    std::vector<QStringList> daTela;
    std::vector<int> dialogosDaTela;
    {
        TSelR_CtasReceber& t = abre(receber);
        periodo(t, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
        // Only the upper end is typed; the lower one stays empty and the customer report prints it
        // as 000001.
        digita(t.Edit_codigoF, QStringLiteral("20"));
        digita(t.Moeda, QStringLiteral("DOLAR"));
        clica(t.RadioGroup2->Buttons(1));
        for (int tipo = 0; tipo < 4; ++tipo) {
            clica(t.RadioGroup1->Buttons(tipo));
            const int antes = dialogos;
            daTela.push_back(geraGrafico(t));
            dialogosDaTela.push_back(dialogos - antes);
            EXPECT_EQ(relatorio, nomes[tipo]);
        }
        // From here on no screen is open, so the reports below can take their criteria only from
        // the record.
        receber.reset();
    }
    // Only the open list prints without asking. The payables' open list does show the dialog.
    EXPECT_EQ(dialogosDaTela, (std::vector<int>{0, 1, 1, 1}));

    // Open by due date in DOLAR: R2 and R4 ("dolar").
    const QStringList& abertas = daTela[0];
    // Both spellings of the currency count: 250 + 50 = 300 in value and 100 + 50 = 150 open.
    for (const char* s : {"Contas a Receber", "Período 01/03/2026 a 31/03/2026",
                          "Moeda: DOLAR Conta: ", "Vencimento: 08/03/2026",
                          "000201 CF 05/02/2026 201/1 08/03/2026 250,00 VENCIDA BOLETO 100,00 ANA SOUZA",
                          "000203 CF 03/03/2026 203/1 20/03/2026 50,00 A VENCER DINHEIRO 50,00 CARLOS LIMA",
                          "TOTAL GERAL 300,00 150,00"})
        EXPECT_TRUE(abertas.contains(QString::fromUtf8(s))) << s << "\n" << abertas.join('\n').toStdString();
    // Per customer 000001 to 000020, DOLAR: R2 only, its interest received in the last column.
    for (const char* s :
         {"Período 01/03/2026 a 31/03/2026 Cliente 000001 a 000020", "Cliente: 000020 ANA SOUZA",
          "000201 CF 05/02/2026 201/1 08/03/2026 250,00 VENCIDA BOLETO 100,00 0,00",
          "Total Cliente...................... 250,00 100,00 0,00"})
        EXPECT_TRUE(daTela[1].contains(QString::fromUtf8(s))) << s << "\n"
                                                              << daTela[1].join('\n').toStdString();
    // The statement: R2 with its two payments in receipt order.
    const QStringList& extrato = daTela[3];
    // The title row is located first, because the receipts are only meaningful right below it.
    const int r2 = int(extrato.indexOf(
        QStringLiteral("000201 CF 05/02/2026 201/1 08/03/2026 07/03/2026 000002 0,00 0,00 150,00 100,00")));
    ASSERT_GE(r2, 0) << extrato.join('\n').toStdString();
    EXPECT_EQ(extrato.mid(r2 + 1, 2), QStringList({"Recibo: 000013 06/03/2026 0,00 0,00 50,00",
                                                   "Recibo: 000020 07/03/2026 0,00 0,00 100,00"}));

    // Carries the same choices as the screen above. The code is written with its six digits, since
    // no edit pads it here, and codigoI is left out just as its edit was left empty.
    CriteriosContas c;
    c.data1 = QStringLiteral("01/03/2026");
    c.data2 = QStringLiteral("31/03/2026");
    c.codigoF = QStringLiteral("000020");
    c.moeda = QStringLiteral("DOLAR");
    for (int tipo = 0; tipo < 4; ++tipo) {
        SCOPED_TRACE(nomes[tipo]);
        // The cases follow the order of nomes and of the screen's buttons, so daTela[tipo] is the
        // matching reference. Each report gets no owner.
        std::unique_ptr<TRel_Contas> rel;
        switch (tipo) {
        case 0:
            rel = std::make_unique<TRel_CtasReceber>(nullptr, c);
            break;
        case 1:
            rel = std::make_unique<TRel_CtasReceberCliente>(nullptr, c);
            break;
        case 2:
            rel = std::make_unique<TRel_CtasRecebRecebidas>(nullptr, c);
            break;
        default:
            rel = std::make_unique<TRel_CtasRecebExtrato>(nullptr, c);
        }
        const int antes = dialogos;
        EXPECT_TRUE(rel->Executa());
        EXPECT_EQ(dialogos - antes, dialogosDaTela[size_t(tipo)]);
        // Compares all the lines, headers included, so the period, customer and currency texts
        // must also come out the same from the record.
        EXPECT_EQ(paginas.lines().join('\n'), daTela[size_t(tipo)].join('\n'));
    }
}

// The received list prints each row's payment-form name with the customer under it, and no customer range
// even with the range edits filled; saved as PDF it reads the same.
TEST_F(ContasTest, ReceivedBandReportShowsTheCustomerUnderEachRowAndReadsTheSameAsPdf) {
    TSelR_CtasReceber& t = abre(receber);
    periodo(t, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    // Customer 000010 alone would leave one title, but the list below still shows 000020 and
    // 000030: for this kind the range neither filters nor appears in the header.
    digita(t.Edit_CodigoI, QStringLiteral("10"));
    digita(t.Edit_codigoF, QStringLiteral("10"));
    clica(t.RadioGroup2->Buttons(1));
    clica(t.RadioGroup1->Buttons(2));
    const QStringList l = geraGrafico(t);
    EXPECT_FALSE(l.join('\n').contains(QStringLiteral("Cliente 0000"))) << l.join('\n').toStdString();
    const int cab = int(l.indexOf(QStringLiteral(
        "Nt.Fiscal Ser Data Documento Vencto. Pagamento Forma Pagamento Juros Desconto Vlr.Pago")));
    ASSERT_GE(cab, 0) << l.join('\n').toStdString();
    // The customer's name takes a line of its own under each title, and only the title rows enter
    // the sums, which equal those of the paid payables: 1,50, 2,00 and 119,50.
    EXPECT_EQ(l.mid(cab + 1).join('\n'),
              QStringList({
                              "Pagamento: 04/03/2026",
                              "000205 CF 02/02/2026 205/1 28/02/2026 04/03/2026 BOLETO 0,00 2,00 38,00",
                              "Nome do Cliente: CARLOS LIMA",
                              "Total da Data...................... 0,00 2,00 38,00",
                              "Pagamento: 05/03/2026",
                              "000204 CF 01/02/2026 204/1 01/03/2026 05/03/2026 DINHEIRO 1,50 0,00 61,50",
                              "Nome do Cliente: ANA SOUZA",
                              "Total da Data...................... 1,50 0,00 61,50",
                              "Pagamento: 06/03/2026",
                              "000206 CF 02/02/2026 206/1 28/02/2026 06/03/2026 DINHEIRO 0,00 0,00 20,00",
                              "Nome do Cliente: CARLOS LIMA",
                              "Total da Data...................... 0,00 0,00 20,00",
                              "TOTAL GERAL 1,50 2,00 119,50",
                          })
                  .join('\n'));

    // The directory and the PDF in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("recebidas.pdf"));
    ASSERT_TRUE(paginas.savePdf(pdf));
    const auto pdfPaginas = reporttest::pdfLines(pdf);
    ASSERT_EQ(pdfPaginas.size(), 1u);
    // From the title down; above it the firm name and the date share a line the PDF reader splits.
    const QStringList modelo = paginas.lines(1);
    const QString titulo = QStringLiteral("Contas a Receber - Recebidas");
    // Both sides are cut at the title, so the comparison starts at the same line in the PDF and in
    // the page model.
    EXPECT_EQ(pdfPaginas[0].mid(pdfPaginas[0].indexOf(titulo)).join('\n'),
              modelo.mid(modelo.indexOf(titulo)).join('\n'));
}

// The menu commands check the module and open each screen modally; a level below the module's opens nothing.
TEST_F(ContasTest, TheMenuCommandsCheckTheModuleAndOpenTheScreens) {
    // The menu commands have to be registered before Comando can find them, and both modules get
    // level 3 for the access check.
    RegistraRelatorios();
    modulo(QStringLiteral("AUTS0124"), 3);
    modulo(QStringLiteral("AUTS0224"), 3);
    QStringList vistas;
    // Records which screen opened and then clicks its exit button; without that click the modal
    // screen would never return to the test.
    auto sai = [&vistas](TSelR_Base& t) {
        vistas << t.objectName() + QLatin1Char(' ') + t.windowTitle();
        QTest::mouseClick(t.BBtn_sair, Qt::LeftButton);
    };
    // Has to be set up before the command, because Comando does not return until the modal screen
    // is closed.
    testsupport::quandoAbrirModal<TSelR_CtasPagar>(sai);
    EXPECT_TRUE(f->Comando(QStringLiteral("Item_Rel_CtasPagarClick")));
    testsupport::quandoAbrirModal<TSelR_CtasReceber>(sai);
    EXPECT_TRUE(f->Comando(QStringLiteral("Item_Rel_CtasReceberClick")));
    EXPECT_EQ(vistas, QStringList({"TSelR_CtasPagar Relatórios do Contas a Pagar",
                                   "TSelR_CtasReceber Relatórios do Contas a Receber"}));

    // One level below the module's 3, which is enough to be refused.
    core::NivelUsuario = 2;
    ScriptedDialogs dialogs;
    // The expected message must be scripted before the command runs. With pending() at 0 the
    // refusal was really shown, and vistas staying at 2 shows that no screen opened.
    dialogs.answer(QStringLiteral("Módulo Nível 3. Impossível Acesso com Nível 2"), vcl::mrOk);
    f->Comando(QStringLiteral("Item_Rel_CtasReceberClick"));
    EXPECT_EQ(vistas.size(), 2);
    EXPECT_EQ(dialogs.pending(), 0);
}

// Enter moves through the receivables screen in the order the user fills it.
TEST_F(ContasTest, EnterWalksTheReceivablesScreenInOrder) {
    TSelR_CtasReceber& t = abre(receber);
    t.MaskEdit1->setFocus();
    QStringList caminho;
    for (int i = 0; i < 6; ++i) {
        // Each Enter goes to whichever control has the focus by then, so one wrong step changes
        // the rest of the path.
        testsupport::typeKeys(QApplication::focusWidget(), QStringLiteral("{Enter}"));
        caminho << testsupport::focusName();
    }
    // The walk ends on the first kind button. The currency and account fields are not on the way;
    // this test does not switch them on.
    EXPECT_EQ(caminho, QStringList({"MaskEdit2", "Edit_CodigoI", "Edit_codigoF", "ComboBox1", "Tipo",
                                    "RadioGroup1_0"}));
}

} // namespace

// A title's interest from its amount and dates is what the text routines give for the same title (the
// balance as its text, the interest read back from its text), by either rule, on both sides of the due
// date, with grace days, and for a balance in fractions of a cent.
TEST(JurosAteTest, IgualAosJurosPorTexto) {
    // A fixed day passed to both sides, so the result does not depend on the clock or on the
    // fixture above.
    const QDate hoje(2026, 3, 10);
    struct Caso {
        // Days past the due date; a negative number means the title is not due yet.
        int diasAtraso;
        double saldo, taxa;
        // Grace days. Only the simple rule's text routine takes them, so under the compound rule
        // JurosAte is expected to give the same result whether or not it is handed any.
        int carencia;
    };
    // The rows cover a title not yet due, one due today, a negative balance, a single cent, a
    // delay of 10 days inside the 12 grace days and one of 20 beyond them, balances with fractions
    // of a cent, and 400 days on a very large balance.
    const Caso casos[] = {
        {-3, 100, 1, 0},       {0, 100, 1, 0},        {1, 123456.70, 10, 0}, {30, 1234.56, 0.33, 0},
        {365, 99.99, 0.05, 0}, {10, -50, 1, 0},       {10, 0.01, 1, 0},      {10, 100, 1, 12},
        {20, 100, 1, 12},      {45, 1234.5678, 1, 0}, {7, 0.005, 2, 0},      {400, 1e9, 0.1, 0},
    };
    for (const Caso& c : casos)
        for (const bool compostos : {true, false}) {
            // Three days before the due date is -3, and subtracting it gives 13/03/2026.
            const QDate vencto = hoje.addDays(-c.diasAtraso);
            // The text routines see the balance rounded to two decimals, while JurosAte gets the
            // raw number. For 1234.5678 the text is that of 1234.57, so JurosAte must round in the
            // same way to agree.
            const QString valor = rtl::FormatFloat(QStringLiteral("0.00"), c.saldo);
            const QString texto = compostos ? core::CalculaJurosCompostos(rtl::DateToStr(vencto),
                                                                          rtl::DateToStr(hoje), valor, c.taxa)
                                            : core::CalculaJuros(rtl::DateToStr(vencto), rtl::DateToStr(hoje),
                                                                 valor, c.taxa, c.carencia);
            // DezMilesimos brings the interest read from the text to the form JurosAte returns.
            // The comparison is exact, with no tolerance, so a difference in the last place fails.
            EXPECT_EQ(reports::JurosAte(vencto, hoje, c.saldo, c.taxa, compostos, c.carencia),
                      reports::DezMilesimos(rtl::StrToFloat(texto)))
                << c.diasAtraso << " " << c.saldo << " " << compostos;
        }
}
