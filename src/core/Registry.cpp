#include "Registry.h"

#include "platform/vcl/Form.h"

#include <QHash>

namespace core {

static QHash<QString, FormFactory>& factories() {
    static QHash<QString, FormFactory> map;
    return map;
}

void RegisterForm(const QString& className, FormFactory factory) { factories().insert(className, std::move(factory)); }

void UnregisterForm(const QString& className) { factories().remove(className); }

bool IsFormRegistered(const QString& className) { return factories().contains(className); }

vcl::TForm* CreateRegisteredForm(const QString& className, QWidget* owner) {
    const auto it = factories().constFind(className);
    if (it == factories().constEnd()) return nullptr;
    vcl::TForm* form = (*it)(owner);
    if (form) form->FormCreate();
    return form;
}

}  // namespace core
