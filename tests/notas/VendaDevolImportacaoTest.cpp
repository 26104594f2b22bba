// Orders and coupons turned into notas on the sale screen, driven by keys on a new shop's data: an order
// with three items, a discount and installments imported; each refusal leaving nothing behind; the fiscal
// codes proposed; the internal transfer; the order-import request recorded under the order's code or
// refused; a coupon with two installments becoming an "M10" nota, another workstation's coupon of that
// number left alone.
#include "VendaDevolFixture.h"

#include "core/Auto0000.h"
#include "support/Child.h"

#include <QProcess>

#include <cstdio>
#include <memory>

namespace notastest {

namespace {

// A workstation importing the order 000045 as an operator does: imported and recorded (exit 0), or
// refused as already made into a nota (exit 3); anything else fails.
VALDORA_CHILD(importa_pedido_45) {
    vcl::DialogScript roteiro([](const QString&) {});
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    notas::RegistraNotas();
    QPointer<notas::TVenda_devol> tela = qobject_cast<notas::TVenda_devol*>(
        core::CreateRegisteredForm(QStringLiteral("TVenda_devol"), nullptr));
    tela->Show();
    if (!testsupport::showActive(tela)) return 5;
    QTest::mouseClick(tela->RG_Processo->Buttons(notas::TVenda_devol::ImportacaoPedido), Qt::LeftButton);
    QTest::mouseClick(tela->bbtn_incluir, Qt::LeftButton);
    testsupport::typeKeys(tela, QStringLiteral("45{Enter}"));
    int codigo = 6;
    QStringList caixas = roteiro.texts();
    if (caixas.isEmpty() && testsupport::focusName() == QLatin1String("wwDBLCD_cliente")) {
        QTest::mouseClick(tela->bbtn_grava, Qt::LeftButton);
        caixas = roteiro.texts();
        codigo = caixas.isEmpty() ? 0 : 4;
    } else if (caixas == QStringList{QStringLiteral("Pedido selecionado já gerou Nota Fiscal")}) {
        codigo = 3;
    }
    for (const QString& c : caixas)
        fprintf(stderr, "%s\n", qPrintable(c));
    delete tela.data();
    return codigo;
}

class VendaDevolImportacaoTest : public VendaDevolFixture {
protected:
    void SetUp() override {
        VendaDevolFixture::SetUp();
        dadosDePedidos();
    }

