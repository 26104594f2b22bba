// The cash book driven from the main menu on a new shop: registrations of a day, entries and exits, changes
// of amount, date and account nature, a deletion, the day balances against figures worked out by hand, the
// field checks, and the two books of the second-book mode.
#include "LivrosFixture.h"

namespace livrostest {

namespace {

class LivroCaixaTest : public LivrosFixture {
protected:
    finance::TCad_MovCaixa* t = nullptr;
    void SetUp() override {
        LivrosFixture::SetUp();
        t = abreCaixa();
        ASSERT_NE(t, nullptr);
    }
};

// The registration proposed is the first one of the day not in use; an existing day and registration opens
// that movement instead of creating one; a registration "7" is "000007".
TEST_F(LivroCaixaTest, ProposesTheFirstFreeRegistrationAndOpensAnExistingOne) {
    EXPECT_EQ(t->windowTitle(), "Movimento de Caixa");
    EXPECT_EQ(t->Bbtn_ajuda->property("HelpContext").toInt(), 17);
    chave(t, "15032024");
    EXPECT_EQ(t->DBEdit_reg->text(), "000001");
    movimentoCaixa(t, "E1", "03032024", "1.01.001", "100");
    chave(t, "15032024");
    movimentoCaixa(t, "E2", "03032024", "1.01.001", "10");
    EXPECT_EQ(focusName(), "Bbtn_incluir");

    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_data, "{Home}15032024{Enter}");
    EXPECT_EQ(t->Edit_registro->text(), "000003");
    typeKeys(t->Edit_registro, "1{Enter}");
    EXPECT_EQ(focusName(), "wwDBGrid1");
    EXPECT_EQ(t->wwTbl_movimento->FieldByName("DOCUMENTO").AsString(), "E1");
    EXPECT_EQ(t->Estado, "OK");

    // The proposal taken meanwhile by another workstation: leaving it unchanged makes a new movement on
    // the next free one, never opens theirs.
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_data, "{Home}15032024{Enter}");
    EXPECT_EQ(t->Edit_registro->text(), "000003");
    {
        bde::Table outra;
        core::openSharedTable(outra, "TBLCAIXA.DB");
        outra.Append();
        outra.FieldByName("DATAMOV").SetAsDate(QDate(2024, 3, 15));
        outra.FieldByName("REG").SetAsString("000003");
        outra.FieldByName("DOCUMENTO").SetAsString("OUTRA");
        outra.Post();
    }
    typeKeys(t->Edit_registro, "{Enter}");
    EXPECT_EQ(t->Edit_registro->text(), "000004");
    EXPECT_EQ(t->Estado, "INCLUSAO");
    EXPECT_EQ(focusName(), "DBEdit_documento");
    clica(t->Bbtn_cancela);

    chave(t, "15032024", "7");
    EXPECT_EQ(t->Edit_registro->text(), "000007");
    EXPECT_EQ(t->Estado, "INCLUSAO");
    EXPECT_FALSE(t->Bbtn_exclui->isEnabled());
    EXPECT_FALSE(t->Navegador->isEnabled());
    EXPECT_FALSE(t->Bbtn_sair->isEnabled());
    movimentoCaixa(t, "E3", "04032024", "2.01.001", "5");
    EXPECT_EQ(livroCaixa(), (QStringList{"15/03/2024 000001 E1 03/03/2024 1.01.001 Crédito 100  ",
                                         "15/03/2024 000002 E2 03/03/2024 1.01.001 Crédito 10  ",
                                         "15/03/2024 000003 OUTRA    0  ",
                                         "15/03/2024 000007 E3 04/03/2024 2.01.001 Débito 5  "}));
}

