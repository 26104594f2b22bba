// A closing left half done (the program killed at one of its steps, or the database refusing its postings
// after the printer's close) is finished once: the cash book, the day coupon file and the closing's mark
// never disagree, and no other sale starts before it is finished.
#include "FechamentoFixture.h"

#include "counter/BemaVendRotinas.h"
#include "platform/bde/Database.h"
#include "platform/ecf/EmuladoBemafi32.h"
#include "platform/win/CodePage.h"
#include "support/CaseName.h"
#include "support/Child.h"

#include <QDir>
#include <QProcess>

#include <csignal>

namespace vendabalcaotest {

namespace {

// The day coupon file's lines of coupon `nota` of 15/03/2024, in the file's order.
QStringList linhasDoCupom(const QString& nota) {
    const QString inicio = QStringLiteral("000120240315") + nota;
    QStringList r;
    for (const QString& l : win::readTextLines(win::mapPath(QStringLiteral("\\ZGA\\ECF1503.TXT"))))
        if (l.startsWith(inicio)) r << l.mid(18, 4);
    return r;
}

class FechamentoPendenteFixture : public FechamentoFixture {
protected:
    void SetUp() override {
        FechamentoFixture::SetUp();
        ajuste("Estoque", true);
        QDir().mkpath(win::mapPath(QStringLiteral("\\ZGA")));
    }
    bde::Database& banco() { return *f->wwTbl_MovCaixa->database(); }
    // From now on the database refuses every cash movement, as a full disk would.
    void caixaRecusado() {
        banco().exec(QStringLiteral("CREATE TRIGGER recusa_caixa BEFORE INSERT ON \"%1\" BEGIN "
                                    "SELECT RAISE(ABORT, 'disco cheio'); END")
                         .arg(banco().physicalName("TBLCAIXA")));
    }
    void caixaAceito() { banco().exec(QStringLiteral("DROP TRIGGER recusa_caixa")); }

