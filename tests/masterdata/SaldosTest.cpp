// The price check and the balance queries, opened from their menu commands.
#include "ClientesFixture.h"
#include "masterdata/ConsSaldos1.h"
#include "masterdata/ConsSaldos3.h"
#include "masterdata/Consultas.h"
#include "masterdata/U_ConsProd.h"
#include "platform/vcl/DBGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

using testsupport::focusName;
using testsupport::typeKeys;

namespace {

// Drives the price check and the balance queries through the main form's menu commands and checks
// what their widgets and datasets show. SetUp stores four products that the fixture tests share,
// so their counts, name order and codes are tied to the expected values below. A test sets any
// machine name, setting or sale first, then calls abreTela, then types or clicks. The code
// completion rule is also checked alone, as a parameterised test that needs no form.
class SaldosTest : public testsupport::ClientesFixture {
protected:
    void SetUp() override {
        ClientesFixture::SetUp();
        produto({{"CODIGO", "7891234500001"},
                 {"NOME", "ARROZ"},
                 {"UNIDADE", "KG"},
                 {"REFERENCIA", "TIO"},
                 {"PRECO_VEND", 1234.5}});
        // "I" in MESES_GRNT puts BALDE among the inactive products: the balance query lists 3
        // active, 1 inactive and 4 in all.
        produto({{"CODIGO", "12345678"}, {"NOME", "BALDE"}, {"MESES_GRNT", "I"}});
        // This code is 12345678 plus five zeros, while BALDE holds the bare eight digits, so the
        // product found tells whether a typed code was completed.
        produto({{"CODIGO", "1234567800000"}, {"NOME", "CANECA"}, {"PRECO_VEND", 3.0}});
        produto({{"CODIGO", "88881234"}, {"NOME", "DISCO"}, {"PRECO_VEND", 4.0}});
    }
    void TearDown() override { ClientesFixture::TearDown(); }
    void produto(const QVariantMap& campos) { linha(f->wwtbl_produto, campos); }
    // Returns null when no subwindow is active or its widget is of another class, so callers
    // assert on the result before using it. Activating the main window and running the pending
    // events lets focus settle before a test reads it.
    template <class T> T* abreTela(const QString& comando) {
        f->Comando(comando);
        QMdiSubWindow* w = f->MdiArea()->activeSubWindow();
        T* tela = w ? qobject_cast<T*>(w->widget()) : nullptr;
        QApplication::setActiveWindow(f.get());
        QTest::qWait(0);
        return tela;
    }
};

TEST_F(SaldosTest, PriceCheckShowsTheProductAndEmptiesTheFieldForTheNextCode) {
    auto* t = abreTela<masterdata::TF_ConsProd>("ConsultaProdutos1Click");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(focusName(), "Edit1");
    typeKeys(t->Edit1, "7891234500001{Enter}");
    EXPECT_EQ(t->LabelDescricao->text(), "ARROZ");
    EXPECT_EQ(t->LabelUnidade->text(), "KG");
    EXPECT_EQ(t->LabelMarca->text(), "TIO");
    EXPECT_EQ(t->LabelPreco->text(), "1.234,50");
    EXPECT_EQ(t->Edit1->text(), "");
    EXPECT_EQ(focusName(), "Edit1");
    // The answer is queued before the keys are typed, because the message comes up while {Enter}
    // is being handled.
    dialogs.answer("Produto não encontrado !!!", vcl::mrOk);
    typeKeys(t->Edit1, "999{Enter}");
    // A failed search must also clear the labels left by ARROZ.
    EXPECT_EQ(t->LabelDescricao->text(), "");
    EXPECT_EQ(t->LabelPreco->text(), "");
}

struct CasoCodigo {
    const char* nome;
    const char* digitado;
    bool oitoEDezesseis;
    const char* procurado;
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const CasoCodigo& c, std::ostream* os) {
    *os << c.nome;
}

class CodigoLidoTest : public ::testing::TestWithParam<CasoCodigo> {};

TEST_P(CodigoLidoTest, ScannedCodesAreCompletedOnlyWithTheSetting) {
    const CasoCodigo c = GetParam();
    EXPECT_EQ(masterdata::TF_ConsProd::CodigoProcurado(c.digitado, c.oitoEDezesseis), c.procurado);
}

// Only eight digits with the setting on gain zeros, and a code starting with 8888 is exempt even
// then. The lambda turns nome into part of the test's name, so each must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Codigos, CodigoLidoTest,
    ::testing::Values(CasoCodigo{"EightDigitsGetFiveZeros", "12345678", true, "1234567800000"},
                      CasoCodigo{"EightDigitsWithoutTheSetting", "12345678", false, "12345678"},
                      CasoCodigo{"CodeBeginningWith8888AsTyped", "88881234", true, "88881234"},
                      CasoCodigo{"SevenDigitsAsTyped", "1234567", true, "1234567"},
                      CasoCodigo{"ThirteenDigitsAsTyped", "7891234500001", true, "7891234500001"}),
    [](const ::testing::TestParamInfo<CasoCodigo>& i) { return std::string(i.param.nome); });