// Entries, an exit, a change of amount, of date and of account nature and a deletion, each followed through
// the day balances of that day and of every later day.
TEST_F(LivroCaixaTest, MovementsAndTheirChangesKeepEveryLaterDayBalance) {
    chave(t, "15032024");
    movimentoCaixa(t, "E1", "03032024", "1.01.001", "100");
    chave(t, "15032024");
    movimentoCaixa(t, "S1", "05032024", "2.01.001", "30");
    chave(t, "15032024");
    movimentoCaixa(t, "E2", "04032024", "1.01.001", "50");
    EXPECT_EQ(diasCaixa(),
              (QStringList{"03/03/2024 100 0 100 ", "04/03/2024 50 0 150 ", "05/03/2024 0 30 120 "}));

    // 100,00 becomes 120,00: its day and the later ones rise by 20,00.
    altera(t, "000001", t->DBEdit_valor, troca("120{Enter}"));
    EXPECT_EQ(diasCaixa(),
              (QStringList{"03/03/2024 120 0 120 ", "04/03/2024 50 0 170 ", "05/03/2024 0 30 140 "}));

    // From the 3rd to the 5th: the 3rd and the 4th fall by 120,00, the 5th holds it.
    abreMovimento(t, QDate(2024, 3, 15), "000001");
    t->DBEdit_data->setFocus();
    typeKeys(t->DBEdit_data, "{Home}05032024{Enter}");
    EXPECT_EQ(t->Estado, "ALTERACAO");
    EXPECT_FALSE(t->Navegador->isEnabled());
    clica(t->Bbtn_grava);
    EXPECT_EQ(diasCaixa(),
              (QStringList{"03/03/2024 0 0 0 ", "04/03/2024 50 0 50 ", "05/03/2024 120 30 140 "}));

    // The entry of the 4th moved to an expense account: out of one column, into the other.
    altera(t, "000003", t->wwDBLookupCombo_conta, troca("2.01.001{Enter}"));
    EXPECT_EQ(diasCaixa(),
              (QStringList{"03/03/2024 0 0 0 ", "04/03/2024 0 50 -50 ", "05/03/2024 120 30 40 "}));
    EXPECT_EQ(livroCaixa().at(2), "15/03/2024 000003 E2 04/03/2024 2.01.001 Débito 50  ");

    // Deleting the exit of the 5th, refused once and then confirmed.
    abreMovimento(t, QDate(2024, 3, 15), "000002");
    dialogs.answer("Confirma exclusão do Movimento de Caixa ?", vcl::mrNo);
    clica(t->Bbtn_exclui);
    EXPECT_EQ(livroCaixa().size(), 3);
    dialogs.answer("Confirma exclusão do Movimento de Caixa ?", vcl::mrYes);
    clica(t->Bbtn_exclui);
    EXPECT_EQ(focusName(), "wwDBGrid1");
    EXPECT_EQ(livroCaixa().size(), 2);
    EXPECT_EQ(diasCaixa(),
              (QStringList{"03/03/2024 0 0 0 ", "04/03/2024 0 50 -50 ", "05/03/2024 120 0 70 "}));

    // A change of document alone moves no balance.
    altera(t, "000001", t->DBEdit_documento, troca("E9{Enter}"));
    EXPECT_EQ(diasCaixa().at(2), "05/03/2024 120 0 70 ");
    EXPECT_EQ(livroCaixa().at(0), "15/03/2024 000001 E9 05/03/2024 1.01.001 Crédito 120  ");
}

