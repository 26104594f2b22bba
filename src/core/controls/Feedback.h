/*
 * Declares widgets that paint progress as a bar or as a pie. The base class holds the total, the
 * completed count and the percent, together with the colours, the border style and the caption. It
 * gives its subclasses the text to show and a way to draw that text in two colours, so that it
 * stays readable where the done part meets the rest. Each subclass adds its own direction and
 * look, and overrides paintEvent to draw itself.
 */
#pragma once
// Progress meters: a bar (TNeatoMeter) and a pie (TPieMeter) over one counting base.
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace core {

class TMeterBase : public QWidget {
    Q_OBJECT
public:
    enum TBorderStyle { bsNone, bsSingle };

    explicit TMeterBase(QWidget* parent = nullptr);

    int Total() const { return m_total; }
    int Completed() const { return m_completed; }
    int Percent() const { return m_percent; }
    void SetTotal(int value);
    void SetCompleted(int value);
    void SetPercent(int value);

    bool ShowPercent() const { return m_showPercent; }
    void SetShowPercent(bool value);
    QColor ForeColor() const { return m_foreColor; }
    void SetForeColor(const QColor& value);
    QColor BackColor() const { return m_backColor; }
    void SetBackColor(const QColor& value);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& value);

protected:
    // The caption, or the percent followed by "%" when there is no caption; empty when neither shows.
    QString MeterText() const;
    // Draws the text centred on `whole`: in BackColor over `done`, in `restColor` elsewhere.
    void DrawSplitText(QPainter& p, const QRect& whole, const QRegion& done, const QColor& restColor) const;

private:
    // Private like the counters below, so a subclass reads progress through the getters and
    // changes it through the setters.
    void Recompute();

    // The three defaults agree with each other: 50 of 100 is 50 percent, so a new meter is
    // consistent before any setter runs. Change them together.
    int m_total = 100;
    int m_completed = 50;
    int m_percent = 50;
    bool m_showPercent = true;
    QColor m_foreColor = Qt::blue;
    QColor m_backColor = Qt::white;
    TBorderStyle m_borderStyle = bsNone;
    QString m_caption;
};

class TNeatoMeter : public TMeterBase {
    Q_OBJECT
public:
    enum TBevelType { btNone, btInset, btRaised };
    enum TBitmapDrawStyle { dsStretch, dsTile, dsTileInvert };
    enum TMeterDirection { mdLeftToRight, mdRightToLeft, mdTopToBottom, mdBottomToTop };
    enum TMeterStyle { msStandard };

    explicit TNeatoMeter(QWidget* parent = nullptr);

    int BevelDepth() const { return m_bevelDepth; }
    void SetBevelDepth(int value);
    TBevelType BevelType() const { return m_bevelType; }
    void SetBevelType(TBevelType value);
    // Returns a reference to the member, so it is valid only as long as the meter lives.
    const QPixmap& Bitmap() const { return m_bitmap; }
    void SetBitmap(const QPixmap& value);
    TBitmapDrawStyle BitmapDrawStyle() const { return m_drawStyle; }
    void SetBitmapDrawStyle(TBitmapDrawStyle value);
    TMeterDirection Direction() const { return m_direction; }
    void SetDirection(TMeterDirection value);
    // A constant, with no field or setter behind it, because the enum has a single value. A second
    // style would need both.
    TMeterStyle Style() const { return msStandard; }
    bool UseFontColor() const { return m_useFontColor; }
    void SetUseFontColor(bool value);

    // The part of `bar` that shows as done, at the side the direction starts from.
    QRect DoneRect(const QRect& bar) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_bevelDepth = 1;
    TBevelType m_bevelType = btInset;
    // Null until a bitmap is set, as a default QPixmap holds no picture.
    QPixmap m_bitmap;
    TBitmapDrawStyle m_drawStyle = dsStretch;
    TMeterDirection m_direction = mdLeftToRight;
    bool m_useFontColor = false;
};

class TPieMeter : public TMeterBase {
    Q_OBJECT
public:
    // Direction is declared per subclass with its own enum, so it can't be reached through a
    // TMeterBase pointer.
    enum TPieDirection { pdClockwise, pdCounterClockwise };
    enum TPieShape { psCircle, psEllipse };

    explicit TPieMeter(QWidget* parent = nullptr);

    TPieDirection Direction() const { return m_direction; }
    void SetDirection(TPieDirection value);
    TPieShape Shape() const { return m_shape; }
    void SetShape(TPieShape value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPieDirection m_direction = pdClockwise;
    TPieShape m_shape = psCircle;
};

} // namespace core
