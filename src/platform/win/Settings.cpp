#include "Settings.h"

#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace win {

QString Settings::fileName() {
    return mapPath(QStringLiteral("c:\\Sistema\\valdora.ini"));
}

QVariant Settings::value(const QString& key, const QVariant& def) {
    return QSettings(fileName(), QSettings::IniFormat).value(key, def);
}

void Settings::setValue(const QString& key, const QVariant& value) {
    const QString file = fileName();
    ensureFolder(QFileInfo(file).absolutePath());
    QSettings(file, QSettings::IniFormat).setValue(key, value);
}

void Settings::remove(const QString& key) {
    QSettings(fileName(), QSettings::IniFormat).remove(key);
}

void Settings::sync() {
    QSettings(fileName(), QSettings::IniFormat).sync();
}

QString Settings::dataFile() { return databaseFile(QStringLiteral("Kalmiro")); }

QString Settings::databaseFile(const QString& alias) {
    const QString set = value(QStringLiteral("Dados/") + alias).toString().trimmed();
    if (set.isEmpty()) return rootFolder() + QStringLiteral("/dados/") + alias.toLower() + QStringLiteral(".db");
    const bool windowsStyle =
        set.contains(QLatin1Char('\\')) || (set.size() >= 2 && set.at(1) == QLatin1Char(':'));
    if (windowsStyle) return mapPath(set);
    if (QDir::isAbsolutePath(set)) return QDir::cleanPath(set);
    return QDir::cleanPath(rootFolder() + QLatin1Char('/') + set);
}

} // namespace win
