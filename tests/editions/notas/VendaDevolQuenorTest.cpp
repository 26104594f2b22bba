// The Quenor edition of the sale and return screen: opened by the main form's nota button when the edition
// is "Quenor", on the order import; a nota typed as a clerk types it, with the edition's observations, the
// plate leading to the items, the minimum stock that stops the price, no product name on the items and
// ValidaNota's line; issued with the edition's print (refused first by the module check), the stored name
// never touched.
#include "QuenorFixture.h"

#include "editions/notas/Auto0021Quenor.h"

#include <QTimer>

namespace quenortest {

namespace {

// The edition's print, standing in: the customer's name stored while it is open, as the disk has it.
class ImpressaoQuenor : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    void FormShow() override {
        bde::Table notas;
        notas.SetTableName(QStringLiteral("VENDDEVO.DB"));
        notas.Open();
        vistos << notas
                      .Lookup(
                          QStringLiteral("CONTROLE"),
                          {editions::Venda_devolQuenor->wwtbl_venddevol->FieldByName("CONTROLE").AsInteger()},
                          QStringLiteral("NOME_CLI"))
                      .toString();
        QTimer::singleShot(0, this, [this] { SetModalResult(vcl::mrOk); });
    }
    static inline QStringList vistos;
};

class VendaDevolQuenorTest : public QuenorFixture {
protected:
    void SetUp() override {
        QuenorFixture::SetUp();
        ImpressaoQuenor::vistos.clear();
        core::RegisterForm(QStringLiteral("TTela_ImprNotaQuenor"),
                           [](QWidget* owner) -> vcl::TForm* { return new ImpressaoQuenor(owner); });
    }
    void TearDown() override {
        core::UnregisterForm(QStringLiteral("TTela_ImprNotaQuenor"));
        QuenorFixture::TearDown();
    }
};

} // namespace

// The main form's nota button opens the edition's screen, on the order import.
TEST_F(VendaDevolQuenorTest, BotaoDeNotaAbreAEdicaoNaImportacao) {
    f->Comando("BitBtn8Click");
    ASSERT_TRUE(editions::Venda_devolQuenor);
    tela = editions::Venda_devolQuenor.data();
    EXPECT_EQ(tela->objectName(), "Venda_devolQuenor");
    EXPECT_EQ(tela->windowTitle(), "Vendas e Devoluções");
    EXPECT_EQ(tela->RG_Processo->ItemIndex(), notas::TVenda_devol::ImportacaoPedido);
}

// A nota typed on the Quenor screen: 160 characters in each observation with no jump, Enter from the first
// to the second; the plate's Enter opens the items; a product at its minimum stock warns and gets no price;
// the line by ValidaNota (17 % in RS; none without a tax row), no product name; issued: no discount line, the
// print opened while the stored name stays the customer's.
TEST_F(VendaDevolQuenorTest, NotaDigitadaEEmitida) {
    parametros({{"PROX_S1", 120}});
    linha(f->wwtbl_produto, {{"CODIGO", "000555"},
                             {"NOME", "ADUBO NPK 10-10-10 SACO 50KG"},
                             {"PRECO_VEND", 90.0},
                             {"SALDO_INI", 4.0},
                             {"SALDO_ATU", 4.0},
                             {"EST_MINIMO", 4.0}});
    abreQuenor();
    notaAteObservacao();
    if (HasFatalFailure()) return;
    EXPECT_EQ(tela->DBEdit_obser->maxLength(), 160);
    EXPECT_EQ(tela->DBEdit16->maxLength(), 160);
    const QString longa = QString(100, QLatin1Char('A')) + QString(70, QLatin1Char('B'));
    teclas(longa);
    EXPECT_EQ(foco(), "DBEdit_obser");
    teclas("{Enter}");
    EXPECT_EQ(foco(), "DBEdit16");
    teclas("SEGUNDA LINHA{Tab}");
    ASSERT_EQ(foco(), "wwDBLCD_transp");
    teclas("{Enter}");
    ASSERT_EQ(foco(), "DBEdit_placa");
    teclas("{Enter}");
    ASSERT_EQ(foco(), "Edit_Produto");
    EXPECT_EQ(tela->AbaInferior->currentIndex(), 2);

    dialogs.answer("Produto Atingiu Estoque Mínimo", vcl::mrOk);
    quantidade("555", "2");
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_EQ(foco(), "DBEdit_vlrunitario");
    EXPECT_EQ(tela->wwTbl_venditem->FieldByName("VL_UNITARIO").AsFloat(), 0);
    teclas("85{Enter}{Enter}{Enter}");
    ASSERT_EQ(foco(), "Edit_Produto") << dialogs.texts().join('|').toStdString();
    item("123", "2");
    clica(tela->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(linhas("VENDITEM.DB", {"COD_PRODUTO", "NOME_PRODUTO", "QUANTIDADE", "VL_UNITARIO", "PERC_ICMS"},
                     "CONTROLE;COD_PRODUTO", QLatin1Char('|')),
              (QStringList{"000123||2|12,5|17", "000555||2|85|"}));
    EXPECT_EQ(cab("OBSERV2"), longa.left(160));
    EXPECT_EQ(cab("OBSERV3"), "SEGUNDA LINHA");

    // Refused by the module check: nothing numbered, nothing printed, the name as it was.
    const int nivel = core::NivelUsuario;
    core::NivelUsuario = 0;
    dialogs.answer("Módulo Nível 1. Impossível Acesso com Nível 0", vcl::mrOk);
    clica(tela->BBtn_ImpNF);
    core::NivelUsuario = nivel;
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(ImpressaoQuenor::vistos.isEmpty());
    EXPECT_EQ(cab("NRO_NOTA"), "");
    EXPECT_EQ(cab("NOME_CLI"), "JOAO DA SILVA");

    clica(tela->BBtn_ImpNF);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(ImpressaoQuenor::vistos, QStringList{"JOAO DA SILVA"});
    EXPECT_EQ(cab("NRO_NOTA"), "000120");
    EXPECT_EQ(cab("NOME_CLI"), "JOAO DA SILVA");
    EXPECT_EQ(cab("OBSERV3"), "SEGUNDA LINHA");
}

} // namespace quenortest
