// The coupon's header totals after each item, the product field's keys while its list is open, its hints,
// and reading the screen's tables again.
#include "VendaBalcaoFixture.h"

#include "core/ValidacCalculos.h"
#include "counter/DialogosVenda.h"
#include "platform/vcl/DBControls.h"

#include <QEnterEvent>
#include <QPalette>
#include <QStatusBar>
#include <QTimer>

#include <vector>

namespace vendabalcaotest {

using testsupport::focusName;

namespace {

class VendaBalcaoTotaisTest : public VendaBalcaoFixture {
protected:
    // The header values the totals write, as the last sale's header on disk holds them, and as a total of
    // every item row of that sale on disk gives them.
    std::vector<double> totaisDoCabecalho(bool somaTudo) {
        bde::Table v, itens, precos, produtos, vendedores;
        for (auto [t, base, nome] :
             {std::tuple{&v, "KALMIRO1", "VENDDEVO.DB"}, std::tuple{&itens, "KALMIRO1", "VENDITEM.DB"},
              std::tuple{&precos, "KALMIRO", "PRECOTBL.DB"}, std::tuple{&produtos, "KALMIRO", "ACADPROD.DB"},
              std::tuple{&vendedores, "KALMIRO", "ACADVEND.DB"}}) {
            t->SetDatabaseName(base);
            t->SetTableName(nome);
            t->Open();
        }
        v.Last();
        const int controle = v.FieldByName("CONTROLE").AsInteger();
        itens.SetIndexFieldNames("CONTROLE;SEQ_PRODUTO");
        itens.SetRange({controle}, {controle});
        if (somaTudo)
            core::TotalizaNota(itens, *f->wwtbl_parametros, precos, produtos, vendedores, v,
                               counter::TVenda_balcao::Opcoes().regrasTotal);
        std::vector<double> r;
        for (const char* campo : {"BASE_ICMS", "BASE_IPI", "TOT_PROD", "VL_DESC", "VL_COMISS", "VL_IPI",
                                  "VL_ICM", "PERC_FUNR", "VLR_FUNR", "TOT_NOTA"})
            r.push_back(v.FieldByName(campo).AsFloat());
        if (somaTudo) v.Cancel();
        return r;
    }
    void confereTotais(const char* depois) {
        SCOPED_TRACE(depois);
        EXPECT_EQ(totaisDoCabecalho(false), totaisDoCabecalho(true));
    }
};

// After every item, dropped item and refused item the header on disk is what totalling all of the
// coupon's rows gives: fractional quantities, truncation of the line, ICMS and IPI, commission by product.
TEST_F(VendaBalcaoTotaisTest, CabecalhoDeCadaItemIgualAoTotalDeTodos) {
    parametros({{"LOCL_COMIS", "Produto"}, {"ALIQ_FUNR", 1.5}});
    for (auto [t, chave, codigo, campo, valor] :
         {std::tuple{f->tbl_prdtrib, "COD_PROD", "000123", "PERC_IPI", 10.0},
          std::tuple{f->wwtbl_produto, "CODIGO", "000777", "PERC_COMIS", 3.33}}) {
        ASSERT_TRUE(t->Locate(chave, {codigo}));
        t->Edit();
        t->FieldByName(campo).SetAsFloat(valor);
        t->Post();
    }
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123", "2");
    confereTotais("first item");
    item("777", "1.5");
    confereTotais("fractional quantity");
    item("001234", "0,333", "2,997");
    confereTotais("truncated line");
    dialogs.answer("Alíquota deste Produto não Cadastrada na Impressora", vcl::mrOk);
    item("888", "3");
    confereTotais("refused item");
    teclas(tela->Edit_Produto, "777{Enter}");
    teclas(tela->EditVlr, "{Enter}");
    teclas(tela->Edit1, "{Enter}");
    QTest::mouseClick(tela->BBtn_naoregistra, Qt::LeftButton);
    item("777", "7");
    confereTotais("item after a dropped one");
    item("123", "0,001", "0,01");
    confereTotais("smallest line");
    EXPECT_EQ(itensGravados().size(), 5);
    EXPECT_GT(cab("VL_IPI").toDouble(), 0);
    EXPECT_GT(cab("VL_COMISS").toDouble(), 0);
    EXPECT_EQ(dialogs.pending(), 0);
}

// A row of the coupon deleted by another routine (another table on the items) is not counted in the next
// total: the kept sums are dropped and every row is summed again.
TEST_F(VendaBalcaoTotaisTest, LinhaApagadaForaDaTelaNaoFicaNoTotal) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123");
    item("777");
    {
        bde::Table itens;
        itens.SetDatabaseName("KALMIRO1");
        itens.SetTableName("VENDITEM.DB");
        itens.Open();
        ASSERT_TRUE(itens.Locate("SEQ_PRODUTO", {1}));
        itens.Delete();
    }
    item("001234", "0,5");
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 1.99 + 5.0);
    confereTotais("after the deletion");
}

