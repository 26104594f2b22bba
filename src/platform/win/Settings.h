#pragma once
// The installation's settings: one INI file, <root>/c/Sistema/valdora.ini. Keys are "Group/Key".
//
// Keys known so far:
//   Dados/Kalmiro          file of the database behind the alias KALMIRO; default <root>/dados/kalmiro.db.
//                          Workstations on one machine point at the same file.
//   Dados/Impexpp          file of the installation tables behind the alias IMPEXPP; default
//   <root>/dados/impexpp.db. Relogio/Deslocamento   the program clock's offset from the system clock, in
//   milliseconds.
#include <QString>
#include <QVariant>

namespace win {

class Settings {
public:
    Settings() = delete;

    // Every call goes to the file of the current root, so a change of root takes effect at once.
    static QVariant value(const QString& key, const QVariant& def = {});
    // A change is on disk when these return: the file is written aside, checked and renamed into place. A
    // damaged file is never rewritten (it is kept for a person to mend) and a write the disk refuses
    // leaves the old file; both give false, with the message for the user in `error`.
    static bool setValue(const QString& key, const QVariant& value, QString* error = nullptr);
    static bool remove(const QString& key, QString* error = nullptr);
    static QString fileName();
    // Reads the file again on the next call, whatever its stamp says.
    static void sync();
    // Moves whenever what the settings hold may have changed: another root, or the file came, went or
    // changed. Costs one stat while the file stays as it was: the file's name is the one last found under
    // the root (a folder renamed to another case is followed by the next value()).
    static quint64 revision();
    // Empty when the file is absent or reads whole; else the message naming it and its first bad line.
    static QString damage();

    // Absolute path of the database file. A setting written as a Windows path ("c:\Dados\kalmiro.db")
    // is mapped into the root; a relative one is taken from the root.
    static QString dataFile();
    // The database file behind an alias: key "Dados/<alias>", default <root>/dados/<alias in lower case>.db.
    static QString databaseFile(const QString& alias);
};

} // namespace win
