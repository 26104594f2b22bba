// The bank book driven from the main menu on a new shop: movements with their account balances and their
// cash-book mirrors, changes of amount, document and date, a deletion, the parameter that turns the mirror
// off, the nature of the mirror's account, and two movements that carry one document.
#include "LivrosFixture.h"

#include <QGroupBox>

namespace livrostest {

namespace {

class LivroBancoTest : public LivrosFixture {
protected:
    finance::TCad_MovBanc* t = nullptr;
    void SetUp() override {
        LivrosFixture::SetUp();
        t = abreBanco();
        ASSERT_NE(t, nullptr);
    }
};

// A deposit and a cheque with their mirrors; the amount, the document and the date changed; the cheque
// deleted: the account's and the cash book's day balances against figures worked out by hand.
TEST_F(LivroBancoTest, MovementsKeepTheAccountBalancesAndTheirCashMirrors) {
    EXPECT_EQ(t->windowTitle(), "Movimento Bancário");
    EXPECT_EQ(t->Bbtn_ajuda->property("HelpContext").toInt(), 16);
    EXPECT_TRUE(t->GroupCaixa->isEnabled());
    chave(t, "15032024");
    movimentoBanco(t, "DEP1", "03032024", "1", "100", "2.01.001");
    EXPECT_EQ(focusName(), "wwDBGrid1");
    EXPECT_EQ(livroBanco(),
              QStringList{"15/03/2024 000001 DEP1 03/03/2024 001 1234 55555 000001 100 10 2.01.001"});
    EXPECT_EQ(diasBanco(), QStringList{"55555 03/03/2024 100 0 100"});
    EXPECT_EQ(espelhos(), QStringList{"DEP1 03/03/2024 2.01.001 Débito 100 10"});
    EXPECT_EQ(diasCaixa(), QStringList{"03/03/2024 0 100 -100 "});

    // 100,00 becomes 150,00: the day moves by 50,00 in the operation's direction, and so does the mirror.
    altera(t, "000001", t->DBEdit_valor, troca("150{Enter}"));
    EXPECT_EQ(diasBanco(), QStringList{"55555 03/03/2024 150 0 150"});
    EXPECT_EQ(espelhos(), QStringList{"DEP1 03/03/2024 2.01.001 Débito 150 10"});
    EXPECT_EQ(diasCaixa(), QStringList{"03/03/2024 0 150 -150 "});

    // Only the document: the state stays "OK", no balance moves, the mirror is rewritten.
    abreMovimento(t, QDate(2024, 3, 15), "000001");
    typeKeys(t->DBEdit_documento, troca("DEP1A{Enter}"));
    EXPECT_EQ(t->Estado, "OK");
    clica(t->Bbtn_grava);
    EXPECT_EQ(diasBanco(), QStringList{"55555 03/03/2024 150 0 150"});
    EXPECT_EQ(espelhos(), QStringList{"DEP1A 03/03/2024 2.01.001 Débito 150 10"});
    EXPECT_EQ(diasCaixa(), QStringList{"03/03/2024 0 150 -150 "});

    // A cheque of the 5th, mirrored as a cash entry.
    chave(t, "15032024");
    movimentoBanco(t, "CHQ", "05032024", "2", "40", "1.01.001");
    EXPECT_EQ(diasBanco(), (QStringList{"55555 03/03/2024 150 0 150", "55555 05/03/2024 0 40 110"}));
    EXPECT_EQ(espelhos(), (QStringList{"DEP1A 03/03/2024 2.01.001 Débito 150 10",
                                       "CHQ 05/03/2024 1.01.001 Crédito 40 11"}));
    EXPECT_EQ(diasCaixa(), (QStringList{"03/03/2024 0 150 -150 ", "05/03/2024 40 0 -110 "}));

    // The deposit moves from the 3rd to the 4th.
    abreMovimento(t, QDate(2024, 3, 15), "000001");
    t->DBEdit_data->setFocus();
    typeKeys(t->DBEdit_data, "{Home}04032024{Enter}");
    EXPECT_EQ(t->Estado, "ALTERACAO");
    clica(t->Bbtn_grava);
    EXPECT_EQ(diasBanco(), (QStringList{"55555 03/03/2024 0 0 0", "55555 04/03/2024 150 0 150",
                                        "55555 05/03/2024 0 40 110"}));
    EXPECT_EQ(diasCaixa(),
              (QStringList{"03/03/2024 0 0 0 ", "04/03/2024 0 150 -150 ", "05/03/2024 40 0 -110 "}));

    // The cheque deleted: its amount leaves both days and its mirror goes.
    abreMovimento(t, QDate(2024, 3, 15), "000002");
    dialogs.answer("Confirma exclusão de Movimento de Banco ?", vcl::mrYes);
    clica(t->Bbtn_exclui);
    EXPECT_EQ(livroBanco().size(), 1);
    EXPECT_EQ(diasBanco(), (QStringList{"55555 03/03/2024 0 0 0", "55555 04/03/2024 150 0 150",
                                        "55555 05/03/2024 0 0 150"}));
    EXPECT_EQ(espelhos(), QStringList{"DEP1A 04/03/2024 2.01.001 Débito 150 10"});
    EXPECT_EQ(diasCaixa(),
              (QStringList{"03/03/2024 0 0 0 ", "04/03/2024 0 150 -150 ", "05/03/2024 0 0 -150 "}));
}

// With CX_MVTOBANC off the cash group is closed and no cash-book row is written or deleted.
TEST_F(LivroBancoTest, WithoutTheParameterNoMirrorIsWritten) {
    t->Close();
    parametros({{"CX_MVTOBANC", false}});
    t = abreBanco();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->GroupCaixa->isEnabled());
    chave(t, "15032024");
    movimentoBanco(t, "DEP1", "03032024", "1", "100", "");
    EXPECT_EQ(diasBanco(), QStringList{"55555 03/03/2024 100 0 100"});
    abreMovimento(t, QDate(2024, 3, 15), "000001");
    dialogs.answer("Confirma exclusão de Movimento de Banco ?", vcl::mrYes);
    clica(t->Bbtn_exclui);
    EXPECT_TRUE(livroBanco().isEmpty());
    EXPECT_EQ(diasBanco(), QStringList{"55555 03/03/2024 0 0 0"});
    EXPECT_TRUE(livroCaixa().isEmpty());
    EXPECT_TRUE(diasCaixa().isEmpty());
}

// The mirror's account must be of the other nature than the operation; an account once given cannot be
// taken out; the other checks of the movement's boxes.
TEST_F(LivroBancoTest, FieldChecksWithTheirMessages) {
    chave(t, "15032024");
    ASSERT_EQ(focusName(), "DBEdit_documento");
    const struct {
        QWidget* caixa;
        const char* teclas;
        const char* mensagem;
        const char* correcao;
    } casos[] = {
        {t->wwDBLookupCombo_ctacorr, "{Enter}", "É necessário informar a Conta Corrente", "55555"},
        {t->wwDBLookupCombo_ctacorr, "99{Enter}", "Conta Corrente não Cadastrada", "55555"},
        {t->wwDBLookupCombo_operacao, "{Enter}", "É necessário informar a Operação", "1"},
        {t->wwDBLookupCombo_operacao, "9{Enter}", "Operação não Cadastrada", "1"},
        {t->wwDBLookupCombo_conta, "1.01.001{Enter}", "Conta deve ser a Débito", "2.01.001"},
        {t->wwDBLookupCombo_conta, "9.99.999{Enter}", "Conta não Cadastrada", "2.01.001"},
        {t->DBEdit_mes, "13{Enter}", "Mês Inválido.", "3"},
        {t->wwDBLookupCombo_histcaixa, "{Enter}", "É necessário informar o Histórico", "2"},
        {t->wwDBLookupCombo_histcaixa, "9{Enter}", "Histórico não Cadastrado", "2"},
    };
    for (const auto& c : casos) {
        c.caixa->setFocus();
        dialogs.answer(QString::fromUtf8(c.mensagem), vcl::mrOk);
        typeKeys(c.caixa, troca(QString::fromUtf8(c.teclas)));
        EXPECT_EQ(focusName(), c.caixa->objectName()) << c.mensagem;
        typeKeys(c.caixa, troca(QString::fromUtf8(c.correcao)));
    }
    EXPECT_EQ(t->DBEdit_banco->text(), "001");
    EXPECT_EQ(t->Label_banco->text(), "BANCO DO BRASIL");
    EXPECT_EQ(t->Label_operacao->text(), "DEPOSITO");

    // A cheque is a "Débito": its mirror needs a credit account.
    t->wwDBLookupCombo_operacao->setFocus();
    typeKeys(t->wwDBLookupCombo_operacao, troca("2{Enter}"));
    t->wwDBLookupCombo_conta->setFocus();
    dialogs.answer("Conta deve ser a Crédito", vcl::mrOk);
    typeKeys(t->wwDBLookupCombo_conta, troca("2.01.001{Enter}"));
    EXPECT_EQ(focusName(), "wwDBLookupCombo_conta");
    typeKeys(t->wwDBLookupCombo_conta, troca("1.01.001{Enter}"));
    t->DBEdit_data->setFocus();
    typeKeys(t->DBEdit_data, "03032024{Enter}");
    t->DBEdit_valor->setFocus();
    typeKeys(t->DBEdit_valor, "25.5{Enter}");
    EXPECT_EQ(t->DBEdit_valor->text(), "25,50");
    clica(t->Bbtn_grava);
    EXPECT_EQ(espelhos(), QStringList{" 03/03/2024 1.01.001 Crédito 25.5 10"});

    abreMovimento(t, QDate(2024, 3, 15), "000001");
    t->wwDBLookupCombo_conta->setFocus();
    dialogs.answer("Conta já Informada não pode ser retirada", vcl::mrOk);
    typeKeys(t->wwDBLookupCombo_conta, troca("{Enter}"));
    EXPECT_EQ(focusName(), "wwDBLookupCombo_conta");
}

// Two movements carrying one document keep a mirror each: each is found by its own control number.
TEST_F(LivroBancoTest, TwoMovementsWithOneDocumentKeepTheirOwnMirrors) {
    chave(t, "15032024");
    movimentoBanco(t, "DOC", "03032024", "1", "100", "2.01.001");
    chave(t, "15032024");
    movimentoBanco(t, "DOC", "03032024", "1", "60", "2.01.001");
    altera(t, "000002", t->DBEdit_valor, troca("70{Enter}"));
    EXPECT_EQ(espelhos(),
              (QStringList{"DOC 03/03/2024 2.01.001 Débito 100 10", "DOC 03/03/2024 2.01.001 Débito 70 11"}));
    abreMovimento(t, QDate(2024, 3, 15), "000001");
    dialogs.answer("Confirma exclusão de Movimento de Banco ?", vcl::mrYes);
    clica(t->Bbtn_exclui);
    EXPECT_EQ(espelhos(), QStringList{"DOC 03/03/2024 2.01.001 Débito 70 11"});
    EXPECT_EQ(diasCaixa(), QStringList{"03/03/2024 0 70 -70 "});
    EXPECT_EQ(diasBanco(), QStringList{"55555 03/03/2024 70 0 70"});
}

// A new shop's counters are blank: its first movement is numbered 1, never 0 (which numbers nothing), so a
// second save finds the mirror it wrote.
TEST_F(LivroBancoTest, BlankCountersNeverNumberAMovementZero) {
    parametros({{"CONTROLE", QVariant()}, {"CONTROL1", QVariant()}});
    chave(t, "15032024");
    movimentoBanco(t, "DEP1", "03032024", "1", "100", "2.01.001");
    altera(t, "000001", t->DBEdit_documento, troca("DEP2{Enter}"));
    EXPECT_EQ(espelhos(), QStringList{"DEP2 03/03/2024 2.01.001 Débito 100 1"});
    EXPECT_EQ(diasCaixa(), QStringList{"03/03/2024 0 100 -100 "});
}

} // namespace

} // namespace livrostest
