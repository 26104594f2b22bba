#pragma once
// What a data-aware control owns to follow one field of a data source: the source may be pointed at another
// dataset, and the dataset opened, closed, moved, edited and posted, and the control is told each time.
#include "platform/bde/SourceListener.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace bde {
class DataSource;
class Field;
class Table;
enum class DataSetState;
}  // namespace bde

namespace vcl {

class DataLink : public QObject, private bde::SourceListener {
    Q_OBJECT
public:
    explicit DataLink(QObject* owner = nullptr);
    ~DataLink() override;

    bde::DataSource* DataSource() const { return m_sourceAlive ? m_source : nullptr; }
    void SetDataSource(bde::DataSource* source);
    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& name);

    bde::Table* DataSet() const;  // null without a source or a dataset
    bool Active() const;          // the dataset is open
    bde::DataSetState State() const;
    bool Editing() const;         // in edit or insert state
    // The bound field of the current dataset; null when none is named, the dataset is closed or lacks it.
    bde::Field* Field() const;
    // The field can be written by the user: it exists and is neither read-only nor a lookup.
    bool CanModify() const;

    // Puts the dataset in edit state when it is browsing. False when the field cannot be written; the
    // engine's failures (a deleted row) are thrown as bde::EDatabaseError.
    bool Edit();

    // The control holds a value the field does not have yet.
    bool Modified() const { return m_modified; }
    void Modify() { m_modified = true; }
    // The pending value reached the field some other way: nothing is pending, nothing is loaded.
    void ClearModified() { m_modified = false; }
    // On: a change of the field made elsewhere leaves a pending value in place (the control keeps what
    // the user typed until it is left); off, the field's value wins.
    void SetKeepModified(bool on) { m_keepModified = on; }
    // Drops the pending value and loads the field's again.
    void Reset();
    // Writes a pending value through OnUpdateData; failures propagate and leave it pending.
    void UpdateRecord();
    // UpdateRecord for a control being left: a pending value first puts the dataset in edit state.
    void UpdateRecordEditing();
    // The field follows the typing while the dataset is editing, so that a post which does not take the
    // focus from the control keeps what was typed; a value the field refuses stays pending.
    void WriteThrough();

    // Load the field's value into the control (record moved, field changed, dataset opened or re-pointed).
    std::function<void()> OnDataChange;
    // Editability may have changed (state, open/close, source or field re-pointed).
    std::function<void()> OnStateChange;
    // Write the control's value into Field().
    std::function<void()> OnUpdateData;

private:
    // bde::SourceListener
    int listenedColumn() const override;
    void sourceDataChanged(bde::DataEvent event, int field) override;
    void sourceStateChanged() override;
    void loadAll();

    bde::DataSource* m_source = nullptr;
    QPointer<QObject> m_sourceAlive; // the same object
    QMetaObject::Connection m_goneConn;
    QString m_fieldName;
    bool m_modified = false;
    bool m_updating = false;
    bool m_keepModified = false;
};

}  // namespace vcl
