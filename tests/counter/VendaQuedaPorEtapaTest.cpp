// A sale killed at each of its steps, on each printer model: a child process drives the counter screen and
// is killed (SIGKILL, as a power cut) at the step, then the screen is opened again in this process, runs its
// own recovery and one more sale, and the day is checked against the printer by the same checker as a day at
// the counter.
#include "EtapasDaQueda.h"
#include "FechamentoFixture.h"

#include "counter/BemaVendRotinas.h"
#include "counter/SelecionaCartao.h"
#include "counter/TelaOK.h"
#include "platform/bde/Table.h"
#include "platform/ecf/Emulador.h"
#include "platform/tef/ClienteTEF.h"
#include "platform/tef/TEF.h"
#include "platform/vcl/DBControls.h"
#include "platform/win/CodePage.h"
#include "support/CaseName.h"
#include "support/Child.h"
#include "support/Modal.h"
#include "support/conferencia/ConfereDia.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <csignal>
#include <iostream>

namespace vendabalcaotest {

// A sale of two items, 123 x 2 and 777 x 3 (30,97), driven through the screen's handlers as the
// order-to-coupon form drives them: in cash paid 50 (args[1] "vista"), or on credit (args[1] "prazo") to
// customer 15 by seller 12 in the form 003060 (a down payment and two installments). The child dies at the
// step named in args[0]. It ends by itself (3) when the model never passes that step.
VALDORA_CHILD(venda_morre_na_etapa) {
    const queda::Etapa* etapa = queda::etapaDe(args.value(0));
    if (!etapa) return 2;
    const bool aPrazo = args.value(1) == QLatin1String("prazo");
    TodasAsCaixas caixas;
    testsupport::TemposCurtosTEF tempos;
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    auto principal = queda::PrincipalQueMorre(libs, etapa);
    auto* tela = new counter::TVenda_balcao(nullptr);
    queda::AbreCupomNoFilho(tela);
    queda::registra(tela, QStringLiteral("123"), QStringLiteral("2"));
    queda::registra(tela, QStringLiteral("777"), QStringLiteral("3"));
    tela->Edit_Produto->clear();
    tela->EditVlrEnter(); // the empty product field leads to the closing page
    if (queda::pagaComCartao(etapa->nome)) {
        counter::TTelaOK::Intervalo() = 30; // the pause between the voucher's copies ends by itself
        tela->wwtbl_vendas->FieldByName(QStringLiteral("TPAGTO")).SetValue(QStringLiteral("TEF"));
        testsupport::quandoAbrirModal<counter::TFSelecionaCartao>(
            [](counter::TFSelecionaCartao& d) { testsupport::typeKeys(d.Image1, "{Enter}"); });
    }
    if (aPrazo) {
        queda::APrazoPelosHandlers(tela);
    } else {
        tela->DBEdit_vlrPagoEnter();
        tela->DBEdit_vlrPago->setText(QStringLiteral("50"));
        tela->DBEdit_vlrPagoExit();
    }
    tela->BBtn_fechar2->setEnabled(true);
    queda::g_fechando = true;
    tela->BBtn_fechar2Click();
    std::cerr << caixas.textos.join('|').toStdString() << std::endl;
    return 3;
}

namespace {

using Caso = std::tuple<const char*, const char*, const char*>; // model, step, "vista" or "prazo"

// The shop writes the accounting program's day files.
class VendaQuedaPorEtapaTest : public FechamentoFixture, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        FechamentoFixture::SetUp();
        ajuste("Estoque", true);
        QDir().mkpath(win::mapPath(QStringLiteral("\\ZGA")));
    }
};

