// The selection screen base driven as a user drives it, on a small payables report built on it: the
// period and code edits with their messages, Enter as Tab, F6 lookups, the currency/account box, and
// both outputs (the text report through a recording text printer, the graphic one read from its pages).
#include "ImpressoraTeste.h"

#include "core/MainFormFixture.h"
#include "platform/bde/Query.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "reports/RelatorioGrafico.h"
#include "reports/SelecaoRelatorio.h"

#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace reports;
using testsupport::ScriptedDialogs;

namespace {

// Payables by due date (or by supplier), as a report Part would define it.
class TSelR_ContasTeste : public TSelR_Base {
public:
    // The last argument is the caller's name a lookup sees: the F6 test expects it back as
    // "RELATORIO/1" and "RELATORIO/2".
    TSelR_ContasTeste(QWidget* owner, EstiloFaixa estilo)
        : TSelR_Base(owner, QStringLiteral("Relatório de Contas a Pagar"), estilo,
                     QStringLiteral("RELATORIO")) {
        setObjectName(QStringLiteral("TSelR_ContasTeste"));
        SetTiposRelatorio({QStringLiteral("Contas a Pagar")});
        // The position in this list is the ordem that Definicao receives, so a new order goes in
        // together with its ORDER BY and its groups there; the tests also pick orders by index.
        SetOrdens({QStringLiteral("Vencimento"), QStringLiteral("Fornecedor"),
                   QStringLiteral("Vencimento e Fornecedor")});
        // The second name is the lookup screen that F6 opens from the range edits; the F6 test
        // registers its own screen under exactly this name.
        SetFaixa(QStringLiteral("Fornecedor"), QStringLiteral("TConsClientes1"));
        // With this on, picking an output moves the focus to the Gerar button, which the test that
        // clicks the "Gráfico" button relies on.
        SetFocoGerar(true);
    }
    // Builds one definition that feeds both the text and the band report. The ORDER BY and the
    // groups are chosen from the same ordem and must agree: rows of one group have to arrive
    // together, or the same date or supplier would be headed and totalled more than once.
    DefinicaoRelatorio Definicao(int, int ordem) const override {
        DefinicaoRelatorio d;
        d.titulo = QStringLiteral("Contas a Pagar");
        // The criteria stay as named parameters, which the screen fills from its date and code
        // edits. Supplier codes are compared as texts, so the bounds need the same six digits as
        // the stored codes. VL_SALDO <> 0 is what leaves the paid document out.
        d.sql = QStringLiteral(
                    "SELECT * FROM CTAPAGAR WHERE VL_SALDO <> 0 AND VENCTO >= :data1 AND VENCTO <= :data2 "
                    "AND COD_FORNEC >= :codigoI AND COD_FORNEC <= :codigoF ORDER BY ") +
                (ordem == 0   ? QStringLiteral("VENCTO, DOCUMENTO")
                 : ordem == 1 ? QStringLiteral("COD_FORNEC, VENCTO, DOCUMENTO")
                              : QStringLiteral("VENCTO, COD_FORNEC, DOCUMENTO"));
        // The first number is the text report's column, as the "Fornecedor,14" of its header line
        // shows; the next two place the column on the band report, 30 and 15 for the supplier. The
        // final true marks the columns that are totalled, here Valor and Saldo.
        d.colunas = {
            Coluna(QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), {}, 0, 0, 25),
            Coluna(QStringLiteral("Fornecedor"), QStringLiteral("COD_FORNEC"), {}, 14, 30, 15),
            Coluna(QStringLiteral("Vencimento"), QStringLiteral("VENCTO"), {}, 24, 50, 20),
            Coluna(QStringLiteral("Valor"), QStringLiteral("VALOR"), kMascaraValor, 40, 75, 25, true),
            Coluna(QStringLiteral("Saldo"), QStringLiteral("VL_SALDO"), kMascaraValor, 55, 105, 25, true),
        };
        // Groups are listed from the outermost in. In the third order a date holds suppliers, so a
        // change of date closes the supplier's total first and then the date's.
        if (ordem == 0)
            d.grupos = {Grupo(QStringLiteral("VENCTO"), QStringLiteral("Vencimento: "),
                              QStringLiteral("Total da Data......................"))};
        else if (ordem == 1)
            d.grupos = {Grupo(QStringLiteral("COD_FORNEC"), QStringLiteral("Fornecedor: "),
                              QStringLiteral("Total do Fornecedor................"))};
        else
            d.grupos = {Grupo(QStringLiteral("VENCTO"), QStringLiteral("Vencimento: "),
                              QStringLiteral("Total da Data......................")),
                        Grupo(QStringLiteral("COD_FORNEC"), QStringLiteral("Fornecedor: "),
                              QStringLiteral("Total do Fornecedor................"))};
        // The band report prints this label before the code range, as in "Fornecedor 000001 a
        // 999999".
        d.rotuloFaixa = QStringLiteral("Fornecedor");
        // Runs after the standard definition is filled in, so a test can replace any part set
        // above; ajustaGrafico is assigned after it and would overwrite one set here.
        if (ajusteDef) ajusteDef(d);
        // Adds a column the query does not have, a status worked out for each row. It starts at
        // 135, past the balance column, which ends at 105 + 25 = 130.
        d.ajustaGrafico = [](TRel_Base& rel) {
            report::TQRControl& situacao = rel.Datalhes->Label(QStringLiteral("Situacao"), QString(), 135, 0);
            bde::Query* q = rel.Query;
            // Runs before each detail band prints, while the query stands on that band's row. The
            // capture of situacao refers to the label inside the report, not to a local of this
            // function, so it stays valid after ajustaGrafico returns.
            rel.Datalhes->BeforePrint = [q, &situacao](report::TQRBand&, bool&) {
                // The due date is compared with the test clock's day, 10/03/2026: 05/03 and 10/03
                // itself give "VENCIDA", 20/03 gives "A VENCER".
                situacao.Caption = SituacaoVencimento(q->FieldByName(QStringLiteral("VENCTO")).AsDate(),
                                                      win::Clock::today());
            };
        };
        return d;
    }
    // A test's own change to the definition. It may be set after abre(), because the definition is
    // asked for when the report is generated.
    std::function<void(DefinicaoRelatorio&)> ajusteDef;
};

