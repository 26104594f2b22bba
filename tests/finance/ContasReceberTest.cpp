// The receivables screen driven from the main menu on a new shop: titles, the settlement through the
// bank and its removal, partial payments and their one cash entry, the overpayment lock, the deletions with
// their supervisor and log, the interest, the books, the warehouse and the road from order to coupon.
#include "ContasFixture.h"

#include "core/TelaVerificaSenha.h"
#include "counter/BemaVend.h"
#include "counter/U_ImpPed.h"
#include "masterdata/Armazem.h"
#include "masterdata/ConsultaClientes1.h"
#include "masterdata/Consultas.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace contastest {

namespace {

class ContasReceberTest : public ContasFixture {
protected:
    static QStringList titulo(const QString& documento) {
        QStringList r;
        for (const char* c : {"VL_PAGTO", "VL_JUROS", "VL_DESCONTO", "VL_SALDO", "DT_PAGTO"})
            r << doTitulo(QStringLiteral("CTARECEB.DB"), documento, QLatin1String(c));
        return r;
    }
    static QStringList log() { return linhas(QStringLiteral("Log.db"), {"USUARIO", "DESCRICAO"}); }
};

// A new receivable takes the next "CTR" number after the titles in use; typing the keys of an existing title
// chooses it and takes no number.
TEST_F(ContasReceberTest, NewTitleTakesItsNumberAndAnExistingKeySelectsIt) {
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Contas a Receber");
    EXPECT_EQ(t->bbtn_ajuda->property("HelpContext").toInt(), 15);
    novoTitulo(t, "D1", "10032024", "100");
    EXPECT_EQ(linhas("CTARECEB.DB", {"CONTROLE", "NRO_NOTA", "SER_NOTA", "COD_CLIENTE", "NOM_CLIENTE",
                                     "DOCUMENTO", "DAT_NOTA", "VENCTO", "VALOR", "VL_SALDO", "AUXILIAR"}),
              QStringList{"2 000123 A 000001 JOAO DA SILVA D1 01/03/2024 10/03/2024 100 100 1"});
    EXPECT_EQ(sequencia("CTR"), 2);
    EXPECT_EQ(focusName(), "bbtn_incluir");

    chaves(t, "123", "A", "1", "D1");
    EXPECT_EQ(focusName(), "wwDBGrid1");
    EXPECT_EQ(t->wwTbl_titulos->FieldByName("DOCUMENTO").AsString(), "D1");
    EXPECT_FALSE(t->DBEdit_documento->isEnabled());
    EXPECT_EQ(sequencia("CTR"), 2);
    EXPECT_EQ(linhas("CTARECEB.DB", {"CONTROLE"}).size(), 1);

    novoTitulo(t, "D2", "10042024", "50", "2");
    EXPECT_EQ(doTitulo("CTARECEB.DB", "D2", "CONTROLE"), "4"); // 2 is in use
    EXPECT_EQ(sequencia("CTR"), 4);
}

// The keys are checked as they are left, each with its own message, and nothing is created meanwhile.
TEST_F(ContasReceberTest, KeysOfANewTitleAreChecked) {
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    clica(t->bbtn_incluir);
    dialogs.answer("Nota Fiscal deve ser um Número", vcl::mrOk);
    typeKeys(t->DBEdit_ntfiscal, "12X{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_ntfiscal");
    typeKeys(t->DBEdit_ntfiscal, "{Bs}{Enter}");
    EXPECT_EQ(t->DBEdit_ntfiscal->Text(), "000012");
    typeKeys(t->DBEdit_serie, "{Enter}");
    dialogs.answer("Cliente não Cadastrado !!", vcl::mrOk);
    typeKeys(t->DBEdit_cliente, "7{Enter}");
    EXPECT_EQ(focusName(), t->Lado().editParceiro);
    typeKeys(t->DBEdit_cliente, "{Home}{Del}{Del}{Del}{Del}{Del}{Del}{Enter}");
    dialogs.answer("Código do Cliente Obrigatório", vcl::mrOk);
    typeKeys(t->DBEdit_documento, "D9{Enter}");
    EXPECT_EQ(focusName(), t->Lado().editParceiro);
    typeKeys(t->DBEdit_cliente, "2{Enter}");
    EXPECT_EQ(t->Label_parceiro->text(), "MARIA SOUZA");
    dialogs.answer("Identificação do Documento Obrigatório", vcl::mrOk);
    typeKeys(t->DBEdit_documento, "{Home}{Del}{Del}{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_documento");
    EXPECT_TRUE(linhas("CTARECEB.DB", {"CONTROLE"}).isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

// The settlement through the bank posts the bank balance and movement and both cash legs under their own
// numbers, with the interest of the late days; removing it takes the six postings back.
TEST_F(ContasReceberTest, BankSettlementAndItsRemoval) {
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "D1", "10032024", "100");
    abreTitulo(t, "D1", 1);
    liquidaNoBanco(t, "1", "1.1.02", "1.1.01", "15032024");
    EXPECT_EQ(t->Modo, "ALTERACAO");
    EXPECT_FALSE(t->Navegador->isEnabled());
    clica(t->bbtn_grava);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    // Five days at 1 % a day, compounded: 5,1010.
    EXPECT_EQ(titulo("D1"), (QStringList{"100", "5,1", "", "0", "15/03/2024"}));
    EXPECT_EQ(doTitulo("CTARECEB.DB", "D1", "CTRL_LCTS"), "1");
    EXPECT_EQ(doTitulo("CTARECEB.DB", "D1", "CTRL_LCT1"), "2");
    EXPECT_EQ(banco(), QStringList{"D1 15/03/2024 55555 000001 105,1 1"});
    EXPECT_EQ(saldosBanco(), QStringList{"55555 15/03/2024 105,1  105,1"});
    EXPECT_EQ(caixa(), (QStringList{"D1 15/03/2024 1.1.02 105,1 1 ", "D1 15/03/2024 1.1.01 105,1 2 "}));
    EXPECT_EQ(saldosCaixa(), QStringList{"15/03/2024 105,1 105,1 0 "});

    // Recorded again unchanged: nothing moves twice.
    abreTitulo(t, "D1", 1);
    EXPECT_EQ(t->AbaInferior->ActivePageIndex(), 1);
    clica(t->bbtn_grava);
    EXPECT_EQ(saldosBanco(), QStringList{"55555 15/03/2024 105,1  105,1"});
    EXPECT_EQ(caixa().size(), 2);
    EXPECT_EQ(saldosCaixa(), QStringList{"15/03/2024 105,1 105,1 0 "});

    // A settled title keeps to its bank page.
    abreTitulo(t, "D1", 2);
    EXPECT_EQ(t->AbaInferior->ActivePageIndex(), 1);
    dialogs.answer("Eliminar lançamento no Banco ?", vcl::mrNo);
    clica(t->bbtn_exclui);
    EXPECT_EQ(banco().size(), 1);
    dialogs.answer("Eliminar lançamento no Banco ?", vcl::mrYes);
    clica(t->bbtn_exclui);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(banco().isEmpty());
    EXPECT_EQ(saldosBanco(), QStringList{"55555 15/03/2024 0  0"});
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_EQ(saldosCaixa(), QStringList{"15/03/2024 0 0 0 "});
    EXPECT_EQ(titulo("D1"), (QStringList{"0", "0", "0", "100", ""}));
    EXPECT_EQ(doTitulo("CTARECEB.DB", "D1", "CTA_CORR"), "");
}

// Paid off through its payments, a title has no bank page; a settlement needs a paid value first.
TEST_F(ContasReceberTest, PagesFollowHowTheTitleWasPaid) {
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "D1", "10032024", "100");
    abreTitulo(t, "D1", 2);
    contaDosPagamentos(t, "1.1.01");
    pagamento(t, "R1", "05032024", "100");
    clica(t->bbtn_grava);
    abreTitulo(t, "D1", 1);
    EXPECT_EQ(t->AbaInferior->ActivePageIndex(), 2); // a zero balance and no bank data

    novoTitulo(t, "D2", "10032024", "80");
    abreTitulo(t, "D2", 1);
    dialogs.answer("Preencha todos os dados do Pagamento", vcl::mrOk);
    clica(t->bbtn_grava);
    EXPECT_EQ(focusName(), "DBEdit_nossonro");
    EXPECT_TRUE(banco().isEmpty());
}

// Payments of 30,00 on 05/03 and 20,00 on 10/03 leave one cash entry of 50,00 dated 10/03 under the second
// payment's number; deleting the second (supervisor, log) leaves the entry of the first alone.
TEST_F(ContasReceberTest, PartialPaymentsShareOneCashEntry) {
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "D1", "10032024", "100");
    // Another title with the same document must keep its own entry.
    novoTitulo(t, "D1", "10032024", "70", "2");
    ASSERT_TRUE(t->wwTbl_titulos->Locate("COD_CLIENTE;DOCUMENTO", {"000002", "D1"}));
    QTest::mouseDClick(t->wwDBGrid1->viewport(), Qt::LeftButton, {},
                       t->wwDBGrid1->visualRect(t->wwDBGrid1->currentIndex()).center());
    clicaAba(t->AbaInferior, 2);
    contaDosPagamentos(t, "1.1.01");
    pagamento(t, "R9", "01032024", "70");
    clica(t->bbtn_grava);
    ASSERT_EQ(caixa(), QStringList{"D1 01/03/2024 1.1.01 70 1 "});

