// Meter arithmetic at its limits and the colour helpers.
#include "core/controls/Feedback.h"
#include "core/controls/Cores.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Checks the meter's arithmetic from total and completed to a whole percent, then its repaints and
// drawing, then the colour helpers. The limit and direction tests run from tables: a case struct
// holds input and wanted result, and one name function serves both PrintTo and the test's suffix.
// The repaint test works through an event filter that counts paint events and lets them pass, so
// it has to drain the event queue before each count.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        // False lets the event go on to the meter, which still paints itself as usual while being
        // counted.
        return false;
    }
};

} // namespace

TEST(Meter, StartsAtHalfOfAHundred) {
    TNeatoMeter m;
    EXPECT_EQ(m.Total(), 100);
    EXPECT_EQ(m.Completed(), 50);
    EXPECT_EQ(m.Percent(), 50);
    EXPECT_EQ(m.size(), QSize(180, 25));
    EXPECT_EQ(m.ForeColor(), QColor(Qt::blue));
    EXPECT_EQ(m.BackColor(), QColor(Qt::white));
}

struct MeterCase {
    int total;
    int completed;
    int wantTotal;
    int wantCompleted;
    int wantPercent;
};

std::string meterName(const MeterCase& c) {
    // GoogleTest accepts only letters, digits and underscores in a case's name, so the sign is
    // spelled as a word: -4 of 10 becomes "minus 4 of 10".
    const std::string done =
        c.completed < 0 ? "minus " + std::to_string(-c.completed) : std::to_string(c.completed);
    return done + " of " + std::to_string(c.total);
}

// GoogleTest finds this by overload, so a failing case is shown by its name instead of as raw
// bytes.
void PrintTo(const MeterCase& c, std::ostream* os) {
    *os << meterName(c);
}

class MeterLimits : public ::testing::TestWithParam<MeterCase> {};

// SetTotal then SetCompleted, as the long loops call them.
TEST_P(MeterLimits, TotalThenCompleted) {
    const MeterCase c = GetParam();
    TNeatoMeter m;
    // Clears the starting 50 first, so that a total of 3 or 10 is not set while the completed
    // count stands above it.
    m.SetCompleted(0);
    m.SetTotal(c.total);
    m.SetCompleted(c.completed);
    EXPECT_EQ(m.Total(), c.wantTotal);
    EXPECT_EQ(m.Completed(), c.wantCompleted);
    EXPECT_EQ(m.Percent(), c.wantPercent);
}

// Truncation shows in 2 of 3, where 66.67 becomes 66, and in 199 of 200, where 99.5 becomes 99. In
// the large case 49999999 * 100 is 4999999900, more than a 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(Cases, MeterLimits,
                         ::testing::Values(MeterCase{0, 5, 1, 1, 100},     // total 0 is stored as 1
                                           MeterCase{10, 11, 10, 10, 100}, // stops at the total
                                           MeterCase{3, 1, 3, 1, 33},      // percent truncates
                                           MeterCase{3, 2, 3, 2, 66}, MeterCase{200, 199, 200, 199, 99},
                                           MeterCase{50000000, 49999999, 50000000, 49999999,
                                                     99}, // no overflow
                                           MeterCase{10, -4, 10, 0, 0}),
                         testsupport::caseNames(meterName));

// The percent is turned into a completed count: 250 is cut to 100 and gives all 40, and 25 percent
// of 40 gives 10.
TEST(Meter, SetPercentCapsAtHundred) {
    TNeatoMeter m;
    m.SetTotal(40);
    m.SetPercent(250);
    EXPECT_EQ(m.Completed(), 40);
    EXPECT_EQ(m.Percent(), 100);
    m.SetPercent(25);
    EXPECT_EQ(m.Completed(), 10);
    EXPECT_EQ(m.Percent(), 25);
}

