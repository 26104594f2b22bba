#include "Validac.h"

#include "CoreErrors.h"
#include "SharedTables.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"

namespace core {

namespace {

QDate data(const QString& texto) {
    bool ok = false;
    const QDate d = rtl::StrToDate(texto, &ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return d;
}

// The amount in ten-thousandths, ties to even.
qint64 decimosMilesimos(const QString& valor) {
    bool ok = false;
    const double v = rtl::StrToFloat(valor, &ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é um valor válido").arg(valor));
    return rtl::Round(v * 10000.0);
}

QString emReais(qint64 decimos) { return rtl::FormatFloat(QStringLiteral("########0.00"), decimos / 10000.0); }

}  // namespace

QString CalculaJuros(const QString& vencimento, const QString& pagamento, const QString& valor, double taxaDia,
                     int carencia) {
    const qint64 dias = data(vencimento).addDays(carencia).daysTo(data(pagamento));
    if (dias <= 0) return emReais(0);
    return emReais(rtl::Round(taxaDia * double(dias) * double(decimosMilesimos(valor)) / 100.0));
}

QString CalculaJurosCompostos(const QString& vencimento, const QString& pagamento, const QString& valor,
                              double taxaDia) {
    const qint64 dias = data(vencimento).daysTo(data(pagamento));
    qint64 corrente = decimosMilesimos(valor);
    qint64 total = 0;
    for (qint64 d = 0; d < dias; ++d) {
        const qint64 hoje = rtl::Round(taxaDia * double(corrente) / 100.0);
        total += hoje;
        corrente += hoje;
    }
    return emReais(total);
}

QString CodificaCusto(const QString& custo, const QString& palavra) {
    QString out;
    for (const QChar c : custo) {
        if (c.isDigit() && c.unicode() < 128) {
            const int posicao = c == QLatin1Char('0') ? 10 : c.digitValue();
            out += posicao <= palavra.size() ? palavra.at(posicao - 1) : c;
        } else {
            out += c;  // separators, and anything else, as they stand
        }
    }
    return out;
}

bool AcertaRelogio(int ano, int mes, int dia, int hora, int minuto) {
    const QDateTime agora = win::Clock::now();
    const QDate d(ano, mes, dia);
    const QTime t(hora, minuto, agora.time().second(), agora.time().msec());
    if (!d.isValid() || !t.isValid()) return false;
    win::Clock::setNow(QDateTime(d, t));
    return true;
}

bool VerificaNivel(const QString& modulo, int nivel) {
    declareSharedTables();
    bde::Table modulos;
    modulos.SetDatabaseName(sharedTableDatabase(QStringLiteral("MODLSIST.DB")));
    modulos.SetTableName(QStringLiteral("MODLSIST.DB"));
    modulos.SetIndexName(QStringLiteral("PAS"));
    modulos.Open();
    // The key is as wide as the table's field: a longer code finds the row of its first characters.
    if (!modulos.FindKey({modulo})) {
        vcl::MessageDlg(QStringLiteral("Módulo não encontrado no Sistema"), vcl::mtWarning, vcl::mbOK);
        return false;
    }
    const int nivelModulo = modulos.FieldByName(QStringLiteral("NIVEL")).AsInteger();
    if (nivelModulo > nivel) {
        vcl::MessageDlg(QStringLiteral("Módulo Nível %1. Impossível Acesso com Nível %2").arg(nivelModulo).arg(nivel),
                        vcl::mtWarning, vcl::mbOK);
        return false;
    }
    return true;
}

}  // namespace core
