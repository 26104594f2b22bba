// The auxiliary stock screen: the operation code's flag chooses the book, the main book moves the product's
// balance and the second lives only in its day rows; each movement leaves a history row. Its "Relatório"
// opens the general stock report, compared line by line with the layout.
#include "CadastroFixture.h"
#include "PreviaTexto.h"
#include "masterdata/EstoqueAuxiliar.h"
#include "masterdata/RelEstoque.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using masterdata::TF_AjusteAuxiliar;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

// The clock is fixed on this day, four days after the second book's seeded row, so a movement made
// today finds no row of its own and has to carry an earlier balance forward. The dates written out
// as 05/03/2026 in the expectations depend on it.
const QDate kHoje(2026, 3, 5);

// The tests start from product 000045 with 10 in the main book and 4 in the second. Screens are
// driven by keys and clicks, then the stored tables are read back through dias and historico, so a
// wrong posting shows even when the screen looks right.
class AjusteAuxiliarTest : public testsupport::CadastroFixture {
protected:
    void SetUp() override {
        // Set before the base set-up, so that anything reading the clock from there on already
        // sees the fixed day.
        win::Clock::setNow(QDateTime(kHoje, QTime(10, 0)));
        CadastroFixture::SetUp();
        umaLinha(f->wwtbl_parametros, "ZERO", true);
        linha(f->wwtbl_produto,
              {{"CODIGO", "000045"}, {"NOME", "Parafuso sextavado"}, {"SALDO_INI", 10}, {"SALDO_ATU", 10}});
        // The letters run opposite to this flag: an operation with FORA_ESTB "Sim" is booked in
        // day rows whose AUXILIAR is "N" (the second book), and one with "Não" in rows marked "S"
        // (the main book).
        linha(f->wwTbl_cfop, {{"CODIGO", "5949"}, {"DESCRICAO", "REMESSA DEPOSITO"}, {"FORA_ESTB", "Sim"}});
        linha(f->wwTbl_cfop,
              {{"CODIGO", "1949"}, {"DESCRICAO", "OUTRAS ENTRADAS"}, {"FORA_ESTB", QStringLiteral("Não")}});
        linha(f->wwtbl_clientes, {{"CODIGO", "000012"}, {"NOME", "Joao Lima"}});
        // The second book's last known balance: 4.
        linha(f->wwtbl_mvtoprod, {{"PRODUTO", "000045"},
                                  {"DATA", QDate(2026, 3, 1)},
                                  {"ENTRADA", 4},
                                  {"SAIDA", 0},
                                  {"SALDO", 4},
                                  {"AUXILIAR", "N"}});
    }
    // Opens the table only when it is closed, so repeated calls append to the same open table. The
    // table stays open afterwards, with the posted row behind it.
    static void linha(bde::Table* t, std::initializer_list<std::pair<const char*, QVariant>> campos) {
        if (!t->Active()) t->Open();
        t->Append();
        for (const auto& [campo, valor] : campos)
            t->FieldByName(campo).SetValue(valor);
        t->Post();
    }
    double saldoAtu() { return f->wwtbl_produto->Lookup("CODIGO", {"000045"}, "SALDO_ATU").toDouble(); }
    // The day rows of the product: "book ENTRADA SAIDA SALDO", in book order.
    QStringList dias(const QDate& d) {
        // A separate table object, so the reading does not move the cursor or change the index and
        // range of the tables the screen works with.
        bde::Table m;
        m.SetDatabaseName("KALMIRO1");
        m.SetTableName("MVTOPROD.DB");
        m.Open();
        m.SetIndexFieldNames("DATA;PRODUTO");
        // The range bounds DATA alone, the first field of the index chosen just above, so a row of
        // another product on that day would be listed too. The tests here move a single product.
        m.SetRange({d}, {d});
        QStringList l;
        for (m.First(); !m.Eof(); m.Next())
            l << m.FieldByName("AUXILIAR").AsString() + " " +
                     QString::number(m.FieldByName("ENTRADA").AsFloat()) + " " +
                     QString::number(m.FieldByName("SAIDA").AsFloat()) + " " +
                     QString::number(m.FieldByName("SALDO").AsFloat());
        // Both books' rows share the same date and product, so the index does not settle their
        // order. Sorting the texts, which begin with AUXILIAR, puts "N" before "S".
        l.sort();
        return l;
    }
    // One text per history row in the table's own order, which the tests rely on to match the
    // order of the movements.
    QStringList historico() {
        bde::Table h;
        h.SetDatabaseName("KALMIRO");
        h.SetTableName("HistoPro.DB");
        h.Open();
        QStringList l;
        for (h.First(); !h.Eof(); h.Next()) {
            QStringList c;
            for (const char* campo : {"COD_PRODUTO", "TIPO", "QUANTIDADE", "ESTOQUE", "AUXILIAR", "DATA_NOTA",
                                      "NRO_NOTA", "SER_NOTA", "NOME_CLI"})
                c << h.FieldByName(campo).AsString();
            // Added outside the loop because it is read as a date and formatted here, while
            // DATA_NOTA is taken as the field itself prints it.
            c << h.FieldByName("DATA_NOTA1").AsDate().toString("dd/MM/yyyy");
            l << c.join('|');
        }
        return l;
    }

