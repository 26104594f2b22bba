#pragma once
// A flat coloured button with a raised edge, sunken while held.
#include <QColor>
#include <QWidget>

namespace core {

class TAOLButton : public QWidget {
    Q_OBJECT
public:
    enum TLook { lkRaised, lkSunken, lkFlat };

    explicit TAOLButton(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& value);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& value);
    QColor RaiseColor() const { return m_raiseColor; }
    void SetRaiseColor(const QColor& value);
    // Kept apart from the widget's own enabled state: a disabled button still takes the mouse and repaints,
    // it only does not click.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    TLook Look() const { return m_look; }

signals:
    void OnClick();
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetLook(TLook value);

    QString m_caption;
    QColor m_color = QColor(0x34, 0x69, 0xA5);
    QColor m_raiseColor = QColor(0x8A, 0xA2, 0xD7);
    bool m_enabled = true;
    bool m_down = false;
    TLook m_look = lkRaised;
};

} // namespace core