// Holds one selection screen over a main form, a payables table with known rows, and the record of
// what the text printer received. Tests open the screen with abre(), set its edits, generate, and
// read the record.
class SelecaoRelatorioTest : public testsupport::MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // The fixed day gives the screen its default period and decides which documents count as
        // overdue, so the expected texts hold on whatever day the tests run.
        win::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", QStringLiteral("LOJA TESTE"));
        // Each run gets a new printer object, but they write to the same record, which outlives
        // them. The factory keeps a pointer to this fixture, so TearDown has to take it away
        // again.
        SetFabricaImpressoraTexto(
            [this](QWidget* owner) { return std::make_unique<reportstest::ImpressoraTeste>(saida); });
        bde::Table t;
        t.SetTableName(QStringLiteral("CTAPAGAR.DB"));
        t.Open();
        // Each row is there for a case: two dates shared by different suppliers, half cents that
        // only add up to a cent when summed finely, a currency with an apostrophe, a due date in
        // April outside the period the tests use, and a zero balance.
        const struct {
            const char *doc, *forn, *vencto;
            double valor, saldo;
            const char *moeda, *aux;
        } rows[] = {
            {"D1", "000001", "05/03/2026", 100, 100, "REAL", "1"},
            {"D2", "000002", "05/03/2026", 50.5, 50.5, "DOLAR", "1"},
            {"D3", "000001", "10/03/2026", 0.005, 20, "DOLAR", "2"},
            {"D4", "000003", "10/03/2026", 0.005, 30, "O'Brien", "2"},
            {"D5", "000002", "20/03/2026", 70, 70, "REAL", "2"},
            {"D6", "000001", "02/04/2026", 10, 10, "REAL", "1"},
            {"D7", "000001", "06/03/2026", 10, 0, "REAL", "1"}, // paid: left out by the query
        };
        for (const auto& r : rows) {
            t.Append();
            t.FieldByName(QStringLiteral("DOCUMENTO")).SetAsString(QLatin1String(r.doc));
            t.FieldByName(QStringLiteral("COD_FORNEC")).SetAsString(QLatin1String(r.forn));
            t.FieldByName(QStringLiteral("VENCTO")).SetAsString(QLatin1String(r.vencto));
            t.FieldByName(QStringLiteral("VALOR")).SetAsFloat(r.valor);
            t.FieldByName(QStringLiteral("VL_SALDO")).SetAsFloat(r.saldo);
            t.FieldByName(QStringLiteral("MOEDA")).SetAsString(QString::fromUtf8(r.moeda));
            t.FieldByName(QStringLiteral("AUXILIAR")).SetAsString(QLatin1String(r.aux));
            t.Post();
        }
    }
    void TearDown() override {
        // The screen is a child widget of the main form, so it goes first: a parent destroyed
        // before it would delete it too and leave tela pointing at freed memory.
        tela.reset();
        SetFabricaImpressoraTexto({});
        // The hooks are global and those of the graphic tests point into their fixture, so they
        // are emptied before it is gone.
        report::SetPrintDialogHook({});
        report::SetPreviewHook({});
        MainFormFixture::TearDown();
    }

    // Replaces any screen still open, runs FormCreate by hand as the constructor does not, and
    // shows the screen active, which the focus checks and typed keys need. The other helpers use
    // tela, so this comes first.
    TSelR_ContasTeste& abre(EstiloFaixa estilo = EstiloFaixa::Movimento) {
        tela.reset(new TSelR_ContasTeste(f.get(), estilo));
        tela->FormCreate();
        // Lets the recording printer note the status line at the moment it is started; it can be
        // set only now that the screen and its bar exist.
        saida.status = tela->StatusBar1;
        EXPECT_TRUE(testsupport::showActive(tela.get()));
        return *tela;
    }
    // Writes the dates straight into the edits, with no keys and no move of the focus, so even an
    // invalid period gets in and is judged later, by leaving the edit or by Gerar.
    void periodo(const QString& de, const QString& ate) {
        tela->MaskEdit1->SetText(de);
        tela->MaskEdit2->SetText(ate);
    }
    // Types over an edit's whole text and leaves it with Tab.
    void digita(QWidget* edit, const QString& texto) {
        edit->setFocus();
        if (auto* le = qobject_cast<QLineEdit*>(edit)) le->selectAll();
        // The {Del} clears the selected text even when texto is empty, which the blank-code cases
        // need; the {Tab} leaves the edit and so sets off its padding and checks.
        testsupport::typeKeys(edit, QStringLiteral("{Del}") + texto + QStringLiteral("{Tab}"));
    }
    // The documents the text report printed, in order.
    QStringList documentos() const {
        QStringList out;
        // A document line starts with D and a digit, which tells it from words such as
        // "Documento". The names are cut to two characters, so test documents must stay "D" plus
        // one digit.
        for (const QString& l : saida.linhasImpressas)
            if (l.startsWith(QLatin1Char('D')) && l.size() > 2 && l[1].isDigit()) out << l.left(2);
        return out;
    }
    // Builds an expected line by padding with spaces up to each piece's column: {0, "D1"}, {14,
    // "000001"} puts 12 spaces between them. A piece whose column is already passed follows at
    // once, as the amount does after a total's long label.
    static QString linha(std::initializer_list<std::pair<int, QString>> partes) {
        QString s;
        for (const auto& [coluna, texto] : partes) {
            if (s.size() < coluna) s += QString(coluna - s.size(), QLatin1Char(' '));
            s += texto;
        }
        return s;
    }
    // Clicks a radio button on its circle, where a user clicks it.
    static void clica(QRadioButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Formats with the report's own mask, so the expected lines follow its padding; the graphic
    // tests write the amounts out instead.
    static QString num(double v) { return FormataNumero(kMascaraValor, v); }

    // Kept across the runs of one test, so a test that generates more than once must empty the
    // lines it has already read.
    reportstest::Impresso saida;
    // Owned here although the main form is its Qt parent; a test that closes the screen must also
    // release it, as the close frees it.
    std::unique_ptr<TSelR_ContasTeste> tela;
};

