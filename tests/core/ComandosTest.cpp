// The main form's commands: module check first, then the screen the command names, opened as its row
// says; commands whose screen is missing are offered disabled; the commands with rules of their own.
#include "MainFormFixture.h"
#include "core/MenuPrincipal.h"
#include "platform/bde/Table.h"
#include "platform/win/Settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QThread>

using namespace core;
using testsupport::logDeTelas;
using testsupport::registraTela;

namespace {

class ComandosTest : public testsupport::MainFormFixture {
protected:
    testsupport::ScriptedDialogs dialogs;

    void pedido(const QString& codigo, const QString& gerado = {}, const QString& cep = {}) {
        bde::Table* p = f->wwtbl_pedidos;
        if (!p->Active()) p->Open();
        p->Append();
        p->FieldByName("CODIGO").SetAsString(codigo);
        p->FieldByName("GERADO").SetAsString(gerado);
        p->FieldByName("CEP").SetAsString(cep);
        p->Post();
    }
};

// A refused level shows the check's message and opens nothing; an allowed one opens the screen.
TEST_F(ComandosTest, ModuleLevelIsCheckedBeforeTheScreenOpens) {
    registraTela("TCad_Clientes");
    modulo("AUTO0013", 3);
    NivelUsuario = 1;
    dialogs.answer("Módulo Nível 3. Impossível Acesso com Nível 1", vcl::mrOk);
    EXPECT_TRUE(f->Comando("Item_CliClick"));
    EXPECT_TRUE(logDeTelas().criadas.isEmpty());
    EXPECT_TRUE(filhasMdi().isEmpty());

    NivelUsuario = 3;
    for (const char* comando : {"Item_CliClick", "BitBtn10Click", "SpeedButton8Click"})
        f->Comando(comando);
    // Each run opens one more MDI child.
    EXPECT_EQ(filhasMdi(), QStringList(3, "TCad_Clientes"));
    EXPECT_EQ(dialogs.pending(), 0);
}

// The row of a command decides modal or MDI child; the shared report screens learn which report to print.
TEST_F(ComandosTest, ScreensOpenModalOrAsMdiChildAsTheirRowSays) {
    struct Case {
        const char* comando;
        const char* classe;
        bool modal;
        const char* relatorio;
    } cases[] = {
        {"Item_parametrosClick", "TParametros", true, ""},
        {"Cupons1Click", "TF_ConsCupom", false, ""},
        {"ClientesporCidade1Click", "TRelCliCid", false, ""},
        {"ClientesporCidade3Click", "TRelCliCid", true, ""},
        {"Item_rel_pracaClick", "TSelR_Simples", true, "Pracas"},
        {"ItemR_TpAtividadesClick", "TSelR_Simples", true, "TpAtividade"},
        {"Item_VendasComissoesClick", "TSelR_VendasVendedor", true, "Comissoes"},
    };
    for (const char* codigo : {"AUTO0015", "AUTS2634", "AUS14634", "AUTS4214"})
        modulo(codigo, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comando);
        registraTela(c.classe);
        logDeTelas() = {};
        RelatorioEscolhido.clear();
        const QStringList antes = filhasMdi();
        ASSERT_TRUE(f->ComandoDisponivel(c.comando));
        f->Comando(c.comando);
        EXPECT_EQ(logDeTelas().criadas, QStringList{c.classe});
        EXPECT_EQ(logDeTelas().modais, c.modal ? QStringList{c.classe} : QStringList{});
        EXPECT_EQ(filhasMdi().size() - antes.size(), c.modal ? 0 : 1);
        EXPECT_EQ(RelatorioEscolhido, c.relatorio);
    }
    // A modal screen is freed once it closes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f->findChildren<vcl::TForm*>(QStringLiteral("TParametros")).isEmpty());
}