    TF_AjusteAuxiliar* abreAuxiliar() {
        return abre<TF_AjusteAuxiliar>(QString(), "AjusteEstoqueAuxiliar1Click");
    }
    // "&Incluir", the product, the operation code, the customer and one quantity, then "&Grava".
    void movimento(TF_AjusteAuxiliar* t, const QString& indice, const QString& cliente,
                   const QString& entrada, const QString& saida) {
        // The ASSERTs below leave this helper only, not the test that called it; the test goes on
        // and its own expectations then fail as well. They also require the helper to return void.
        clica(t->Bbtn_incluir);
        // The short code is enough: 45 is recorded as 000045, as the history rows show.
        typeKeys(t->Edit_Codigo, "45{Tab}");
        ASSERT_EQ(focusName(), "Ind");
        typeKeys(t->Ind, indice + "{Enter}");
        ASSERT_EQ(focusName(), "DBEdit_CLIENTE");
        typeKeys(t->DBEdit_CLIENTE, cliente + "{Enter}");
        ASSERT_EQ(focusName(), "DBEdit_ENTRADA");
        typeKeys(t->DBEdit_ENTRADA, entrada + "{Tab}");
        // Only an empty entry leads to the exit field. With an entry typed, Tab must land directly
        // on the remarks, which the next check confirms, so one movement carries one quantity.
        if (entrada.isEmpty()) typeKeys(t->DBEdit_SAIDA, saida + "{Tab}");
        ASSERT_EQ(focusName(), "DBEdit_OBSERV");
        typeKeys(t->DBEdit_OBSERV, "{Tab}");
        ASSERT_EQ(focusName(), "Bbtn_grava");
        clica(t->Bbtn_grava);
        // Page 0 shows that the movement was accepted; a refused one stays on page 1 with its
        // fields.
        ASSERT_EQ(t->Notebook->ActivePageIndex(), 0);
    }
};

