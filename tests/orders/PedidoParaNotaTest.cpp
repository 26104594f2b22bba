// A restricted order asked of the nota screen by the order-import request, with the real release prompt: a
// wrong password refuses it and records nothing; a release written by another workstation while the prompt
// waits imports it without a password.
#include "notas/VendaDevolFixture.h"

#include "core/Auto0000.h"
#include "orders/AutorizaPreco.h"
#include "orders/Pedidos.h"
#include "support/Child.h"

#include <QElapsedTimer>
#include <QProcess>

#include <memory>

namespace pedidostest {

namespace {

// The supervisor's workstation releasing the order named: its TPAGTO set to "Sim".
VALDORA_CHILD(libera_pedido_da_nota) {
    // The main form declares the shared tables of the data folder.
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    bde::Table t;
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(QStringLiteral("ACADPEDD.DB"));
    t.Open();
    if (!t.Locate(QStringLiteral("CODIGO"), {args.value(0)})) return 2;
    t.Edit();
    t.FieldByName(QStringLiteral("TPAGTO")).SetAsString(QStringLiteral("Sim"));
    t.Post();
    return 0;
}

class PedidoParaNotaTest : public notastest::VendaDevolFixture {
protected:
    void SetUp() override {
        VendaDevolFixture::SetUp();
        orders::RegistraPedidos();
        parametros({{"SERIE2", "M10"}});
        bde::Table* padrao = f->CFOP;
        if (!padrao->Active()) padrao->Open();
        if (padrao->IsEmpty())
            padrao->Append();
        else
            padrao->Edit();
        padrao->FieldByName(QStringLiteral("AvistaRS")).SetAsString(QStringLiteral("5102"));
        padrao->Post();
        usuarioComSenha("PEDIDO", "LIBERA");
        linha(f->wwtbl_pedidos, {{"CODIGO", "000080"},
                                 {"CLIENTE", "000001"},
                                 {"VLR_TOTAL", 25.0},
                                 {"ENDERECO", "CLIENTE COM TITULOS VENCIDOS"},
                                 {"GERADO", "Não"}});
        linha(f->wwtbl_pedditem, {{"PEDIDO", "000080"},
                                  {"SEQ", 1},
                                  {"COD_PRODUTO", "000123"},
                                  {"QUANTIDADE", 2.0},
                                  {"VL_UNITARIO", 12.5}});
    }
    void usuarioComSenha(const QString& nome, const QString& senha) { usuario(nome, 1, senha); }

    // The request served while the screen is shown; it closes itself.
    void pedeImportacao() {
        f->ImportaPedido = true;
        f->PedidoImportar = QStringLiteral("000080");
        core::ImportouPedido = false;
        tela = qobject_cast<notas::TVenda_devol*>(
            core::CreateRegisteredForm(QStringLiteral("TVenda_devol"), nullptr));
        ASSERT_TRUE(tela);
        tela->Show();
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_FALSE(tela);
        EXPECT_FALSE(f->ImportaPedido);
    }
};

// The restriction's question, then a wrong password: "Senha Inválida !!!", nothing recorded; then the
// release of another workstation ends the prompt's wait and the order is recorded under its code.
TEST_F(PedidoParaNotaTest, SenhaErradaELiberacaoDeOutraEstacao) {
    const QString pergunta = QStringLiteral("CLIENTE COM TITULOS VENCIDOS\rDeseja Continuar?");
    dialogs.answer(pergunta, vcl::mrYes);
    testsupport::quandoAbrirModal<orders::TFAutoriza>(
        [](orders::TFAutoriza& p) { testsupport::typeKeys(p.Edit1, QStringLiteral("ERRADA{Enter}")); });
    dialogs.answer(QStringLiteral("Senha Inválida !!!"), vcl::mrOk);
    pedeImportacao();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(core::ImportouPedido);
    EXPECT_TRUE(linhas(QStringLiteral("VENDDEVO.DB"), {QStringLiteral("CONTROLE")}).isEmpty());

    dialogs.answer(pergunta, vcl::mrYes);
    std::unique_ptr<QProcess> outra;
    testsupport::quandoAbrirModal<orders::TFAutoriza>([&outra](orders::TFAutoriza& p) {
        // The prompt is waiting: the other workstation releases the order now, and the prompt sees it.
        outra.reset(
            testsupport::startChild(QStringLiteral("libera_pedido_da_nota"), {QStringLiteral("000080")}));
        QPointer<orders::TFAutoriza> prompt(&p);
        QElapsedTimer relogio;
        relogio.start();
        while (prompt && prompt->isVisible() && prompt->ModalResult() == 0 && relogio.elapsed() < 120000)
            QTest::qWait(50);
    });
    pedeImportacao();
    ASSERT_TRUE(outra);
    if (outra->state() != QProcess::NotRunning) {
        ASSERT_TRUE(outra->waitForFinished(120000));
    }
    EXPECT_EQ(outra->exitCode(), 0);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(core::ImportouPedido);
    EXPECT_EQ(linhas(QStringLiteral("VENDDEVO.DB"), {QStringLiteral("NRO_NOTA"), QStringLiteral("PEDD_IMP")}),
              QStringList{"000080 000080"});
}

} // namespace

} // namespace pedidostest