    ASSERT_TRUE(t->wwTbl_titulos->Locate("COD_CLIENTE;DOCUMENTO", {"000001", "D1"}));
    QTest::mouseDClick(t->wwDBGrid1->viewport(), Qt::LeftButton, {},
                       t->wwDBGrid1->visualRect(t->wwDBGrid1->currentIndex()).center());
    clicaAba(t->AbaInferior, 2);
    EXPECT_EQ(focusName(), "wwDBLookupCombo_conta2");
    typeKeys(t->wwDBLookupCombo_conta2, "1.1.01{Enter}");
    typeKeys(t->DBEdit_mesfg2, "{Enter}");
    EXPECT_EQ(t->wwTbl_titulos->FieldByName("MES_FG").AsInteger(), 3);
    typeKeys(t->DBEdit_anofg2, "{Enter}");
    typeKeys(t->wwDBLookupCombo_historico2, "1{Enter}");
    EXPECT_EQ(focusName(), "wwDBGrid2");
    pagamento(t, "R1", "05032024", "30");
    pagamento(t, "R2", "10032024", "20");
    clica(t->bbtn_grava);
    EXPECT_EQ(caixa(), (QStringList{"D1 01/03/2024 1.1.01 70 1 ", "D1 10/03/2024 1.1.01 50 3 "}));
    EXPECT_EQ(saldosCaixa(), (QStringList{"01/03/2024 70  70 ", "05/03/2024 0  70 ", "10/03/2024 50  120 "}));
    EXPECT_EQ(linhas("PARCRECE.DB", {"RECIBO", "DT_PAGTO", "VL_PARC", "VL_JUROS", "CTRL_LCTS"}),
              (QStringList{"R9 01/03/2024 70  1", "R1 05/03/2024 30  2", "R2 10/03/2024 20 0 3"}));

