/*
 * Ties Qt widgets to a field of a dataset. Each control holds a DataLink whose OnDataChange shows
 * the field's value again. The edit and the memo put the dataset in edit state before a key
 * changes the text, pass typing on through WriteThrough and settle it in CanExit. The one-click
 * controls write through writeNow and then load again, so that they show what the field really
 * holds. Where a control has m_loading, it marks changes made by the program, which must not be
 * written back as if the user had made them.
 */
#include "platform/vcl/DBControls.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DataLink.h"
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace vcl {

// A static inside the function is built on first use, so a reader can be set during program start
// whatever the order in which files are initialised.
static PictureReader& pictureReader() {
    static PictureReader reader;
    return reader;
}

void SetPictureReader(PictureReader reader) { pictureReader() = std::move(reader); }

QImage ReadPicture(const QByteArray& bytes) {
    // Without a reader set, Qt's own decoders are used; bytes they cannot read give a null image.
    if (pictureReader()) return pictureReader()(bytes);
    return QImage::fromData(bytes);
}


namespace {

// Keys that change the text of an edit (movement, selection and copying do not).
bool editsText(const QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo) ||
        e->matches(QKeySequence::Redo))
        return true;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) return true;
    // Tested after the shortcuts and the deleting keys, which may carry Ctrl themselves: Ctrl+V
    // and Ctrl+Backspace count as edits, Ctrl+A does not.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString t = e->text();
    return !t.isEmpty() && t[0].isPrint();
}

// The form whose Exit handling covers the widget: the nearest form above it in its window.
const TForm* formOf(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        // The form test comes before the window test because a form can itself be the window.
        if (auto* f = qobject_cast<const TForm*>(w)) return f;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

void reportError(const bde::EDatabaseError& e) {
    MessageDlg(e.message(), MsgDlgType::mtError, mbOK);
}

QString stripAccelerator(QString caption);

// The caption the user reads beside a control: its label's text, without the accelerator and colon.
QString rotuloDe(const QWidget* control) {
    const QWidget* janela = control->window();
    for (const QLabel* l : janela->findChildren<QLabel*>())
        if (l->buddy() == control) {
            // "&Nome:" becomes "Nome". The first label found with this control as its buddy
            // decides.
            QString texto = stripAccelerator(l->text()).trimmed();
            if (texto.endsWith(QLatin1Char(':'))) texto.chop(1);
            return texto.trimmed();
        }
    return {};
}

// A refusal of what was typed in a control names the field as the user knows it, by its label.
void reportError(const bde::EDatabaseError& e, const DataLink& link, const QWidget* control) {
    QString texto = e.message();
    const QString campo = link.FieldName();
    const QString rotulo = control ? rotuloDe(control) : QString();
    // The field name is replaced as a whole word, so COD is left alone inside CODIGO, and escaped
    // so that its punctuation is not read as a pattern. Without a label the engine's message is
    // shown unchanged.
    if (!campo.isEmpty() && !rotulo.isEmpty())
        texto.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(campo))),
                      QLatin1Char('"') + rotulo + QLatin1Char('"'));
    MessageDlg(texto, MsgDlgType::mtError, mbOK);
}

// Puts the dataset in edit state for the user; false (the engine's refusal reported) when it cannot.
bool editOrReport(DataLink& link) {
    try {
        // Edit can also answer false without throwing; the caller then gets false and no message
        // appears.
        return link.Edit();
    } catch (const bde::EDatabaseError& e) {
        reportError(e);
        return false;
    }
}

// The pending value goes into the field as the control is left; a refusal is reported and the focus
// stays.
bool updateOrStay(DataLink& link, QWidget* control) {
    try {
        // The message is shown first and the focus set afterwards, so that the control has it once
        // the message is closed.
        link.UpdateRecordEditing();
        return true;
    } catch (const bde::EDatabaseError& e) {
        reportError(e, link, control);
        control->setFocus(Qt::OtherFocusReason);
        return false;
    }
}

// A one-click control: the dataset goes into edit state and the value is written at once. False when the
// field cannot be written (the control then shows the field's value again).
bool writeNow(DataLink& link, bool readOnly, const std::function<void(bde::Field&)>& write) {
    // Stops before the field is dereferenced: the write below runs only after Edit has answered
    // true. A read-only control is refused silently.
    if (readOnly || !editOrReport(link)) return false;
    try {
        write(*link.Field());
        return true;
    } catch (const bde::EDatabaseError& e) {
        reportError(e);
        return false;
    }
}

