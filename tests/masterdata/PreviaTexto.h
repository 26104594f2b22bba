#pragma once
// The text reports as their preview shows them: the lines after the column captions' rule, and a line
// written from a layout (each text at its column).
#include "printers/PFPrev.h"
#include "printers/printfast.h"

#include <QStringList>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

namespace testsupport {

// Runs `gera` (which ends in the preview) and gives the preview's lines after the header's rule.
inline QStringList corpoDaPrevia(printers::TPrintFast& pf, int largura, const std::function<void()>& gera) {
    QStringList corpo;
    QTimer::singleShot(0, [&] {
        printers::TPFPreview* p = pf.PreviewAtual();
        if (!p || !p->isVisible()) {
            ADD_FAILURE() << "a previa nao esta aberta";
            return;
        }
        const QStringList l = p->LinhasVisiveis();
        const int regua = l.indexOf(QString(largura, QLatin1Char('-')));
        if (regua >= 0) corpo = l.mid(regua + 1);
        p->Close();
    });
    gera();
    return corpo;
}

inline QString colunasDoRelatorio(std::initializer_list<std::pair<int, QString>> partes) {
    QString s;
    for (const auto& [coluna, texto] : partes)
        s = s.leftJustified(coluna, QLatin1Char(' ')) + texto;
    return s;
}

} // namespace testsupport
