// The notebook asks OnChanging before a page change the user makes (click, keys, accelerator) and obeys a
// refusal; the program's own switches skip the question unless it asks for it.
#include "platform/vcl/PageControl.h"
#include "support/FormDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using namespace vcl;

class PageControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 300);
        auto* layout = new QVBoxLayout(&window);
        AbaSuperior = new TPageControl(&window);
        layout->addWidget(AbaSuperior);
        AbaSuperior->AddPage(QStringLiteral("&Acesso"));
        QWidget* manutencao = AbaSuperior->AddPage(QStringLiteral("&Manutenção"));
        new QLineEdit(manutencao);
        AbaSuperior->AddPage(QStringLiteral("&Outros"));
        AbaSuperior->OnChanging = [this](int to, bool& allow) {
            asked << to;
            allow = permitir;
        };
        AbaSuperior->OnChange = [this] { ++changes; };
        ASSERT_TRUE(testsupport::showActive(&window));
    }

    void clickTab(int i) {
        QTabBar* bar = AbaSuperior->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
    }

    QWidget window;
    TPageControl* AbaSuperior = nullptr;
    QList<int> asked;
    bool permitir = false;
    int changes = 0;
};

// Every way the user switches pages asks first with the page it would go to, and a refusal keeps the page.
TEST_F(PageControlTest, UserSwitchesAskAndARefusalStays) {
    struct Way {
        const char* name;
        std::function<void()> act;
        int target;
    };
    const Way ways[] = {
        {"click", [this] { clickTab(1); }, 1},
        {"arrow",
         [this] {
             AbaSuperior->tabBar()->setFocus();
             QTest::keyClick(AbaSuperior->tabBar(), Qt::Key_Right);
         },
         1},
        {"ctrl+tab", [this] { QTest::keyClick(AbaSuperior, Qt::Key_Tab, Qt::ControlModifier); }, 1},
        {"accelerator", [this] { QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier); }, 2},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        AbaSuperior->SetActivePage(0);
        asked.clear();
        changes = 0;
        permitir = false;
        w.act();
        EXPECT_EQ(asked, QList<int>({w.target}));
        EXPECT_EQ(AbaSuperior->ActivePageIndex(), 0);
        EXPECT_EQ(changes, 0);

        asked.clear();
        permitir = true;
        w.act();
        EXPECT_EQ(asked, QList<int>({w.target}));
        EXPECT_EQ(AbaSuperior->ActivePageIndex(), w.target);
        EXPECT_EQ(changes, 1);
    }
}

// A click on the page already shown asks nothing.
TEST_F(PageControlTest, ClickOnTheCurrentPageAsksNothing) {
    clickTab(0);
    EXPECT_TRUE(asked.isEmpty());
}

// The program's switch is forced by default and skips the question; asked for, it obeys it.
TEST_F(PageControlTest, ProgramSwitchForcedOrAsked) {
    EXPECT_TRUE(AbaSuperior->SetActivePage(1));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(AbaSuperior->ActivePageIndex(), 1);

    EXPECT_FALSE(AbaSuperior->SetActivePage(0, false));
    EXPECT_EQ(asked, QList<int>({0}));
    EXPECT_EQ(AbaSuperior->ActivePageIndex(), 1);

    permitir = true;
    EXPECT_TRUE(AbaSuperior->SetActivePage(2, false));
    EXPECT_EQ(AbaSuperior->ActivePage(), AbaSuperior->Pages(2));
    EXPECT_FALSE(AbaSuperior->SetActivePage(7));
}

}  // namespace
