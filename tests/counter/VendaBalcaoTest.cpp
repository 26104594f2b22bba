// The counter-sale screen as a cashier uses it: the coupon opened with F5, items typed, scanned and chosen,
// the totals and the printer's tax codes, and the paths that must leave the sale consistent.
#include "VendaBalcaoFixture.h"

#include "core/Liberacao.h"
#include "core/VerSenha.h"
#include "counter/BuscarClientes.h"
#include "counter/ConsultaClientesFinanceiro.h"
#include "counter/DialogosVenda.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/PageControl.h"
#include "support/CaseName.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QStatusBar>

namespace vendabalcaotest {

using testsupport::focusName;

namespace {

class VendaBalcaoTest : public VendaBalcaoFixture {};

// F5 opens a coupon for a walk-in: the printer's number, control 101 from "CTR" at 100 (left at 102),
// the header with series "CF", this workstation and today's date; the focus waits in the product field.
TEST_F(VendaBalcaoTest, F5AbreCupomParaConsumidor) {
    abreTela();
    EXPECT_TRUE(tela->Bbtn_abrir->isEnabled());
    EXPECT_FALSE(tela->ErroAliquotas);
    teclas(tela->Bbtn_abrir, "{F5}");
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);
    EXPECT_EQ(cab("CONTROLE").toInt(), 101);
    EXPECT_EQ(cab("NRO_NOTA").toString(), "000001");
    EXPECT_EQ(cab("SER_NOTA").toString(), "CF");
    EXPECT_EQ(cab("MAQUINA").toString(), "Máquina 01");
    EXPECT_EQ(cab("DT_EMISS").toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(cab("CFOP").toString(), "5102");
    EXPECT_EQ(cab("CONTA").toString(), "1.1.01");
    EXPECT_TRUE(cab("COD_CLIENTE").isNull());
    f->wwtbl_mestre->Refresh();
    ASSERT_TRUE(f->wwtbl_mestre->Locate("MST_CADS", {"CTR"}));
    EXPECT_EQ(f->wwtbl_mestre->FieldByName("MST_PROX").AsInteger(), 102);
    EXPECT_EQ(tela->lbl_cupom->text(), "Cupom 000001");
    EXPECT_EQ(focusName(), "Edit_Produto");
    EXPECT_FALSE(tela->Bbtn_abrir->isEnabled());
    EXPECT_FALSE(tela->bbtn_sair->isEnabled());
    EXPECT_TRUE(tela->CupomAberto);
    EXPECT_EQ(tela->Bbtn_cancelacupom->text(), "&Cancela Venda");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// With the customer-pick marker the pick comes first; a confirmed customer is on the header and in the
// customer field; a cancelled pick opens nothing on the printer.
TEST_F(VendaBalcaoTest, F5AbreCupomParaClienteEscolhido) {
    linha(f->wwtbl_clientes, {{"CODIGO", "000015"}, {"NOME", "JOSE DA SILVA"}, {"CIDADE", "LAGES"}});
    root.touch("c/Sistema/CupomCliente.qv");
    abreTela();
    quandoAbrir<counter::TFBuscaCliente>([](counter::TFBuscaCliente& d) {
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton); // "Sair": no customer
    });
    teclas(tela->Bbtn_abrir, "{F5}");
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_TRUE(tela->Bbtn_abrir->isEnabled());

    quandoAbrir<counter::TFBuscaCliente>([](counter::TFBuscaCliente& d) {
        quandoAbrir<counter::TConsulta_Clientes>(
            [](counter::TConsulta_Clientes& c) { QTest::mouseClick(c.BitBtn3, Qt::LeftButton); });
        testsupport::typeKeys(d.Localizar1, "JOSE{Enter}");
    });
    teclas(tela->Bbtn_abrir, "{F5}");
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);
    EXPECT_EQ(cab("COD_CLIENTE").toString(), "000015");
    EXPECT_EQ(cab("NOME_CLI").toString(), "JOSE DA SILVA");
    EXPECT_EQ(tela->Cliente1->text(), "000015");
    EXPECT_EQ(tela->LabelCliente->text(), "JOSE DA SILVA");
}

// Items typed with the offered price and a quantity: the rows, the printer's items on its tax codes and
// the header total after each item. "123" is looked up as "000123" (ZERO on).
TEST_F(VendaBalcaoTest, ItensDigitadosRegistradosComTotais) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123", "2");
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 25.0);
    EXPECT_EQ(tela->DBEdit_total->text(), "25,00");
    item("777", "1.5");
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 27.98); // 1,5 x 1,99 = 2,985, cut as printed
    EXPECT_EQ(tela->DBEdit_total->text(), "27,98");
    item("001234", "0,5");
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 32.98);
    EXPECT_EQ(tela->DBEdit_total->text(), "32,98");
    EXPECT_EQ(itensGravados(),
              (QStringList{"1 000123 2 12,5 25", "2 000777 1,5 1,99 2,98", "3 001234 0,5 10 5"}));
    EXPECT_EQ(itensImpressora(), (QStringList{"0000000000123 T03 2 x 12.5", "0000000000777 T01 1.5 x 1.99",
                                              "0000000001234 I1 0.5 x 10"}));
    EXPECT_EQ(tela->ContaItens, 3);
    // After an item the product field has the cursor with its yellow and its hint (its Enter ran, the
    // focus being sent there by the quantity's exit).
    EXPECT_EQ(focusName(), "Edit_Produto");
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->Edit_Produto->palette().color(QPalette::Active, QPalette::Base), QColor(0xFF, 0xFF, 0x80));
    EXPECT_TRUE(tela->Bar->currentMessage().startsWith("F2+Inicial para Busca"))
        << tela->Bar->currentMessage().toStdString();
    EXPECT_TRUE(tela->BBtn_cancelaUlt->isEnabled());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// Every product sold gets the coupon's date as its last sale, also one sold again further on; a later
