/*
 * Shows widgets' tooltips as balloons with a tail and an optional shadow. A hint object filters
 * the application's events; a tooltip event on a widget with tooltip text makes it build the
 * window if needed and pass it the text. The window then chooses font and colours, measures the
 * text, places itself by the pointer, changes sides if it would leave the screen, copies the
 * screen beneath and shows itself. Sizing, painting and masking rest on the same geometry
 * functions, where d is the shadow's offset, so their pixel constants must change together.
 */
#include "core/controls/Balloon.h"

#include "core/controls/Cores.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

namespace core {

namespace {

// The settings of the most recently created balloon hint.
QPointer<TBalloonHint> g_inForce;

// How long a hint stays up when the pointer rests.
constexpr int HidePauseMs = 10000;

// A point outside the screens falls back to the primary screen, and a run without one to 1024 x
// 768, so callers can always divide and compare widths.
QRect screenAt(QPoint p) {
    QScreen* screen = QGuiApplication::screenAt(p);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// Built at the first call, not at program start, because the constructor asks for the tooltip
// palette and the screen, which need the application object.
const TBalloonBase& defaults() {
    static const TBalloonBase settings;
    return settings;
}

QPainterPath balloonPath(QSize size, TBalloonPosition position, int d, TBalloonShape shape, QPoint shift) {
    QPainterPath body;
    const QRectF r = QRectF(TBalloonWindow::BodyRect(size, position, d).translated(shift));
    if (shape == bsRoundRect)
        body.addRoundedRect(r, 9, 9);
    else
        body.addRect(r);
    QPainterPath tail;
    tail.addPolygon(QPolygonF(TBalloonWindow::Tail(size, position, d).translated(shift)));
    tail.closeSubpath();
    // The union leaves a single outline, so the frame is not drawn across the place where the tail
    // joins the body.
    return body.united(tail);
}

// 8 x 8, black where x + y is even, clear elsewhere: every second pixel of what lies beneath turns black.
const QImage& checkerboard() {
    static const QImage pattern = [] {
        QImage img(8, 8, QImage::Format_ARGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                img.setPixel(x, y, (x + y) % 2 == 0 ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0));
        return img;
    }();
    return pattern;
}

bool isAbove(TBalloonPosition p) {
    return p == bpAboveLeft || p == bpAboveRight;
}

bool isRight(TBalloonPosition p) {
    return p == bpAboveRight || p == bpBelowRight;
}

} // namespace

TBalloonBase::TBalloonBase(QObject* owner) : QObject(owner) {
    m_color = QToolTip::palette().color(QPalette::ToolTipBase);
    SetMaxWidth(-4);
}

// A negative value is a fraction of the screen: -4 on a screen 1920 wide gives 480. Zero, or a
// value at least as wide as the screen, gives the full width. The screen is the one at the
// desktop's origin, and the result is worked out here once, not at each hint.
void TBalloonBase::SetMaxWidth(int value) {
    m_maxWidth = value;
    const int screen = screenAt(QPoint(0, 0)).width();
    if (value >= screen || value == 0)
        m_effectiveMaxWidth = screen;
    else if (value < 0)
        m_effectiveMaxWidth = screen / -value;
    else
        m_effectiveMaxWidth = value;
}

TBalloonHint::TBalloonHint(QObject* owner) : TBalloonBase(owner) {
    g_inForce = this;
    SetActive(true);
}

TBalloonHint::~TBalloonHint() {
    g_inForce = nullptr;
    SetActive(false);
}

TBalloonHint* TBalloonHint::InForce() {
    return g_inForce.data();
}

void TBalloonHint::SetActive(bool value) {
    m_active = value;
    // The filter and the window need a living application; without one only the flag is kept.
    if (!qApp || QCoreApplication::closingDown()) return;
    // Switching drops the hint window; the next hint builds one of the chosen kind.
    m_window.reset();
    qApp->removeEventFilter(this);
    if (value) qApp->installEventFilter(this);
}

void TBalloonHint::CancelHint() {
    if (m_hidePause) m_hidePause->stop();
    if (m_window && m_window->isVisible()) m_window->hide();
    // With no owner, later leave, click, key and wheel events do nothing here until the next hint.
    m_hintOwner = nullptr;
}

bool TBalloonHint::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Returning false leaves a widget without tooltip text to Qt's usual handling.
        if (!widget || widget->toolTip().isEmpty()) return false;
        if (!m_window) m_window = std::make_unique<TBalloonHintWindow>();
        if (!m_hidePause) {
            m_hidePause = new QTimer(this);
            m_hidePause->setSingleShot(true);
            connect(m_hidePause, &QTimer::timeout, this, &TBalloonHint::CancelHint);
        }
        m_hintOwner = widget;
        m_window->ActivateHint(QRect(), widget->toolTip());
        // The window may have refused to show because a mouse button was down. Starting a running
        // timer begins the pause anew, so a hint that follows another gets its full time.
        if (m_window->isVisible()) m_hidePause->start(HidePauseMs);
        // Stops the event here, so that Qt does not show its own tooltip as well.
        return true;
    }
    case QEvent::Leave:
        if (watched == m_hintOwner) CancelHint();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        if (m_hintOwner) CancelHint();
        break;
    default:
        break;
    }
    return false;
}

