#pragma once

#include "platform/vcl/Form.h"

#include <QDate>

#include <optional>

class QAbstractButton;
class QCalendarWidget;
class QPushButton;

namespace vcl {

class TMaskEdit;

// The calendar dialog "Selecione a Data": a month calendar with "OK" and "Cancelar". Enter or a double
// click on a day chooses it; Esc cancels.
class TFCalendario : public TForm {
    Q_OBJECT
public:
    explicit TFCalendario(QWidget* owner = nullptr);

    QDate Date() const;
    void SetDate(const QDate& date);

    QCalendarWidget* Calendar;
    QPushButton* BT_Ok;
    QPushButton* BT_Cancela;
};

// Opens the dialog on the given date (today when it is not valid); the chosen date, or nothing on Cancel.
std::optional<QDate> SelectDate(QWidget* owner, const QDate& initial);

// A date as a masked date edit holds it ("dd/mm/yyyy"); invalid when the text is no such date.
QDate DateOfText(const QString& text);

// The calendar button of a date edit: a click opens the dialog on the edit's date (today when it holds no
// valid date); a chosen date is written into the edit as "dd/mm/yyyy". Either way the focus goes back to
// the edit. OnChosen runs after a date was written.
void AttachCalendar(QAbstractButton* button, TMaskEdit* edit, std::function<void()> onChosen = {});

} // namespace vcl
