// Code, control and register numbering, the serial number check and the module access check; two
// workstations drawing from one sequence never get the same number.
#include "../platform/bde/EngineTest.h"
#include "core/controls/CoreErrors.h"
#include "core/SharedTables.h"
#include "core/Validac.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "support/Child.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <memory>

using namespace core;

namespace {

// Resolves against VALDORA_ROOT at each call. The children write their code files through this
// function and the parent reads them back through it, so the two-workstation test needs the same
// root in all three processes.
QString rootFile(const QString& name) {
    return QDir(qEnvironmentVariable("VALDORA_ROOT")).filePath(name);
}

// Database and table name are set before Open. The database comes from the shared table
// declarations, which is why declareSharedTables runs before the first call, in SetUp as well as
// in each child process.
void abre(bde::Table& t, const char* nome) {
    t.SetDatabaseName(sharedTableDatabase(nome));
    t.SetTableName(nome);
    t.Open();
}

// Appends a row without looking for an existing one, so a test that sets the same key again
// empties the table first. MST_PROX holds the next number to try, not the last one given.
void sequencia(bde::Table& mest, const QString& chave, int prox) {
    mest.Append();
    mest.FieldByName("MST_CADS").SetAsString(chave);
    mest.FieldByName("MST_PROX").SetAsInteger(prox);
    mest.Post();
}

// Marks codes as taken by posting rows that carry nothing but CODIGO.
void codigos(bde::Table& cadastro, const QStringList& lista) {
    for (const QString& c : lista) {
        cadastro.Append();
        cadastro.FieldByName("CODIGO").SetAsString(c);
        cadastro.Post();
    }
}

// Reads by Lookup rather than by moving to the row, so the cursor position that ProximoCodigo left
// can still be checked afterwards.
int prox(bde::Table& mest, const QString& chave) {
    return mest.Lookup("MST_CADS", {chave}, "MST_PROX").toInt();
}

// Each test runs with its own open sequence table and customer register; a test that needs further
// tables opens them itself with abre.
class NumeracaoTest : public bdetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the tables would be opened on a setup that had failed.
        if (HasFatalFailure()) return;
        declareSharedTables();
        abre(mest, "ACADMEST.DB");
        abre(clientes, "ACADCLIE.DB");
    }
    // Stands in for the user at message boxes: a test queues an answer under the expected text,
    // then checks what is still pending and what was shown.
    testsupport::ScriptedDialogs dialogs;
    bde::Table mest, clientes;
};

// ---------------------------------------------------------------- ProximoCodigo

TEST_P(NumeracaoTest, ProximoCodigoSkipsCodesAlreadyInTheRegister) {
    // With prox 12 and codes 12 and 13 taken, the search steps to 14 and stores 15. With 11 and 14
    // taken, 12 is free at once and 13 is stored; the 14 matters only when the sequence reaches
    // it.
    const struct {
        int prox;
        QStringList usados;
        int largura;
        const char* codigo;
        int depois;
    } casos[] = {
        {12, {"000012", "000013"}, 6, "000014", 15},
        {12, {"000013"}, 6, "000012", 13},
        {12, {"000011", "000014"}, 6, "000012", 13},
        {41, {"000041", "000042"}, 6, "000043", 44},
        {7, {}, 2, "07", 8}, // price tables
        {7, {"07", "08"}, 2, "09", 10},
        {99, {"99"}, 2, "100", 101}, // past the width: the number as it is
        {1, {}, 6, "000001", 2},
        {0, {}, 6, "000000", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Both tables outlive a case, so codes and sequence rows of the case before would change
        // the result.
        clientes.EmptyTable();
        mest.EmptyTable();
        // A second sequence that must stay at 500, which shows that only the row of the requested
        // key is advanced.
        sequencia(mest, "FOR", 500);
        sequencia(mest, "CLI", c.prox);
        codigos(clientes, c.usados);
        mest.First(); // on the other key's row
        EXPECT_EQ(ProximoCodigo("CLI", mest, clientes, c.largura), c.codigo);
        EXPECT_EQ(prox(mest, "CLI"), c.depois);
        EXPECT_EQ(prox(mest, "FOR"), 500);
        // Browse state, on the row used, showing the stored number.
        EXPECT_EQ(mest.State(), bde::DataSetState::Browse);
        // The last prox call looked up "FOR", so finding "CLI" here also depends on Lookup leaving
        // the cursor where it was.
        EXPECT_EQ(mest.FieldByName("MST_CADS").AsString(), "CLI");
        EXPECT_EQ(mest.FieldByName("MST_PROX").AsInteger(), c.depois);
    }
}

TEST_P(NumeracaoTest, ProximoCodigoReportsAKeyWithoutASequenceRow) {
    sequencia(mest, "CLI", 3);
    // Caught by hand instead of with EXPECT_THROW because the message must name the missing key.
    try {
        ProximoCodigo("PED", mest, clientes, 6);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains("PED")) << e.message().toStdString();
    }
    EXPECT_EQ(mest.RecordCount(), 1); // nothing made
    EXPECT_EQ(prox(mest, "CLI"), 3);
    // The failed call used up no number: the other sequence still gives its 3.
    EXPECT_EQ(ProximoCodigo("CLI", mest, clientes, 6), "000003");
}