// Wherever the sale was killed, the screen opened again resumes or finishes it so that the next sale goes
// on, and the day agrees with the printer: every coupon closed is a sale once with its items and its cash
// (a credit sale with its installments, its down payment in the cash book, its payment form and seller),
// every coupon cancelled is cancelled in the tables, no sale is left without its coupon; the roll shows what
// the printer's memory holds, and the day files hold the coupons the printer closed.
TEST_P(VendaQuedaPorEtapaTest, DiaConfereComAImpressoraDepoisDaQueda) {
    const auto [modelo, etapa, tipo] = GetParam();
    const bool aPrazo = qstrcmp(tipo, "prazo") == 0;
    parametros({{"IMPRESSORA", modelo}});
    // The card client runs through the sale and the restart, as it does beside the program.
    testsupport::TemposCurtosTEF tempos;
    std::unique_ptr<testsupport::ClienteTEF> clienteTEF;
    if (queda::pagaComCartao(etapa))
        clienteTEF =
            std::make_unique<testsupport::ClienteTEF>(QStringList{"--modo", "aprova", "--linhas", "3"});
    std::unique_ptr<QProcess> filho(
        testsupport::startChild("venda_morre_na_etapa", {QLatin1String(etapa), QLatin1String(tipo)}));
    ASSERT_TRUE(filho->waitForFinished(120000));
    const bool morreu = filho->exitStatus() == QProcess::CrashExit;
    ASSERT_TRUE(morreu || filho->exitCode() == 3) << filho->readAllStandardError().toStdString();
    // Every model's card sale prints its voucher; some close the coupon in one command, with no subtotal.
    ASSERT_TRUE(morreu || !queda::pagaComCartao(etapa)) << filho->readAllStandardError().toStdString();
    if (!morreu) std::cout << modelo << ": a venda não passa pela etapa " << etapa << std::endl;

    CaixaQueOlhaAImpressora caixas(libs->impressora);
    abreTela();
    // The screen may tell the cashier to cancel the coupon it could not finish: so they do.
    if (caixas.textos.join('|').contains(QLatin1String("cancele o cupom"))) {
        QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton);
        ASSERT_FALSE(tela->CupomAberto) << caixas.textos.join('|').toStdString();
    }
    // One more sale: the coupon the screen resumed goes on, or a new one when it is idle. A credit sale
    // resumed closes as its installments were made: the cashier passes the whole closing page again.
    if (tela->CupomAberto && aPrazo) {
        teclas(tela->Edit_Produto, "{F3}");
        enterAte(tela->wwDBLCD_formapagto);
        digita(tela->wwDBLCD_formapagto, "{Enter}");
        QApplication::processEvents();
    } else {
        if (tela->CupomAberto) {
            item("777", "1");
            teclas(tela->Edit_Produto, "{F3}");
        } else {
            cupomNoFechamento({{"777", "1"}});
        }
        enterAte(tela->DBEdit_vlrPago);
        digita(tela->DBEdit_vlrPago, "{Enter}");
    }
    finaliza();
    EXPECT_FALSE(tela->CupomAberto) << caixas.textos.join('|').toStdString();

    // The printers whose status tells an open coupon say whether the interrupted closing closed it: the
    // cashier is not asked.
    if (QLatin1String(modelo) == QLatin1String("Bematech 2100") ||
        QLatin1String(modelo) == QLatin1String("Epson")) {
        EXPECT_FALSE(caixas.textos.join('|').contains("foi fechado na impressora?"))
            << caixas.textos.join('|').toStdString();
    }
    const conferencia::Resultado r =
        conferencia::ConfereDia(root.path(), QStringLiteral("COM1"), QStringLiteral("Máquina 01"));
    EXPECT_TRUE(r.confere()) << r.diferencas.join('\n').toStdString()
                             << "\ncaixas: " << caixas.textos.join('|').toStdString();
    // The card sale stands paid with its voucher: the client's approval confirmed, never cancelled.
    if (clienteTEF) {
        EXPECT_EQ(clienteTEF->pedidos("CNF").size(), 1);
        EXPECT_TRUE(clienteTEF->pedidos("NCN").isEmpty());
        libs->impressora.sincroniza();
        EXPECT_TRUE(
            win::readTextLines(libs->impressora.arquivoBobina()).join('\n').contains("COMPROVANTE 1001"));
    }
}

std::vector<Caso> casos() {
    // A credit sale's items go as a cash sale's do: its own steps are the installments and the closing.
    static const char* const soAVista[] = {"abertura",       "abertura_meio", "item1_gravado", "item1_meio",
                                           "item1_impresso", "item2_gravado", "item2_impresso", "cartao"};
    const auto aVista = [](const char* etapa) {
        return std::ranges::any_of(soAVista, [etapa](const char* e) { return qstrcmp(e, etapa) == 0; });
    };
    std::vector<Caso> r;
    for (const char* modelo : {"Bematech 2100", "Bematech", "Epson", "Sweda ST120"})
        for (const queda::Etapa& e : queda::kEtapas) {
            if (qstrcmp(e.nome, "parcelas") != 0) r.emplace_back(modelo, e.nome, "vista");
            if (!aVista(e.nome)) r.emplace_back(modelo, e.nome, "prazo");
        }
    // The card sale also on the model whose cash close pays by the card's index, and on the one whose
    // voucher is printed again in its own management report.
    for (const char* modelo : {"Bematech II", "Elgin"})
        r.emplace_back(modelo, "cartao", "vista");
    return r;
}