// date already stored stays.
TEST_F(VendaBalcaoTest, ProdutosDoCupomRecebemDataDaUltimaVenda) {
    auto ultimaVenda = [&](const char* codigo) {
        return f->wwtbl_produto->Lookup("CODIGO", {codigo}, "ULTM_VENDA").toDate();
    };
    auto marca = [&](const char* codigo, QDate data) {
        ASSERT_TRUE(f->wwtbl_produto->Locate("CODIGO", {codigo}));
        f->wwtbl_produto->Edit();
        f->wwtbl_produto->FieldByName("ULTM_VENDA").SetAsDate(data);
        f->wwtbl_produto->Post();
    };
    marca("000123", QDate(2024, 1, 10));
    marca("000777", QDate(2024, 4, 1));
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123");
    EXPECT_EQ(ultimaVenda("000123"), QDate(2024, 3, 15));
    item("777");
    item("001234", "0,5");
    item("123");
    EXPECT_EQ(ultimaVenda("000777"), QDate(2024, 4, 1));
    EXPECT_EQ(ultimaVenda("001234"), QDate(2024, 3, 15));
    EXPECT_EQ(ultimaVenda("000888"), QDate());
    EXPECT_EQ(itensGravados().size(), 4);
    EXPECT_EQ(ultimaVenda("000123"), QDate(2024, 3, 15));
}

// A product without a tax row is refused before the printer sees it; the next item takes its sequence
// number. "Não Registra" drops a pending item the same way.
TEST_F(VendaBalcaoTest, SemTributoENaoRegistraDeixamVendaConsistente) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123");
    dialogs.answer("Alíquota deste Produto não Cadastrada na Impressora", vcl::mrOk);
    item("888");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(tela->ItemCancelar, "2");
    teclas(tela->Edit_Produto, "777{Enter}");
    teclas(tela->EditVlr, "{Enter}");
    teclas(tela->Edit1, "{Enter}");
    ASSERT_TRUE(tela->BBtn_naoregistra->isEnabled());
    QTest::mouseClick(tela->BBtn_naoregistra, Qt::LeftButton);
    item("777");
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5", "2 000777 1 1,99 1,99"}));
    EXPECT_EQ(itensImpressora(), (QStringList{"0000000000123 T03 1 x 12.5", "0000000000777 T01 1 x 1.99"}));
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 14.49);
}

// A product with tax rows of other states: the line's rates come from the firm's state's row, the printer's
// tax code from the product's first row, whichever state sorts first; a product with only another state's
// row gets no rate, which the printer refuses.
TEST_F(VendaBalcaoTest, TributoDeOutroEstadoDaSoOCodigoDaImpressora) {
    auto outroEstado = [&](const char* codigo, const char* uf, const char* tributo, double icms) {
        linha(f->tbl_prdtrib, {{"COD_PROD", codigo},
                               {"UF", uf},
                               {"TRIBUTO", tributo},
                               {"PERC_ICM", icms},
                               {"COD_STRIB", "040"}});
    };
    outroEstado("000123", "PR", "Isento", 0);     // sorts before SC
    outroEstado("000777", "SP", "Isento", 0);     // sorts after SC
    outroEstado("000888", "PR", "Tributado", 12); // no SC row
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123");
    item("777");
    dialogs.answer("Alíquota não programada !", vcl::mrOk);
    item("888");
    item("001234", "0,5");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(itensImpressora(), (QStringList{"0000000000123 I1 1 x 12.5", "0000000000777 T01 1 x 1.99",
                                              "0000000001234 I1 0.5 x 10"}));
    EXPECT_EQ(itensGravados(),
              (QStringList{"1 000123 1 12,5 12,5", "2 000777 1 1,99 1,99", "3 001234 0,5 10 5"}));
    bde::Table t;
    t.SetDatabaseName("KALMIRO1");
    t.SetTableName("VENDITEM.DB");
    t.SetIndexFieldNames("CONTROLE;SEQ_PRODUTO");
    t.Open();
    QStringList taxas;
    for (t.First(); !t.Eof(); t.Next())
        taxas << t.FieldByName("PERC_ICMS").AsString() + QLatin1Char(' ') +
                     t.FieldByName("COD_SITTRIB").AsString();
    EXPECT_EQ(taxas, (QStringList{"7 000", "18 000", " 000"})); // an exempt product carries no rate
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 19.49);
}

