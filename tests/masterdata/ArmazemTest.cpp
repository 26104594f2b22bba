// Warehouse entries driven from the menu: the index conversion, the balance, the cash posting of a credit,
// the receivable of a debit, and deletes that leave every table as it was.
#include "masterdata/Armazem.h"
#include "../platform/bde/EngineTest.h"
#include "CadastroFixture.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/win/Clock.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using testsupport::focusName;
using testsupport::typeKeys;

namespace {

// Appends one row with just the listed fields set, opening the table first if it is closed. The
// row is posted before returning, so the screens opened afterwards can find it by its code.
void linha(bde::Table* t, std::initializer_list<std::pair<const char*, QVariant>> campos) {
    if (!t->Active()) t->Open();
    t->Append();
    for (const auto& [c, v] : campos)
        t->FieldByName(QLatin1String(c)).SetValue(v);
    t->Post();
}

// Seeds one product, warehouse, client, index and a credit and a debit account, then offers
// helpers that drive the entry screen and read the tables it changes. The tests compare balances
// with absolute figures, so they count on starting with no warehouse entries and no cash
// movements.
class ArmazemTest : public testsupport::CadastroFixture {
protected:
    // The base SetUp runs first because every row below goes into tables reached through f.
    void SetUp() override {
        CadastroFixture::SetUp();
        hoje = win::Clock::today();
        linha(f->wwTbl_Tpmoeda, {{"CODIGO", "000001"}, {"NOME", "SOJA"}});
        linha(f->wwtbl_local, {{"CODIGO", "000001"}, {"NOME", "Central"}});
        linha(f->wwtbl_clientes, {{"CODIGO", "000010"}, {"NOME", "Joao"}});
        // The account picks the direction of an entry: CR01 ends up in ENTRADA and the cash book,
        // DB01 in SAIDA and a receivable.
        linha(f->wwTbl_PlanoCta, {{"CODIGO", "CR01"}, {"NOME", "Deposito"}, {"DEB_CRE", "Crédito"}});
        linha(f->wwTbl_PlanoCta, {{"CODIGO", "DB01"}, {"NOME", "Retirada"}, {"DEB_CRE", "Débito"}});
        // The rate is taken off the value as a percentage: 50,00 less 2,3% is 48,85, the divisor
        // behind every quantity expected below.
        linha(f->HostedDataSet("Indice"),
              {{"CODIGO", 1.0}, {"MOEDA", "SOJA"}, {"DATA", hoje}, {"VALOR", 50.0}, {"ALIQUOTA", 2.3}});
        umaLinha(f->wwtbl_parametros, "CAIX_CRED", "Entrada");
        umaLinha(f->wwtbl_parametros, "CAIX_DEBI", "Saída");
        umaLinha(f->wwtbl_parametros, "CONTROL1", 1);
        sequencia("CTR", 1); // as the first start leaves it
    }