    ASSERT_TRUE(t->wwTbl_titulos->Locate("COD_CLIENTE;DOCUMENTO", {"000001", "D1"}));
    QTest::mouseDClick(t->wwDBGrid1->viewport(), Qt::LeftButton, {},
                       t->wwDBGrid1->visualRect(t->wwDBGrid1->currentIndex()).center());
    EXPECT_EQ(t->Label_fpagto->text(), "");
    clicaAba(t->AbaInferior, 2);
    ASSERT_TRUE(t->wwTbl_parcelas->Locate("RECIBO", {"R2"}));
    dialogs.answer("Confirma Exclusão do Pagamento ?", vcl::mrNo);
    clica(t->bbtn_exclui);
    EXPECT_EQ(linhas("PARCRECE.DB", {"RECIBO"}).size(), 3);
    EXPECT_EQ(focusName(), "wwDBGrid2");
    dialogs.answer("Confirma Exclusão do Pagamento ?", vcl::mrYes);
    supervisor("GERENTE", "123");
    clica(t->bbtn_exclui);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(log(), QStringList{"GERENTE Exclusão Pagamento - D1 JOAO DA SILVA 100,00"});
    EXPECT_EQ(caixa(), (QStringList{"D1 01/03/2024 1.1.01 70 1 ", "D1 05/03/2024 1.1.01 30 2 "}));
    EXPECT_EQ(saldosCaixa(),
              (QStringList{"01/03/2024 70  70 ", "05/03/2024 30  100 ", "10/03/2024 0  100 "}));
    EXPECT_EQ(titulo("D1").mid(0, 1), QStringList{"30"});
}