// An item the printer refuses is not on the coupon: its row goes, the total leaves it out, and the next
// item takes its number, which is the printer's, so that "Cancela Itens" cancels the same item on both. A
// quantity of 0 is refused before the printer.
TEST_F(VendaBalcaoTest, ItemRecusadoNaoDeslocaANumeracao) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123");
    dialogs.answer("Quantidade Inválida. Verifique", vcl::mrOk);
    item("777", "0");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(focusName(), "Edit1");
    EXPECT_FALSE(tela->Bbtn_registra->isEnabled());
    tela->Edit1->selectAll();
    libs->impressora.simulaFalha(ecf::Falha::Recusa, 55, 1);
    dialogs.answer("Erro de Execução na Função. Verifique!", vcl::mrOk);
    teclas(tela->Edit1, "1{Enter}");
    if (tela->Bbtn_registra->isEnabled()) QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5"}));
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 12.5);
    EXPECT_EQ(focusName(), "Edit_Produto");

    item("001234", "2");
    item("777");
    EXPECT_EQ(itensGravados(),
              (QStringList{"1 000123 1 12,5 12,5", "2 001234 2 10 20", "3 000777 1 1,99 1,99"}));
    EXPECT_EQ(itensImpressora(), (QStringList{"0000000000123 T03 1 x 12.5", "0000000001234 I1 2 x 10",
                                              "0000000000777 T01 1 x 1.99"}));
    dialogs.input("2", "Entre com o Item a ser Cancelado:");
    QTest::mouseClick(tela->BBtn_cancelaUlt, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    libs->impressora.sincroniza();
    ASSERT_EQ(libs->impressora.itens().size(), 3);
    EXPECT_TRUE(libs->impressora.itens()[1].cancelado);
    EXPECT_EQ(libs->impressora.itens()[1].codigo, "0000000001234");
    EXPECT_EQ(itensGravados(),
              (QStringList{"1 000123 1 12,5 12,5", "2 001234 2 10 20 C", "3 000777 1 1,99 1,99"}));
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 14.49);
}

// A refused opening leaves the screen idle: the reason in the printer's words, "F5 - Abrir" and "Sair"
// ready, no product field to type in, and the button opens the coupon the next time.
TEST_F(VendaBalcaoTest, AberturaRecusadaDeixaATelaParada) {
    abreTela();
    libs->impressora.simulaFalha(ecf::Falha::Recusa, 5, 1);
    dialogs.answer("Erro de Execução na Função. Verifique!", vcl::mrOk)
        .answer("O cupom não foi aberto: Comando recusado pela impressora", vcl::mrOk);
    teclas(tela->Bbtn_abrir, "{F5}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(cab("CONTROLE").toInt(), 0) << "no header";
    EXPECT_TRUE(tela->Bbtn_abrir->isEnabled());
    EXPECT_TRUE(tela->bbtn_sair->isEnabled());
    EXPECT_FALSE(tela->Edit_Produto->isEnabled());
    EXPECT_FALSE(tela->CupomAberto);
    EXPECT_EQ(focusName(), "Bbtn_abrir");
    // F5 waits for a printer operation that went through; the button opens at once.
    QTest::mouseClick(tela->Bbtn_abrir, Qt::LeftButton);
    EXPECT_EQ(cab("CONTROLE").toInt(), 101);
    EXPECT_TRUE(tela->Edit_Produto->isEnabled());
    item("123");
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5"}));
}

// A coupon left open on the printer (the program stopped mid-sale): F5 on the screen opened again meets
// the printer's "coupon open" error (10) and resumes that coupon's sale, but only this workstation's.
class CupomAbertoTest : public VendaBalcaoFixture {
protected:
    void SetUp() override {
        VendaBalcaoFixture::SetUp();
        parametros({{"IMPRESSORA", "Bematech"}});
        // Another workstation's sale carrying the same coupon number, written before ours.
        bde::Table v, itens;
        v.SetDatabaseName("KALMIRO1");
        v.SetTableName("VENDDEVO.DB");
        linha(&v, {{"CONTROLE", 50}, {"NRO_NOTA", "000001"}, {"SER_NOTA", "CF"}, {"MAQUINA", "Máquina 02"}});
        itens.SetDatabaseName("KALMIRO1");
        itens.SetTableName("VENDITEM.DB");
        for (int seq = 1; seq <= 5; ++seq)
            linha(&itens, {{"CONTROLE", 50},
                           {"SEQ_PRODUTO", seq},
                           {"COD_PRODUTO", "000777"},
                           {"MAQUINA", "Máquina 02"}});
    }
    // Coupon 000001 with two items, then the screen gone without closing it.
    void vendaInterrompida() {
        abreTela();
        teclas(tela->Bbtn_abrir, "{F5}");
        ASSERT_EQ(cab("NRO_NOTA").toString(), "000001");
        item("123");
        item("777", "2");
        tela->hide();
        delete tela;
        core::UltimoErroECF = 0;
    }
    // F5 on the screen opened again; the printer's refusal is shown by its component.
    void reabreComF5() {
        abreTela();
        dialogs.answer(vcl::mrOk);
        teclas(tela->Bbtn_abrir, "{F5}");
        EXPECT_EQ(core::UltimoErroECF, 10);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(tela->lbl_cupom->text(), "Cupom 000001");
    }
    const QStringList daOutra{"1 000777   ", "2 000777   ", "3 000777   ", "4 000777   ", "5 000777   "};
};

// The screen opened again goes on with this workstation's coupon at once: F5 is not needed (nor offered).
TEST_F(CupomAbertoTest, RetomaAVendaDestaMaquina) {
    vendaInterrompida();
    abreTela();
    EXPECT_EQ(tela->lbl_cupom->text(), "Cupom 000001");
    EXPECT_FALSE(tela->Bbtn_abrir->isEnabled());
    EXPECT_EQ(focusName(), "Edit_Produto");
    EXPECT_EQ(tela->ContaItens, 2);
    item("123", "3");
    EXPECT_EQ(itensGravados(), (daOutra + QStringList{"1 000123 1 12,5 12,5", "2 000777 2 1,99 3,98",
                                                      "3 000123 3 12,5 37,5"}));
    EXPECT_EQ(itensImpressora(), (QStringList{"0000000000123 T03 1 x 12.5", "0000000000777 T01 2 x 1.99",
                                              "0000000000123 T03 3 x 12.5"}));
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 53.98);
}

