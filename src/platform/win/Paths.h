#pragma once
// Where the Windows paths the system speaks of live on this machine: every drive is a folder under the
// workstation's root, and names match whatever their case, as they do on Windows.
#include <QString>

namespace win {

// VALDORA_ROOT when set and not empty, else the user's data folder + "/valdora". Created when missing;
// read again on each call, so a change of the variable takes effect at once.
QString rootFolder();

// "c:\Sistema\Aliquotas.txt" -> <root>/c/Sistema/Aliquotas.txt. A path without a drive is on drive C;
// "\" and "/" both separate. Existing components are matched case-insensitively against the disk;
// ".." stops at the drive folder, so no input reaches outside the root. A host path already inside the
// root comes back as given.
QString mapPath(const QString& windowsPath);

// <root>/c/Sistema, the program's own folder.
QString programFolder();

// <root>/saidas, where the outputs mapped to files and the page printer's PDF go; created when missing.
QString outputsFolder();

// <root>/<letter in lower case>; empty for anything but a letter A..Z.
QString driveFolder(QChar letter);

// Creates the folder and its parents; true when it exists as a folder afterwards.
bool ensureFolder(const QString& hostPath);

} // namespace win
