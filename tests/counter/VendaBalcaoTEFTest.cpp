// Card payment on the counter-sale screen, with our card-payment client running as a process of its own:
// the sale approved, its voucher in two copies on the fiscal printer and the confirmation; a refusal; a
// client that never answers; a transaction left pending by an earlier run; a reply to another request.
#include "VendaBalcaoFixture.h"

#include "counter/OpcoesTEF.h"
#include "counter/SelecionaCartao.h"
#include "counter/TelaOK.h"
#include "platform/tef/ClienteTEF.h"
#include "platform/tef/TEF.h"
#include "platform/win/CodePage.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTimer>

namespace vendabalcaotest {

namespace {

const QString kProblemas = QStringLiteral("Problemas na Transmissão/Validação TEF!");
const QString kImpressora = QStringLiteral("Impressora não responde.\r   Tentar novamente ?");

class VendaBalcaoTEFTest : public VendaBalcaoFixture {
protected:
    void SetUp() override {
        VendaBalcaoFixture::SetUp();
        counter::TTelaOK::Intervalo() = 30;
    }
    void TearDown() override {
        counter::TTelaOK::Intervalo() = 5000;
        VendaBalcaoFixture::TearDown();
    }

    // A coupon of 2 x ARROZ 5KG: 25,00.
    void cupomAberto() {
        abreTela();
        teclas(tela->Bbtn_abrir, "{F5}");
        item("123", "2");
        ASSERT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 25.0);
    }
    // The coupon closed on the printer and paid by card, as the closing does before the voucher.
    void fechaCupom() {
        ecf::ImpressoraEmulada& i = libs->impressora;
        i.sincroniza();
        ASSERT_TRUE(i.acrescimoDesconto(false, false, rtl::Currency()).ok());
        ASSERT_TRUE(i.efetuaPagamento(QStringLiteral("Cartao"), rtl::Currency::fromUnits(25)).ok());
        ASSERT_TRUE(i.terminaFechamento(QString()).ok());
    }
    QStringList bobina() { return win::readTextLines(libs->impressora.arquivoBobina()); }
    static int vezes(const QStringList& linhas, const QString& texto) {
        int n = 0;
        for (const QString& l : linhas)
            n += l.contains(texto) ? 1 : 0;
        return n;
    }
    QString respostaTEF() const { return win::mapPath(QStringLiteral("c:\\tef_disc")) + "/resp/IntPos.001"; }
    // Acts on each modal screen of the kind when it comes up (several may come, one after another), for as
    // long as the test lives.
    template <class T> void aCadaTela(std::function<void(T&)> acao) {
        auto* t = new QTimer(&vigia);
        QObject::connect(t, &QTimer::timeout, [acao] {
            if (auto* tela = qobject_cast<T*>(QApplication::activeModalWidget()); tela && tela->isVisible() &&
                                                                                 !tela->property("visto").toBool()) {
                tela->setProperty("visto", true);
                acao(*tela);
            }
        });
        t->start(5);
    }
    // A modal screen a test did not expect would hang it: closed and reported.
    static void semTelaModal(int ms) {
        QTimer::singleShot(ms, [] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "unexpected modal screen " << w->objectName().toStdString();
                w->close();
            }
        });
    }

    testsupport::TemposCurtosTEF tempos;
    QObject vigia;
};

// Approved: the voucher of 20 lines goes twice in a linked receipt of the coupon, 8 blank lines and the
// "Retire a 1ª Via" pause between the copies, then one confirmation; nothing is left in the folder.
TEST_F(VendaBalcaoTEFTest, AprovadaImprimeDuasViasEConfirma) {
    testsupport::ClienteTEF cliente({"--modo", "aprova", "--linhas", "20"});
    cupomAberto();
    tela->ValidaTEF();
    EXPECT_TRUE(tela->TEFAprovado);
    EXPECT_EQ(tela->Bar->currentMessage(), "TRANSACAO APROVADA");
    ASSERT_EQ(cliente.pedidos("CRT").size(), 1);
    EXPECT_TRUE(cliente.pedidos("CRT")[0].endsWith(" 003=2500"));

    fechaCupom();
    int pausas = 0;
    aCadaTela<counter::TTelaOK>([&](counter::TTelaOK& t) {
        ++pausas;
        EXPECT_EQ(t.Label1->text(), "Retire a 1ª Via");
        QTest::mouseClick(t.BtnOK, Qt::LeftButton);
    });
    EXPECT_TRUE(tela->ContinuaTEF());
    EXPECT_EQ(pausas, 1);
    EXPECT_TRUE(tela->TEFAprovado);
    EXPECT_FALSE(tela->PTEF->isVisible());
    EXPECT_FALSE(tela->PTEF2->isVisible());
    EXPECT_EQ(tela->ListBox1->count(), 20);
    EXPECT_EQ(tela->ListBox1->currentRow(), 0);
    EXPECT_EQ(tela->ListBox1->item(0)->text(), QStringLiteral("COMPROVANTE 1001 LINHA 01").leftJustified(48));

    const QStringList papel = bobina();
    EXPECT_EQ(vezes(papel, "COMPROVANTE CRÉDITO OU DÉBITO"), 1);
    EXPECT_EQ(vezes(papel, "COMPROVANTE 1001 LINHA 01"), 2);
    EXPECT_EQ(vezes(papel, "COMPROVANTE 1001 LINHA 20"), 2);
    const int fimPrimeira = papel.indexOf(QRegularExpression(".*COMPROVANTE 1001 LINHA 20.*"));
    const int inicioSegunda = papel.indexOf(QRegularExpression(".*COMPROVANTE 1001 LINHA 01.*"), fimPrimeira);
    EXPECT_EQ(inicioSegunda - fimPrimeira - 1, 8) << papel.mid(fimPrimeira, 12).join('\n').toStdString();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);

    EXPECT_EQ(cliente.pedidos("CNF"), QStringList{cliente.pedidos("CNF").value(0)});
    EXPECT_TRUE(cliente.pedidos("CNF").value(0).endsWith(" 010=REDE TESTE 027=FIN1001"));
    EXPECT_TRUE(cliente.pedidos("NCN").isEmpty());
    EXPECT_FALSE(QFile::exists(respostaTEF()));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

} // namespace

} // namespace vendabalcaotest