// This workstation is now another one: the only sale of the open coupon's number is not its own and is
// never resumed; an item typed then is refused and touches no sale.
TEST_F(CupomAbertoTest, NaoRetomaVendaDeOutraMaquina) {
    vendaInterrompida();
    maquina(QStringLiteral("Máquina 03"));
    reabreComF5();
    dialogs.answer("Não há cupom aberto. Abra o cupom com F5.", vcl::mrOk);
    teclas(tela->Edit_Produto, "777{Enter}");
    teclas(tela->EditVlr, "{Enter}");
    teclas(tela->Edit1, "{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(itensGravados(), (daOutra + QStringList{"1 000123 1 12,5 12,5", "2 000777 2 1,99 3,98"}));
    EXPECT_EQ(itensImpressora().size(), 2);
}

TEST_F(VendaBalcaoTest, SaidaDaQuantidadeDuasVezesFazUmItem) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    tela->Edit_Produto->setText("123");
    tela->Edit_ProdutoExit();
    tela->EditVlrEnter();
    tela->EditVlrExit();
    tela->Edit1Exit();
    tela->Edit1Exit();
    EXPECT_EQ(tela->ContaItens, 1);
    tela->Bbtn_registraClick();
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5"}));
}

// Each key's field is drawn yellow and the one left goes back to the light colour once the event loop
// turns, key after key and item after item, not only the first time.
TEST_F(VendaBalcaoTest, AmareloSegueOCampoItemAposItem) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    const QColor entrou(0xFF, 0xFF, 0x80), saiu(0xFF, 0xFF, 0xEA);
    const auto cor = [](QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Base); };
    struct Passo {
        QLineEdit* campo;
        const char* teclas;
        QLineEdit* entrado;
        QLineEdit* deixado;
    };
    for (int n = 1; n <= 2; ++n) {
        for (const Passo& p : {Passo{tela->Edit_Produto, "123{Enter}", tela->EditVlr, tela->Edit_Produto},
                               Passo{tela->EditVlr, "{Enter}", tela->Edit1, tela->EditVlr},
                               Passo{tela->Edit1, "{Enter}", tela->Edit_Produto, tela->Edit1}}) {
            teclas(p.campo, p.teclas);
            if (tela->Bbtn_registra->isEnabled()) QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(cor(p.entrado), entrou) << n << ' ' << p.entrado->objectName().toStdString();
            EXPECT_EQ(cor(p.deixado), saiu) << n << ' ' << p.deixado->objectName().toStdString();
        }
    }
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5", "2 000123 1 12,5 12,5"}));
}

// The customer field: "15" is customer 000015; the header, every item row and the coupon's customer lines
// take it, the totals stay; an overdue debt (before today only) is shown and the sale goes on.
TEST_F(VendaBalcaoTest, ClienteDoCupomEDebito) {
    linha(f->wwtbl_clientes, {{"CODIGO", "000015"},
                              {"NOME", "JOSE DA SILVA"},
                              {"ENDERECO", "RUA DAS FLORES 12"},
                              {"FONE", "4932221111"},
                              {"CIDADE", "LAGES"},
                              {"UF", "SC"},
                              {"CPF", "123.456.789-09"},
                              {"VENDEDOR", "000003"}});
    linha(f->tbl_ctareceb, {{"CONTROLE", 900},
                            {"COD_CLIENTE", "000015"},
                            {"VENCTO", QDate(2024, 3, 14)},
                            {"VALOR", 50.0},
                            {"VL_SALDO", 50.0}});
    linha(f->tbl_ctareceb, {{"CONTROLE", 901},
                            {"COD_CLIENTE", "000015"},
                            {"VENCTO", QDate(2024, 3, 15)},
                            {"VALOR", 30.0},
                            {"VL_SALDO", 30.0}});
    ajuste("DebitoCli", true);
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123", "2");
    item("777");
    f->ClienteCadastrado = true;
    dialogs.answer("Cliente não Cadastrado !!", vcl::mrOk);
    tela->Cliente1->setText("16");
    tela->Cliente1Exit();
    EXPECT_TRUE(cab("COD_CLIENTE").isNull());
    dialogs.answer("O Cliente está com o Débito Negativo de R$ 50,00", vcl::mrOk);
    tela->Cliente1->setText("15");
    tela->Cliente1Exit();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(tela->Cliente1->text(), "000015");
    EXPECT_EQ(cab("COD_CLIENTE").toString(), "000015");
    EXPECT_EQ(cab("NOME_CLI").toString(), "JOSE DA SILVA");
    EXPECT_EQ(cab("VENDEDOR").toString(), "000003");
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 26.99);
    EXPECT_EQ(tela->LabelCliente->text(), "JOSE DA SILVA");
    ASSERT_GE(tela->LinhasCupom.size(), 6);
    EXPECT_EQ(tela->LinhasCupom[0], QString("JOSE DA SILVA").leftJustified(38));
    EXPECT_EQ(tela->LinhasCupom[1], "RUA DAS FLORES 12        4932221111   ");
    EXPECT_EQ(tela->LinhasCupom[2], "LAGES            ");
    bde::Table itens;
    itens.SetDatabaseName("KALMIRO1");
    itens.SetTableName("VENDITEM.DB");
    itens.Open();
    for (itens.First(); !itens.Eof(); itens.Next())
        EXPECT_EQ(itens.FieldByName("COD_CLIENTE").AsString(), "000015");
}

