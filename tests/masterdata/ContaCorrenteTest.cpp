// The current-account register: the three key fields and their checks, a new account recorded through
// the maintenance page, and the balances page of an account.
#include "CadastroFixture.h"
#include "masterdata/Auto0073.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using masterdata::TCad_CtaCorr;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

// Drives the current-account screen with simulated keys and clicks, then reads the shared tables
// to see what was stored. SetUp leaves one bank, 001, which the key fields look up and the
// accounts refer to. Each test opens the screen through abreContas, and clicaInterna changes
// between the pages nested inside the maintenance page. Answers to expected warnings are queued on
// dialogs before the step that raises them, so a pending count of 0 at the end shows that they
// were all used.
class ContaCorrenteTest : public testsupport::CadastroFixture {
protected:
    void SetUp() override {
        // Today is fixed at 5 March 2026 before the base fixture starts, so the balances of 1 and
        // 6 March in BalancesPage fall on either side of it whenever the test runs.
        win::Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        CadastroFixture::SetUp();
        bde::Table* b = f->wwtbl_bancos;
        if (!b->Active()) b->Open();
        b->Append();
        b->FieldByName("CODIGO").SetAsString("001");
        b->FieldByName("NOME").SetAsString("BANCO DO BRASIL");
        b->Post();
    }
    TCad_CtaCorr* abreContas() {
        return abre<TCad_CtaCorr>(QStringLiteral("AUTO0073"), QStringLiteral("Item_CtaCorrenteClick"));
    }
    bde::Table* contas() const { return f->wwtbl_ctacorr; }
    static void clicaInterna(TCad_CtaCorr* t, int pagina) {
        // tabRect answers in the tab bar's own coordinates, so the click must be sent to the bar
        // and not to Paginas.
        QTabBar* barra = t->Paginas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
    }
};

// 0012 is bank 001; a new key opens the maintenance page, "Data" moves to "&Grava" and the account is
// stored; typing the same key again finds it in the list.
TEST_F(ContaCorrenteTest, NewAccountThroughTheKeyFields) {
    TCad_CtaCorr* t = abreContas();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Caption(), "Cadastro de Conta Corrente");
    EXPECT_EQ(focusName(), "wwDBGrid1");
    clica(t->Bbtn_incluir);
    EXPECT_EQ(focusName(), "Edit_banco");
    // Four digits are typed and three remain: 0012 becomes 001, the bank stored by SetUp, so its
    // name can be shown further on.
    typeKeys(t->Edit_banco, "0012{Tab}");
    EXPECT_EQ(t->Edit_banco->text(), "001");
    typeKeys(t->Edit_agencia, "1234{Tab}");
    // Leaving the last key field with an unused key is what opens the maintenance page: outer page
    // 1, with the inner pages on 0.
    typeKeys(t->Edit_conta, "55-1{Tab}");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(t->Paginas->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "DBEdit_NOME_AGE");
    EXPECT_EQ(t->lbl_nomeBanco->text(), "BANCO DO BRASIL");
    // While the new account is being typed, neither leaving the screen nor moving in the list is
    // possible; "Bbtn_sair" comes back after the save.
    EXPECT_FALSE(t->Bbtn_sair->isEnabled());
    EXPECT_FALSE(t->wwDBGrid1->isEnabled());
    // Enter and Down both move on to the next field. The date is typed day first without
    // separators, so 01032026 is read back as 1 March 2026.
    typeKeys(t->Controle("NOME_AGE"), "Centro{Enter}Loja Modelo{Down}Ana{Enter}5555{Enter}01032026{Enter}");
    EXPECT_EQ(focusName(), "Bbtn_grava");
    clica(t->Bbtn_grava);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "wwDBGrid1");
    EXPECT_TRUE(t->Bbtn_sair->isEnabled());
    // Locate also leaves the table on the account found, and the three reads below depend on that
    // position.
    ASSERT_TRUE(contas()->Locate("BANCO;AGENCIA;CTA_CORR", {"001", "1234", "55-1"}));
    EXPECT_EQ(contas()->FieldByName("NOME_COR").AsString(), "Loja Modelo");
    EXPECT_EQ(contas()->FieldByName("CONTATO").AsString(), "Ana");
    EXPECT_EQ(contas()->FieldByName("DATA").AsDate(), QDate(2026, 3, 1));

    clica(t->Bbtn_incluir);
    // A single 1 is filled up to 001, so this is the key already stored: the screen returns to the
    // list and the count stays at 1.
    typeKeys(t->Edit_banco, "1{Tab}1234{Tab}55-1{Tab}");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "wwDBGrid1");
    EXPECT_EQ(contas()->RecordCount(), 1);
}