// "&Sair" closes the price check: leaving its empty code field asks nothing and keeps no focus.
TEST_F(SaldosTest, PriceCheckClosesWithSairFromTheEmptyField) {
    auto* t = abreTela<masterdata::TF_ConsProd>("ConsultaProdutos1Click");
    ASSERT_NE(t, nullptr);
    // QPointer turns null when the form is destroyed, whereas t would be left dangling.
    QPointer<masterdata::TF_ConsProd> tela(t);
    EXPECT_EQ(focusName(), "Edit1");
    typeKeys(t->Edit1, "{Tab}");
    EXPECT_NE(focusName(), "Edit1");
    t->Edit1->setFocus();
    QTest::mouseClick(t->SpeedButton1, Qt::LeftButton);
    // Deferred deletions wait for the event loop, so they are delivered here before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(SaldosTest, PriceCheckWithTheSettingFindsTheCompletedCode) {
    ajuste("8e16Digitos", true);
    auto* t = abreTela<masterdata::TF_ConsProd>("ConsultaProdutos1Click");
    ASSERT_NE(t, nullptr);
    typeKeys(t->Edit1, "12345678{Enter}");
    EXPECT_EQ(t->LabelDescricao->text(), "CANECA");
}

TEST_F(SaldosTest, BalanceQueryOnMachine03ListsActiveInactiveAndAll) {
    // The machine name decides which form Saldos1Click opens: TF_ConsSaldos1 here, TF_ConsSaldos3
    // in the sales test, which sets none.
    maquina(QStringLiteral("Máquina 03"));
    auto* t = abreTela<masterdata::TF_ConsSaldos1>("Saldos1Click");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->objectName(), "TF_ConsSaldos1");
    EXPECT_EQ(t->Produtos->RecordCount(), 3);
    EXPECT_EQ(t->Produtos->FieldByName("NOME").AsString(), "ARROZ");
    QTest::mouseClick(t->BtnInativos, Qt::LeftButton);
    EXPECT_EQ(t->Produtos->RecordCount(), 1);
    EXPECT_EQ(t->Produtos->FieldByName("NOME").AsString(), "BALDE");
    QTest::mouseClick(t->BtnTodos, Qt::LeftButton);
    EXPECT_EQ(t->Produtos->RecordCount(), 4);
    EXPECT_EQ(t->wwDBGrid1->Columns()[6].Title, "Nota/Cupom");
    // Every caption shows whole above its column ("Ult. Compra" was cut).
    const QHeaderView* cabecalho = t->wwDBGrid1->horizontalHeader();
    for (int c = 0; c < int(t->wwDBGrid1->Columns().size()); ++c) {
        const QString titulo = t->wwDBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(t->wwDBGrid1->columnWidth(c), cabecalho->fontMetrics().horizontalAdvance(titulo) + 6)
            << titulo.toStdString();
    }
}

TEST_F(SaldosTest, BalanceQuerySummarisesTheSalesOfTheLast180DaysByMonth) {
    const QDate hoje = QDate::currentDate();
    // addMonths clamps the day (31 March less one month is the end of February), so the two dates
    // fall in different calendar months, both well within 180 days.
    const QDate mes1 = hoje.addMonths(-2), mes2 = hoje.addMonths(-1);
    bde::Table itens;
    itens.SetTableName("VENDITEM.DB");
    // For ARROZ the first two sales share a month (1.5 + 2.0 = 3.5) and the third stands alone
    // (0.25). The fourth is one day too old, and the last belongs to BALDE.
    const std::tuple<QDate, const char*, double> vendas[] = {{mes1, "7891234500001", 1.5},
                                                             {mes1, "7891234500001", 2.0},
                                                             {mes2, "7891234500001", 0.25},
                                                             {hoje.addDays(-181), "7891234500001", 9.0},
                                                             {hoje, "12345678", 5.0}};
    for (auto [d, p, q] : vendas)
        linha(&itens, {{"DT_NOTA", d}, {"COD_PRODUTO", p}, {"QUANTIDADE", q}, {"CONTROLE", 1}});
    auto* t = abreTela<masterdata::TF_ConsSaldos3>("Saldos1Click");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->wwDBGrid1->Columns()[6].Title, "Estoque Loja");
    ASSERT_EQ(t->Produtos->FieldByName("NOME").AsString(), "ARROZ");
    // Asserted, not just expected, because item() returns null for a missing row and would be
    // dereferenced below.
    ASSERT_EQ(t->Resumo->rowCount(), 2);
    EXPECT_EQ(t->Resumo->item(0, 0)->text(), mes1.toString("MM/yyyy"));
    EXPECT_EQ(t->Resumo->item(0, 1)->text(), "2");
    EXPECT_EQ(t->Resumo->item(0, 2)->text(), "3,500");
    EXPECT_EQ(t->Resumo->item(1, 0)->text(), mes2.toString("MM/yyyy"));
    EXPECT_EQ(t->Resumo->item(1, 1)->text(), "1");
    // The average is per sale, not per month: 3.75 / 3 = 1.25.
    EXPECT_EQ(t->Media->text(), "1,250");
    EXPECT_EQ(t->Itens->text(), "3");
    EXPECT_EQ(t->Total->text(), "3,750");
    EXPECT_EQ(t->Vendas->RecordCount(), 3);
    // The next product has no sale in the window.
    typeKeys(t->wwDBGrid1, "{Down}");
    // BALDE comes between the two by name but is inactive, so one step down reaches CANECA.
    EXPECT_EQ(t->Produtos->FieldByName("NOME").AsString(), "CANECA");
    EXPECT_EQ(t->Resumo->rowCount(), 0);
    EXPECT_EQ(t->Media->text(), "");
    EXPECT_EQ(t->Total->text(), "");
}

} // namespace
