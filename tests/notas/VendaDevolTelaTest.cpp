// The screen in the program: opened from the main menu into the work area at a shop's screen sizes, from
// the counter sale's nota command, with the second-book mode, the control numbers past those in use, the
// customers' places rewritten with F12 and the order field padded.
#include "VendaDevolFixture.h"

#include "counter/BemaVend.h"
#include "counter/BuscaCupom.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "platform/vcl/DBGrid.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStackedWidget>

namespace notastest {

namespace {

class VendaDevolTelaTest : public VendaDevolFixture {
protected:
    void SetUp() override {
        VendaDevolFixture::SetUp();
        login = core::TT_Inicial::Login;
        depois = core::TT_Inicial::AfterLogin;
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::TT_Inicial::AfterLogin = {};
    }
    void TearDown() override {
        core::TT_Inicial::Login = login;
        core::TT_Inicial::AfterLogin = depois;
        VendaDevolFixture::TearDown();
    }
    // The main form at a size of a shop's screen, with the screen opened from the menu in its work area.
    notas::TVenda_devol* abrePeloMenu(QSize tamanho) {
        f->setGeometry(QRect(QPoint(0, 0), tamanho));
        if (!testsupport::showActive(f.get())) return nullptr;
        f->Comando(QStringLiteral("Item_VendDevClick"));
        QApplication::processEvents();
        return f->findChild<notas::TVenda_devol*>();
    }

    decltype(core::TT_Inicial::Login) login;
    decltype(core::TT_Inicial::AfterLogin) depois;
};

// At 1280x800 and at 1024x768 the window, both pages and the four pages of "&Manutenção", with every
// control they show, lie inside the work area.
TEST_F(VendaDevolTelaTest, PaginasDentroDaAreaDeTrabalho) {
    for (QSize tamanho : {QSize(1280, 800), QSize(1024, 768)}) {
        SCOPED_TRACE(tamanho.width());
        notas::TVenda_devol* t = abrePeloMenu(tamanho);
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->MdiWindow());
        QWidget* area = f->MdiArea()->viewport();
        const QRect trabalho = area->rect();
        auto naArea = [area](const QWidget* w) { return QRect(w->mapTo(area, QPoint(0, 0)), w->size()); };
        EXPECT_TRUE(trabalho.contains(t->MdiWindow()->geometry())) << "window outside the work area";
        auto confere = [&](const QString& onde) {
            QApplication::processEvents();
            for (QWidget* w : t->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(t) || w->isWindow() || w->width() == 0) continue;
                EXPECT_TRUE(trabalho.contains(naArea(w)))
                    << onde.toStdString() << ": " << w->metaObject()->className() << " "
                    << w->objectName().toStdString() << " outside the work area";
            }
        };
        confere(QStringLiteral("Acesso"));
        linha(f->tbl_venddevo, {{"CONTROLE", 9}, {"NRO_NOTA", "000001"}, {"SER_NOTA", "B"}});
        t->wwtbl_venddevol->Refresh();
        t->wwtbl_venddevol->Last();
        clicaAba(t->AbaSuperior->tabBar(), 1);
        ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
        for (int aba = 0; aba < 4; ++aba) {
            clicaAba(t->AbaInferior, aba);
            ASSERT_EQ(t->Paginas->currentIndex(), aba);
            confere(t->AbaInferior->tabText(aba));
        }
        t->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f->tbl_venddevo->Refresh();
        f->tbl_venddevo->First();
        f->tbl_venddevo->Delete();
    }
}

// The counter sale's nota command opens this screen in the work area with the coupon chosen, which becomes
// an "M10" nota; closing the screen ends the request and brings the counter sale back.
TEST_F(VendaDevolTelaTest, ComandoNotaDoBalcaoAbreATela) {
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    ecf::DefineBibliotecasDoPrograma(libs.conjunto());
    struct Fim {
        ~Fim() { ecf::DefineBibliotecasDoPrograma({}); }
    } fim;
    parametros({{"IMPRESSORA", "Bematech 2100"}, {"IF_PORTA", 1}});
    f->PegaTImpFisc();
    linha(f->tbl_venddevo,
          {{"CONTROLE", 7}, {"NRO_NOTA", "000044"}, {"SER_NOTA", "CF"}, {"NOME_CLI", "MARIA"}});
    f->resize(1024, 768);
    ASSERT_TRUE(testsupport::showActive(f.get()));
    QPointer<counter::TVenda_balcao> balcao = new counter::TVenda_balcao(nullptr);
    balcao->FormCreate();
    balcao->wwtbl_venditem->Open();
    balcao->Show();
    ASSERT_TRUE(testsupport::showActive(balcao));
    balcao->CBEscolha->setFocus();
    testsupport::typeKeys(balcao->CBEscolha, "{Down}");
    ASSERT_EQ(balcao->CBEscolha->currentIndex(), 0);
    testsupport::quandoAbrirModal<counter::TFBuscaCupom>(
        [](counter::TFBuscaCupom& b) { QTest::mouseClick(b.BitBtn1, Qt::LeftButton); });
    QTest::mouseClick(balcao->btnota, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    QApplication::processEvents();
    tela = f->findChild<notas::TVenda_devol*>();
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->objectName(), "TVenda_devol");
    EXPECT_EQ(filhasMdi(), QStringList{"TVenda_devol"});
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(balcao->WindowState(), vcl::wsMinimized);
    EXPECT_TRUE(f->CupomParaNota);
    EXPECT_EQ(campo("VENDDEVO.DB", "CONTROLE", 7, "SER_NOTA"), "M10");
    tela->Close();
    EXPECT_FALSE(f->CupomParaNota);
    EXPECT_NE(balcao->WindowState(), vcl::wsMinimized);
    delete balcao.data();
}

