// The main form as the data hub: which datasets it opens, the start-up clean-up of the default operation
// codes, the use counters, the change log's numbering and the exit question.
#include "core/Auto0000.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/Gravadas.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "platform/win/SingleInstance.h"
#include "printers/Impfisc.h"
#include "support/Child.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <memory>
#include <set>

using namespace core;

namespace {

const std::set<QString> kClosedAtStart = {"wwtbl_index", "wwtbl_indexvalr", "ProdPed", "Modulo",
                                          "Receita",     "Armazem",         "Exporta"};

class MainFormTest : public testsupport::RootTest {
protected:
    void TearDown() override {
        win::Clock::resetOffset();
        TT_Inicial::Login = nullptr;
        TT_Inicial::AfterLogin = nullptr;
    }

    // Adds default operation code rows before the main form starts.
    static void cfopRows(std::initializer_list<const char*> avista) {
        TT_Inicial seed;
        seed.CFOP->Open();
        for (const char* code : avista) {
            seed.CFOP->Append();
            seed.CFOP->FieldByName("AvistaRS").SetAsString(code);
            seed.CFOP->Post();
        }
        seed.wwtbl_parametros->Open();
        seed.wwtbl_parametros->Edit();
        seed.wwtbl_parametros->FieldByName("RAZAO_SOCIAL").SetAsString("LOJA TESTE");
        seed.wwtbl_parametros->Post();
    }