// The settings are referred to, not copied, so a change to them shows at the next hint. The
// attributes keep the focus where it was, let the mouse act on what lies beneath, and skip Qt's
// background, since paintEvent covers the whole window.
TBalloonWindow::TBalloonWindow(const TBalloonBase* settings)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      m_settings(settings ? settings : &defaults()) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    m_fill = QToolTip::palette().color(QPalette::ToolTipBase);
    m_frame = Qt::black;
}

TBalloonWindow::~TBalloonWindow() {
    RemoveHook();
}

// The window is the body plus 15 pixels beside it and 19 above or below it for the tail, plus d at
// the right and bottom for the shadow. With size 200 x 100 and d = 4 the body is 181 x 77, at (0,
// 0) for above-left and at (15, 19) for below-right.
QRect TBalloonWindow::BodyRect(QSize size, TBalloonPosition position, int d) {
    QRect body(0, 0, size.width() - d - 15, size.height() - d - 19);
    if (isRight(position)) body.translate(15, 0);
    if (!isAbove(position)) body.translate(0, 19);
    return body;
}

QRect TBalloonWindow::TextRect(QSize size, TBalloonPosition position, int d) {
    return BodyRect(size, position, d).adjusted(9, 9, -9, -9);
}

// The base must touch the body for the two to merge. For above-left with size 200 x 100 and d = 4,
// the tip is (196, 96) and the base runs from (175, 76) to (155, 76), the body's last row.
QPolygon TBalloonWindow::Tail(QSize size, TBalloonPosition position, int d) {
    const int w = size.width(), h = size.height();
    QPoint tip;
    switch (position) {
    case bpAboveLeft:
        tip = QPoint(w - d, h - d);
        break;
    case bpAboveRight:
        tip = QPoint(0, h - d);
        break;
    case bpBelowLeft:
        tip = QPoint(w - d, 0);
        break;
    case bpBelowRight:
        tip = QPoint(0, 0);
        break;
    }
    const int toward = isRight(position) ? 1 : -1; // the body lies right of a right-hand tip
    const int dy = isAbove(position) ? -20 : 19;
    return QPolygon(
        {tip, QPoint(tip.x() + toward * 21, tip.y() + dy), QPoint(tip.x() + toward * 41, tip.y() + dy)});
}

QRegion TBalloonWindow::BalloonRegion(QSize size, TBalloonPosition position, int d, TBalloonShape shape,
                                      QPoint shift) {
    return QRegion(balloonPath(size, position, d, shape, shift).toFillPolygon().toPolygon());
}

QRegion TBalloonWindow::WindowRegion() const {
    const int d = m_settings->ShadowDepth();
    QRegion region = BalloonRegion(size(), m_position, d, m_settings->Shape());
    if (d > 0) region += BalloonRegion(size(), m_position, d, m_settings->Shape(), QPoint(d, d));
    return region;
}

// Puts the window's corner on the tail's side at the pointer: above-left with size 200 x 100 at
// (500, 400) covers 301..500 by 301..400. Below-right moves one pixel further, which keeps the
// pointer outside the window.
QRect TBalloonWindow::PlaceAt(QPoint pointer, QSize size, TBalloonPosition position) {
    QRect r(QPoint(0, 0), size);
    switch (position) {
    case bpAboveLeft:
        r.moveBottomRight(pointer);
        break;
    case bpAboveRight:
        r.moveBottomLeft(pointer);
        break;
    case bpBelowLeft:
        r.moveTopRight(pointer);
        break;
    case bpBelowRight:
        r.moveTopLeft(pointer + QPoint(1, 1));
        break;
    }
    return r;
}

