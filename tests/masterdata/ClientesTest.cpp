// The customer register, opened from its menu command and driven as a user does.
#include "ClientesFixture.h"
#include "core/Senhas.h"
#include "core/TelaVerificaSenha.h"
#include "masterdata/Auto0013.h"
#include "masterdata/PesquisaNome.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

using testsupport::focusName;
using testsupport::typeKeys;

namespace {

using masterdata::TCad_Clientes;

// Drives the customer register through its widgets with typed keys and mouse clicks, then checks
// the tables, labels, focus and log. Every test starts from one seed: a place, two customers, a
// concept, the firm's town and state, and the screen already open in t. Tests and screen work on
// the main form's tables, so a Locate in a test also picks the record that a double click on the
// grid opens. Messages and modal windows must be prepared, with dialogs.answer or quandoAbrir,
// before the action that raises them, since that action returns after they close.
class ClientesTest : public testsupport::ClientesFixture {
protected:
    // Tables are filled before the screen opens, so the screen finds the rows when it starts.
    // Tests count on this exact seed: adding a customer here changes the record counts, the name
    // order and the next free code they expect.
    void SetUp() override {
        ClientesFixture::SetUp();
        // The sequence starts at 1 although 000001 and 000002 are taken below, so a blank code has
        // to skip both and give 000003.
        sequencia("CLI", 1);
        umaLinha(f->wwtbl_parametros, "CIDADE", "PORTO ALEGRE");
        umaLinha(f->wwtbl_parametros, "UF", "RS");
        linha(f->wwtbl_praca, {{"CODIGO", "000001"}, {"NOME", "CENTRO"}});
        linha(f->wwtbl_clientes, {{"CODIGO", "000001"}, {"NOME", "MARIA SILVA"}, {"PRACA", "000001"}});
        // This customer has no PRACA on purpose: the tests for the hidden place name and for the
        // refused sub-page need one without it.
        linha(f->wwtbl_clientes, {{"CODIGO", "000002"}, {"NOME", "JOAO SEM PRACA"}});
        linha(f->Conceito, {{"Conceito", "BOM PAGADOR"}, {"Codigo", 1}});
        t = abre<TCad_Clientes>("AUTO0013", "Item_CliClick");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use t
        // without a null check.
        ASSERT_NE(t, nullptr);
    }
    TCad_Clientes* t = nullptr;

    // Counts by prefix: "Exclusão Cliente" matches the deletion of any customer, while adding the
    // code and name narrows it to one. The walk leaves the log's cursor at the end, not where it
    // was.
    int logs(const QString& descricao) {
        bde::Table* log = f->Log;
        if (!log->Active()) log->Open();
        int n = 0;
        for (log->First(); !log->Eof(); log->Next())
            if (log->FieldByName("DESCRICAO").AsString().startsWith(descricao)) ++n;
        return n;
    }
    // Does not open the log itself, so call it after logs(), which does. It reads the last row in
    // the table's current order.
    QString ultimoUsuario() {
        f->Log->Last();
        return f->Log->FieldByName("USUARIO").AsString();
    }
    // Leaves the screen on the new record with the code accepted. Its focus check is not fatal, so
    // a test goes on after it fails.
    void novo(const QString& codigo) {
        clica(t->Bbtn_incluir);
        EXPECT_EQ(focusName(), "Edit_codigo");
        typeKeys(t->Edit_codigo, codigo + "{Enter}");
    }
    // This is the main form's own table, not a second cursor on the same file: moving it moves the
    // screen's current record too.
    bde::Table* clientes() { return f->wwtbl_clientes; }
};

// Covers both ways to get a code, typed ("15" becomes "000015") and left blank, and both states of
// the town, empty and already filled.
TEST_F(ClientesTest, ATypedCodeIsPaddedAndTheFirmsTownAndStateAreTheDefaults) {
    EXPECT_EQ(t->Caption(), "Cadastro de Clientes");
    novo("15");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(t->Paginas->currentIndex(), 0);
    EXPECT_EQ(focusName(), "DBEdit_NOME");
    EXPECT_EQ(clientes()->FieldByName("CODIGO").AsString(), "000015");
    // The three Enters pass the name, the address and one field left blank, which brings the focus
    // to the town. Each default is read once the focus has reached its field.
    typeKeys(t->Edit("NOME"), "ANA NOVA{Enter}RUA X{Enter}{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_CIDADE");
    EXPECT_EQ(t->Edit("CIDADE")->Text(), "PORTO ALEGRE");
    typeKeys(t->Edit("CIDADE"), "{Enter}");
    EXPECT_EQ(t->Edit("UF")->Text(), "RS");
    clica(t->Bbtn_grava);
    // Recording may leave the cursor on another row, so the saved one is found again before its
    // fields are read.
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000015"}));
    EXPECT_EQ(clientes()->FieldByName("CIDADE").AsString(), "PORTO ALEGRE");
    EXPECT_EQ(clientes()->FieldByName("ALTERADO").AsString(), "Sim");
    EXPECT_EQ(logs("Inclusão Cliente - 000015 ANA NOVA"), 1);
    EXPECT_EQ(ultimoUsuario(), "ANA"); // the logged-in user
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "Bbtn_incluir");

