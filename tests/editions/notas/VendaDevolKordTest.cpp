// The Kord edition of the sale and return screen: opened by the main form's nota button when the edition is
// "Kord", it is the sale screen with the edition's options. The differences run as a table on both screens;
// a nota is then typed as a clerk types it, with the edition's stock routine, observation width, minimum
// stock warning and prices, and a coupon is turned into a nota through the main form's request fields.
#include "KordFixture.h"

#include "editions/notas/Auto0021Kord.h"
#include "platform/vcl/DBGrid.h"

#include <QLabel>

namespace kordtest {

namespace {

using VendaDevolKordTest = KordFixture;

// The main form's nota button opens the edition's screen when the edition is "Kord".
TEST_F(VendaDevolKordTest, BotaoDeNotaAbreAEdicao) {
    f->Comando("BitBtn8Click");
    ASSERT_TRUE(editions::Venda_devolKord);
    EXPECT_EQ(editions::Venda_devolKord->objectName(), "Venda_devolKord");
    EXPECT_EQ(editions::Venda_devolKord->windowTitle(), "Vendas e Devoluções");
    tela = editions::Venda_devolKord.data();
}

// What the edition lacks and what it adds, beside the sale screen: the second book, the currency, the
// payment type, the item edit, the prescription, carnê and order printouts, the order field of the
// complementary data; the service value with its description.
TEST_F(VendaDevolKordTest, ControlesDaEdicaoEDaTelaPadrao) {
    const struct {
        const char* controle;
        bool padrao, kord;
    } casos[] = {
        {"Tipo", true, false},
        {"wwDBLookupComboDlg1", true, false},
        {"Ind", true, false},
        {"DBEdit18", true, false},
        {"TipoPagamento", true, false},
        {"BBtn_EdReg", true, false},
        {"BitBtn1", true, false},
        {"BitBtn2", true, false},
        {"Button2", true, false},
        {"DBEdit17", true, false},
        {"DBEdit_vlrservico", false, true},
        {"Button1", false, true},
        {"wwDBLCD_CtaCx", true, true},
        {"DBEdit16", true, true},
    };
    for (bool kord : {false, true}) {
        SCOPED_TRACE(kord ? "Kord" : "padrão");
        abre(kord);
        for (const auto& c : casos) {
            auto* w = tela->findChild<QWidget*>(QLatin1String(c.controle));
            ASSERT_TRUE(w) << c.controle;
            EXPECT_EQ(!w->isHidden(), kord ? c.kord : c.padrao) << c.controle;
        }
        fecha(tela);
    }
}

// The header on both screens: the customer's seller brought (standard) or typed (Kord); the cash account
// given at the start (standard) or as its box is entered (Kord); a coupon double-clicked in the list refused
// silently (standard) or with its message (Kord), and refused the same way by the maintenance tab.
TEST_F(VendaDevolKordTest, CabecalhoEListaNasDuasTelas) {
    // A coupon of the counter, in the list.
    linha(f->Vendas,
          {{"CONTROLE", 90}, {"NRO_NOTA", "000050"}, {"SER_NOTA", "CF"}, {"COD_CLIENTE", "000001"}});
    for (bool kord : {false, true}) {
        SCOPED_TRACE(kord ? "Kord" : "padrão");
        abre(kord);
        ASSERT_TRUE(tela->wwtbl_venddevol->Locate("CONTROLE", {90}));
        if (kord) dialogs.answer("Cupom Fiscal não pode ser alterado !!!", vcl::mrOk);
        tela->wwDBGrid1DblClick();
        EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 0);
        if (kord) dialogs.answer("Cupom Fiscal não pode ser alterado !!!", vcl::mrOk);
        clicaAba(tela->AbaSuperior->tabBar(), 1);
        EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 0);
        EXPECT_EQ(dialogs.pending(), 0);