    // Fills a new entry through the keyboard and returns the form with the entry still unrecorded;
    // the caller clicks Bbtn_grava. It returns a value, so it can only use EXPECT, and callers
    // must check for nullptr before going on.
    masterdata::TFArmazem* entrada(const QString& conta) {
        auto* t = abre<masterdata::TFArmazem>("", "Armazns1Click");
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        EXPECT_EQ(t->windowTitle(), "Estoque dos Armazens");
        clica(t->Bbtn_incluir);
        EXPECT_EQ(focusName(), "Local");
        // Short codes are enough here: 1 finds 000001 and 10 finds 000010, as the names checked at
        // the end confirm.
        typeKeys(t->Local, "1{Enter}");
        EXPECT_EQ(focusName(), "Cliente");
        typeKeys(t->Cliente, "10{Enter}");
        typeKeys(t->Produto, "S{Enter}");
        typeKeys(t->Conta, conta + "{Enter}");
        EXPECT_EQ(focusName(), "DBEdit_Data");
        typeKeys(t->Edit("Data"), "{Enter}");
        typeKeys(t->Edit("Documento"), "NF1{Enter}");
        typeKeys(t->Edit("ValorOriginal"), "1000{Enter}");
        EXPECT_EQ(focusName(), "Moeda");
        typeKeys(t->Moeda, "{Enter}");
        // Valor is passed over without typing; the quantity is there once the index has been
        // chosen, which is why Indice comes after ValorOriginal.
        typeKeys(t->Edit("Valor"), "{Enter}");
        EXPECT_EQ(focusName(), "Indice");
        typeKeys(t->Indice, "1{Enter}");
        EXPECT_EQ(t->IndiceMoeda->text(), "SOJA");
        EXPECT_EQ(t->NomeLocal->text(), "Central");
        EXPECT_EQ(t->NomeCliente->text(), "Joao");
        EXPECT_EQ(t->NomeConta->text(), conta == "CR01" ? "Deposito" : "Retirada");
        return t;
    }
    // Reads one field of the balance row of warehouse 000001 and SOJA. The row itself must exist,
    // so a check for 0 after a delete also requires that the row is still there with its amounts
    // back at zero.
    double saldo(const char* campo) {
        bde::Table* s = f->HostedDataSet("SldArmazem");
        s->Refresh();
        EXPECT_TRUE(s->Locate("LOCAL;PRODUTO", {"000001", "SOJA"}));
        return s->FieldByName(QLatin1String(campo)).AsFloat();
    }
    // Refreshes before counting, so that rows posted or deleted by the screens are seen. Callers
    // still move to First() before reading fields.
    static int linhas(bde::Table* t) {
        if (!t->Active()) t->Open();
        t->Refresh();
        return t->RecordCount();
    }
    // Adds the field over all rows of the table, with no filter by date; with no rows the result
    // is 0.
    double caixaDoDia(const char* campo) {
        bde::Table* s = f->wwTbl_SldCaixa;
        if (!s->Active()) s->Open();
        s->Refresh();
        double soma = 0;
        for (s->First(); !s->Eof(); s->Next())
            soma += s->FieldByName(QLatin1String(campo)).AsFloat();
        return soma;
    }
    // Deletes the form's current entry from its second tab. The confirmation is queued before the
    // click because the question comes up during it.
    void exclui(masterdata::TFArmazem* t) {
        clicaAba(t, 1);
        dialogs.answer("Confirma exclusão do Lançamento ?", vcl::mrYes);
        clica(t->Bbtn_exclui);
    }

