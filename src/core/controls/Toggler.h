#pragma once
// Toggle controls drawn by the program itself; TLEDCheckBox shows its state as a small raised lamp.
#include <QColor>
#include <QWidget>

namespace core {

// Pressed state, mouse, key, accelerator and focus handling of a control that toggles.
class TTogglerBase : public QWidget {
    Q_OBJECT
public:
    explicit TTogglerBase(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& value);
    bool Pressed() const { return m_pressed; }
    virtual void Toggle() = 0;

signals:
    void OnClick();

protected:
    void SetPressed(bool value);
    bool CanFocus() const;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString m_caption;
    bool m_pressed = false;
    bool m_tracking = false;
    int m_shortcut = 0;
};

class TRadioCheckBase : public TTogglerBase {
    Q_OBJECT
public:
    using TTogglerBase::TTogglerBase;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool value) = 0;
};

class TCheckBoxBase : public TRadioCheckBase {
    Q_OBJECT
public:
    enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

    explicit TCheckBoxBase(QWidget* parent = nullptr);

    TCheckBoxState State() const { return m_state; }
    // A new value repaints and raises OnClick; the current value changes nothing.
    void SetState(TCheckBoxState value);
    bool Checked() const override { return m_state == cbChecked; }
    void SetChecked(bool value) override { SetState(value ? cbChecked : cbUnchecked); }
    void Toggle() override { SetChecked(!Checked()); }

private:
    TCheckBoxState m_state = cbUnchecked;
};

class TLEDCheckBox : public TCheckBoxBase {
    Q_OBJECT
public:
    enum TLEDShape { shCircle, shSquare };

    explicit TLEDCheckBox(QWidget* parent = nullptr);

    QColor LitColor() const { return m_lit; }
    void SetLitColor(const QColor& value);
    QColor UnlitColor() const { return m_unlit; }
    void SetUnlitColor(const QColor& value);
    TLEDShape Shape() const { return m_shape; }
    void SetShape(TLEDShape value);
    bool IgnoreEnabled() const { return m_ignoreEnabled; }
    void SetIgnoreEnabled(bool value);
    QColor Color() const;
    void SetColor(const QColor& value);

    // The colour the lamp shows for the current state.
    QColor LampColor() const;
    // The lamp's box in client coordinates.
    QRect LampRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor m_lit = QColor(255, 0, 0);
    QColor m_unlit = QColor(128, 0, 0);
    TLEDShape m_shape = shSquare;
    bool m_ignoreEnabled = false;
};

} // namespace core