QString stripAccelerator(QString caption) {
    // "&&" is a literal ampersand; a single "&" marks the accelerator.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

}  // namespace

// ---- TDBEdit ----

TDBEdit::TDBEdit(QWidget* parent) : TMaskEdit(parent), m_link(new DataLink(this)) {
    // The three callbacks are the link's whole way into the edit: show the value, follow the
    // dataset's state, and write the text to the field when the link asks for it.
    m_link->OnDataChange = [this] { load(); };
    m_link->OnStateChange = [this] { updateReadOnly(); };
    m_link->OnUpdateData = [this] { writeField(); };
    QLineEdit::setReadOnly(true);
    // textEdited does not fire for setText, but setting a masked text may pass through editing
    // code, so m_loading is tested as well.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_loading) textTyped();
    });
}

void TDBEdit::textTyped() {
    // Taken before the first keystroke is written through, while the field still holds the old
    // value; later keystrokes keep it. Esc puts this value back.
    if (!m_link->Modified()) m_original = Field() ? Field()->Value() : QVariant();
    m_link->WriteThrough();
}

bde::DataSource* TDBEdit::DataSource() const { return m_link->DataSource(); }
void TDBEdit::SetDataSource(bde::DataSource* source) { m_link->SetDataSource(source); }
QString TDBEdit::DataField() const { return m_link->FieldName(); }
void TDBEdit::SetDataField(const QString& name) { m_link->SetFieldName(name); }
bde::Field* TDBEdit::Field() const { return m_link->Field(); }
bool TDBEdit::Modified() const { return m_link->Modified(); }

void TDBEdit::SetReadOnly(bool on) {
    m_readOnly = on;
    updateReadOnly();
}

void TDBEdit::SetMaxLength(int n) {
    m_maxLength = n;
    // load works out the effective length, in which 0 or less means the field's own width.
    load();
}

void TDBEdit::updateReadOnly() {
    // m_readOnly is what the caller asked for, while the line edit's own flag is the effective
    // state. Keeping them apart lets the edit open again when the dataset allows changes, without
    // losing the caller's wish.
    QLineEdit::setReadOnly(m_readOnly || !m_link->CanModify());
}

void TDBEdit::show(const QString& text) {
    // An unchanged text is left alone, which keeps the cursor and the selection. A masked edit
    // makes its comparison further down.
    if (QLineEdit::text() == text && Mask().isEmpty()) return;
    m_loading = true;
    if (Mask().isEmpty()) {
        QLineEdit::setText(text);
        // Back to the start, so that a text longer than the edit shows its beginning.
        if (!hasFocus()) setCursorPosition(0);
    } else {
        // Compared through the mask: a stored value has lost its trailing blanks.
        vcl::EditMask shown(EditMask());
        shown.setText(text);
        if (shown.text() != Text()) SetText(text);
    }
    m_loading = false;
}

// Brings the edit in line with the field in a fixed order: read-only state, mask, length, text.
// The mask comes first because it decides whether a length applies and how the text is compared.
void TDBEdit::load() {
    updateReadOnly();
    const bde::Field* f = m_link->Field();
    const QString mask = f ? f->EditMask : QString();
    if (mask != EditMask()) {
        m_loading = true;
        SetEditMask(mask);
        m_loading = false;
    }
    if (Mask().isEmpty()) {
        const int width = f && f->DataType() == bde::FieldType::Alpha ? f->Size() : 0;
        // Setting the length re-sets the text and drops the selection: only when it changes.
        const int length = m_maxLength > 0 ? m_maxLength : width > 0 ? width : 32767;
        if (maxLength() != length) setMaxLength(length);
    }
    if (!f) {
        show(QString());
        return;
    }
    // Text still being typed is not replaced by what the field holds.
    if (m_link->Modified()) return;
    // A masked field always shows through its mask; the display format is for the unfocused edit, and for
    // one that only shows its value ("0,00", never "0", when the cashier's Tab passes over the change).
    show((hasFocus() && !isReadOnly()) || !Mask().isEmpty() ? f->AsString() : f->DisplayText());
}

