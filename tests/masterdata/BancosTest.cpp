// The bank register: three-digit codes, the help box of the collection fields and the layout of the one
// bank identified by account.
#include "CadastroFixture.h"
#include "masterdata/Auto0863.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using masterdata::TCad_bancos;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

// Drives the bank register with keys and clicks and checks the screen against the table it edits.
// Each test starts with abreBancos, which seeds the numbering row before the menu command opens
// the screen. The tests and the screen work on the table hosted by the main form, so moving its
// cursor through bancos() decides which bank the data page shows. The help box and the field
// labels are then read back through linhas and rotulo.
class BancosTest : public testsupport::CadastroFixture {
protected:
    TCad_bancos* abreBancos() {
        sequencia(QStringLiteral("BCO"), 1);
        return abre<TCad_bancos>(QStringLiteral("AUTO0863"), QStringLiteral("Item_bancosClick"));
    }
    bde::Table* bancos() const { return f->wwtbl_bancos; }
    // Splitting an empty text would give a list holding one empty string, so an empty box is
    // turned into an empty list and counts as zero lines.
    static QStringList linhas(const TCad_bancos* t) {
        const QString texto = t->Memo1->toPlainText();
        return texto.isEmpty() ? QStringList() : texto.split('\n');
    }
    // Finds the label by its buddy, the control it belongs to, and gives null when no label has
    // that field's control as buddy.
    static QLabel* rotulo(TCad_bancos* t, const char* campo) {
        for (QLabel* l : t->findChildren<QLabel*>())
            if (l->buddy() == t->Controle(campo)) return l;
        return nullptr;
    }
};

// Typed 1 becomes 001; the help box follows the bank's exact name and the field entered.
TEST_F(BancosTest, CodesAndTheHelpBox) {
    TCad_bancos* t = abreBancos();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Caption(), "Cadastro de Bancos");
    EXPECT_EQ(t->HelpContext, 34);
    EXPECT_FALSE(t->Edit_codigo->isEnabled());
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "1{Tab}");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "DBEdit_NOME");
    EXPECT_EQ(t->Edit_codigo->Text(), "001");
    typeKeys(t->Controle("NOME"), "BANRISUL");
    t->Controle("CARTEIRA")->setFocus();
    const QStringList carteira = linhas(t);
    ASSERT_EQ(carteira.size(), 10);
    EXPECT_EQ(carteira[0], "1 COB. SIMPLES        A COB. EM DÓLAR       ");
    // The comparison is exact, so the trailing blanks that pad the columns count too.
    EXPECT_EQ(carteira[9], "                      ** Posicao 108        ");
    t->Controle("COMANDO")->setFocus();
    EXPECT_EQ(linhas(t).size(), 15);
    EXPECT_EQ(linhas(t)[14], "33-Entregar Franco de Pagamento");
    // Entering a field without help for this bank must empty the box, not leave the 15 lines of
    // COMANDO in it.
    t->Controle("INSTRUCAO_CODIGO-1")->setFocus();
    EXPECT_TRUE(linhas(t).isEmpty());
    clica(t->Bbtn_grava);
    EXPECT_EQ(bancos()->Lookup("CODIGO", {"001"}, "NOME").toString(), "BANRISUL");

    // Numbered from the sequence, three digits wide.
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "{Tab}");
    // The sequence starts at 1 but 001 is already taken by the typed row; only the width is
    // checked.
    EXPECT_EQ(bancos()->FieldByName("CODIGO").AsString().size(), 3);
    EXPECT_FALSE(t->Edit_codigo->isEnabled());
    // Lower case on purpose: the same field that gives three lines for "SANTANDER" gives none
    // here.
    typeKeys(t->Controle("NOME"), "santander");
    t->Controle("INSTRUCAO_CODIGO-2")->setFocus();
    EXPECT_TRUE(linhas(t).isEmpty());
    clica(t->Bbtn_grava);
}

// The account-identified bank shows "Conta" and hides "Tipo Insc."; other names keep the standard layout.
// A new row left without a name is dropped by a tab click.
TEST_F(BancosTest, LayoutFollowsTheNameAndEmptyNewRowsAreDropped) {
    TCad_bancos* t = abreBancos();
    ASSERT_NE(t, nullptr);
    for (const char* n : {"SANTANDER", "Santander"}) {
        bancos()->Append();
        // The second letter tells the two spellings apart: 'A' in "SANTANDER" gives 033, 'a' in
        // "Santander" gives 034.
        bancos()->FieldByName("CODIGO").SetAsString(n[1] == 'A' ? "033" : "034");
        bancos()->FieldByName("NOME").SetAsString(n);
        bancos()->Post();
    }
    bancos()->Locate("CODIGO", {"033"});
    clicaAba(t, 1);
    EXPECT_EQ(focusName(), "DBEdit_NOME");
    EXPECT_EQ(rotulo(t, "INSCRICAO")->text(), "Conta");
    EXPECT_TRUE(t->Controle("TIPO_INSCRICAO")->isHidden());
    t->Controle("INSTRUCAO_CODIGO-2")->setFocus();
    EXPECT_EQ(linhas(t), (QStringList{QStringLiteral("Código Juros"), QStringLiteral("0=Valor diário"),
                                      "1=Taxa mensal"}));
    // Back to the list before moving the cursor, so that the next tab click enters the data page
    // on bank 034 and has to undo the layout left by 033.
    clicaAba(t, 0);
    bancos()->Locate("CODIGO", {"034"});
    clicaAba(t, 1);
    EXPECT_EQ(rotulo(t, "INSCRICAO")->text(), QStringLiteral("Inscrição"));
    EXPECT_FALSE(t->Controle("TIPO_INSCRICAO")->isHidden());
    clicaAba(t, 0);

    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "77{Tab}");
    ASSERT_EQ(bancos()->State(), bde::DataSetState::Insert);
    clicaAba(t, 0);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_FALSE(bancos()->Locate("CODIGO", {"077"}));

    // A named new row must be recorded or cancelled first.
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "78{Tab}");
    typeKeys(t->Controle("NOME"), "CAIXA");
    // The answer is queued before the click that raises the message; pending() at zero in the end
    // shows that it was used.
    dialogs.answer(QStringLiteral("É necessário Gravar ou Cancelar a operação."), vcl::mrOk);
    clicaAba(t, 0);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "DBEdit_NOME");
    clica(t->Bbtn_cancela);
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
