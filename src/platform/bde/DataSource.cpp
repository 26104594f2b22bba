#include "DataSource.h"

#include <QMetaMethod>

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

DataSource::~DataSource() {
    if (m_dataSet) m_dataSet->removeSource(this);
}

void DataSource::SetDataSet(Table* dataSet) {
    if (m_dataSet) m_dataSet->removeSource(this);
    m_dataSet = dataSet;
    if (dataSet) dataSet->addSource(this);
    emit dataChanged(DataEvent::DataSetChange, -1);
    emit dataSetScrolled();
}

void DataSource::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&DataSource::dataChanged))
        ++m_dataReceivers;
    else if (signal == QMetaMethod::fromSignal(&DataSource::stateChanged))
        ++m_stateReceivers;
    else if (signal == QMetaMethod::fromSignal(&DataSource::dataSetScrolled))
        ++m_scrollReceivers;
}

void DataSource::disconnectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&DataSource::dataChanged))
        --m_dataReceivers;
    else if (signal == QMetaMethod::fromSignal(&DataSource::stateChanged))
        --m_stateReceivers;
    else if (signal == QMetaMethod::fromSignal(&DataSource::dataSetScrolled))
        --m_scrollReceivers;
}

void DataSource::AddListener(SourceListener* listener, bool view) {
    m_listeners.push_back({listener, -2, 0, view});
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
    if (!Enabled || signalsBlocked()) return;
    // The signals' first receiver is this source itself, which tells the listeners: with no other receiver,
    // the listeners are told here.
    if (e == DataEvent::StateChange) {
        if (m_stateReceivers > 1)
            emit stateChanged();
        else
            tellState();
    }
    if ((e == DataEvent::RecordChange || e == DataEvent::DataSetChange) && m_scrollReceivers > 0)
        emit dataSetScrolled();
    if (m_dataReceivers > 1)
        emit dataChanged(e, field);
    else
        tellData(e, field);
}

void DataSource::tellData(DataEvent e, int field) {
    if (e == DataEvent::DataSetChange) ++m_fields;
    ++m_telling;
    // Listeners added meanwhile hear the next event, as a signal's new receivers do.
    const size_t n = m_listeners.size();
    try {
        for (const bool views : {false, true}) {
            for (size_t i = 0; i < n; ++i) {
                SourceListener* l = m_listeners[i].listener;
                if (!l || m_listeners[i].view != views) continue;
                if (e == DataEvent::FieldChange && field >= 0) {
                    if (m_listeners[i].fields != m_fields) {
                        m_listeners[i].column = l->listenedColumn();
                        m_listeners[i].fields = m_fields;
                    }
                    if (m_listeners[i].column != field && m_listeners[i].column != SourceListener::kEveryColumn)
                        continue;
                }
                l->sourceDataChanged(e, field);
            }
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
