// The patrimonial ledger driven from the main menu on a new shop: locations numbered or typed, movements
// of two locations moving the one row per day of the whole ledger and every later day, the remembered
// location, the type box changing the movement and its account, and the balances after a type change
// alone.
#include "LivrosFixture.h"
#include "finance/Autc0042.h"
#include "finance/autc0263.h"
#include "masterdata/Cadastro.h"
#include "platform/vcl/MaskEdit.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace livrostest {

namespace {

class LivroContabilTest : public LivrosFixture {
protected:
    void SetUp() override {
        LivrosFixture::SetUp();
        linha(f->wwtbl_local, {{"CODIGO", "000001"}, {"NOME", "DEPOSITO CENTRAL"}});
        linha(f->wwtbl_local, {{"CODIGO", "000002"}, {"NOME", "LOJA DO CENTRO"}});
    }

    finance::TCad_MovContab* abreContab() {
        return abre<finance::TCad_MovContab>("MovimentoPatrimonial1Click");
    }

    // A movement typed on its maintenance page from "Local" on: the location (Enter alone keeps the one
    // proposed), document, date, account, type (Enter alone keeps the letter), and the amount; "&Grava".
    static void movimento(finance::TCad_MovContab* t, const QString& local, const QString& documento,
                          const QString& data, const QString& conta, const QString& tipo,
                          const QString& valor) {
        ASSERT_EQ(focusName(), "wwDBLookupCombo_local");
        typeKeys(t->wwDBLookupCombo_local, local + "{Enter}");
        typeKeys(t->DBEdit_documento, documento + "{Enter}");
        typeKeys(t->DBEdit_data, data + "{Enter}");
        typeKeys(t->wwDBLookupCombo_conta, conta + "{Enter}");
        ASSERT_EQ(focusName(), "Tipo");
        typeKeys(t->Tipo, (tipo.isEmpty() ? QString() : "{Bs}" + tipo) + "{Enter}");
        typeKeys(t->DBEdit_complemento, "{Enter}");
        typeKeys(t->DBEdit_valor, valor + "{Enter}");
        ASSERT_EQ(focusName(), "Bbtn_grava");
        clica(t->Bbtn_grava);
    }

    static QStringList livro() {
        return figuras(QStringLiteral("MovPatri.db"),
                       {"DATAMOV", "REG", "DOCUMENTO", "DATA", "CONTA", "DEB_CRE", "VALOR", "LOCAL"},
                       QStringLiteral("DATAMOV;REG"));
    }
    static QStringList dias() {
        return figuras(QStringLiteral("Sldconta.db"), {"DT_CAIXA", "CREDITO", "DEBITO", "SALDO"},
                       QStringLiteral("DT_CAIXA"));
    }
    QString natureza(const QString& conta) {
        f->wwTbl_PlanoCta->Refresh();
        return f->wwTbl_PlanoCta->Lookup("CODIGO", {conta}, "DEB_CRE").toString();
    }
};

// An empty code takes the next "LOC" number and closes the box; a typed "7" is "000007"; both are stored
// with the names typed, and a code already on file is found, not added.
TEST_F(LivroContabilTest, LocationsTakeTheNextCodeOrTheTypedOne) {
    auto* t = abre<finance::TCad_Local>("Locais1Click");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Cadastro de Locais Patrimoniais");
    EXPECT_EQ(t->HelpContext, 28);
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "{Tab}");
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(t->Edit_codigo->Text(), "000003") << "the first code not on file";
    EXPECT_FALSE(t->Edit_codigo->isEnabled());
    EXPECT_EQ(focusName(), "DBEdit_NOME");
    typeKeys(t->Controle("NOME"), "GALPAO{Tab}");
    EXPECT_EQ(focusName(), "Bbtn_grava");
    clica(t->Bbtn_grava);
    EXPECT_EQ(focusName(), "Bbtn_incluir");

    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "7{Tab}");
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(t->Edit_codigo->Text(), "000007");
    typeKeys(t->Controle("NOME"), "FAZENDA{Tab}");
    clica(t->Bbtn_grava);

    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "2{Tab}");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(
        figuras("Acadlocal.db", {"CODIGO", "NOME"}, "CODIGO"),
        (QStringList{"000001 DEPOSITO CENTRAL", "000002 LOJA DO CENTRO", "000003 GALPAO", "000007 FAZENDA"}));
    EXPECT_EQ(figuras("ACADMEST.DB", {"MST_CADS", "MST_PROX"}).filter(QRegularExpression("^LOC ")),
              QStringList{"LOC 4"});
    EXPECT_EQ(dialogs.pending(), 0);
}