// Both scale barcode formats, with the scale readers switched on.
TEST_F(VendaBalcaoTest, CodigosDeBalanca) {
    ajuste("Balanca", true);
    parametros({{"BALANCA", "Toledo"}});
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("2001234012505"); // by weight: 1,250 kg
    item("2000123000035"); // by unit: 3,00
    EXPECT_EQ(itensGravados(), (QStringList{"1 001234 1,25 10 12,5", "2 000123 3 12,5 37,5"}));

    parametros({{"BALANCA", "Urano"}});
    item("2123400012349"); // Urano: product 001234, amount 12,34 at 10,00 = 1,234
    EXPECT_EQ(itensGravados().value(2), "3 001234 1,234 10 12,34");
    EXPECT_EQ(itensImpressora().value(2), "0000000001234 I1 1.234 x 10");
}

// The line's value by the shop's scale: half a cent up with a Toledo or Filizola scale, cut without one
// (as the printer of each shop is set).
TEST_F(VendaBalcaoTest, ArredondamentoDaLinhaComoAImpressora) {
    produto("000999", "BALA", 1.99, "UN");
    tributo("000999", "Tributado", 7);
    parametros({{"BALANCA", "Filizola"}});
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("999", "1,5");
    parametros({{"BALANCA", ""}});
    item("999", "1,5");
    EXPECT_EQ(itensGravados(), (QStringList{"1 000999 1,5 1,99 2,99", "2 000999 1,5 1,99 2,98"}));
}

// The product query (F6) hands back its choice; F2 orders the product search.
TEST_F(VendaBalcaoTest, ProdutoEscolhidoNaConsulta) {
    testsupport::registraTela("TConsProduto", [this](testsupport::TelaDeTeste& t) {
        t.aoMostrar = [this] { tela->Edit_Produto->setText("000777"); };
    });
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    teclas(tela->Edit_Produto, "{F6}");
    EXPECT_EQ(tela->Edit_Produto->text(), "000777");
    teclas(tela->Edit_Produto, "{Enter}");
    teclas(tela->EditVlr, "{Enter}");
    teclas(tela->Edit1, "3{Enter}");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_EQ(itensGravados(), (QStringList{"1 000777 3 1,99 5,97"}));
    core::UnregisterForm("TConsProduto");
}

// F2 and the first letters drop the product list in name order; Enter there takes the product's code into
// the field, which keeps the focus; the item then goes on as a typed one. Esc closes the list choosing
// nothing. Either way the next letters no longer drop the list.
TEST_F(VendaBalcaoTest, ProdutoEscolhidoNaListaComF2) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    teclas(tela->Edit_Produto, "{F2}");
    EXPECT_TRUE(tela->Edit_Produto->AutoDropDown());
    testsupport::typeKeys(tela->Edit_Produto, "Q");
    ASSERT_TRUE(tela->Edit_Produto->DroppedDown());
    EXPECT_EQ(tela->wwtbl_produto->FieldByName("NOME").AsString(), "QUEIJO COLONIAL");
    testsupport::typeKeys(tela->Edit_Produto, "{Esc}");
    EXPECT_FALSE(tela->Edit_Produto->DroppedDown());
    EXPECT_FALSE(tela->Edit_Produto->AutoDropDown());
    EXPECT_NE(tela->Edit_Produto->text(), "001234");
    tela->Edit_Produto->clear();

    teclas(tela->Edit_Produto, "{F2}");
    testsupport::typeKeys(tela->Edit_Produto, "SAB");
    ASSERT_TRUE(tela->Edit_Produto->DroppedDown());
    EXPECT_EQ(tela->wwtbl_produto->FieldByName("NOME").AsString(), "SABAO EM BARRA");
    testsupport::typeKeys(tela->Edit_Produto, "{Enter}");
    EXPECT_FALSE(tela->Edit_Produto->DroppedDown());
    EXPECT_FALSE(tela->Edit_Produto->AutoDropDown());
    EXPECT_EQ(tela->Edit_Produto->text(), "000777");
    EXPECT_TRUE(tela->DBText_produto->isVisible());
    EXPECT_EQ(focusName(), "Edit_Produto");
    teclas(tela->Edit_Produto, "{Enter}");
    teclas(tela->EditVlr, "{Enter}");
    teclas(tela->Edit1, "2{Enter}");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_EQ(itensGravados(), (QStringList{"1 000777 2 1,99 3,98"}));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// The product's name shows from the product's Enter until the item is registered. Its second label sits in a