// Measures with the current font, so the font must be set before, and the window can be placed
// only afterwards. The width limit is the smaller of the settings' maximum and the wider side of
// the pointer: at x = 1700 of 1920 with a maximum of 480 and d = 4, the text wraps at 480 - 4 - 33
// = 443.
void TBalloonWindow::SetBalloonText(const QString& text, QPoint pointer) {
    m_text = text;
    const int d = m_settings->ShadowDepth();
    const QRect screen = screenAt(pointer);
    const int x = pointer.x() - screen.left();
    const int available = qMax(x, screen.width() - x);
    const int limit = qMin(available, m_settings->EffectiveMaxWidth());
    const QRect measured = QFontMetrics(font()).boundingRect(QRect(0, 0, qMax(1, limit - d - 33), 100000),
                                                             Qt::TextWordWrap, text);
    // 33 is the tail's 15 plus two text margins of 9; 38 is its 19 plus the same margins and one
    // spare pixel. The minimum of 59 leaves room for the tail, whose base reaches 41 pixels from
    // the tip.
    resize(qMax(measured.width() + d + 33, 59), measured.height() + d + 38);
}

void TBalloonWindow::paintEvent(QPaintEvent*) {
    const int d = m_settings->ShadowDepth();
    const TBalloonShape shape = m_settings->Shape();
    // What the screen showed beneath, when it could be read; a plain background otherwise.
    QImage canvas(size(), QImage::Format_RGB32);
    if (m_background.size() == size())
        canvas = m_background.convertToFormat(QImage::Format_RGB32);
    else
        canvas.fill(palette().color(QPalette::Window));
    QPainter p(&canvas);
    const QPainterPath balloon = balloonPath(size(), m_position, d, shape, {});
    // The shadow goes first, so that the balloon covers the part of it that lies beneath.
    if (d > 0) {
        const QPainterPath shadow = balloonPath(size(), m_position, d, shape, QPoint(d, d));
        if (m_settings->ShadowStyle() == ssSolid) {
            p.setPen(Qt::black);
            p.setBrush(Qt::black);
            p.drawPath(shadow);
        } else {
            p.setClipPath(balloon.united(shadow));
            p.fillRect(canvas.rect(), QBrush(checkerboard()));
            p.setClipping(false);
        }
    }
    p.setPen(m_frame);
    p.setBrush(m_fill);
    p.drawPath(balloon);
    p.setFont(font());
    p.setPen(m_textColor);
    p.drawText(TextRect(size(), m_position, d), Qt::TextWordWrap, m_text);
    p.end();
    QPainter(this).drawImage(0, 0, canvas);
}

// Whatever hides the window, the application filter goes with it.
void TBalloonWindow::hideEvent(QHideEvent* event) {
    RemoveHook();
    QWidget::hideEvent(event);
}

void TBalloonWindow::InstallHook() {
    if (m_hooked) return;
    qApp->installEventFilter(this);
    m_hooked = true;
    m_sawFirstMove = false;
}

void TBalloonWindow::RemoveHook() {
    if (!m_hooked) return;
    qApp->removeEventFilter(this);
    m_hooked = false;
}

// Rectangular balloons hide themselves on the user's next move, click, or a repaint beneath them.
bool TBalloonWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        // The first move event after the hook is installed only sets the flag; the second hides
        // the balloon.
        if (!m_sawFirstMove)
            m_sawFirstMove = true;
        else
            hide();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        hide();
        break;
    case QEvent::Paint:
        if (m_settings->Behavior() & bbHideOnPaint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            // The balloon's own painting must not count, or it would hide itself as soon as it
            // appeared.
            if (widget && widget->window() != this) {
                const QRect area = static_cast<QPaintEvent*>(event)->rect();
                if (QRect(widget->mapToGlobal(area.topLeft()), area.size()).intersects(geometry())) hide();
            }
        }
        break;
    default:
        break;
    }
    return false;
}