// The key fields' checks, each with its warning and the focus sent back.
TEST_F(ContaCorrenteTest, KeyFieldChecks) {
    TCad_CtaCorr* t = abreContas();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    dialogs.answer(QStringLiteral("É necessário preencher Banco."), vcl::mrOk);
    typeKeys(t->Edit_banco, "{Tab}");
    EXPECT_EQ(focusName(), "Edit_banco");
    dialogs.answer(QStringLiteral("Banco não Cadastrado !!"), vcl::mrOk);
    // 9 is filled up to 009 before the lookup, and that text stays in the field after the refusal
    // because SetUp stored only bank 001.
    typeKeys(t->Edit_banco, "9{Tab}");
    EXPECT_EQ(focusName(), "Edit_banco");
    EXPECT_EQ(t->Edit_banco->text(), "009");
    // setText replaces the refused 009 as a whole, so the next Tab checks bank 001.
    t->Edit_banco->setText("1");
    typeKeys(t->Edit_banco, "{Tab}");
    EXPECT_EQ(focusName(), "Edit_agencia");
    dialogs.answer(QStringLiteral("Máximo 6 dígitos na agência"), vcl::mrOk);
    // Seven digits, one over the limit: the field accepts them all and the check comes on leaving
    // it.
    typeKeys(t->Edit_agencia, "1234567{Tab}");
    EXPECT_EQ(focusName(), "Edit_agencia");
    EXPECT_EQ(dialogs.pending(), 0);
}

// F2 and a letter in "Banco" search the banks by name; the choice puts the bank's code in the field.
TEST_F(ContaCorrenteTest, BankChosenInItsDialog) {
    TCad_CtaCorr* t = abreContas();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    // The search dialog is modal and holds up typeKeys below, so its keys must be scheduled first.
    // B starts the search and ANCO completes BANCO, which matches BANCO DO BRASIL; Enter chooses
    // it.
    QTimer::singleShot(0, [] {
        if (auto* janela = qobject_cast<vcl::TwwLookupForm*>(QApplication::activeModalWidget()))
            typeKeys(janela->SearchEdit, "ANCO{Enter}");
    });
    typeKeys(t->Edit_banco, "{F2}B");
    EXPECT_EQ(t->Edit_banco->text(), "001");
}

// "&2 Saldos" shows the account's days from today on; an account without agency stays on "&1 Cadastro".
TEST_F(ContaCorrenteTest, BalancesPage) {
    for (auto [agencia, conta] : {std::pair{"1234", "55-1"}, std::pair{"", "77"}}) {
        contas()->Append();
        contas()->FieldByName("BANCO").SetAsString("001");
        contas()->FieldByName("AGENCIA").SetAsString(agencia);
        contas()->FieldByName("CTA_CORR").SetAsString(conta);
        contas()->Post();
    }
    bde::Table* s = f->wwtbl_saldocta;
    for (auto [dia, saldo] : {std::pair{QDate(2026, 3, 1), 100.0}, std::pair{QDate(2026, 3, 6), 80.0}}) {
        s->Append();
        s->FieldByName("BANCO").SetAsString("001");
        s->FieldByName("AGENCIA").SetAsString("1234");
        s->FieldByName("CTA_CORR").SetAsString("55-1");
        s->FieldByName("DT_SALDO").SetAsDate(dia);
        s->FieldByName("SALDO").SetAsFloat(saldo);
        s->Post();
    }
    TCad_CtaCorr* t = abreContas();
    ASSERT_NE(t, nullptr);
    // FindKey compares its values with the fields of the current index, in order, so the index
    // must be set to bank, agency and account before either search.
    contas()->SetIndexFieldNames("BANCO;AGENCIA;CTA_CORR");
    ASSERT_TRUE(contas()->FindKey({"001", "1234", "55-1"}));
    clicaAba(t, 1);
    EXPECT_EQ(focusName(), "DBEdit_NOME_AGE");
    clicaInterna(t, 1);
    EXPECT_EQ(t->Paginas->ActivePageIndex(), 1);
    EXPECT_EQ(t->lbl_banco->text(), "001-BANCO DO BRASIL");
    EXPECT_EQ(t->lbl_agencia->text(), "1234");
    EXPECT_EQ(t->lbl_conta->text(), "55-1");
    EXPECT_EQ(t->Saldos->RecordCount(), 2);
    // 1 March lies before the fixed today, so the page must stand on 6 March.
    EXPECT_EQ(t->Saldos->FieldByName("DT_SALDO").AsDate(), QDate(2026, 3, 6));
    // Both levels go back to their first page, so that the second account is also entered from the
    // list.
    clicaInterna(t, 0);
    clicaAba(t, 0);

    ASSERT_TRUE(contas()->FindKey({"001", "", "77"}));
    clicaAba(t, 1);
    dialogs.answer(QStringLiteral("Banco e Agência devem ser informados"), vcl::mrOk);
    // The change of page is refused: after the warning the inner index is still 0.
    clicaInterna(t, 1);
    EXPECT_EQ(t->Paginas->ActivePageIndex(), 0);
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
