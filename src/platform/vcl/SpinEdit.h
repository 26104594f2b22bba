#pragma once

#include <QSpinBox>

namespace vcl {

// A whole-number spin edit. The value always stays within MinValue..MaxValue.
class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int MinValue() const { return minimum(); }
    void SetMinValue(int v) { setMinimum(v); }
    int MaxValue() const { return maximum(); }
    void SetMaxValue(int v) { setMaximum(v); }
    int Value() const { return value(); }
    void SetValue(int v) { setValue(v); }
    int Increment() const { return singleStep(); }
    void SetIncrement(int step) { setSingleStep(step); }
};

} // namespace vcl