// In the second-book mode the book buttons show and filter the list; the user "GERAL" sees book 1 only,
// without the buttons; a nota of an own series is started in the book typed.
TEST_F(VendaDevolTelaTest, LivrosDoModoDeSegundoLivro) {
    ajuste("Auxiliar", "Sim");
    for (auto [controle, livro] : {std::pair{20, "1"}, std::pair{21, "2"}, std::pair{22, "1"}})
        linha(f->tbl_venddevo,
              {{"CONTROLE", controle}, {"NRO_NOTA", "000001"}, {"SER_NOTA", "X"}, {"AUXILIAR", livro}});
    abreTela();
    EXPECT_TRUE(tela->B1->isVisible());
    auto controles = [this] {
        QStringList c;
        for (tela->wwtbl_venddevol->First(); !tela->wwtbl_venddevol->Eof(); tela->wwtbl_venddevol->Next())
            c << tela->wwtbl_venddevol->FieldByName("CONTROLE").AsString();
        return c;
    };
    clica(tela->B2);
    EXPECT_EQ(tela->lbl->text(), "Conta 2");
    EXPECT_EQ(controles(), QStringList{"21"});
    clica(tela->B1);
    EXPECT_EQ(tela->lbl->text(), "Conta 1");
    EXPECT_EQ(controles(), (QStringList{"20", "22"}));
    clica(tela->B3);
    EXPECT_EQ(tela->lbl->text(), "Geral");
    EXPECT_EQ(controles().size(), 3);

    // A nota started in book 2.
    clica(tela->bbtn_incluir);
    teclas("{Enter}2{Enter}1{Enter}");
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    clica(tela->bbtn_grava);
    EXPECT_EQ(campo("VENDDEVO.DB", "SER_NOTA", "1", "AUXILIAR"), "2");
    tela->close();

    f->lbl_usuario->setText(QStringLiteral("GERAL"));
    abreTela();
    EXPECT_FALSE(tela->B1->isVisible());
    EXPECT_FALSE(tela->lbl->isVisible());
    EXPECT_EQ(controles(), (QStringList{"20", "22"}));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// The control number starts at the sequence plus one and moves past the numbers other documents hold
// (a counter sale's coupons); the sequence is left at the number given.
TEST_F(VendaDevolTelaTest, ControlePassaDosNumerosUsados) {
    bde::Table* mestre = f->wwtbl_mestre;
    ASSERT_TRUE(mestre->Locate("MST_CADS", {"CTR"}));
    mestre->Edit();
    mestre->FieldByName("MST_PROX").SetAsInteger(100);
    mestre->Post();
    for (int c : {101, 102})
        linha(f->tbl_venddevo, {{"CONTROLE", c}, {"NRO_NOTA", QString::number(c)}, {"SER_NOTA", "CF"}});
    abreTela();
    inicia("1");
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    EXPECT_EQ(tela->wwtbl_venddevol->FieldByName("CONTROLE").AsInteger(), 103);
    EXPECT_EQ(campo("ACADMEST.DB", "MST_CADS", "CTR", "MST_PROX"), "103");
}

// F12 gives every customer document of the list its customer's current place; a supplier's keeps none.
// Leaving "Pedido" empty stores "000000".
TEST_F(VendaDevolTelaTest, F12ReescrevePracasEPedidoVazio) {
    abreTela();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    clica(tela->bbtn_grava);
    clicaAba(tela->AbaSuperior->tabBar(), 1);
    clicaAba(tela->AbaInferior, 1);
    QTest::mouseClick(tela->DBEdit17, Qt::LeftButton);
    teclas("{Enter}");
    clica(tela->bbtn_grava);
    EXPECT_EQ(campo("VENDDEVO.DB", "CONTROLE", 2, "PEDD_IMP"), "000000");
    linha(f->tbl_venddevo,
          {{"CONTROLE", 30}, {"COD_CLIENTE", "000001"}, {"CLI_FORN", "Fornec"}, {"SER_NOTA", "X"}});
    bde::Table* clientes = f->wwtbl_clientes;
    ASSERT_TRUE(clientes->Locate("CODIGO", {"000001"}));
    clientes->Edit();
    clientes->FieldByName("PRACA").SetAsString("000009");
    clientes->Post();
    tela->wwtbl_venddevol->Refresh();
    teclas("{F12}");
    EXPECT_EQ(linhas("VENDDEVO.DB", {"CONTROLE", "PRACA_CLI"}), (QStringList{"2 000009", "30 "}));
}

} // namespace

} // namespace notastest