    QDate hoje;
};

// On the data file and on a server alike.
class ArmazemDoisMotoresTest : public bdetest::OnBothEngines<ArmazemTest> {};

// 1 000,00 reais at a net value of 48,85 are 20,47 units into the balance and 1 000,00 into the cash book;
// the delete takes both back.
TEST_P(ArmazemDoisMotoresTest, CreditEntryPostsBalanceAndCashAndItsDeleteReversesThem) {
    auto* t = entrada("CR01");
    ASSERT_NE(t, nullptr);
    bde::Table* a = t->Tabela();
    // 1000 / 48,85 = 20,4708, rounded to 20,47 and already in the field before recording.
    EXPECT_DOUBLE_EQ(a->FieldByName("Valor").AsFloat(), 20.47);
    dialogs.input("1", "Entre a Conta a Debitar <1/2>:");
    clica(t->Bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(a->FieldByName("Local").AsString(), "000001");
    EXPECT_EQ(a->FieldByName("Cliente").AsString(), "000010");
    EXPECT_EQ(a->FieldByName("Data").AsDate(), hoje);
    EXPECT_DOUBLE_EQ(saldo("ENTRADA"), 20.47);
    EXPECT_DOUBLE_EQ(saldo("SALDO"), 20.47);
    bde::Table* mov = f->wwTbl_MovCaixa;
    ASSERT_EQ(linhas(mov), 1);
    mov->First();
    EXPECT_EQ(mov->FieldByName("DOCUMENTO").AsString(), "A00001");
    EXPECT_EQ(mov->FieldByName("AUXILIAR").AsString(), "1");
    // Cash takes the original 1 000,00, while the warehouse balance takes the 20,47 units.
    EXPECT_DOUBLE_EQ(mov->FieldByName("VALOR").AsFloat(), 1000.0);
    EXPECT_DOUBLE_EQ(caixaDoDia("CREDITO"), 1000.0);

    exclui(t);
    EXPECT_EQ(linhas(a), 0);
    EXPECT_DOUBLE_EQ(saldo("ENTRADA"), 0);
    EXPECT_DOUBLE_EQ(saldo("SALDO"), 0);
    EXPECT_EQ(linhas(mov), 0);
    EXPECT_DOUBLE_EQ(caixaDoDia("CREDITO"), 0);
    EXPECT_DOUBLE_EQ(caixaDoDia("SALDO"), 0);
}

// A debit entry raises a receivable with its interest through the posting dialog; the delete takes the
// goods back into the balance and the receivable away.
VALDORA_ON_BOTH_ENGINES(ArmazemDoisMotoresTest);

TEST_F(ArmazemTest, DebitEntryRaisesAReceivableAndItsDeleteRemovesIt) {
    auto* t = entrada("DB01");
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_grava);
    EXPECT_DOUBLE_EQ(saldo("SAIDA"), 20.47);
    // Nothing was stored beforehand, so the exit takes the balance below zero: 0 - 20,47.
    EXPECT_DOUBLE_EQ(saldo("SALDO"), -20.47);
    // The posting dialog is still open when the click on Bbtn_grava returns, so it can be driven
    // directly, without a timer.
    ASSERT_NE(t->Lanca, nullptr);
    EXPECT_TRUE(t->Lanca->isVisible());
    EXPECT_EQ(t->Lanca->windowTitle(), "Lancamento do Armazem");
    clica(t->Lanca->Emprestimo);
    const QString vencimento = hoje.addDays(30).toString("dd/MM/yyyy");
    dialogs.input("1", "Entre a Conta a Debitar <1/2>:")
        .input(vencimento, "Entre com a Data do Vencimento do Título:")
        .input("10", "% de Juros Sobre o Valor:");
    clica(t->Lanca->BitBtn1);
    EXPECT_FALSE(t->Lanca->isVisible());
    bde::Table* r = f->tbl_ctareceb;
    ASSERT_EQ(linhas(r), 1);
    r->First();
    EXPECT_EQ(r->FieldByName("NRO_NOTA").AsString(), "000001");
    EXPECT_EQ(r->FieldByName("SER_NOTA").AsString(), "ARM");
    EXPECT_EQ(r->FieldByName("NOM_CLIENTE").AsString(), "Joao");
    EXPECT_EQ(r->FieldByName("VENCTO").AsDate(), hoje.addDays(30));
    // 1 000,00 plus the 10% typed above is 1 100,00, and the whole amount is still open.
    EXPECT_DOUBLE_EQ(r->FieldByName("VALOR").AsFloat(), 1100.0);
    EXPECT_DOUBLE_EQ(r->FieldByName("VL_SALDO").AsFloat(), 1100.0);
    // The debit goes to the receivable alone; no cash movement is posted even though an account
    // was asked for.
    EXPECT_EQ(linhas(f->wwTbl_MovCaixa), 0);

    exclui(t);
    EXPECT_EQ(linhas(t->Tabela()), 0);
    EXPECT_DOUBLE_EQ(saldo("SAIDA"), 0);
    EXPECT_DOUBLE_EQ(saldo("SALDO"), 0);
    EXPECT_EQ(linhas(r), 0);
}

// A receivable settled in goods twice: the second settlement updates the same entry and moves the balance
// only by the difference.
TEST_F(ArmazemTest, SettledTitleSavedTwiceMovesTheBalanceByTheDifference) {
    bde::Table* r = f->tbl_ctareceb;
    // VL_PAGTO is half of VALOR on purpose: the quantity expected below comes from the 1 000,00
    // paid, not from the 2 000,00 of the title.
    linha(r, {{"CONTROLE", 1},
              {"COD_CLIENTE", "000010"},
              {"DOCUMENTO", "D1"},
              {"VENCTO", hoje},
              {"VALOR", 2000.0},
              {"VL_PAGTO", 1000.0}});
    // Settles the title once through the dialog, which works on the current row of r; hence the
    // Locate before it is created.
    auto liquida = [&] {
        ASSERT_TRUE(r->Locate("CONTROLE", {1}));
        auto* d = new masterdata::TFDadosContas(f.get(), r);
        // ShowModal blocks until the dialog closes, so the typing is scheduled beforehand and runs
        // inside its event loop. The click on BitBtn1 must come last, as it lets ShowModal return.
        QTimer::singleShot(0, [d] {
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            EXPECT_EQ(d->windowTitle(), "Dados para Armazem");
            d->Indice->setFocus();
            typeKeys(d->Indice, "1{Tab}");
            d->Local->setFocus();
            typeKeys(d->Local, "1{Tab}");
            clica(d->BitBtn1);
        });
        d->ShowModal();
    };
    liquida();
    bde::Table* a = f->HostedDataSet("Armazem");
    ASSERT_EQ(linhas(a), 1);
    a->First();
    EXPECT_EQ(a->FieldByName("Conta").AsString(), "Receb.");
    // No product is typed in the dialog; SOJA is the currency of index 1.
    EXPECT_EQ(a->FieldByName("Produto").AsString(), "SOJA");
    EXPECT_EQ(a->FieldByName("NomeCliente").AsString(), "Joao");
    EXPECT_DOUBLE_EQ(a->FieldByName("Valor").AsFloat(), 20.47);
    EXPECT_DOUBLE_EQ(saldo("ENTRADA"), 20.47);

    r->Edit();
    r->FieldByName("VL_PAGTO").SetAsFloat(2000.0);
    r->Post();
    liquida();
    ASSERT_EQ(linhas(a), 1);
    a->First();
    EXPECT_DOUBLE_EQ(a->FieldByName("ValorOriginal").AsFloat(), 2000.0);
    EXPECT_DOUBLE_EQ(a->FieldByName("Valor").AsFloat(), 40.94);
    // 2000 / 48,85 = 40,94. The balance moves by the missing 20,47; adding the second settlement
    // in full would give 61,41.
    EXPECT_DOUBLE_EQ(saldo("ENTRADA"), 40.94);
}

// An index whose value is zero converts nothing: a message, and the entry keeps its value.
TEST_F(ArmazemTest, ZeroIndexIsAMessageNotADivision) {
    linha(f->HostedDataSet("Indice"), {{"CODIGO", 2.0}, {"MOEDA", "SOJA"}, {"DATA", hoje}, {"VALOR", 0.0}});
    auto* t = abre<masterdata::TFArmazem>("", "Armazns1Click");
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    // A nonzero amount gives the index something to convert, so leaving Indice reaches the zero
    // value.
    typeKeys(t->Edit("ValorOriginal"), "1000");
    t->Indice->setFocus();
    // Queued without a text, so the message is checked afterwards through texts(): exactly one,
    // naming the currency.
    dialogs.answer(vcl::mrOk);
    typeKeys(t->Indice, "2{Tab}");
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains("SOJA"));
    EXPECT_DOUBLE_EQ(t->Tabela()->FieldByName("Valor").AsFloat(), 0);
    // Drops the unrecorded entry so that the form is not left in the middle of an insert.
    clica(t->Bbtn_cancela);
}

// The number is padded with zeros after the letter A; 1 gives the same A00001 that the credit test
// finds in the cash movement.
TEST(DocumentoDoArmazem, EntryNumberInFiveDigits) {
    EXPECT_EQ(masterdata::DocumentoDoArmazem(1), "A00001");
    EXPECT_EQ(masterdata::DocumentoDoArmazem(123), "A00123");
}

} // namespace
