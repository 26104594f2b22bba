// The payables screen: the same screen with the suppliers, no title number, the checks through the
// register lookup, debit operations only, and deletions without a supervisor that take the payments and
// their cash with them.
#include "ContasFixture.h"

#include "masterdata/Armazem.h"
#include "support/Modal.h"

#include <QLabel>
#include <QRadioButton>

namespace contastest {

namespace {

class ContasPagarTest : public ContasFixture {};

// A payable is keyed by its supplier and takes no number; the same keys choose it again.
TEST_F(ContasPagarTest, NewPayableAndAnExistingKey) {
    auto* t = abrePagar();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Contas a Pagar");
    EXPECT_EQ(t->bbtn_ajuda->property("HelpContext").toInt(), 14);
    EXPECT_EQ(t->DBEdit_cliente->objectName(), "DBEdit_fornec");
    novoTitulo(t, "P1", "10032024", "250");
    EXPECT_EQ(linhas("CTAPAGAR.DB", {"NRO_NOTA", "SER_NOTA", "COD_FORNEC", "NOM_FORNEC", "DOCUMENTO", "VALOR",
                                     "VL_SALDO", "AUXILIAR"}),
              QStringList{"000123 A 000001 DISTRIBUIDORA SUL P1 250 250 1"});
    EXPECT_EQ(sequencia("CTR"), 1);
    chaves(t, "123", "A", "1", "P1");
    EXPECT_EQ(focusName(), "wwDBGrid1");
    EXPECT_EQ(linhas("CTAPAGAR.DB", {"DOCUMENTO"}).size(), 1);

    clica(t->bbtn_incluir);
    typeKeys(t->DBEdit_ntfiscal, "{Enter}{Enter}");
    dialogs.answer("Fornecedor não Cadastrado !!", vcl::mrOk);
    typeKeys(t->DBEdit_cliente, "9{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
}

// The keys typed and "&Incluir" clicked instead of Enter: the click that leaves the document creates the
// title and opens it, and the same click starts nothing over it (it used to open an empty page whose
// "&Grava" stored a title with no nota, supplier or document); the series takes digits as a supplier's
// nota has them. A title whose keys went missing is never stored.
TEST_F(ContasPagarTest, IncluirClicadoNoLugarDoEnterGuardaAsChaves) {
    auto* t = abrePagar();
    ASSERT_NE(t, nullptr);
    clica(t->bbtn_incluir);
    typeKeys(t->DBEdit_ntfiscal, "123{Enter}");
    typeKeys(t->DBEdit_serie, "1{Enter}");
    EXPECT_EQ(t->DBEdit_serie->Text().trimmed(), "1");
    typeKeys(t->DBEdit_cliente, "1{Enter}");
    typeKeys(t->DBEdit_documento, "123/1");
    clica(t->bbtn_incluir);
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    ASSERT_EQ(focusName(), "DBEdit_dtnota");
    typeKeys(t->DBEdit_dtnota, "01032024{Enter}");
    typeKeys(t->DBEdit_vencto, "10032024{Enter}");
    typeKeys(t->DBEdit_valor, "500{Enter}");
    clica(t->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(linhas("CTAPAGAR.DB", {"NRO_NOTA", "SER_NOTA", "COD_FORNEC", "DOCUMENTO", "VALOR"}),
              QStringList{"000123 1 000001 123/1 500"});

    // Keys lost on the way (the supplier and the document emptied under the title): refused, not stored.
    chaves(t, "124", "A", "1", "124/1");
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    t->wwTbl_titulos->FieldByName("COD_FORNEC").SetAsString(QString());
    dialogs.answer("Código do Fornecedor Obrigatório", vcl::mrOk);
    clica(t->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(linhas("CTAPAGAR.DB", {"DOCUMENTO"}), QStringList{"123/1"});
}

// The payables check their codes through the register lookup: a code is padded, written back and, when it
// is not registered, refused with the lookup's message naming the field.
TEST_F(ContasPagarTest, CodesAreCheckedThroughTheRegisterLookup) {
    auto* t = abrePagar();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "P1", "10032024", "250");
    abreTitulo(t, "P1", 1);
    typeKeys(t->DBEdit_nossonro, "{Enter}");
    typeKeys(t->wwDBLookupCombo_ctacorr, "55555{Enter}");
    dialogs.answer("Operação deve ser a Débito", vcl::mrOk);
    typeKeys(t->wwDBLookupCombo_operacao, "1{Enter}");
    EXPECT_EQ(focusName(), "wwDBLookupCombo_operacao");
    typeKeys(t->wwDBLookupCombo_operacao, "{Home}{Del}{Del}{Del}{Del}{Del}{Del}2{Enter}");
    EXPECT_EQ(t->Label_operacao->text(), "PAGAMENTO");
    typeKeys(t->DBEdit_histbanco, "{Enter}");
    typeKeys(t->wwDBLookupCombo_contacx, "1.1.01{Enter}");
    dialogs.answer("Não Cadastrado. HISTORICO CAIXA:000099.", vcl::mrOk);
    typeKeys(t->wwDBLookupCombo_histocx, "99{Enter}");
    EXPECT_EQ(focusName(), "wwDBLookupCombo_histocx");
    EXPECT_EQ(t->wwTbl_titulos->FieldByName("HISTO_CX").AsString(), "000099");
    EXPECT_EQ(dialogs.pending(), 0);
    typeKeys(t->wwDBLookupCombo_histocx, "{Home}{Del}{Del}{Del}{Del}{Del}{Del}1{Enter}");
    EXPECT_EQ(t->Label_histocx->text(), "RECEBIMENTO");
}

// A payment posts the money out of the cash book; deleting the title asks only "Confirma Exclusão da
// Conta ?" and takes its payments and their cash movements with it, logging nothing.
TEST_F(ContasPagarTest, DeletingAPayableTakesItsPaymentsAndTheirCash) {
    auto* t = abrePagar();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "P1", "10032024", "250");
    abreTitulo(t, "P1", 2);
    contaDosPagamentos(t, "1.1.02");
    pagamento(t, "R1", "05032024", "100");
    pagamento(t, "R2", "06032024", "50");
    clica(t->bbtn_grava);
    EXPECT_EQ(caixa(), QStringList{"P1 06/03/2024 1.1.02 150 2 "});
    EXPECT_EQ(saldosCaixa(), (QStringList{"05/03/2024  0 0 ", "06/03/2024  150 -150 "}));
    EXPECT_EQ(doTitulo("CTAPAGAR.DB", "P1", "VL_SALDO"), "100");

    // A payment deleted alone: no password either.
    abreTitulo(t, "P1", 2);
    ASSERT_TRUE(t->wwTbl_parcelas->Locate("RECIBO", {"R1"}));
    dialogs.answer("Confirma Exclusão do Pagamento ?", vcl::mrYes);
    clica(t->bbtn_exclui);
    EXPECT_EQ(caixa(), QStringList{"P1 06/03/2024 1.1.02 50 2 "});
    EXPECT_EQ(doTitulo("CTAPAGAR.DB", "P1", "VL_SALDO"), "200");

    abreTitulo(t, "P1", 0);
    dialogs.answer("Confirma Exclusão da Conta ?", vcl::mrYes);
    clica(t->bbtn_exclui);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(linhas("CTAPAGAR.DB", {"DOCUMENTO"}).isEmpty());
    EXPECT_TRUE(linhas("PARCPAGA.DB", {"RECIBO"}).isEmpty());
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_EQ(saldosCaixa(), (QStringList{"05/03/2024  0 0 ", "06/03/2024  0 0 "}));
    EXPECT_TRUE(linhas("Log.db", {"DESCRICAO"}).isEmpty());
}

// A payable settled through the bank: the money leaves the bank by a debit operation, enters the cash on
// CONTA_CX and leaves it on CONTA.
TEST_F(ContasPagarTest, BankSettlementOfAPayable) {
    auto* t = abrePagar();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "P1", "10032024", "250");
    abreTitulo(t, "P1", 1);
    liquidaNoBanco(t, "2", "1.1.01", "1.1.02");
    clica(t->bbtn_grava);
    EXPECT_EQ(banco(), QStringList{"P1 10/03/2024 55555 000002 250 1"});
    EXPECT_EQ(saldosBanco(), QStringList{"55555 10/03/2024  250 -250"});
    EXPECT_EQ(caixa(), (QStringList{"P1 10/03/2024 1.1.01 250 1 ", "P1 10/03/2024 1.1.02 250 2 "}));
    EXPECT_EQ(saldosCaixa(), QStringList{"10/03/2024 250 250 0 "});
}

// "Armazem" on the payables opens the payables' warehouse dialog, which takes the goods out.
TEST_F(ContasPagarTest, WarehouseDialogOfAPayable) {
    umaLinha(f->T_AjusteSist, "Auxiliar", "Sim");
    linha(f->wwtbl_local, {{"CODIGO", "000001"}, {"NOME", "Central"}});
    auto* t = abrePagar();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "P1", "10032024", "250");
    abreTitulo(t, "P1", 2);
    pagamento(t, "R1", "05032024", "90");
    recebeNoArmazem(t, "TFDadosContas1");
    EXPECT_EQ(linhas("Armazem.db", {"Cliente", "Documento", "Conta", "ValorOriginal"}),
              QStringList{"000001 P1 Pagar 90"});
}

} // namespace

} // namespace contastest
