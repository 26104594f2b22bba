// The purchase screen in another process killed inside its postings: the item's stock and the saving's
// average, history and cash are each stored whole or not at all.
#include "ComprasFixture.h"

#include "Estacao.h"
#include "support/Child.h"

#include <QProcess>

#include <csignal>

namespace contastest {

namespace {

// A workstation of its own in this process, as the menu opens the screen.
struct EstacaoDeCompras : financetest::Estacao<finance::TCompras> {
    EstacaoDeCompras() : financetest::Estacao<finance::TCompras>(QStringLiteral("Item_CompClick")) {}
};

bool notaAteAQuantidade(finance::TCompras* t, const QString& livro) {
    ComprasFixture::chavesDaNota(t, "123", "A", "2", livro);
    if (focusName() != "DBEdit_dtemiss") return false;
    typeKeys(t->DBEdit_dtemiss, "{Home}01032024{Enter}");
    typeKeys(t->DBEdit_dtentra, "{Home}05032024{Enter}");
    typeKeys(t->DBEdit_cfop, "1.10.2{Enter}");
    typeKeys(t->DBEdit_obser, "{Enter}");
    typeKeys(t->DBEdit_conta, "1.1.02{Enter}");
    typeKeys(t->DBEdit_mesfg, "{Enter}{Enter}");
    typeKeys(t->DBEdit_totnota, "30{Enter}");
    clicaAba(t->AbaInferior, 1);
    t->Edit_Produto->setFocus();
    typeKeys(t->Edit_Produto, "1{Enter}");
    return focusName() == "DBEdit_quantidade";
}

} // namespace

// Types an item's quantity and dies when the item is posted, after its stock moved, before the end.
VALDORA_CHILD(compra_morre_no_estoque) {
    (void)args;
    vcl::DialogScript caixas;
    win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    EstacaoDeCompras e;
    if (!e.tela || !notaAteAQuantidade(e.tela, QStringLiteral("1"))) return 2;
    e.tela->wwTbl_itens->AfterPost = [](bde::Table&) { std::raise(SIGKILL); };
    typeKeys(e.tela->DBEdit_quantidade, "10{Enter}");
    return 3; // the quantity never posted its item
}

// Saves a cash purchase of book 2 and dies when its cash balance is written, after the average, the
// history and the movement.
VALDORA_CHILD(compra_morre_no_caixa) {
    (void)args;
    vcl::DialogScript caixas;
    win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    EstacaoDeCompras e;
    if (!e.tela || !notaAteAQuantidade(e.tela, QStringLiteral("2"))) return 2;
    finance::TCompras* t = e.tela;
    typeKeys(t->DBEdit_quantidade, "10{Enter}3{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
    typeKeys(t->DBEdit_prccusto, "{Enter}{Enter}{Enter}{Enter}");
    if (!caixas.shown().isEmpty()) return 4;
    e.principal->wwTbl_SldCaixa->AfterPost = [](bde::Table&) { std::raise(SIGKILL); };
    clica(t->bbtn_grava);
    return 5; // the save never wrote its cash balance
}

namespace {

class ComprasEstacoesTest : public ComprasFixture {};

// Killed inside an item's stock posting: neither the stock nor the item is kept; the note is.
TEST_F(ComprasEstacoesTest, KilledInsideTheStockPostingKeepsNoneOfIt) {
    std::unique_ptr<QProcess> filho(testsupport::startChild("compra_morre_no_estoque"));
    ASSERT_TRUE(filho->waitForFinished(120000));
    EXPECT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();
    EXPECT_EQ(linhas("LCOMPRAS.DB", {"NRO_NOTA"}), QStringList{"000123"});
    EXPECT_TRUE(linhas("COMPITEM.DB", {"COD_PRODUTO"}).isEmpty());
    EXPECT_TRUE(linhas("MVTOPROD.DB", {"PRODUTO"}).isEmpty());
    EXPECT_EQ(linhas("ACADPROD.DB", {"CODIGO", "SALDO_ATU"}).first(), "000001 0");
}

// Killed inside a cash purchase's saving: the item and its stock (posted before) stay; the control number,
// the average mark, the history, the movement and the balance are all absent.
TEST_F(ComprasEstacoesTest, KilledInsideTheCashPostingKeepsNoneOfTheSaving) {
    umaLinha(f->T_AjusteSist, "Auxiliar", "Sim");
    std::unique_ptr<QProcess> filho(testsupport::startChild("compra_morre_no_caixa"));
    ASSERT_TRUE(filho->waitForFinished(120000));
    EXPECT_EQ(filho->exitStatus(), QProcess::CrashExit)
        << filho->readAllStandardError().toStdString() << " code " << filho->exitCode();
    EXPECT_EQ(linhas("COMPITEM.DB", {"COD_PRODUTO", "QUANTIDADE", "MEDIA"}), QStringList{"000001 10 "});
    EXPECT_EQ(linhas("MVTOPROD.DB", {"PRODUTO", "ENTRADA", "AUXILIAR"}), QStringList{"000001 10 N"});
    EXPECT_EQ(linhas("LCOMPRAS.DB", {"NRO_NOTA", "CTRL_LCTS"}), QStringList{"000123 "});
    EXPECT_TRUE(linhas("HistoPro.DB", {"NRO_NOTA"}).isEmpty());
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_TRUE(saldosCaixa().isEmpty());
    EXPECT_EQ(linhas("PARAMETR.DB", {"CONTROLE"}), QStringList{""});
}

} // namespace

} // namespace contastest
