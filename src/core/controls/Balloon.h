#pragma once
// Balloon hints: while a TBalloonHint is active, every hint of the program shows as a speech balloon with a
// tail pointing at the mouse pointer and a drop shadow. When and for how long stays with the usual hint
// logic.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

#include <memory>

class QTimer;

namespace core {

enum TBalloonBehavior { bbNoShowMouseDown = 1, bbUseRegions = 2, bbHideOnPaint = 4 };
using TBalloonBehaviors = int;
enum TBalloonPosition { bpAboveLeft, bpAboveRight, bpBelowLeft, bpBelowRight };
enum TBalloonShadowStyle { ssShaded, ssSolid };
enum TBalloonShape { bsRoundRect, bsRectangle };
enum THintStyle { hsDefault, hsCustom, hsSystem };

class TBalloonBase : public QObject {
    Q_OBJECT
public:
    explicit TBalloonBase(QObject* owner = nullptr);

    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor& value) { m_borderColor = value; }
    QColor Color() const { return m_color; }
    void SetColor(const QColor& value) { m_color = value; }
    const QFont& Font() const { return m_font; }
    void SetFont(const QFont& value) { m_font = value; }
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor& value) { m_fontColor = value; }
    int MaxWidth() const { return m_maxWidth; }
    // Negative n: the screen width div |n|; at or above the screen width: the screen width; else pixels.
    void SetMaxWidth(int value);
    int EffectiveMaxWidth() const { return m_effectiveMaxWidth; }
    TBalloonBehaviors Behavior() const { return m_behavior; }
    void SetBehavior(TBalloonBehaviors value) { m_behavior = value; }
    TBalloonPosition Position() const { return m_position; }
    void SetPosition(TBalloonPosition value) { m_position = value; }
    int ShadowDepth() const { return m_shadowDepth; }
    void SetShadowDepth(int value) { m_shadowDepth = qBound(0, value, 16); }
    TBalloonShadowStyle ShadowStyle() const { return m_shadowStyle; }
    void SetShadowStyle(TBalloonShadowStyle value) { m_shadowStyle = value; }
    TBalloonShape Shape() const { return m_shape; }
    void SetShape(TBalloonShape value) { m_shape = value; }
    THintStyle Style() const { return m_style; }
    void SetStyle(THintStyle value) { m_style = value; }

private:
    QColor m_borderColor = Qt::black;
    QColor m_color;
    QFont m_font;
    QColor m_fontColor = Qt::black;
    int m_maxWidth = -4;
    int m_effectiveMaxWidth = 0;
    TBalloonBehaviors m_behavior = bbNoShowMouseDown | bbUseRegions | bbHideOnPaint;
    TBalloonPosition m_position = bpAboveRight;
    int m_shadowDepth = 8;
    TBalloonShadowStyle m_shadowStyle = ssShaded;
    TBalloonShape m_shape = bsRoundRect;
    THintStyle m_style = hsDefault;
};

class TBalloonHintWindow;

// The component on the main form: while Active, the program's hints show as balloons.
class TBalloonHint : public TBalloonBase {
    Q_OBJECT
public:
    explicit TBalloonHint(QObject* owner = nullptr);
    ~TBalloonHint() override;

    bool Active() const { return m_active; }
    void SetActive(bool value);
    // The settings of the most recently created balloon hint, or nullptr.
    static TBalloonHint* InForce();
    // The balloon the program shows hints in (created on the first hint), or nullptr.
    TBalloonHintWindow* HintWindow() const { return m_window.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CancelHint();

    bool m_active = false;
    std::unique_ptr<TBalloonHintWindow> m_window;
    QPointer<QWidget> m_hintOwner;
    QTimer* m_hidePause = nullptr;
};

// A window that sizes, shapes and paints itself as a balloon.
class TBalloonWindow : public QWidget {
    Q_OBJECT
public:
    explicit TBalloonWindow(const TBalloonBase* settings);
    ~TBalloonWindow() override;

    TBalloonPosition CurrentPosition() const { return m_position; }
    QColor FillColor() const { return m_fill; }
    QColor FrameColor() const { return m_frame; }
    QString Text() const { return m_text; }
    bool HookInstalled() const { return m_hooked; }

    // Geometry inside a window of the given size for a position and shadow depth d.
    static QRect BodyRect(QSize size, TBalloonPosition position, int d);
    static QRect TextRect(QSize size, TBalloonPosition position, int d);
    static QPolygon Tail(QSize size, TBalloonPosition position, int d);
    static QRegion BalloonRegion(QSize size, TBalloonPosition position, int d, TBalloonShape shape,
                                 QPoint shift = {});
    // The window region: the balloon, with its shadow when d > 0.
    QRegion WindowRegion() const;
    // The window rectangle placed against the pointer for a position.
    static QRect PlaceAt(QPoint pointer, QSize size, TBalloonPosition position);

protected:
    void SetBalloonText(const QString& text, QPoint pointer);
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void InstallHook();
    void RemoveHook();

    const TBalloonBase* m_settings;
    TBalloonPosition m_position = bpAboveRight;
    QColor m_fill;
    QColor m_frame;
    QColor m_textColor;
    QString m_text;
    QImage m_background;

private:
    bool m_hooked = false;
    bool m_sawFirstMove = false;
};

class TBalloonHintWindow : public TBalloonWindow {
    Q_OBJECT
public:
    TBalloonHintWindow();
    // Shows the hint at the mouse pointer; the rectangle the program proposes is not used.
    void ActivateHint(const QRect& ignored, const QString& hint);
    // The same with the pointer and the held buttons given.
    void ActivateHintAt(QPoint pointer, Qt::MouseButtons buttons, const QString& hint);
};

} // namespace core