void TDBEdit::writeField() {
    bde::Field* f = m_link->Field();
    if (!f) return;
    const QString text = Text();
    // Blank input clears the field instead of storing blanks. With a mask the mask itself decides,
    // since its literals, such as the slashes of a date, keep the text from being empty.
    if (Mask().isEmpty() ? text.trimmed().isEmpty() : Mask().isBlank())
        f->Clear();
    else
        f->SetAsString(text);
}

void TDBEdit::UpdateRecord() {
    m_link->UpdateRecordEditing();
}

bool TDBEdit::CanExit() {
    if (!updateOrStay(*m_link, this)) {
        // The refused text is selected, so the next key typed replaces it.
        selectAll();
        return false;
    }
    // Once accepted, the text is shown again as the field now holds it.
    load();
    return true;
}

bool TDBEdit::beginEdit() {
    // The read-only test comes first, so a key in a closed edit does not bring up an engine
    // message.
    return !isReadOnly() && editOrReport(*m_link);
}

void TDBEdit::keyPressEvent(QKeyEvent* event) {
    // Esc is taken here only while there is typing to undo; otherwise it goes on to the base class
    // like other non-editing keys.
    if (event->key() == Qt::Key_Escape && m_link->Modified()) {
        // The typing already reached the field; Esc takes it back.
        if (bde::Field* f = Field(); f && m_link->Editing()) {
            try {
                f->SetValue(m_original);
            } catch (const bde::EDatabaseError&) {
            }
        }
        m_link->Reset();
        selectAll();
        // Accepting the key keeps it from the parent widgets, so the Esc that undoes typing does
        // not also cancel the form.
        event->accept();
        return;
    }
    if (!editsText(event)) {
        TMaskEdit::keyPressEvent(event);
        return;
    }
    if (!beginEdit()) {
        event->accept();
        return;
    }
    // The case is changed before the base class sees the key, so the mask and the length check
    // work on the final character.
    const QString typed = event->text();
    const QString cased = m_charCase == ecUpperCase   ? typed.toUpper()
                          : m_charCase == ecLowerCase ? typed.toLower()
                                                      : typed;
    if (cased != typed) {
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), cased, event->isAutoRepeat(),
                           event->count());
        TMaskEdit::keyPressEvent(&replaced);
        // The base class judged the copy; its verdict goes back to the real event, which Qt uses
        // to decide whether the parent gets the key.
        event->setAccepted(replaced.isAccepted());
        return;
    }
    TMaskEdit::keyPressEvent(event);
}

void TDBEdit::focusInEvent(QFocusEvent* event) {
    // Before the line edit selects the text on a Tab, so the selection covers the edit text.
    if (!m_link->Modified()) load();
    TMaskEdit::focusInEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent* event) {
    TMaskEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    // A context menu or a switch to another window takes the focus only for a while, so nothing is
    // checked or reformatted.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
    const QWidget* now = QApplication::focusWidget();
    if (!now || now->window() != window()) return;  // another window took the focus: not an exit
    // Left untouched: back to its display format (a field a handler changed while it had the focus).
    if (!m_link->Modified()) load();
    // Inside a form, the form asks CanExit before its Exit handlers, and only for a move within it.
    if (formOf(this)) return;
    // Outside a form, the check runs once the focus has settled.
    QTimer::singleShot(0, this, [this] {
        // The focus may have come back in the meantime. The edit is the timer's context, so the
        // call is dropped if the edit is deleted first.
        if (hasFocus()) return;
        try {
            CanExit();
        } catch (const bde::EDatabaseError&) {
            // An edit that passes the engine's refusal on has nobody to pass it to here.
        }
    });
}

// ---- TDBText ----

TDBText::TDBText(QWidget* parent) : QLabel(parent), m_link(new DataLink(this)) {
    m_link->OnDataChange = [this] {
        const bde::Field* f = m_link->Field();
        setText(f ? f->DisplayText() : QString());
    };
    // Field contents that look like markup are shown literally instead of being rendered.
    setTextFormat(Qt::PlainText);
}

bde::DataSource* TDBText::DataSource() const { return m_link->DataSource(); }
void TDBText::SetDataSource(bde::DataSource* source) { m_link->SetDataSource(source); }
QString TDBText::DataField() const { return m_link->FieldName(); }
void TDBText::SetDataField(const QString& name) { m_link->SetFieldName(name); }

void TDBText::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press released outside the label is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

