/*
 * Shows a modal month calendar and brings the chosen day back to a masked edit. AttachCalendar
 * wires a button's click to SelectDate, which creates the form, runs it and deletes it; DateOfText
 * turns the edit's text into the starting date. Both functions guard their pointers, because other
 * events run while the dialog is open.
 */
#include "platform/vcl/Calendar.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vcl {

TFCalendario::TFCalendario(QWidget* owner) : TForm(owner) {
    SetCaption(QStringLiteral("Selecione a Data"));
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    auto* layout = new QVBoxLayout(this);
    Calendar = new QCalendarWidget(this);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setGridVisible(true);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    layout->addWidget(Calendar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BT_Ok = new QPushButton(ButtonCaption(mbOK), this);
    BT_Ok->setObjectName(QStringLiteral("BT_Ok"));
    BT_Cancela = new QPushButton(ButtonCaption(mbCancel), this);
    BT_Cancela->setObjectName(QStringLiteral("BT_Cancela"));
    buttons->addWidget(BT_Ok);
    buttons->addWidget(BT_Cancela);
    layout->addLayout(buttons);
    SetButtonModalResult(BT_Ok, mrOk);
    SetButtonModalResult(BT_Cancela, mrCancel);
    SetCancelButton(BT_Cancela);
    SetDefaultButton(BT_Ok);
    // Enter in the calendar or a double click on a day chooses it, as OK does.
    connect(Calendar, &QCalendarWidget::activated, this, [this] { SetModalResult(mrOk); });
}

QDate TFCalendario::Date() const {
    return Calendar->selectedDate();
}

void TFCalendario::SetDate(const QDate& date) {
    // An invalid date, such as that of an empty edit, becomes today.
    Calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
}

std::optional<QDate> SelectDate(QWidget* owner, const QDate& initial) {
    // The dialog can be destroyed together with its owner while ShowModal runs. The QPointer then
    // turns null, and neither the date is read nor the form deleted twice.
    QPointer<TFCalendario> dialog = CreateForm<TFCalendario>(owner);
    dialog->SetDate(initial);
    const int result = dialog->ShowModal();
    std::optional<QDate> chosen;
    if (dialog) {
        if (result == mrOk) chosen = dialog->Date();
        delete dialog.data();
    }
    return chosen;
}

QDate DateOfText(const QString& text) {
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void AttachCalendar(QAbstractButton* button, TMaskEdit* edit, std::function<void()> onChosen) {
    QPointer<TMaskEdit> target(edit);
    // The edit is the connection's context, so the connection ends with it.
    QObject::connect(button, &QAbstractButton::clicked, edit, [button, target, onChosen] {
        if (!target) return;
        const std::optional<QDate> date = SelectDate(button->window(), DateOfText(target->Text()));
        // Checked again because the edit may have gone while the dialog was open.
        if (!target) return;
        if (date) target->SetText(date->toString(QStringLiteral("dd/MM/yyyy")));
        target->activateWindow();
        target->setFocus(Qt::OtherFocusReason);
        // Runs last, so the handler finds the new text in the edit and may move the focus
        // elsewhere.
        if (date && onChosen) onChosen();
    });
}

} // namespace vcl