// Each refused value keeps the focus with its own message; nothing is stored until "&Grava", and the access
// page waits for the movement to be saved or cancelled.
TEST_F(LivroCaixaTest, RefusedValuesKeepTheFocusAndNothingIsStored) {
    clica(t->Bbtn_incluir);
    dialogs.answer("Data Movimento não é uma data válida", vcl::mrOk);
    typeKeys(t->Edit_data, "{Home}31022024{Enter}");
    EXPECT_EQ(focusName(), "Edit_data");
    typeKeys(t->Edit_data, "{Home}15032024{Enter}");
    dialogs.answer("É necessário colocar o Registro", vcl::mrOk);
    typeKeys(t->Edit_registro, troca("{Enter}"));
    EXPECT_EQ(focusName(), "Edit_registro");
    typeKeys(t->Edit_registro, "1{Enter}");
    ASSERT_EQ(focusName(), "DBEdit_documento");

    const struct {
        QWidget* caixa;
        const char* teclas;
        const char* mensagem;
    } casos[] = {
        {t->wwDBLookupCombo_moeda, "9{Enter}", "Tipo de Moeda não Cadastrado"},
        {t->wwDBLookupCombo_historico, "9{Enter}", "Histórico não Cadastrado"},
        {t->wwDBLookupCombo_conta, "{Enter}", "É necessário informar a Conta"},
        {t->wwDBLookupCombo_conta, "9.99.999{Enter}", "Conta não Cadastrada"},
        {t->DBEdit_mes, "13{Enter}", "Mês Inválido."},
    };
    for (const auto& c : casos) {
        c.caixa->setFocus();
        dialogs.answer(QString::fromUtf8(c.mensagem), vcl::mrOk);
        typeKeys(c.caixa, troca(QString::fromUtf8(c.teclas)));
        EXPECT_EQ(focusName(), c.caixa->objectName()) << c.mensagem;
        typeKeys(c.caixa, troca(c.caixa == t->DBEdit_mes              ? "3"
                                : c.caixa == t->wwDBLookupCombo_conta ? "1.01.001"
                                                                      : "1"));
    }
    EXPECT_EQ(t->wwTbl_movimento->FieldByName("MOEDA").AsString(), "000001");
    t->wwDBLookupCombo_conta->setFocus();
    typeKeys(t->wwDBLookupCombo_conta, "{Enter}");
    EXPECT_EQ(t->Label_conta->text(), "RECEITAS");
    EXPECT_EQ(t->Label_natureza->text(), "Crédito");

    dialogs.answer("É necessário Gravar as alterações", vcl::mrOk);
    clicaAba(t->AbaSuperior, 0);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    clica(t->Bbtn_cancela);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(t->Estado, "OK");
    EXPECT_TRUE(livroCaixa().isEmpty());
    EXPECT_TRUE(diasCaixa().isEmpty());
}

// Second-book mode: a movement of book "2" moves only book "2" rows, the balances page follows the book of
// the movement saved, and the book buttons show either book.
TEST_F(LivroCaixaTest, SecondBookMovementsMoveOnlyTheirBooksRows) {
    t->Close();
    segundoLivro(f.get());
    t = abreCaixa();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->BT1->isHidden());
    EXPECT_FALSE(t->Tipo->isHidden());
    chave(t, "15032024");
    movimentoCaixa(t, "E1", "03032024", "1.01.001", "100", "2");
    chave(t, "15032024");
    movimentoCaixa(t, "S1", "03032024", "2.01.001", "40", "");
    EXPECT_EQ(diasCaixa(), (QStringList{"03/03/2024 0 40 -40 1", "03/03/2024 100 0 100 2"}));
    EXPECT_EQ(t->wwTbl_saldos->RecordCount(), 1);
    EXPECT_EQ(t->wwTbl_saldos->FieldByName("AUXILIAR").AsString(), "1");

    // The book "2" entry grows: book "1" stays as it was.
    altera(t, "000001", t->DBEdit_valor, troca("150{Enter}"));
    EXPECT_EQ(diasCaixa(), (QStringList{"03/03/2024 0 40 -40 1", "03/03/2024 150 0 150 2"}));
    EXPECT_EQ(t->wwTbl_saldos->FieldByName("AUXILIAR").AsString(), "2");
    clicaAba(t->AbaSuperior, 2);
    clica(t->BT1);
    EXPECT_EQ(t->wwTbl_saldos->FieldByName("SALDO").AsFloat(), -40);

    // Moving the entry to book "1" takes it out of book "2".
    altera(t, "000001", t->Tipo, troca("1{Enter}"));
    EXPECT_EQ(diasCaixa(), (QStringList{"03/03/2024 150 40 110 1", "03/03/2024 0 0 0 2"}));
}

// The user "GERAL" sees the balances of book "1" only, without the book buttons.
TEST_F(LivroCaixaTest, GeneralUserSeesOnlyTheFirstBook) {
    t->Close();
    segundoLivro(f.get());
    f->lbl_usuario->setText(QStringLiteral("GERAL"));
    t = abreCaixa();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->BT1->isHidden());
    EXPECT_TRUE(t->BT2->isHidden());
    EXPECT_FALSE(t->Tipo->isHidden());
    chave(t, "15032024");
    movimentoCaixa(t, "E1", "03032024", "1.01.001", "100", "2");
    EXPECT_EQ(t->wwTbl_saldos->Filter(), "Auxiliar = \"1\"");
    EXPECT_EQ(t->wwTbl_saldos->RecordCount(), 0);
}

} // namespace

} // namespace livrostest
