#include "DataSource.h"

namespace bde {

void DataSource::SetDataSet(Table* dataSet) {
    if (m_conn) disconnect(m_conn);
    m_dataSet = dataSet;
    if (dataSet) m_conn = connect(dataSet, &Table::dataEvent, this, &DataSource::relay);
    emit dataChanged(DataEvent::DataSetChange, -1);
    emit dataSetScrolled();
}

void DataSource::relay(DataEvent e, int field) {
    if (!Enabled) return;
    if (e == DataEvent::StateChange) emit stateChanged();
    if (e == DataEvent::RecordChange || e == DataEvent::DataSetChange) emit dataSetScrolled();
    emit dataChanged(e, field);
}

}  // namespace bde
