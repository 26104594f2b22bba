// The main form's menus and button panels: which show for the edition and the workstation, and what
// they carry.
#include "MainFormFixture.h"
#include "core/MenuPrincipal.h"

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>

using namespace core;

namespace {

class MenusTest : public testsupport::MainFormFixture {
protected:
    // Names of the panels shown after activation (Panel4 included, to see that it stays hidden).
    QStringList paineisVisiveis() const {
        QStringList nomes;
        for (QFrame* p :
             {f->Panel5, f->PSimples, f->PanelQuilta, f->PanelQuilta1, f->Panel4, f->PanelQuilta2})
            if (!p->isHidden()) nomes << p->objectName();
        return nomes;
    }
    QStringList menusVisiveis() const {
        QStringList nomes;
        for (QMenuBar* m : {f->Completo, f->Lirna, f->CupomQuilta, f->CupomQuilta1, f->MainMenu1})
            if (!m->isHidden()) nomes << m->objectName();
        return nomes;
    }
};

// The edition chooses the menu; the workstation overrides it and never hides the standard panel, but its
// panel replaces the edition's (they share one place); names are compared whole and with their case.
TEST_F(MenusTest, EditionAndWorkstationChooseMenuAndPanels) {
    struct Case {
        const char* versoes;
        const char* maquina;
        const char* menu;
        QStringList paineis;
    } cases[] = {
        {"", "", "Completo", {"Panel5"}},
        {"Grupo Lirna", "", "Lirna", {"Panel5"}},
        {"grupo lirna", "", "Completo", {"Panel5"}},
        {"Cupom Quilta", "Máquina 04", "CupomQuilta", {"PanelQuilta"}},
        {"Grupo Lirna", "Máquina 02", "CupomQuilta1", {"Panel5", "PanelQuilta1"}},
        {"", "Máquina 01", "CupomQuilta", {"Panel5", "PanelQuilta"}},
        {"", "Máquina 03", "MainMenu1", {"Panel5", "PanelQuilta2"}},
        {"Cupom Quilta", "Máquina 03", "MainMenu1", {"PanelQuilta2"}},
        {"Cupom Quilta", "Máquina 02", "CupomQuilta1", {"PanelQuilta1"}},
        {"", "máquina 01", "Completo", {"Panel5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.versoes) + " / " + c.maquina);
        ajuste("Versoes", QString::fromUtf8(c.versoes));
        maquina(QString::fromUtf8(c.maquina));
        f->FormActivate();
        EXPECT_EQ(f->MenuAtual()->objectName(), c.menu);
        EXPECT_EQ(menusVisiveis(), QStringList{c.menu});
        EXPECT_EQ(paineisVisiveis(), c.paineis);
    }
}

// Every activation starts again from the standard panel, so a change of edition shows without a restart.
TEST_F(MenusTest, ActivationUndoesThePreviousChoice) {
    ajuste("Versoes", "Cupom Quilta");
    f->FormActivate();
    ASSERT_EQ(paineisVisiveis(), QStringList{"PanelQuilta"});
    f->PSimples->show();
    ajuste("Versoes", "");
    f->FormActivate();
    EXPECT_EQ(paineisVisiveis(), QStringList{"Panel5"});
    EXPECT_EQ(f->MenuAtual(), f->Completo);
}

// The daily summary item of the full menu follows the setting; the report of the same name stays.
TEST_F(MenusTest, MapaSettingShowsOnlyTheMovementItem) {
    QAction* movimento = ItemDoMenu(f->Completo, {"&Movimentação", "Mapa Resumo"});
    QAction* relatorio = ItemDoMenu(f->Completo, {"&Relatórios", "Movimentação", "Mapa Resumo"});
    ASSERT_TRUE(movimento && relatorio);
    for (bool mapa : {false, true, false}) {
        ajuste("Mapa", mapa);
        f->FormActivate();
        EXPECT_EQ(movimento->isVisible(), mapa);
        EXPECT_TRUE(relatorio->isVisible());
    }
}

// No setting row at all: the full menu, and the summary item hidden.
TEST_F(MenusTest, EmptySettingsGiveTheFullMenu) {
    f->FormActivate();
    EXPECT_EQ(f->MenuAtual(), f->Completo);
    EXPECT_FALSE(ItemDoMenu(f->Completo, {"&Movimentação", "Mapa Resumo"})->isVisible());
}

// Items as the menus carry them: caption path, command, shown or hidden.
TEST_F(MenusTest, ItemsRunTheirCommands) {
    struct Case {
        QMenuBar* TT_Inicial::*menu;
        QStringList caminho;
        const char* comando;
        bool visivel;
    } cases[] = {
        {&TT_Inicial::Completo,
         {"&Movimentação", "Imprime Pedido =>Cupom"},
         "ImprimePedidoCupom1Click",
         true},
        {&TT_Inicial::Completo, {"&Cadastros", "Referenciais", "Índices"}, "ndices1Click", true},
        {&TT_Inicial::Completo,
         {"&Relatórios", "Cadastros", "Referênciais", "Tipos de Atividades"},
         "ItemR_TpAtividadesClick",
         true},
        {&TT_Inicial::Completo,
         {"&Utilitários", "Código Barras - Impressora  TLP-2642"},
         "CdigoBarrasImpressoraTLP26421Click",
         true},
        {&TT_Inicial::Completo, {"&Sair"}, "Sair1Click", true},
        {&TT_Inicial::Lirna, {"&Movimentação", "Estoque"}, "Estoque1Click", false},
        {&TT_Inicial::Lirna, {"&Movimentação", "Imprime Pedido==>Cupom"}, "ImprimePedidoCupom1Click", true},
        {&TT_Inicial::Lirna, {"&Cadastros", "Referenciais", "Locais"}, "Locais1Click", false},
        {&TT_Inicial::Lirna,
         {"&Relatórios", "Estatísticas", "Clientes por Cidade"},
         "ClientesporCidade2Click",
         true},
        {&TT_Inicial::CupomQuilta,
         {"&Relatórios", "Movimentação", "Vendas", "Cupons/Notas Emitidas"},
         "CuponsNotasEmitidas1Click",
         false},
        {&TT_Inicial::CupomQuilta1,
         {"&Relatórios", "Movimentação", "Vendas", "Cupons/Notas Emitidas"},
         "CuponsNotasEmitidas1Click",
         true},
        {&TT_Inicial::CupomQuilta, {"Exportação", "Atualização Notebook"}, "DadosPalm1Click", true},
        {&TT_Inicial::CupomQuilta1, {"Exportação", "Atualização Notebook"}, "AtualizaoPalm1Click", true},
        {&TT_Inicial::CupomQuilta, {"Versão 2012.2"}, "", true},
        {&TT_Inicial::MainMenu1, {"Módulo de Digitação de Pedidos"}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caminho.join(" / ").toStdString());
        QAction* item = ItemDoMenu(f.get()->*c.menu, c.caminho);
        ASSERT_TRUE(item);
        EXPECT_EQ(ComandoDe(item), c.comando);
        EXPECT_EQ(item->isVisible(), c.visivel);
    }
    EXPECT_EQ(f->MainMenu1->actions().size(), 1);
    EXPECT_FALSE(ItemDoMenu(f->CupomQuilta1, {"Versão 2012.2"}));
}

// The default item is the bold one; the groups carry the help contexts 1 to 6.
TEST_F(MenusTest, DefaultItemsAndHelpContexts) {
    EXPECT_TRUE(ItemDoMenu(f->Completo, {"&Movimentação", "Venda Balcão - Cupom Fiscal"})->font().bold());
    EXPECT_TRUE(ItemDoMenu(f->Completo, {"&Utilitários", "Cópia de Segurança"})->font().bold());
    EXPECT_FALSE(ItemDoMenu(f->Completo, {"&Movimentação", "Compras"})->font().bold());
    const QStringList grupos = {"&Movimentação", "&Financeiro",  "&Cadastros",
                                "&Relatórios",   "&Utilitários", "&Sair"};
    for (QMenuBar* menu : {f->Completo, f->Lirna, f->CupomQuilta, f->CupomQuilta1})
        for (int i = 0; i < grupos.size(); ++i)
            EXPECT_EQ(ItemDoMenu(menu, {grupos[i]})->property("helpContext").toInt(), i + 1)
                << menu->objectName().toStdString() << " " << grupos[i].toStdString();
}

// Opening the registers group runs its own command (the accounting import), not an item's.
TEST_F(MenusTest, RegistersGroupCarriesItsCommand) {
    QAction* cadastros = ItemDoMenu(f->Completo, {"&Cadastros"});
    ASSERT_TRUE(cadastros && cadastros->menu());
    EXPECT_EQ(ComandoDe(cadastros), "Item_CadsClick");
    EXPECT_TRUE(cadastros->isEnabled());
}

// Each command a menu or panel names is one the main form runs; the alias re-creation is offered nowhere.
TEST_F(MenusTest, EveryItemHasACommandAndTheAliasCommandsAreNotOffered) {
    const QStringList comandos = ComandosDosMenus();
    EXPECT_GT(comandos.size(), 200);
    for (const QString& c : comandos)
        EXPECT_TRUE(TT_Inicial::ComandoConhecido(c)) << c.toStdString();
    for (const char* alias : {"FuskPostes1Click", "FuskPotes1Click"}) {
        EXPECT_FALSE(comandos.contains(alias));
        EXPECT_FALSE(TT_Inicial::ComandoConhecido(alias));
        EXPECT_FALSE(f->Comando(alias));
    }
    // The commands without an item of their own in the original menus are reachable from the full one.
    for (const char* extra :
         {"EmitirNotaFiscal1Click", "BitBtn21Click", "btrelatorioClick", "Culturas1Click",
          "AlteraoProdutos4Click", "ClientesporCidade2Click", "BitBtn7Click", "Button1Click"})
        EXPECT_TRUE(comandos.contains(extra)) << extra;
}

// The panels' buttons in order, with hints and help contexts of the standard panel.
TEST_F(MenusTest, PanelsCarryTheirButtons) {
    auto legendas = [](QWidget* painel) {
        QStringList l;
        for (QAbstractButton* b : painel->findChildren<QAbstractButton*>())
            l << b->text();
        return l;
    };
    EXPECT_EQ(legendas(f->Panel5), (QStringList{"Cupom", "Pedidos", "Nota Fiscal", "Produtos", "Clientes",
                                                "C. Receber", "C. Pagar", "Compras"}));
    EXPECT_EQ(legendas(f->Panel4), (QStringList{"Digitar", "Pelo Pedido", "X"}));
    EXPECT_EQ(legendas(f->PanelQuilta2), (QStringList{"Pedidos", "Clientes", "Saldos", "Praças", "Saída",
                                                      "T. Atividades", "Conceitos", "Nota"}));
    QAbstractButton* pedidos = BotaoDoPainel(f->Panel5, "Pedidos");
    ASSERT_TRUE(pedidos);
    EXPECT_EQ(pedidos->toolTip(), "Pedidos/Ordem de Serviço");
    EXPECT_EQ(pedidos->property("helpContext").toInt(), 12);
    EXPECT_EQ(ComandoDe(pedidos), "BitBtn6Click");
    EXPECT_EQ(ComandoDe(BotaoDoPainel(f->Panel5, "C. Receber")), "Item_CtasRecClick");
    EXPECT_EQ(ComandoDe(BotaoDoPainel(f->PSimples, "Saldos")), "BitBtn15Click");
    EXPECT_TRUE(f->SpeedButton28->text().isEmpty());
    EXPECT_TRUE(f->Panel4->isHidden());
}

} // namespace