// ---- TDBMemo ----

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent), m_link(new DataLink(this)) {
    m_link->OnDataChange = [this] { load(); };
    m_link->OnStateChange = [this] { updateReadOnly(); };
    m_link->OnUpdateData = [this] {
        if (bde::Field* f = m_link->Field()) f->SetAsString(toPlainText());
    };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when the program sets the text, unlike the line edit's
        // textEdited, so m_loading is what keeps load from writing the field.
        if (!m_loading) m_link->WriteThrough();
    });
    QPlainTextEdit::setReadOnly(true);
}

bde::DataSource* TDBMemo::DataSource() const { return m_link->DataSource(); }
void TDBMemo::SetDataSource(bde::DataSource* source) { m_link->SetDataSource(source); }
QString TDBMemo::DataField() const { return m_link->FieldName(); }
void TDBMemo::SetDataField(const QString& name) { m_link->SetFieldName(name); }
bool TDBMemo::Modified() const { return m_link->Modified(); }

void TDBMemo::SetReadOnly(bool on) {
    m_readOnly = on;
    updateReadOnly();
}

void TDBMemo::updateReadOnly() {
    QPlainTextEdit::setReadOnly(m_readOnly || !m_link->CanModify());
}

void TDBMemo::load() {
    updateReadOnly();
    if (m_link->Modified()) return;
    const bde::Field* f = m_link->Field();
    const QString text = f ? f->AsString() : QString();
    // setPlainText drops the cursor position and the undo history, so an equal text is not set
    // again.
    if (text == toPlainText()) return;
    m_loading = true;
    setPlainText(text);
    m_loading = false;
}

void TDBMemo::UpdateRecord() {
    m_link->UpdateRecordEditing();
}

bool TDBMemo::CanExit() {
    return updateOrStay(*m_link, this);
}

void TDBMemo::keyPressEvent(QKeyEvent* event) {
    // Return and Enter insert a line here, but their text is not printable, so editsText does not
    // count them.
    const bool edits = editsText(event) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // In a read-only memo the key goes on to the base class, which still scrolls and copies with
    // it.
    if (edits && !isReadOnly() && !editOrReport(*m_link)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TDBMemo::insertFromMimeData(const QMimeData* source) {
    // Pasting from the context menu and dropping text arrive here without a key press, so the edit
    // state has to be asked for again. On refusal nothing is inserted.
    if (editOrReport(*m_link)) QPlainTextEdit::insertFromMimeData(source);
}

// ---- TDBCheckBox ----

TDBCheckBox::TDBCheckBox(QWidget* parent) : QCheckBox(parent), m_link(new DataLink(this)) {
    m_link->OnDataChange = [this] { load(); };
}

bde::DataSource* TDBCheckBox::DataSource() const { return m_link->DataSource(); }
void TDBCheckBox::SetDataSource(bde::DataSource* source) { m_link->SetDataSource(source); }
QString TDBCheckBox::DataField() const { return m_link->FieldName(); }
void TDBCheckBox::SetDataField(const QString& name) { m_link->SetFieldName(name); }

void TDBCheckBox::SetValueChecked(const QString& v) {
    // May list several values separated by ";". Any of them checks the box, and the first is the
    // one written.
    m_checked = v;
    load();
}

void TDBCheckBox::SetValueUnchecked(const QString& v) {
    m_unchecked = v;
    load();
}

void TDBCheckBox::load() {
    const bde::Field* f = m_link->Field();
    bool on = false;
    if (f && f->DataType() == bde::FieldType::Logical) {
        on = f->AsBoolean();
    } else if (f) {
        const QString value = f->AsString().trimmed();
        // With "S;Sim", a field holding "sim" checks the box, while ticking it writes "S". A value
        // found in neither list leaves the box unchecked.
        for (const QString& v : m_checked.split(QLatin1Char(';')))
            if (v.trimmed().compare(value, Qt::CaseInsensitive) == 0) on = true;
    }
    // setChecked does not go through nextCheckState, so showing a value writes nothing.
    setChecked(on);
}

// Qt calls this for a user's click. The base class is not called: the box changes through load,
// after the field has been written or refused.
void TDBCheckBox::nextCheckState() {
    const bool on = !isChecked();
    const QString first = (on ? m_checked : m_unchecked).section(QLatin1Char(';'), 0, 0);
    writeNow(*m_link, m_readOnly, [on, first](bde::Field& f) {
        if (f.DataType() == bde::FieldType::Logical)
            f.SetAsBoolean(on);
        else
            f.SetAsString(first);
    });
    // The box shows what the field holds, written or not.
    load();
}

// ---- TDBRadioGroup ----

TDBRadioGroup::TDBRadioGroup(QWidget* parent)
    : QGroupBox(parent), m_link(new DataLink(this)), m_group(new QButtonGroup(this)),
      m_grid(new QGridLayout(this)) {
    m_link->OnDataChange = [this] { load(); };
    // idClicked reports clicks and not setChecked, so load can set the buttons without writing the
    // field.
    connect(m_group, &QButtonGroup::idClicked, this, &TDBRadioGroup::userClicked);
}

bde::DataSource* TDBRadioGroup::DataSource() const { return m_link->DataSource(); }
void TDBRadioGroup::SetDataSource(bde::DataSource* source) { m_link->SetDataSource(source); }
QString TDBRadioGroup::DataField() const { return m_link->FieldName(); }
void TDBRadioGroup::SetDataField(const QString& name) { m_link->SetFieldName(name); }

void TDBRadioGroup::SetItems(const QStringList& captions) {
    m_items = captions;
    // A deleted button takes itself out of the group and the grid. The new ones get their position
    // as id, which ItemIndex and userClicked use as the item's index.
    for (QRadioButton* b : std::as_const(m_buttons)) delete b;
    m_buttons.clear();
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], this);
        m_group->addButton(b, i);
        m_buttons << b;
    }
    layoutButtons();
    load();
}

