// Balloon hints: settings, size, placement against the pointer, shape and the hiding rules.
#include "core/controls/Balloon.h"
#include "core/controls/Cores.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Exercises balloon hints by showing real windows on the primary screen and sending them Qt
// events, and checks the geometry functions directly. The window is not handed the hint object: it
// takes its settings from the one in force, so the tests that show a window create the
// TBalloonHint first. Settings changed afterwards are checked after another ActivateHintAt call,
// which shows the window again with the new values. Expected positions and relative widths are
// computed from the screen rectangle rather than written as fixed numbers.
QRect screen() {
    return QGuiApplication::primaryScreen()->geometry();
}

QPoint middle() {
    return screen().center();
}

} // namespace

TEST(Balloon, StartsWithTheMainFormSettings) {
    TBalloonHint hint;
    EXPECT_TRUE(hint.Active());
    EXPECT_EQ(TBalloonHint::InForce(), &hint);
    EXPECT_EQ(hint.Position(), bpAboveRight);
    EXPECT_EQ(hint.ShadowDepth(), 8);
    EXPECT_EQ(hint.Shape(), bsRoundRect);
    EXPECT_EQ(hint.Behavior(), bbNoShowMouseDown | bbUseRegions | bbHideOnPaint);
    EXPECT_EQ(hint.EffectiveMaxWidth(), screen().width() / 4);
    // Depths above the limit are reduced, not refused: 40 is stored as 16.
    hint.SetShadowDepth(40);
    EXPECT_EQ(hint.ShadowDepth(), 16);
}

TEST(Balloon, InForceIsClearedWhenTheComponentGoes) {
    { TBalloonHint hint; }
    // The inner scope has already destroyed the hint, so a pointer left behind here would dangle
    // for whichever window asks for its settings next.
    EXPECT_EQ(TBalloonHint::InForce(), nullptr);
}

// One width setting and its expected result. A screenDivisor of 0 selects pixels as the expected
// width; any other value makes the test divide the screen width by it and ignore pixels.
struct MaxWidthCase {
    int value;
    int pixels;        // the width expected in pixels, or
    int screenDivisor; // the screen width divided by this
};

std::string maxWidthName(const MaxWidthCase& c) {
    // Negative values are named by their divisor, so -3 becomes "screen div 3" and 200 becomes
    // "200 px".
    return c.value < 0 ? "screen div " + std::to_string(-c.value) : std::to_string(c.value) + " px";
}

void PrintTo(const MaxWidthCase& c, std::ostream* os) {
    *os << maxWidthName(c);
}

class BalloonMaxWidth : public ::testing::TestWithParam<MaxWidthCase> {};

