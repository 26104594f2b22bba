/*
 * Finds the open screen that asked for a lookup and writes the chosen value into one of its
 * widgets. The write depends on the search: with no matching screen, or no matching widget of a
 * supported kind, it returns false and changes nothing. The other helpers stand alone, one
 * fetching the dataset behind a named data source, the other upper-casing a line edit during
 * typing.
 */
#include "Chamadores.h"

#include "platform/bde/DataSource.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/MaskEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace masterdata {

namespace {

// A screen is named by its class ("TVenda_balcao") or by its form name, the class's without the T
// ("Venda_balcao"), which is what the screens themselves carry.
bool eDaClasse(const QObject* o, const QStringList& classes) {
    const QString nome = o->objectName();
    return !nome.isEmpty() && (classes.contains(nome) || classes.contains(QLatin1Char('T') + nome));
}

} // namespace

QWidget* TelaChamadoraAberta(QWidget* dono, const QStringList& classes) {
    for (QWidget* w = dono; w; w = w->parentWidget())
        if (eDaClasse(w, classes)) return w;
    for (QObject* o = dono; o; o = o->parent())
        if (o->isWidgetType() && eDaClasse(o, classes)) return static_cast<QWidget*>(o);
    // Reached only when no owner matches. allWidgets() has no defined order, so only the owner
    // chain can tell two matching forms apart.
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<vcl::TForm*>(w) && eDaClasse(w, classes)) return w;
    return nullptr;
}

bool EscreveNoChamador(QWidget* dono, const QStringList& classes, const QString& campo,
                       const QString& valor) {
    QWidget* tela = TelaChamadoraAberta(dono, classes);
    if (!tela) return false;
    QWidget* alvo = nullptr;
    for (QWidget* w : tela->findChildren<QWidget*>())
        if (w->objectName().compare(campo, Qt::CaseInsensitive) == 0) {
            alvo = w;
            break;
        }
    // With no widget of that name alvo is null, every cast yields null and the chain ends in
    // false.
    if (auto* m = qobject_cast<vcl::TMaskEdit*>(alvo))
        m->SetText(valor);
    else if (auto* e = qobject_cast<QLineEdit*>(alvo))
        e->setText(valor);
    else if (auto* l = qobject_cast<QLabel*>(alvo))
        l->setText(valor);
    else if (auto* cb = qobject_cast<QComboBox*>(alvo); cb && cb->isEditable())
        cb->setEditText(valor);
    else
        return false;
    if (alvo->focusPolicy() != Qt::NoFocus) alvo->setFocus();
    return true;
}

bde::Table* TabelaDaTela(QWidget* tela, const QString& fonte) {
    if (!tela) return nullptr;
    auto* ds = tela->findChild<bde::DataSource*>(fonte);
    return ds ? ds->DataSet() : nullptr;
}

void DigitaMaiusculas(QLineEdit* edit) {
    // textEdited fires for user edits only, so the setText() below does not re-enter this handler.
    // That call moves the cursor to the end, hence the saved position.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        const QString m = t.toUpper();
        if (m == t) return;
        const int c = edit->cursorPosition();
        edit->setText(m);
        edit->setCursorPosition(c);
    });
}

} // namespace masterdata