// Repeated SetCompleted calls that leave the integer percent as it is cause no repaint.
TEST(Meter, RepaintsOnlyWhenThePercentChanges) {
    TNeatoMeter m;
    // With a total of 1000 one percent is ten steps, so 1 to 9 all truncate to 0 and 10 is the
    // first value that reaches 1.
    m.SetTotal(1000);
    m.SetCompleted(0);
    m.show();
    // The paints caused by showing the meter are used up here, before the counter is installed;
    // otherwise they would be counted below.
    QApplication::processEvents();
    PaintCounter counter;
    m.installEventFilter(&counter);
    for (int i = 1; i < 10; ++i)
        m.SetCompleted(i); // still 0 %
    // Repaints asked for with update() arrive through the event loop, so without this call the
    // count would be 0 even if the meter had asked for some.
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    m.SetCompleted(10);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

struct DirectionCase {
    TNeatoMeter::TMeterDirection direction;
    QRect done;
};

const char* directionName(const DirectionCase& c) {
    const char* const names[] = {"left to right", "right to left", "top to bottom", "bottom to top"};
    // The enum value is the index, so the names must stand in the order of the enum's values.
    return names[c.direction];
}

void PrintTo(const DirectionCase& c, std::ostream* os) {
    *os << directionName(c);
}

class MeterDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(MeterDirection, DonePartStartsAtItsSide) {
    TNeatoMeter m;
    m.SetTotal(4);
    m.SetCompleted(1);
    m.SetDirection(GetParam().direction);
    // One of four is a quarter of the 100 x 40 area: 25 wide when the bar runs sideways, 10 high
    // when it runs up or down. From the right it starts at x = 100 - 25 = 75, from the bottom at y
    // = 40 - 10 = 30.
    EXPECT_EQ(m.DoneRect(QRect(0, 0, 100, 40)), GetParam().done);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeterDirection,
                         ::testing::Values(DirectionCase{TNeatoMeter::mdLeftToRight, QRect(0, 0, 25, 40)},
                                           DirectionCase{TNeatoMeter::mdRightToLeft, QRect(75, 0, 25, 40)},
                                           DirectionCase{TNeatoMeter::mdTopToBottom, QRect(0, 0, 100, 10)},
                                           DirectionCase{TNeatoMeter::mdBottomToTop, QRect(0, 30, 100, 10)}),
                         testsupport::caseNames(directionName));

// The percent text shows in the back colour over the bar and in the fore colour beyond it.
TEST(Meter, TextChangesColourWhereTheBarPasses) {
    TNeatoMeter m;
    // With the bevel off, its lines cannot supply the white or blue pixels the scan looks for.
    m.SetBevelType(TNeatoMeter::btNone);
    // A long row of wide letters puts text on both sides of the bar's end.
    m.SetCaption(QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMM"));
    m.SetPercent(50);
    const QImage shot = m.grab().toImage();
    bool whiteInBar = false;
    bool blueBeyond = false;
    // The bar ends at x = 90, half of the default width of 180. One pixel of the exact colour in
    // each half is enough; blended edge pixels of the letters do not match.
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < 90; ++x)
            whiteInBar |= QColor(shot.pixel(x, y)) == QColor(Qt::white);
        for (int x = 90; x < 180; ++x)
            blueBeyond |= QColor(shot.pixel(x, y)) == QColor(Qt::blue);
    }
    EXPECT_TRUE(whiteInBar);
    EXPECT_TRUE(blueBeyond);
}

TEST(Colours, InterpolaAndClareiaCor) {
    // 255 * 50 / 100 is 127.5 and truncates to 127.
    EXPECT_EQ(Interpola(0, 255, 50), 127);
    EXPECT_EQ(Interpola(200, 0, 50), 100);
    EXPECT_EQ(Interpola(10, 20, 0), 10);
    // A positive percent moves each channel towards 255: 0 becomes 127, and 128 gains 63 and
    // becomes 191. A negative one moves it towards 0, so 128 becomes 64.
    EXPECT_EQ(ClareiaCor(QColor(0, 0, 128), 50), QColor(127, 127, 191));
    EXPECT_EQ(ClareiaCor(QColor(0, 0, 128), -50), QColor(0, 0, 64));
    EXPECT_EQ(ClareiaCor(QColor(10, 20, 30), 0), QColor(10, 20, 30));
}

TEST(Colours, CorGradiente) {
    const QColor a(0, 0, 128), b(255, 0, 0);
    EXPECT_EQ(CorGradiente(a, b, 100, 0), a);
    EXPECT_EQ(CorGradiente(a, b, 100, 99), b);
    // Step 99 is the last of 100, so the divisor is 99: red is 255 * 50 / 99 = 128, and blue loses
    // 128 * 50 / 99 = 64 and keeps 64.
    EXPECT_EQ(CorGradiente(a, b, 100, 50), QColor(128, 0, 64));
    EXPECT_EQ(CorGradiente(a, b, 1, 0), a); // one step: no division by zero
}

TEST(Colours, LadrilhaBitmapClipsTheLastTiles) {
    QPixmap tile(3, 3);
    tile.fill(Qt::red);
    QImage canvas(10, 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the canvas is read.
        QPainter p(&canvas);
        // The area covers x 1 to 7 and y 1 to 5. Tile columns start at 1, 4 and 7, so the third is
        // cut to one pixel; rows start at 1 and 4, so the second is cut to two.
        LadrilhaBitmap(p, tile, QRect(1, 1, 7, 5));
    }
    // (7, 5) is the last pixel inside; the next two checks look one pixel past it to the right and
    // below.
    EXPECT_EQ(QColor(canvas.pixel(7, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(canvas.pixel(8, 5)), QColor(Qt::white));
    EXPECT_EQ(QColor(canvas.pixel(7, 6)), QColor(Qt::white));
    EXPECT_EQ(QColor(canvas.pixel(0, 0)), QColor(Qt::white));
}

TEST(Colours, FonteStatusScalesToTheResolution) {
    const StatusFont at72 = FonteStatus(72);
    const StatusFont at144 = FonteStatus(144);
    // QFont::pixelSize() is -1 for a font sized in points, so this also requires the size to be
    // set in pixels.
    EXPECT_EQ(at144.font.pixelSize(), 2 * at72.font.pixelSize());
}