// A form asks for the code while its new customer is still unposted. The search for used codes
// must not move that table's cursor or end its insert, or the typed fields would be lost. Code 5
// is taken here so that the register really has to be searched before 6 is given.
TEST_P(NumeracaoTest, ProximoCodigoLeavesTheRegisterRowBeingFilledIn) {
    sequencia(mest, "CLI", 5);
    codigos(clientes, {"000005"});
    clientes.Append();
    clientes.FieldByName("NOME").SetAsString("NOVO CLIENTE");
    const QString codigo = ProximoCodigo("CLI", mest, clientes, 6);
    EXPECT_EQ(codigo, "000006");
    ASSERT_EQ(clientes.State(), bde::DataSetState::Insert);
    EXPECT_EQ(clientes.FieldByName("NOME").AsString(), "NOVO CLIENTE");
    clientes.FieldByName("CODIGO").SetAsString(codigo);
    clientes.Post();
    EXPECT_EQ(clientes.RecordCount(), 2);
}

// ---------------------------------------------------------------- ProximoControle

// Both counters give numbers of one series, so a movement's number is never one another movement carries,
// whichever counter it came from; a new shop's blank counters start at 1 (0 stands for "no number yet").
TEST_P(NumeracaoTest, ProximoControleGivesOneSeriesFromBothCounters) {
    // The higher counter wins whatever the selector: 500 and 80 give 500 from either side, and so
    // do 80 and 500. An empty QVariant stands for a blank counter.
    const struct {
        QVariant controle, control1;
        const char* seletor;
        int numero;
    } casos[] = {
        {500, 80, "0", 500},  {500, 80, "1", 500}, {80, 500, "0", 500},
        {500, 500, "X", 500}, {{}, {}, "0", 1},    {{}, {}, "1", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.seletor) + " " + c.controle.toString().toStdString() + "/" +
                     c.control1.toString().toStdString());
        bde::Table parametros;
        abre(parametros, "PARAMETR.DB");
        // Leaves one parameters row per case; the row of the case before is still in the table.
        parametros.EmptyTable();
        parametros.Append();
        parametros.FieldByName("RAZAO_SOCIAL").SetAsString("LOJA");
        parametros.FieldByName("CONTROLE").SetValue(c.controle);
        parametros.FieldByName("CONTROL1").SetValue(c.control1);
        parametros.Post();
        EXPECT_EQ(ProximoControle(parametros, c.seletor), c.numero);
        EXPECT_EQ(parametros.State(), bde::DataSetState::Browse);
        // Both counters move together, whichever was asked for: after 500 both hold 501.
        EXPECT_EQ(parametros.FieldByName("CONTROLE").AsInteger(), c.numero + 1);
        EXPECT_EQ(parametros.FieldByName("CONTROL1").AsInteger(), c.numero + 1);
        // Draws next from the other counter and must get the following number, 501 after 500. The
        // std::string makes this a comparison of text, not of pointers.
        EXPECT_EQ(ProximoControle(parametros, c.seletor == std::string("0") ? "1" : "0"), c.numero + 1);
    }
}

