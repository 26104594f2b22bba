#pragma once
// Acting on a screen that runs modally: the script runs once the screen is up and active; a screen the
// script leaves open is reported and closed, so no test hangs.
#include "platform/vcl/Form.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

namespace testsupport {

template <class T> void quandoAbrirModal(std::function<void(T&)> drive) {
    QTimer::singleShot(0, [drive] {
        QPointer<T> tela = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!tela) {
            ADD_FAILURE() << "the screen is not shown modally";
            return;
        }
        tela->activateWindow();
        QApplication::setActiveWindow(tela);
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela));
        drive(*tela);
        if (tela && tela->isVisible()) {
            ADD_FAILURE() << "the screen was left open";
            if constexpr (std::is_base_of_v<vcl::TForm, T>) {
                tela->Close();
                if (tela && tela->isVisible()) tela->SetModalResult(vcl::mrCancel);
            } else {
                tela->reject();
            }
        }
    });
}

} // namespace testsupport