        if (kord)
            iniciaKord("1");
        else
            inicia("1");
        EXPECT_EQ(tela->wwtbl_venddevol->FieldByName("CONTA").AsString(), kord ? "" : "1.01.001");
        ASSERT_EQ(foco(), "wwDBLCD_cliente");
        teclas("1{Enter}{Enter}");
        ASSERT_EQ(foco(), "wwDBLCD_vendedor");
        EXPECT_EQ(tela->wwDBLCD_vendedor->text(), kord ? "" : "000001");
        teclas("1{Enter}5102{Enter}{Enter}");
        ASSERT_EQ(foco(), "wwDBLCD_CtaCx");
        EXPECT_EQ(tela->wwtbl_venddevol->FieldByName("CONTA").AsString(), "1.01.001");
        fecha(tela);
    }
}

// A nota typed on the Kord screen: the observation as wide as the layout prints it, the jump to the second
// line and from there to the carrier; the stock posted by the edition's routine (no day mark), changed by
// the difference when an item is entered again, refused beyond the stock; the minimum-stock warning that
// still proposes the price, a typed price kept; the item's name; the service value's ISS; then the tables.
TEST_F(VendaDevolKordTest, NotaDigitadaNaEdicao) {
    parametros({{"ESTQ_NEGAT", "Não"}, {"ALIQ_ISS", 5.0}});
    linha(f->wwtbl_produto, {{"CODIGO", "000555"},
                             {"NOME", "ADUBO NPK 10-10-10 SACO 50KG"},
                             {"PRECO_VEND", 90.0},
                             {"PRECO_CUST", 60.0},
                             {"SALDO_INI", 4.0},
                             {"SALDO_ATU", 4.0},
                             {"EST_MINIMO", 5.0}});
    bde::Table layout;
    layout.SetTableName("NOTAITEM.DB");
    layout.Open();
    for (auto [campo, tamanho] : {std::pair{"NRO_NOTA", 6}, std::pair{"OBSERV2", 90}}) {
        layout.Append();
        layout.FieldByName("NOME_NOTA").SetAsString("KORD");
        layout.FieldByName("CAMPO").SetAsString(QLatin1String(campo));
        layout.FieldByName("TAMANHO").SetAsFloat(tamanho);
        layout.Post();
    }
    abreKord();
    iniciaKord("1");
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    teclas("1{Enter}");
    if (foco() == QLatin1String("DBEdit_nomecli")) teclas("{Enter}");
    teclas("1{Enter}5102{Enter}");
    ASSERT_EQ(foco(), "wwDBLCD_formapagto");
    // The service value, reached by the mouse, with its ISS at 5 %.
    tela->DBEdit_vlrservico->setFocus();
    tela->DBEdit_vlrservico->selectAll();
    teclas("100{Enter}");
    EXPECT_DOUBLE_EQ(tela->wwtbl_venddevol->FieldByName("TOT_ISS").AsFloat(), 5.0);
    tela->wwDBLCD_CtaCx->setFocus();
    teclas("{Enter}");
    ASSERT_EQ(foco(), "DBEdit_dtsaida");
    teclas("{Enter}{Enter}1{Enter}{Enter}{Enter}S{Enter}{Enter}{Enter}{Enter}{Enter}");
    ASSERT_EQ(foco(), "DBEdit_obser");
    EXPECT_EQ(tela->DBEdit_obser->maxLength(), 90);
    teclas(QString(81, QLatin1Char('A')));
    EXPECT_EQ(foco(), "DBEdit16");
    teclas("SEGUNDA LINHA{Tab}");
    EXPECT_EQ(foco(), "wwDBLCD_transp");
    teclas("{Enter}{Enter}");
    ASSERT_EQ(foco(), "Edit_Produto");

    item("123", "3");
    EXPECT_EQ(saldo("000123"), 47);
    // Entered again: the stock moves by the difference.
    item("123", "5");
    EXPECT_EQ(saldo("000123"), 45);
    // Beyond the stock: refused, the stock as it was.
    dialogs.answer("Não há Quantidade suficiente em Estoque para esta Venda", vcl::mrOk);
    quantidade("555", "6");
    EXPECT_EQ(foco(), "Edit_Produto");
    EXPECT_EQ(saldo("000555"), 4);
    // At its minimum: warned, the price proposed all the same.
    dialogs.answer("Produto Atingiu Estoque Mínimo", vcl::mrOk);
    quantidade("555", "2");
    ASSERT_EQ(foco(), "DBEdit_vlrunitario") << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(tela->DBEdit_vlrunitario->text(), "90");
    teclas("{Enter}{Enter}{Enter}");
    ASSERT_EQ(foco(), "Edit_Produto");
    // A price typed stays when the item is entered again.
    quantidade("777", "1");
    tela->DBEdit_vlrunitario->selectAll();
    teclas("1,75{Enter}{Enter}{Enter}");
    ASSERT_EQ(foco(), "Edit_Produto");
    quantidade("777", "1");
    EXPECT_EQ(tela->DBEdit_vlrunitario->text(), "1,75");
    teclas("{Enter}{Enter}{Enter}");
    clica(tela->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();

    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO", "NOME_PRODUTO", "QUANTIDADE", "VL_UNITARIO"},
                     "CONTROLE;COD_PRODUTO"),
              (QStringList{"000123 ARROZ 5KG 5 12,5", "000555 ADUBO NPK 10-10-10 SACO 5 2 90",
                           "000777 SABAO EM BARRA 1 1,75"}));
    // The edition's stock routine leaves the day rows unmarked.
    EXPECT_EQ(linhas("MVTOPROD.DB", {"PRODUTO", "SAIDA", "SALDO", "AUXILIAR"}, "PRODUTO;DATA"),
              (QStringList{"000123 5 45 ", "000555 2 2 ", "000777 1 49 "}));
    EXPECT_EQ(saldo("000555"), 2);
    EXPECT_EQ(cab("OBSERV2"), QString(81, QLatin1Char('A')));
    EXPECT_EQ(cab("OBSERV3"), "SEGUNDA LINHA");
    EXPECT_EQ(cab("TOT_SERV"), "100");
    // 5 x 12,50 + 2 x 90,00 + 1,75 + the service.
    EXPECT_DOUBLE_EQ(tela->wwtbl_venddevol->FieldByName("TOT_NOTA").AsFloat(), 62.5 + 180 + 1.75 + 100);
}