// A screen that is not in the program yet: its command is disabled in menus and panels and does nothing.
TEST_F(ComandosTest, CommandOfAMissingScreenIsDisabledAndDoesNothing) {
    registraTela("TCad_Clientes");
    f->FormActivate();
    EXPECT_FALSE(f->ComandoDisponivel("Item_VendClick"));
    EXPECT_FALSE(ItemDoMenu(f->Completo, {"&Cadastros", "Vendedores"})->isEnabled());
    EXPECT_FALSE(BotaoDoPainel(f->PSimples, "Vendedores")->isEnabled());
    EXPECT_TRUE(ItemDoMenu(f->Completo, {"&Cadastros", "Clientes"})->isEnabled());
    EXPECT_TRUE(BotaoDoPainel(f->Panel5, "Clientes")->isEnabled());
    // No module check either: the module is not even in the table, and no box is shown.
    EXPECT_TRUE(f->Comando("Item_VendClick"));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // The customers-by-town text report needs no other screen: it prints on the main form's printer.
    EXPECT_TRUE(f->ComandoDisponivel("ClientesporCidade2Click"));
    EXPECT_TRUE(ItemDoMenu(f->Completo, {"&Relatórios", "Clientes por Cidade - Texto"})->isEnabled());
}

// The change log and the product release are for the users of the setting, whatever the case of the name;
// the label's text does not count, the logged-in name does.
TEST_F(ComandosTest, PrivilegedCommandsFollowTheSetting) {
    registraTela("TFLog");
    registraTela("TAltProdutos");
    win::Settings::setValue("Acesso/UsuariosPrivilegiados", "ana, Bruno");

    for (const char* nome : {"ANA", "bruno"}) {
        SCOPED_TRACE(nome);
        NomeUsuario = nome;
        logDeTelas() = {};
        f->Comando("SpeedButton28Click");
        f->Comando("AlteraoProdutos4Click");
        f->Comando("AlteraodePreos1Click");
        EXPECT_EQ(logDeTelas().modais, (QStringList{"TFLog", "TAltProdutos", "TAltProdutos"}));
    }

    NomeUsuario = "CARLOS";
    f->lbl_usuario->setText("ANA");
    logDeTelas() = {};
    f->Comando("SpeedButton28Click"); // silence
    dialogs.answer(vcl::mrOk);
    f->Comando("AlteraoProdutos5Click");
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().startsWith("Permissão Negada!\n\nSomente os usuários privilegiados"))
        << dialogs.texts().last().toStdString();
    // Anybody else gets the receiving program instead of the price update; it is not installed here.
    const QString recebe = QDir(root.path()).filePath("c/Sistema/Recebe.Exe");
    dialogs.answer("Programa não encontrado: " + recebe, vcl::mrOk);
    f->Comando("AlteraodePreos2Click");
    EXPECT_TRUE(logDeTelas().criadas.isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(UsuarioPrivilegiado());
}

// Nobody is privileged without the setting, not even a user with an empty name.
TEST_F(ComandosTest, NoPrivilegedUsersWithoutTheSetting) {
    EXPECT_FALSE(UsuarioPrivilegiado());
    win::Settings::setValue("Acesso/UsuariosPrivilegiados", "ANA,");
    NomeUsuario.clear();
    EXPECT_FALSE(UsuarioPrivilegiado());
}

