/*
 * Lets code create forms and run routines by class name without including the form's class.
 * Factories and routines sit in two process-wide maps, filled by registration before any lookup;
 * an unknown name gives nullptr or false.
 */
#include "Registry.h"

#include "platform/vcl/Form.h"

#include <QHash>
#include <QPair>

namespace core {

// Built on the first call, so registrations made during another source file's static
// initialisation find it ready.
static QHash<QString, FormFactory>& factories() {
    static QHash<QString, FormFactory> map;
    return map;
}

// A second registration under the same name replaces the first.
void RegisterForm(const QString& className, FormFactory factory) { factories().insert(className, std::move(factory)); }

void UnregisterForm(const QString& className) { factories().remove(className); }

bool IsFormRegistered(const QString& className) { return factories().contains(className); }

static QHash<QPair<QString, int>, RoutineRunner>& routines() {
    static QHash<QPair<QString, int>, RoutineRunner> map;
    return map;
}

void RegisterRoutine(const QString& className, Rotina rotina, RoutineRunner run) {
    routines().insert({className, int(rotina)}, std::move(run));
}

bool HasRoutine(const QString& className, Rotina rotina) {
    return routines().contains({className, int(rotina)});
}

bool RunRoutine(vcl::TForm& tela, const QString& className, Rotina rotina) {
    const auto it = routines().constFind({className, int(rotina)});
    if (it == routines().constEnd()) return false;
    (*it)(tela);
    return true;
}

vcl::TForm* CreateRegisteredForm(const QString& className, QWidget* owner) {
    const auto it = factories().constFind(className);
    if (it == factories().constEnd()) return nullptr;
    vcl::TForm* form = (*it)(owner);
    // Runs only after the factory returns, so callers must not call FormCreate again.
    if (form) form->FormCreate();
    return form;
}

}  // namespace core
