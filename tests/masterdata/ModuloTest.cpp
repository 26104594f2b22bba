// The production module driven as the user types a day's work: entries posted to stock with their
// history rows, a defective run noted on the employee, an edit that keeps one history row, a delete that
// reverses the stock, and the employee report over a period; the employee register beside it.
#include "masterdata/Modulo.h"
#include "CadastroFixture.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/RichView.h"
#include "platform/win/Clock.h"
#include "printers/PFPrev.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using testsupport::focusName;
using testsupport::typeKeys;

namespace {

// Appends and posts one row, opening the table if it is closed and leaving it open. Fields the
// caller does not name are not set here, so a test that depends on one must list it.
void linhaDe(bde::Table* t, std::initializer_list<std::pair<const char*, QVariant>> campos) {
    if (!t->Active()) t->Open();
    t->Append();
    for (const auto& [c, v] : campos)
        t->FieldByName(QLatin1String(c)).SetValue(v);
    t->Post();
}

// Gives each test one employee, one product with 100 in stock and its prices, then drives the form
// by keys and clicks. Results are read back through the main form's tables, so the checks see what
// was stored and not only what the screen shows.
class ModuloTest : public testsupport::CadastroFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first because the lines below use the tables of f.
        CadastroFixture::SetUp();
        hoje = win::Clock::today();
        linhaDe(f->Funcionario, {{"CODIGO", "000001"}, {"NOME", "Maria"}});
        linhaDe(f->wwtbl_produto, {{"CODIGO", "000007"}, {"NOME", "Tijolo"}, {"SALDO_ATU", 100.0}});
        linhaDe(f->wwtbl_tblpreco, {{"CODIGO", "01"}, {"NOME", "PECA"}});
        // The price of table 01, PECA, at 2.00 a piece: an entry of 10 totals 20 and one of -3
        // totals -6.
        linhaDe(f->wwtbl_precotbl, {{"CODIGO", "01"}, {"COD_PRODUTO", "000007"}, {"VALOR_UNI", 2.0}});
        // The analytic report multiplies this 3.0 by the pieces produced to get the standard time,
        // 13 x 3 = 39.
        linhaDe(f->wwtbl_precotbl, {{"CODIGO", "11"}, {"COD_PRODUTO", "000007"}, {"VALOR_UNI", 3.0}});
        umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", "OLARIA MODELO");
        ajuste("TLargura", 132);
        ajuste("QLinhas", 60);
    }
    masterdata::TF_Modulo* abreModulo() { return abre<masterdata::TF_Modulo>("", "MdulodeProduo1Click"); }
    // One entry typed from the date to the quantity; the question that follows is answered `continua`.
    void digita(masterdata::TF_Modulo* t, const QString& qtde, bool continua, bool desdeData = true) {
        // False is for the entry that follows a Yes: employee, table and date are carried over and
        // the cursor is already in the product.
        if (desdeData) {
            EXPECT_EQ(focusName(), "DBEdit_nome");
            // The table is chosen first: it gives the product's price.
            t->Tabela->setFocus();
            typeKeys(t->Tabela, "P");
            t->DBEdit_nome->setFocus();
            typeKeys(t->DBEdit_nome, "{Enter}");
            typeKeys(t->wwDBLookupComboDlg1, "1{Enter}");
        }
        EXPECT_EQ(focusName(), "Produto");
        typeKeys(t->Produto, "7{Enter}");
        EXPECT_EQ(focusName(), "DBEdit_cxpostal");
        // The answer is queued before the quantity is typed, because Enter in that field is what
        // records the entry and raises the question.
        dialogs.answer("Continuar Inclusão ?", continua ? vcl::mrYes : vcl::mrNo);
        typeKeys(t->DBEdit_cxpostal, qtde + "{Enter}");
    }
    // Stock of product 000007, refreshed first so that the lookup does not rest on rows read
    // earlier.
    double saldo() {
        f->wwtbl_produto->Refresh();
        return f->wwtbl_produto->Lookup("CODIGO", {"000007"}, "SALDO_ATU").toDouble();
    }
    // History rows as type, quantity, total and customer name, in the table's current order. The
    // numbers are compared as text, so a total of 20.0 reads "20". The walk leaves the shared
    // table at its end.
    QList<QStringList> historico() {
        bde::Table* h = f->wwtbl_Histo;
        if (!h->Active()) h->Open();
        h->Refresh();
        QList<QStringList> r;
        for (h->First(); !h->Eof(); h->Next())
            r << QStringList{h->FieldByName("TIPO").AsString(), h->FieldByName("QUANTIDADE").AsString(),
                             h->FieldByName("VL_TOTAL").AsString(), h->FieldByName("NOME_CLI").AsString()};
        return r;
    }
    // Clicks the tab itself instead of setting the page index, so the change of page goes the way
    // a user's click does.
    static void clicaPagina(masterdata::TF_Modulo* t, int pagina) {
        QTabBar* barra = t->PageControl1->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
    }
    // Read once in SetUp, so that the form's default date, the defect note and the report period
    // are all compared with the same day.
    QDate hoje;
};