// Order import: the typed code is padded to six digits and looked up as a value; each refusal has its
// message and opens no nota screen; the nota screen's result decides the last message.
TEST_F(ComandosTest, OrderImportChecksTheOrderBeforeOpeningTheNota) {
    registraTela("TVenda_devol", [](testsupport::TelaDeTeste&) {
        // The nota screen imports while it opens; an order ending in 5 fails.
        if (T_Inicial->ImportaPedido) ImportouPedido = !T_Inicial->PedidoImportar.endsWith('5');
    });
    modulo("AUTO0021", 1);
    pedido("000012");
    pedido("000013", "Sim");
    pedido("000014", "", "True");
    pedido("000015");
    pedido("000020");
    struct Case {
        const char* digitado;
        const char* mensagem;
        bool abre;
    } cases[] = {
        {"12", "Importação Completa!", true},
        {" 12 ", "Importação Completa!", true},
        {"99", "Pedido Não Encontrado!", false},
        {"13", "Pedido Já Importado!", false},
        {"14", "Pedido Com Restrição!", false},
        {"15", "Importação Falhou!", true},
        {"1' OR '1'='1", "Pedido Não Encontrado!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digitado);
        logDeTelas() = {};
        f->ImportaPedido = false;
        dialogs.input(c.digitado, "Entre com o Número do Pedido a ser Importado:");
        dialogs.answer(QString::fromUtf8(c.mensagem), vcl::mrOk);
        f->Comando("SpeedButton2Click");
        EXPECT_EQ(logDeTelas().criadas, c.abre ? QStringList{"TVenda_devol"} : QStringList{});
        EXPECT_EQ(f->ImportaPedido, c.abre);
        // The input box proposes the last order.
        const vcl::DialogRequest& caixa = dialogs.shown().at(dialogs.shown().size() - 2);
        EXPECT_EQ(caixa.caption, "Pedido a Importar");
        EXPECT_EQ(caixa.value, "000020");
    }
    EXPECT_EQ(dialogs.pending(), 0);
}

// Cancel in the input box ends the import: no look-up, no message, no nota screen.
TEST_F(ComandosTest, OrderImportCancelCancels) {
    registraTela("TVenda_devol");
    modulo("AUTO0021", 1);
    pedido("000007");
    dialogs.cancelInput("Entre com o Número do Pedido a ser Importado:");
    f->Comando("SpeedButton2Click");
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(logDeTelas().criadas.isEmpty());
    EXPECT_FALSE(f->ImportaPedido);
}

// The menu's import asks which order, proposing the one named last (an order that exists is imported,
// where it used to be refused as not found when none had been named); a success left by an earlier import
// must not be reported for one whose nota screen did not import.
TEST_F(ComandosTest, ImportOfTheNamedOrderReportsOnlyItsOwnResult) {
    registraTela("TVenda_devol");
    modulo("AUTO0021", 1);
    pedido("000007");
    pedido("000020");
    f->PedidoImportar = "000007";
    ImportouPedido = true;
    dialogs.input("000007", "Entre com o Número do Pedido a ser Importado:");
    dialogs.answer("Importação Falhou!!!", vcl::mrOk);
    f->Comando("btrelatorioClick");
    EXPECT_EQ(dialogs.shown().first().value, "000007");
    EXPECT_TRUE(f->ImportaPedido);
    EXPECT_EQ(f->PedidoImportar, "000007");
    EXPECT_EQ(logDeTelas().criadas, QStringList{"TVenda_devol"});
    EXPECT_EQ(dialogs.pending(), 0);
}

// Every counter-sale screen asks for "BEMAVEND", the editions' ones and the order-to-coupon included.
TEST_F(ComandosTest, CounterSaleScreensAskForTheirModule) {
    for (const char* classe : {"TVenda_balcaoKORD", "TVenda_balcao", "TF_ImpPed"})
        registraTela(classe);
    modulo("BEMAVEND", 2);
    ajuste("Versoes", "Kord");
    NivelUsuario = 1;
    for (const char* comando : {"BitBtn4Click", "ImprimePedidoCupom1Click", "ImprimeCupomPedido1Click"}) {
        SCOPED_TRACE(comando);
        dialogs.answer("Módulo Nível 2. Impossível Acesso com Nível 1", vcl::mrOk);
        f->Comando(comando);
    }
    EXPECT_TRUE(logDeTelas().criadas.isEmpty());
    EXPECT_FALSE(f->PedidoParaCupom);

    NivelUsuario = 2;
    f->Comando("BitBtn4Click");
    f->Comando("ImprimePedidoCupom1Click");
    EXPECT_EQ(filhasMdi(), (QStringList{"TVenda_balcaoKORD", "TVenda_balcao", "TF_ImpPed"}));
    EXPECT_TRUE(f->PedidoParaCupom);
    EXPECT_EQ(dialogs.pending(), 0);
}

// The coupon button picks the screen by the edition, then by the full-or-simple setting; each opens with
// its own sale-item dataset open.
TEST_F(ComandosTest, CouponButtonPicksTheScreenOfTheEdition) {
    auto comItens = [](testsupport::TelaDeTeste& tela) {
        auto* itens = new bde::Table(&tela);
        itens->setObjectName("wwtbl_venditem");
        itens->SetTableName("VENDITEM.DB");
    };
    for (const char* classe : {"TVenda_balcao", "TVenda_balcao1", "TVenda_balcaoBrisca", "TVenda_Urano"})
        registraTela(classe, comItens);
    modulo("BEMAVEND", 1);
    struct Case {
        const char* versoes;
        bool cupom1ou2;
        const char* comando;
        const char* classe;
    } cases[] = {
        {"", true, "BitBtn4Click", "TVenda_balcao"},
        {"", false, "BitBtn4Click", "TVenda_balcao1"},
        {"Brisca", true, "BitBtn4Click", "TVenda_balcaoBrisca"},
        {"Brisca", false, "VendaBalco1Click", "TVenda_balcao1"},
        {"Narvok", true, "VendaBalco1Click", "TVenda_Urano"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.versoes) + " " + c.comando);
        ajuste("Versoes", c.versoes);
        ajuste("Cupom1ou2", c.cupom1ou2);
        f->TelaChamadora = "CUPOM";
        f->Comando(c.comando);
        const QList<QMdiSubWindow*> filhas = f->MdiArea()->subWindowList();
        ASSERT_FALSE(filhas.isEmpty());
        QWidget* tela = filhas.last()->widget();
        EXPECT_EQ(tela->objectName(), c.classe);
        EXPECT_TRUE(tela->findChild<bde::Table*>("wwtbl_venditem")->Active());
        if (QString(c.comando) == "BitBtn4Click") {
            EXPECT_TRUE(f->TelaChamadora.isEmpty());
        }
    }
}