// box the screen keeps hidden; were the box shown, it would repeat the first label, text and visibility, from
// then on, and hidden again it follows nothing.
TEST_F(VendaBalcaoTest, NomeDoProdutoESuaRepeticao) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    QLabel* nome = tela->DBText_produto;
    QLabel* repetido = tela->DBText_produto1;
    QWidget* caixa = repetido->parentWidget();
    const auto estado = [&](QLabel* l) { return (l->isVisible() ? "visto " : "oculto ") + l->text(); };

    teclas(tela->Edit_Produto, "123{Enter}");
    EXPECT_EQ(estado(nome), "visto ARROZ 5KG");
    EXPECT_FALSE(repetido->isVisible());
    teclas(tela->EditVlr, "{Enter}");
    teclas(tela->Edit1, "{Enter}");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_FALSE(nome->isVisible());

    // Shown with the first label hidden, then through an item.
    caixa->show();
    EXPECT_TRUE(caixa->isVisible());
    EXPECT_FALSE(repetido->isVisible());
    EXPECT_EQ(repetido->text(), nome->text());
    teclas(tela->Edit_Produto, "777{Enter}");
    EXPECT_EQ(estado(nome), "visto SABAO EM BARRA");
    EXPECT_EQ(estado(repetido), "visto SABAO EM BARRA");
    teclas(tela->EditVlr, "{Enter}");
    teclas(tela->Edit1, "{Enter}");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_FALSE(repetido->isVisible());

    // Hidden, it is not kept up; shown again mid-item, it catches up with the first label.
    caixa->hide();
    teclas(tela->Edit_Produto, "1234{Enter}");
    EXPECT_EQ(estado(nome), "visto QUEIJO COLONIAL");
    caixa->show();
    EXPECT_EQ(estado(repetido), "visto QUEIJO COLONIAL");
    teclas(tela->EditVlr, "{Enter}");
    teclas(tela->Edit1, "{Enter}");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5", "2 000777 1 1,99 1,99", "3 001234 1 10 10"}));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// The product field draws what is typed in it as a field with text shaping would: a name or a code with
// letters keeps its kerning, and a scanned code of digits looks the same, also after a name.
TEST_F(VendaBalcaoTest, CampoDoProdutoDesenhaNomesECodigosComoSempre) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    QLineEdit* campo = tela->Edit_Produto;
    const auto comForma = [](QFont f) {
        f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() & ~QFont::PreferNoShaping));
        return f;
    };
    QFont semForma = campo->font();
    semForma.setStyleStrategy(QFont::PreferNoShaping);
    if (QFontMetrics(semForma).horizontalAdvance("AVAL") ==
        QFontMetrics(comForma(semForma)).horizontalAdvance("AVAL"))
        GTEST_SKIP() << "the screen's font has no kerning to lose";
    // The field as drawn, and drawn again with shaping: a grab runs no timer, so the cursor is the same.
    const auto desenhoComForma = [&] {
        const QFont fonte = campo->font();
        const QImage agora = campo->grab().toImage();
        campo->setFont(comForma(fonte));
        const QImage formado = campo->grab().toImage();
        campo->setFont(fonte);
        return agora == formado;
    };
    for (const char* texto : {"7891234567890", "AVAL", "FEIJAO PRETO", "78912AB", "000123", "1234"}) {
        campo->clear();
        teclas(campo, texto);
        ASSERT_EQ(campo->text(), texto);
        EXPECT_TRUE(desenhoComForma()) << texto;
    }
}

// Price checks: 0 and text that is no number keep the focus on the price; a price below cost plus 20 %
// needs the day's release code of the product.
TEST_F(VendaBalcaoTest, PrecoZeroInvalidoEAbaixoDoCusto) {
    produto("000555", "CANETA", 2.0, "UN", 10.0);
    tributo("000555", "Tributado", 7);
    ajuste("MenorCusto", true);
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    teclas(tela->Edit_Produto, "123{Enter}");
    dialogs.answer("Informe o Valor Unitário!", vcl::mrOk);
    tela->EditVlr->selectAll();
    teclas(tela->EditVlr, "0{Enter}");
    EXPECT_EQ(focusName(), "EditVlr");
    dialogs.answer("Informe o Valor Unitário!", vcl::mrOk);
    tela->EditVlr->setText("1,2,3");
    teclas(tela->EditVlr, "{Enter}");
    EXPECT_EQ(focusName(), "EditVlr");
    tela->EditVlr->clear();
    teclas(tela->EditVlr, "12.5{Enter}");
    EXPECT_EQ(tela->EditVlr->text(), "12,50");
    teclas(tela->Edit1, "{Enter}");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);

    teclas(tela->Edit_Produto, "555{Enter}");
    dialogs.answer("Valor de Venda menor que Preço de Custo!!!", vcl::mrOk)
        .answer("Deseja liberar item para Venda?", vcl::mrYes)
        .input("1234", "Digite a Senha:");
    teclas(tela->EditVlr, "{Enter}");
    EXPECT_EQ(focusName(), "EditVlr");
    const QString codigo = core::SenhaLiberacao("ESTOQUE", {"000555"}, QDate(2024, 3, 15));
    dialogs.answer("Valor de Venda menor que Preço de Custo!!!", vcl::mrOk)
        .answer("Deseja liberar item para Venda?", vcl::mrYes)
        .input(codigo, "Digite a Senha:");
    teclas(tela->EditVlr, "{Enter}");
    EXPECT_EQ(focusName(), "Edit1");
    teclas(tela->Edit1, "{Enter}");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5", "2 000555 1 2 2"}));
    EXPECT_EQ(dialogs.pending(), 0);
}

