/*
 * Keeps one process-wide list of picture loaders and decodes bytes with the loader that fits.
 * Lookups go through formats, which first lets the built-in GIF reader register, while
 * RegisterFileFormat writes to the bare list. LoadPictureFile reads the whole file and hands it to
 * LoadPicture with the file's suffix as the extension.
 */
#include "core/controls/Pictures.h"

#include "core/controls/MPGifImg.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace core {

namespace {

struct Format {
    QString extension;
    QString description;
    QByteArray signature;
    PictureLoader loader;
};

std::vector<Format>& registered() {
    static std::vector<Format> list;
    return list;
}

// The program's own readers join on first use, so that no start-up order matters.
std::vector<Format>& formats() {
    static const bool builtIn = [] {
        RegisterGIFPicture();
        return true;
    }();
    Q_UNUSED(builtIn);
    return registered();
}

// The pointer refers into the vector, so a later registration that adds an entry can invalidate
// it; use it at once.
const Format* find(const QString& extension) {
    for (const Format& f : formats())
        if (f.extension.compare(extension, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

} // namespace

void RegisterFileFormat(const QString& extension, const QString& description, const QByteArray& signature,
                        PictureLoader loader) {
    // Takes the list from registered, not formats: a registration made while builtIn is being
    // initialised would otherwise re-enter that initialisation.
    std::vector<Format>& list = registered();
    const QString ext = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    for (Format& f : list)
        if (f.extension.compare(ext, Qt::CaseInsensitive) == 0) {
            f = Format{ext, description, signature, std::move(loader)};
            return;
        }
    list.push_back(Format{ext, description, signature, std::move(loader)});
}

QString FileFormatDescription(const QString& extension) {
    const Format* f = find(extension);
    return f ? f->description : QString();
}

QImage LoadPicture(const QByteArray& bytes, const QString& extension, QString* error) {
    const Format* format = extension.isEmpty() ? nullptr : find(extension);
    // The loop does not stop at a match, so when several signatures fit, the format registered
    // last wins.
    if (!format)
        for (const Format& f : formats())
            if (!f.signature.isEmpty() && bytes.startsWith(f.signature)) format = &f;
    // The chosen loader's result is final: a null image from it does not lead on to Qt's readers.
    if (format) return format->loader(bytes, error);
    QImage image = QImage::fromData(bytes);
    if (image.isNull() && error) *error = QStringLiteral("Unknown picture format");
    return image;
}

QImage LoadPictureFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return {};
    }
    return LoadPicture(file.readAll(), QFileInfo(path).suffix(), error);
}

} // namespace core