// A title's number: past the numbers in use from MST_PROX, then one more, and MST_PROX is left on it.
TEST_P(NumeracaoTest, ProximoControleTituloStepsPastTheTitlesInUse) {
    // The function receives only the sequence table, so it has to find the posted titles by
    // itself.
    sequencia(mest, "CTR", 100);
    bde::Table titulos;
    abre(titulos, "CTARECEB.DB");
    for (int c : {100, 101}) {
        titulos.Append();
        titulos.FieldByName("CONTROLE").SetAsInteger(c);
        titulos.FieldByName("DOCUMENTO").SetAsString("D");
        titulos.Post();
    }
    // Starting at 100, titles hold 100 and 101, so 102 is the first free number and one more gives
    // 103. Unlike ProximoCodigo, the stored value is the number returned, not the one after it.
    EXPECT_EQ(ProximoControleTitulo(mest), 103);
    EXPECT_EQ(prox(mest, "CTR"), 103);
    EXPECT_EQ(ProximoControleTitulo(mest), 104); // 103 is free again: no title took it
    EXPECT_EQ(prox(mest, "CTR"), 104);
}

// Blank counters start a series at 1, but a missing row is an error, and the call must not create
// the row.
TEST_P(NumeracaoTest, ProximoControleWithoutAParametersRowIsReported) {
    bde::Table parametros;
    abre(parametros, "PARAMETR.DB");
    EXPECT_THROW(ProximoControle(parametros, "0"), Exception);
    EXPECT_EQ(parametros.RecordCount(), 0);
}

// ---------------------------------------------------------------- ProximoReg

TEST_P(NumeracaoTest, ProximoRegGivesTheDaysFirstFreeRegister) {
    bde::Table caixa;
    abre(caixa, "TBLCAIXA.DB");
    const QDate dia(2026, 3, 10);
    // The result is the lowest number free on that day, not the highest plus one: with 1 and 3 in
    // use it is 2. The last case posts its rows out of order, so the answer cannot depend on entry
    // order.
    const struct {
        QStringList regs; // of the day
        const char* reg;
    } casos[] = {
        {{}, "000001"},
        {{"000001", "000002"}, "000003"},
        {{"000002"}, "000001"}, // a gap is reused
        {{"000001", "000003"}, "000002"},
        {{"000003", "000001", "000002"}, "000004"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.reg);
        caixa.EmptyTable();
        for (const QString& r : c.regs) {
            caixa.Append();
            caixa.FieldByName("DATAMOV").SetAsDate(dia);
            caixa.FieldByName("REG").SetAsString(r);
            caixa.Post();
        }
        // The day before holds registers of its own, which do not count.
        for (const char* r : {"000001", "000002", "000003", "000004"}) {
            caixa.Append();
            caixa.FieldByName("DATAMOV").SetAsDate(dia.addDays(-1));
            caixa.FieldByName("REG").SetAsString(r);
            caixa.Post();
        }
        // The date is text in day/month/year order, so this is the same 10 March as dia.
        EXPECT_EQ(ProximoReg(caixa, "10/03/2026"), c.reg);
        EXPECT_EQ(caixa.IndexFieldNames(), "DATAMOV;REG");
        // The next day has no rows and starts at 1 again, though both earlier days hold registers.
        EXPECT_EQ(ProximoReg(caixa, "11/03/2026"), "000001");
    }
    // A day that does not exist and an empty date are both refused, rather than read as a day
    // without registers.
    EXPECT_THROW(ProximoReg(caixa, "32/03/2026"), Exception);
    EXPECT_THROW(ProximoReg(caixa, ""), Exception);
}

// ---------------------------------------------------------------- VerificaNroSerie