TEST_P(BalloonMaxWidth, EffectiveWidth) {
    const MaxWidthCase c = GetParam();
    TBalloonHint hint;
    hint.SetMaxWidth(c.value);
    // A negative setting means a fraction of the screen: on a screen 1920 wide, -3 gives 640 and
    // -1 the full 1920. The positive 100000 is cut down to the screen width.
    EXPECT_EQ(hint.EffectiveMaxWidth(), c.screenDivisor ? screen().width() / c.screenDivisor : c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Cases, BalloonMaxWidth,
                         ::testing::Values(MaxWidthCase{200, 200, 0}, MaxWidthCase{100000, 0, 1},
                                           MaxWidthCase{-3, 0, 3}, MaxWidthCase{-1, 0, 1}),
                         testsupport::caseNames(maxWidthName));

// The main form stores its own colour, border and font, but hsDefault shows the program's hint look.
TEST(Balloon, DefaultStyleIgnoresTheStoredLook) {
    TBalloonHint hint;
    hint.SetColor(Qt::red);
    hint.SetBorderColor(Qt::blue);
    QFont big;
    // A size far from the usual one, so that a stored font leaking into the default style would
    // show in the comparison.
    big.setPixelSize(40);
    hint.SetFont(big);
    TBalloonHintWindow window;
    window.ActivateHintAt(middle(), Qt::NoButton, QStringLiteral("Sair do sistema"));
    EXPECT_EQ(window.FillColor(), QToolTip::palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(window.FrameColor(), QColor(Qt::black));
    EXPECT_EQ(window.font(), FontePadrao());

    hint.SetStyle(hsCustom);
    // The window is shown again because the new style is expected to take effect on activation;
    // the stored colours and font were there all along.
    window.ActivateHintAt(middle(), Qt::NoButton, QStringLiteral("Sair do sistema"));
    EXPECT_EQ(window.FillColor(), QColor(Qt::red));
    EXPECT_EQ(window.FrameColor(), QColor(Qt::blue));
    EXPECT_EQ(window.font().pixelSize(), 40);
}

TEST(Balloon, ShortHintIsAtLeast59Wide) {
    TBalloonHint hint;
    TBalloonHintWindow window;
    window.ActivateHintAt(middle(), Qt::NoButton, QStringLiteral("a"));
    EXPECT_EQ(window.width(), 59);
    // Measured only after activation, since the window gets its font there. The 1000 x 1000
    // rectangle is large enough to keep the single letter on one line, so this is the height of
    // one line.
    const int textHeight = QFontMetrics(window.font())
                               .boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap, QStringLiteral("a"))
                               .height();
    EXPECT_EQ(window.height(), textHeight + 8 + 38);
}

TEST(Balloon, LongHintWrapsWithinTheMaximumWidth) {
    TBalloonHint hint;
    hint.SetMaxWidth(200);
    TBalloonHintWindow window;
    // Forty copies of an eight-character word make 320 characters, far too many for one line of
    // 200 pixels, so the text has to grow downwards.
    window.ActivateHintAt(middle(), Qt::NoButton, QString(QStringLiteral("palavra ")).repeated(40));
    EXPECT_LE(window.width(), 200);
    EXPECT_GT(window.height(), 80);
}

// One pointer position with the side asked for and the side expected. The text in what also
// becomes the test's name, so it must differ between rows.
struct PlacementCase {
    const char* what;
    TBalloonPosition asked;
    int dx, dy; // pointer offset from the screen's top-left (negative: from the bottom-right)
    TBalloonPosition shown;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.what;
}

class BalloonPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The balloon flips to stay on the screen, and its tail tip sits at the pointer.
TEST_P(BalloonPlacement, FlipsAtTheScreenEdges) {
    const PlacementCase c = GetParam();
    TBalloonHint hint;
    hint.SetPosition(c.asked);
    TBalloonHintWindow window;
    const QRect s = screen();
    // A negative offset counts inwards from the last pixel: on a screen 1920 wide starting at 0,
    // right() is 1919 and -5 puts the pointer at 1914.
    const QPoint pointer(c.dx >= 0 ? s.left() + c.dx : s.right() + c.dx,
                         c.dy >= 0 ? s.top() + c.dy : s.bottom() + c.dy);
    window.ActivateHintAt(pointer, Qt::NoButton, QStringLiteral("Cadastro de clientes"));
    EXPECT_EQ(window.CurrentPosition(), c.shown) << c.what;
    // PlaceAt is given the expected side and the window's real size, so this checks where the
    // window was put, while the line before checks which side was chosen.
    EXPECT_EQ(window.geometry(), TBalloonWindow::PlaceAt(pointer, window.size(), c.shown)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, BalloonPlacement,
                         ::testing::Values(PlacementCase{"fits", bpAboveRight, 300, 300, bpAboveRight},
                                           PlacementCase{"right edge", bpAboveRight, -5, 300, bpAboveLeft},
                                           PlacementCase{"top edge", bpAboveRight, 300, 5, bpBelowRight},
                                           PlacementCase{"top right corner", bpAboveRight, -5, 5,
                                                         bpBelowLeft},
                                           PlacementCase{"bottom edge", bpBelowLeft, 300, -5, bpAboveLeft},
                                           PlacementCase{"left edge", bpBelowLeft, 5, 300, bpBelowRight}),
                         testsupport::caseNames([](const PlacementCase& c) { return c.what; }));

// Indexed directly by TBalloonPosition, so the order must follow the enum's values.
const char* const kPositionNames[] = {"above left", "above right", "below left", "below right"};

struct TailCase {
    TBalloonPosition position;
    QPolygon tail;
};

void PrintTo(const TailCase& c, std::ostream* os) {
    *os << kPositionNames[c.position];
}

class BalloonTail : public ::testing::TestWithParam<TailCase> {};

// In a 200 x 100 window with shadow 8.
TEST_P(BalloonTail, TipAndBase) {
    // Polygons compare point by point, so order matters: the tip, the nearer base point, the
    // farther one. For above left the tip is (200 - 8, 100 - 8) = (192, 92), and the base lies on
    // row 72, the last row of the 73-pixel-high body.
    EXPECT_EQ(TBalloonWindow::Tail(QSize(200, 100), GetParam().position, 8), GetParam().tail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BalloonTail,
    ::testing::Values(TailCase{bpAboveLeft, QPolygon({QPoint(192, 92), QPoint(171, 72), QPoint(151, 72)})},
                      TailCase{bpAboveRight, QPolygon({QPoint(0, 92), QPoint(21, 72), QPoint(41, 72)})},
                      TailCase{bpBelowLeft, QPolygon({QPoint(192, 0), QPoint(171, 19), QPoint(151, 19)})},
                      TailCase{bpBelowRight, QPolygon({QPoint(0, 0), QPoint(21, 19), QPoint(41, 19)})}),
    testsupport::caseNames([](const TailCase& c) { return kPositionNames[c.position]; }));

TEST(Balloon, BodyAndTextRectangles) {
    // The body gives up 15 pixels of width and 19 of height besides the shadow: 200 - 15 - 8 = 177
    // and 100 - 19 - 8 = 73. Below right, the same 15 and 19 become its top-left corner.
    EXPECT_EQ(TBalloonWindow::BodyRect(QSize(200, 100), bpAboveLeft, 8), QRect(0, 0, 177, 73));
    EXPECT_EQ(TBalloonWindow::BodyRect(QSize(200, 100), bpBelowRight, 8), QRect(15, 19, 177, 73));
    // The text is inset 9 pixels on every side of the body: 15 + 9 = 24, 19 + 9 = 28, 177 - 18 =
    // 159 and 73 - 18 = 55.
    EXPECT_EQ(TBalloonWindow::TextRect(QSize(200, 100), bpBelowRight, 8), QRect(24, 28, 159, 55));
}

TEST(Balloon, NoShadowMeansTheBalloonAlone) {
    TBalloonHint hint;
    hint.SetShadowDepth(0);
    TBalloonHintWindow window;
    window.ActivateHintAt(middle(), Qt::NoButton, QStringLiteral("Sem sombra"));
    EXPECT_EQ(window.WindowRegion(),
              TBalloonWindow::BalloonRegion(window.size(), window.CurrentPosition(), 0, bsRoundRect));
    hint.SetShadowDepth(8);
    window.ActivateHintAt(middle(), Qt::NoButton, QStringLiteral("Com sombra"));
    // With a shadow the window's region must cover more than the balloon's outline, so the two may
    // no longer be equal.
    EXPECT_NE(window.WindowRegion(),
              TBalloonWindow::BalloonRegion(window.size(), window.CurrentPosition(), 8, bsRoundRect));
}

TEST(Balloon, MouseButtonDownShowsNothing) {
    TBalloonHint hint;
    TBalloonHintWindow window;
    window.ActivateHintAt(middle(), Qt::LeftButton, QStringLiteral("Nada"));
    EXPECT_FALSE(window.isVisible());
    // SetBehavior replaces the whole set of flags, so this drops bbNoShowMouseDown and the held
    // button no longer matters.
    hint.SetBehavior(bbUseRegions);
    window.ActivateHintAt(middle(), Qt::LeftButton, QStringLiteral("Agora sim"));
    EXPECT_TRUE(window.isVisible());
}

// With regions no hook is installed, so bbHideOnPaint has no effect; a rectangle hides on the second move.
TEST(Balloon, RectangularBalloonHidesOnTheUsersNextMove) {
    TBalloonHint hint;
    TBalloonHintWindow window;
    window.ActivateHintAt(middle(), Qt::NoButton, QStringLiteral("Com regiões"));
    EXPECT_FALSE(window.HookInstalled());

    // Leaving out bbUseRegions is what makes the balloon rectangular and brings in the hook.
    hint.SetBehavior(bbNoShowMouseDown | bbHideOnPaint);
    QWidget form;
    form.show();
    window.ActivateHintAt(middle(), Qt::NoButton, QStringLiteral("Retângulo"));
    ASSERT_TRUE(window.HookInstalled());
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, {});
    // The event goes to another widget, not to the balloon: the hook has to notice input anywhere
    // in the program.
    QApplication::sendEvent(&form, &move);
    EXPECT_TRUE(window.isVisible()); // the first move only arms it
    QApplication::sendEvent(&form, &move);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.HookInstalled());

    window.ActivateHintAt(middle(), Qt::NoButton, QStringLiteral("Retângulo"));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton,
                      Qt::RightButton, {});
    // Unlike a move, a button press hides the balloon at once, with no arming event before it.
    QApplication::sendEvent(&form, &press);
    EXPECT_FALSE(window.isVisible());
}

