#pragma once
// The picture formats the program reads beyond Qt's own: each registers a loader under its file extension.
// Everything that shows a picture from bytes or a file loads it through here.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace core {

using PictureLoader = std::function<QImage(const QByteArray& bytes, QString* error)>;

// Registers (or replaces) the loader of an extension such as "GIF"; `signature` is the start of the
// bytes by which the format is recognised when the extension is not known.
void RegisterFileFormat(const QString& extension, const QString& description, const QByteArray& signature,
                        PictureLoader loader);
// The description of a registered extension (any case), or empty.
QString FileFormatDescription(const QString& extension);

// Reads a picture: by the extension's loader when one is registered, else by the signature, else by Qt's
// readers. A null image when the bytes cannot be read; `error` then says why.
QImage LoadPicture(const QByteArray& bytes, const QString& extension = {}, QString* error = nullptr);
QImage LoadPictureFile(const QString& path, QString* error = nullptr);

} // namespace core