TEST_P(NumeracaoTest, VerificaNroSerieLooksInTheSaleOrPurchaseGuarantees) {
    bde::Table vendas, compras;
    abre(vendas, "VENDGRNT.DB");
    vendas.Append();
    vendas.FieldByName("CONTROLE").SetAsInteger(1);
    vendas.FieldByName("COD_PRODUTO").SetAsString("0001");
    vendas.FieldByName("NRO_SERIE").SetAsString("SN-100");
    vendas.FieldByName("NRO_NOTA").SetAsString("000010");
    vendas.Post();
    abre(compras, "COMPGRNT.DB");
    compras.Append();
    compras.FieldByName("PRODUTO").SetAsString("0001");
    compras.FieldByName("NRO_SERIE").SetAsString("SN-200");
    compras.FieldByName("NRO_NOTA").SetAsString("000020");
    compras.Post();
    // livre is true when the serial is still free. A sale is matched by product and serial; a
    // purchase must match the nota too, so SN-200 is taken under 000020 and free under 000021.
    const struct {
        const char *produto, *serie, *nota, *tipo;
        bool livre;
    } casos[] = {
        {"0001", "SN-100", "", "Venda", false},
        {"0001", "SN-100", "999999", "Venda", false}, // a sale ignores the nota
        {"0002", "SN-100", "", "Venda", true},
        {"0001", "sn-100", "", "Venda", true}, // case counts
        {"0001", "SN-200", "", "Venda", true}, // a purchase's serial is not a sale's
        {"0001", "SN-200", "000020", "Compra", false},
        {"0001", "SN-200", "000021", "Compra", true},
        {"0001", "SN-100", "000010", "Compra", true},
        {"0001", "SN-200", "000020", "venda", false}, // only "Venda" names the sales
    };
    for (const auto& c : casos)
        EXPECT_EQ(VerificaNroSerie(c.produto, c.serie, c.nota, c.tipo), c.livre)
            << c.produto << " " << c.serie << " " << c.nota << " " << c.tipo;
}

// ---------------------------------------------------------------- VerificaNivel

TEST_P(NumeracaoTest, VerificaNivelComparesTheUsersLevelWithTheModules) {
    bde::Table modulos;
    abre(modulos, "MODLSIST.DB");
    for (const auto& [pas, nivel] : {std::pair{"BEMAVEND", 3}, std::pair{"AUTO0021", 5}}) {
        modulos.Append();
        modulos.FieldByName("PAS").SetAsString(pas);
        modulos.FieldByName("NIVEL").SetAsInteger(nivel);
        modulos.Post();
    }
    // VerificaNivel is given no table, so the test posts its rows and lets go of the table before
    // the calls.
    modulos.Close();
    // A null aviso means that no warning is expected. Codes are cut to 8 characters and then
    // compared whole: "AUTO0021Lirna" finds AUTO0021, while the 7 characters of "AUTO002" find
    // nothing.
    const struct {
        const char* modulo;
        int nivel;
        bool ok;
        const char* aviso;
    } casos[] = {
        {"BEMAVEND", 3, true, nullptr}, // the module's own level is enough
        {"BEMAVEND", 5, true, nullptr},
        {"BEMAVEND", 2, false, "Módulo Nível 3. Impossível Acesso com Nível 2"},
        {"BEMAVEND", 1, false, "Módulo Nível 3. Impossível Acesso com Nível 1"},
        {"AUTO0021Lirna", 5, true, nullptr}, // a longer code finds the row of its first 8 characters
        {"AUTO0021Lirna", 4, false, "Módulo Nível 5. Impossível Acesso com Nível 4"},
        {"AUTO0053", 5, false, "Módulo não encontrado no Sistema"},
        {"AUTO002", 5, false, "Módulo não encontrado no Sistema"},
        {"", 5, false, "Módulo não encontrado no Sistema"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modulo);
        // Queued before the call, since the box opens and must be answered inside it. The pending
        // count of 0 afterwards shows that the warning did appear.
        if (c.aviso) dialogs.answer(QString::fromUtf8(c.aviso), vcl::mrOk);
        EXPECT_EQ(VerificaNivel(c.modulo, c.nivel), c.ok) << c.nivel;
        EXPECT_EQ(dialogs.pending(), 0);
    }
    for (const vcl::DialogRequest& r : dialogs.shown()) {
        EXPECT_EQ(r.type, vcl::mtWarning);
        EXPECT_EQ(r.buttons, vcl::mbOK);
    }
}

} // namespace

// ---------------------------------------------------------------- two workstations

VALDORA_CHILD(proximo_codigo) {
    // The child is a separate process and shares none of the fixture's state, so it declares the
    // tables and opens its own.
    declareSharedTables();
    bde::Table mest, clientes;
    abre(mest, "ACADMEST.DB");
    abre(clientes, "ACADCLIE.DB");
    // The file name carries the child's argument, so the two children do not write over each
    // other.
    QFile out(rootFile(QStringLiteral("codigos-%1.txt").arg(args.value(0))));
    if (!out.open(QIODevice::WriteOnly)) return 2;
    // No drawn code is ever posted to the register, so only the advance of the shared sequence row
    // keeps the two processes apart.
    for (int i = 0; i < 150; ++i)
        out.write(ProximoCodigo("CLI", mest, clientes, 6).toLatin1() + '\n');
    return 0;
}

