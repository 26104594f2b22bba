// Grabs each control offscreen into PNG files (folder: $VALDORA_SHOTS, or valdora-controls in the temp
// folder) so that their look can be checked by eye.
#include "core/controls/AlignEdit.h"
#include "core/controls/Balloon.h"
#include "core/controls/ButtonComps.h"
#include "core/controls/DBDate.h"
#include "core/controls/Feedback.h"
#include "core/controls/MPGifImg.h"
#include "core/controls/MyLabelTes.h"
#include "core/controls/Toggler.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Draws sample controls in chosen states and writes each picture as a PNG, without comparing it to
// any reference: the assertions cover only that a picture was grabbed, the GIF data could be
// opened and the file was written. The widget tests build a panel or window and hand it to save(),
// which shows, grabs, enlarges and stores it; the GIF test paints straight onto an image at its
// own size. Both routes ask shotsDir() for the folder at each write, so it is created on demand,
// and a later run replaces pictures of the same name.
QString shotsDir() {
    const QString env = qEnvironmentVariable("VALDORA_SHOTS");
    const QString dir = env.isEmpty() ? QDir::temp().filePath(QStringLiteral("valdora-controls")) : env;
    QDir().mkpath(dir);
    return dir;
}

// The ASSERT macros need a void function and return only from this helper, so after a failure here
// the calling test carries on, for instance to the next balloon.
void save(QWidget& w, const char* name) {
    w.show();
    // Lets the events queued by show() run first, so that the grab sees the widget laid out and
    // shown.
    QApplication::processEvents();
    const QPixmap shot = w.grab();
    ASSERT_FALSE(shot.isNull()) << name;
    // Small controls are enlarged so that single pixels can be seen.
    const QImage big = shot.toImage().scaled(shot.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    ASSERT_TRUE(big.save(QDir(shotsDir()).filePath(QString::fromUtf8(name) + QStringLiteral(".png"))));
}

} // namespace

TEST(Screenshots, Meters) {
    // The panel is declared before its children so that they are destroyed first and detach from
    // it; a parent destroyed earlier would delete these stack objects itself.
    QWidget panel;
    panel.setStyleSheet(QString());
    panel.resize(400, 260);
    TNeatoMeter a(&panel), b(&panel), c(&panel), d(&panel);
    a.move(10, 10);
    a.SetPercent(35);
    b.move(10, 45);
    b.SetForeColor(Qt::red);
    b.SetBorderStyle(TMeterBase::bsSingle);
    b.SetPercent(70);
    c.move(10, 80);
    c.SetBevelType(TNeatoMeter::btRaised);
    c.SetBevelDepth(2);
    c.SetDirection(TNeatoMeter::mdRightToLeft);
    c.SetCaption(QStringLiteral("Exportando"));
    c.SetPercent(50);
    d.setGeometry(200, 10, 25, 120);
    d.SetDirection(TNeatoMeter::mdBottomToTop);
    d.SetPercent(60);
    TPieMeter pie(&panel), pie2(&panel);
    pie.setGeometry(10, 130, 100, 100);
    pie.SetPercent(30);
    // Wider than tall, so that the ellipse can be told from a circle.
    pie2.setGeometry(120, 150, 140, 80);
    pie2.SetShape(TPieMeter::psEllipse);
    pie2.SetDirection(TPieMeter::pdCounterClockwise);
    pie2.SetPercent(65);
    save(panel, "meters");
}

