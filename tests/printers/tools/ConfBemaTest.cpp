// The fiscal printer tools screen on two model families of the emulated printer.
#include "TelasFixture.h"

#include "platform/vcl/DBControls.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/Memo.h"
#include "printers/Impfisc.h"
#include "printers/tools/ConfBema.h"
#include "reports/SelecaoRelatorio.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace unidade_confbematest {

using printer_tools::TConfig_Bematech;
using testsupport::typeKeys;

// Runs the printer tools screen against an emulated fiscal printer and compares what the screen
// shows with the state reported through ecf(). The operator test runs once per Modelo as one
// continuous session: the coupon and reduction counters carry over between steps, so the readings,
// the Z and the fiscal memory depend on their order. Steps that open a second window hand
// comDialogo a function that works inside it. ConfBemaPortaTest holds cases outside the model
// list, which set their own printer name.
struct Modelo {
    const char* impressora;
    // Null means that the model accepts the symbol. It decides whether the currency step queues a
    // second answer or checks the emulator's symbol.
    const char* recusaMoeda; // the component's text when the model takes no currency symbol
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in Modelo's namespace;
// without it a parameter would be printed as raw bytes.
inline void PrintTo(const Modelo& m, std::ostream* os) {
    *os << m.impressora;
}

class ConfBemaTest : public telastest::TelasTest, public ::testing::WithParamInterface<Modelo> {
protected:
    // The settings go in before a test opens the screen. UF decides whether the day's items
    // without a rate are deferred or exempt, and the name given to maquina is the one expected in
    // the mapa row.
    void SetUp() override {
        TelasTest::SetUp();
        parametro("IMPRESSORA", QString::fromLatin1(GetParam().impressora));
        parametro("UF", QStringLiteral("SP"));
        ajuste("Mapa", true);
        maquina(QStringLiteral("CAIXA 1"));
    }
    testsupport::ScriptedDialogs dialogs;
};

// From opening the screen to the day's Z, every button as the operator uses it.
TEST_P(ConfBemaTest, OperatorRunsThePrinterFromTheScreen) {
    mapatest::diaDeVendas();
    TConfig_Bematech* tela = abre<TConfig_Bematech>("TConfig_Bematech");
    ASSERT_TRUE(tela);
    // An empty port becomes "1".
    EXPECT_EQ(f->wwtbl_parametros->FieldByName(QStringLiteral("IF_PORTA")).AsString(), QStringLiteral("1"));
    EXPECT_EQ(f->PrgFisc1->NumPorta(), 1);
    EXPECT_EQ(tela->Panel1->text(), QString::fromLatin1(GetParam().impressora));

    // Daylight saving: No does nothing.
    dialogs.answer(QStringLiteral("Confirma Entrada do Horário de Verao ?"), vcl::mrNo);
    clica(tela, "BitBtn3");
    EXPECT_FALSE(ecf().emHorarioVerao());
    dialogs.answer(QStringLiteral("Confirma Entrada do Horário de Verao ?"), vcl::mrYes);
    clica(tela, "BitBtn3");
    EXPECT_TRUE(ecf().emHorarioVerao());
    dialogs.answer(QStringLiteral("Confirma Saída do Horário de Verao ?"), vcl::mrYes);
    clica(tela, "BitBtn10");
    EXPECT_FALSE(ecf().emHorarioVerao());

    // Tax rates: out of range refused by the screen, 17,5 programmed, then listed.
    comDialogo(tela, "BitBtn1", [this](QWidget* d) {
        auto* e = d->findChild<QLineEdit*>(QStringLiteral("DBEdit_Aliq"));
        // The range excludes 0 and includes 100, so 0 and 100,01 lie at its two edges. Clearing
        // the field keeps refused text from running into the next value.
        for (const char* ruim : {"0", "-1", "100,01"}) {
            e->clear();
            typeKeys(e, QLatin1String(ruim));
            dialogs.answer(
                QStringLiteral("Alíquota deve ser Maior que Zero(0) e Menor ou Igual que Cem(100)"),
                vcl::mrOk);
            clica(d, "bbtn_grava");
        }
        e->clear();
        typeKeys(e, QStringLiteral("17,5"));
        clica(d, "bbtn_grava");
    });
    // The slot was not chosen on the screen, so the whole list is searched, skipping empty entries
    // before their rate is compared.
    bool programada = false;
    for (const ecf::Aliquota& a : ecf().aliquotas())
        programada = programada || (!a.vazia() && a.taxa == rtl::Currency::fromDouble(17.5));
    EXPECT_TRUE(programada);
    comDialogo(tela, "BitBtn4", [](QWidget* d) {
        auto* memo = d->findChild<vcl::TMemo*>(QStringLiteral("Memo_aliq"));
        // The text may arrive after the dialog is shown, so the test waits up to two seconds for
        // it.
        EXPECT_TRUE(QTest::qWaitFor([memo] { return !memo->Text().isEmpty(); }, 2000));
        const QString lista = d->findChild<vcl::TMemo*>(QStringLiteral("Memo_aliq"))->Text();
        EXPECT_TRUE(lista.contains(QStringLiteral(" - 17,50 %"))) << lista.toStdString();
        EXPECT_TRUE(lista.startsWith(QStringLiteral("Aliquota : 01 - "))) << lista.toStdString();
    });

    // Currency symbol: three characters refused, two sent.
    comDialogo(tela, "BitBtn2", [this](QWidget* d) {
        auto* e = d->findChild<QLineEdit*>(QStringLiteral("Edit_moeda"));
        typeKeys(e, QStringLiteral("R$$"));
        dialogs.answer(QStringLiteral("Moeda Deve possuir no Máximo 2 Dígitos"), vcl::mrOk);
        clica(d, "bbtn_grava");
        e->setText(QStringLiteral("R$"));
        // Two characters pass the screen's length check, so a refusal now comes from the
        // component.
        if (GetParam().recusaMoeda) dialogs.answer(QString::fromUtf8(GetParam().recusaMoeda), vcl::mrOk);
        clica(d, "bbtn_grava");
    });
    if (!GetParam().recusaMoeda) {
        EXPECT_EQ(ecf().moeda(), QStringLiteral("R$"));
    }

    // Partial totals, loaded twice: listed twice.
    comDialogo(tela, "BitBtn5", [](QWidget* d) {
        clica(d, "Btn_carregar");
        clica(d, "Btn_carregar");
        const QStringList linhas = d->findChild<vcl::TMemo*>(QStringLiteral("Memo_ttparc"))->Lines();
        EXPECT_EQ(linhas.filter(QStringLiteral("GRANDE TOTAL - ")).size(), 2);
        // The second load repeats this pair 24 lines further down, on 25. value() gives an empty
        // string past the end, so a short list fails the comparison instead of reading out of
        // range.
        EXPECT_EQ(linhas.value(1), QStringLiteral("01 - 000000000.00  |  02 - 000000000.00"));
        EXPECT_EQ(linhas.value(25), QStringLiteral("01 - 000000000.00  |  02 - 000000000.00"));
        EXPECT_EQ(linhas.value(19), QStringLiteral("09 - 000000000.00"));
    });

    // X reading.
    const int cooAntesX = ecf().coo();
    dialogs.answer(QStringLiteral("Confirma execução de Leitura X ?"), vcl::mrYes);
    clica(tela, "BitBtn7");
    // The reading is itself a numbered document and takes one COO.
    EXPECT_EQ(ecf().coo(), cooAntesX + 1);

    // Z with the day's mapa: the last coupon before it closes the mapa's range.
    const int cooAntesZ = ecf().coo();
    const int crz = ecf().crz();
    dialogs.answer(QStringLiteral("Confirma execução de Redução Z ?"), vcl::mrYes);
    clica(tela, "BitBtn6");
    EXPECT_EQ(ecf().crz(), crz + 1);
    // The range ends at the COO read before the Z. ICMS is 17% of 45,00 plus 12% of 8,00: 7,65 +
    // 0,96 = 8,61.
    EXPECT_EQ(mapas(), (QList<QVariantList>{{1, QStringLiteral("CAIXA 1"), 1, cooAntesZ, 1, 150.0, 8.61}}));

    // Fiscal memory by reductions.
    const int cooAntesMF = ecf().coo();
    comDialogo(tela, "BitBtn8", [](QWidget* d) {
        auto* grupo = d->findChild<reports::TRadioGroup*>(QStringLiteral("RadioGroup1"));
        grupo->Buttons(1)->click();
        auto* redI = d->findChild<vcl::TMaskEdit*>(QStringLiteral("MEdit_RedI"));
        auto* redF = d->findChild<vcl::TMaskEdit*>(QStringLiteral("MEdit_RedF"));
        EXPECT_TRUE(redI->isVisible());
        EXPECT_FALSE(d->findChild<vcl::TMaskEdit*>(QStringLiteral("MEdit_DataI"))->isVisible());
        // Reduction 1 is the Z made above, so this step has to follow it.
        typeKeys(redI, QStringLiteral("1"));
        typeKeys(redF, QStringLiteral("1"));
        clica(d, "bbtn_Imprime");
    });
    EXPECT_GT(ecf().coo(), cooAntesMF);

    // A second Z the same day is refused: no second row.
    vcl::DialogScript livre;
    // The texts shown are searched afterwards, so other messages around the expected one do not
    // matter.
    livre.answer(QStringLiteral("Confirma execução de Redução Z ?"), vcl::mrYes);
    clica(tela, "BitBtn6");
    EXPECT_TRUE(livre.texts().contains(
        QStringLiteral("A Redução Z não foi executada; o Mapa Resumo do dia não foi gravado.")))
        << livre.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mapas().size(), 1);
    tela->Close();
}

