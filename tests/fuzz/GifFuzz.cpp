// Feeds arbitrary bytes to the GIF reader: it must refuse or decode, never crash or read out of bounds.
#include "core/controls/MPGifImg.h"
#include "platform/vcl/Dialogs.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// A damaged text block may report an error in a message box; answer it instead of waiting for a user.
class AnswerOk : public vcl::DialogHandler {
public:
    vcl::DialogAnswer ask(const vcl::DialogRequest&) override { return {}; }
};

} // namespace

// The font caches of the application object, which lives until exit, are not leaks of the reader.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libQt6Gui\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(*argc, *argv);
    static AnswerOk answers;
    vcl::SetDialogHandler(&answers);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    core::TGIFImage gif;
    gif.LoadFromBytes(bytes);
    const int frames = gif.FrameCount();
    for (int i = 0; i < frames; ++i) {
        gif.SelectFrame(i);
        QImage target(8, 8, QImage::Format_RGB32);
        QPainter painter(&target);
        gif.Draw(painter, target.rect());
    }
    (void)gif.Width();
    return 0;
}
