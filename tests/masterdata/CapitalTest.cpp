// Fixed assets, the daily stock valuation and the company capital driven from their menus on a small
// fixture, down to the capital report's page model with its five currency columns.
#include "masterdata/Capital.h"
#include "CadastroFixture.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"

#include <QLabel>
#include <QPushButton>

using testsupport::focusName;
using testsupport::typeKeys;

namespace {

// Seeds a few rows of stock, titles, cash and currency indexes, then runs the valuation, asset and
// capital screens and checks what they store and print. Rows are posted one at a time by linhaK,
// which opens the table if needed and sets just the columns it is given. The expected totals are
// worked out from these seeds, so a changed amount changes the sums of the tests. In the second
// test one screen feeds the next: the asset recorded first comes back in the capital row and then
// in the captured report pages.
void linhaK(bde::Table* t, std::initializer_list<std::pair<const char*, QVariant>> campos) {
    if (!t->Active()) t->Open();
    t->Append();
    for (const auto& [c, v] : campos)
        t->FieldByName(QLatin1String(c)).SetValue(v);
    t->Post();
}

class CapitalTest : public testsupport::CadastroFixture {
protected:
    // The base SetUp goes first because every row below is written through the main form it
    // prepares.
    void SetUp() override {
        CadastroFixture::SetUp();
        hoje = win::Clock::today();
        bde::Table* i = f->HostedDataSet("Indice");
        linhaK(i, {{"CODIGO", 1.0}, {"MOEDA", "DOLAR"}, {"DATA", hoje}, {"VALOR", 5.0}});
        // The rate lowers the value used: 50,00 less 2,3% is 48,85, the figure expected in both
        // tests.
        linhaK(i, {{"CODIGO", 2.0}, {"MOEDA", "SOJA"}, {"DATA", hoje}, {"VALOR", 50.0}, {"ALIQUOTA", 2.3}});
        linhaK(f->wwtbl_produto,
               {{"CODIGO", "000007"}, {"NOME", "Adubo"}, {"SALDO_ATU", 10.0}, {"PRECO_VEND", 3.0}});
        linhaK(f->wwtbl_mvtoprod,
               {{"PRODUTO", "000007"}, {"DATA", hoje.addDays(-1)}, {"AUXILIAR", "N"}, {"SALDO", 4.0}});
        // Dated tomorrow, so it must stay out of today's valuation; taken in place of yesterday's
        // 4, it would give (10 + 99) x 3,00 = 327,00 instead of 42,00.
        linhaK(f->wwtbl_mvtoprod,
               {{"PRODUTO", "000007"}, {"DATA", hoje.addDays(1)}, {"AUXILIAR", "N"}, {"SALDO", 99.0}});
        linhaK(f->HostedDataSet("SldArmazem"),
               {{"LOCAL", "000001"}, {"PRODUTO", "SOJA"}, {"MOEDA", "SOJA"}, {"SALDO", 10.0}});
        bde::Table* r = f->tbl_ctareceb;
        // The balance differs from the value to show which one is summed: 100 x 5,00 + 100 =
        // 600,00 comes from VALOR, while the balances would give 350,00.
        linhaK(r, {{"CONTROLE", 1}, {"VALOR", 100.0}, {"VL_SALDO", 50.0}, {"MOEDA", "DOLAR"}});
        linhaK(r, {{"CONTROLE", 2}, {"VALOR", 100.0}, {"VL_SALDO", 100.0}, {"MOEDA", "REAIS"}});
        // A zero balance marks the settled title, which adds nothing although its value is 100.
        linhaK(r, {{"CONTROLE", 3}, {"VALOR", 100.0}, {"VL_SALDO", 0.0}});
        linhaK(f->tbl_ctapagar, {{"NRO_NOTA", "000001"}, {"VALOR", 70.0}, {"VL_SALDO", 70.0}});
        linhaK(f->wwTbl_SldCaixa, {{"DT_CAIXA", hoje}, {"SALDO", 30.0}});
        umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", "AGRO MODELO");
    }
    // Runs a command that checks no module and gives the screen it opened.
    template <class T> T* tela(const char* comando) {
        f->Comando(QLatin1String(comando));
        // The screen is taken from the active subwindow; if none is active or it is of another
        // class, the result is null, which the tests assert against.
        QMdiSubWindow* w = f->MdiArea()->activeSubWindow();
        T* t = w ? qobject_cast<T*>(w->widget()) : nullptr;
        if (t) QApplication::setActiveWindow(f.get());
        return t;
    }
    // Read once from the clock, so the seeded rows and the expected dates agree.
    QDate hoje;
};

// Stock (4 in the second book plus 10) x 3,00 = 42,00; 10 units of SOJA at 48,85 = 488,50; receivables
// 100 dollars at 5,00 plus 100 reais, the settled title left out; payables 70,00. Twice: one row.
TEST_F(CapitalTest, DailyValuationTwiceLeavesOneRowOfValues) {
    // The second pass must replace the row of the date: added up instead, the totals would double,
    // and appended, there would be two rows.
    for (int vez = 0; vez < 2; ++vez) {
        auto* t = tela<masterdata::TGeraEstoque>("GeraEstoqueDirio1Click");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->windowTitle(), "Controle do Estoque");
        EXPECT_EQ(t->Data->Text(), hoje.toString("dd/MM/yyyy"));
        clica(t->BitBtn1);
    }
    bde::Table e;
    e.SetTableName("Estoque");
    e.Open();
    ASSERT_EQ(e.RecordCount(), 1);
    EXPECT_EQ(e.FieldByName("Data").AsDate(), hoje);
    EXPECT_DOUBLE_EQ(e.FieldByName("Estoque").AsFloat(), 42.0);
    EXPECT_DOUBLE_EQ(e.FieldByName("Armazem").AsFloat(), 488.5);
    EXPECT_DOUBLE_EQ(e.FieldByName("Receber").AsFloat(), 600.0);
    EXPECT_DOUBLE_EQ(e.FieldByName("Pagar").AsFloat(), 70.0);
}