// A coupon turned into a nota through the main form's request: the coupon of the control number handed
// over becomes series "M10" without number, its receivables keep positions 7 and 8 of their document; a
// coupon of another workstation with the same number stays as it was.
TEST_F(VendaDevolKordTest, CupomViraNotaM10) {
    linha(f->Vendas,
          {{"CONTROLE", 70}, {"NRO_NOTA", "000321"}, {"SER_NOTA", "CF"}, {"MAQUINA", "Máquina 02"}});
    linha(f->Vendas,
          {{"CONTROLE", 71}, {"NRO_NOTA", "000321"}, {"SER_NOTA", "CF"}, {"MAQUINA", "Máquina 01"}});
    for (auto [controle, documento] : {std::pair{70, "00032101"}, std::pair{71, "00032101"}})
        linha(f->tbl_ctareceb, {{"CONTROLE", controle}, {"DOCUMENTO", documento}, {"VALOR", 10.0}});
    f->CupomParaNota = true;
    f->CupomEscolhido = QStringLiteral("000321");
    f->CupomControle = 71;
    abreKord();
    EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(foco(), "wwDBLCD_cliente");
    EXPECT_EQ(linhas("VENDDEVO.DB", {"CONTROLE", "SER_NOTA", "NRO_NOTA", "PEDD_IMP"}, "CONTROLE"),
              (QStringList{"70 CF 000321 ", "71 M10  000321"}));
    EXPECT_EQ(linhas("CTARECEB.DB", {"CONTROLE", "DOCUMENTO"}, "CONTROLE"),
              (QStringList{"70 00032101", "71 01"}));
    tela->close();
    EXPECT_FALSE(f->CupomParaNota);
}

} // namespace

} // namespace kordtest