// The posting pattern: the register is chosen and the row posted inside one transaction.
VALDORA_CHILD(proximo_reg) {
    declareSharedTables();
    bde::Table caixa;
    abre(caixa, "TBLCAIXA.DB");
    for (int i = 0; i < 100; ++i) {
        // Opened before the register is chosen. ProximoReg reserves nothing, so if choosing and
        // posting were not in one transaction, both processes could find the same free number
        // before either had posted it.
        bde::Transaction t(*caixa.database());
        const QString reg = ProximoReg(caixa, "10/03/2026");
        caixa.Append();
        caixa.FieldByName("DATAMOV").SetAsDate(QDate(2026, 3, 10));
        caixa.FieldByName("REG").SetAsString(reg);
        caixa.FieldByName("DOCUMENTO").SetAsString(args.value(0));
        caixa.Post();
        t.commit();
    }
    return 0;
}

namespace {

// Waits up to three minutes for one child; the exit code is read only once the process has ended.
bool terminou(QProcess& p) {
    return p.waitForFinished(180000) && p.exitCode() == 0;
}

TEST_P(NumeracaoTest, TwoWorkstationsNeverDrawTheSameCode) {
    sequencia(mest, "CLI", 1);
    // Taken codes lie in the path of the draws. The 300 draws use 1 to 303 without these three, so
    // the last code is 000303 and the sequence ends on 304.
    codigos(clientes, {"000005", "000100", "000101"});
    std::unique_ptr<QProcess> a(testsupport::startChild("proximo_codigo", {"a"}));
    // Both children are started before either is waited for; otherwise they would run one after
    // the other and never compete.
    std::unique_ptr<QProcess> b(testsupport::startChild("proximo_codigo", {"b"}));
    ASSERT_TRUE(terminou(*a));
    ASSERT_TRUE(terminou(*b));
    QSet<QString> todos;
    int total = 0;
    for (const char* n : {"a", "b"}) {
        QFile f(rootFile(QStringLiteral("codigos-%1.txt").arg(n)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Each line ends with a newline, so the split leaves an empty last piece that must not be
        // counted.
        for (const QByteArray& linha : f.readAll().split('\n'))
            if (!linha.isEmpty()) {
                todos.insert(QString::fromLatin1(linha));
                ++total;
            }
    }
    EXPECT_EQ(total, 300);
    EXPECT_EQ(todos.size(), 300); // none twice
    for (const char* usado : {"000005", "000100", "000101"})
        EXPECT_FALSE(todos.contains(usado)) << usado;
    EXPECT_TRUE(todos.contains("000001") && todos.contains("000303")); // none lost
    EXPECT_EQ(prox(mest, "CLI"), 304);
}

TEST_P(NumeracaoTest, TwoWorkstationsPostingInATransactionNeverShareARegister) {
    std::unique_ptr<QProcess> a(testsupport::startChild("proximo_reg", {"A"}));
    std::unique_ptr<QProcess> b(testsupport::startChild("proximo_reg", {"B"}));
    ASSERT_TRUE(terminou(*a));
    ASSERT_TRUE(terminou(*b));
    bde::Table caixa;
    abre(caixa, "TBLCAIXA.DB");
    QSet<QString> regs;
    // Rows are counted apart from distinct registers: 200 rows with fewer registers would mean
    // that two postings shared a number. Two children posting 100 rows each for one day fill 1 to
    // 200 without a gap.
    for (caixa.First(); !caixa.Eof(); caixa.Next())
        regs.insert(caixa.FieldByName("REG").AsString());
    EXPECT_EQ(caixa.RecordCount(), 200);
    EXPECT_EQ(regs.size(), 200);
    EXPECT_TRUE(regs.contains("000001") && regs.contains("000200"));
}

// TEST_P bodies run only once their suite is instantiated, which this line does.
VALDORA_ON_BOTH_ENGINES(NumeracaoTest);

} // namespace