// Movements of two locations share the ledger's one row per day; a new movement starts on the location
// accepted last; a change of amount moves its day and every later balance.
TEST_F(LivroContabilTest, MovementsMoveTheirDayAndEveryLaterDay) {
    auto* t = abreContab();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Movimento Contábil");
    chave(t, "15032024");
    EXPECT_EQ(t->Estado, "INCLUSAO");
    EXPECT_TRUE(t->Label_local->text().isEmpty());
    movimento(t, "2", "D1", "03032024", "1.01.001", "C", "80");
    EXPECT_EQ(focusName(), "Bbtn_incluir");

    chave(t, "15032024");
    EXPECT_EQ(t->wwTbl_movimento->FieldByName("LOCAL").AsString(), "000002") << "the location remembered";
    EXPECT_EQ(t->Label_local->text(), "LOJA DO CENTRO");
    EXPECT_EQ(t->Tipo->text(), "C") << "the box keeps the letter";
    movimento(t, "", "D2", "05032024", "2.01.001", "D", "30");

    chave(t, "15032024");
    movimento(t, "1", "D3", "03032024", "1.01.001", "C", "20");
    chave(t, "15032024");
    EXPECT_EQ(t->wwTbl_movimento->FieldByName("LOCAL").AsString(), "000001");
    EXPECT_EQ(t->Label_local->text(), "DEPOSITO CENTRAL");
    clica(t->Bbtn_cancela);

    EXPECT_EQ(livro(), (QStringList{"15/03/2024 000001 D1 03/03/2024 1.01.001 Crédito 80 000002",
                                    "15/03/2024 000002 D2 05/03/2024 2.01.001 Débito 30 000002",
                                    "15/03/2024 000003 D3 03/03/2024 1.01.001 Crédito 20 000001"}));
    EXPECT_EQ(dias(), (QStringList{"03/03/2024 100 0 100", "05/03/2024 0 30 70"}));

    // 80,00 becomes 100,00: the 3rd and the 5th move by 20,00.
    altera(t, "000001", t->DBEdit_valor, troca("100") + "{Tab}");
    EXPECT_EQ(dias(), (QStringList{"03/03/2024 120 0 120", "05/03/2024 0 30 90"}));
    // A document alone is saved with the state "OK" and moves nothing.
    altera(t, "000003", t->DBEdit_documento, troca("D3B"));
    EXPECT_EQ(t->Estado, "OK");
    EXPECT_EQ(dias(), (QStringList{"03/03/2024 120 0 120", "05/03/2024 0 30 90"}));
    // A date moved to the 4th leaves the 3rd and enters a day of its own.
    altera(t, "000003", t->DBEdit_data, "{Home}04032024{Tab}");
    EXPECT_EQ(dias(), (QStringList{"03/03/2024 100 0 100", "04/03/2024 20 0 120", "05/03/2024 0 30 90"}));

    // Deleting takes the amount out of its day.
    abreMovimento(t, QDate(2024, 3, 15), "000002");
    dialogs.answer("Confirma exclusão do Movimento de Caixa ?", vcl::mrYes);
    clica(t->Bbtn_exclui);
    EXPECT_EQ(dias(), (QStringList{"03/03/2024 100 0 100", "04/03/2024 20 0 120", "05/03/2024 0 0 120"}));
    EXPECT_EQ(dialogs.pending(), 0);
}