    // 4 x 12,50 paid with 50,00 on the screen already open and idle.
    void vendeCinquenta() {
        cupomNoFechamento({{"123", "4"}});
        enterAte(tela->DBEdit_vlrPago);
        tela->DBEdit_vlrPago->selectAll();
        digita(tela->DBEdit_vlrPago, "50{Enter}");
        finaliza();
    }
};

} // namespace

// A sale of 4 x 12,50 paid with 50,00 whose process kills itself at the closing step named.
VALDORA_CHILD(fecha_e_morre_no_passo) {
    vcl::DialogScript caixas;
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    ecf::EmuladoBemafi32 bemafi32(libs.impressora);
    const QByteArray passo = args.value(0).toLatin1();
    counter::PassoDoFechamento = [passo](const char* nome) {
        if (passo == nome) std::raise(SIGKILL);
    };
    VendaFilha venda = VendaNoFilho(libs, bemafi32, QStringLiteral("4"));
    FechaNoFilho(*venda.tela, QStringLiteral("50"));
    return 3; // the step was never reached
}

namespace {

struct CasoQueda {
    const char* passo;
    bool perguntado; // the cashier is asked whether the coupon came out (never on this printer, whose
                     // status tells it)
};
void PrintTo(const CasoQueda& c, std::ostream* os) {
    *os << c.passo;
}

class FechamentoQuedaPassoTest : public FechamentoPendenteFixture,
                                 public ::testing::WithParamInterface<CasoQueda> {};

// Killed at any step after the printer's close, the next start finishes the sale: one cash posting, the
// coupon once in the day coupon file, the marks gone (the cash was posted twice when the kill came
// between the postings and the mark's removal).
TEST_P(FechamentoQuedaPassoTest, ProximaAberturaConcluiUmaVez) {
    const CasoQueda& c = GetParam();
    std::unique_ptr<QProcess> filho(testsupport::startChild("fecha_e_morre_no_passo", {c.passo}));
    ASSERT_TRUE(filho->waitForFinished(120000));
    ASSERT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();
    libs->impressora.sincroniza();
    ASSERT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    ASSERT_TRUE(QFile::exists(pendente()));

    if (c.perguntado)
        dialogs.answer("O fechamento do Cupom 000001 foi interrompido. O cupom foi fechado na impressora?",
                       vcl::mrYes);
    dialogs.answer("A venda do Cupom 000001, fechado na impressora antes da interrupção, foi concluída.",
                   vcl::mrOk);
    abreTela();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(caixa(), QStringList{"000001 15/03/2024 VENDA  50 1.1.01 500"});
    EXPECT_EQ(saldos(), QStringList{"15/03/2024 50  50"});
    EXPECT_EQ(cab("CTRL_LCTCX").toInt(), 500);
    EXPECT_EQ(linhasDoCupom("000001"), (QStringList{"0000", "0001", "9999"}));
    EXPECT_FALSE(QFile::exists(pendente()));
    EXPECT_FALSE(QFile::exists(win::programFolder() + QStringLiteral("/CupomAberto.txt")));
    EXPECT_TRUE(tela->Bbtn_abrir->isEnabled());

    // The workstation sells on.
    vendeCinquenta();
    EXPECT_EQ(caixa().size(), 2);
    EXPECT_EQ(linhasDoCupom("000002"), (QStringList{"0000", "0001", "9999"}));
}

INSTANTIATE_TEST_SUITE_P(Passos, FechamentoQuedaPassoTest,
                         ::testing::Values(CasoQueda{"fechado", false}, CasoQueda{"lancado", false},
                                           CasoQueda{"diario", false}),
                         testsupport::caseNames([](const CasoQueda& c) { return c.passo; }));

class FechamentoRecusadoTest : public FechamentoPendenteFixture,
                               public ::testing::WithParamInterface<bool> {};

// The database refuses the postings after the printer closed the coupon. The sale is finished before the
// next coupon opens (or at the next start): its cash posted once and the coupon once in the day coupon
// file. While it cannot be finished no other coupon opens. (The next sale used to remove the pending mark,
// so the cash was never posted, and the coupon went into the day file at the close and at the recovery.)
TEST_P(FechamentoRecusadoTest, ConcluidaAntesDaProximaVenda) {
    const bool reinicia = GetParam();
    abreTela();
    caixaRecusado();
    {
        TodasAsCaixas caixas;
        vendeCinquenta();
        ASSERT_EQ(caixas.textos.size(), 2) << caixas.textos.join('|').toStdString();
        EXPECT_TRUE(caixas.textos[0].contains("disco cheio"));
        EXPECT_TRUE(caixas.textos[1].contains("foi fechado na impressora, mas a venda não foi concluída"));
    }
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_TRUE(QFile::exists(pendente()));
    EXPECT_TRUE(tela->Bbtn_abrir->isEnabled());

    // Still refused: F5 opens nothing, and says why.
    {
        TodasAsCaixas caixas;
        teclas(tela->Bbtn_abrir, "{F5}");
        ASSERT_EQ(caixas.textos.size(), 2) << caixas.textos.join('|').toStdString();
        EXPECT_TRUE(caixas.textos[0].contains("disco cheio"));
        EXPECT_EQ(caixas.textos[1], "A venda do Cupom 000001, interrompida no fechamento, ainda não foi "
                                    "concluída: nenhuma outra venda é aberta ou fechada antes dela. Tente de "
                                    "novo.");
    }
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_FALSE(tela->CupomAberto);
    EXPECT_TRUE(QFile::exists(pendente()));

    caixaAceito();
    dialogs.answer("A venda do Cupom 000001, fechado na impressora antes da interrupção, foi concluída.",
                   vcl::mrOk);
    if (reinicia) {
        tela->hide();
        delete tela;
        abreTela();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    vendeCinquenta(); // F5 finishes the first sale before it opens the second coupon
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(caixa(), (QStringList{"000001 15/03/2024 VENDA  50 1.1.01 500",
                                    "000002 15/03/2024 VENDA  50 1.1.01 501"}));
    EXPECT_EQ(linhasDoCupom("000001"), (QStringList{"0000", "0001", "9999"}));
    EXPECT_EQ(linhasDoCupom("000002"), (QStringList{"0000", "0001", "9999"}));
    EXPECT_FALSE(QFile::exists(pendente()));
}

INSTANTIATE_TEST_SUITE_P(Momentos, FechamentoRecusadoTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "NovaAbertura" : "ProximoCupom");
                         });

} // namespace

} // namespace vendabalcaotest