// "Sim" sends an entry of 3 to the second book (4 + 3 = 7) and leaves SALDO_ATU; "Não" takes 2 out of the
// main book (10 - 2 = 8) in a row of its own on the same day.
TEST_F(AjusteAuxiliarTest, TheOperationCodeChoosesTheBook) {
    TF_AjusteAuxiliar* t = abreAuxiliar();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Caption(), "Manutenção do Estoque");
    EXPECT_TRUE(t->cbEmpresa->isHidden());
    EXPECT_FALSE(t->DBEdit_REGISTRO->isHidden());
    EXPECT_EQ(t->Ind->toolTip(), "(...) Acessa Tabela de Códigos Fiscais");

    // Today has no row in the second book yet, so the new one must take its opening 4 from the row
    // of 1 March.
    movimento(t, "5949", "12", "3", {});
    EXPECT_DOUBLE_EQ(saldoAtu(), 10);
    EXPECT_EQ(dias(kHoje), (QStringList{"N 3 0 7"}));
    bde::Table* a = t->wwTAjuste;
    a->Last();
    EXPECT_EQ(a->FieldByName("CLIENTE").AsString(), "000012");
    EXPECT_EQ(a->FieldByName("INDICE").AsString(), "5949");

    // No "S" row was seeded, so the 8 has to come from the product's own SALDO_ATU and not from an
    // earlier day row.
    movimento(t, "1949", "12", {}, "2");
    EXPECT_DOUBLE_EQ(saldoAtu(), 8);
    EXPECT_EQ(dias(kHoje), (QStringList{"N 3 0 7", "S 0 2 8"}));

    // A second movement in the second book adds into its row.
    movimento(t, "5949", "", "1", {});
    // The entries add up, 3 + 1 = 4, and the balance goes from 7 to 8. That it equals the main
    // book's 8 is a coincidence of the numbers: that one is 10 - 2.
    EXPECT_EQ(dias(kHoje), (QStringList{"N 4 0 8", "S 0 2 8"}));
    EXPECT_DOUBLE_EQ(saldoAtu(), 8);

    // The second field is 1 for an entry and 2 for an exit. The fourth is the main balance even
    // for a second-book movement: 10 after the first entry of 3, then 8, and still 8 after the
    // third. Without a customer the name is just "(*)".
    EXPECT_EQ(historico(), (QStringList{"000045|1|3|10|N|05/03/2026|1|AE|(*) Joao Lima|05/03/2026",
                                        "000045|2|2|8|S|05/03/2026|2|AE|(*) Joao Lima|05/03/2026",
                                        "000045|1|1|8|N|05/03/2026|3|AE|(*)|05/03/2026"}));
}

// Without an operation code nothing is recorded: the movement would belong to no book.
TEST_F(AjusteAuxiliarTest, AMovementWithoutAnOperationCodeIsRefused) {
    TF_AjusteAuxiliar* t = abreAuxiliar();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_Codigo, "45{Tab}");
    // The two Enters pass over the operation code and the customer, leaving both empty, and 5 goes
    // in as the entry.
    typeKeys(t->Ind, "{Enter}{Enter}5{Tab}");
    // Queued before the click, because the message is answered while the click is still being
    // handled. The pending count at the end proves that it was really shown.
    dialogs.answer(QStringLiteral("Informe o Código Fiscal!"), vcl::mrOk);
    clica(t->Bbtn_grava);
    EXPECT_EQ(t->Notebook->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "Ind");
    // Cancelling drops the row being typed; the checks that follow need the table to hold nothing
    // of it.
    clica(t->Bbtn_cancela);
    EXPECT_TRUE(t->wwTAjuste->IsEmpty());
    // The seeded row of 1 March falls outside today's range, so an empty list means no day row was
    // written.
    EXPECT_TRUE(dias(kHoje).isEmpty());
    EXPECT_TRUE(historico().isEmpty());
    EXPECT_DOUBLE_EQ(saldoAtu(), 10);
    EXPECT_EQ(dialogs.pending(), 0);
}

