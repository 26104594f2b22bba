#pragma once
// The link between a dataset and the controls (and detail datasets) bound to it. It can be pointed at
// another dataset at run time.
#include "ListenerList.h"
#include "SourceListener.h"
#include "Table.h"

#include <QObject>
#include <QPointer>

namespace bde {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(Table* dataSet, QObject* parent = nullptr);
    ~DataSource() override;

    Table* DataSet() const { return m_dataSet; }
    void SetDataSet(Table* dataSet);
    DataSetState State() const { return m_dataSet ? m_dataSet->State() : DataSetState::Inactive; }
    bool Enabled = true;

    // Listeners are told before the signals' other receivers, in the order they were added: the controls
    // first, then the views of whole rows (`view`), which may look at what the controls did.
    void AddListener(SourceListener* listener, bool view = false);
    void RemoveListener(SourceListener* listener);
    // The listener follows another column now.
    void ListenerMoved(SourceListener* listener);
    // As emitting dataChanged: for a change the dataset did not tell (seen while the source was off). With
    // no receiver but the source itself, the listeners are told without the signal machinery.
    void Tell(DataEvent e, int field);

signals:
    // For controls: the event as the dataset told it.
    void dataChanged(bde::DataEvent event, int field);
    void stateChanged();
    // For details: the master's current row may be another one.
    void dataSetScrolled();

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    friend class Table; // tells relay() each event of the dataset
    void relay(DataEvent e, int field);
    void tellData(DataEvent e, int field);
    void tellState();

    struct Listening {
        SourceListener* listener = nullptr;
        int column = -2;    // as last asked
        quint64 fields = 0; // the field set it was asked under
        bool view = false;
        explicit operator bool() const { return listener; }
    };
    QPointer<Table> m_dataSet;
    ListenerList<Listening> m_listeners;
    int m_views = 0; // listeners that are views: with none, one walk tells every listener
    // Bumped whenever the dataset may have other fields (opened, closed, re-pointed): the columns asked
    // before are asked again.
    quint64 m_fields = 1;
    // Connections to dataChanged and stateChanged, this source's own included: with no other, the dataset's
    // events tell the listeners without the signal. A disconnection of unknown signals counts nothing, so
    // the signal is then kept.
    int m_dataReceivers = 0, m_stateReceivers = 0;
    int m_scrollReceivers = 0; // of dataSetScrolled: with none, it is not emitted
};

}  // namespace bde