// A price above 99999 and a quantity above 9999 are asked again in the confirmation dialog, which shows the
// question and the amount typed; "Cancelar" sends the cashier back to the field with its text selected,
// "Continuar" goes on with the item.
TEST_F(VendaBalcaoTest, PrecoEQuantidadeGrandesConfirmados) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    QStringList vistos;
    const auto responde = [&vistos](bool continua) {
        quandoAbrir<counter::TFConfirma>([&vistos, continua](counter::TFConfirma& c) {
            vistos << c.Label1->text() + " " + c.Valor->text();
            QTest::mouseClick(continua ? c.BtnContinuar : c.BtnCancelar, Qt::LeftButton);
        });
    };
    teclas(tela->Edit_Produto, "123{Enter}");
    tela->EditVlr->selectAll();
    responde(false);
    teclas(tela->EditVlr, "100000{Enter}");
    EXPECT_EQ(focusName(), "EditVlr");
    EXPECT_EQ(tela->EditVlr->selectedText(), "100000,00");
    EXPECT_FALSE(tela->ValorConfirmado);
    responde(true);
    teclas(tela->EditVlr, "{Enter}");
    EXPECT_TRUE(tela->ValorConfirmado);
    EXPECT_EQ(focusName(), "Edit1");
    teclas(tela->Edit1, "{Enter}");
    EXPECT_EQ(focusName(), "Bbtn_registra");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 100000 100000"}));

    // 99999 itself is not asked.
    item("777", "9999");
    teclas(tela->Edit_Produto, "777{Enter}");
    teclas(tela->EditVlr, "{Enter}");
    tela->Edit1->selectAll();
    responde(false);
    teclas(tela->Edit1, "10000{Enter}");
    EXPECT_EQ(focusName(), "Edit1");
    EXPECT_EQ(tela->Edit1->selectedText(), "10000");
    EXPECT_FALSE(tela->Bbtn_registra->isEnabled());
    responde(true);
    teclas(tela->Edit1, "{Enter}");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);

    EXPECT_EQ(
        vistos,
        (QStringList{"Confirma o Valor do Produto? R$ 100000,00", "Confirma o Valor do Produto? R$ 100000,00",
                     "Confirma a Quantidade do Produto? 10000", "Confirma a Quantidade do Produto? 10000"}));
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 100000 100000", "2 000777 9999 1,99 19898,01",
                                            "3 000777 10000 1,99 19900"}));
    EXPECT_EQ(tela->ContaItens, 3);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// Market mode registers a product with its price and quantity 1 as soon as it leaves the product field
// (with automatic registration); F1 first leaves the item pending.
TEST_F(VendaBalcaoTest, ModoMercadoEF1) {
    ajuste("Mercado", true);
    parametros({{"REGISTRO", true}});
    abreTela();
    EXPECT_TRUE(tela->Automatico->isChecked());
    teclas(tela->Bbtn_abrir, "{F5}");
    teclas(tela->Edit_Produto, "123{Enter}");
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5"}));
    teclas(tela->Edit_Produto, "{F1}777{Enter}");
    EXPECT_EQ(focusName(), "EditVlr");
    EXPECT_EQ(itensGravados().size(), 1);
}