// F2 and a character in the operation code or the customer open their dialogs; the choices are stored.
TEST_F(AjusteAuxiliarTest, OperationAndCustomerChosenInTheirDialogs) {
    TF_AjusteAuxiliar* t = abreAuxiliar();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_Codigo, "45{Tab}");
    ASSERT_EQ(focusName(), "Ind");
    // Opens a field's lookup with F2 and one character, types the rest in the dialog's search box
    // and returns the dialog's title. The title stays empty when no lookup form came up, so the
    // caller's comparison fails.
    const auto escolhe = [&](vcl::TwwDBLookupComboDlg* campo, const QString& primeira, const QString& resto) {
        QString titulo;
        // The modal dialog holds typeKeys until it closes, so the typing inside it must be
        // scheduled beforehand; the timer fires once the dialog's own event loop runs.
        QTimer::singleShot(0, [&] {
            if (auto* janela = qobject_cast<vcl::TwwLookupForm*>(QApplication::activeModalWidget())) {
                titulo = janela->windowTitle();
                typeKeys(janela->SearchEdit, resto + "{Enter}");
            }
        });
        typeKeys(campo, "{F2}" + primeira);
        // Once the dialog is gone the screen has to be active again and the field focused, or the
        // Enter that follows would not reach it.
        EXPECT_TRUE(testsupport::showActive(f.get()));
        campo->setFocus();
        return titulo;
    };
    EXPECT_EQ(escolhe(t->Ind, "5", "9"), QStringLiteral("Índices"));
    EXPECT_EQ(t->Ind->text(), "5949");
    // Leaving the field is what fills the description label, so the label is checked only after
    // Enter.
    typeKeys(t->Ind, "{Enter}");
    EXPECT_EQ(t->lbl_indice->text(), "REMESSA DEPOSITO");
    EXPECT_EQ(escolhe(t->DBEdit_CLIENTE, "J", "oao"), "Clientes");
    typeKeys(t->DBEdit_CLIENTE, "{Enter}");
    EXPECT_EQ(t->lbl_cliente->text(), "Joao Lima");
    typeKeys(t->DBEdit_ENTRADA, "3{Tab}{Tab}");
    clica(t->Bbtn_grava);
    t->wwTAjuste->Last();
    EXPECT_EQ(t->wwTAjuste->FieldByName("INDICE").AsString(), "5949");
    EXPECT_EQ(t->wwTAjuste->FieldByName("CLIENTE").AsString(), "000012");
    EXPECT_EQ(dias(kHoje), (QStringList{"N 3 0 7"}));
}

// ---- the general stock report

using testsupport::colunasDoRelatorio;

// Inherits the operation codes, whose descriptions become the adjustment lines of the report. The
// stock itself comes from two folders, head office and branch, which each test fills.
class RelEstoqueTest : public AjusteAuxiliarTest {
protected:
    static void copia(const QString& pasta, const char* arquivo,
                      std::initializer_list<std::initializer_list<std::pair<const char*, QVariant>>> linhas) {
        // The folder path stands where the other helpers give a database alias, so the same file
        // name can be filled once per copy.
        bde::Table t;
        t.SetDatabaseName(pasta);
        t.SetTableName(arquivo);
        t.Open();
        for (const auto& l : linhas)
            linha(&t, l);
    }
};

