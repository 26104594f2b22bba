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
            if (auto* tela = qobject_cast<T*>(QApplication::activeModalWidget());
                tela && tela->isVisible() && !tela->property("visto").toBool()) {
                tela->setProperty("visto", true);
                tela->activateWindow();
                QApplication::setActiveWindow(tela);
                EXPECT_TRUE(QTest::qWaitForWindowActive(tela));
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

// Declined: not approved, the client's message in the status bar, the refusal cancelled and removed.
TEST_F(VendaBalcaoTEFTest, RecusadaNaoAprova) {
    testsupport::ClienteTEF cliente({"--modo", "recusa"});
    cupomAberto();
    dialogs.answer(kProblemas, vcl::mrOk);
    tela->ValidaTEF();
    EXPECT_FALSE(tela->TEFAprovado);
    EXPECT_EQ(tela->Bar->currentMessage(), "TRANSACAO NEGADA");
    EXPECT_EQ(cliente.pedidos("NCN").size(), 1);
    EXPECT_TRUE(cliente.pedidos("CNF").isEmpty());
    EXPECT_FALSE(QFile::exists(respostaTEF()));
    EXPECT_EQ(dialogs.pending(), 0);
}

// No client at all: "TEF não está ativo " and nothing approved.
TEST_F(VendaBalcaoTEFTest, SemClienteNaoEstaAtivo) {
    tef::TTEF::TemposPadrao().tentativas = 3;
    cupomAberto();
    dialogs.answer("TEF não está ativo ", vcl::mrOk);
    tela->ValidaTEF();
    EXPECT_FALSE(tela->TEFAprovado);
    EXPECT_EQ(dialogs.pending(), 0);
}

// A client that takes the request and never answers: the screen keeps working, the wait panel offers to
// end it, a second click on "TEF" meanwhile does nothing, and ending the wait approves nothing.
TEST_F(VendaBalcaoTEFTest, ClienteMudoEncerradoPeloOperador) {
    testsupport::ClienteTEF cliente({"--modo", "silencio"});
    cupomAberto();
    bool painelVisivel = false;
    QTimer::singleShot(300, [&] {
        painelVisivel = tela->PEsperaTEF->isVisible();
        semTelaModal(200);
        tela->SpeedButton8->click();
        QTimer::singleShot(400, [&] { QTest::mouseClick(tela->BtnEncerraEsperaTEF, Qt::LeftButton); });
    });
    dialogs.answer(kProblemas, vcl::mrOk);
    tela->ValidaTEF();
    EXPECT_TRUE(painelVisivel);
    EXPECT_FALSE(tela->PEsperaTEF->isVisible());
    EXPECT_FALSE(tela->TEFAprovado);
    EXPECT_EQ(cliente.pedidos("CRT").size(), 1);
    EXPECT_EQ(cliente.pedidos("ATV").size(), 0); // the second click started nothing
    EXPECT_EQ(cliente.pedidos("NCN").size(), 1);
    EXPECT_EQ(dialogs.pending(), 0);
}

// The wait has a limit of its own: past it, nothing is approved.
TEST_F(VendaBalcaoTEFTest, EsperaTemLimite) {
    tef::TTEF::TemposPadrao().limiteRespostaMs = 200;
    testsupport::ClienteTEF cliente({"--modo", "silencio"});
    cupomAberto();
    dialogs.answer(kProblemas, vcl::mrOk);
    tela->ValidaTEF();
    EXPECT_FALSE(tela->TEFAprovado);
    EXPECT_EQ(dialogs.pending(), 0);
}

// A reply left by another request is no approval, whatever its status: it is cancelled and removed.
TEST_F(VendaBalcaoTEFTest, RespostaDeOutroPedidoRecusada) {
    testsupport::ClienteTEF cliente({"--modo", "antiga"});
    cupomAberto();
    dialogs.answer(kProblemas, vcl::mrOk);
    tela->ValidaTEF();
    EXPECT_FALSE(tela->TEFAprovado);
    const QStringList crt = cliente.pedidos("CRT");
    const QStringList ncn = cliente.pedidos("NCN");
    ASSERT_EQ(crt.size(), 1);
    ASSERT_EQ(ncn.size(), 1);
    EXPECT_TRUE(ncn[0].contains(" 012=1001"));
    EXPECT_FALSE(QFile::exists(respostaTEF()));
}

// An earlier run left an approved transaction unconfirmed: with the marker file the screen cancels it as
// it opens and shows what it cancelled.
TEST_F(VendaBalcaoTEFTest, PendenteCanceladaAoAbrir) {
    tef::TTEF::TemposPadrao().tentativas = 3; // nobody on network 0
    testsupport::ClienteTEF cliente({"--modo", "pendente", "--valor", "4590"});
    root.touch("c/Sistema/TEF.qv");
    abreTela();
    EXPECT_TRUE(tela->PMens->isVisible());
    EXPECT_EQ(tela->LMens1->text(), "Transação Cancelada");
    EXPECT_EQ(tela->LMens2->text(), "Documento Nro: 1001");
    EXPECT_EQ(tela->LMens3->text(), "Rede: REDE TESTE");
    EXPECT_EQ(tela->LMens4->text(), "Valor: R$ 45,90");
    const QStringList ncn = cliente.pedidos("NCN");
    ASSERT_EQ(ncn.size(), 1);
    EXPECT_TRUE(ncn[0].endsWith(" 010=REDE TESTE 012=1001 027=FIN1001"));
    EXPECT_FALSE(QFile::exists(respostaTEF()));
    QTest::mouseClick(tela->BtnMensOK, Qt::LeftButton);
    EXPECT_FALSE(tela->PMens->isVisible());
}

// Without the marker file the start leaves the client alone.
TEST_F(VendaBalcaoTEFTest, SemMarcadorNaoVerificaAoAbrir) {
    testsupport::ClienteTEF cliente({"--modo", "pendente"});
    abreTela();
    EXPECT_FALSE(tela->PMens->isVisible());
    EXPECT_TRUE(cliente.pedidos().isEmpty());
    EXPECT_TRUE(QFile::exists(respostaTEF()));
}

// The card payment of the current total on its own: request, voucher in two copies, confirmation; the pause
// between the copies ends by itself.
TEST_F(VendaBalcaoTEFTest, GeraTEFPagaOTotal) {
    testsupport::ClienteTEF cliente({"--modo", "aprova", "--linhas", "2"});
    cupomAberto();
    fechaCupom();
    tela->GeraTEF();
    EXPECT_TRUE(tela->TEFAprovado);
    ASSERT_EQ(cliente.pedidos("CRT").size(), 1);
    EXPECT_TRUE(cliente.pedidos("CRT")[0].endsWith(" 003=2500"));
    EXPECT_EQ(vezes(bobina(), "COMPROVANTE 1001 LINHA 01"), 2);
    EXPECT_EQ(cliente.pedidos("CNF").size(), 1);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// ---- the voucher on a printer that stops answering (the MP-20 model asks the printer for its status)

class VoucherImpressoraTest : public VendaBalcaoTEFTest {
protected:
    void SetUp() override {
        VendaBalcaoTEFTest::SetUp();
        parametros({{"IMPRESSORA", "Bematech"}});
        tef::TTEF::TemposPadrao().tentativas = 10;
    }
    // Approved and the coupon closed; the printer goes off as the pause between the copies comes.
    void aprovadaEImpressoraDesligaNaPausa() {
        cupomAberto();
        ASSERT_FALSE(tela->ErroAliquotas);
        tela->ValidaTEF();
        ASSERT_TRUE(tela->TEFAprovado);
        fechaCupom();
        counter::TTelaOK::Intervalo() = 3000; // closed by the operator here
        aCadaTela<counter::TTelaOK>([this](counter::TTelaOK& t) {
            libs->impressora.simulaFalha(ecf::Falha::ForaDeLinha);
            QTest::mouseClick(t.BtnOK, Qt::LeftButton);
        });
    }
};

// Boxes answered as the operator does, with the printer switched on again when the question comes.
class OperadorDaImpressora : public vcl::DialogHandler {
public:
    OperadorDaImpressora(ecf::ImpressoraEmulada& impressora, bool religa)
        : m_impressora(impressora), m_religa(religa), m_anterior(vcl::SetDialogHandler(this)) {}
    ~OperadorDaImpressora() override { vcl::SetDialogHandler(m_anterior); }
    vcl::DialogAnswer ask(const vcl::DialogRequest& r) override {
        textos << r.text;
        if (r.text != kImpressora) return {vcl::mrOk, {}};
        if (!m_religa) return {vcl::mrNo, {}};
        m_impressora.limpaFalha();
        return {vcl::mrYes, {}};
    }
    QStringList textos;

private:
    ecf::ImpressoraEmulada& m_impressora;
    bool m_religa;
    vcl::DialogHandler* m_anterior;
};

// Answer Yes: the linked receipt is closed, the voucher printed once more as a report, and confirmed.
TEST_F(VoucherImpressoraTest, ImpressoraVoltaReimprimeEConfirma) {
    testsupport::ClienteTEF cliente({"--modo", "aprova", "--linhas", "3"});
    aprovadaEImpressoraDesligaNaPausa();
    OperadorDaImpressora operador(libs->impressora, true);
    EXPECT_TRUE(tela->ContinuaTEF());
    EXPECT_TRUE(tela->TEFAprovado);
    EXPECT_EQ(operador.textos.count(kImpressora), 1) << operador.textos.join('|').toStdString();
    const QStringList papel = bobina();
    // The first copy, then the management report (this printer takes the report's first line only).
    EXPECT_EQ(vezes(papel, "COMPROVANTE 1001 LINHA 01"), 2) << papel.join('\n').toStdString();
    EXPECT_EQ(vezes(papel, "RELATÓRIO GERENCIAL"), 1);
    EXPECT_EQ(cliente.pedidos("CNF").size(), 1);
    EXPECT_TRUE(cliente.pedidos("NCN").isEmpty());
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
}

// Answer No: the transaction is cancelled at once, "Transação Cancelada" shows it, and the operator is told
// plainly that the sale is not paid.
TEST_F(VoucherImpressoraTest, ImpressoraNaoVoltaCancelaEAvisa) {
    testsupport::ClienteTEF cliente({"--modo", "aprova", "--linhas", "3"});
    aprovadaEImpressoraDesligaNaPausa();
    OperadorDaImpressora operador(libs->impressora, false);
    EXPECT_FALSE(tela->ContinuaTEF());
    libs->impressora.limpaFalha();
    EXPECT_FALSE(tela->TEFAprovado);
    EXPECT_FALSE(tela->PTEF->isVisible());
    EXPECT_EQ(tela->LMens1->text(), "Transação Cancelada");
    EXPECT_EQ(tela->LMens4->text(), "Valor: R$ 25,00");
    EXPECT_EQ(cliente.pedidos("NCN").size(), 1);
    EXPECT_TRUE(cliente.pedidos("CNF").isEmpty());
    ASSERT_FALSE(operador.textos.isEmpty());
    EXPECT_TRUE(operador.textos.last().contains("CANCELADO")) << operador.textos.join('|').toStdString();
    EXPECT_TRUE(operador.textos.last().contains("NÃO está paga"));
}

// ---- the card-payment menu of the "TEF" button

class MenuTEFTest : public VendaBalcaoTEFTest {
protected:
    void SetUp() override {
        VendaBalcaoTEFTest::SetUp();
        parametros({{"IMPRESSORA", "Daruma2"}});
        tef::TTEF::TemposPadrao().tentativas = 10;
    }
    void paraDeVigiar() {
        for (QTimer* t : vigia.findChildren<QTimer*>())
            delete t;
    }
};

// "Administrativo": the client's administrative voucher twice as a management report, confirmed.
TEST_F(MenuTEFTest, AdministrativoImprimeEConfirma) {
    testsupport::ClienteTEF cliente({"--modo", "aprova", "--linhas", "2"});
    abreTela();
    aCadaTela<counter::TFSelecionaCartao>(
        [](counter::TFSelecionaCartao& d) { testsupport::typeKeys(d.Image1, "{F1}"); });
    aCadaTela<counter::TOpcoesTEF>(
        [](counter::TOpcoesTEF& d) { QTest::mouseClick(d.BtnAdministrativo, Qt::LeftButton); });
    tela->SpeedButton8->click();
    EXPECT_EQ(tela->RedeTEF, 1);
    EXPECT_EQ(tela->OpcaoTEF, 2);
    EXPECT_EQ(cliente.pedidos("ADM").size(), 1);
    EXPECT_EQ(cliente.pedidos("CNF").size(), 1);
    EXPECT_EQ(vezes(bobina(), "COMPROVANTE 1001 LINHA 01"), 2);
    EXPECT_EQ(tela->LMens1->text(), "Comprovante Impresso!");
    EXPECT_FALSE(QFile::exists(respostaTEF()));
}

// "Saldo Refeisul": the balance voucher once; "Venda": the cheque query, nothing printed or confirmed.
TEST_F(MenuTEFTest, SaldoECheque) {
    testsupport::ClienteTEF cliente({"--modo", "aprova", "--linhas", "2"});
    abreTela();
    aCadaTela<counter::TFSelecionaCartao>(
        [](counter::TFSelecionaCartao& d) { QTest::mouseClick(d.Image1, Qt::LeftButton); });
    aCadaTela<counter::TOpcoesTEF>(
        [](counter::TOpcoesTEF& d) { QTest::mouseClick(d.BtnSaldo, Qt::LeftButton); });
    tela->SpeedButton8->click();
    EXPECT_EQ(tela->OpcaoTEF, 4);
    EXPECT_EQ(vezes(bobina(), "COMPROVANTE 1001 LINHA 01"), 1);
    EXPECT_EQ(cliente.pedidos("CNF").size(), 1);
    EXPECT_EQ(tela->LMens1->text(), "Comprovante Impresso!");

    teclas(tela->Bbtn_abrir, "{F5}");
    item("123", "2");
    paraDeVigiar();
    aCadaTela<counter::TFSelecionaCartao>(
        [](counter::TFSelecionaCartao& d) { QTest::mouseClick(d.Image1, Qt::LeftButton); });
    aCadaTela<counter::TOpcoesTEF>(
        [](counter::TOpcoesTEF& d) { QTest::mouseClick(d.BtnVenda, Qt::LeftButton); });
    tela->SpeedButton8->click();
    EXPECT_EQ(tela->OpcaoTEF, 3);
    ASSERT_EQ(cliente.pedidos("CHQ").size(), 1);
    EXPECT_TRUE(cliente.pedidos("CHQ")[0].endsWith(" 003=2500"));
    EXPECT_EQ(tela->LMens1->text(), "Cheque:25,00");
    EXPECT_EQ(cliente.pedidos("CNF").size(), 1);
    EXPECT_TRUE(QFile::exists(respostaTEF())); // left for the next pending check
}

// "Voltar" leaves the menu: only the pending check talked to the client.
TEST_F(MenuTEFTest, VoltarNaoFazNada) {
    testsupport::ClienteTEF cliente({"--modo", "aprova"});
    abreTela();
    aCadaTela<counter::TFSelecionaCartao>(
        [](counter::TFSelecionaCartao& d) { testsupport::typeKeys(d.Image1, "{F3}"); });
    aCadaTela<counter::TOpcoesTEF>([](counter::TOpcoesTEF& d) {
        EXPECT_EQ(d.Caption(), "TEF");
        QTest::mouseClick(d.BtnVoltar, Qt::LeftButton);
    });
    tela->SpeedButton8->click();
    EXPECT_EQ(tela->RedeTEF, 0);
    EXPECT_EQ(tela->OpcaoTEF, 99);
    QStringList tipos;
    for (const QString& p : cliente.pedidos())
        tipos << p.section(' ', 0, 0);
    EXPECT_EQ(tipos, QStringList{"ATV"}); // network 1's; nobody answers on network 0
}

// ---- the small dialogs

struct CasoTeclaCartao {
    const char* nome;
    const char* teclas;
    int rede; // -1: unchanged
    bool naoDisponivel;
};

void PrintTo(const CasoTeclaCartao& c, std::ostream* os) {
    *os << c.nome;
}

class SelecionaCartaoTest : public VendaBalcaoTEFTest,
                            public ::testing::WithParamInterface<CasoTeclaCartao> {};

TEST_P(SelecionaCartaoTest, TeclasEscolhemARede) {
    const CasoTeclaCartao& c = GetParam();
    abreTela();
    tela->RedeTEF = 7;
    if (c.naoDisponivel) dialogs.answer("Não Disponível!", vcl::mrOk);
    aCadaTela<counter::TFSelecionaCartao>([&c](counter::TFSelecionaCartao& d) {
        EXPECT_EQ(d.Caption(), "TEF - Cartão Crédito");
        testsupport::typeKeys(d.Image1, QString::fromLatin1(c.teclas));
        if (d.isVisible()) d.Close();
    });
    tela->SelecionaCartao();
    EXPECT_EQ(tela->RedeTEF, c.rede < 0 ? 7 : c.rede);
    EXPECT_EQ(dialogs.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Teclas, SelecionaCartaoTest,
    ::testing::Values(CasoTeclaCartao{"Enter", "{Enter}", 1, false}, CasoTeclaCartao{"F1", "{F1}", 1, false},
                      CasoTeclaCartao{"F3", "{F3}", 0, false}, CasoTeclaCartao{"F4", "{F4}", 0, false},
                      CasoTeclaCartao{"F2", "{F2}", -1, true}, CasoTeclaCartao{"F5", "{F5}", -1, true}),
    [](const auto& info) { return testsupport::caseName(info.param.nome); });

// The pause between the copies lasts 5 seconds and closes by itself.
TEST_F(VendaBalcaoTEFTest, PausaFechaSozinha) {
    EXPECT_EQ(counter::TTelaOK::Intervalo(), 30);
    counter::TTelaOK::Intervalo() = 5000;
    QPointer<counter::TTelaOK> pausa = new counter::TTelaOK(nullptr);
    pausa->show();
    EXPECT_EQ(pausa->Timer1->interval(), 5000);
    EXPECT_TRUE(pausa->Timer1->isActive());
    pausa->Timer1->stop();
    pausa->Close();
    counter::TTelaOK::Intervalo() = 40;
    QPointer<counter::TTelaOK> outra = new counter::TTelaOK(nullptr);
    EXPECT_EQ(outra->ShowModal(), vcl::mrOk);
}

} // namespace

} // namespace vendabalcaotest