// What a user finds before touching anything: the period is the test clock's day at both ends, and
// the first entry of each choice is the one in force.
TEST_F(SelecaoRelatorioTest, StartsWithTodayTheWholeRangeTheFirstOrderAndText) {
    TSelR_ContasTeste& t = abre();
    EXPECT_EQ(t.MaskEdit1->Text(), "10/03/2026");
    EXPECT_EQ(t.MaskEdit2->Text(), "10/03/2026");
    EXPECT_EQ(t.Edit_CodigoI->text(), "000001");
    EXPECT_EQ(t.Edit_codigoF->text(), "999999");
    EXPECT_EQ(t.ComboBox1->currentText(), "Vencimento");
    EXPECT_EQ(t.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(t.RadioGroup2->ItemIndex(), 0);
    EXPECT_EQ(t.RadioGroup2->Buttons(0)->text(), "Texto");
    EXPECT_EQ(t.RadioGroup2->Buttons(1)->text(), "Gráfico");
    EXPECT_EQ(t.BBtn_sair->toolTip(), "Fecha esta Janela");
    EXPECT_FALSE(t.CaixaMoedaVisivel()); // Auxiliar is not "Sim"
}

TEST_F(SelecaoRelatorioTest, EnterMovesOnAndThePeriodIsCheckedOnLeavingEachDate) {
    TSelR_ContasTeste& t = abre();
    ScriptedDialogs dialogs;
    t.MaskEdit1->setFocus();
    testsupport::typeKeys(t.MaskEdit1, QStringLiteral("{Enter}"));
    EXPECT_EQ(testsupport::focusName(), "MaskEdit2"); // Enter as Tab, nothing else happens

    periodo(QStringLiteral("31/02/2026"), QStringLiteral("10/03/2026"));
    // The answer is queued before the key that raises the message, because the dialog is modal and
    // typeKeys does not return until it has been answered.
    dialogs.answer(QStringLiteral("Data Inválida"), vcl::mrOk);
    t.MaskEdit1->setFocus();
    testsupport::typeKeys(t.MaskEdit1, QStringLiteral("{Tab}"));
    // A refused date keeps the focus, so the user cannot walk past it.
    EXPECT_EQ(testsupport::focusName(), "MaskEdit1");

    periodo(QStringLiteral("10/03/2026"), QStringLiteral("09/03/2026"));
    t.MaskEdit2->setFocus();
    dialogs.answer(QStringLiteral("Data Final deve ser Maior que Data Inicial"), vcl::mrOk);
    testsupport::typeKeys(t.MaskEdit2, QStringLiteral("{Tab}"));
    EXPECT_EQ(testsupport::focusName(), "MaskEdit2");

    periodo(QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026")); // equal dates are a period
    testsupport::typeKeys(t.MaskEdit2, QStringLiteral("{Tab}"));
    EXPECT_NE(testsupport::focusName(), "MaskEdit2");
    // No answer left over proves that both messages were really shown.
    EXPECT_EQ(dialogs.pending(), 0);
}

// One way of filling the code range, with the outcome expected from it; the style decides whether
// a blank code is accepted and how a refusal is worded.
struct CasoCodigo {
    const char* nome;
    EstiloFaixa estilo;
    const char* inicial;
    const char* final_;
    const char* mensagem; // "" for none
    const char* foco;     // where the focus stays after leaving the final code
    // What the initial edit holds in the end: padded to six digits when accepted, as typed when
    // refused or longer than six.
    const char* inicialFica;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace; a
// failure then shows the case's name instead of the struct's raw bytes.
void PrintTo(const CasoCodigo& c, std::ostream* os) {
    *os << c.nome;
}

class CodigoTest : public SelecaoRelatorioTest, public ::testing::WithParamInterface<CasoCodigo> {};

TEST_P(CodigoTest, RangeEditsArePaddedAndChecked) {
    const CasoCodigo& c = GetParam();
    TSelR_ContasTeste& t = abre(c.estilo);
    ScriptedDialogs dialogs;
    // Queued only for the cases that expect a message; an unused answer would fail the pending()
    // check at the end.
    if (*c.mensagem) dialogs.answer(QString::fromUtf8(c.mensagem), vcl::mrOk);
    digita(t.Edit_CodigoI, QString::fromUtf8(c.inicial));
    // A refused initial code keeps the focus, so the final code is typed only when the first one
    // let it go. The two edits' names differ in the case of the C, and the comparison is exact.
    if (testsupport::focusName() == QLatin1String("Edit_codigoF"))
        digita(t.Edit_codigoF, QString::fromUtf8(c.final_));
    EXPECT_EQ(testsupport::focusName(), QString::fromUtf8(c.foco));
    EXPECT_EQ(t.Edit_CodigoI->text(), QString::fromUtf8(c.inicialFica));
    EXPECT_EQ(dialogs.pending(), 0);
}

// Padding comes before the comparison: "20" and "3" become "000020" and "000003" and are refused,
// while as bare texts "20" would sort before "3" and pass. A blank initial code passes in the
// Movimento style and is refused in the Cadastro one. The case names become test names, so they
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faixas, CodigoTest,
    ::testing::Values(
        CasoCodigo{"DoisDigitosViramSeis", EstiloFaixa::Movimento, "12", "13", "", "ComboBox1", "000012"},
        CasoCodigo{"LongoFicaComoDigitado", EstiloFaixa::Movimento, "1234567", "1234568", "", "ComboBox1",
                   "1234567"},
        CasoCodigo{"FinalNaoNumerico", EstiloFaixa::Movimento, "1", "12a", "Código Final deve ser Numérico",
                   "Edit_codigoF", "000001"},
        CasoCodigo{"InicialNaoNumerico", EstiloFaixa::Movimento, "x", "", "Código Inicial deve ser Numérico",
                   "Edit_CodigoI", "x"},
        CasoCodigo{"FinalMenorMovimento", EstiloFaixa::Movimento, "20", "3",
                   "Código Final deve ser maior ou igaul ao Inicial", "Edit_codigoF", "000020"},
        CasoCodigo{"FinalMenorCadastro", EstiloFaixa::Cadastro, "20", "3",
                   "Codigo Final deve ser maior ou igual ao Inicial", "Edit_codigoF", "000020"},
        CasoCodigo{"VazioPassaNoMovimento", EstiloFaixa::Movimento, "", "5", "", "ComboBox1", ""},
        CasoCodigo{"VazioRecusadoNoCadastro", EstiloFaixa::Cadastro, "", "",
                   "Codigo Inicial não pode estar em Branco", "Edit_CodigoI", ""}),
    [](const ::testing::TestParamInfo<CasoCodigo>& i) { return std::string(i.param.nome); });

// The whole text report of March, line by line, with its header, bold headings and printer codes.
// The grand total adds the three dates: 150,50 + 0,01 + 70,00 = 220,51, and 150,50 + 50,00 + 70,00
// = 270,50 for the balances.
TEST_F(SelecaoRelatorioTest, TheTextReportGroupsTotalsInTenThousandthsAndClearsTheStatusLine) {
    TSelR_ContasTeste& t = abre();
    periodo(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
    EXPECT_EQ(saida.cabecalho.Title1, "LOJA TESTE");
    EXPECT_EQ(saida.cabecalho.Title2, "Contas a Pagar");
    EXPECT_EQ(saida.cabecalho.Right2, "Período: 01/03/2026 a 31/03/2026");
    // Each heading carries the text column given in the definition, the same columns the detail
    // lines and totals are built with below.
    EXPECT_EQ(saida.cabecalho.ColHeader1, "Documento,0;Fornecedor,14;Vencimento,24;Valor,40;Saldo,55");
    EXPECT_EQ(saida.largura, 132);
    EXPECT_TRUE(saida.preview && saida.cabecalhoPagina && saida.configurada && saida.finalizada);
    // The waiting message is already up when the printer starts and is gone once the report ends.
    EXPECT_EQ(saida.statusAoIniciar, "Gerando Relatório!!!       Aguarde....");
    EXPECT_EQ(t.StatusBar1->currentMessage(), "");
    const QString regra(132, QLatin1Char('='));
    const QStringList esperado = {
        "Vencimento: 05/03/2026",
        linha({{0, "D1"}, {14, "000001"}, {24, "05/03/2026"}, {40, num(100)}, {55, num(100)}}),
        linha({{0, "D2"}, {14, "000002"}, {24, "05/03/2026"}, {40, num(50.5)}, {55, num(50.5)}}),
        regra,
        linha({{10, "Total da Data......................"}, {40, num(150.5)}, {55, num(150.5)}}),
        "",
        "Vencimento: 10/03/2026",
        linha({{0, "D3"}, {14, "000001"}, {24, "10/03/2026"}, {40, num(0.005)}, {55, num(20)}}),
        linha({{0, "D4"}, {14, "000003"}, {24, "10/03/2026"}, {40, num(0.005)}, {55, num(30)}}),
        regra,
        // Each half cent counts as 50 ten-thousandths: together one cent.
        linha({{10, "Total da Data......................"}, {40, num(0.01)}, {55, num(50)}}),
        "",
        "Vencimento: 20/03/2026",
        linha({{0, "D5"}, {14, "000002"}, {24, "20/03/2026"}, {40, num(70)}, {55, num(70)}}),
        regra,
        linha({{10, "Total da Data......................"}, {40, num(70)}, {55, num(70)}}),
        "",
        regra,
        linha({{10, "Total Geral........................"}, {40, num(220.51)}, {55, num(270.5)}}),
        "<salto>",
    };
    // Joined into one text so that a failure shows the lines that differ rather than two whole
    // lists.
    EXPECT_EQ(saida.linhasImpressas.join('\n'), esperado.join('\n'));
    EXPECT_EQ(saida.negrito,
              (QStringList{"Vencimento: 05/03/2026", "Vencimento: 10/03/2026", "Vencimento: 20/03/2026"}));
    EXPECT_EQ(saida.codigos.first(), CodigoTexto::Comprimido);
    EXPECT_EQ(saida.codigos.last(), CodigoTexto::FimComprimido);
    // One end of bold for each of the three group headings, so bold never runs on into the detail
    // lines.
    EXPECT_EQ(saida.codigos.count(CodigoTexto::FimNegrito), 3);
}

// The typed 2 and 3 become 000002 and 000003, which drops the documents of supplier 000001. D5
// comes before D4 although both its date and its number are later, because the supplier now leads
// the sort.
TEST_F(SelecaoRelatorioTest, AnotherOrderGroupsBySupplierAndTheRangeBoundsTheRows) {
    TSelR_ContasTeste& t = abre();
    periodo(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    t.ComboBox1->setCurrentIndex(1);
    digita(t.Edit_CodigoI, QStringLiteral("2"));
    digita(t.Edit_codigoF, QStringLiteral("3"));
    t.BBtn_gerarClick();
    EXPECT_EQ(documentos(), (QStringList{"D2", "D5", "D4"}));
    EXPECT_EQ(saida.negrito, (QStringList{"Fornecedor: 000002", "Fornecedor: 000003"}));
}

// With no rows no group opens, so there is neither a heading nor a group total, just the rule, the
// grand total of zero and the page eject.
TEST_F(SelecaoRelatorioTest, AnEmptyTextReportHasItsHeaderAndAZeroTotal) {
    TSelR_ContasTeste& t = abre();
    periodo(QStringLiteral("01/01/2020"), QStringLiteral("31/01/2020"));
    t.BBtn_gerarClick();
    EXPECT_EQ(saida.linhasImpressas,
              (QStringList{QString(132, QLatin1Char('=')),
                           linha({{10, "Total Geral........................"}, {40, num(0)}, {55, num(0)}}),
                           "<salto>"}));
}

TEST_F(SelecaoRelatorioTest, APrinterThatCannotStartPrintsNothingAndClearsTheStatus) {
    TSelR_ContasTeste& t = abre();
    // Makes the recording printer refuse to start. The report must then write no line, must not
    // finish a printer that never began, and must still take down the waiting message.
    saida.falhaInicio = true;
    t.BBtn_gerarClick();
    EXPECT_TRUE(saida.linhasImpressas.isEmpty());
    EXPECT_FALSE(saida.finalizada);
    EXPECT_EQ(t.StatusBar1->currentMessage(), "");
}

TEST_F(SelecaoRelatorioTest, ADateThatIsNoDateIsRefusedBeforeAnyQueryRuns) {
    TSelR_ContasTeste& t = abre();
    ScriptedDialogs dialogs;
    // The final date's day is left blank, as a half-filled mask leaves it.
    periodo(QStringLiteral("01/03/2026"), QStringLiteral("  /03/2026"));
    dialogs.answer(QStringLiteral("Data Inválida"), vcl::mrOk);
    t.BBtn_gerarClick();
    // Neither the query nor the printer has been touched, and the focus goes to the date at fault,
    // not the first one.
    EXPECT_FALSE(t.wwQ_Relatorio->Active());
    EXPECT_FALSE(saida.configurada);
    EXPECT_EQ(testsupport::focusName(), "MaskEdit2");
}

TEST_F(SelecaoRelatorioTest, RangeTextIsABoundValueNeverSql) {
    TSelR_ContasTeste& t = abre();
    periodo(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    // Set directly, since typing it and leaving the edit would raise the numeric check. Pasted
    // between quotes in the SQL, this text would make the condition true for each row; bound as a
    // parameter it is just an odd code.
    t.Edit_codigoF->setText(QStringLiteral("0\" OR \"1\"=\"1"));
    t.BBtn_gerarClick();
    // Only its first six characters, as a text: no supplier code is at or below them.
    EXPECT_TRUE(documentos().isEmpty());
    // The report ran to its end, so the empty list comes from the comparison and not from a
    // refusal.
    EXPECT_TRUE(saida.finalizada);
}

TEST_F(SelecaoRelatorioTest, TheCurrencyBoxFiltersEachRunByWhatItHoldsThen) {
    // Switches the currency box on before the screen is built; without this setting it stays
    // hidden.
    ajuste("Auxiliar", QStringLiteral("Sim"));
    TSelR_ContasTeste& t = abre();
    ASSERT_TRUE(t.CaixaMoedaVisivel());
    periodo(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    // The runs share one screen, so each also proves that the filter before it is gone. An account
    // given without a currency filters nothing: the fourth run lists documents of both books. The
    // apostrophe in O'Brien has to be escaped inside the filter's quotes.
    const struct {
        const char *moeda, *conta;
        QStringList docs;
    } corridas[] = {
        {"DOLAR", "", {"D2", "D3"}},
        {"DOLAR", "1", {"D2"}},
        {"DOLAR", "3", {"D3"}},                    // any other account is book "2"
        {"", "1", {"D1", "D2", "D3", "D4", "D5"}}, // cleared: every currency again
        {"O'Brien", "", {"D4"}},
    };
    for (const auto& c : corridas) {
        SCOPED_TRACE(c.moeda);
        // The record is kept from run to run, so the last run's lines go before the next is read.
        saida.linhasImpressas.clear();
        t.Moeda->setText(QString::fromUtf8(c.moeda));
        t.Conta->setText(QLatin1String(c.conta));
        t.BBtn_gerarClick();
        EXPECT_EQ(documentos(), c.docs);
    }
    EXPECT_EQ(TSelR_Base::FiltroMoeda(QStringLiteral("DOLAR"), QStringLiteral("1")),
              "MOEDA='DOLAR' AND AUXILIAR='1'");
}

TEST_F(SelecaoRelatorioTest, WithoutTheSecondBookTheBoxStaysHiddenAndNeverFilters) {
    TSelR_ContasTeste& t = abre();
    periodo(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    // The hidden edit can still hold a text; being hidden is what keeps it out of the query.
    t.Moeda->setText(QStringLiteral("DOLAR"));
    t.BBtn_gerarClick();
    EXPECT_EQ(documentos(), (QStringList{"D1", "D2", "D3", "D4", "D5"}));
}

TEST_F(SelecaoRelatorioTest, F6OpensTheLookupWhichWritesIntoTheEditItWasCalledFrom) {
    QStringList vistos;
    // Takes the lookup's place: as it is shown it notes who called it and hands back a code, as a
    // user's choice would. The code reaches the right edit through the caller's screen and field
    // names kept in the main form.
    testsupport::registraTela(QStringLiteral("TConsClientes1"), [&](testsupport::TelaDeTeste& lookup) {
        lookup.aoMostrar = [&] {
            vistos << core::T_Inicial->TelaChamadora + QLatin1Char('/') + core::T_Inicial->CampoChamador;
            DevolveCodigoChamador(QStringLiteral("000123"));
        };
    });
    TSelR_ContasTeste& t = abre();
    t.Edit_codigoF->setFocus();
    testsupport::typeKeys(t.Edit_codigoF, QStringLiteral("{F6}"));
    ASSERT_TRUE(testsupport::showActive(&t)); // back from the modal lookup
    t.Edit_CodigoI->setFocus();
    testsupport::typeKeys(t.Edit_CodigoI, QStringLiteral("{F6}"));
    // The field is "2" for the final code and "1" for the initial one, in the order the two were
    // called.
    EXPECT_EQ(vistos, (QStringList{"RELATORIO/2", "RELATORIO/1"}));
    EXPECT_EQ(t.Edit_codigoF->text(), "000123");
    EXPECT_EQ(t.Edit_CodigoI->text(), "000123");
    t.Close();
    tela.release(); // freed by its close
    // Closing clears the caller's name, so a code returned afterwards finds no edit to go to and
    // is refused.
    EXPECT_EQ(core::T_Inicial->TelaChamadora, "");
    EXPECT_FALSE(DevolveCodigoChamador(QStringLiteral("000001")));
}

TEST_F(SelecaoRelatorioTest, ClickingAKindOrModeSendsTheFocusToGerar) {
    TSelR_ContasTeste& t = abre();
    t.Edit_CodigoI->setFocus();
    clica(t.RadioGroup2->Buttons(1));
    EXPECT_EQ(t.RadioGroup2->ItemIndex(), 1);
    EXPECT_EQ(testsupport::focusName(), "BBtn_gerar");
}

// Adds the graphic output to the fixture: the two hooks stand where the printer setup dialog and
// the preview would open, count their calls, and keep the pages so that tests can read them.
class GraficoTest : public SelecaoRelatorioTest {
protected:
    void SetUp() override {
        SelecaoRelatorioTest::SetUp();
        // Returning confirma answers the setup dialog, true for OK and false for Cancel.
        report::SetPrintDialogHook([this](QPrinter&, QWidget*) {
            ++dialogos;
            return confirma;
        });
        report::SetPreviewHook([this](report::TQuickRep& r, QWidget*) {
            // The pages are copied because the report is only lent to the hook, while the tests
            // read them after the run.
            paginas = r.Pages();
            ++previews;
        });
    }
    int dialogos = 0, previews = 0;
    bool confirma = true;
    report::PageModel paginas;
};

// The same March data as the text report, read from the page's lines. The header must carry the
// firm's name, the clock's day, the period and the code range, and the body must show the same
// groups and totals.
TEST_F(GraficoTest, TheBandReportTakesTheScreensCriteriaIntoItsHeaderGroupsAndTotals) {
    TSelR_ContasTeste& t = abre();
    periodo(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    clica(t.RadioGroup2->Buttons(1));
    QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
    ASSERT_EQ(dialogos, 1);
    ASSERT_EQ(previews, 1);
    ASSERT_EQ(paginas.pageCount, 1);
    const report::PrintedItem* empresa = paginas.find(QStringLiteral("LOJA TESTE"));
    ASSERT_TRUE(empresa);
    EXPECT_EQ(empresa->color, QColor(Qt::blue));
    EXPECT_TRUE(empresa->font.bold());
    EXPECT_TRUE(empresa->alignment & Qt::AlignHCenter);
    const QStringList linhas = paginas.lines(1);
    for (const char* esperado : {"Data: 10/03/2026", "Página: 1", "Seleção",
                                 "Período 01/03/2026 a 31/03/2026", "Fornecedor 000001 a 999999"})
        EXPECT_TRUE(linhas.join('|').contains(QString::fromUtf8(esperado))) << esperado;
    // Starts at the column headings, leaving out the page header and selection box checked above.
    const QStringList corpo =
        linhas.mid(linhas.indexOf(QStringLiteral("Documento Fornecedor Vencimento Valor Saldo")));
    EXPECT_EQ(corpo.join('\n'), QStringList({
                                                "Documento Fornecedor Vencimento Valor Saldo",
                                                "Vencimento: 05/03/2026",
                                                "D1 000001 05/03/2026 100,00 100,00 VENCIDA",
                                                "D2 000002 05/03/2026 50,50 50,50 VENCIDA",
                                                "Total da Data...................... 150,50 150,50",
                                                "Vencimento: 10/03/2026",
                                                "D3 000001 10/03/2026 0,01 20,00 VENCIDA", // due today
                                                "D4 000003 10/03/2026 0,01 30,00 VENCIDA",
                                                "Total da Data...................... 0,01 50,00",
                                                "Vencimento: 20/03/2026",
                                                "D5 000002 20/03/2026 70,00 70,00 A VENCER",
                                                "Total da Data...................... 70,00 70,00",
                                                "TOTAL GERAL 220,51 270,50",
                                            })
                                    .join('\n'));
}

// Cancelling the setup stops the run there: the dialog was asked once and nothing was previewed.
TEST_F(GraficoTest, CancellingConfigurarShowsNoPreview) {
    TSelR_ContasTeste& t = abre();
    confirma = false;
    t.RadioGroup2->SetItemIndex(1);
    t.BBtn_gerarClick();
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(previews, 0);
}

TEST_F(GraficoTest, AnEmptyResultMakesNoPageAndTheCurrencyGoesIntoTheSelectionBox) {
    ajuste("Auxiliar", QStringLiteral("Sim"));
    TSelR_ContasTeste& t = abre();
    t.RadioGroup2->SetItemIndex(1);
    periodo(QStringLiteral("01/01/2020"), QStringLiteral("31/01/2020"));
    t.BBtn_gerarClick();
    // Unlike a cancelled setup, an empty result still reaches the preview, with a model of no
    // pages.
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(paginas.pageCount, 0);

    periodo(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    t.Moeda->setText(QStringLiteral("DOLAR"));
    t.Conta->setText(QStringLiteral("1"));
    t.BBtn_gerarClick();
    // The currency and account show up in the selection box as well as in the filter: D2, in
    // dollars and book 1, is listed, and D1, in REAL, is not.
    EXPECT_TRUE(paginas.find(QStringLiteral("Moeda: DOLAR")));
    EXPECT_TRUE(paginas.find(QStringLiteral("Conta: 1")));
    EXPECT_TRUE(paginas.lines(1).contains(QStringLiteral("D2 000002 05/03/2026 50,50 50,50 VENCIDA")));
    EXPECT_FALSE(paginas.lines(1).join('|').contains(QStringLiteral("D1 ")));
}

} // namespace

namespace {

// The command runs the screen modally and returns after it closes. While it is open, instancia
// must point to it and its parent must be the main form; once closed, the pointer is null again.
TEST_F(SelecaoRelatorioTest, TheMenuCommandChecksTheModuleThenShowsTheScreenModally) {
    modulo(QStringLiteral("AUTS0124"), 3);
    TSelR_Base* instancia = nullptr;
    QStringList vistas;
    auto cria = [&](QWidget* owner) -> TSelR_Base* {
        auto* t = new TSelR_ContasTeste(owner, EstiloFaixa::Movimento);
        // Queued while the screen is being made and fired by its modal loop, which would otherwise
        // wait for a user for good. With t as the timer's context, the call is dropped if the
        // screen dies first.
        QTimer::singleShot(0, t, [&, t] {
            vistas << (instancia == t && t->parentWidget() == f.get() ? QStringLiteral("instancia")
                                                                      : QStringLiteral("outra"));
            QTest::mouseClick(t->BBtn_sair, Qt::LeftButton);
        });
        return t;
    };
    EXPECT_TRUE(AbreSelecao(QStringLiteral("AUTS0124"), cria, instancia));
    EXPECT_EQ(vistas, QStringList{"instancia"});
    EXPECT_EQ(instancia, nullptr);

    // One level below the module's 3, so the access is refused with a message and the screen is
    // never made: vistas still holds the one entry of the first call.
    core::NivelUsuario = 2;
    ScriptedDialogs dialogs;
    dialogs.answer(QStringLiteral("Módulo Nível 3. Impossível Acesso com Nível 2"), vcl::mrOk);
    EXPECT_FALSE(AbreSelecao(QStringLiteral("AUTS0124"), cria, instancia));
    EXPECT_EQ(vistas.size(), 1);
}

} // namespace

namespace {

TEST_F(GraficoTest, TheFirmsLogoIsStretchedIntoItsFrameAndSomeFormsSkipConfigurar) {
    // Drawn at 40 by 20, unlike the frame's 30 by 16, so that stretching can be told from a
    // picture that merely fits.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    umaLinha(f->wwtbl_parametros, "LOGO", png);
    TSelR_ContasTeste& t = abre();
    // The first flag skips the setup dialog, hence no call counted; the second gives the bands the
    // names checked at the end, where the detail fields sit on "QRBand2".
    t.ajusteDef = [](DefinicaoRelatorio& d) {
        d.semConfigurar = true;
        d.nomesCadastro = true;
    };
    periodo(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    t.RadioGroup2->SetItemIndex(1);
    t.BBtn_gerarClick();
    EXPECT_EQ(dialogos, 0);
    ASSERT_EQ(previews, 1);
    const auto logos = paginas.itemsOf(QStringLiteral("Logo"));
    // Stops the test here when there is no logo, since the next lines read the first element.
    ASSERT_EQ(logos.size(), 1u);
    EXPECT_EQ(logos[0]->kind, report::ItemKind::Picture);
    EXPECT_TRUE(logos[0]->stretch);
    EXPECT_EQ(logos[0]->picture.size(), QSize(40, 20));
    EXPECT_EQ(logos[0]->rect.size(), QSizeF(30, 16));
    EXPECT_EQ(logos[0]->band, "PageHeaderBand1");
    EXPECT_EQ(paginas.itemsOf(QStringLiteral("Campo0"))[0]->band, "QRBand2");
}

// Going back from the final code enters the initial one, and that alone puts both ends back to the
// whole range, dropping the 000050 and 000060 set before.
TEST_F(SelecaoRelatorioTest, SomeListingsResetTheRangeOnEnteringTheInitialCode) {
    TSelR_ContasTeste& t = abre();
    t.SetFaixaAoEntrar(true);
    t.Edit_CodigoI->setText(QStringLiteral("000050"));
    t.Edit_codigoF->setText(QStringLiteral("000060"));
    t.Edit_codigoF->setFocus();
    testsupport::typeKeys(t.Edit_codigoF, QStringLiteral("{BackTab}"));
    EXPECT_EQ(testsupport::focusName(), "Edit_CodigoI");
    EXPECT_EQ(t.Edit_CodigoI->text(), "000001");
    EXPECT_EQ(t.Edit_codigoF->text(), "999999");
}

} // namespace

namespace {

// Supplier groups inside date groups: each inner total rolls into its date's, each date's into the grand.
TEST_F(GraficoTest, NestedGroupsTotalBothWaysTheSame) {
    TSelR_ContasTeste& t = abre();
    periodo(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    // The third order, the one with suppliers inside dates.
    t.ComboBox1->setCurrentIndex(2);
    t.BBtn_gerarClick();
    QStringList totaisTexto;
    // Keeps the total lines alone, with runs of spaces reduced to one, so that the two outputs can
    // be compared whatever their column positions.
    for (const QString& l : saida.linhasImpressas)
        if (l.contains(QStringLiteral("Total"))) totaisTexto << l.simplified();
    // On 10/03 each supplier's half cent shows as 0,01 by itself, yet the date's total is 0,01 and
    // not 0,02: the sums are carried in finer units than the printed cents, and rounding comes
    // only when a total is printed.
    const QStringList esperado = {
        "Total do Fornecedor................ 100,00 100,00",
        "Total do Fornecedor................ 50,50 50,50",
        "Total da Data...................... 150,50 150,50",
        "Total do Fornecedor................ 0,01 20,00",
        "Total do Fornecedor................ 0,01 30,00",
        "Total da Data...................... 0,01 50,00",
        "Total do Fornecedor................ 70,00 70,00",
        "Total da Data...................... 70,00 70,00",
        "Total Geral........................ 220,51 270,50",
    };
    EXPECT_EQ(totaisTexto.join('\n'), esperado.join('\n'));
    // The outer heading comes before the inner one, and a new date opens its own supplier
    // headings.
    EXPECT_EQ(saida.negrito.mid(0, 4), (QStringList{"Vencimento: 05/03/2026", "Fornecedor: 000001",
                                                    "Fornecedor: 000002", "Vencimento: 10/03/2026"}));

    // The same screen and criteria run again as a band report, so a difference can come only from
    // the output.
    t.RadioGroup2->SetItemIndex(1);
    t.BBtn_gerarClick();
    QStringList totaisGrafico;
    for (const QString& l : paginas.lines(1))
        if (l.startsWith(QStringLiteral("Total")) || l.startsWith(QStringLiteral("TOTAL")))
            totaisGrafico << l;
    // The band report's grand total reads "TOTAL GERAL".
    QStringList graficoEsperado = esperado.mid(0, esperado.size() - 1);
    graficoEsperado << QStringLiteral("TOTAL GERAL 220,51 270,50");
    EXPECT_EQ(totaisGrafico.join('\n'), graficoEsperado.join('\n'));
}

} // namespace

namespace {

TEST_F(SelecaoRelatorioTest, ADatabaseErrorIsShownAndTheScreenStays) {
    TSelR_ContasTeste& t = abre();
    // A table that does not exist makes the query fail when it is opened.
    t.ajusteDef = [](DefinicaoRelatorio& d) { d.sql = QStringLiteral("SELECT * FROM NAOEXISTE"); };
    ScriptedDialogs dialogs;
    // Answered without naming a text, since the wording comes from the database layer; the test
    // checks the dialog's kind instead.
    dialogs.answer(vcl::mrOk);
    QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].type, vcl::mtError);
    // The query is opened before the printer is set up, so a failure leaves no report begun, and
    // the waiting message is cleared on this way out too.
    EXPECT_FALSE(saida.configurada);
    EXPECT_EQ(t.StatusBar1->currentMessage(), "");
    EXPECT_TRUE(t.isVisible());
}

} // namespace
