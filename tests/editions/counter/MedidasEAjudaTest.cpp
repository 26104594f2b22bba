// The product-measures dialog and the key-help page of the counter screens: the price worked out from two
// measures and the price per square metre, written only into the screen that opened the dialog (the edition's
// or the standard one), and the help's fixed texts.
#include "BalcaoEdicaoFixture.h"

#include "editions/counter/AjudaCupom.h"
#include "editions/counter/MedidasNoCupom.h"
#include "platform/rtl/Format.h"

#include <QLabel>
#include <QPushButton>

namespace balcaoedicaotest {

namespace {

class MedidasTest : public BalcaoEdicaoFixture {
protected:
    // F5, product 001234 (10,00) and F2 in its price field: the dialog, active.
    editions::TFMedidaCupom* abreMedidas(const QString& codigo = QStringLiteral("1234")) {
        abreCupom();
        teclas(tela->Edit_Produto, codigo + "{Enter}");
        teclas(tela->EditVlr, "{F2}");
        auto* d = tela->findChild<editions::TFMedidaCupom*>();
        if (!d || !testsupport::showActive(d)) return nullptr;
        return d;
    }
};

struct CasoMedidas {
    const char* preco; // of product 000123, the price per square metre
    const char* teclas; // in the dialog, from m1
    const char* m1;
    const char* m2;
    const char* unitario;
};

void PrintTo(const CasoMedidas& c, std::ostream* os) {
    *os << c.teclas;
}

class MedidasCasosTest : public MedidasTest, public ::testing::WithParamInterface<CasoMedidas> {};

// The measures read with the decimal comma, written back with two decimals, and their product by the price
// per square metre to the cent, without a thousands point.
TEST_P(MedidasCasosTest, PrecoDasMedidas) {
    const CasoMedidas& c = GetParam();
    bde::Table* p = f->wwtbl_produto;
    ASSERT_TRUE(p->Locate("CODIGO", {"000123"}));
    p->Edit();
    p->FieldByName("PRECO_VEND").SetAsFloat(rtl::StrToFloat(QString::fromUtf8(c.preco)));
    p->Post();
    abre();
    editions::TFMedidaCupom* d = abreMedidas(QStringLiteral("123"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Metro->text(), QString::fromUtf8(c.preco));
    EXPECT_EQ(testsupport::focusName(), "m1");
    testsupport::typeKeys(d->m1, QString::fromUtf8(c.teclas));
    EXPECT_EQ(d->m1->text(), QString::fromUtf8(c.m1));
    EXPECT_EQ(d->M2->text(), QString::fromUtf8(c.m2));
    EXPECT_EQ(d->Edit1->text(), QString::fromUtf8(c.unitario));
}

INSTANTIATE_TEST_SUITE_P(Casos, MedidasCasosTest,
                         ::testing::Values(CasoMedidas{"10,00", "1,5{Enter}2{Enter}", "1,50", "2,00", "30,00"},
                                           CasoMedidas{"40,00", "2.5{Enter}0.3{Enter}", "2,50", "0,30", "30,00"},
                                           CasoMedidas{"100,00", "5{Enter}3{Enter}", "5,00", "3,00", "1500,00"},
                                           // Half a cent goes up.
                                           CasoMedidas{"10,01", "1,5{Enter}0,5{Enter}", "1,50", "0,50", "7,51"}));

// A point typed shows as the comma; a measure that is no number is refused in words and kept as typed, and
// nothing is worked out from it.
TEST_F(MedidasTest, MedidaInvalidaRecusada) {
    abre();
    editions::TFMedidaCupom* d = abreMedidas();
    ASSERT_TRUE(d);
    testsupport::typeKeys(d->m1, "2.5");
    EXPECT_EQ(d->m1->text(), "2,5");
    testsupport::typeKeys(d->m1, "{Enter}");
    EXPECT_EQ(d->m1->text(), "2,50");
    dialogs.answer("'2x' não é uma medida válida.", vcl::mrOk);
    testsupport::typeKeys(d->M2, "2x{Enter}");
    EXPECT_EQ(d->M2->text(), "2x");
    EXPECT_TRUE(d->Edit1->text().isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

class MedidasNoChamadorTest : public MedidasTest, public ::testing::WithParamInterface<bool> {};

// From either screen, "Confirmar" writes the price and the measures into the item of the screen that opened
// it, not into another screen open beside it; the item is then registered with them.
TEST_P(MedidasNoChamadorTest, ConfirmarEscreveSoNoChamador) {
    const bool edicao = GetParam();
    QPointer<counter::TVenda_balcao> outra =
        edicao ? new counter::TVenda_balcao(nullptr) : new editions::TVenda_balcaoBrisca(nullptr);
    outra->FormCreate();
    outra->Show();
    outra->EditVlr->setText(QStringLiteral("99,99"));
    abre(edicao);
    editions::TFMedidaCupom* d = abreMedidas();
    ASSERT_TRUE(d);
    testsupport::typeKeys(d->m1, "2{Enter}1,5{Enter}{Enter}");
    EXPECT_EQ(testsupport::focusName(), "Button2");
    testsupport::typeKeys(d->Button2, "{Enter}");
    EXPECT_EQ(tela->EditVlr->text(), "30,00");
    EXPECT_EQ(tela->NomeItemMedidas(), "QUEIJO COLONIAL 2,00M X 1,50M");
    EXPECT_EQ(outra->EditVlr->text(), "99,99");
    EXPECT_EQ(outra->NomeItemMedidas(), "");
    ASSERT_TRUE(testsupport::showActive(tela));
    tela->EditVlr->setFocus();
    teclas(tela->EditVlr, "{Enter}");
    teclas(tela->Edit1, "{Enter}");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_EQ(itensGravados(), QStringList{"1 001234 1 30 30"});
    libs->impressora.sincroniza();
    ASSERT_EQ(libs->impressora.itens().size(), 1u);
    EXPECT_EQ(libs->impressora.itens().first().descricao.trimmed(), "QUEIJO COLONIAL 2,00M X 1,50M");
    outra->hide();
    delete outra;
}

INSTANTIATE_TEST_SUITE_P(Telas, MedidasNoChamadorTest, ::testing::Bool(),
                         [](const auto& i) { return std::string(i.param ? "Edicao" : "Padrao"); });

// "?" shows the key help modally, once made; "Voltar" closes it.
TEST_F(MedidasTest, AjudaDasTeclas) {
    abre();
    QStringList textos;
    // The page comes up once the click is over.
    QTest::mouseClick(brisca()->SpeedButton2, Qt::LeftButton);
    quandoAbrir<editions::TFAjuda>([&textos](editions::TFAjuda& a) {
        EXPECT_EQ(a.Caption(), "Sistema de Valdora - Teclas de Atalho");
        for (QLabel* l : a.findChildren<QLabel*>())
            textos << l->text().split('\n');
        for (QPushButton* b : a.findChildren<QPushButton*>())
            if (b != a.Voltar) textos << b->text();
        QTest::mouseClick(a.Voltar, Qt::LeftButton);
    });
    QTest::qWait(50);
    for (const char* t : {"Registra automaticamente o item após ", "a saida do campo Quantidade estan-",
                          "do o Quadrado da cor Amarela", "Registro Automático Habilitado",
                          "Registro Automático Desabilitado", "* Permite digitar quantidade/valor unitário",
                          "+ letra acessa consulta de produtos", "* Acessa a tela dos Dados de Fechamento",
                          "Acessa Cadastro de Produtos", "Abre o cupom e inicia a venda",
                          "Busca Preço de Venda 3 do Produto", "Busca Preço de Venda 1 do Produto",
                          "Busca Preço de Venda 2 do Produto", "Calcula valor apartir das medidas digi-",
                          "tadas e do preço por m² do produto", "+ letra acessa consulta de produtos ou",
                          "apenas clicando no botão do campo", "> Cancela Último Cupom", "> Cancela Item do Cupom",
                          "* Estando o sistema configurado para esta opção", "F1", "F2", "F3", "F4", "F5", "F9",
                          "F11", "F12", "&Cancela Último", "&Cancela Items"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(brisca()->findChildren<editions::TFAjuda*>().size(), 1);
    QTest::mouseClick(brisca()->SpeedButton2, Qt::LeftButton);
    quandoAbrir<editions::TFAjuda>([](editions::TFAjuda& a) { QTest::mouseClick(a.Voltar, Qt::LeftButton); });
    QTest::qWait(50);
    EXPECT_EQ(brisca()->findChildren<editions::TFAjuda*>().size(), 1);
}

} // namespace

} // namespace balcaoedicaotest
