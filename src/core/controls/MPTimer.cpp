/*
 * Runs many triggers from a single QTimer. Each trigger is a QObject child of its pool, and that
 * child list is the only register: handles are looked up in it. UpdateTimer sets the timer to the
 * shortest interval among the enabled triggers, or removes it when none is enabled. On each tick
 * CheckTriggers calls Fire on the triggers that are due, and Fire runs the event and counts down.
 */
#include "core/controls/MPTimer.h"

#include "core/controls/CoreErrors.h"
#include "platform/vcl/Dialogs.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace core {

TTrigger::TTrigger(TMPTimerPool* pool, int handle, qint64 now)
    : QObject(pool), m_pool(pool), m_handle(handle), m_lastFired(now), m_created(now) {}

void TTrigger::SetEnabled(bool value) {
    if (value == m_enabled) return;
    m_enabled = value;
    m_pool->UpdateTimer();
}

void TTrigger::SetInterval(int value) {
    // Does not adjust the timer; the pool's methods call UpdateTimer afterwards.
    m_interval = qMax(value, MinInterval);
}

void TTrigger::SetCount(int value) {
    // Zero switches the trigger off and leaves it without a limit for a later start. A negative
    // count is unlimited, since Fire counts down only from positive values.
    if (value == 0) {
        m_count = -1;
        SetEnabled(false);
        return;
    }
    m_count = value;
}

void TTrigger::Fire(qint64 now) {
    const QPointer<TTrigger> self(this);
    if (m_event) {
        try {
            m_event(m_pool, m_handle, static_cast<int>(now - m_lastFired), static_cast<int>(now - m_created));
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            vcl::ShowMessage(e.message());
        } catch (const std::exception& e) {
            vcl::ShowMessage(QString::fromLocal8Bit(e.what()));
        }
    }
    if (!self) return; // the event removed its own trigger
    // Updated after the event, which is passed the time since the previous firing. A failed event
    // still counts.
    m_lastFired = now;
    if (m_count > 0 && --m_count == 0) SetCount(0);
}

TMPTimerPool::TMPTimerPool(QObject* owner) : QObject(owner) {}

TMPTimerPool::~TMPTimerPool() {
    m_destroying = true;
    // Deletes the triggers while the pool's members still exist; the QObject destructor would do
    // it after they are gone.
    qDeleteAll(Triggers());
}

qint64 TMPTimerPool::Now() const {
    if (m_ticks) return m_ticks();
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

QList<TTrigger*> TMPTimerPool::Triggers() const {
    return findChildren<TTrigger*>(Qt::FindDirectChildrenOnly);
}

int TMPTimerPool::NewTriggerHandle() const {
    int handle = 0;
    const QList<TTrigger*> all = Triggers();
    // Repeats until a full pass finds no match, which gives the lowest free handle: 2 when 0, 1
    // and 3 are taken. Handles of removed triggers are used again.
    for (bool used = true; used;) {
        used = false;
        for (const TTrigger* t : all)
            if (t->m_handle == handle) {
                ++handle;
                used = true;
            }
    }
    return handle;
}

int TMPTimerPool::AddTrigger(int interval, int count, TMPTriggerEvent event) {
    auto* trigger = new TTrigger(this, NewTriggerHandle(), Now());
    // Set before SetCount, so that a count of 0 can still switch the trigger off.
    trigger->m_enabled = m_defEnabled;
    trigger->SetInterval(interval);
    trigger->SetCount(count);
    trigger->m_event = std::move(event);
    UpdateTimer();
    return trigger->m_handle;
}

TTrigger& TMPTimerPool::Trigger(int handle) const {
    if (handle >= 0)
        for (TTrigger* t : Triggers())
            if (t->m_handle == handle) return *t;
    throw EListError(QStringLiteral("Invalid trigger handle %1").arg(handle));
}

void TMPTimerPool::RemoveTrigger(int handle) {
    delete &Trigger(handle);
    if (!m_destroying) UpdateTimer();
}

void TMPTimerPool::SetTriggerInterval(int handle, int interval) {
    Trigger(handle).SetInterval(interval);
    UpdateTimer();
}

int TMPTimerPool::TriggerCount() const {
    return static_cast<int>(Triggers().size());
}

int TMPTimerPool::TimerPeriod() const {
    return m_timer ? m_timer->interval() : 0;
}

void TMPTimerPool::UpdateTimer() {
    int period = 0;
    for (const TTrigger* t : Triggers())
        if (t->m_enabled) period = period == 0 ? t->m_interval : qMin(period, t->m_interval);
    if (period == 0) {
        delete m_timer;
        m_timer = nullptr;
        return;
    }
    period = qMax(period, TTrigger::MinInterval);
    // A timer that already has the right period keeps running, so its current wait does not start
    // over.
    if (m_timer && m_timer->interval() == period) return;
    delete m_timer;
    m_timer = new QTimer(this);
    m_timer->setInterval(period);
    connect(m_timer, &QTimer::timeout, this, &TMPTimerPool::CheckTriggers);
    m_timer->start();
}

void TMPTimerPool::CheckTriggers() {
    const qint64 now = Now();
    // An event may remove triggers, its own included; a removed one is skipped.
    QList<QPointer<TTrigger>> all;
    for (TTrigger* t : Triggers())
        all.append(t);
    for (const QPointer<TTrigger>& t : all)
        // A tick may come a little early; 23 ms of slack keeps a trigger from skipping a whole period.
        if (t && t->m_enabled && now - t->m_lastFired >= t->m_interval - 23) t->Fire(now);
    // Called on each tick, even when no trigger was due.
    if (OnAllTriggers) OnAllTriggers(this, -1, 0, 0);
}

} // namespace core