// Head office 10 and branch 6; a "Sim" operation netting +4 here and +1 there is added into the available
// balance, a "Não" one netting -2 is only shown; a product without adjustments prints its two lines and
// still counts; a product beyond the code range is left out. Sale prices, the dollar at 5.
TEST_F(RelEstoqueTest, BothCopiesSideBySide) {
    const QString matriz = "c:\\Sistema\\Tabelas\\Matriz", filial = "c:\\Sistema\\Tabelas\\Filial";
    masterdata::DeclaraAjusEstq();
    // Sale and cost prices differ, so a report using the wrong one would show 10,00 in place of
    // 20,00. The 100 of product 000060 would stand out in the totals if the code range let it
    // through.
    copia(matriz, "Acadprod.DB",
          {{{"CODIGO", "000045"},
            {"NOME", "Parafuso sextavado"},
            {"SALDO_ATU", 10},
            {"PRECO_VEND", 2},
            {"PRECO_CUST", 1}},
           {{"CODIGO", "000050"}, {"NOME", "Arruela"}, {"SALDO_ATU", 1}, {"PRECO_VEND", 1}},
           {{"CODIGO", "000060"}, {"NOME", "Porca"}, {"SALDO_ATU", 100}, {"PRECO_VEND", 1}}});
    // The branch rows carry no name; the titles expected below use the head office's.
    copia(filial, "Acadprod.DB",
          {{{"CODIGO", "000045"}, {"SALDO_ATU", 6}, {"PRECO_VEND", 3}},
           {{"CODIGO", "000050"}, {"SALDO_ATU", 2}, {"PRECO_VEND", 2}}});
    copia(matriz, "Ajusestq.DB",
          {{{"COD_PRODUTO", "000045"}, {"INDICE", "5949"}, {"QT_ENTRADA", 5}},
           {{"COD_PRODUTO", "000045"}, {"INDICE", "1949"}, {"QT_SAIDA", 2}},
           {{"COD_PRODUTO", "000045"}, {"INDICE", "5949"}, {"QT_SAIDA", 1}}});
    // Operation 6102 is not among the codes set up, and its 9 must appear nowhere: the branch's
    // available balance is 6 + 1 = 7, not 16.
    copia(filial, "Ajusestq.DB",
          {{{"COD_PRODUTO", "000045"}, {"INDICE", "5949"}, {"QT_ENTRADA", 1}},
           {{"COD_PRODUTO", "000045"}, {"INDICE", "6102"}, {"QT_ENTRADA", 9}}});
    linha(f->Indice, {{"MOEDA", "DOLAR"}, {"DATA", QDate(2026, 3, 1)}, {"VALOR", 5}});
    umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", "Casa Valdora");

    TF_AjusteAuxiliar* t = abreAuxiliar();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_relatorio);
    auto* r = t->findChild<masterdata::TRelEstoque*>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(testsupport::showActive(r));
    EXPECT_EQ(r->Caption(), QStringLiteral("Relatório Estoque Geral"));
    EXPECT_TRUE(r->rbVenda->isChecked());
    EXPECT_EQ(r->Edit2->text(), "999999");
    // The cursor goes to the end and Shift+Home selects back to the start, so the digit typed next
    // replaces the proposed code instead of joining it.
    r->Edit1->setFocus();
    typeKeys(r->Edit1, "{Home}{End}");
    QTest::keyClick(r->Edit1, Qt::Key_Home, Qt::ShiftModifier);
    typeKeys(r->Edit1, "1{Enter}");
    EXPECT_EQ(r->Edit1->text(), "000001");
    QTest::keyClick(r->Edit2, Qt::Key_End);
    QTest::keyClick(r->Edit2, Qt::Key_Home, Qt::ShiftModifier);
    typeKeys(r->Edit2, "50{Enter}");
    EXPECT_EQ(r->Edit2->text(), "000050");
    EXPECT_EQ(focusName(), "Bbtn_gerar");

    // The focus is already on the button, so Enter generates the report. The lines returned start
    // at the first product's title, with the page heading left out.
    const QStringList corpo =
        testsupport::corpoDaPrevia(*r->PrintFast1, 132, [&] { typeKeys(r->Bbtn_gerar, "{Enter}"); });

    // Each heading ends where its figures end, since the amounts are 10 characters wide and
    // right-aligned: SALDO at 52 ends at column 56, as does an amount starting at 47. The second
    // group of three columns is the branch.
    const auto titulo = [](const char* codigo, const char* nome) {
        return colunasDoRelatorio({{2, codigo},
                                   {10, nome},
                                   {52, "SALDO"},
                                   {70, "R$"},
                                   {82, "DOLAR"},
                                   {97, "SALDO"},
                                   {115, "R$"},
                                   {127, "DOLAR"}});
    };
    const QString traco = QString(4, ' ') + QString(128, '-');
    // For 000045 the available balance is 10 + 4 = 14, worth 14 x 2 = 28,00 and 28 / 5 = 5,60 in
    // dollars; the -2 would have made it 12. The grand total adds available balances, not current
    // ones: 14 + 1 = 15 here and 7 + 2 = 9 at the branch.
    const QStringList esperado = {
        titulo("000045", "Parafuso sextavado"),
        colunasDoRelatorio({{4, "SALDO ATUAL"},
                            {47, "     10,00"},
                            {62, "     20,00"},
                            {77, "      4,00"},
                            {92, "      6,00"},
                            {107, "     18,00"},
                            {122, "      3,60"}}),
        colunasDoRelatorio({{4, "OUTRAS ENTRADAS"},
                            {47, "     -2,00"},
                            {62, "     -4,00"},
                            {77, "     -0,80"},
                            {92, "      0,00"},
                            {107, "      0,00"},
                            {122, "      0,00"}}),
        colunasDoRelatorio({{4, "REMESSA DEPOSITO"},
                            {47, "      4,00"},
                            {62, "      8,00"},
                            {77, "      1,60"},
                            {92, "      1,00"},
                            {107, "      3,00"},
                            {122, "      0,60"}}),
        traco,
        colunasDoRelatorio({{4, "DISPONIVEL"},
                            {47, "     14,00"},
                            {62, "     28,00"},
                            {77, "      5,60"},
                            {92, "      7,00"},
                            {107, "     21,00"},
                            {122, "      4,20"}}),
        "",
        titulo("000050", "Arruela"),
        colunasDoRelatorio({{4, "SALDO ATUAL"},
                            {47, "      1,00"},
                            {62, "      1,00"},
                            {77, "      0,20"},
                            {92, "      2,00"},
                            {107, "      4,00"},
                            {122, "      0,80"}}),
        "",
        "",
        traco,
        colunasDoRelatorio({{4, "TOTAL GERAL"},
                            {47, "     15,00"},
                            {62, "     29,00"},
                            {77, "      5,80"},
                            {92, "      9,00"},
                            {107, "     25,00"},
                            {122, "      5,00"}}),
    };
    // Stops before the loop could index past the end. Further lines after the grand total are
    // tolerated.
    ASSERT_GE(corpo.size(), esperado.size()) << corpo.join('\n').toStdString();
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(corpo[i], esperado[i]) << "linha " << i;
    EXPECT_EQ(r->PrintFast1->HeaderData.Left2, "DOLAR01/03/2026 5,00");
    EXPECT_EQ(r->PrintFast1->HeaderData.Title2, QStringLiteral("Relatório Estoque Geral"));
    EXPECT_EQ(r->PrintFast1->QtLines, 65);
    r->Close();
}

