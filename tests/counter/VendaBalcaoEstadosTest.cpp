// The screen's keys in each of its states: what each key does there, and that it does nothing else.
#include "VendaBalcaoFixture.h"

#include "platform/vcl/DBControls.h"
#include "support/CaseName.h"

namespace vendabalcaotest {

namespace {

// Checks what one key press does to the counter-sale screen in each of four states. leva opens the
// screen and drives it to the wanted state, the parameterised test sends a single key to the
// focused control, and resumo condenses sale headers, printer items, item rows, price setting and
// window into one line of text. That whole line is compared, so a side effect of the key on any of
// the five fails the case. Two plain tests look at enabled controls and button shortcuts instead.
enum class Estado { Pronto, CupomAberto, ItemPendente, SemAliquotas };

const char* nomeEstado(Estado e) {
    switch (e) {
    case Estado::Pronto:
        return "Pronto";
    case Estado::CupomAberto:
        return "CupomAberto";
    case Estado::ItemPendente:
        return "ItemPendente";
    case Estado::SemAliquotas:
        return "SemAliquotas";
    }
    return "";
}

struct CasoTecla {
    Estado estado;
    const char* tecla;
    Qt::Key key;
    Qt::KeyboardModifiers mod;
    // After the key: "cupons=<headers> impressos=<printer items> itens=<rows> preco=<DoisPreco>
    // tela=<open|fechada>".
    const char* depois;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in CasoTecla's namespace.
void PrintTo(const CasoTecla& c, std::ostream* os) {
    *os << nomeEstado(c.estado) << " " << c.tecla;
}

class VendaBalcaoEstadosTest : public VendaBalcaoFixture, public ::testing::WithParamInterface<CasoTecla> {
protected:
    // Walks the states in order and returns at the wanted one. ItemPendente stops before
    // Bbtn_registra is pressed, so the item is neither on the printer nor in the item rows.
    void leva(Estado e) {
        if (e == Estado::SemAliquotas) {
            // Fault and answers must be in place before abreTela, because the boxes come up while
            // the screen is opening.
            libs->impressora.simulaFalha(ecf::Falha::ForaDeLinha);
            dialogs.answer(vcl::mrOk).answer("Problemas ao Carregar Alíquotas", vcl::mrOk);
        }
        abreTela();
        // The printer answers again from here, so in SemAliquotas F5 is refused because of the
        // failed opening, not because the printer is still off line.
        libs->impressora.limpaFalha();
        if (e == Estado::Pronto || e == Estado::SemAliquotas) return;
        teclas(tela->Bbtn_abrir, "{F5}");
        if (e == Estado::CupomAberto) return;
        teclas(tela->Edit_Produto, "123{Enter}");
        teclas(tela->EditVlr, "{Enter}");
        teclas(tela->Edit1, "{Enter}");
    }
    QString resumo() {
        bde::Table v;
        v.SetDatabaseName("KALMIRO1");
        v.SetTableName("VENDDEVO.DB");
        v.Open();
        // Rereads the record, so a DoisPreco written through another table object is seen.
        f->T_AjusteSist->Refresh();
        return QStringLiteral("cupons=%1 impressos=%2 itens=%3 preco=%4 tela=%5")
            .arg(v.RecordCount())
            .arg(itensImpressora().size())
            .arg(itensGravados().size())
            .arg(f->T_AjusteSist->FieldByName("DoisPreco").AsString())
            .arg(tela && tela->isVisible() ? "aberta" : "fechada");
    }
};

// The controls of each state, as the state table gives them.
TEST_F(VendaBalcaoEstadosTest, ControlesDeCadaEstado) {
    leva(Estado::ItemPendente);
    EXPECT_TRUE(tela->Bbtn_registra->isEnabled());
    EXPECT_TRUE(tela->BBtn_naoregistra->isEnabled());
    EXPECT_FALSE(tela->bbtn_sair->isEnabled());
    EXPECT_FALSE(tela->Bbtn_abrir->isEnabled());
    EXPECT_EQ(testsupport::focusName(), "Bbtn_registra");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_FALSE(tela->Bbtn_registra->isEnabled());
    EXPECT_FALSE(tela->BBtn_naoregistra->isEnabled());
    EXPECT_TRUE(tela->BBtn_cancelaUlt->isEnabled());
    EXPECT_FALSE(tela->DBEdit_vlrPago->isEnabled());
    EXPECT_TRUE(tela->Edit_Produto->isEnabled());
    EXPECT_FALSE(tela->DBText_produto->isVisible());
}

// The Alt keys are the accelerators of the buttons' captions (a disabled button ignores its own).
TEST_F(VendaBalcaoEstadosTest, AceleradoresDosBotoes) {
    abreTela();
    // Qt derives a button's shortcut from the ampersand in its caption, so reading it also covers
    // buttons that are disabled at this point.
    const std::pair<QPushButton*, const char*> botoes[] = {
        {tela->Bbtn_registra, "Alt+R"},   {tela->BBtn_naoregistra, "Alt+N"},
        {tela->BBtn_cancelaUlt, "Alt+I"}, {tela->Bbtn_cancelacupom, "Alt+C"},
        {tela->bbtn_sair, "Alt+S"},       {tela->BBtn_fechar2, "Alt+F"},
        {tela->BBtn_geraparc, "Alt+P"},
    };
    for (const auto& [botao, tecla] : botoes)
        EXPECT_EQ(botao->shortcut().toString(), QString::fromLatin1(tecla))
            << botao->objectName().toStdString();
}

TEST_P(VendaBalcaoEstadosTest, TeclaNoEstado) {
    const CasoTecla& c = GetParam();
    leva(c.estado);
    // The focused control differs by state, for example Bbtn_registra with an item pending; the
    // screen itself takes the key when nothing has focus.
    QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : tela.data();
    QTest::keyClick(alvo, c.key, c.mod);
    QCoreApplication::processEvents();
    EXPECT_EQ(resumo(), QString::fromUtf8(c.depois));
}

// The fixture stores DoisPreco as 1, so Ctrl+F2 shows as preco=2 and Ctrl+F3 as preco=3. F5 takes
// cupons from 0 to 1 in Pronto, but leaves it at 1 once a coupon is open.
INSTANTIATE_TEST_SUITE_P(
    Teclas, VendaBalcaoEstadosTest,
    ::testing::Values(
        CasoTecla{Estado::Pronto, "F5", Qt::Key_F5, {}, "cupons=1 impressos=0 itens=0 preco=1 tela=aberta"},
        CasoTecla{
            Estado::CupomAberto, "F5", Qt::Key_F5, {}, "cupons=1 impressos=0 itens=0 preco=1 tela=aberta"},
        CasoTecla{
            Estado::ItemPendente, "F5", Qt::Key_F5, {}, "cupons=1 impressos=0 itens=0 preco=1 tela=aberta"},
        CasoTecla{
            Estado::SemAliquotas, "F5", Qt::Key_F5, {}, "cupons=0 impressos=0 itens=0 preco=1 tela=aberta"},
        CasoTecla{Estado::Pronto, "F12", Qt::Key_F12, {}, "cupons=0 impressos=0 itens=0 preco=1 tela=aberta"},
        CasoTecla{Estado::Pronto, "Ctrl+F2", Qt::Key_F2, Qt::ControlModifier,
                  "cupons=0 impressos=0 itens=0 preco=2 tela=aberta"},
        CasoTecla{Estado::CupomAberto, "Ctrl+F3", Qt::Key_F3, Qt::ControlModifier,
                  "cupons=1 impressos=0 itens=0 preco=3 tela=aberta"},
        CasoTecla{Estado::ItemPendente, "Ctrl+F1", Qt::Key_F1, Qt::ControlModifier,
                  "cupons=1 impressos=0 itens=0 preco=1 tela=aberta"}),
    [](const auto& info) {
        // State and key together keep the names unique, as GoogleTest requires: F5 alone appears
        // in four cases.
        return testsupport::caseName(
            QStringLiteral("%1 %2").arg(nomeEstado(info.param.estado), QString::fromUtf8(info.param.tecla)));
    });

} // namespace

} // namespace vendabalcaotest