// A row put under the coupon elsewhere (another cursor on the items) before the screen's first item is
// summed with it: that first total is not the item's alone.
TEST_F(VendaBalcaoTotaisTest, PrimeiroItemSomaLinhaGravadaForaDaTela) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    {
        bde::Table itens;
        itens.SetDatabaseName("KALMIRO1");
        itens.SetTableName("VENDITEM.DB");
        itens.Open();
        itens.Append();
        itens.FieldByName("CONTROLE").SetAsInteger(cab("CONTROLE").toInt());
        itens.FieldByName("SEQ_PRODUTO").SetAsInteger(90);
        itens.FieldByName("COD_PRODUTO").SetAsString("777");
        itens.FieldByName("QUANTIDADE").SetAsFloat(2);
        itens.FieldByName("VL_UNITARIO").SetAsFloat(2);
        itens.FieldByName("VL_TTPROD").SetAsFloat(4);
        itens.FieldByName("VL_TOTAL").SetAsFloat(4);
        itens.Post();
    }
    item("777");
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 4 + 1.99);
    confereTotais("first item after a row written elsewhere");
}

// A row of the coupon changed by the screen without a total (the customer on every row) makes the next
// item sum every row again.
TEST_F(VendaBalcaoTotaisTest, LinhaAlteradaSemTotalNaoQuebraOsTotais) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123");
    tela->SemTotalizar = true;
    tela->wwtbl_venditem->First();
    tela->wwtbl_venditem->Edit();
    tela->wwtbl_venditem->FieldByName("VL_TOTAL").SetAsFloat(10);
    tela->wwtbl_venditem->Post();
    tela->SemTotalizar = false;
    item("777");
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 10 + 1.99);
    confereTotais("after the change");
}

// A registered item is the row the item table stands on afterwards (the grid shows the last item), and
// the coupon's other details are still the coupon's.
TEST_F(VendaBalcaoTotaisTest, ItemRegistradoFicaCorrente) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123");
    item("777");
    item("001234", "0,5");
    bde::Table& it = *tela->wwtbl_venditem;
    EXPECT_EQ(it.FieldByName("SEQ_PRODUTO").AsInteger(), 3);
    EXPECT_EQ(it.FieldByName("COD_PRODUTO").AsString(), "001234");
    EXPECT_EQ(it.RecordCount(), 3);
    const int controle = tela->wwtbl_vendas->FieldByName("CONTROLE").AsInteger();
    for (bde::Table* detalhe : {tela->wwtbl_ctasreceber, tela->wwtbl_parcreceb})
        EXPECT_TRUE(detalhe->IsEmpty() || detalhe->FieldByName("CONTROLE").AsInteger() == controle);
}

// The product found by the product field and changed elsewhere before the price is entered: the price
// offered, and sold, is the one stored now.
TEST_F(VendaBalcaoTotaisTest, PrecoAlteradoDepoisDoProdutoEhOOferecido) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    teclas(tela->Edit_Produto, "777{Enter}");
    ASSERT_EQ(tela->EditVlr->text(), "1,99");
    {
        bde::Table p;
        p.SetDatabaseName("KALMIRO");
        p.SetTableName("ACADPROD.DB");
        p.Open();
        ASSERT_TRUE(p.Locate("CODIGO", {"000777"}));
        p.Edit();
        p.FieldByName("PRECO_VEND").SetAsFloat(2.49);
        p.Post();
    }
    // As the order-to-coupon form drives the field: its entry handler called again.
    tela->EditVlrEnter();
    EXPECT_EQ(tela->EditVlr->text(), "2,49");
    teclas(tela->EditVlr, "{Enter}");
    teclas(tela->Edit1, "{Enter}");
    if (tela->Bbtn_registra->isEnabled()) QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_EQ(itensGravados(), QStringList{"1 000777 1 2,49 2,49"});
}

