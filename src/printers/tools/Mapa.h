#pragma once
// The day's mapa resumo: the table MapaRes.db, the day's totals taken from the counter sales, and the row
// written before a Z reduction, kept only when the reduction went through.
#include "platform/rtl/Currency.h"

#include <QDate>
#include <QString>

#include <functional>

namespace bde {
class Table;
}

namespace printer_tools {

// Declares MapaRes.db; called once at start.
void DeclaraMapaRes();

// The two ways the screens add up a day: the fiscal printer tools (the gross rebuilt from the total and
// the discount) and the Urano tools (the gross is TOT_PROD).
enum class RegraMapa { Bematech, Urano };

struct TotaisMapa {
    rtl::Currency vendaBruta, cancelamentos, descontos, diferido, isento, bc7, bc12, bc17, bc25;
    rtl::Currency valorContabil() const { return vendaBruta - cancelamentos - descontos; }
    rtl::Currency soma() const { return diferido + isento + bc7 + bc12 + bc17 + bc25; }
    // BC7 x 7% + BC12 x 12% + BC17 x 17% + BC25 x 25%, to the cent.
    double icms() const;
};

// The counter sales (series "CF") of the day, their items taken by the sale's CONTROLE; items cancelled on
// the printer (EDITA "C") count in no base. On the fiscal printer tools' rule they count in the gross sales
// and the cancellations, as in the Z. Products without a rate are judged by their APRDTRIB row for the
// firm's UF; a rate without a column of its own (18 %) adds to no base.
TotaisMapa SomaMapaDoDia(RegraMapa regra, const QDate& dia, const QString& uf);

struct LinhaMapa {
    QString maquina;
    QDate data;
    qint64 cooFinal = 0;
};

// Appends the mapa row (next NMAPA, COOInicial after the last row's COOFinal, next reduction counter)
// inside a write transaction, then runs `reducao`; the row is committed only when it returns true.
// Returns the new NMAPA, or 0 when the reduction failed and nothing was kept.
qint64 GravaMapaComReducao(const TotaisMapa& totais, const LinhaMapa& linha,
                           const std::function<bool()>& reducao);

// The next NMAPA of the table (last + 1; 1 on an empty table).
qint64 ProximoNMapa(bde::Table& mapa);

// A mapa text edit's value: empty is 0, the thousands dots removed.
double ValorDoTexto(const QString& texto);

} // namespace printer_tools