void TDBRadioGroup::SetValues(const QStringList& values) {
    m_values = values;
    load();
}

void TDBRadioGroup::SetColumns(int n) {
    // At least one column, since layoutButtons divides by this number.
    m_columns = qMax(1, n);
    layoutButtons();
}

void TDBRadioGroup::layoutButtons() {
    // Items fill the first column top to bottom, then the next.
    const int rows = (int(m_buttons.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_grid->removeWidget(m_buttons[i]);
        m_grid->addWidget(m_buttons[i], rows ? i % rows : 0, rows ? i / rows : 0);
    }
}

QRadioButton* TDBRadioGroup::Buttons(int i) const { return m_buttons.value(i); }

QString TDBRadioGroup::ItemValue(int i) const {
    // An item with no value of its own, or an empty one, stands for its caption: "&Dinheiro" is
    // stored as "Dinheiro".
    if (i < m_values.size() && !m_values[i].isEmpty()) return m_values[i];
    return stripAccelerator(m_items.value(i));
}

int TDBRadioGroup::ItemIndex() const { return m_group->checkedId(); }

void TDBRadioGroup::load() {
    const bde::Field* f = m_link->Field();
    const QString value = f ? f->AsString().trimmed() : QString();
    int found = -1;
    // A null field selects nothing, even if some item's value is empty. With equal values the
    // first item wins.
    for (int i = 0; f && !f->IsNull() && i < m_items.size() && found < 0; ++i)
        if (ItemValue(i).trimmed().compare(value, Qt::CaseInsensitive) == 0) found = i;
    // An exclusive group cannot show "none" by unchecking its checked button.
    m_group->setExclusive(false);
    for (int i = 0; i < m_buttons.size(); ++i) m_buttons[i]->setChecked(i == found);
    m_group->setExclusive(true);
}

void TDBRadioGroup::userClicked(int index) {
    const QString value = ItemValue(index);
    const bool written = writeNow(*m_link, m_readOnly, [value](bde::Field& f) { f.SetAsString(value); });
    // After a refused write this moves the mark back to the item the field holds. It runs before
    // the signal, so handlers see the settled ItemIndex.
    load();
    if (written) emit clicked(index);
}

// ---- TDBSpinEdit ----

TDBSpinEdit::TDBSpinEdit(QWidget* parent) : QSpinBox(parent), m_link(new DataLink(this)) {
    m_link->OnDataChange = [this] { load(); };
    connect(this, &QSpinBox::valueChanged, this, &TDBSpinEdit::userChanged);
}

bde::DataSource* TDBSpinEdit::DataSource() const { return m_link->DataSource(); }
void TDBSpinEdit::SetDataSource(bde::DataSource* source) { m_link->SetDataSource(source); }
QString TDBSpinEdit::DataField() const { return m_link->FieldName(); }
void TDBSpinEdit::SetDataField(const QString& name) { m_link->SetFieldName(name); }

void TDBSpinEdit::load() {
    const bde::Field* f = m_link->Field();
    m_loading = true;
    // setValue forces the number into the spin box's range and fires valueChanged. Without
    // m_loading, a field of 150 shown in a box ending at 99 would be overwritten with 99. With no
    // field the minimum is shown.
    setValue(f ? f->AsInteger() : minimum());
    m_loading = false;
}

void TDBSpinEdit::userChanged(int value) {
    if (m_loading) return;
    const bde::Field* f = m_link->Field();
    // A value the field already holds does not put the dataset in edit state. A null field is
    // written even when its AsInteger equals the value, because null and 0 differ.
    if (f && !f->IsNull() && f->AsInteger() == value) return;
    writeNow(*m_link, false, [value](bde::Field& field) { field.SetAsInteger(value); });
    load();
}

// ---- TDBComboBox ----

TDBComboBox::TDBComboBox(QWidget* parent) : QComboBox(parent), m_link(new DataLink(this)) {
    setEditable(false);
    m_link->OnDataChange = [this] { load(); };
    // activated fires for a user's choice and not for setCurrentIndex, so load needs no guard flag
    // here.
    connect(this, &QComboBox::activated, this, &TDBComboBox::userChose);
}

bde::DataSource* TDBComboBox::DataSource() const { return m_link->DataSource(); }
void TDBComboBox::SetDataSource(bde::DataSource* source) { m_link->SetDataSource(source); }
QString TDBComboBox::DataField() const { return m_link->FieldName(); }
void TDBComboBox::SetDataField(const QString& name) { m_link->SetFieldName(name); }

void TDBComboBox::SetItems(const QStringList& items) {
    clear();
    addItems(items);
    // Filling an empty combo box makes Qt select the first item; load puts the field's own value
    // back.
    load();
}

void TDBComboBox::load() {
    const bde::Field* f = m_link->Field();
    const QString value = f ? f->AsString() : QString();
    // The whole text must match, case included. A value missing from the list shows no selection
    // instead of a wrong one, and the field keeps it.
    setCurrentIndex(value.isEmpty() ? -1 : findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

void TDBComboBox::userChose(int index) {
    const QString text = itemText(index);
    writeNow(*m_link, m_readOnly, [text](bde::Field& f) { f.SetAsString(text); });
    load();
}

// ---- TDBImage ----

TDBImage::TDBImage(QWidget* parent) : QLabel(parent), m_link(new DataLink(this)) {
    setAlignment(Qt::AlignCenter);
    // An explicit minimum overrides the one Qt derives from the pixmap, so a large picture does
    // not stop the label from shrinking.
    setMinimumSize(1, 1);
    m_link->OnDataChange = [this] { load(); };
}

bde::DataSource* TDBImage::DataSource() const { return m_link->DataSource(); }
void TDBImage::SetDataSource(bde::DataSource* source) { m_link->SetDataSource(source); }
QString TDBImage::DataField() const { return m_link->FieldName(); }
void TDBImage::SetDataField(const QString& name) { m_link->SetFieldName(name); }

void TDBImage::SetStretch(bool on) {
    m_stretch = on;
    paintPicture();
}

void TDBImage::load() {
    const bde::Field* f = m_link->Field();
    // Dropped first, so a null field or bytes that give no image leave the label empty instead of
    // showing the previous record's picture.
    m_picture = QPixmap();
    if (f && !f->IsNull()) m_picture = QPixmap::fromImage(ReadPicture(f->AsBytes()));
    paintPicture();
}

void TDBImage::paintPicture() {
    if (m_picture.isNull()) {
        clear();
        return;
    }
    if (!m_stretch) {
        setPixmap(m_picture);
        return;
    }
    // Scaled from the full-size m_picture every time, so repeated resizing does not wear the image
    // down. The proportions follow the label, not the picture.
    setPixmap(m_picture.scaled(contentsRect().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void TDBImage::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (m_stretch) paintPicture();
}

bool TDBImage::LoadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    // Decoded before anything is written, so a file that gives no picture does not reach the field
    // or put the dataset in edit state.
    if (ReadPicture(bytes).isNull()) return false;
    const bool written = writeNow(*m_link, false, [&bytes](bde::Field& f) { f.SetAsBytes(bytes); });
    // Shows what the field holds, which after a refused write is the earlier picture.
    load();
    return written;
}

}  // namespace vcl