// The asset is recorded before the capital is generated because the report sums it: 1000 of value,
// 400 paid and 600 owed.
TEST_F(CapitalTest, AssetConvertedByItsIndexAndCapitalReportInFiveColumns) {
    auto* a = tela<masterdata::TFImobilizado>("Imobilizado1Click");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->windowTitle(), "Imobilizado");
    clica(a->Bbtn_incluir);
    EXPECT_EQ(focusName(), "DBEdit_Descricao");
    typeKeys(a->Controle("Descricao"), "Trator{Enter}");
    typeKeys(a->Controle("Placa"), "{Enter}");
    // Index 1 is the DOLAR row at 5,00, the divisor for the converted amounts that follow.
    typeKeys(a->Indice, "1{Enter}");
    EXPECT_EQ(a->Moedas[0]->text(), "DOLAR");
    EXPECT_EQ(a->IndiceValor->text(), "5,00");
    typeKeys(a->Controle("Vl_Bem"), "1000{Enter}");
    // Passed over without typing: the screen works it out as 1000 / 5,00 = 200, checked below in
    // the stored row. Vl2 follows in the same way, 400 / 5,00 = 80.
    typeKeys(a->Controle("Vl1"), "{Enter}");
    typeKeys(a->Controle("Vl_Pago"), "400{Enter}");
    typeKeys(a->Controle("Vl2"), "{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_Vl_Devido");
    // Also left as calculated: 1000 - 400 = 600 owed, which gives Vl3 as 600 / 5,00 = 120.
    typeKeys(a->Controle("Vl_Devido"), "{Enter}");
    clica(a->Bbtn_grava);
    bde::Table* im = f->HostedDataSet("Imobilizado");
    im->Refresh();
    ASSERT_TRUE(im->Locate("Codigo", {1.0}));
    EXPECT_DOUBLE_EQ(im->FieldByName("Vl1").AsFloat(), 200.0);
    EXPECT_DOUBLE_EQ(im->FieldByName("Vl2").AsFloat(), 80.0);
    EXPECT_DOUBLE_EQ(im->FieldByName("Vl_Devido").AsFloat(), 600.0);
    EXPECT_DOUBLE_EQ(im->FieldByName("Vl3").AsFloat(), 120.0);

    report::PageModel paginas;
    int previas = 0;
    // The hook captures the pages and counts the previews. It holds references to local variables,
    // so the former hook is put back as soon as the generations are done. Each call overwrites the
    // pages, so the texts checked below come from the second one.
    const auto antes = report::SetPreviewHook([&](report::TQuickRep& r, QWidget*) {
        paginas = r.Pages();
        ++previas;
    });
    auto* c = tela<masterdata::TFCapital>("BitBtn20Click");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), "Capital da Empresa");
    c->Indices[0]->setFocus();
    typeKeys(c->Indices[0], "1{Tab}");
    c->Indices[2]->setFocus();
    // The third box is filled and the second skipped, to prove that each index keeps its own
    // column: SOJA must land in VL3, with VL2 at zero.
    typeKeys(c->Indices[2], "2{Tab}");
    clica(c->Bbtn_gerar);
    clica(c->Bbtn_gerar);
    report::SetPreviewHook(antes);
    EXPECT_EQ(previas, 2);

    bde::Table k;
    k.SetTableName("Capital");
    k.Open();
    ASSERT_EQ(k.RecordCount(), 1);
    // Counts the 400 paid, not the asset's full value of 1000.
    EXPECT_DOUBLE_EQ(k.FieldByName("IMOBILIZADO").AsFloat(), 400.0)
        << "the same sum on the second generation";
    EXPECT_DOUBLE_EQ(k.FieldByName("IMOBILIZADODEVIDO").AsFloat(), 600.0);
    EXPECT_DOUBLE_EQ(k.FieldByName("CAIXA").AsFloat(), 30.0);
    EXPECT_DOUBLE_EQ(k.FieldByName("VL1").AsFloat(), 5.0);
    EXPECT_DOUBLE_EQ(k.FieldByName("VL3").AsFloat(), 48.85);
    EXPECT_DOUBLE_EQ(k.FieldByName("VL2").AsFloat(), 0.0);
    EXPECT_TRUE(k.FieldByName("ESTOQUE").IsNull()) << "no valuation of the date: kept as it was";

    auto texto = [&](const QString& controle) {
        const auto itens = paginas.itemsOf(controle);
        return itens.empty() ? QString("<none>") : itens.front()->text;
    };
    EXPECT_EQ(texto("Titulo"), "Relatório do Capital da Empresa");
    EXPECT_EQ(texto("Razao"), "AGRO MODELO");
    EXPECT_EQ(texto("ColunaReais"), "R$");
    const QStringList moedas{texto("Moeda1"), texto("Moeda2"), texto("Moeda3"), texto("Moeda4"),
                             texto("Moeda5")};
    EXPECT_EQ(moedas, (QStringList{"DOLAR", "", "SOJA", "", ""}));
    // Imobilizado: 400,00 reais, 80,00 dollars, 400 / 48,85 soja; blank where no index was chosen.
    EXPECT_EQ(texto("Rotulo4"), "Imobilizado");
    // The suffix is the column: 0 for reais, 1 to 5 for the currencies in the order of the boxes.
    // So V4_3 is 400 / 48,85 = 8,188, printed as 8,19.
    EXPECT_EQ(texto("V4_0"), "400,00");
    EXPECT_EQ(texto("V4_1"), "80,00");
    EXPECT_EQ(texto("V4_2"), "");
    EXPECT_EQ(texto("V4_3"), "8,19");
    // Saldo na Data: (30 + 400) - 600, in reais only.
    EXPECT_EQ(texto("Rotulo9"), "Saldo na Data");
    EXPECT_EQ(texto("V9_0"), "-170,00");
    EXPECT_EQ(texto("V9_1"), "");
}

} // namespace