// The price-table menu (Ctrl+F1..F3) writes DoisPreco, and the next price offered follows it; clicking
// "Registro Automático" stores it in the parameters without leaving the row in edit.
TEST_F(VendaBalcaoTest, TabelaDePrecoERegistroAutomatico) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    QTest::keyClick(tela->Edit_Produto, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(f->T_AjusteSist->FieldByName("DoisPreco").AsString(), "2");
    teclas(tela->Edit_Produto, "123{Enter}");
    EXPECT_EQ(tela->EditVlr->text(), "13,50");
    QTest::keyClick(tela->EditVlr, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(f->T_AjusteSist->FieldByName("DoisPreco").AsString(), "1");
    QTest::mouseClick(tela->Automatico, Qt::LeftButton);
    EXPECT_TRUE(f->wwtbl_parametros->FieldByName("REGISTRO").AsBoolean());
    EXPECT_EQ(f->wwtbl_parametros->State(), bde::DataSetState::Browse);
}

// Tax rates not read: only "Sair" works.
TEST_F(VendaBalcaoTest, AliquotasNaoCarregadas) {
    libs->impressora.simulaFalha(ecf::Falha::ForaDeLinha);
    dialogs.answer(vcl::mrOk).answer("Problemas ao Carregar Alíquotas", vcl::mrOk);
    abreTela();
    libs->impressora.limpaFalha();
    EXPECT_TRUE(tela->ErroAliquotas);
    EXPECT_TRUE(dialogs.texts().contains("Problemas ao Carregar Alíquotas"));
    EXPECT_FALSE(tela->Bbtn_abrir->isEnabled());
    EXPECT_FALSE(tela->caderno_balcao->isEnabled());
    EXPECT_TRUE(tela->BitBtn1->isVisible());
    teclas(tela->bbtn_sair, "{F5}");
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
}

// A model the parameters name that no driver serves: one box that says so and which models have one (not
// "Problemas ao Carregar Alíquotas" twice), and the screen as without tax rates.
TEST_F(VendaBalcaoTest, ModeloSemDriverAvisadoUmaVez) {
    parametros({{"IMPRESSORA", "Schalter3.xx"}});
    dialogs.answer(vcl::mrOk);
    abreTela();
    ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join('|').toStdString();
    const QString aviso = dialogs.texts().first();
    for (const char* parte : {"\"Schalter3.xx\"", "não tem driver", "Bematech 2100", "Sweda ST120"})
        EXPECT_TRUE(aviso.contains(QString::fromUtf8(parte))) << parte << " " << aviso.toStdString();
    EXPECT_TRUE(tela->ErroAliquotas);
    EXPECT_FALSE(tela->Bbtn_abrir->isEnabled());
}

// The same screen shown a second time (as the main window does when it maximizes it): still one box.
TEST_F(VendaBalcaoTest, ModeloSemDriverAvisadoUmaVezAoMostrarDeNovo) {
    parametros({{"IMPRESSORA", "Schalter3.xx"}});
    dialogs.answer(vcl::mrOk);
    abreTela();
    tela->hide();
    tela->Show();
    QApplication::processEvents();
    ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(tela->ErroAliquotas);
    EXPECT_FALSE(tela->Bbtn_abrir->isEnabled());
}

// With "CANCELA" among the users the cancel button starts off; F12 with its password turns it on, F12
// again off; the page tabs never change the page.
TEST_F(VendaBalcaoTest, F12ECancelaEPaginasTravadas) {
    usuario("CANCELA", 5, "4321");
    abreTela();
    EXPECT_FALSE(tela->Bbtn_cancelacupom->isEnabled());
    quandoAbrir<core::TVerificaSenha>(
        [](core::TVerificaSenha& s) { testsupport::typeKeys(s.Edit1, "4321{Enter}"); });
    teclas(tela->Bbtn_abrir, "{F12}");
    EXPECT_TRUE(tela->Bbtn_cancelacupom->isEnabled());
    teclas(tela->Bbtn_abrir, "{F12}");
    EXPECT_FALSE(tela->Bbtn_cancelacupom->isEnabled());
    dialogs.answer("Senha Inválida!", vcl::mrOk);
    quandoAbrir<core::TVerificaSenha>(
        [](core::TVerificaSenha& s) { testsupport::typeKeys(s.Edit1, "0000{Enter}"); });
    teclas(tela->Bbtn_abrir, "{F12}");
    EXPECT_FALSE(tela->Bbtn_cancelacupom->isEnabled());
    EXPECT_FALSE(tela->caderno_balcao->SetActivePage(1, false));
    EXPECT_EQ(tela->caderno_balcao->ActivePageIndex(), 0);
}

// "FiltroCaixa.txt" with a date: the cash movements from that day while the screen is open; a first line
// that is no date filters nothing.
TEST_F(VendaBalcaoTest, FiltroDoCaixa) {
    root.touch("c/Sistema/FiltroCaixa.txt", "10/03/2024\r\n");
    abreTela();
    EXPECT_TRUE(f->wwTbl_MovCaixa->Filtered());
    EXPECT_EQ(f->wwTbl_MovCaixa->Filter(), "DATAMOV>='10/03/2024'");
    tela->Close();
    EXPECT_FALSE(f->wwTbl_MovCaixa->Filtered());

    root.touch("c/Sistema/FiltroCaixa.txt", "x' or 1=1 --\r\n");
    abreTela();
    EXPECT_FALSE(f->wwTbl_MovCaixa->Filtered());
}

// The "Cupom" button opens the screen when the module "BEMAVEND" allows the user's level.
TEST_F(VendaBalcaoTest, BotaoCupomVerificaModulo) {
    ajuste("Cupom1ou2", true);
    modulo("BEMAVEND", 3);
    core::NivelUsuario = 2;
    dialogs.answer(vcl::mrOk);
    f->Comando("BitBtn4Click");
    EXPECT_FALSE(filhasMdi().contains("Venda_balcao"));
    core::NivelUsuario = 5;
    f->Comando("BitBtn4Click");
    EXPECT_TRUE(filhasMdi().contains("Venda_balcao"));
    for (QWidget* w : f->findChildren<QWidget*>("Venda_balcao"))
        delete w;
}

} // namespace

} // namespace vendabalcaotest