// The program's hints go to the balloon while the component is active, and leave with the pointer.
TEST(Balloon, ProgramHintsShowAsBalloons) {
    TBalloonHint hint;
    QWidget form;
    form.resize(300, 200);
    QWidget button(&form);
    button.setGeometry(10, 10, 80, 30);
    button.setToolTip(QStringLiteral("Fecha a tela"));
    form.show();
    QApplication::processEvents();
    // Sent by hand in place of waiting for Qt's tooltip delay. The event carries both the local
    // and the global position.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&button, &help);
    ASSERT_NE(hint.HintWindow(), nullptr);
    EXPECT_TRUE(hint.HintWindow()->isVisible());
    EXPECT_EQ(hint.HintWindow()->Text(), QStringLiteral("Fecha a tela"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(hint.HintWindow()->isVisible());

    hint.SetActive(false);
    // Deactivating drops the window as well as stopping new hints, so pointers taken from
    // HintWindow() must not be kept across this call.
    EXPECT_EQ(hint.HintWindow(), nullptr);
    QApplication::sendEvent(&button, &help);
    EXPECT_EQ(hint.HintWindow(), nullptr);
    // With the component inactive the help event may have opened Qt's own tooltip, which must not
    // linger into later tests.
    QToolTip::hideText();
}

// Within the shadow every second pixel is black and the others let the screen beneath show through.
TEST(Balloon, ShadedShadowIsAHalftone) {
    TBalloonHint hint;
    TBalloonHintWindow window;
    window.ActivateHintAt(middle(), Qt::NoButton, QStringLiteral("Sombra"));
    const QImage shot = window.grab().toImage();
    const QRegion shape = window.mask();
    const QRect body = TBalloonWindow::BodyRect(window.size(), window.CurrentPosition(), 8);
    // Just right of the body, inside the shadow.
    const int y = body.center().y();
    // Picks the column, 4 or 5 pixels right of the body, where x + y is even. With body.right() at
    // 100 and y at 41, 104 + 41 is odd, so 105 is used. Both columns lie within the 8-pixel
    // shadow.
    const int even = (body.right() + 4 + y) % 2 == 0 ? body.right() + 4 : body.right() + 5;
    EXPECT_EQ(QColor(shot.pixel(even, y)), QColor(Qt::black));
    EXPECT_TRUE(shape.contains(QPoint(even, y)));
    // The neighbour has an odd sum and must be outside the mask, which is what lets the screen
    // show through.
    EXPECT_FALSE(shape.contains(QPoint(even + 1, y)));
    EXPECT_EQ(QColor(shot.pixel(body.center())), window.FillColor());
    EXPECT_TRUE(shape.contains(body.center()));
}

// A rectangular balloon hides when a window beneath it repaints, but only with bbHideOnPaint.
TEST(Balloon, RepaintBeneathHidesARectangularBalloon) {
    TBalloonHint hint;
    TBalloonHintWindow window;
    QWidget form;
    // Covering the whole screen guarantees that the form lies beneath the balloon wherever it is
    // placed.
    form.setGeometry(screen());
    form.show();
    QApplication::processEvents();
    for (bool hideOnPaint : {false, true}) {
        // Neither value contains bbUseRegions, so both passes show a rectangular balloon and
        // differ only in the paint rule.
        hint.SetBehavior(hideOnPaint ? bbHideOnPaint : 0);
        window.ActivateHintAt(middle(), Qt::NoButton, QStringLiteral("Retângulo"));
        ASSERT_TRUE(window.isVisible());
        // Paint rectangles are in the form's own coordinates, so the balloon's global corner is
        // converted first.
        const QRect beneath(form.mapFromGlobal(window.geometry().topLeft()), QSize(4, 4));
        QPaintEvent paint(beneath);
        QApplication::sendEvent(&form, &paint);
        EXPECT_EQ(window.isVisible(), !hideOnPaint) << hideOnPaint;
        QPaintEvent elsewhere(
            QRect(form.mapFromGlobal(window.geometry().bottomRight() + QPoint(20, 20)), QSize(4, 4)));
        // In the second pass the first paint has hidden the balloon, so it must be shown again
        // before the paint outside it is tried.
        window.ActivateHintAt(middle(), Qt::NoButton, QStringLiteral("Retângulo"));
        QApplication::sendEvent(&form, &elsewhere);
        EXPECT_TRUE(window.isVisible());
        window.hide();
    }
}