// Takes the settings in force when the window is built; with none, the base class uses the
// defaults.
TBalloonHintWindow::TBalloonHintWindow() : TBalloonWindow(TBalloonHint::InForce()) {}

void TBalloonHintWindow::ActivateHint(const QRect&, const QString& hint) {
    ActivateHintAt(QCursor::pos(), QGuiApplication::mouseButtons(), hint);
}

void TBalloonHintWindow::ActivateHintAt(QPoint pointer, Qt::MouseButtons buttons, const QString& hint) {
    const TBalloonBase& s = *m_settings;
    if ((s.Behavior() & bbNoShowMouseDown) &&
        (buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
        hide();
        return;
    }
    switch (s.Style()) {
    case hsDefault:
        setFont(FontePadrao());
        m_textColor = QToolTip::palette().color(QPalette::ToolTipText);
        m_fill = QToolTip::palette().color(QPalette::ToolTipBase);
        m_frame = Qt::black;
        break;
    case hsCustom:
        setFont(s.Font());
        m_textColor = s.FontColor();
        m_fill = s.Color();
        m_frame = s.BorderColor();
        break;
    case hsSystem: {
        const StatusFont status = FonteStatus(logicalDpiY());
        setFont(status.font);
        m_textColor = status.textColor;
        m_fill = status.backColor;
        m_frame = Qt::black;
        break;
    }
    }
    SetBalloonText(hint, pointer);

    m_position = s.Position();
    QRect r = PlaceAt(pointer, size(), m_position);
    const QRect screen = screenAt(pointer);
    // Each direction is tested against the first placement, and the later test wins when both
    // edges are crossed. On a 1920 x 1080 screen, a 200 x 100 below-right balloon at (1900, 1060)
    // would reach 2101 and 1161, so it becomes above-left and covers 1701..1900 by 961..1060.
    bool above = isAbove(m_position);
    bool right = isRight(m_position);
    if (r.top() + height() > screen.bottom() + 1) above = true;
    if (r.top() < screen.top()) above = false;
    if (r.left() + width() > screen.right() + 1) right = false;
    if (r.left() < screen.left()) right = true;
    const TBalloonPosition flipped =
        above ? (right ? bpAboveRight : bpAboveLeft) : (right ? bpBelowRight : bpBelowLeft);
    if (flipped != m_position) {
        m_position = flipped;
        r = PlaceAt(pointer, size(), m_position);
    }

    // Must come before the window is shown at its new place, or the copy would hold the balloon
    // itself. grabWindow counts from the screen's own corner, hence the subtraction.
    if (QScreen* shot = QGuiApplication::screenAt(r.topLeft()))
        m_background = shot->grabWindow(0, r.x() - shot->geometry().x(), r.y() - shot->geometry().y(),
                                        r.width(), r.height())
                           .toImage();
    move(r.topLeft());
    if (s.Behavior() & bbUseRegions) {
        // An earlier showing without regions may have left the hook installed; a shaped balloon
        // does not hide itself on moves or repaints.
        RemoveHook();
        // The window keeps the balloon's pixels and, of its shadow, only those the shadow blackens, so
        // that the screen beneath shows through even when it could not be read.
        const int d = s.ShadowDepth();
        QImage mask(size(), QImage::Format_ARGB32);
        mask.fill(Qt::transparent);
        QPainter p(&mask);
        p.setPen(Qt::NoPen);
        if (d > 0) {
            const QPainterPath shadow = balloonPath(size(), m_position, d, s.Shape(), QPoint(d, d));
            if (s.ShadowStyle() == ssSolid) {
                p.setBrush(Qt::black);
                p.drawPath(shadow);
            } else {
                p.setClipPath(shadow);
                p.fillRect(mask.rect(), QBrush(checkerboard()));
                p.setClipping(false);
            }
        }
        p.setBrush(Qt::black);
        p.drawPath(balloonPath(size(), m_position, d, s.Shape(), {}));
        p.end();
        // Set before show(), so the full rectangle never appears first.
        setMask(QBitmap::fromImage(mask.createAlphaMask()));
        show();
    } else {
        // The window is reused, and a mask from an earlier hint would still cut it.
        clearMask();
        show();
        InstallHook();
    }
    raise();
    // A window already visible at the same size would otherwise keep showing the old text.
    update();
}

} // namespace core
