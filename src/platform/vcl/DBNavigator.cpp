/*
 * Builds a row of four move buttons and keeps their enabled state in step with the dataset reached
 * through a DataLink. A click goes to BtnClick, which moves the dataset, shows an engine refusal
 * in a message box, refreshes the buttons and then runs OnClick. What is enabled is decided in
 * updateButtons alone, run from the link's callbacks, after a click and when the widget is enabled
 * or disabled.
 */
#include "platform/vcl/DBNavigator.h"

#include "platform/bde/Errors.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DataLink.h"
#include "platform/vcl/Dialogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace vcl {

TDBNavigator::TDBNavigator(QWidget* parent) : QWidget(parent), m_link(new DataLink(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Kept in the order of TNavigateBtn: the loop index below is both the slot in m_buttons and
    // the value given to BtnClick, so row 2 must be nbNext.
    const struct {
        QStyle::StandardPixmap icon;
        const char* hint;
        const char* name;
    } looks[] = {
        {QStyle::SP_MediaSkipBackward, "Início do Arquivo", "nbFirst"},
        {QStyle::SP_MediaSeekBackward, "Registro Anterior", "nbPrior"},
        {QStyle::SP_MediaSeekForward, "Próximo Registro", "nbNext"},
        {QStyle::SP_MediaSkipForward, "Final do Arquivo", "nbLast"},
    };
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(looks[i].name));
        b->setIcon(style()->standardIcon(looks[i].icon));
        b->setToolTip(QString::fromUtf8(looks[i].hint));
        // Clicking does not take the focus from the control being edited, so no Exit runs.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        layout->addWidget(b);
        m_buttons[i] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { BtnClick(TNavigateBtn(i)); });
    }
    m_link->OnDataChange = [this] { updateButtons(); };
    m_link->OnStateChange = [this] { updateButtons(); };
    // No source is set yet, so all four buttons start disabled.
    updateButtons();
}

bde::DataSource* TDBNavigator::DataSource() const { return m_link->DataSource(); }
void TDBNavigator::SetDataSource(bde::DataSource* source) { m_link->SetDataSource(source); }

void TDBNavigator::BtnClick(TNavigateBtn button) {
    bde::Table* t = m_link->DataSet();
    if (!t || !t->Active()) return;
    try {
        switch (button) {
        case nbFirst: t->First(); break;
        case nbPrior: t->Prior(); break;
        case nbNext: t->Next(); break;
        case nbLast: t->Last(); break;
        }
    } catch (const bde::EDatabaseError& e) {
        // A failed move skips OnClick, which runs only after a move that did not throw.
        MessageDlg(e.message(), MsgDlgType::mtError, mbOK);
        updateButtons();
        return;
    }
    // Next on the last row moves nothing and tells no control, but the dataset is now at its end.
    updateButtons();
    if (OnClick) OnClick(button);
}

void TDBNavigator::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The widget's own enabled state is part of the test in updateButtons.
    if (event->type() == QEvent::EnabledChange) updateButtons();
}

void TDBNavigator::updateButtons() {
    const bde::Table* t = m_link->DataSet();
    // The null check comes first, and Bof and Eof are asked only when active holds, so t may be
    // null here.
    const bool active = isEnabled() && t && t->Active();
    const bool up = active && !t->Bof();
    const bool down = active && !t->Eof();
    m_buttons[nbFirst]->setEnabled(up);
    m_buttons[nbPrior]->setEnabled(up);
    m_buttons[nbNext]->setEnabled(down);
    m_buttons[nbLast]->setEnabled(down);
}

}  // namespace vcl