    // The order of three items of 1.4, a discount, two installments.
    void pedidoCompleto() {
        pedido("000045", "000001", "000001", {{"VL_DESC", 1234.5}, {"DATA_FATURA", QDate(2024, 3, 10)}});
        itemPedido("000045", 1, "000123", 1.4, 12.5);
        itemPedido("000045", 2, "7891234567895", 1.4, 8.0);
        itemPedido("000045", 3, "000777", 1.4, 2.0);
        parcelaPedido("000045", 1, QDate(2024, 4, 20), 100.0);
        parcelaPedido("000045", 2, QDate(2024, 5, 20), 150.0);
    }
    // "&Incluir" with "Importação Pedido/O.S." and the order typed in its box.
    void importa(const QString& codigo) {
        clica(tela->RG_Processo->Buttons(notas::TVenda_devol::ImportacaoPedido));
        clica(tela->bbtn_incluir);
        ASSERT_EQ(foco(), "Edit_Pedd");
        teclas(codigo + "{Enter}");
    }
    // The screen opened by a request: it serves it while being shown and closes itself afterwards.
    void abrePelaRequisicao(const QString& pedido) {
        f->ImportaPedido = true;
        f->PedidoImportar = pedido;
        core::ImportouPedido = false;
        tela = qobject_cast<notas::TVenda_devol*>(
            core::CreateRegisteredForm(QStringLiteral("TVenda_devol"), nullptr));
        ASSERT_TRUE(tela);
        tela->Show();
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_FALSE(tela) << "the screen closes after the request";
        EXPECT_FALSE(f->ImportaPedido);
    }
    static QString texto(bde::Table* t, const char* c) { return t->FieldByName(QLatin1String(c)).AsString(); }
    static int documentos() { return int(linhas(QStringLiteral("VENDDEVO.DB"), {"CONTROLE"}).size()); }
};

// The order's header, items with stock and taxes, the receivables taking the order's installments, the
// order marked; quantities summed exactly (1.4 three times is 4.2); a second import refused.
TEST_F(VendaDevolImportacaoTest, PedidoImportadoNaNota) {
    pedidoCompleto();
    abreTela();
    importa("45");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(foco(), "wwDBLCD_cliente") << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(tela->Edit_Pedd->text(), "000045");
    clica(tela->bbtn_grava);
    EXPECT_EQ(linhas("VENDDEVO.DB", {"SER_NOTA", "NRO_NOTA", "CFOP", "DT_EMISS", "COD_CLIENTE", "PEDD_IMP",
                                     "FPAGTO", "TPAGTO", "NTQUANTID", "TOT_NOTA", "CLI_FORN"}),
              QStringList{"M10  5101 10/03/2024 000001 000045 000001 BOLETO 4,2 250 Cliente"});
    EXPECT_EQ(campo("VENDDEVO.DB", "PEDD_IMP", "000045", "OBSERV2"),
              "Nº:000045 Vend:000001 Carga:12    Desconto Promocional: R$1.234,50");
    EXPECT_EQ(
        linhas("VENDITEM.DB",
               {"SEQ_PRODUTO", "COD_PRODUTO", "QUANTIDADE", "DT_NOTA", "PERC_ICMS", "VL_TOTAL", "TT_PBRUTO"},
               "SEQ_PRODUTO"),
        (QStringList{"1 000123 1,4 15/03/2024 17 17,5 7,28", "2 7891234567895 1,4 15/03/2024 17 11,2 7,28",
                     "3 000777 1,4 15/03/2024 17 2,8 7,28"}));
    EXPECT_DOUBLE_EQ(saldo("000123"), 48.6);
    EXPECT_DOUBLE_EQ(saldo("000777"), 48.6);
    EXPECT_EQ(linhas("CTARECEB.DB", {"DOCUMENTO", "VENCTO", "VALOR", "NOM_CLIENTE"}, "DOCUMENTO"),
              (QStringList{"000045/1 20/04/2024 100 CLIENTE DO PEDIDO",
                           "000045/2 20/05/2024 150 CLIENTE DO PEDIDO"}));
    EXPECT_EQ(campo("ACADPEDD.DB", "CODIGO", "000045", "GERADO"), "Sim");

    dialogs.answer(QStringLiteral("Pedido selecionado já gerou Nota Fiscal"), vcl::mrOk);
    importa("000045");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(documentos(), 1);
}

// Each refusal shows its message, puts the cursor in its box and writes nothing; with "M10" not an own
// series the series typed imports.
TEST_F(VendaDevolImportacaoTest, RecusasNaoGravamNada) {
    pedidoCompleto();
    pedido("000050", "000002", "000001"); // SC, on terms: its proposal 6108 is refused for a code typed 5102
    itemPedido("000050", 1, "000123", 1.0, 12.5);
    pedido("000051", "000001", "");
    itemPedido("000051", 1, "999999", 1.0, 1.0);
    abreTela();
    dialogs.answer(QStringLiteral("Pedido não Cadastrado"), vcl::mrOk);
    importa("777");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(foco(), "Edit_Pedd");
    // The next code typed over it in the box.
    dialogs.answer(QStringLiteral("Produto 999999 do Pedido/O.S. não Cadastrado. Importação cancelada."),
                   vcl::mrOk);
    tela->Edit_Pedd->selectAll();
    teclas("51{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(foco(), "Edit_Pedd");
    EXPECT_EQ(documentos(), 0);
    // A code typed in the CFOP box for the wrong state, then the proposal accepted.
    parametros({{"SERIE2", "2"}});
    dialogs.answer(QStringLiteral("Para Importar, Série deve ser 1 ou 2."), vcl::mrOk);
    tela->Edit_Pedd->selectAll();
    teclas("50{Enter}");
    EXPECT_EQ(tela->Edit_cfop->text(), "6108");
    ASSERT_EQ(foco(), "MEdit_serie");
    tela->Edit_cfop->setText("5102");
    dialogs.answer(QStringLiteral("Código Fiscal Inválido para este Cliente"), vcl::mrOk);
    tela->MEdit_serie->selectAll();
    teclas("2{Enter}");
    EXPECT_EQ(foco(), "Edit_cfop");
    EXPECT_EQ(documentos(), 0);
    tela->Edit_cfop->setText("6108");
    tela->MEdit_serie->setFocus();
    tela->MEdit_serie->selectAll();
    teclas("2{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(foco(), "wwDBLCD_cliente");
    EXPECT_EQ(linhas("VENDDEVO.DB", {"SER_NOTA", "CFOP", "PEDD_IMP"}), QStringList{"2 6108 000050"});
    EXPECT_DOUBLE_EQ(saldo("000123"), 49.0);
}

// The code proposed for the order's customer and payment, and the internal transfer "001840": CFOP 5.152
// whatever was proposed, its products' second stock raised.
TEST_F(VendaDevolImportacaoTest, CfopPropostoETransferencia) {
    pedido("000060", "000001", "");
    pedido("000061", "000001", "000001");
    pedido("000062", "000002", "");
    pedido("000063", "000002", "000001");
    abreTela();
    for (auto [codigo, proposta] : {std::pair{"60", "5102"}, std::pair{"61", "5101"}, std::pair{"62", "6102"},
                                    std::pair{"63", "6108"}}) {
        SCOPED_TRACE(codigo);
        importa(codigo);
        EXPECT_EQ(tela->Edit_cfop->text(), proposta);
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(texto(tela->wwtbl_venddevol, "CFOP"), proposta);
        clica(tela->bbtn_grava);
    }
    EXPECT_EQ(documentos(), 4);

    parametros({{"SERIE2", "M10"}});
    linha(f->wwtbl_pedidos, {{"CODIGO", "000070"}, {"CLIENTE", "001840"}, {"VLR_TOTAL", 10.0}});
    itemPedido("000070", 1, "000777", 3.0, 2.0);
    importa("70");
    EXPECT_EQ(dialogs.pending(), 0);
    clica(tela->bbtn_grava);
    EXPECT_EQ(campo("VENDDEVO.DB", "PEDD_IMP", "000070", "CFOP"), "5.152");
    EXPECT_EQ(campo("ACADPROD.DB", "CODIGO", "000777", "SALDO_ATU2").toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(saldo("000777"), 47.0);
}

// The order-import request: a plain order recorded under its code; a refused one (its code already a nota
// of the series) records nothing and reports the failure; an order not found closes the screen.
TEST_F(VendaDevolImportacaoTest, RequisicaoDeImportacao) {
    pedidoCompleto();
    pedido("000046", "000001", "");
    itemPedido("000046", 1, "000123", 2.0, 12.5);
    linha(f->tbl_venddevo, {{"CONTROLE", 3}, {"NRO_NOTA", "000046"}, {"SER_NOTA", "M10"}});
    struct Caso {
        const char* pedido;
        const char* mensagem;
        bool importou;
    };
    for (const Caso& c : {Caso{"000045", nullptr, true},
                          Caso{"000046",
                               "Já existe a Nota Fiscal 000046 da Série M10. Importação "
                               "cancelada.",
                               false},
                          Caso{"000099", "Pedido Não Encontrado !!!", false}}) {
        SCOPED_TRACE(c.pedido);
        if (c.mensagem) dialogs.answer(QString::fromUtf8(c.mensagem), vcl::mrOk);
        abrePelaRequisicao(QLatin1String(c.pedido));
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(core::ImportouPedido, c.importou);
    }
    EXPECT_EQ(linhas("VENDDEVO.DB", {"NRO_NOTA", "SER_NOTA", "PEDD_IMP"}, "NRO_NOTA"),
              (QStringList{"000045 M10 000045", "000046 M10 "}));
    EXPECT_EQ(campo("ACADPEDD.DB", "CODIGO", "000046", "GERADO"), "Não");
}

// A restricted order: the banner of a notice-only restriction, then the import; a wrong release password.
TEST_F(VendaDevolImportacaoTest, PedidoComRestricao) {
    pedidoCompleto();
    pedido("000047", "000001", "",
           {{"ENDERECO", "CLIENTE COM DEBITOS"}, {"NRO_NOTA", "S"}, {"SERV_SOL", "VER"}});
    itemPedido("000047", 1, "000123", 1.0, 12.5);
    dialogs.answer(QStringLiteral("*    *    *            ATENÇÃO             *    *    * \r\rVER"),
                   vcl::mrOk);
    abrePelaRequisicao(QStringLiteral("000047"));
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(core::ImportouPedido);
    EXPECT_EQ(campo("VENDDEVO.DB", "PEDD_IMP", "000047", "NRO_NOTA"), "000047");
}

// The counter's coupon with two installments becomes an "M10" nota waiting for its number, its stock left
// as it was; another workstation's coupon of the same number is not touched.
TEST_F(VendaDevolImportacaoTest, CupomViraNota) {
    linha(f->tbl_venddevo,
          {{"CONTROLE", 7}, {"NRO_NOTA", "004321"}, {"SER_NOTA", "CF"}, {"COD_CLIENTE", "000001"}});
    linha(f->tbl_venddevo,
          {{"CONTROLE", 8}, {"NRO_NOTA", "004321"}, {"SER_NOTA", "CF"}, {"COD_CLIENTE", "000002"}});
    for (int n : {1, 2}) {
        linha(f->tbl_ctareceb,
              {{"CONTROLE", 8}, {"DOCUMENTO", QStringLiteral("004321/%1").arg(n)}, {"VALOR", 10.0}});
        linha(f->tbl_ctareceb,
              {{"CONTROLE", 7}, {"DOCUMENTO", QStringLiteral("004321/%1").arg(n)}, {"VALOR", 10.0}});
    }
    f->CupomParaNota = true;
    f->CupomEscolhido = QStringLiteral("004321");
    f->CupomControle = 8;
    abreTela();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(foco(), "wwDBLCD_cliente");
    EXPECT_EQ(linhas("VENDDEVO.DB", {"CONTROLE", "NRO_NOTA", "SER_NOTA", "PEDD_IMP"}, "CONTROLE"),
              (QStringList{"7 004321 CF ", "8  M10 004321"}));
    EXPECT_EQ(linhas("CTARECEB.DB", {"CONTROLE", "DOCUMENTO"}, "CONTROLE;DOCUMENTO"),
              (QStringList{"7 004321/1", "7 004321/2", "8 /1", "8 /2"}));
    EXPECT_DOUBLE_EQ(saldo("000123"), 50.0);
    tela->Close();
    EXPECT_FALSE(f->CupomParaNota);

    // A coupon that is not there changes nothing.
    f->CupomParaNota = true;
    f->CupomEscolhido = QStringLiteral("009999");
    f->CupomControle = 0;
    dialogs.answer(QStringLiteral("Cupom 009999 não Encontrado !!!"), vcl::mrOk);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    abreTela();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhas("VENDDEVO.DB", {"CONTROLE", "SER_NOTA"}, "CONTROLE"), (QStringList{"7 CF", "8 M10"}));
}

// A coupon asked for by its number alone (no control number handed over), when two workstations' coupons
// share that number: the screen asks which, by control number, and converts that one only; a single coupon
// of the number is taken as it is.
TEST_F(VendaDevolImportacaoTest, CupomSemControlePerguntaQualQuandoDoisTemONumero) {
    linha(f->tbl_venddevo,
          {{"CONTROLE", 7}, {"NRO_NOTA", "004321"}, {"SER_NOTA", "CF"}, {"MAQUINA", "Máquina 01"}});
    linha(f->tbl_venddevo,
          {{"CONTROLE", 8}, {"NRO_NOTA", "004321"}, {"SER_NOTA", "CF"}, {"MAQUINA", "Máquina 02"}});
    linha(f->tbl_venddevo, {{"CONTROLE", 9}, {"NRO_NOTA", "004322"}, {"SER_NOTA", "CF"}});
    f->CupomParaNota = true;
    f->CupomEscolhido = QStringLiteral("004321");
    f->CupomControle = 0;
    dialogs.input(QStringLiteral("8"));
    abreTela();
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_TRUE(dialogs.shown().front().text.startsWith(
        QStringLiteral("Mais de um Cupom com este número. Informe o Controle:\n7 - Máquina 01")))
        << dialogs.shown().front().text.toStdString();
    EXPECT_EQ(linhas("VENDDEVO.DB", {"CONTROLE", "SER_NOTA"}, "CONTROLE"),
              (QStringList{"7 CF", "8 M10", "9 CF"}));
    tela->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    f->CupomParaNota = true;
    f->CupomEscolhido = QStringLiteral("004322");
    f->CupomControle = 0;
    abreTela();
    EXPECT_EQ(linhas("VENDDEVO.DB", {"CONTROLE", "SER_NOTA"}, "CONTROLE"),
              (QStringList{"7 CF", "8 M10", "9 M10"}));
}

// Two workstations importing one order at the same moment make one nota: the second finds the order marked.
TEST_F(VendaDevolImportacaoTest, DuasEstacoesImportamUmaVez) {
    pedidoCompleto();
    std::unique_ptr<QProcess> a(testsupport::startChild(QStringLiteral("importa_pedido_45")));
    std::unique_ptr<QProcess> b(testsupport::startChild(QStringLiteral("importa_pedido_45")));
    QList<int> codigos;
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        codigos << p->exitCode();
    }
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, (QList<int>{0, 3}));
    EXPECT_EQ(linhas("VENDDEVO.DB", {"PEDD_IMP"}), QStringList{"000045"});
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO"}).size(), 3);
    EXPECT_DOUBLE_EQ(saldo("000123"), 48.6);
}

} // namespace

} // namespace notastest
