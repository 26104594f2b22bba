// The purchase screen driven by keys on a new shop: the keys of a note and its checks, the items with
// their arithmetic and stock, the serial numbers, the payables, the saving with its checks and postings,
// and the deletions.
#include "ComprasFixture.h"

#include "support/Modal.h"

#include <QLabel>
#include <QRadioButton>

namespace contastest {

namespace {

class ComprasTest : public ComprasFixture {};

// The note number is padded or refused, an unknown supplier is refused, and a code of the wrong direction
// for the supplier's state is refused before the items can be reached.
TEST_F(ComprasTest, NoteKeysAndFiscalCodeRefusals) {
    auto* t = abreCompras();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Compras");
    clica(t->bbtn_incluir);
    dialogs.answer("Nota Fiscal deve ser um Número !!", vcl::mrOk);
    typeKeys(t->Edit_nota, "12a{Enter}");
    EXPECT_EQ(focusName(), "Edit_nota");
    typeKeys(t->Edit_nota, "{Bs}{Bs}{Bs}123{Enter}");
    EXPECT_EQ(t->Edit_nota->Text(), "000123");
    typeKeys(t->Auxiliar, "{Enter}A{Enter}");
    dialogs.answer("Fornecedor não Cadastrado !!", vcl::mrOk);
    typeKeys(t->Edit_Fornec, "9{Enter}");
    EXPECT_EQ(focusName(), "Edit_Fornec");
    typeKeys(t->Edit_Fornec, "{Bs}{Bs}{Bs}{Bs}{Bs}{Bs}3{Enter}");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(t->Label_fornec->text(), "FABRICA CARIOCA");
    ASSERT_EQ(focusName(), "DBEdit_dtemiss");
    typeKeys(t->DBEdit_dtemiss, "{Home}01032024{Enter}");
    dialogs.answer("Código Fiscal Inválido para este Fornecedor", vcl::mrOk);
    typeKeys(t->DBEdit_cfop, "1.10.2{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_cfop");
    EXPECT_EQ(dialogs.pending(), 0);
    dialogs.answer("Código Fiscal não Cadastrado !!", vcl::mrOk);
    typeKeys(t->DBEdit_cfop, "{Home}{Del}{Del}{Del}{Del}{Del}{Del}2.99.9{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    typeKeys(t->DBEdit_cfop, "{Home}{Del}{Del}{Del}{Del}{Del}{Del}2.10.2{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_dtentra");
    EXPECT_EQ(t->Label_cfop->text(), "COMPRA FORA");
    dialogs.answer("É necessário Gravar ou Cancelar a operação.", vcl::mrOk);
    clicaAba(t->AbaSuperior, 0);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(dialogs.pending(), 0);
    clica(t->bbtn_cancela);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_TRUE(linhas("LCOMPRAS.DB", {"NRO_NOTA"}).isEmpty());

    chavesDaNota(t, "7", "", "2");
    ASSERT_EQ(focusName(), "DBEdit_dtemiss");
    typeKeys(t->DBEdit_dtemiss, "{Home}01032024{Enter}");
    dialogs.answer("Código Fiscal Inválido para esta Operação !!!", vcl::mrOk);
    typeKeys(t->DBEdit_cfop, "2.10.2{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
}
} // namespace

} // namespace contastest