// Buttons whose screen depends on the edition or the workstation.
TEST_F(ComandosTest, ScreensChosenByEditionOrWorkstation) {
    for (const char* classe : {"TFPedVenda", "TPedd_OS", "TVenda_devolQuenor", "TVenda_devolBrisca",
                               "TF_ConsSaldos1", "TF_ConsSaldos3", "TConfig_Urano", "TConfig_Bematech"})
        registraTela(classe);
    for (const char* codigo : {"AUTO0021", "AUTO0035"})
        modulo(codigo, 1);
    struct Case {
        const char* versoes;
        const char* maquina;
        const char* comando;
        const char* classe;
    } cases[] = {
        {"Quenor", "", "BitBtn6Click", "TFPedVenda"},
        {"", "", "BitBtn6Click", "TPedd_OS"},
        {"Quenor", "", "BitBtn8Click", "TVenda_devolQuenor"},
        {"Brisca", "", "BitBtn8Click", "TVenda_devolBrisca"},
        {"", "Máquina 03", "SpeedButton23Click", "TF_ConsSaldos1"},
        {"", "Máquina 02", "Saldos1Click", "TF_ConsSaldos3"},
        {"Narvok", "", "ConfiguraImpressoraFiscal1Click", "TConfig_Urano"},
        {"", "", "ConfiguraImpressoraFiscal1Click", "TConfig_Bematech"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.versoes) + " " + c.comando);
        ajuste("Versoes", c.versoes);
        maquina(QString::fromUtf8(c.maquina));
        logDeTelas() = {};
        f->Comando(c.comando);
        EXPECT_EQ(logDeTelas().criadas, QStringList{c.classe});
    }
}

// The Urano printer tools ask for the module of the printer tools, like the standard ones.
TEST_F(ComandosTest, UranoPrinterToolsAskForTheModule) {
    registraTela("TConfig_Urano");
    modulo("AUTO0035", 4);
    NivelUsuario = 2;
    ajuste("Versoes", "Narvok");
    dialogs.answer("Módulo Nível 4. Impossível Acesso com Nível 2", vcl::mrOk);
    f->Comando("ConfiguraImpressoraFiscal1Click");
    EXPECT_TRUE(logDeTelas().criadas.isEmpty());
}

// The nota button of the Lirna edition opens nothing and asks nothing.
TEST_F(ComandosTest, NotaButtonOfTheLirnaEditionDoesNothing) {
    registraTela("TVenda_devol");
    ajuste("Versoes", "Grupo Lirna");
    f->FormActivate();
    EXPECT_FALSE(BotaoDoPainel(f->Panel5, "Nota Fiscal")->isEnabled());
    f->Comando("BitBtn8Click");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(logDeTelas().criadas.isEmpty());
}

