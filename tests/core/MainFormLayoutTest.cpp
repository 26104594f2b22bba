// The main form as a shop sees it on its screen: in every edition and on every workstation, at 1280x800
// and at 1024x768, each panel's buttons and the header's labels lie inside the window, whole, and apart;
// the menus show which item is highlighted; the header carries its picture panel; hints show as balloons.
#include "MainFormFixture.h"
#include "core/MenuPrincipal.h"
#include "core/controls/Balloon.h"
#include "support/CaseName.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace core;

namespace {

struct Tela {
    const char* versoes;
    const char* maquina;
    QSize tamanho;
};

void PrintTo(const Tela& t, std::ostream* os) {
    *os << '"' << t.versoes << "\" \"" << t.maquina << "\" " << t.tamanho.width() << 'x'
        << t.tamanho.height();
}

std::string nomeDaTela(const Tela& t) {
    return testsupport::caseName(
        QStringLiteral("%1 %2 %3x%4")
            .arg(*t.versoes ? QString::fromUtf8(t.versoes) : QStringLiteral("Padrao"),
                 *t.maquina ? QString::fromUtf8(t.maquina) : QStringLiteral("Sem Maquina"))
            .arg(t.tamanho.width())
            .arg(t.tamanho.height()));
}

std::vector<Tela> telas() {
    std::vector<Tela> out;
    for (QSize tamanho : {QSize(1280, 800), QSize(1024, 768)})
        for (const char* versoes : {"", "Grupo Lirna", "Cupom Quilta"})
            for (const char* maquina : {"", "Máquina 01", "Máquina 02", "Máquina 03"})
                out.push_back({versoes, maquina, tamanho});
    return out;
}

class MainFormShown : public testsupport::MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        TT_Inicial::Login = [](TT_Inicial&) { return true; };
    }
    void TearDown() override {
        TT_Inicial::Login = nullptr;
        MainFormFixture::TearDown();
    }

    // Shows the frame at a size of a shop's screen, with the longest texts its header can get.
    void mostra(QSize tamanho) {
        NomeUsuario = QStringLiteral("ADMINISTRADORES");
        f->setGeometry(QRect(QPoint(0, 0), tamanho));
        f->show();
        f->FormActivate();
        f->Data->setText(TextoData(QDate(2026, 9, 30)));
        f->Hora->setText(QStringLiteral("23:59:59"));
        QApplication::processEvents();
        f->layout()->activate();
    }

    QRect naJanela(const QWidget* w) const { return QRect(w->mapTo(f.get(), QPoint(0, 0)), w->size()); }
};

class MainFormLayout : public MainFormShown, public ::testing::WithParamInterface<Tela> {};

TEST_P(MainFormLayout, ButtonsAndHeaderLabelsFitApart) {
    const Tela& t = GetParam();
    ajuste("Versoes", QString::fromUtf8(t.versoes));
    maquina(QString::fromUtf8(t.maquina));
    mostra(t.tamanho);
    // On the workstation whose panel offers it, the small panel below the header as "Cupom" shows it.
    if (f->PanelQuilta1->isVisibleTo(f.get())) {
        f->Panel4->show();
        QApplication::processEvents();
        f->layout()->activate();
    }
    ASSERT_EQ(f->size(), t.tamanho);

    QList<QWidget*> pecas;
    for (QFrame* painel :
         {f->Panel5, f->PSimples, f->PanelQuilta, f->PanelQuilta1, f->Panel4, f->PanelQuilta2})
        for (QAbstractButton* b : painel->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(f.get())) pecas << b;
    ASSERT_GE(pecas.size(), 8);
    pecas << f->Data << f->Hora << f->lbl_usuario << f->Panel6;

    const QRect janela = f->rect();
    for (QWidget* w : pecas) {
        SCOPED_TRACE(w->objectName().toStdString() + " " + w->property("text").toString().toStdString());
        EXPECT_TRUE(w->isVisibleTo(f.get()));
        EXPECT_TRUE(janela.contains(naJanela(w))) << "outside the window";
        // Whole: the caption is not cut.
        EXPECT_GE(w->width(), w->sizeHint().width());
        EXPECT_GE(w->height(), w->minimumSizeHint().height());
    }
    for (qsizetype i = 0; i < pecas.size(); ++i)
        for (qsizetype j = i + 1; j < pecas.size(); ++j)
            EXPECT_FALSE(naJanela(pecas[i]).intersects(naJanela(pecas[j])))
                << pecas[i]->objectName().toStdString() << " overlaps "
                << pecas[j]->objectName().toStdString();

    // Room is left below the panels for the screens.
    EXPECT_GE(f->MdiArea()->height(), t.tamanho.height() / 2);
}