// Payments past the title's value are kept, the balance goes negative and the screen stays locked until
// a payment is corrected.
TEST_F(ContasReceberTest, OverpaymentLocksTheScreenUntilCorrected) {
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "D1", "10032024", "100");
    abreTitulo(t, "D1", 2);
    pagamento(t, "R1", "05032024", "60");
    dialogs.answer("Pagamentos excederam valor da Conta. Verifique !!!", vcl::mrOk);
    pagamento(t, "R2", "06032024", "50");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(doTitulo("CTARECEB.DB", "D1", "VL_SALDO"), "-10");
    EXPECT_FALSE(t->bbtn_sair->isEnabled());
    EXPECT_FALSE(t->Navegador->isEnabled());
    EXPECT_FALSE(t->AbaInferior->tabBar()->isEnabled());
    dialogs.answer("Pagamentos excederam valor da Conta. Verifique !!!", vcl::mrOk);
    clicaAba(t->AbaSuperior, 0);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);

    if (t->wwTbl_parcelas->State() != bde::DataSetState::Browse) t->wwTbl_parcelas->Cancel();
    ASSERT_TRUE(t->wwTbl_parcelas->Locate("RECIBO", {"R2"}));
    t->wwDBGrid2->setFocus();
    typeKeys(t->wwDBGrid2, "{Tab}{Tab}{Tab}{Tab}40{Enter}");
    EXPECT_EQ(doTitulo("CTARECEB.DB", "D1", "VL_SALDO"), "0");
    EXPECT_TRUE(t->bbtn_sair->isEnabled());
    EXPECT_TRUE(t->AbaInferior->tabBar()->isEnabled());
}

// Deleting a title asks first, then a supervisor: refused or cancelled it keeps everything and logs
// nothing; confirmed it logs once and takes the payments, their cash and the bank settlement with it.
TEST_F(ContasReceberTest, TitleDeletionRefusedAndConfirmed) {
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "D1", "10032024", "100");
    abreTitulo(t, "D1", 2);
    contaDosPagamentos(t, "1.1.01");
    pagamento(t, "R1", "05032024", "30");
    clica(t->bbtn_grava);

    abreTitulo(t, "D1", 0);
    dialogs.answer("Confirma Exclusão da Conta ?", vcl::mrNo);
    clica(t->bbtn_exclui);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "bbtn_incluir");

    abreTitulo(t, "D1", 0);
    dialogs.answer("Confirma Exclusão da Conta ?", vcl::mrYes);
    dialogs.answer("Senha Incorreta!", vcl::mrOk);
    supervisor("GERENTE", "999", true);
    clica(t->bbtn_exclui);
    EXPECT_EQ(linhas("CTARECEB.DB", {"DOCUMENTO"}), QStringList{"D1"});
    EXPECT_TRUE(log().isEmpty());

    abreTitulo(t, "D1", 0);
    dialogs.answer("Confirma Exclusão da Conta ?", vcl::mrYes);
    supervisor("GERENTE", "123");
    clica(t->bbtn_exclui);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(linhas("CTARECEB.DB", {"DOCUMENTO"}).isEmpty());
    EXPECT_TRUE(linhas("PARCRECE.DB", {"RECIBO"}).isEmpty());
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_EQ(saldosCaixa(), QStringList{"05/03/2024 0  0 "});
    EXPECT_EQ(log(), QStringList{"GERENTE Exclusão Contas a Receber - D1 JOAO DA SILVA 100,00"});
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
}