    // A town already typed stays.
    clica(t->Bbtn_incluir);
    // A blank code asks for the next free one. The customer 000015 just recorded does not push the
    // sequence forward: it still gives 000003.
    typeKeys(t->Edit_codigo, "{Enter}");
    EXPECT_EQ(clientes()->FieldByName("CODIGO").AsString(), "000003"); // next free "CLI" code
    EXPECT_FALSE(t->Edit_codigo->isEnabled());
    // Set straight on the table before the focus gets to the town, so the default meets a field
    // that is no longer empty.
    clientes()->FieldByName("CIDADE").SetAsString("CANOAS");
    typeKeys(t->Edit("NOME"), "OUTRO{Enter}{Enter}{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_CIDADE");
    EXPECT_EQ(t->Edit("CIDADE")->Text(), "CANOAS");
    clica(t->Bbtn_grava);
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000003"}));
    EXPECT_EQ(clientes()->FieldByName("CIDADE").AsString(), "CANOAS");
}

TEST_F(ClientesTest, TaxNumbersWithWrongCheckDigitsAreRefusedAndAnUntouchedMaskPasses) {
    novo("20");
    // The CNPJ check digits for 112223330001 come from weighted sums modulo 11: 102 leaves 3,
    // giving 11 - 3 = 8, then 120 leaves 10, giving 1. So 81 is right and 82 fails on the last
    // digit alone.
    const struct {
        const char* campo;
        const char* digitado;
        const char* aviso; // empty: passes
    } casos[] = {
        {"CGC", "", ""}, // the untouched mask
        {"CGC", "11222333000182", "CGC Inválido !!"},
        {"CGC", "11222333000181", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        vcl::TDBEdit* e = t->Edit(c.campo);
        e->setFocus();
        // Clearing the field removes the previous case's digits, and Home puts the caret at the
        // start of the mask, so each case types from the same state.
        e->SetText(QString());
        typeKeys(e, QString("{Home}") + c.digitado);
        // The answer is queued for refused cases alone, and before the Tab, because the message
        // comes up while the field is being left.
        if (*c.aviso) dialogs.answer(QString::fromUtf8(c.aviso), vcl::mrOk);
        typeKeys(e, "{Tab}");
        // Compares two truths: the focus stays in the field exactly when a message is expected.
        EXPECT_EQ(focusName() == QString("DBEdit_") + c.campo, *c.aviso != 0);
    }
    // The CPF is on the second sub-page; the customer needs a place to get there.
    t->Edit("PRACA")->setFocus();
    // The typed "1" stands for 000001, as the name shown proves. Without a place the move to the
    // second sub-page below would be refused.
    typeKeys(t->Edit("PRACA"), "1{Tab}");
    EXPECT_EQ(t->NomePraca->text(), "CENTRO");
    t->AbaInferiorClick(1);
    EXPECT_EQ(focusName(), "DBEdit_DATA_FICHA");
    vcl::TDBEdit* cpf = t->Edit("CPF");
    cpf->setFocus();
    // For 123456789 the CPF sums are 210, which leaves 1 and gives 0, and 255, which leaves 2 and
    // gives 9. The right ending is therefore 09, and 00 is refused.
    typeKeys(cpf, "{Home}12345678900");
    dialogs.answer("CPF Inválido !!", vcl::mrOk);
    typeKeys(cpf, "{Tab}");
    EXPECT_EQ(focusName(), "DBEdit_CPF");
    cpf->SetText(QString());
    typeKeys(cpf, "{Home}12345678909{Tab}");
    EXPECT_NE(focusName(), "DBEdit_CPF");
    clica(t->Bbtn_grava);
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000020"}));
    // Eleven bare digits were typed; the mask's dots and dash are stored with them.
    EXPECT_EQ(clientes()->FieldByName("CPF").AsString(), "123.456.789-09");
    EXPECT_EQ(clientes()->FieldByName("CGC").AsString(), "11.222.333/0001-81");
}

TEST_F(ClientesTest, F2InThePlaceFieldPicksFromTheListAndShowsTheName) {
    linha(f->wwtbl_praca, {{"CODIGO", "000002"}, {"NOME", "BAIRRO NOVO"}});
    novo("30");
    t->Edit("PRACA")->setFocus();
    // Registered before F2 is typed, because the key press does not return until the list has
    // closed.
    quandoAbrir<vcl::TwwLookupForm>([](vcl::TwwLookupForm& d) {
        EXPECT_EQ(d.windowTitle(), "Praça de Clientes");
        typeKeys(d.SearchEdit, "000002");
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    typeKeys(t->Edit("PRACA"), "{F2}");
    EXPECT_EQ(t->Edit("PRACA")->Text(), "000002");
    // Qt gives keyboard focus to the active window, and activation arrives as an event. Without
    // this wait the focus check below could run while no window is active.
    QApplication::setActiveWindow(f.get()); // the list's window has gone
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    EXPECT_EQ(focusName(), "DBEdit_PRACA");
    typeKeys(t->Edit("PRACA"), "{Tab}");
    EXPECT_EQ(t->NomePraca->text(), "BAIRRO NOVO");
    clica(t->Bbtn_grava);
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000030"}));
    EXPECT_EQ(clientes()->FieldByName("PRACA").AsString(), "000002");
}

// Customer 000001 already has a place, so the second sub-page with the birth date opens without a
// message.
TEST_F(ClientesTest, PriceLevelAndConceptAreChosenFromListsAndTheCalendarFillsTheBirthDate) {
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000001"}));
    t->wwDBGrid1DblClick();
    auto* preco = t->findChild<vcl::TDBComboBox*>("DBComboBox_AVALISTA");
    ASSERT_NE(preco, nullptr);
    EXPECT_EQ(preco->count(), 3);
    preco->setFocus();
    // Two steps down the list of three select the level stored as "2", which is checked after
    // recording.
    typeKeys(preco, "{Down}{Down}");
    // Index 1, not 0: one other entry stands before the seeded concept.
    EXPECT_EQ(t->Conceitos->findText("BOM PAGADOR"), 1);

    t->AbaInferiorClick(1);
    auto* botao = t->findChild<QAbstractButton*>("Calendario_DT_NASC2");
    ASSERT_NE(botao, nullptr);
    quandoAbrir<vcl::TFCalendario>([](vcl::TFCalendario& d) {
        d.SetDate(QDate(1980, 5, 17));
        QTest::mouseClick(d.BT_Ok, Qt::LeftButton);
    });
    clica(botao);
    QApplication::setActiveWindow(f.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    EXPECT_EQ(focusName(), "DBEdit_DT_NASC2");
    clica(t->Bbtn_grava);
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000001"}));
    // The edit is called DT_NASC2 but its value is kept in DATA_NASC, shown day first.
    EXPECT_EQ(clientes()->FieldByName("DATA_NASC").AsString(), "17/05/1980");
    EXPECT_EQ(clientes()->FieldByName("AVALISTA").AsString(), "2");
}

// The list shows each customer's code and name whole (not "0000…" in a column as narrow as its caption),
// and the second birth date has its label like every other field.
TEST_F(ClientesTest, ListShowsCodesAndNamesWholeAndEveryFieldHasItsLabel) {
    // Widths are measured in the grid's own font, so the check holds whatever font the platform
    // supplies.
    const QFontMetrics fm = t->wwDBGrid1->fontMetrics();
    EXPECT_GE(t->wwDBGrid1->columnWidth(0), fm.horizontalAdvance("000001") + 4);
    EXPECT_GE(t->wwDBGrid1->columnWidth(1), fm.horizontalAdvance("JOAO SEM PRACA") + 4);
    QWidget* nasc2 = t->findChild<QWidget*>("DBEdit_DT_NASC2");
    ASSERT_NE(nasc2, nullptr);
    // Stays empty when no label has the field as its buddy, so the last check catches a missing
    // label as well as a blank one.
    QString rotulo;
    for (const QLabel* l : t->findChildren<QLabel*>())
        if (l->buddy() == nasc2) rotulo = l->text();
    EXPECT_FALSE(rotulo.trimmed().isEmpty());
}

TEST_F(ClientesTest, TheNavigatorShowsEachCustomersPlaceName) {
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000002"}));
    t->wwDBGrid1DblClick();
    // isHidden tells whether the label itself was hidden; a parent that is not showing would not
    // make it true.
    EXPECT_TRUE(t->NomePraca->isHidden());
    clica(t->navegador->Buttons(vcl::nbNext)); // MARIA SILVA follows in name order
    EXPECT_EQ(clientes()->FieldByName("CODIGO").AsString(), "000001");
    EXPECT_EQ(t->NomePraca->text(), "CENTRO");
    EXPECT_FALSE(t->NomePraca->isHidden());
}

TEST_F(ClientesTest, TheRentValueIsTypedOnlyWhenTheCustomerPaysRent) {
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000001"}));
    t->wwDBGrid1DblClick();
    t->AbaInferiorClick(2);
    EXPECT_EQ(focusName(), "DBEdit_CONJUGE");
    auto* aluguel = t->findChild<vcl::TDBRadioGroup*>("DBRadioGroup_ALUGUEL");
    ASSERT_NE(aluguel, nullptr);
    // "Não" comes first and must skip the rent value; "Sim" must then bring the focus back to it
    // from the employer field.
    const std::pair<const char*, const char*> casos[] = {{"Não", "DBEdit_EMPRESA"},
                                                         {"Sim", "DBEdit_VAL_ALUGUEL"}};
    for (auto [resposta, foco] : casos) {
        SCOPED_TRACE(resposta);
        QAbstractButton* botao = nullptr;
        for (QAbstractButton* b : aluguel->findChildren<QAbstractButton*>())
            if (b->text() == QString::fromUtf8(resposta)) botao = b;
        ASSERT_NE(botao, nullptr);
        // Clicks near the left edge, on the button's mark. Qt's radio buttons ignore clicks beyond
        // their mark and text, so the centre of a wide one could miss.
        QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(6, botao->height() / 2));
        EXPECT_EQ(focusName(), foco);
    }
    clica(t->Bbtn_cancela);
}

TEST_F(ClientesTest, SubPageTabsWaitForThePlace) {
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000002"}));
    typeKeys(t->wwDBGrid1, "");
    t->wwDBGrid1DblClick();
    QTabBar* abas = t->AbaInferior;
    dialogs.answer("É Necessário informar Praça", vcl::mrOk);
    // A real click changes the tab bar's index before the screen can object, which calling
    // AbaInferiorClick directly would not exercise.
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    // Lets queued events run, so that a tab or focus change put off until after the click is done
    // before the checks.
    QTest::qWait(0);
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_EQ(t->Paginas->currentIndex(), 0);
    EXPECT_EQ(focusName(), "DBEdit_PRACA");
    clica(t->Bbtn_cancela);
}

// Totals for customer 000001: 100 + 50 + 30 = 180 moved, 50 + 30 = 80 open, and 50 overdue. The
// open total adds VALOR, not what is left in VL_SALDO, which would give 60.
TEST_F(ClientesTest, FinancialPageTotalsTheCustomersReceivables) {
    bde::Table receber;
    receber.SetTableName("CTARECEB.DB");
    const QDate hoje = QDate::currentDate();
    linha(&receber, {{"CONTROLE", 1},
                     {"COD_CLIENTE", "000001"},
                     {"DOCUMENTO", "1/1"},
                     {"VALOR", 100.0},
                     {"VL_SALDO", 0.0},
                     {"VENCTO", hoje.addDays(-30)},
                     {"DT_PAGTO", hoje.addDays(-30)}});
    linha(&receber, {{"CONTROLE", 2},
                     {"COD_CLIENTE", "000001"},
                     {"DOCUMENTO", "1/2"},
                     {"VALOR", 50.0},
                     {"VL_SALDO", 50.0},
                     {"VENCTO", hoje.addDays(-1)}});
    // Partly paid and due today: it counts as open with its full 30, but not yet as overdue.
    linha(&receber, {{"CONTROLE", 3},
                     {"COD_CLIENTE", "000001"},
                     {"DOCUMENTO", "1/3"},
                     {"VALOR", 30.0},
                     {"VL_SALDO", 10.0},
                     {"VENCTO", hoje}});
    // Belongs to the other customer and is overdue, so a total that ignored the customer would be
    // 1000 too high.
    linha(&receber, {{"CONTROLE", 4},
                     {"COD_CLIENTE", "000002"},
                     {"DOCUMENTO", "2/1"},
                     {"VALOR", 1000.0},
                     {"VL_SALDO", 1000.0},
                     {"VENCTO", hoje.addDays(-9)}});
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000001"}));
    clicaAba(t, 2);
    EXPECT_EQ(t->LabelCliente->text(), "MARIA SILVA");
    EXPECT_EQ(t->TotalMovimentado->text(), "180,00");
    EXPECT_EQ(t->TotalAberto->text(), "80,00");
    EXPECT_EQ(t->TotalAtraso->text(), "50,00");
    EXPECT_EQ(t->wwtbl_ctasrec1->RecordCount(), 3);
    // Two rows agree with the receivables still open, 2 and 3; the overdue ones alone would be a
    // single row.
    EXPECT_EQ(t->wwtbl_ctasrec2->RecordCount(), 2);
}

TEST_F(ClientesTest, PurchasesInAPeriod) {
    bde::Table vendas;
    vendas.SetTableName("VENDDEVO.DB");
    linha(&vendas, {{"CONTROLE", 1},
                    {"COD_CLIENTE", "000001"},
                    {"NRO_NOTA", "000001"},
                    {"DT_EMISS", QDate(2026, 3, 1)},
                    {"TOT_NOTA", 10.0}});
    linha(&vendas, {{"CONTROLE", 2},
                    {"COD_CLIENTE", "000001"},
                    {"NRO_NOTA", "000002"},
                    {"DT_EMISS", QDate(2026, 4, 1)},
                    {"TOT_NOTA", 20.0}});
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000001"}));
    clicaAba(t, 3);
    EXPECT_FALSE(t->Executa->isEnabled());
    EXPECT_EQ(t->Vendas->RecordCount(), 2);
    t->DataInicial->setFocus();
    // Only digits are typed, as the mask supplies the separators: 10032026 is 10/03/2026.
    typeKeys(t->DataInicial, "{Home}10032026");
    t->DataFinal->setFocus();
    EXPECT_EQ(focusName(), "DataFinal");
    dialogs.answer("Data Final deve ser Maior ou Igual a Data Inicial", vcl::mrOk);
    // 01/03/2026 is before the initial 10/03/2026, so leaving the field is refused and the button
    // stays disabled.
    typeKeys(t->DataFinal, "{Home}01032026{Tab}");
    EXPECT_FALSE(t->Executa->isEnabled());
    EXPECT_EQ(focusName(), "DataFinal");
    // Selecting everything makes the new digits replace the refused date.
    t->DataFinal->selectAll();
    typeKeys(t->DataFinal, "30042026{Tab}");
    EXPECT_TRUE(t->Executa->isEnabled());
    EXPECT_EQ(focusName(), "Executa");
    clica(t->Executa);
    // From 10/03 to 30/04 the sale of 1 March drops out and that of 1 April remains.
    EXPECT_EQ(t->Vendas->RecordCount(), 1);
    EXPECT_EQ(t->Vendas->FieldByName("NRO_NOTA").AsString(), "000002");
}

TEST_F(ClientesTest, EnterInTheAccessSearchOpensTheCustomer) {
    t->wwIncrS1->setFocus();
    typeKeys(t->wwIncrS1, "MAR{Enter}");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "DBEdit_NOME");
    EXPECT_EQ(t->Edit("NOME")->Text(), "MARIA SILVA");
}

TEST_F(ClientesTest, SearchPageFindsAnyPartOfTheName) {
    clicaAba(t, 4);
    EXPECT_EQ(t->Lista->Atual()->RecordCount(), 2);
    t->Localizar1->setFocus();
    // The text lies in the middle of JOAO SEM PRACA, so a search on the beginning of names would
    // find nothing.
    typeKeys(t->Localizar1, "sem pr{Enter}");
    EXPECT_EQ(t->Localizar1->text(), "SEM PR");
    EXPECT_EQ(t->Lista->Atual()->RecordCount(), 1);
    EXPECT_EQ(t->Lista->Valor("CODIGO"), "000002");
}

// Deletion passes two windows, the question and then the password, and both must be prepared
// before each click. The receivable shows that deleting a customer does not take its accounts
// along.
TEST_F(ClientesTest, DeletingNeedsTheSupervisorAndLogsOnce) {
    linha(f->Administradores, {{"NOME", "SUPERVISOR"}, {"SENHA", core::HashSenha("ABC")}});
    bde::Table receber;
    receber.SetTableName("CTARECEB.DB");
    linha(&receber, {{"CONTROLE", 5}, {"COD_CLIENTE", "000001"}, {"DOCUMENTO", "1/1"}, {"VALOR", 10.0}});
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000001"}));
    t->wwDBGrid1DblClick();

    // Refused: nothing deleted, nothing logged, the screen stays.
    dialogs.answer("Confirma exclusão de Cliente ?", vcl::mrYes);
    quandoAbrir<core::TFVerificaSenha>([](core::TFVerificaSenha& d) {
        EXPECT_EQ(d.GroupBox1->title(), "Senha para exclusão do Cliente:");
        QTest::mouseClick(d.BtnCancelar, Qt::LeftButton);
    });
    clica(t->Bbtn_exclui);
    EXPECT_TRUE(clientes()->Locate("CODIGO", {"000001"}));
    // The prefix carries no code or name, so a logged deletion of whichever customer would be
    // noticed.
    EXPECT_EQ(logs("Exclusão Cliente"), 0);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);

    dialogs.answer("Confirma exclusão de Cliente ?", vcl::mrYes);
    quandoAbrir<core::TFVerificaSenha>(
        [](core::TFVerificaSenha& d) { typeKeys(d.Responsavel, "SUPERVISOR{Enter}ABC{Enter}{Enter}"); });
    clica(t->Bbtn_exclui);
    EXPECT_FALSE(clientes()->Locate("CODIGO", {"000001"}));
    EXPECT_EQ(logs("Exclusão Cliente - 000001 MARIA SILVA"), 1);
    // The log names the person who authorised the deletion, not ANA, who is logged in.
    EXPECT_EQ(ultimoUsuario(), "SUPERVISOR");
    receber.Open();
    EXPECT_EQ(receber.RecordCount(), 1); // the receivables stay
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
}

// Recording is itself the change: no field is edited, yet the log gets its line and ALTERADO,
// which the seed leaves unset, becomes "Sim".
TEST_F(ClientesTest, RecordingAnUnchangedCustomerLogsAChange) {
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000001"}));
    t->wwDBGrid1DblClick();
    clica(t->Bbtn_grava);
    EXPECT_EQ(logs("Alteração Cliente - 000001 MARIA SILVA"), 1);
    ASSERT_TRUE(clientes()->Locate("CODIGO", {"000001"}));
    EXPECT_EQ(clientes()->FieldByName("ALTERADO").AsString(), "Sim");
}

} // namespace