// "Tipo" sets the nature of the movement and of its account in the plan before any save; a saved movement
// whose type alone changes leaves its old direction and enters the new one.
TEST_F(LivroContabilTest, TypeChangesTheAccountAndTheBalancesFollowIt) {
    auto* t = abreContab();
    ASSERT_NE(t, nullptr);
    chave(t, "15032024");
    movimento(t, "1", "D1", "03032024", "1.01.001", "C", "50");
    chave(t, "15032024");
    movimento(t, "", "D2", "04032024", "2.01.001", "D", "30");
    EXPECT_EQ(dias(), (QStringList{"03/03/2024 50 0 50", "04/03/2024 0 30 20"}));

    abreMovimento(t, QDate(2024, 3, 15), "000001");
    t->Tipo->setFocus();
    typeKeys(t->Tipo, "{Bs}d{Tab}");
    EXPECT_EQ(t->Tipo->text(), "D");
    EXPECT_EQ(t->Label_natureza->text(), "Débito");
    EXPECT_EQ(natureza("1.01.001"), "Débito") << "the account itself, before the save";
    EXPECT_EQ(t->wwTbl_movimento->FieldByName("DEB_CRE").AsString(), "Débito");
    EXPECT_EQ(t->Estado, "OK");
    clica(t->Bbtn_grava);
    EXPECT_EQ(dias(), (QStringList{"03/03/2024 0 50 -50", "04/03/2024 0 30 -80"}));

    // A letter other than D and C changes nothing.
    abreMovimento(t, QDate(2024, 3, 15), "000002");
    t->Tipo->setFocus();
    typeKeys(t->Tipo, "{Bs}x{Tab}");
    EXPECT_EQ(natureza("2.01.001"), "Débito");
    EXPECT_EQ(t->Label_natureza->text(), "Débito");
    clica(t->Bbtn_grava);
    EXPECT_EQ(dias(), (QStringList{"03/03/2024 0 50 -50", "04/03/2024 0 30 -80"}));
}

// Refused values keep the focus and store nothing: an empty or unknown location, an empty account, an
// empty type (a plain message); leaving a box for "&Cancela" is no refusal.
TEST_F(LivroContabilTest, RefusedValuesKeepTheFocus) {
    auto* t = abreContab();
    ASSERT_NE(t, nullptr);
    chave(t, "15032024");
    dialogs.answer("É necessário informar o Local", vcl::mrOk);
    typeKeys(t->wwDBLookupCombo_local, "{Enter}");
    EXPECT_EQ(focusName(), "wwDBLookupCombo_local");
    dialogs.answer("Local não Cadastrado", vcl::mrOk);
    typeKeys(t->wwDBLookupCombo_local, "9{Enter}");
    EXPECT_EQ(focusName(), "wwDBLookupCombo_local");
    EXPECT_EQ(t->wwDBLookupCombo_local->text(), "000009");
    typeKeys(t->wwDBLookupCombo_local, troca("2") + "{Enter}");
    EXPECT_EQ(t->Label_local->text(), "LOJA DO CENTRO");
    typeKeys(t->DBEdit_documento, "{Enter}");
    typeKeys(t->DBEdit_data, "{Enter}");
    EXPECT_EQ(t->DBEdit_data->text(), "15/03/2024") << "today, filled on entering the empty date";
    dialogs.answer("É necessário informar a Conta", vcl::mrOk);
    typeKeys(t->wwDBLookupCombo_conta, "{Enter}");
    EXPECT_EQ(focusName(), "wwDBLookupCombo_conta");
    dialogs.answer("Conta não Cadastrada", vcl::mrOk);
    typeKeys(t->wwDBLookupCombo_conta, "9.99{Enter}");
    EXPECT_EQ(focusName(), "wwDBLookupCombo_conta");
    typeKeys(t->wwDBLookupCombo_conta, troca("2.01.001") + "{Enter}");
    dialogs.answer("Tipo do Lançamento não pode ficar em branco...", vcl::mrOk);
    typeKeys(t->Tipo, "{Enter}");
    EXPECT_EQ(focusName(), "Tipo");
    EXPECT_EQ(dialogs.shown().back().type, vcl::MsgDlgType::mtCustom) << "a plain message";
    // "&Cancela" is never refused, whichever box it leaves.
    clica(t->Bbtn_cancela);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    chave(t, "15032024");
    clica(t->Bbtn_cancela);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_TRUE(livro().isEmpty());
    EXPECT_TRUE(dias().isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace

} // namespace livrostest