// A title settled through the bank takes its settlement with it when it is deleted.
TEST_F(ContasReceberTest, DeletingABankSettledTitleRemovesTheSettlement) {
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "D1", "10032024", "100");
    abreTitulo(t, "D1", 1);
    liquidaNoBanco(t, "1", "1.1.02", "1.1.01");
    clica(t->bbtn_grava);
    ASSERT_EQ(banco().size(), 1);
    abreTitulo(t, "D1", 0);
    dialogs.answer("Confirma Exclusão da Conta ?", vcl::mrYes);
    supervisor("GERENTE", "123");
    clica(t->bbtn_exclui);
    EXPECT_TRUE(banco().isEmpty());
    EXPECT_EQ(saldosBanco(), QStringList{"55555 10/03/2024 0  0"});
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_EQ(saldosCaixa(), QStringList{"10/03/2024 0 0 0 "});
}

// Interest of the bank page's payment date: none before the due date, nothing on it, compounded daily
// after it, on the open balance.
TEST_F(ContasReceberTest, InterestOfThePaymentDate) {
    const struct {
        const char* pagamento;
        const char* juros;
        const char* pago;
    } casos[] = {
        {"05032024", "", ""},         // before the due date: left alone
        {"10032024", "0", "100"},     // on the due date
        {"11032024", "1", "100"},     // one day at 1 %
        {"20032024", "10,46", "100"}, // ten days, each day's interest on the running amount
    };
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "D1", "10032024", "100");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pagamento);
        abreTitulo(t, "D1", 1);
        t->DBEdit_dtpagto->setFocus();
        typeKeys(t->DBEdit_dtpagto, QStringLiteral("{Home}") + c.pagamento + "{Tab}");
        EXPECT_EQ(t->wwTbl_titulos->FieldByName("VL_JUROS").AsString(), c.juros);
        EXPECT_EQ(t->wwTbl_titulos->FieldByName("VL_PAGTO").AsString(), c.pago);
        clica(t->bbtn_cancela);
    }
}

// A payment row paid after the due date gets its interest when its date is left.
TEST_F(ContasReceberTest, PaymentRowGetsTheInterestOfItsDate) {
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "D1", "10032024", "100");
    abreTitulo(t, "D1", 2);
    t->wwDBGrid2->setFocus();
    typeKeys(t->wwDBGrid2, "{Ins}R1{Enter}12032024{Enter}");
    EXPECT_EQ(t->wwTbl_parcelas->FieldByName("VL_JUROS").AsString(), "2,01");
    typeKeys(t->wwDBGrid2, "{Enter}{Enter}100{Enter}");
    clica(t->bbtn_grava);
    EXPECT_EQ(titulo("D1"), (QStringList{"100", "2,01", "0", "0", "12/03/2024"}));
}

