#pragma once
// A pool of interval triggers driven by one timer whose period is the shortest enabled interval.
#include <QObject>

#include <functional>

class QTimer;

namespace core {

class TMPTimerPool;

// Sender, trigger handle (-1 for the pool-wide event), ms since the last firing, ms since creation.
using TMPTriggerEvent = std::function<void(QObject* sender, int handle, int intervalTicks, int elapsedTicks)>;

class TTrigger : public QObject {
    Q_OBJECT
public:
    static constexpr int MinInterval = 55;

    int Handle() const { return m_handle; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    int Interval() const { return m_interval; }
    void SetInterval(int value);
    int Count() const { return m_count; }
    void SetCount(int value);

private:
    friend class TMPTimerPool;
    TTrigger(TMPTimerPool* pool, int handle, qint64 now);
    void Fire(qint64 now);

    TMPTimerPool* m_pool;
    int m_handle;
    bool m_enabled = false;
    int m_interval = MinInterval;
    int m_count = -1;
    qint64 m_lastFired;
    qint64 m_created;
    TMPTriggerEvent m_event;
};

class TMPTimerPool : public QObject {
    Q_OBJECT
public:
    explicit TMPTimerPool(QObject* owner = nullptr);
    ~TMPTimerPool() override;

    bool DefEnabled() const { return m_defEnabled; }
    void SetDefEnabled(bool value) { m_defEnabled = value; }
    TMPTriggerEvent OnAllTriggers;

    int AddTrigger(int interval, int count, TMPTriggerEvent event);
    int AddTrigger(int interval, TMPTriggerEvent event) { return AddTrigger(interval, -1, std::move(event)); }
    void RemoveTrigger(int handle);
    void SetTriggerInterval(int handle, int interval);
    // Throws EListError "Invalid trigger handle %d" for a handle no trigger has.
    TTrigger& Trigger(int handle) const;
    int TriggerCount() const;

    // Runs each due trigger; the timer calls it on every tick.
    void CheckTriggers();
    // The running timer's period in ms, or 0 when no timer runs.
    int TimerPeriod() const;
    // The millisecond clock the pool reads; tests replace it.
    void SetTickSource(std::function<qint64()> source) { m_ticks = std::move(source); }

private:
    friend class TTrigger;
    int NewTriggerHandle() const;
    void UpdateTimer();
    qint64 Now() const;
    QList<TTrigger*> Triggers() const;

    bool m_defEnabled = true;
    bool m_destroying = false;
    QTimer* m_timer = nullptr;
    std::function<qint64()> m_ticks;
};

} // namespace core