INSTANTIATE_TEST_SUITE_P(Telas, MainFormLayout, ::testing::ValuesIn(telas()),
                         [](const auto& info) { return nomeDaTela(info.param); });

// The frame's white reaches neither its menus nor their highlighted item: the item under the pointer
// shows in a colour of its own.
TEST_F(MainFormShown, MenuShowsItsHighlightedItem) {
    mostra(QSize(1280, 800));
    QMenu* menu = ItemDoMenu(f->Completo, {"&Movimentação"})->menu();
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(10, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* ativo = nullptr;
    QAction* outro = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (!ativo && a->isEnabled())
            ativo = a;
        else if (!outro)
            outro = a;
    }
    ASSERT_TRUE(ativo && outro) << "an item that can run and another";
    menu->setActiveAction(ativo);
    QApplication::processEvents();
    const QImage imagem = menu->grab().toImage();
    // Right of the captions, where no text is drawn.
    const auto cor = [&](QAction* a) {
        const QRect r = menu->actionGeometry(a);
        return imagem.pixelColor(r.right() - 4, r.center().y());
    };
    EXPECT_NE(cor(ativo), cor(outro));
    EXPECT_NE(cor(ativo), QColor(Qt::white));
    // The caption stands out from the highlight.
    const QRect r = menu->actionGeometry(ativo);
    QSet<QRgb> cores;
    for (int x = r.left(); x < r.right(); ++x)
        cores.insert(imagem.pixel(x, r.center().y()));
    EXPECT_GE(cores.size(), 2);
    menu->hide();
}

// The header carries the picture panel at its right, and the balloon hint is on: a button's hint shows
// as a balloon.
TEST_F(MainFormShown, HeaderHasItsPicturePanelAndHintsShowAsBalloons) {
    mostra(QSize(1280, 800));
    ASSERT_NE(f->Panel6, nullptr);
    EXPECT_EQ(f->Panel6->objectName(), "Panel6");
    EXPECT_EQ(f->Panel6->parentWidget(), f->Panel1);
    EXPECT_GE(naJanela(f->Panel6).left(), naJanela(f->lbl_usuario).right());

    ASSERT_NE(f->BalloonHint1, nullptr);
    EXPECT_EQ(f->BalloonHint1->objectName(), "BalloonHint1");
    EXPECT_TRUE(f->BalloonHint1->Active());
    EXPECT_EQ(f->BalloonHint1->Shape(), bsRoundRect);
    EXPECT_EQ(f->BalloonHint1->Position(), bpAboveRight);
    EXPECT_EQ(f->BalloonHint1->ShadowDepth(), 8);

    QAbstractButton* pedidos = BotaoDoPainel(f->Panel5, "Pedidos");
    ASSERT_NE(pedidos, nullptr);
    const QPoint centro = pedidos->rect().center();
    QHelpEvent dica(QEvent::ToolTip, centro, pedidos->mapToGlobal(centro));
    QApplication::sendEvent(pedidos, &dica);
    TBalloonHintWindow* balao = f->BalloonHint1->HintWindow();
    ASSERT_NE(balao, nullptr);
    EXPECT_TRUE(balao->isVisible());
    EXPECT_EQ(balao->Text(), "Pedidos/Ordem de Serviço");
    balao->hide();
}

// The buttons and items show whether they can run from the moment the frame exists, before any
// activation: none turns grey later.
TEST_F(MainFormShown, ButtonsShowTheirStateBeforeTheFirstActivation) {
    TT_Inicial novo;
    novo.FormCreate();
    int desligados = 0;
    for (QAbstractButton* b : novo.Panel1->findChildren<QAbstractButton*>()) {
        const QString comando = ComandoDe(b);
        if (comando.isEmpty()) continue;
        EXPECT_EQ(b->isEnabled(), novo.ComandoDisponivel(comando)) << comando.toStdString();
        desligados += !b->isEnabled();
    }
    EXPECT_GT(desligados, 0) << "screens not in the program yet show grey";
    const auto antes = [&] {
        QStringList estado;
        for (QAbstractButton* b : novo.findChildren<QAbstractButton*>())
            estado << b->objectName() + (b->isEnabled() ? "+" : "-");
        return estado;
    }();
    novo.FormActivate();
    QStringList depois;
    for (QAbstractButton* b : novo.findChildren<QAbstractButton*>())
        depois << b->objectName() + (b->isEnabled() ? "+" : "-");
    EXPECT_EQ(depois, antes);
}

} // namespace