// Second-book mode: the clerk chooses the books and currencies; the payment goes to the title's book,
// converted into reais by the day's index after the prompt, and to no other book.
TEST_F(ContasReceberTest, SecondBookWithACurrencyPrompt) {
    umaLinha(f->T_AjusteSist, "Auxiliar", "Sim");
    linha(f->Indice, {{"CODIGO", 1}, {"DATA", QDate(2024, 3, 15)}, {"MOEDA", "DOLAR"}, {"VALOR", 5.0}});
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->Btn_conta1->isVisible());
    EXPECT_FALSE(t->Recebimento->isHidden());
    clica(t->bbtn_incluir);
    typeKeys(t->DBEdit_ntfiscal, "1{Enter}{Enter}1{Enter}");
    EXPECT_EQ(focusName(), "Edit_auxiliar");
    typeKeys(t->Edit_auxiliar, "2{Enter}");
    typeKeys(t->DBEdit_documento, "D2{Enter}");
    typeKeys(t->DBEdit_dtnota, "01032024{Enter}10032024{Enter}100{Enter}");
    t->wwDBLookupCombo_moeda->setFocus();
    typeKeys(t->wwDBLookupCombo_moeda, "DOLAR{Tab}");
    clica(t->bbtn_grava);
    EXPECT_EQ(doTitulo("CTARECEB.DB", "D2", "AUXILIAR"), "2");

    abreTitulo(t, "D2", 2);
    contaDosPagamentos(t, "1.1.01");
    pagamento(t, "R1", "05032024", "10");
    EXPECT_TRUE(caixa().isEmpty()); // the second book is written by the recording
    dialogs.input("4,80", "Entre com o Valor para conversão em Reais (R$):");
    clica(t->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().caption, "Valor da Moeda >>>DOLAR<<<");
    EXPECT_EQ(dialogs.shown().last().value, "5,00");
    EXPECT_EQ(caixa(), QStringList{"D2 05/03/2024 1.1.01 48 1 2"});
    EXPECT_EQ(saldosCaixa(), QStringList{"05/03/2024 48  48 2"});
    EXPECT_EQ(doTitulo("CTARECEB.DB", "D2", "VL_MOEDA"), "48");

    // The books: "&2" shows book 2 only, "&1" none of it; a currency narrows further.
    clica(t->Btn_conta1);
    EXPECT_EQ(t->Label_geral->text(), "Conta 1");
    EXPECT_EQ(t->wwTbl_titulos->RecordCount(), 0);
    clica(t->Btn_conta2);
    EXPECT_EQ(t->wwTbl_titulos->RecordCount(), 1);
    t->Combo_moeda->setCurrentText("REAIS");
    clica(t->Btn_ok);
    EXPECT_EQ(t->wwTbl_titulos->RecordCount(), 0);
    t->Combo_moeda->setCurrentIndex(0);
    clica(t->Btn_ok);
    EXPECT_EQ(t->Label_geral->text(), "Geral");
    EXPECT_EQ(t->wwTbl_titulos->RecordCount(), 1);
}

// A currency without an index for the day is recorded without a prompt and keeps its value in reais.
TEST_F(ContasReceberTest, CurrencyWithoutTheDaysIndexAsksNothing) {
    umaLinha(f->T_AjusteSist, "Auxiliar", "Sim");
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "D1", "10032024", "100");
    abreTitulo(t, "D1", 0);
    t->wwDBLookupCombo_moeda->setFocus();
    typeKeys(t->wwDBLookupCombo_moeda, "DOLAR{Tab}");
    typeKeys(t->DBEdit_vlmoeda, "7{Tab}");
    clica(t->bbtn_grava);
    abreTitulo(t, "D1", 2);
    contaDosPagamentos(t, "1.1.01");
    pagamento(t, "R1", "05032024", "10");
    clica(t->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(doTitulo("CTARECEB.DB", "D1", "VL_MOEDA"), "7");
    EXPECT_EQ(caixa(), QStringList{"D1 05/03/2024 1.1.01 10 1 1"});
}

// The user "GERAL" sees the first book only, with no book or currency choice.
TEST_F(ContasReceberTest, GeneralUserSeesTheFirstBookOnly) {
    umaLinha(f->T_AjusteSist, "Auxiliar", "Sim");
    linha(f->tbl_ctareceb, {{"CONTROLE", 50}, {"DOCUMENTO", "A1"}, {"AUXILIAR", "1"}, {"VALOR", 10.0}});
    linha(f->tbl_ctareceb, {{"CONTROLE", 51}, {"DOCUMENTO", "A2"}, {"AUXILIAR", "2"}, {"VALOR", 10.0}});
    f->lbl_usuario->setText(QStringLiteral("GERAL"));
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->Btn_conta1->isVisible());
    EXPECT_FALSE(t->Combo_moeda->isVisible());
    EXPECT_TRUE(t->Recebimento->isHidden());
    EXPECT_EQ(t->wwTbl_titulos->RecordCount(), 1);
    EXPECT_EQ(t->wwTbl_titulos->FieldByName("DOCUMENTO").AsString(), "A1");
}

