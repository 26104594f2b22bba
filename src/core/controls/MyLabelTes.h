#pragma once
// A label drawn with a 3-D effect: recessed, raised or with a shadow.
#include <QColor>
#include <QLabel>

namespace core {

class TLabel3d : public QLabel {
    Q_OBJECT
public:
    enum T3DEffect { Normal3d, Resit3d, Raised3d, Shadowed3d };

    explicit TLabel3d(QWidget* parent = nullptr);

    T3DEffect AStyle3D() const { return m_style; }
    void SetAStyle3D(T3DEffect value);
    QColor AShadeRightBottom() const { return m_rightBottom; }
    void SetAShadeRightBottom(const QColor& value);
    QColor AShadeLeftTop() const { return m_leftTop; }
    void SetAShadeLeftTop(const QColor& value);
    int AHShadeOffSet() const { return m_hOffset; }
    void SetAHShadeOffSet(int value);
    int AVShadeOffSet() const { return m_vOffset; }
    void SetAVShadeOffSet(int value);
    // True: the shadow of Shadowed3d uses the left-top colour, else the right-bottom one.
    bool AShadeLTSet() const { return m_shadeLT; }
    void SetAShadeLTSet(bool value);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);

    QString Caption() const { return text(); }
    void SetCaption(const QString& value);
    // Sizes the label to its text; an empty caption keeps the height of one line.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int TextFlags() const;
    void Resize();

    T3DEffect m_style = Normal3d;
    QColor m_rightBottom = Qt::gray;
    QColor m_leftTop = Qt::white;
    int m_hOffset = 5;
    int m_vOffset = -5;
    bool m_shadeLT = false;
    bool m_transparent = true;
    bool m_autoSize = true;
};

} // namespace core
