#include "DataSource.h"

#include <algorithm>

namespace bde {

DataSource::DataSource(QObject* parent) : QObject(parent) {
    // First receivers of the source's own signals, so a control already shows the change when any other
    // receiver runs.
    connect(this, &DataSource::dataChanged, this, &DataSource::tellData);
    connect(this, &DataSource::stateChanged, this, &DataSource::tellState);
}

DataSource::DataSource(Table* dataSet, QObject* parent) : DataSource(parent) {
    SetDataSet(dataSet);
}

void DataSource::SetDataSet(Table* dataSet) {
    if (m_conn) disconnect(m_conn);
    m_dataSet = dataSet;
    if (dataSet) m_conn = connect(dataSet, &Table::dataEvent, this, &DataSource::relay);
    emit dataChanged(DataEvent::DataSetChange, -1);
    emit dataSetScrolled();
}

void DataSource::AddListener(SourceListener* listener) {
    m_listeners.push_back({listener, -2, 0});
}

void DataSource::RemoveListener(SourceListener* listener) {
    for (Listening& l : m_listeners)
        if (l.listener == listener) l.listener = nullptr;
    m_removed = true;
    if (m_telling == 0) compact();
}

void DataSource::ListenerMoved(SourceListener* listener) {
    for (Listening& l : m_listeners)
        if (l.listener == listener) l.fields = 0;
}

void DataSource::compact() {
    std::erase_if(m_listeners, [](const Listening& l) { return !l.listener; });
    m_removed = false;
}

void DataSource::relay(DataEvent e, int field) {
    // Even unheard, a new field set makes the columns asked before doubtful.
    if (e == DataEvent::DataSetChange) ++m_fields;
    if (!Enabled) return;
    if (e == DataEvent::StateChange) emit stateChanged();
    if (e == DataEvent::RecordChange || e == DataEvent::DataSetChange) emit dataSetScrolled();
    emit dataChanged(e, field);
}

void DataSource::tellData(DataEvent e, int field) {
    if (e == DataEvent::DataSetChange) ++m_fields;
    ++m_telling;
    // Listeners added meanwhile hear the next event, as a signal's new receivers do.
    const size_t n = m_listeners.size();
    try {
        for (size_t i = 0; i < n; ++i) {
            SourceListener* l = m_listeners[i].listener;
            if (!l) continue;
            if (e == DataEvent::FieldChange && field >= 0) {
                if (m_listeners[i].fields != m_fields) {
                    m_listeners[i].column = l->listenedColumn();
                    m_listeners[i].fields = m_fields;
                }
                if (m_listeners[i].column != field) continue;
            }
            l->sourceDataChanged(e, field);
        }
    } catch (...) {
        if (--m_telling == 0 && m_removed) compact();
        throw;
    }
    if (--m_telling == 0 && m_removed) compact();
}

void DataSource::tellState() {
    ++m_telling;
    const size_t n = m_listeners.size();
    try {
        for (size_t i = 0; i < n; ++i)
            if (SourceListener* l = m_listeners[i].listener) l->sourceStateChanged();
    } catch (...) {
        if (--m_telling == 0 && m_removed) compact();
        throw;
    }
    if (--m_telling == 0 && m_removed) compact();
}

}  // namespace bde