// The last argument names the runs after the model; GoogleTest needs such names unique and without
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Modelos, ConfBemaTest,
                         ::testing::Values(Modelo{"Bematech", nullptr},
                                           Modelo{"Schalter", "Comando Não Disponível na teSchalterSP"}),
                         [](const auto& info) { return std::string(info.param.impressora); });

class ConfBemaPortaTest : public telastest::TelasTest {};

// The port dialog stores the chosen port and asks the printer for its status on it.
TEST_F(ConfBemaPortaTest, PortDialogStoresThePortChosen) {
    parametro("IMPRESSORA", QStringLiteral("Bematech"));
    TConfig_Bematech* tela = abre<TConfig_Bematech>("TConfig_Bematech");
    ASSERT_TRUE(tela);
    comDialogo(tela, "BitBtn9", [](QWidget* d) {
        d->findChild<vcl::TDBRadioGroup*>(QStringLiteral("DBRadioGroup1"))->Buttons(2)->click();
    });
    EXPECT_EQ(f->wwtbl_parametros->FieldByName(QStringLiteral("IF_PORTA")).AsString(), QStringLiteral("2"));
    EXPECT_EQ(f->PrgFisc1->NumPorta(), 2);
    tela->Close();
}

// A model no driver serves: "Leitura X" and "Redução Z", confirmed, say so and print nothing.
TEST_F(ConfBemaPortaTest, ReadingsOnAModelWithoutDriverSaySo) {
    parametro("IMPRESSORA", QStringLiteral("Schalter3.xx"));
    TConfig_Bematech* tela = abre<TConfig_Bematech>("TConfig_Bematech");
    ASSERT_TRUE(tela);
    testsupport::ScriptedDialogs dialogs;
    for (const char* botao : {"BitBtn7", "BitBtn6"}) {
        // Answers given without a text go by position: the confirmation first, then the notice.
        dialogs.answer(vcl::mrYes);
        dialogs.answer(vcl::mrOk);
        clica(tela, botao);
    }
    // Two buttons with two dialogs apiece make four texts: 0 and 2 are the questions, 1 and 3 the
    // notices.
    ASSERT_EQ(dialogs.texts().size(), 4) << dialogs.texts().join('|').toStdString();
    for (int i : {1, 3})
        EXPECT_TRUE(dialogs.texts()[i].startsWith(
            "A impressora fiscal \"Schalter3.xx\", escolhida nos Parâmetros, não tem driver neste sistema"))
            << dialogs.texts()[i].toStdString();
    // Still zero: the emulator has numbered no document.
    EXPECT_EQ(ecf().coo(), 0);
    tela->Close();
}

} // namespace unidade_confbematest