INSTANTIATE_TEST_SUITE_P(Modelos, VendaQuedaPorEtapaTest, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             QString n = QString::fromUtf8(std::get<0>(i.param)) + QLatin1Char('_') +
                                         QLatin1String(std::get<1>(i.param));
                             if (qstrcmp(std::get<2>(i.param), "prazo") == 0) n += QStringLiteral("_prazo");
                             n.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return n.toStdString();
                         });

// The printer closed the card-paid coupon, then stops answering before the voucher and the cashier gives
// up on it: the card is cancelled, never confirmed, and the sale is finished as the closed coupon it is
// (to be received another way), so the printer is free, the next sale closes and the day agrees.
class CartaoSemComprovanteTest : public FechamentoFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FechamentoFixture::SetUp();
        counter::TTelaOK::Intervalo() = 30; // the pause between the voucher's copies ends by itself
    }
    void TearDown() override {
        counter::TTelaOK::Intervalo() = 5000;
        libs->impressora.vigia = nullptr;
        FechamentoFixture::TearDown();
    }
    bool fechando = false; // the closing pressed, the printer's close not seen yet
};

TEST_P(CartaoSemComprovanteTest, VendaFechadaComoOCupomEOCartaoCancelado) {
    parametros({{"IMPRESSORA", GetParam()}});
    testsupport::TemposCurtosTEF tempos;
    tef::TTEF::TemposPadrao().tentativas = 10; // nobody answers on network 0
    testsupport::ClienteTEF clienteTEF({"--modo", "aprova", "--linhas", "3"});
    ecf::ImpressoraEmulada& impressora = libs->impressora;
    impressora.vigia = [&impressora, this](const ecf::ImpressoraEmulada& e,
                                           ecf::ImpressoraEmulada::Momento m) {
        if (fechando && m == ecf::ImpressoraEmulada::Momento::Depois &&
            e.documento() == ecf::Documento::Nenhum) {
            fechando = false;
            impressora.simulaFalha(ecf::Falha::ForaDeLinha);
        }
    };
    vendaNoFechamento({{"123", "2"}});
    bde::Table& v = *tela->wwtbl_vendas;
    if (v.State() == bde::DataSetState::Browse) v.Edit();
    v.FieldByName(QStringLiteral("TPAGTO")).SetValue(QStringLiteral("TEF"));
    ASSERT_EQ(tela->TipoPagamento->text(), "TEF");
    testsupport::quandoAbrirModal<counter::TFSelecionaCartao>(
        [](counter::TFSelecionaCartao& d) { testsupport::typeKeys(d.Image1, "{Enter}"); });
    CaixaQueOlhaAImpressora caixas(impressora);
    enterAte(tela->DBEdit_vlrPago);
    digita(tela->DBEdit_vlrPago, "{Enter}");
    fechando = true;
    finaliza();
    impressora.vigia = nullptr;
    impressora.limpaFalha(); // the printer switched on again
    ASSERT_FALSE(tela->CupomAberto) << caixas.textos.join('|').toStdString();
    EXPECT_TRUE(caixas.textos.join('|').contains("NÃO está paga")) << caixas.textos.join('|').toStdString();
    EXPECT_TRUE(clienteTEF.pedidos("CNF").isEmpty());
    EXPECT_EQ(clienteTEF.pedidos("NCN").size(), 1);

    // F5 goes by the printer's last answer, a failed one here: the cashier clicks "Abrir".
    QTest::mouseClick(tela->Bbtn_abrir, Qt::LeftButton);
    ASSERT_TRUE(tela->CupomAberto) << caixas.textos.join('|').toStdString();
    item("777", "1");
    teclas(tela->Edit_Produto, "{F3}");
    enterAte(tela->DBEdit_vlrPago);
    digita(tela->DBEdit_vlrPago, "{Enter}");
    finaliza();
    EXPECT_FALSE(tela->CupomAberto) << caixas.textos.join('|').toStdString();
    impressora.sincroniza();
    EXPECT_EQ(impressora.totaisDia().cupons, 2);
    const conferencia::Resultado r =
        conferencia::ConfereDia(root.path(), QStringLiteral("COM1"), QStringLiteral("Máquina 01"));
    EXPECT_TRUE(r.confere()) << r.diferencas.join('\n').toStdString()
                             << "\ncaixas: " << caixas.textos.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modelos, CartaoSemComprovanteTest,
                         ::testing::Values("Bematech 2100", "Bematech", "Bematech II"),
                         [](const auto& i) { return testsupport::caseName(i.param); });

} // namespace

} // namespace vendabalcaotest
