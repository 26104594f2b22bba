// An order typed on the order screen of a new shop (no default fiscal codes, products at 18 % and 12 %, the
// customer's state typed in lower case) and turned into a nota from the main menu's screens: the code typed
// in the import is the nota's and the goods leave the stock; printing the nota changes no amount; the
// menu's "Importa Pedido na Nota" asks which order and, with no default code, which fiscal code.
#include "PedidoFixture.h"

#include "notas/Auto0021.h"
#include "notas/EmitirNota.h"
#include "notas/ImpressaoPrevia.h"
#include "notas/Notas.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Settings.h"
#include "printers/printfast.h"
#include "reports/SelecaoRelatorio.h"

#include <QRadioButton>

namespace pedidostest {

namespace {

class PedidoNaNotaLojaNovaTest : public PedidoFixture {
protected:
    notas::TVenda_devol* nota = nullptr;

    void SetUp() override {
        PedidoFixture::SetUp();
        if (HasFatalFailure()) return;
        notas::RegistraNotas();
        win::Settings::setValue(QStringLiteral("SaidaLPT1/Tipo"), QStringLiteral("Arquivo"));
        win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        parametro("UF", "SP");
        parametro("SERIE1", "1");
        parametro("SERIE2", "2");
        vendedor("000001", "MARIA VENDEDORA");
        cliente("000001", "JOSE DA SILVA", {{"UF", "sp"}, {"CIDADE", "CAMPINAS"}, {"CPF", "123.456.789-09"}});
        produto("000001", "ARROZ 5KG", 25.0);
        produto("000002", "OLEO 900ML", 8.0);
        for (const auto& [prod, icms] : {std::pair{"000001", 18.0}, std::pair{"000002", 12.0}})
            linha(f->tbl_prdtrib,
                  {{"COD_PROD", prod}, {"UF", "SP"}, {"PERC_ICM", icms}, {"COD_STRIB", "000"}});
        linha(f->wwTbl_cfop, {{"CODIGO", "5102"},
                              {"DESCRICAO", "VENDA DE MERCADORIA"},
                              {"CALC_ICMS", "Sim"},
                              {"CALC_IPI", "Sim"},
                              {"CALC_FUNR", "Não"},
                              {"FORA_ESTB", "Não"}});
        tipoPagamento("DINHEIRO");
    }
    void TearDown() override {
        core::UnregisterForm(QStringLiteral("TVenda_devol"));
        PedidoFixture::TearDown();
    }

    // P00001: 2 of 000001 at 25,00 with 10 % off and 3 of 000002 at 8,00.
    void digitaPedido() {
        abre();
        novoPedido("000001");
        item("000001", "2", {}, "10");
        item("000002", "3");
        clica(tela->Bbtn_grava);
        ASSERT_EQ(valor("ACADPEDD.DB", "CODIGO", "P00001", "VLR_TOTAL").toDouble(), 69.0);
    }
    void abreNota() {
        nota = telaDoComando<notas::TVenda_devol>(QStringLiteral("Item_VendDevClick"));
        ASSERT_NE(nota, nullptr);
    }
    static double saldo(const QString& produto) {
        return valor("ACADPROD.DB", "CODIGO", produto, "SALDO_ATU").toDouble();
    }
};

// The box proposes nothing (a new shop has no default codes) and the import asks for one; the code typed,
// 5102, is the nota's, so the goods leave: stock 100 - 2 and 100 - 3, two exits in the movements. The nota
// is worth the order (69,00) before and after "&Imprime ".
TEST_F(PedidoNaNotaLojaNovaTest, CodigoDigitadoFicaNaNotaEEstoqueSai) {
    digitaPedido();
    abreNota();
    clica(nota->RG_Processo->Buttons(notas::TVenda_devol::ImportacaoPedido));
    clica(nota->bbtn_incluir);
    ASSERT_EQ(focusName(), "Edit_Pedd");
    dialogs.answer(QStringLiteral("É necessário informar Código Fiscal"), vcl::mrOk);
    typeKeys(nota, "P00001{Enter}");
    ASSERT_EQ(focusName(), "Edit_cfop");
    EXPECT_TRUE(nota->Edit_cfop->text().isEmpty());
    typeKeys(nota, "5102{Enter}");
    // The series box offers the first series; leaving it imports.
    clica(nota->MEdit_serie);
    EXPECT_EQ(nota->MEdit_serie->Text().trimmed(), "1");
    typeKeys(nota, "{Enter}");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(focusName(), "wwDBLCD_cliente") << dialogs.texts().join('|').toStdString();
    clica(nota->bbtn_grava);

    EXPECT_EQ(linhas("VENDDEVO.DB", "PEDD_IMP", "P00001", {"SER_NOTA", "CFOP", "TOT_NOTA"}),
              QStringList{"1 5102 69"});
    EXPECT_DOUBLE_EQ(saldo("000001"), 98);
    EXPECT_DOUBLE_EQ(saldo("000002"), 97);
    EXPECT_EQ(linhas("MVTOPROD.DB", "DATA", "15/03/2024", {"PRODUTO", "ENTRADA", "SAIDA"}),
              (QStringList{"000001 0 2", "000002 0 3"}));

    const QByteArray impresso = notastest::impressoPelaPrevia(
        []() -> printers::TPFPreview* {
            return notas::FImprimir ? notas::FImprimir->PrintFast1->PreviewAtual() : nullptr;
        },
        [this] { clica(nota->BBtn_ImpNF); }, root.path() + QStringLiteral("/saidas/LPT1.prn"));
    EXPECT_TRUE(impresso.contains("69,00"));
    EXPECT_EQ(linhas("VENDDEVO.DB", "PEDD_IMP", "P00001", {"NRO_NOTA", "TOT_NOTA", "VL_DESC"}).value(0),
              QStringLiteral("000001 69 5"));
}

// "Importa Pedido na Nota" of the main menu asks which order (proposing the last one) and, with no default
// fiscal code, the nota's code; the order becomes a nota under its own code.
TEST_F(PedidoNaNotaLojaNovaTest, ImportaPedidoNaNotaDoMenuPerguntaPedidoECodigo) {
    digitaPedido();
    parametro("SERIE2", "M10");
    dialogs.input(QStringLiteral("P00001"), QStringLiteral("Entre com o Número do Pedido a ser Importado:"));
    dialogs.input(QStringLiteral("5102"), QStringLiteral("Código Fiscal da Nota do Pedido P00001:"));
    dialogs.answer(QStringLiteral("Importação Completa!!!"), vcl::mrOk);
    f->Comando(QStringLiteral("btrelatorioClick"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(linhas("VENDDEVO.DB", "PEDD_IMP", "P00001", {"NRO_NOTA", "SER_NOTA", "CFOP"}),
              QStringList{"P00001 M10 5102"});
    EXPECT_EQ(valor("ACADPEDD.DB", "CODIGO", "P00001", "GERADO").toString(), "Sim");
    EXPECT_DOUBLE_EQ(saldo("000001"), 98);
}

} // namespace

} // namespace pedidostest
