#include "DataSource.h"

#include <QMetaMethod>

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
    m_listeners.add({listener, -2, 0, view});
    if (view) ++m_views;
}

void DataSource::RemoveListener(SourceListener* listener) {
    m_listeners.remove([this, listener](const Listening& l) {
        if (l.listener != listener) return false;
        if (l.view) --m_views;
        return true;
    });
}

void DataSource::ListenerMoved(SourceListener* listener) {
    for (Listening& l : m_listeners)
        if (l.listener == listener) l.fields = 0;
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
    Tell(e, field);
}

void DataSource::Tell(DataEvent e, int field) {
    if (signalsBlocked()) return;
    if (m_dataReceivers > 1)
        emit dataChanged(e, field);
    else
        tellData(e, field);
}

void DataSource::tellData(DataEvent e, int field) {
    if (e == DataEvent::DataSetChange) ++m_fields;
    const ListenerList<Listening>::Telling telling(m_listeners);
    const size_t n = m_listeners.size();
    const bool oneField = e == DataEvent::FieldChange && field >= 0;
    // The controls, then the views: a second walk only when there are views.
    for (const bool views : {false, true}) {
        if (views && m_views == 0) break;
        for (size_t i = 0; i < n; ++i) {
            // Entries may be added while a listener runs: looked up again each time.
            Listening& entry = m_listeners[i];
            SourceListener* l = entry.listener;
            if (!l || entry.view != views) continue;
            if (oneField) {
                if (entry.fields != m_fields) {
                    entry.column = l->listenedColumn();
                    entry.fields = m_fields;
                }
                if (entry.column != field && entry.column != SourceListener::kEveryColumn) continue;
            }
            l->sourceDataChanged(e, field);
        }
    }
}

void DataSource::tellState() {
    const ListenerList<Listening>::Telling telling(m_listeners);
    const size_t n = m_listeners.size();
    for (size_t i = 0; i < n; ++i)
        if (SourceListener* l = m_listeners[i].listener) l->sourceStateChanged();
}

}  // namespace bde
