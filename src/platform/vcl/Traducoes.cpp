#include "platform/vcl/Traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace vcl {

QString PastaDasTraducoes() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool InstalaTraducoes() {
    // Once per process: a second call finds the translator installed.
    static QTranslator* qtbase = nullptr;
    if (qtbase) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_pt_BR"), PastaDasTraducoes())) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    qtbase = t;
    return true;
}

} // namespace vcl