// Overdue titles with a balance are red, settled ones teal, the others plain.
TEST_F(ContasReceberTest, GridColoursOfTheTitles) {
    linha(f->tbl_ctareceb,
          {{"CONTROLE", 1}, {"DOCUMENTO", "VENCIDO"}, {"VENCTO", QDate(2024, 3, 1)}, {"VL_SALDO", 5.0}});
    linha(f->tbl_ctareceb,
          {{"CONTROLE", 2}, {"DOCUMENTO", "PAGO"}, {"VENCTO", QDate(2024, 3, 1)}, {"VL_SALDO", 0.0}});
    linha(f->tbl_ctareceb,
          {{"CONTROLE", 3}, {"DOCUMENTO", "ABERTO"}, {"VENCTO", QDate(2024, 4, 1)}, {"VL_SALDO", 5.0}});
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    const QMap<QString, QColor> esperado = {
        {"VENCIDO", Qt::red}, {"PAGO", QColor(0, 128, 128)}, {"ABERTO", QColor()}};
    auto* modelo = t->wwDBGrid1->model();
    for (int r = 0; r < modelo->rowCount(); ++r) {
        const QString documento = modelo->index(r, 1).data().toString();
        SCOPED_TRACE(documento.toStdString());
        EXPECT_EQ(modelo->index(r, 0).data(Qt::BackgroundRole).value<QColor>(), esperado.value(documento));
    }
}

// F6 in the customer key opens the customer lookup, whose choice comes back into the key.
TEST_F(ContasReceberTest, F6ChoosesTheCustomerFromTheLookup) {
    masterdata::RegistraClientesEConsultas();
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    clica(t->bbtn_incluir);
    t->DBEdit_cliente->setFocus();
    testsupport::quandoAbrirModal<masterdata::TConsClientes1>(
        [](masterdata::TConsClientes1& c) { typeKeys(c.Localizar1, "MARIA{Enter}{Enter}"); });
    typeKeys(t->DBEdit_cliente, "{F6}");
    EXPECT_EQ(t->DBEdit_cliente->text(), "000002");
    EXPECT_EQ(f->TelaChamadora, "");
    for (const char* const* c = masterdata::TelasDosClientesEConsultas(); *c; ++c)
        core::UnregisterForm(QLatin1String(*c));
}

// In second-book mode with "Armazem", recording the payments opens the warehouse dialog, which posts the
// received value to the customer's warehouse account.
TEST_F(ContasReceberTest, WarehouseDialogOfAReceivable) {
    umaLinha(f->T_AjusteSist, "Auxiliar", "Sim");
    linha(f->wwtbl_local, {{"CODIGO", "000001"}, {"NOME", "Central"}});
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "D1", "10032024", "100");
    abreTitulo(t, "D1", 2);
    pagamento(t, "R1", "05032024", "40");
    recebeNoArmazem(t, "TFDadosContas");
    EXPECT_EQ(linhas("Armazem.db", {"Cliente", "Documento", "Conta", "ValorOriginal", "Local"}),
              QStringList{"000001 D1 Receb. 40 000001"});
    EXPECT_TRUE(caixa().isEmpty());
}

// "&Receber" of the order-to-coupon screen opens the receivables; closing them clears the flag and brings
// the order-to-coupon screen back to the front.
TEST_F(ContasReceberTest, ReceiveFromOrderToCoupon) {
    counter::RegistraImpPed();
    auto* pedido =
        qobject_cast<vcl::TForm*>(core::CreateRegisteredForm(QStringLiteral("TF_ImpPed"), f.get()));
    ASSERT_NE(pedido, nullptr);
    pedido->Show();
    auto* receber = pedido->findChild<QPushButton*>(QStringLiteral("btreceber"));
    ASSERT_NE(receber, nullptr);
    receber->click(); // a hidden button the screen presses for the clerk
    EXPECT_TRUE(f->ReceberDoPedido);
    finance::TCtas_receber* t = nullptr;
    for (QMdiSubWindow* w : f->MdiArea()->subWindowList())
        if (auto* r = qobject_cast<finance::TCtas_receber*>(w->widget())) t = r;
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isVisible());
    clica(t->bbtn_sair);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f->ReceberDoPedido);
    ASSERT_NE(f->MdiArea()->currentSubWindow(), nullptr);
    EXPECT_EQ(f->MdiArea()->currentSubWindow()->widget(), pedido);
    pedido->Close();
    for (const char* c : {"TF_ImpPed", "TF_Imp"})
        core::UnregisterForm(QLatin1String(c));
}

} // namespace

} // namespace contastest
