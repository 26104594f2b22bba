#pragma once
// Reading a form as the layout printer laid it out: its dots in millimetres, and the texts of one row.
#include "notas/ImpressaoLayout.h"
#include "platform/report/PageModel.h"

#include <QStringList>

namespace layouttest {

inline double mmX(double pontos) {
    return pontos * 25.4 / notas::PontosPorPolegadaX;
}
inline double mmY(double pontos) {
    return pontos * 25.4 / notas::PontosPorPolegadaY;
}

// The texts a layout row printed, in printing order.
inline QStringList textos(const report::PageModel& m, const char* chave) {
    QStringList out;
    for (const report::PrintedItem* it : m.itemsOf(QLatin1String(chave)))
        out << it->text;
    return out;
}

} // namespace layouttest