// F4 with the product list open closes the list choosing nothing and opens the product register for the
// coupon; F6 there opens the product query. The field keeps what was typed.
TEST_F(VendaBalcaoTotaisTest, TeclasDoCampoComListaAberta) {
    QStringList abertas;
    for (const char* classe : {"Tcad_produto", "TConsProduto"})
        testsupport::registraTela(classe,
                                  [&abertas, classe](testsupport::TelaDeTeste&) { abertas << classe; });
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    teclas(tela->Edit_Produto, "{F2}");
    testsupport::typeKeys(tela->Edit_Produto, "SAB");
    ASSERT_TRUE(tela->Edit_Produto->DroppedDown());
    QTest::keyClick(tela->Edit_Produto->Grid(), Qt::Key_F4);
    EXPECT_FALSE(tela->Edit_Produto->DroppedDown());
    EXPECT_EQ(abertas, QStringList{"Tcad_produto"});
    EXPECT_TRUE(f->CadastroDoCupom);
    for (auto* cadastro : tela->findChildren<vcl::TForm*>("Tcad_produto")) {
        EXPECT_TRUE(cadastro->isVisible());
        EXPECT_FALSE(cadastro->isModal());
        delete cadastro;
    }
    f->CadastroDoCupom = false;

    ASSERT_TRUE(testsupport::showActive(tela));
    tela->Edit_Produto->clear();
    teclas(tela->Edit_Produto, "{F2}");
    testsupport::typeKeys(tela->Edit_Produto, "Q");
    ASSERT_TRUE(tela->Edit_Produto->DroppedDown());
    QTest::keyClick(tela->Edit_Produto->Grid(), Qt::Key_F6);
    EXPECT_FALSE(tela->Edit_Produto->DroppedDown());
    EXPECT_EQ(abertas, (QStringList{"Tcad_produto", "TConsProduto"}));
    EXPECT_EQ(itensGravados(), QStringList{});
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    for (const char* classe : {"Tcad_produto", "TConsProduto"})
        core::UnregisterForm(classe);
}

// The product field's hints: "Acessa Tabela de Produtos" as its tooltip, "F2 - Busca Automática" in the
// status bar while the mouse is over it.
TEST_F(VendaBalcaoTotaisTest, DicasDoCampoProduto) {
    abreTela();
    EXPECT_EQ(tela->Edit_Produto->toolTip(), "Acessa Tabela de Produtos");
    const QPointF meio(tela->Edit_Produto->rect().center());
    QEnterEvent entra(meio, tela->Edit_Produto->mapTo(tela, meio), tela->Edit_Produto->mapToGlobal(meio));
    QApplication::sendEvent(tela->Edit_Produto, &entra);
    EXPECT_EQ(tela->Bar->currentMessage(), "F2 - Busca Automática");
}

// A click in the product field empties it; its drop-down button does not.
TEST_F(VendaBalcaoTotaisTest, CliqueEsvaziaOCampoProduto) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    teclas(tela->Edit_Produto, "12");
    QTest::mouseClick(tela->Edit_Produto, Qt::LeftButton, {}, QPoint(5, tela->Edit_Produto->height() / 2));
    EXPECT_EQ(tela->Edit_Produto->text(), "");
    EXPECT_EQ(focusName(), "Edit_Produto");
    teclas(tela->Edit_Produto, "777{Enter}");
    EXPECT_EQ(focusName(), "EditVlr");
    EXPECT_EQ(tela->Edit_Produto->text(), "000777");
}

