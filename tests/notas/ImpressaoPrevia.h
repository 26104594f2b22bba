#pragma once
// A report printed from its preview as a user prints it: the preview, once it shows, printed with F3 and
// closed; what the output's file received comes back.
#include "platform/vcl/RichView.h"
#include "printers/PFPrev.h"
#include "support/FormDriver.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace notastest {

// Runs `acao`, which ends in the preview `previa` gives (null until there is one); the output's file
// `saida` is emptied first. The preview is looked for until `acao` returns, however long it takes.
inline QByteArray impressoPelaPrevia(const std::function<printers::TPFPreview*()>& previa,
                                     const std::function<void()>& acao, const QString& saida) {
    QFile::remove(saida);
    bool viu = false;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        printers::TPFPreview* p = previa();
        if (!p || !p->isVisible()) return;
        espera.stop();
        viu = true;
        EXPECT_TRUE(testsupport::showActive(p));
        p->RichEdit1->setFocus();
        QTest::keyClick(p->RichEdit1, Qt::Key_F3);
        p->Close();
    });
    espera.start();
    acao();
    espera.stop();
    EXPECT_TRUE(viu) << "no preview";
    QFile arquivo(saida);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace notastest