// Follows one stock balance through the test: 100 at the start, 107 after the two entries, 97
// after the delete.
TEST_F(ModuloTest, EntriesMoveStockAndHistoryAndADeleteReversesTheStock) {
    auto* t = abreModulo();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Módulo de Produção");
    EXPECT_EQ(t->DataI->Text(), hoje.toString("dd/MM/yyyy"));
    clica(t->Bbtn_incluir);
    digita(t, "10", true);
    // Yes: a new entry of the same employee, table and date, the cursor in the product.
    EXPECT_EQ(focusName(), "Produto");
    bde::Table* m = t->Modulo();
    EXPECT_EQ(m->FieldByName("Funcionario").AsString(), "000001");
    EXPECT_EQ(m->FieldByName("Tabela").AsString(), "PECA");
    digita(t, "-3", false, false);
    // 100 + 10 - 3 = 107: a defective run lowers the stock by its quantity, although the reports
    // count it as production.
    EXPECT_DOUBLE_EQ(saldo(), 107.0);
    EXPECT_EQ(m->RecordCount(), 2);
    EXPECT_EQ(historico(), (QList<QStringList>{{"1", "10", "20", "Funcionário: Maria"},
                                               {"1", "-3", "-6", "Funcionário: Maria"}}));
    // The note gives the defective quantity without its sign, so -3 reads as 3 pieces.
    f->Funcionario->Refresh();
    EXPECT_EQ(f->Funcionario->Lookup("CODIGO", {"000001"}, "OBS").toString(),
              "3 Peça(s) com defeito no dia: " + hoje.toString("dd/MM/yyyy"));

    // Editing the saved entry replaces its history row.
    m->Last();
    clicaPagina(t, 1);
    // The quantity of a recorded entry is locked, so the edit below changes only the time.
    EXPECT_FALSE(t->DBEdit_cxpostal->isEnabled());
    t->Tempo->setFocus();
    typeKeys(t->Tempo, "8");
    dialogs.answer("Continuar Inclusão ?", vcl::mrNo);
    clica(t->Bbtn_grava);
    // The count stays at two; a row added by the edit would make it three.
    EXPECT_EQ(historico().size(), 2);

    // Deleting the first entry takes its 10 out of stock and writes a history row of type 2.
    m->First();
    clicaPagina(t, 1);
    clica(t->Bbtn_exclui);
    EXPECT_DOUBLE_EQ(saldo(), 97.0);
    EXPECT_EQ(m->RecordCount(), 1);
    // Quantity and total stay positive in the reversal; the type alone tells it from the original
    // row.
    EXPECT_EQ(historico().last(), (QStringList{"2", "10", "20", "Funcionário: Maria"}));
    // Nothing left in the queue shows that each question expected above was really asked.
    EXPECT_EQ(dialogs.pending(), 0);
}

// A refused code keeps the cursor in its field, so the entry cannot move on until a known code is
// typed.
TEST_F(ModuloTest, UnknownEmployeeAndProductAreRefused) {
    auto* t = abreModulo();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    typeKeys(t->DBEdit_nome, "{Enter}");
    dialogs.answer("Funcionário não Cadastrado !!!", vcl::mrOk);
    typeKeys(t->wwDBLookupComboDlg1, "9{Enter}");
    EXPECT_EQ(focusName(), "wwDBLookupComboDlg1");
    // The refused 9 is still in the field; without clearing it, the 1 would be typed next to it.
    t->wwDBLookupComboDlg1->clear();
    typeKeys(t->wwDBLookupComboDlg1, "1{Enter}");
    EXPECT_EQ(focusName(), "Produto");
    dialogs.answer("Produto não Cadastrado", vcl::mrOk);
    typeKeys(t->Produto, "8{Enter}");
    EXPECT_EQ(focusName(), "Produto");
    EXPECT_EQ(dialogs.pending(), 0);
    clica(t->Bbtn_cancela);
}

// Prints the report chosen over the period typed and gives the preview's text.
QString imprime(masterdata::TF_Modulo* t, bool geral, const QString& inicio, const QString& fim) {
    QString texto;
    // The click on print returns only when the modal preview closes, so the preview is read from a
    // timer set beforehand. The timer must fire inside the preview's own event loop: anything that
    // runs the event loop earlier would make it find no window.
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<printers::TPFPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        texto = p->RichEdit1->Text();
        p->Close();
    });
    (geral ? t->ProdGeral : t->Funcionario)->setChecked(true);
    QApplication::setActiveWindow(t->window());
    t->DataI->setFocus();
    // The dates are typed as eight digits from the start of the field, without the separators that
    // its text shows.
    typeKeys(t->DataI, "{Home}" + inicio + "{Enter}");
    EXPECT_EQ(focusName(), "DataF");
    typeKeys(t->DataF, "{Home}" + fim + "{Enter}");
    EXPECT_EQ(focusName(), "Bbtn_imprime");
    QTest::mouseClick(t->Bbtn_imprime, Qt::LeftButton);
    return texto;
}