// F1 in the customer field shows a registered customer's remarks; the walk-in code and an unknown code
// show nothing.
TEST_F(VendaBalcaoTotaisTest, F1MostraObservacoesDoCliente) {
    linha(f->wwtbl_clientes, {{"CODIGO", "000015"}, {"NOME", "JOSE"}, {"OBS_GERAL", "Paga sempre em dia"}});
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    QString visto;
    quandoAbrir<counter::TFObservacoesCliente>([&visto](counter::TFObservacoesCliente& d) {
        visto = d.DBMemo1->toPlainText();
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    tela->Cliente1->setText("15");
    int f1 = Qt::Key_F1;
    tela->Cliente1KeyDown(f1);
    EXPECT_EQ(f1, 0);
    EXPECT_EQ(visto, "Paga sempre em dia");
    for (const char* codigo : {"999999", "16"}) {
        bool aberto = false;
        // Closes the remarks should they open, so a fault cannot hang the test.
        QTimer::singleShot(0, [&aberto] {
            if (auto* d = qobject_cast<counter::TFObservacoesCliente*>(QApplication::activeModalWidget())) {
                aberto = true;
                d->Close();
            }
        });
        tela->Cliente1->setText(codigo);
        f1 = Qt::Key_F1;
        tela->Cliente1KeyDown(f1);
        QCoreApplication::processEvents();
        EXPECT_FALSE(aberto) << codigo;
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// An entered field turns light yellow and leaving it restores its colour.
TEST_F(VendaBalcaoTotaisTest, CampoEntradoFicaAmarelo) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    // The colour as painted: set once the keystroke's handlers are done.
    auto cor = [](QWidget* w) {
        QCoreApplication::processEvents();
        return w->palette().color(QPalette::Base).name();
    };
    EXPECT_EQ(cor(tela->Edit_Produto), "#ffff80");
    teclas(tela->Edit_Produto, "123{Enter}");
    EXPECT_EQ(cor(tela->Edit_Produto), "#ffffea");
    EXPECT_EQ(cor(tela->EditVlr), "#ffff80");
    teclas(tela->EditVlr, "{Enter}");
    EXPECT_EQ(cor(tela->EditVlr), "#ffffea");
    EXPECT_EQ(cor(tela->Edit1), "#ffff80");
}

// A scan in market mode enters and leaves the price and the quantity within its one Enter and registers
// at once: both end with the colour of a field left.
TEST_F(VendaBalcaoTotaisTest, ItemDeUmaVezDeixaPrecoEQuantidadeSemAmarelo) {
    ajuste("Mercado", true);
    parametros({{"REGISTRO", true}});
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    for (const char* codigo : {"123", "777"}) {
        SCOPED_TRACE(codigo);
        teclas(tela->Edit_Produto, QString::fromLatin1(codigo) + "{Enter}");
        QCoreApplication::processEvents();
        for (QWidget* campo : {static_cast<QWidget*>(tela->EditVlr), static_cast<QWidget*>(tela->Edit1)})
            EXPECT_EQ(campo->palette().color(QPalette::Active, QPalette::Base).name(), "#ffffea")
                << campo->objectName().toStdString();
    }
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5", "2 000777 1 1,99 1,99"}));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// Enter in the empty price field after the items goes to the closing page and leaves the price field
// with the colour of a field left, not yellow. The coupon's total on both pages is read from a step away:
// enabled (never greyed), bold and larger than the other fields, and not a field the cashier types in.
TEST_F(VendaBalcaoTotaisTest, FechamentoDeixaOPrecoETotalLegivel) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123", "2");
    teclas(tela->Edit_Produto, "{Enter}");
    teclas(tela->EditVlr, "{Enter}");
    EXPECT_TRUE(tela->DBEdit_DescPerc->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->EditVlr->palette().color(QPalette::Base).name(), "#ffffea");
    for (vcl::TDBEdit* total : {tela->DBEdit_total, tela->DBEdit6}) {
        SCOPED_TRACE(total->objectName().toStdString());
        EXPECT_TRUE(total->isEnabled());
        EXPECT_TRUE(total->isReadOnly());
        EXPECT_TRUE(total->font().bold());
        EXPECT_GT(total->font().pointSizeF(), tela->EditVlr->font().pointSizeF() * 1.5);
        EXPECT_EQ(total->focusPolicy(), Qt::NoFocus);
    }
}

// Reading the tables again shows what another workstation changed and leaves a pending item as it was.
TEST_F(VendaBalcaoTotaisTest, Timer1TimerLeTabelasDeNovo) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    teclas(tela->Edit_Produto, "123{Enter}");
    teclas(tela->EditVlr, "{Enter}");
    teclas(tela->Edit1, "2{Enter}");
    ASSERT_TRUE(tela->Bbtn_registra->isEnabled());
    {
        bde::Table outra;
        outra.SetDatabaseName("KALMIRO");
        outra.SetTableName("APRDTRIB.DB");
        outra.Open();
        ASSERT_TRUE(outra.Locate("COD_PROD", {"000777"}));
        outra.Edit();
        outra.FieldByName("TRIBUTO").SetAsString("Isento");
        outra.Post();
    }
    tela->Timer1Timer();
    EXPECT_EQ(tela->wwtbl_venditem->State(), bde::DataSetState::Insert);
    ASSERT_TRUE(tela->Tbl_trib->Locate("COD_PROD", {"000777"}));
    EXPECT_EQ(tela->Tbl_trib->FieldByName("TRIBUTO").AsString(), "Isento");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_EQ(itensGravados(), QStringList{"1 000123 2 12,5 25"});
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 25.0);
}

} // namespace

} // namespace vendabalcaotest
