// The mapa's table and the day's figures. Money is summed in Currency, each step rounded to four decimals.
#include "Mapa.h"

#include "core/Validac.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Schema.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"

#include <QDateTime>

namespace printer_tools {

namespace mapa_interno {

using rtl::Currency;

Currency moeda(double v) {
    return Currency::fromDouble(v);
}

// a x 100 / b, zero when b is zero.
Currency percentual(Currency a, Currency b) {
    if (b == Currency()) return {};
    // The result is rounded to four decimals: 10 on 90 gives 11.1111.
    return moeda(a.toDouble() * 100.0 / b.toDouble());
}

// The amount less P percent.
Currency liquido(Currency valor, Currency p) {
    // A negative P raises the amount: 50 with P = -10 gives 55. That is how a surcharge reaches
    // the tax bases under the Urano rule.
    return valor - moeda(valor.toDouble() * p.toDouble() / 100.0);
}

// Adds one sale's items to the tax bases, each less the sale's discount percentage. The range
// needs itens indexed by CONTROLE and FindKey needs trib indexed by COD_PROD;UF, as SomaMapaDoDia
// sets them.
void somaItens(TotaisMapa& t, bde::Table& itens, bde::Table& trib, qint64 controle, Currency p,
               const QString& uf) {
    itens.SetRange({controle}, {controle});
    for (itens.First(); !itens.Eof(); itens.Next()) {
        // Items cancelled on the printer carry no tax; itensCancelados counts them instead.
        if (itens.FieldByName(QStringLiteral("EDITA")).AsString() == QLatin1String("C")) continue;
        const Currency valor = liquido(moeda(itens.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat()), p);
        bde::Field& perc = itens.FieldByName(QStringLiteral("PERC_ICMS"));
        // A rate on the item settles where it goes, and the product's tax record is not consulted.
        // The rate is compared as text, and one other than these four is added to no base.
        if (!perc.IsNull()) {
            const QString aliquota = perc.AsString();
            if (aliquota == QLatin1String("7"))
                t.bc7 += valor;
            else if (aliquota == QLatin1String("12"))
                t.bc12 += valor;
            else if (aliquota == QLatin1String("17"))
                t.bc17 += valor;
            else if (aliquota == QLatin1String("25"))
                t.bc25 += valor;
            continue;
        }
        const QString produto = itens.FieldByName(QStringLiteral("COD_PRODUTO")).AsString();
        // An item with no rate is classified by its product and state. With no such record, or
        // with another TRIBUTO, it enters none of the totals.
        if (!trib.FindKey({produto, uf})) continue;
        const QString tributo = trib.FieldByName(QStringLiteral("TRIBUTO")).AsString();
        if (tributo == QStringLiteral("Subst. Tributária"))
            t.diferido += valor;
        else if (tributo == QLatin1String("Isento") || tributo == QStringLiteral("Não Incidente"))
            t.isento += valor;
    }
    // The table is shared by all the sales of the day, so the range is lifted before it is used
    // again.
    itens.CancelRange();
}

// The sale's items cancelled on the printer (marked "C"): what the printer counted in its gross sales and
// again in its cancellations. A cancelled sale has every item marked: those cancelled before the coupon are
// what its items come to beyond the coupon's own total.
Currency itensCancelados(bde::Table& itens, qint64 controle, bool vendaCancelada, Currency totNota,
                         Currency vlDesc, Currency vlrAcre) {
    Currency marcados;
    itens.SetRange({controle}, {controle});
    for (itens.First(); !itens.Eof(); itens.Next())
        if (itens.FieldByName(QStringLiteral("EDITA")).AsString() == QLatin1String("C"))
            marcados += moeda(itens.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat());
    itens.CancelRange();
    // In a sale that stands, every marked item was cancelled on its own, so the whole sum counts.
    if (!vendaCancelada) return marcados;
    // With marked items of 120 and a coupon of 90 net plus 10 of discount and no surcharge, 120 -
    // 100 leaves 20 cancelled before the coupon. A negative difference counts as zero.
    const Currency antes = marcados - (totNota + vlDesc - vlrAcre);
    return antes > Currency() ? antes : Currency();
}

} // namespace mapa_interno

// GravaMapaComReducao and ProximoNMapa find these columns by name, so a renamed column has to be
// changed there too.
void DeclaraMapaRes() {
    using enum bde::FieldType;
    bde::TableDef def{
        "MapaRes",
        {
            {"Maquina", Alpha, 10},
            {"Data", Date},
            {"VendaBruta", Number},
            {"Cancelamentos", Number},
            {"ValorContabil", Number},
            {"IcmsDebitado", Number},
            {"Diferido", Number},
            {"Isento", Number},
            {"BC7", Number},
            {"BC12", Number},
            {"BC17", Number},
            {"BC25", Number},
            {"Soma", Number},
            {"ContReducoes", Number},
            {"Descontos", Number},
            {"COOFinal", Number},
            {"COOInicial", Number},
            {"NMAPA", Number},
        },
        // The key keeps the rows in mapa order: the last row is the latest mapa.
        {"NMAPA"},
        {{"Data", {"Data"}, bde::Collation::Binary, false}},
    };
    bde::Session::instance().declare(def);
}

double TotaisMapa::icms() const {
    using mapa_interno::moeda;
    // Each tax is rounded to four decimals and the total to cents: bases of 10.55 at 7% and 10 at
    // 17% give 0.7385 + 1.7 = 2.4385, returned as 2.44.
    const rtl::Currency total = moeda(bc7.toDouble() * 0.07) + moeda(bc12.toDouble() * 0.12) +
                                moeda(bc17.toDouble() * 0.17) + moeda(bc25.toDouble() * 0.25);
    return rtl::StrToFloat(rtl::FormatFloat(QStringLiteral("0.00"), total.toDouble()));
}

// Reads the day's "CF" sales and adds each one up by the printer's rule. The two rules differ in
// what gross sales start from and in how a cancelled sale is counted. Only reads the tables;
// GravaMapaComReducao does the writing.
TotaisMapa SomaMapaDoDia(RegraMapa regra, const QDate& dia, const QString& uf) {
    using namespace mapa_interno;
    bde::Query vendas;
    vendas.SetDatabaseName(QStringLiteral("KALMIRO"));
    vendas.SetSQL(QStringLiteral("SELECT * FROM VENDDEVO WHERE (DT_EMISS>=:data1 AND DT_EMISS<=:data2)") +
                  QStringLiteral(" AND (SER_NOTA = \"CF\")") + QStringLiteral(" ORDER BY DT_EMISS"));
    // Both limits are the same day, so the query returns that day alone.
    vendas.ParamByName(QStringLiteral("data1")).SetAsDate(dia);
    vendas.ParamByName(QStringLiteral("data2")).SetAsDate(dia);
    vendas.Open();
    bde::Table itens;
    itens.SetDatabaseName(QStringLiteral("KALMIRO"));
    itens.SetTableName(QStringLiteral("VENDITEM.DB"));
    itens.SetIndexFieldNames(QStringLiteral("CONTROLE"));
    itens.Open();
    bde::Table trib;
    trib.SetDatabaseName(QStringLiteral("KALMIRO"));
    trib.SetTableName(QStringLiteral("APRDTRIB.DB"));
    trib.SetIndexFieldNames(QStringLiteral("COD_PROD;UF"));
    trib.Open();

    TotaisMapa t;
    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        const Currency totNota = moeda(vendas.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat());
        const Currency totProd = moeda(vendas.FieldByName(QStringLiteral("TOT_PROD")).AsFloat());
        const Currency vlDesc = moeda(vendas.FieldByName(QStringLiteral("VL_DESC")).AsFloat());
        const bool cancelada =
            vendas.FieldByName(QStringLiteral("OBSERV1")).AsString() == QLatin1String("Canc.");
        const qint64 controle = vendas.FieldByName(QStringLiteral("CONTROLE")).AsLargeInt();
        if (regra == RegraMapa::Bematech) {
            // VL_DESC is first taken as a percentage of the net total to rebuild the gross, then
            // as a percentage of the gross, which is what the items are reduced by. Net 90 with
            // discount 10: 11.1111%, gross 100, then 10%, so an item of 50 enters its base as 45.
            Currency p = vlDesc > Currency() ? percentual(vlDesc, totNota) : Currency();
            const Currency bruto = totNota + moeda(totNota.toDouble() * p.toDouble() / 100.0);
            if (p != Currency()) p = percentual(vlDesc, bruto);
            // The printer's gross sales and cancellations count the items it cancelled, as the Z does.
            const Currency itensCanc =
                itensCancelados(itens, controle, cancelada, totNota, vlDesc,
                                moeda(vendas.FieldByName(QStringLiteral("VLR_ACRE")).AsFloat()));
            // Items cancelled on the printer go into both gross sales and cancellations, so they
            // leave the net unchanged.
            t.vendaBruta += bruto + itensCanc;
            t.cancelamentos += itensCanc;
            if (cancelada) {
                // The discount of a cancelled sale is counted here as part of the cancellation.
                // The continue therefore skips descontos, where it would be taken off twice, and
                // the tax bases.
                t.cancelamentos += totNota + vlDesc;
                continue;
            }
            somaItens(t, itens, trib, controle, p, uf);
            t.descontos += vlDesc;
        } else {
            // Here the gross is TOT_PROD and the discount is its difference from TOT_NOTA. With
            // 100 and 90, items are reduced by 10%. If that sale is cancelled, 90 goes to
            // cancellations and 10 to discounts, which together cancel the 100 of gross.
            t.vendaBruta += totProd;
            if (!cancelada)
                somaItens(t, itens, trib, controle, percentual(totProd - totNota, totProd), uf);
            else
                t.cancelamentos += totNota;
            t.descontos += totProd - totNota;
        }
    }
    return t;
}

