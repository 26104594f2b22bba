#pragma once
// The link between a dataset and the controls (and detail datasets) bound to it. It can be pointed at
// another dataset at run time.
#include "Table.h"

#include <QObject>
#include <QPointer>

namespace bde {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr) : QObject(parent) {}
    explicit DataSource(Table* dataSet, QObject* parent = nullptr) : QObject(parent) { SetDataSet(dataSet); }

    Table* DataSet() const { return m_dataSet; }
    void SetDataSet(Table* dataSet);
    DataSetState State() const { return m_dataSet ? m_dataSet->State() : DataSetState::Inactive; }
    bool Enabled = true;

signals:
    // For controls: the event as the dataset told it.
    void dataChanged(bde::DataEvent event, int field);
    void stateChanged();
    // For details: the master's current row may be another one.
    void dataSetScrolled();

private:
    void relay(DataEvent e, int field);
    QPointer<Table> m_dataSet;
    QMetaObject::Connection m_conn;
};

}  // namespace bde