// A currency worth 0 prints 0 in its columns instead of dividing by it; "C" values at cost price; a
// product the branch does not have counts 0 there.
TEST_F(RelEstoqueTest, ZeroCurrencyAndCostPrice) {
    const QString matriz = "c:\\Sistema\\Tabelas\\Matriz";
    masterdata::DeclaraAjusEstq();
    // Only the head office copy gets a product. At cost the 10 units are worth 15,00; at the sale
    // price they would be 20,00.
    copia(matriz, "Acadprod.DB",
          {{{"CODIGO", "000045"},
            {"NOME", "Parafuso"},
            {"SALDO_ATU", 10},
            {"PRECO_VEND", 2},
            {"PRECO_CUST", 1.5}}});
    linha(f->Indice, {{"MOEDA", "URV"}, {"DATA", QDate(2026, 3, 1)}, {"VALOR", 0}});
    TF_AjusteAuxiliar* t = abreAuxiliar();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_relatorio);
    auto* r = t->findChild<masterdata::TRelEstoque*>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(testsupport::showActive(r));
    // The report opens with sale prices chosen, so cost has to be selected, here by keyboard.
    r->rbCusto->setFocus();
    QTest::keyClick(r->rbCusto, Qt::Key_Space);
    ASSERT_TRUE(r->rbCusto->isChecked());
    const QStringList corpo = testsupport::corpoDaPrevia(*r->PrintFast1, 132, [&] { clica(r->Bbtn_gerar); });
    ASSERT_GE(corpo.size(), 2);
    EXPECT_EQ(corpo[1], colunasDoRelatorio({{4, "SALDO ATUAL"},
                                            {47, "     10,00"},
                                            {62, "     15,00"},
                                            {77, "      0,00"},
                                            {92, "      0,00"},
                                            {107, "      0,00"},
                                            {122, "      0,00"}}));
    r->Close();
}

} // namespace
