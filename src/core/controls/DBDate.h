#pragma once
// A masked edit bound to a date field: completes partial dates from today's date, checks the day against
// the month and writes the date into the field. The binding is the data edit's; what differs is the mask,
// the keys, how the text becomes a date and the check on leaving. UpdateRecord raises core::EAbort for a
// rejected date, so that the post stops.
#include "platform/vcl/DBControls.h"

#include <QDate>

#include <functional>

namespace core {

class TDBDateEdit : public vcl::TDBEdit {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget* parent = nullptr);

    bool AssumeDefault() const { return m_assumeDefault; }
    void SetAssumeDefault(bool value) { m_assumeDefault = value; }
    QChar BaseChar() const { return m_baseChar; }
    void SetBaseChar(QChar value);
    bool Century() const { return m_century; }
    void SetCentury(bool value);
    // Called when a date is rejected; without a handler the control beeps.
    std::function<void(TDBDateEdit* sender)> OnDateError;

    // The day partial dates are completed from; the program's clock unless fixed.
    QDate Today() const;
    void SetToday(const QDate& day) { m_today = day; }

    // "dd/mm/yyyy" (with the given separator) from a typed text.
    static QString Normalize(const QString& text, QChar separator, const QDate& today);
    // No digit 1 to 9: "00/00/0000" and the blank mask are empty.
    static bool IsEmptyText(const QString& text);
    // A normalised text naming a real day.
    static bool IsValidDate(const QString& normalized, QChar separator);
    // The normalised text completed from today and formatted as the control shows it.
    static QString Complete(const QString& normalized, QChar separator, const QDate& today, bool century);
    // The program's date separator.
    static QChar DateSeparator();

    // Completes the date in the edit and writes it; a rejected date keeps the focus. The engine's refusal
    // is thrown as bde::EDatabaseError.
    bool CanExit() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void load() override;
    void writeField() override;
    void textTyped() override;

private:
    void ApplyMask();
    void Reject();
    bool BeginEdit();

    bool m_assumeDefault = true;
    QChar m_baseChar = QLatin1Char('_');
    bool m_century = true;
    QDate m_today;
    bool m_selectOnClick = false;
};

} // namespace core