TEST(Screenshots, SmallControls) {
    QWidget panel;
    panel.resize(330, 190);
    TLEDCheckBox on(&panel), off(&panel), grey(&panel), round(&panel);
    on.move(10, 10);
    on.SetCaption(QStringLiteral("  Registro Automático "));
    on.SetLitColor(Qt::yellow);
    on.SetUnlitColor(QColor(0, 128, 128));
    on.SetChecked(true);
    off.move(10, 30);
    off.SetCaption(QStringLiteral("Desligado"));
    grey.move(10, 50);
    grey.SetCaption(QStringLiteral("Indefinido"));
    grey.SetState(TLEDCheckBox::cbGrayed);
    round.move(10, 70);
    round.SetShape(TLEDCheckBox::shCircle);
    round.SetCaption(QStringLiteral("Redondo"));
    round.SetChecked(true);
    TLabel3d title(&panel);
    // A copy is changed and set back, since font() gives no way to edit the widget's font in
    // place. The size in pixels does not vary with the screen's DPI.
    QFont f = title.font();
    f.setPixelSize(18);
    f.setBold(true);
    title.setFont(f);
    title.SetAStyle3D(TLabel3d::Resit3d);
    title.SetAShadeLeftTop(QColor(192, 192, 192));
    title.SetAShadeRightBottom(QColor(128, 128, 128));
    title.SetCaption(QStringLiteral("Cupom Fiscal"));
    title.move(150, 10);
    TLabel3d shadow(&panel);
    shadow.setFont(f);
    shadow.SetAStyle3D(TLabel3d::Shadowed3d);
    shadow.SetAHShadeOffSet(2);
    shadow.SetAVShadeOffSet(2);
    shadow.SetCaption(QStringLiteral("Produto"));
    shadow.move(150, 45);
    TAlignEdit amount(&panel);
    amount.setGeometry(150, 80, 120, 24);
    amount.SetAlignment(TAlignEdit::taRightJustify);
    amount.setText(QStringLiteral("1.234,56"));
    TAOLButton back(&panel), ok(&panel);
    back.move(10, 120);
    QFont bold = back.font();
    bold.setBold(true);
    back.setFont(bold);
    back.SetCaption(QStringLiteral("Voltar"));
    ok.move(110, 120);
    ok.SetCaption(QStringLiteral("Ok"));
    ok.SetEnabled(false);
    save(panel, "small-controls");
}

TEST(Screenshots, Balloons) {
    TBalloonHint hint;
    // The hint outlives the passes, so each one sets all three properties again; the window is new
    // each time. Only bpBelowLeft gets the solid shadow and only bpBelowRight the plain rectangle.
    for (TBalloonPosition position : {bpAboveLeft, bpAboveRight, bpBelowLeft, bpBelowRight}) {
        hint.SetPosition(position);
        hint.SetShadowStyle(position == bpBelowLeft ? ssSolid : ssShaded);
        hint.SetShape(position == bpBelowRight ? bsRectangle : bsRoundRect);
        TBalloonHintWindow window;
        window.ActivateHintAt(QPoint(400, 300), Qt::NoButton,
                              QStringLiteral("Cadastro de clientes e fornecedores com várias palavras"));
        // The file name ends in the enum's numeric value, so renumbering the positions renames the
        // pictures. The temporary string lives until save() returns.
        save(window, ("balloon-" + std::to_string(position)).c_str());
    }
}

TEST(Screenshots, GifPicture) {
    TGIFImage gif;
    // Found from this source file's path as compiled in, so the source tree must still be there
    // when the test runs.
    QFile f(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/controls/data/interlaced.gif"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    gif.LoadFromStream(f);
    QImage canvas(96, 120, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner block destroys the painter, which ends painting before the canvas is saved.
        QPainter p(&canvas);
        gif.Draw(p, canvas.rect());
    }
    ASSERT_TRUE(canvas.save(QDir(shotsDir()).filePath(QStringLiteral("gif.png"))));
}

// Focused, the mask with its blanks; unfocused, the date alone (and nothing for a blank date).
TEST(Screenshots, DateEdit) {
    QWidget panel;
    panel.resize(200, 110);
    TDBDateEdit focused(&panel), unfocused(&panel), blank(&panel);
    focused.setGeometry(10, 10, 120, 24);
    focused.SetText(QStringLiteral("3_/2_/____"));
    unfocused.setGeometry(10, 42, 120, 24);
    unfocused.SetText(QStringLiteral("03/02/2005"));
    blank.setGeometry(10, 74, 120, 24);
    // Shown before setFocus(), which gives the keyboard focus only within the active window. The
    // second show() in save() changes nothing, but its event run lets the focus change arrive
    // before the grab.
    panel.show();
    focused.setFocus();
    save(panel, "date-edit");
}
