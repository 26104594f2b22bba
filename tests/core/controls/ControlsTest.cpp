// The LED check box, the 3-D label, the aligned edit and the flat button, driven as a user drives them.
#include "core/controls/AlignEdit.h"
#include "core/controls/ButtonComps.h"
#include "core/controls/Cores.h"
#include "core/controls/MyLabelTes.h"
#include "core/controls/Toggler.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Drives four small controls with simulated mouse and keyboard input and checks their state,
// signals and drawn pixels. Tests that need a live window first pass the widget, or the form
// holding it, to a helper that shows it, activates it and runs pending events, so that focus and
// input behave as on screen. Signal spies count clicks cumulatively within a test, which is why a
// later count includes the earlier ones.
struct Shown {
    explicit Shown(QWidget& w) {
        w.show();
        w.activateWindow();
        QApplication::processEvents();
    }
};

} // namespace

TEST(LEDCheckBox, StartsAsTheScreensExpect) {
    TLEDCheckBox box;
    EXPECT_EQ(box.size(), QSize(113, 17));
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(box.State(), TLEDCheckBox::cbUnchecked);
    EXPECT_EQ(box.LitColor(), QColor(255, 0, 0));
    EXPECT_EQ(box.UnlitColor(), QColor(128, 0, 0));
    EXPECT_EQ(box.Shape(), TLEDCheckBox::shSquare);
    EXPECT_EQ(box.focusPolicy(), Qt::StrongFocus);
}

// Writing Checked True raises OnClick once; writing it again raises nothing.
TEST(LEDCheckBox, EveryChangeClicksOnce) {
    TLEDCheckBox box;
    QSignalSpy clicks(&box, &TLEDCheckBox::OnClick);
    box.SetChecked(true);
    box.SetChecked(true);
    EXPECT_EQ(clicks.count(), 1);
    box.SetState(TLEDCheckBox::cbGrayed);
    box.SetState(TLEDCheckBox::cbGrayed);
    // The total is 2: one click from the checked change and one from the first change to grayed.
    // Repeating a state adds nothing.
    EXPECT_EQ(clicks.count(), 2);
}

// One drag: the points visited between press and release, and whether the box ends up checked. An
// empty list releases at the point of the press.
struct DragCase {
    const char* what;
    QList<QPoint> moves;
    bool toggles;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.what;
}

class LEDDrag : public ::testing::TestWithParam<DragCase> {};

// Press on the box, move, release: only a release inside toggles.
TEST_P(LEDDrag, ReleaseDecides) {
    TLEDCheckBox box;
    Shown shown(box);
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(box.Pressed());
    QPoint last(5, 8);
    for (const QPoint& p : GetParam().moves) {
        QTest::mouseMove(&box, p);
        // Built by hand to state that the left button is held during the move, as in a real drag.
        QMouseEvent move(QEvent::MouseMove, p, box.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&box, &move);
        last = p;
    }
    // The pressed look follows the pointer while the button is down: the box is 113 wide, so (300,
    // 8) clears it and returning to (20, 8) sets it again.
    EXPECT_EQ(box.Pressed(), box.rect().contains(last));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, last);
    EXPECT_EQ(box.Checked(), GetParam().toggles) << GetParam().what;
    EXPECT_FALSE(box.Pressed());
}

INSTANTIATE_TEST_SUITE_P(Cases, LEDDrag,
                         ::testing::Values(DragCase{"stay", {}, true},
                                           DragCase{"out", {QPoint(300, 8)}, false},
                                           DragCase{"out and back", {QPoint(300, 8), QPoint(20, 8)}, true}),
                         testsupport::caseNames([](const DragCase& c) { return c.what; }));

TEST(LEDCheckBox, SpaceToggleIsCancelledByAnotherKey) {
    TLEDCheckBox box;
    Shown shown(box);
    box.setFocus();
    QTest::keyPress(&box, Qt::Key_Space);
    QTest::keyRelease(&box, Qt::Key_Space);
    EXPECT_TRUE(box.Checked());
    QTest::keyPress(&box, Qt::Key_Space);
    // Another key while Space is down must cancel the pending toggle. The box stays checked from
    // the first round; without the cancel, the release would uncheck it.
    QTest::keyPress(&box, Qt::Key_A);
    QTest::keyRelease(&box, Qt::Key_Space);
    EXPECT_TRUE(box.Checked());
}