// Tells the next number without reserving it: GravaMapaComReducao works out its own inside the
// transaction. An empty table gives 1, and a last row of 41 gives 42.
qint64 ProximoNMapa(bde::Table& mapa) {
    if (!mapa.Active()) mapa.Open();
    mapa.Last();
    return mapa.IsEmpty() ? 1 : mapa.FieldByName(QStringLiteral("NMAPA")).AsLargeInt() + 1;
}

// Writes the day's row and runs the reduction as one unit: the row is committed only if reducao
// returns true. Returns the mapa number, or 0 when the reduction was refused. The totals must be
// ready beforehand.
qint64 GravaMapaComReducao(const TotaisMapa& t, const LinhaMapa& linha,
                           const std::function<bool()>& reducao) {
    bde::Table mapa;
    mapa.SetDatabaseName(QStringLiteral("KALMIRO"));
    mapa.SetTableName(QStringLiteral("MapaRes.db"));
    mapa.Open();
    qint64 nmapa = 0;
    {
        // Taken at once, so two workstations closing their day together get consecutive numbers.
        bde::Transaction transacao(*mapa.database());
        // Refreshed inside the transaction, so the last row read includes one another workstation
        // has just written.
        mapa.Refresh();
        mapa.Last();
        qint64 cooAnterior = 0, reducoes = 0;
        // With no earlier mapa the counters stay at zero, so the first row gets number 1, first
        // coupon 1 and reduction count 1.
        if (!mapa.IsEmpty()) {
            cooAnterior = mapa.FieldByName(QStringLiteral("COOFinal")).AsLargeInt();
            reducoes = mapa.FieldByName(QStringLiteral("ContReducoes")).AsLargeInt();
            nmapa = mapa.FieldByName(QStringLiteral("NMAPA")).AsLargeInt();
        }
        ++nmapa;
        mapa.Append();
        auto campo = [&mapa](const char* nome) -> bde::Field& {
            return mapa.FieldByName(QLatin1String(nome));
        };
        campo("NMAPA").SetAsInteger(nmapa);
        campo("Maquina").SetAsString(linha.maquina);
        campo("Data").SetAsDate(linha.data);
        // The coupon range continues the previous row's: a COOFinal of 120 there makes this one
        // start at 121.
        campo("COOInicial").SetAsInteger(cooAnterior + 1);
        campo("COOFinal").SetAsInteger(linha.cooFinal);
        campo("ContReducoes").SetAsInteger(reducoes + 1);
        campo("VendaBruta").SetAsFloat(t.vendaBruta.toDouble());
        campo("Cancelamentos").SetAsFloat(t.cancelamentos.toDouble());
        campo("Descontos").SetAsFloat(t.descontos.toDouble());
        campo("ValorContabil").SetAsFloat(t.valorContabil().toDouble());
        campo("Diferido").SetAsFloat(t.diferido.toDouble());
        campo("Isento").SetAsFloat(t.isento.toDouble());
        campo("BC7").SetAsFloat(t.bc7.toDouble());
        campo("BC12").SetAsFloat(t.bc12.toDouble());
        campo("BC17").SetAsFloat(t.bc17.toDouble());
        campo("BC25").SetAsFloat(t.bc25.toDouble());
        campo("Soma").SetAsFloat(t.soma().toDouble());
        campo("IcmsDebitado").SetAsFloat(t.icms());
        // The row is posted before the printer is called, so a row the table refuses stops the
        // process while the reduction has not yet run.
        mapa.Post();
        if (!reducao()) return 0; // the row goes with the transaction
        transacao.commit();
    }
    return nmapa;
}

// Blank text counts as 0, and so does text that cannot be read as a number, so the caller cannot
// tell either from a typed zero.
double ValorDoTexto(const QString& texto) {
    const QString limpo = texto.trimmed().isEmpty()
                              ? QStringLiteral("0")
                              : core::TiraCaracter(texto.trimmed(), QStringLiteral("."));
    bool ok = false;
    const double v = rtl::StrToFloat(limpo, &ok);
    return ok ? v : 0.0;
}

} // namespace printer_tools
