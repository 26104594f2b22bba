#pragma once
// The search box of a list screen: moves the current row as the user types.
#include "platform/vcl/DBControls.h" // TEditCharCase

#include <QLineEdit>
#include <QPointer>

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {

// At each change of its text, moves the data source's table to the nearest row on the first field of its
// current order (FindNearest), so it follows the order chosen in the order combo. An empty text goes to
// the first row. A text the field cannot take (letters in a number) leaves the cursor where it is.
// Key handlers (Enter opening the found row) are the form's: TForm::OnKeyPress on this control.
class TwwIncrementalSearch : public QLineEdit {
    Q_OBJECT
public:
    explicit TwwIncrementalSearch(QWidget* parent = nullptr);

    void SetDataSource(bde::DataSource* source);
    bde::DataSource* DataSource() const;
    bde::Table* DataSet() const;

    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase c);

    // Searches again with the text as it is (after the order changed).
    void Search();

private:
    void onTextEdited(const QString& text);

    QPointer<bde::DataSource> m_source;
    TEditCharCase m_charCase = ecNormal;
};

} // namespace vcl