// A double click is two presses and two releases: two toggles, two clicks, and the box as it was.
TEST(LEDCheckBox, DoubleClickTogglesTwice) {
    TLEDCheckBox box;
    Shown shown(box);
    QSignalSpy clicks(&box, &TLEDCheckBox::OnClick);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseDClick(&box, Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_FALSE(box.Checked());
    // Unchecked is also the starting state, so only the count of 2 proves that both toggles took
    // place.
    EXPECT_EQ(clicks.count(), 2);
}

TEST(LEDCheckBox, GrayedShowsHalfWayAndOneClickChecks) {
    TLEDCheckBox box;
    box.SetUnlitColor(QColor(0, 128, 128));
    box.SetLitColor(QColor(255, 255, 0));
    box.SetState(TLEDCheckBox::cbGrayed);
    EXPECT_EQ(box.LampColor(), CorGradiente(QColor(0, 128, 128), QColor(255, 255, 0), 100, 50));
    // Halfway between the two colours, rounded up: red 127.5 to 128, green 191.5 to 192, and blue
    // from 128 down to 64.
    EXPECT_EQ(box.LampColor(), QColor(128, 192, 64));
    Shown shown(box);
    const QImage shot = box.grab().toImage();
    // Reads the painted lamp too, since LampColor() could be right while the drawing used another
    // colour.
    EXPECT_EQ(QColor(shot.pixel(box.LampRect().center())), QColor(128, 192, 64));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(box.Checked());
}

TEST(LEDCheckBox, AcceleratorTogglesAndFocuses) {
    QWidget form;
    QWidget other(&form);
    other.setFocusPolicy(Qt::StrongFocus);
    TLEDCheckBox box(&form);
    box.move(0, 30);
    // The ampersand makes A the accelerator, reached below as Alt+A.
    box.SetCaption(QStringLiteral("Registro &Automático"));
    Shown shown(form);
    // Focus starts on the other widget, so finding it on the box afterwards shows that the
    // accelerator moved it.
    other.setFocus();
    QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(box.Checked());
    EXPECT_TRUE(box.hasFocus());
}

TEST(AOLButton, DisabledRepaintsButDoesNotClick) {
    TAOLButton button;
    EXPECT_EQ(button.size(), QSize(89, 23));
    EXPECT_EQ(button.Color(), QColor(0x34, 0x69, 0xA5));
    EXPECT_EQ(button.RaiseColor(), QColor(0x8A, 0xA2, 0xD7));
    Shown shown(button);
    QSignalSpy clicks(&button, &TAOLButton::OnClick);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button.Look(), TAOLButton::lkSunken);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
    // The control's own SetEnabled has to let mouse events through: the disabled button still
    // sinks and rises, and only the click is held back.
    button.SetEnabled(false);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button.Look(), TAOLButton::lkSunken);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button.Look(), TAOLButton::lkRaised);
    EXPECT_EQ(clicks.count(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    // After a release the button stays raised because the pointer is still over it; leaving is
    // what flattens it.
    EXPECT_EQ(button.Look(), TAOLButton::lkFlat);
}

TEST(Label3d, EmptyCaptionKeepsItsHeight) {
    TLabel3d label;
    label.SetCaption(QStringLiteral("Produto"));
    // Recorded while there is text, as the height the empty caption must keep.
    const int height = label.height();
    EXPECT_GT(height, 0);
    label.SetCaption(QString());
    EXPECT_EQ(label.height(), height);
}

TEST(Label3d, ResitDrawsBothShades) {
    TLabel3d label;
    QFont f = label.font();
    f.setPixelSize(20);
    f.setBold(true);
    label.setFont(f);
    label.SetTransparent(false);
    label.SetAStyle3D(TLabel3d::Resit3d);
    label.SetAShadeLeftTop(QColor(192, 192, 192));
    label.SetAShadeRightBottom(QColor(128, 128, 128));
    label.SetCaption(QStringLiteral("Cupom Fiscal"));
    const QImage shot = label.grab().toImage();
    bool silver = false, grey = false;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            // An exact colour match, so blended edge pixels do not count; one pure pixel of each
            // shade is enough to pass.
            silver |= QColor(shot.pixel(x, y)) == QColor(192, 192, 192);
            grey |= QColor(shot.pixel(x, y)) == QColor(128, 128, 128);
        }
    EXPECT_TRUE(silver);
    EXPECT_TRUE(grey);
}

TEST(AlignEdit, AlignmentFollowsTheSetting) {
    TAlignEdit edit;
    edit.SetAlignment(TAlignEdit::taRightJustify);
    // Tested with a mask because the alignment value can hold a vertical flag as well.
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    edit.SetAlignment(TAlignEdit::taCenter);
    EXPECT_TRUE(edit.alignment() & Qt::AlignHCenter);
}
