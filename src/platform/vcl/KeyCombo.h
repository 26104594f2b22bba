#pragma once
// The order choice of a list screen: a drop-down of the indexes of the data source's table.
#include <QComboBox>
#include <QPointer>
#include <QString>

#include <functional>

namespace bde {
class DataSource;
class Table;
enum class DataEvent;
} // namespace bde

namespace vcl {

// Lists every index of the table, sorted by the names shown; the primary index is shown by its fields
// joined with "/" ("CODIGO", "DATA/REGISTRO") unless the screen gives it a caption. Choosing an entry sets
// the table's order (the grids bound to it re-sort) and then runs OnChange.
class TwwKeyCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TwwKeyCombo(QWidget* parent = nullptr);
    ~TwwKeyCombo() override;

    void SetDataSource(bde::DataSource* source);
    bde::DataSource* DataSource() const;
    bde::Table* DataSet() const;

    QString PrimaryCaption() const { return m_primaryCaption; }
    void SetPrimaryCaption(const QString& caption);

    // Reads the index list again (the data source was pointed at another table).
    void RefreshIndexes();
    // The index of the entry shown: "" for the primary one.
    QString SelectedIndexName() const;
    // Chooses the entry shown as `shown`, as the user does (the order changes and OnChange runs).
    bool SelectOrder(const QString& shown);

    std::function<void()> OnChange;

private:
    void choose(int item);
    void fill();
    void showTableOrder();
    void onDataChanged(bde::DataEvent event);

    QPointer<bde::DataSource> m_source;
    QMetaObject::Connection m_conn;
    QString m_primaryCaption;
    bool m_syncing = false;
};

} // namespace vcl