// Returns the first line with that beginning, or an empty string, which the tests use to prove
// that a line is absent.
QString linhaQueComeca(const QString& texto, const QString& inicio) {
    for (const QString& l : texto.split('\n'))
        if (l.startsWith(inicio)) return l;
    return {};
}

// 10 made, then 3 refused: production 13, refuse 3, value 2,00 x 10, standard time 13 x 3 = 39 and
// standard mass 13 x 0,5; a period that ends the day before lists nothing.
TEST_F(ModuloTest, ReportsCountRefuseAsProductionAndRefuseWithinThePeriod) {
    // The general report's standard mass comes from this row: 13 x 0.5 = 6.50.
    linhaDe(f->wwtbl_precotbl, {{"CODIGO", "12"}, {"COD_PRODUTO", "000007"}, {"VALOR_UNI", 0.5}});
    auto* t = abreModulo();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    digita(t, "10", true);
    digita(t, "-3", false, false);
    clicaPagina(t, 1);
    const QString dia = hoje.toString("ddMMyyyy");
    const QString texto = imprime(t, false, dia, dia);
    EXPECT_TRUE(texto.contains("MÓDULO DE PRODUÇÃO - RELATÓRIO ANALÍTICO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PERIODO: " + hoje.toString("dd/MM/yyyy"))) << texto.toStdString();
    const QString maria = linhaQueComeca(texto, "Maria");
    ASSERT_FALSE(maria.isEmpty()) << texto.toStdString();
    EXPECT_EQ(maria.mid(30, 6), "000007");
    // Only the 10 good pieces are valued, 10 x 2.00; the 3 refused add nothing.
    EXPECT_TRUE(maria.contains("20,00")) << maria.toStdString();
    EXPECT_TRUE(maria.trimmed().endsWith("39")) << maria.toStdString();
    EXPECT_FALSE(linhaQueComeca(texto, "Tempo Trabalhado...............:").isEmpty());

    clicaPagina(t, 1);
    const QString geral = imprime(t, true, dia, dia);
    const QString produto = linhaQueComeca(geral, "000007");
    ASSERT_FALSE(produto.isEmpty()) << geral.toStdString();
    // The general report's production column: 10 good plus 3 refused.
    EXPECT_EQ(produto.mid(11, 7).trimmed(), "13") << produto.toStdString();
    EXPECT_TRUE(produto.trimmed().endsWith("6,50")) << produto.toStdString();
    EXPECT_FALSE(linhaQueComeca(geral, "Resultado.....................:").isEmpty());

    clicaPagina(t, 1);
    const QString antes = hoje.addDays(-1).toString("ddMMyyyy");
    EXPECT_TRUE(linhaQueComeca(imprime(t, true, antes, antes), "000007").isEmpty());
}

// A typed quantity counts as production rounded halves to even; a negative one as production and refuse.
TEST(ContaQuantidade, RoundsHalvesToEvenAndCountsDefectsTwice) {
    EXPECT_EQ(masterdata::ContaQuantidade(2.6).producao, 3);
    // This and the next line settle the rule together: rounding halves up would give 3 and 4,
    // rounding them down 2 and 3.
    EXPECT_EQ(masterdata::ContaQuantidade(2.5).producao, 2);
    EXPECT_EQ(masterdata::ContaQuantidade(3.5).producao, 4);
    const auto d = masterdata::ContaQuantidade(-3);
    EXPECT_EQ(d.producao, 3);
    EXPECT_EQ(d.refugo, 3);
}

// The typed 2 is stored as 000002, and a state that is refused holds the cursor until a valid one
// replaces it.
TEST_F(ModuloTest, EmployeeRegisterPadsTheCodeAndChecksTheState) {
    auto* t = abre("AUTO0023", "Funcionrios1Click");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Cadastro de Funcionários");
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "2{Tab}");
    EXPECT_EQ(focusName(), "DBEdit_NOME");
    typeKeys(t->Controle("NOME"), "Jose");
    t->Controle("UF")->setFocus();
    dialogs.answer("UF Inválida !!", vcl::mrOk);
    typeKeys(t->Controle("UF"), "xx{Tab}");
    EXPECT_EQ(focusName(), "DBEdit_UF");
    // Removes the two refused letters before typing the new ones; the lower-case sp is stored as
    // SP.
    typeKeys(t->Controle("UF"), "{Home}{Del}{Del}sp{Tab}");
    clica(t->Bbtn_grava);
    EXPECT_EQ(f->Funcionario->Lookup("CODIGO", {"000002"}, "UF").toString(), "SP");
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
