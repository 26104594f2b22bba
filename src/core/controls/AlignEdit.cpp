/*
 * Keeps an edit's three-way horizontal alignment in step with Qt's flags, adding vertical centring
 * each time because setAlignment replaces both directions together.
 */
#include "core/controls/AlignEdit.h"

namespace core {

TAlignEdit::TAlignEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TAlignEdit::SetAlignment(TAlignment value) {
    m_alignment = value;
    const Qt::Alignment h = value == taRightJustify ? Qt::AlignRight
                            : value == taCenter     ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
    setAlignment(h | Qt::AlignVCenter);
}

} // namespace core