    static QString impfCfop(TT_Inicial& f) { return f.wwtbl_parametros->FieldByName("IMPF_CFOP").AsString(); }
};

TEST_F(MainFormTest, OpensTheHostedDatasetsAtStartButThoseKeptClosed) {
    auto f = std::make_unique<TT_Inicial>();
    f->FormCreate();
    EXPECT_EQ(f->HostedDataSets().size(), 76u);
    for (bde::Table* t : f->HostedDataSets())
        EXPECT_EQ(t->Active(), !kClosedAtStart.count(t->objectName())) << t->objectName().toStdString();
    EXPECT_EQ(T_Inicial, f.get());
    EXPECT_EQ(f->Caption(), ""); // the empty firm name
    // Metas follows the current seller.
    EXPECT_EQ(f->wwtbl_metas->MasterFields(), "CODIGO");
    EXPECT_EQ(f->wwtbl_clientes->IndexFieldNames(), "NOME");
}

// From 2003 on, the first of several default operation code rows goes and the parameters take the cash-sale
// code of the row that stays; with one row, or before 2003, nothing changes.
TEST_F(MainFormTest, StartUpKeepsOneDefaultOperationCodeRow) {
    struct Case {
        std::initializer_list<const char*> rows;
        QDate today;
        int rowsAfter;
        const char* impf;
    } cases[] = {
        {{"5.102", "5.405"}, QDate(2026, 12, 14), 1, "5.405"},
        {{"5.102"}, QDate(2026, 12, 14), 1, ""},
        {{"5.102", "5.405"}, QDate(2002, 12, 31), 2, ""},
    };
    for (const Case& c : cases) {
        testsupport::TestRoot fresh;
        cfopRows(c.rows);
        win::Clock::setNow(QDateTime(c.today, QTime(10, 0)));
        TT_Inicial f;
        f.FormCreate();
        // Left open on its first row, for the screens that read the default codes.
        EXPECT_TRUE(f.CFOP->Active());
        EXPECT_TRUE(f.CFOP->Bof());
        EXPECT_EQ(f.CFOP->RecordCount(), c.rowsAfter);
        EXPECT_EQ(impfCfop(f), c.impf);
        EXPECT_EQ(f.Caption(), "LOJA TESTE");
        win::Clock::resetOffset();
    }
}

TEST_F(MainFormTest, UseCountersOpenAndCloseTheSharedDatasets) {
    TT_Inicial f;
    f.FormCreate();
    f.wwtbl_praca->Close();
    AbreUso(f.wwtbl_praca);
    AbreUso(f.wwtbl_praca);
    EXPECT_EQ(*ContadorDe(f.wwtbl_praca), 2);
    FechaUso(f.wwtbl_praca);
    EXPECT_TRUE(f.wwtbl_praca->Active());
    FechaUso(f.wwtbl_praca);
    EXPECT_FALSE(f.wwtbl_praca->Active());
    EXPECT_EQ(ContadorDe(f.Log), nullptr); // not a counted dataset
}

TEST_F(MainFormTest, ChangeLogNumbersFromOne) {
    TT_Inicial f;
    f.FormCreate();
    f.GeraLog("ANA", "Inclusão Cliente", "000001");
    f.GeraLog("ANA", "Exclusão Cliente", "000001");
    f.Log->SetIndexFieldNames("CODIGO");
    f.Log->First();
    EXPECT_EQ(f.Log->FieldByName("CODIGO").AsInteger(), 1);
    EXPECT_EQ(f.Log->FieldByName("DESCRICAO").AsString(), "Inclusão Cliente - 000001");
    EXPECT_EQ(f.Log->FieldByName("DATA").AsDate(), win::Clock::today());
    f.Log->Next();
    EXPECT_EQ(f.Log->FieldByName("CODIGO").AsInteger(), 2);
}

TEST_F(MainFormTest, ExitQuestionAndLoginRefusal) {
    testsupport::ScriptedDialogs dialogs;
    TT_Inicial f;
    f.FormCreate();
    vcl::TCloseAction action = vcl::caFree;
    dialogs.answer("Confirma Saída do Sistema ?", vcl::mrNo);
    f.FormClose(action);
    EXPECT_EQ(action, vcl::caNone);
    dialogs.answer("Confirma Saída do Sistema ?", vcl::mrYes);
    f.FormClose(action);
    EXPECT_EQ(action, vcl::caFree);

    TT_Inicial::Login = [](TT_Inicial&) { return false; };
    dialogs.answer("Acesso ao Sistema Negado", vcl::mrOk);
    f.FormShow();
    EXPECT_FALSE(Logado);

    TT_Inicial::Login = [](TT_Inicial&) {
        NomeUsuario = "ANA";
        return true;
    };
    f.wwtbl_parametros->Edit();
    f.wwtbl_parametros->FieldByName("RAZAO_SOCIAL").SetAsString("LOJA");
    f.wwtbl_parametros->Post();
    f.FormShow();
    EXPECT_TRUE(Logado);
    EXPECT_EQ(f.Caption(), "  LOJA");
    EXPECT_EQ(f.lbl_usuario->text(), "ANA");
}

TEST(MainFormText, DateLine) {
    EXPECT_EQ(TextoData(QDate(2012, 3, 5)), "5 de Mar. de 2012");
    EXPECT_EQ(TextoData(QDate(2026, 12, 14)), "14 de Dez. de 2026");
}

} // namespace

VALDORA_CHILD(gera_log) {
    TT_Inicial f;
    f.Log->Open();
    for (int i = 0; i < 150; ++i)
        f.GeraLog("ESTACAO " + args.value(0), "Teste", QString::number(i));
    return 0;
}

namespace {

TEST_F(MainFormTest, ChangeLogNumbersNeverRepeatAcrossWorkstations) {
    std::unique_ptr<QProcess> a(testsupport::startChild("gera_log", {"1"}));
    std::unique_ptr<QProcess> b(testsupport::startChild("gera_log", {"2"}));
    ASSERT_TRUE(a->waitForFinished(120000) && a->exitCode() == 0);
    ASSERT_TRUE(b->waitForFinished(120000) && b->exitCode() == 0);
    TT_Inicial f;
    f.Log->Open();
    QSet<int> codes;
    for (f.Log->First(); !f.Log->Eof(); f.Log->Next())
        codes.insert(f.Log->FieldByName("CODIGO").AsInteger());
    EXPECT_EQ(f.Log->RecordCount(), 300);
    EXPECT_EQ(codes.size(), 300);
    EXPECT_TRUE(codes.contains(1) && codes.contains(300));
}

} // namespace

