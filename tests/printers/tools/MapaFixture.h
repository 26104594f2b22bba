#pragma once
// A small day of counter sales for the mapa: a sale with a discount, a cancelled sale, a sale with a zero
// total, items with and without ICMS rate, a cancelled item, a nota sharing a coupon's number and a sale of
// the day before.
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/win/Clock.h"

#include <QVariant>

namespace mapatest {

inline void linha(const char* tabela, std::initializer_list<std::pair<const char*, QVariant>> campos) {
    bde::Table t;
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(QLatin1String(tabela));
    t.Open();
    t.Append();
    for (const auto& [campo, valor] : campos)
        t.FieldByName(QLatin1String(campo)).SetValue(valor);
    t.Post();
}

inline void venda(int controle, const char* nota, const char* serie, const QDate& dia, double totProd,
                  double totNota, double desconto, const char* observ = "") {
    linha("VENDDEVO", {{"CONTROLE", controle},
                       {"NRO_NOTA", QString::fromLatin1(nota)},
                       {"SER_NOTA", QString::fromLatin1(serie)},
                       {"DT_EMISS", dia},
                       {"TOT_PROD", totProd},
                       {"TOT_NOTA", totNota},
                       {"VL_DESC", desconto},
                       {"OBSERV1", QString::fromLatin1(observ)}});
}

inline void item(int controle, const char* nota, const char* produto, double total, QVariant aliquota,
                 const char* edita = "") {
    linha("VENDITEM", {{"CONTROLE", controle},
                       {"NRO_NOTA", QString::fromLatin1(nota)},
                       {"COD_PRODUTO", QString::fromLatin1(produto)},
                       {"VL_TOTAL", total},
                       {"PERC_ICMS", aliquota},
                       {"EDITA", QString::fromLatin1(edita)}});
}

inline void tributo(const char* produto, const char* uf, const QString& tributo) {
    linha(
        "APRDTRIB",
        {{"COD_PROD", QString::fromLatin1(produto)}, {"UF", QString::fromLatin1(uf)}, {"TRIBUTO", tributo}});
}

// The mapa rows in table order: NMAPA, Maquina, COOInicial, COOFinal, ContReducoes, VendaBruta,
// IcmsDebitado, ValorContabil, Soma.
inline QList<QVariantList> linhasDoMapa() {
    bde::Table t;
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(QStringLiteral("MapaRes.db"));
    t.Open();
    QList<QVariantList> linhas;
    for (t.First(); !t.Eof(); t.Next()) {
        auto n = [&t](const char* c) { return t.FieldByName(QLatin1String(c)).AsFloat(); };
        linhas << QVariantList{int(n("NMAPA")),
                               t.FieldByName(QStringLiteral("Maquina")).AsString(),
                               int(n("COOInicial")),
                               int(n("COOFinal")),
                               int(n("ContReducoes")),
                               n("VendaBruta"),
                               n("IcmsDebitado"),
                               n("ValorContabil"),
                               n("Soma")};
    }
    return linhas;
}

// The first seven of those.
inline QList<QVariantList> mapas() {
    QList<QVariantList> linhas = linhasDoMapa();
    for (QVariantList& l : linhas)
        l = l.mid(0, 7);
    return linhas;
}

// Worked out by hand in the tests that use it.
inline void diaDeVendas() {
    const QDate hoje = win::Clock::today();
    // 90,00 after 10,00 off: 100,00 gross, items at 90 %.
    venda(1, "000001", "CF", hoje, 100, 90, 10);
    item(1, "000001", "P1", 50, 17);         // 45,00 to BC17
    item(1, "000001", "P2", 30, QVariant()); // 27,00 deferred (SP)
    item(1, "000001", "P3", 20, QVariant()); // 18,00 exempt (SP)
    item(1, "000001", "P1", 10, 7, "C");     // item cancelled on the printer: in no base
    // Cancelled coupon.
    venda(2, "000002", "CF", hoje, 40, 40, 0, "Canc.");
    item(2, "000002", "P1", 40, 12, "C");
    // A nota of the same number as the first coupon: not a coupon, and its items are not the coupon's.
    venda(3, "000001", "NF", hoje, 500, 500, 0);
    item(3, "000001", "P1", 500, 25);
    // Totals of zero with a discount typed: no division by zero.
    venda(4, "000003", "CF", hoje, 0, 0, 5);
    item(4, "000003", "P1", 8, 12); // 8,00 to BC12
    // The day before.
    venda(5, "000004", "CF", hoje.addDays(-1), 70, 70, 0);
    item(5, "000004", "P1", 70, 17);
    tributo("P2", "SP", QStringLiteral("Subst. Tributária"));
    tributo("P2", "MG", QStringLiteral("Isento"));
    tributo("P3", "MG", QStringLiteral("Subst. Tributária"));
    tributo("P3", "SP", QStringLiteral("Isento"));
}

} // namespace mapatest
