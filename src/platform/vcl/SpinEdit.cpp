#include "platform/vcl/SpinEdit.h"

#include <climits>

namespace vcl {

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
    // No limits until the screen sets them.
    setRange(INT_MIN, INT_MAX);
    setAccelerated(true);
}

} // namespace vcl