// Exit codes of the copy started while the main form waits for its login.
enum CopiaExit {
    CopiaOk = 0,
    CopiaSemGuarda = 10,
    CopiaNaoEntregue = 11,
    CopiaLoginRepetido = 12,
    CopiaNaoVeioAFrente = 13
};

// The first copy, its main form created but not shown yet (its login still to come), asked by a second copy
// to come to the front: the form stays as it is and no login runs; once logged in and minimised, the same
// request brings it back.
VALDORA_CHILD(segunda_copia_antes_do_login) {
    (void)args;
    int logins = 0;
    TT_Inicial::Login = [&logins](TT_Inicial&) {
        ++logins;
        return true;
    };
    TT_Inicial f;
    f.FormCreate();
    auto* guarda = qApp->findChild<win::SingleInstance*>();
    if (!guarda) return CopiaSemGuarda;
    QSignalSpy pedidos(guarda, &win::SingleInstance::activationRequested);
    win::SingleInstance segunda(QStringLiteral("SAC"));
    if (segunda.isFirst() || !segunda.signalFirst() || !pedidos.wait(5000)) return CopiaNaoEntregue;
    if (f.isVisible() || logins != 0) return CopiaLoginRepetido;

    f.show();
    f.showMinimized();
    if (logins != 1 || !segunda.signalFirst() || !pedidos.wait(5000)) return CopiaNaoEntregue;
    return f.isMinimized() || logins != 1 ? CopiaNaoVeioAFrente : CopiaOk;
}

namespace {

TEST_F(MainFormTest, SecondCopyNeverShowsAMainFormBeforeItsLogin) {
    std::unique_ptr<QProcess> copia(testsupport::startChild("segunda_copia_antes_do_login"));
    ASSERT_TRUE(copia->waitForFinished(120000));
    EXPECT_EQ(copia->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(copia->exitCode(), CopiaOk) << copia->readAllStandardError().toStdString();
}

} // namespace

// The printer model follows PARAMETR.IMPRESSORA at start; the Urano driver runs on the configured port from
// start to exit; the printer's error reports reach the main form (a coupon already open is code 10).
TEST_F(MainFormTest, FiscalPrinterFollowsTheParametersAndReportsToTheMainForm) {
    ecf::BibliotecasGravadas libs;
    ecf::DefineBibliotecasDoPrograma(libs.conjunto());
    struct Restaura {
        ~Restaura() { ecf::DefineBibliotecasDoPrograma({}); }
    } restaura;
    {
        TT_Inicial seed;
        seed.wwtbl_parametros->Open();
        seed.wwtbl_parametros->Edit();
        seed.wwtbl_parametros->FieldByName("IMPRESSORA").SetAsString("Urano");
        seed.wwtbl_parametros->FieldByName("IF_PORTA").SetAsInteger(1);
        seed.wwtbl_parametros->Post();
    }
    testsupport::ScriptedDialogs dialogs;
    {
        TT_Inicial f;
        f.FormCreate();
        EXPECT_EQ(f.PrgFisc1->ECFModel(), printers::teUrano);
        EXPECT_EQ(libs.gravador.chamadas(), QStringList{"DLLG2_IniciaDriver(\"COM2\")"});

        dialogs.answer("CUPOM FISCAL ABERTO", vcl::mrOk);
        f.PrgFisc1->OnError(10, "CUPOM FISCAL ABERTO");
        EXPECT_EQ(UltimoErroECF, 10);
        UltimoErroECF = 0;

        libs.gravador.limpa();
        vcl::TCloseAction action = vcl::caFree;
        dialogs.answer("Confirma Saída do Sistema ?", vcl::mrYes);
        f.FormClose(action);
        EXPECT_EQ(libs.gravador.chamadas(), QStringList{"DLLG2_EncerraDriver(0)"});

        // A text the program does not know leaves the model as it was.
        f.wwtbl_parametros->Edit();
        f.wwtbl_parametros->FieldByName("IMPRESSORA").SetAsString("urano");
        f.wwtbl_parametros->Post();
        f.PegaTImpFisc();
        EXPECT_EQ(f.PrgFisc1->ECFModel(), printers::teUrano);
    }
}
