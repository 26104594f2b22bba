// The program block: one copy per root, the root and data folder made on first start, then the main window.
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Session.h"
#include "platform/win/Paths.h"
#include "platform/win/SingleInstance.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Valdora"));

    win::ensureFolder(win::programFolder());
    win::SingleInstance instance(QStringLiteral("SAC"));
    if (!instance.isFirst()) {
        instance.signalFirst();  // the running copy comes to the front; this one ends
        return 0;
    }

    try {
        bde::Session::instance().dataDatabase();  // creates the data folder and its database
    } catch (const bde::EDatabaseError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Valdora"), e.message());
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Valdora"));
    QObject::connect(&instance, &win::SingleInstance::activationRequested, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    window.showMaximized();
    return app.exec();
}