// "Cupom" of the second workstation's panel shows the small panel; its buttons hide it again, even when
// the module check refuses.
TEST_F(ComandosTest, SmallCouponPanelShowsAndHides) {
    for (const char* classe : {"TVenda_balcao", "TF_ImpPed"})
        registraTela(classe);
    modulo("BEMAVEND", 5);
    NivelUsuario = 1;
    ajuste("Cupom1ou2", true);
    f->TelaChamadora = "VENDAS";
    f->Comando("SpeedButton16Click");
    EXPECT_FALSE(f->Panel4->isHidden());
    EXPECT_TRUE(f->TelaChamadora.isEmpty());
    dialogs.answer("Módulo Nível 5. Impossível Acesso com Nível 1", vcl::mrOk);
    f->Comando("SpeedButton17Click");
    EXPECT_TRUE(f->Panel4->isHidden());
    f->Comando("SpeedButton16Click");
    dialogs.answer("Módulo Nível 5. Impossível Acesso com Nível 1", vcl::mrOk);
    f->Comando("SpeedButton15Click");
    EXPECT_TRUE(f->Panel4->isHidden());
    f->Comando("SpeedButton16Click");
    f->Comando("SpeedButton18Click");
    EXPECT_TRUE(f->Panel4->isHidden());
    EXPECT_TRUE(logDeTelas().criadas.isEmpty());
}

// The system adjustments screen gets the settings row at rest (a new installation's row written first);
// what the screen changes is posted when it closes, and a new edition then shows at once.
TEST_F(ComandosTest, SystemAdjustmentsPostTheRowAndApplyTheEdition) {
    registraTela("TF_AjusteSist", [](testsupport::TelaDeTeste& tela) {
        tela.aoMostrar = [] {
            bde::Table* a = T_Inicial->T_AjusteSist;
            EXPECT_EQ(a->State(), bde::DataSetState::Browse);
            EXPECT_FALSE(a->IsEmpty());
            a->Edit();
            a->FieldByName("Versoes").SetAsString("Cupom Quilta");
        };
    });
    f->Comando("AjustesdoSIstema1Click");
    EXPECT_EQ(logDeTelas().modais, QStringList{"TF_AjusteSist"});
    EXPECT_EQ(f->T_AjusteSist->State(), bde::DataSetState::Browse);
    bde::Table outra;
    outra.SetTableName("AjusteSist.db");
    outra.Open();
    EXPECT_EQ(outra.FieldByName("Versoes").AsString(), "Cupom Quilta");
    EXPECT_EQ(f->MenuAtual(), f->CupomQuilta);
}

// Outside programs come from the settings, run without a shell, and say plainly when they cannot start.
TEST_F(ComandosTest, OutsideProgramsStartFromTheirSettings) {
    const QByteArray caminho = qgetenv("PATH");
    // No calculator named and none installed: said without a key of the settings.
    qputenv("PATH", "/nenhum");
    dialogs.answer(vcl::mrOk);
    f->Comando("BitBtn7Click");
    qputenv("PATH", caminho);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Nenhuma calculadora está instalada neste computador."))
        << dialogs.texts()[0].toStdString();
    EXPECT_FALSE(dialogs.texts()[0].contains("Programas/"));

    const QString marca = QDir(root.path()).filePath("calculou");
    const QString programa = QDir(root.path()).filePath("calc.sh");
    QFile script(programa);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\necho ok > '" + marca + "'\n").toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    win::Settings::setValue("Programas/Calculadora", programa);
    f->Comando("BitBtn1Click");
    QElapsedTimer espera;
    espera.start();
    while (!QFile::exists(marca) && espera.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(marca));

    win::Settings::setValue("Programas/Estoque", "c:\\zga\\Nada.bat");
    dialogs.answer("Programa não encontrado: " + QDir(root.path()).filePath("c/zga/Nada.bat"), vcl::mrOk);
    f->Comando("Estoque1Click");
    EXPECT_EQ(dialogs.pending(), 0);
}

// "Sair" goes through the exit question of the main form.
TEST_F(ComandosTest, ExitAsksFirst) {
    dialogs.answer("Confirma Saída do Sistema ?", vcl::mrNo);
    f->Comando("Sair1Click");
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
