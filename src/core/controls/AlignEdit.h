#pragma once
// An edit whose text is aligned left, right or centred; amounts are shown right-aligned.
#include <QLineEdit>

namespace core {

class TAlignEdit : public QLineEdit {
    Q_OBJECT
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };

    explicit TAlignEdit(QWidget* parent = nullptr);

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);

private:
    TAlignment m_alignment = taLeftJustify;
};

} // namespace core
