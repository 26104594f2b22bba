/*
 * Recomputes the shop's books from their detail rows and answers with the disagreements in words:
 * cash and bank days, receivables and payables, notas, stock, and amounts finer than a cent.
 * ConfereLivros builds one Livros, which opens its own database connection, runs the checks in a
 * fixed order and gathers what they find in one list. The parameters are read first, because they
 * decide whether a movement counts as money in or out. The cash check then leaves its day totals
 * and recorded balances in members, and the check of the cash-flow report, run last and only when
 * a report was given, reads them.
 */
#include "ConfereLivros.h"

#include "support/DadosDaLoja.h"

#include <QDate>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QUuid>
#include <QVariant>

#include <cmath>

namespace conferencia {

namespace {

// Rounds instead of truncating because a decimal amount is rarely exact in a double: 0.29 * 100 is
// 28.999999999999996, which a cast would turn into 28. A NULL reads as 0, so the checks treat an
// unfilled amount as zero.
qint64 centavosDe(const QVariant& v) {
    return std::llround(v.toDouble() * 100);
}

// The sign is taken off before the division, which would lose it for amounts under one real: -5 /
// 100 is 0, while here -5 gives "-0,05" and -1234 gives "-12,34".
QString reais(qint64 c) {
    const QString sinal = c < 0 ? QStringLiteral("-") : QString();
    c = std::llabs(c);
    return sinal + QStringLiteral("%1,%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
}

// "1.234,56" in cents; -1 when the text is no amount.
qint64 centavosDoTexto(QString t) {
    // The thousands dots must go before the comma becomes the decimal point: "1.234,56" turns into
    // "1234,56", then "1234.56", then 123456. In the other order the decimal point would be
    // removed too.
    t = t.trimmed();
    if (t.isEmpty()) return -1;
    t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::llround(v * 100) : -1;
}

// Totals of one day, in cents, for the cash book, a bank account or the printed report. The zero
// defaults matter: looking up a day that is not in a map gives an empty Dia, which then compares
// as a day without movements.
struct Dia {
    qint64 entradas = 0, saidas = 0;
    int movimentos = 0;
};

// Serves a single run: the differences, the day totals and the balances accumulate in members and
// are not cleared, so a second call of confere() on the same object would count the cash movements
// twice.
class Livros {
public:
    Livros(const QString& raiz, const Relatorios& relatorios) : m_relatorios(relatorios) {
        // Qt keeps connections in a process-wide register by name, and adding one under a name in
        // use replaces the old one. The UUID lets several checkers exist at once.
        m_db = testsupport::AbreDadosDaLoja(raiz, QStringLiteral("livros-") + QUuid::createUuid().toString());
    }
    ~Livros() {
        // The order matters: the name is copied while the handle still knows it, the handle is
        // dropped, and the connection is removed last. Qt warns when a connection is removed while
        // a QSqlDatabase still refers to it.
        const QString conexao = m_db.connectionName();
        m_db = {};
        QSqlDatabase::removeDatabase(conexao);
    }

    QStringList confere() {
        // Without a database the answer is this one difference, so a failed opening cannot pass
        // for books that agree.
        if (!m_db.isOpen()) return {QStringLiteral("o banco de dados não abriu: ") + m_db.lastError().text()};
        // Must come before the cash, bank and title checks, which pass these parameters to
        // entra().
        leParametros();
        confereCaixa();
        confereBanco();
        confereTitulos(QStringLiteral("CTARECEB"), QStringLiteral("PARCRECE"), QStringLiteral("COD_CLIENTE"),
                       QStringLiteral("COD_CLIENTE"), true);
        confereTitulos(QStringLiteral("CTAPAGAR"), QStringLiteral("PARCPAGA"), QStringLiteral("COD_FORNEC"),
                       QStringLiteral("COD_FORN"), false);
        confereNotas();
        confereEstoque();
        confereCentavos();
        // The report is optional. Its check has to follow confereCaixa(), which fills m_caixa and
        // m_saldoCaixa.
        if (!m_relatorios.fluxoCaixa.isEmpty()) confereFluxoDeCaixa();
        return m_dif;
    }

private:
    void dif(const QString& d) { m_dif << d; }

    // Runs one SELECT with the values bound to its question marks in order. A refused query is
    // recorded as a difference and the query returned yields no rows, so callers can go straight
    // to next() without testing for an error.
    QSqlQuery consulta(const QString& sql, const QVariantList& valores = {}) {
        QSqlQuery q(m_db);
        q.prepare(testsupport::SqlDaLoja(m_db, sql));
        for (const QVariant& v : valores)
            q.addBindValue(v);
        if (!q.exec()) dif(QStringLiteral("consulta recusada (%1): %2").arg(sql, q.lastError().text()));
        return q;
    }

    void leParametros() {
        QSqlQuery q =
            consulta(QStringLiteral("SELECT CAIX_DEBI, CAIX_CRED, OPER_DEBI, OPER_CRED FROM PARAMETR"));
        // With no row the four parameters stay empty and the checks go on; entra() then counts
        // "Débito" as money in and everything else as money out.
        if (!q.next()) return dif(QStringLiteral("sem a linha dos parâmetros"));
        m_caixDebi = q.value(0).toString().trimmed();
        m_caixCred = q.value(1).toString().trimmed();
        m_operDebi = q.value(2).toString().trimmed();
        m_operCred = q.value(3).toString().trimmed();
    }

    // The one rule of the books: true when a movement of that nature enters.
    static bool entra(const QString& natureza, const QString& debi, const QString& cred) {
        // The two defaults differ on purpose of the rule: a "Débito" enters unless its parameter
        // says "Saída", while any other nature enters only when its parameter says "Entrada". The
        // parameters arrive already trimmed from leParametros(); the nature is trimmed here.
        if (natureza.trimmed() == QStringLiteral("Débito")) return debi != QStringLiteral("Saída");
        return cred == QLatin1String("Entrada");
    }

    // ---- cash book

    void confereCaixa() {
        // Movements and day balances are both limited to rows with a blank AUXILIAR, so the two
        // sides cover the same part of the book. Changing one filter without the other would bring
        // up false differences.
        QSqlQuery m = consulta(QStringLiteral("SELECT DATA, DEB_CRE, VALOR FROM TBLCAIXA "
                                              "WHERE AUXILIAR IS NULL OR TRIM(AUXILIAR) = '' ORDER BY DATA"));
        while (m.next()) {
            // The first movement of a day creates its entry. The conditional picks the field
            // itself, not a copy, so the amount is added straight into entradas or saidas.
            Dia& d = m_caixa[m.value(0).toString()];
            (entra(m.value(1).toString(), m_caixDebi, m_caixCred) ? d.entradas : d.saidas) +=
                centavosDe(m.value(2));
            ++d.movimentos;
        }
        QMap<QString, qint64> saldos;
        QSqlQuery s =
            consulta(QStringLiteral("SELECT DT_CAIXA, CREDITO, DEBITO, SALDO FROM SLDCAIXA "
                                    "WHERE AUXILIAR IS NULL OR TRIM(AUXILIAR) = '' ORDER BY DT_CAIXA"));
        // The running balance starts at zero, so the earliest row must hold its own credit less
        // its debit. It adds up the CREDITO and DEBITO of the day rows, not the movements: 100,00
        // in and 25,00 out give 75,00, and a next day with 5,00 out gives 70,00. Depends on the
        // rows coming in date order.
        qint64 saldo = 0;
        while (s.next()) {
            const QString dia = s.value(0).toString();
            // A balance row for a day without movements is compared with zeros, so its credit and
            // debit must be zero.
            const Dia d = m_caixa.value(dia);
            const qint64 credito = centavosDe(s.value(1)), debito = centavosDe(s.value(2));
            if (credito != d.entradas)
                dif(QStringLiteral("caixa de %1: entradas %2 no saldo do dia, %3 nos movimentos")
                        .arg(dia, reais(credito), reais(d.entradas)));
            if (debito != d.saidas)
                dif(QStringLiteral("caixa de %1: saídas %2 no saldo do dia, %3 nos movimentos")
                        .arg(dia, reais(debito), reais(d.saidas)));
            saldo += credito - debito;
            if (centavosDe(s.value(3)) != saldo)
                dif(QStringLiteral("caixa de %1: saldo %2, as entradas e saídas somam %3")
                        .arg(dia, reais(centavosDe(s.value(3))), reais(saldo)));
            // Keeps the balance as recorded, even when it was just reported as wrong, because the
            // printed report is compared with what the book holds.
            m_saldoCaixa.insert(dia, centavosDe(s.value(3)));
        }
        // The loop above starts from the balance rows and cannot notice a day that has none, so
        // the movements are walked the other way round.
        for (auto it = m_caixa.cbegin(); it != m_caixa.cend(); ++it)
            if (!m_saldoCaixa.contains(it.key()))
                dif(QStringLiteral("caixa de %1: %2 movimentos sem o saldo do dia")
                        .arg(it.key())
                        .arg(it->movimentos));
    }

    // ---- bank book

    void confereBanco() {
        // Maps an operation code to whether it puts money into the account. A bank movement
        // carries only the code, so its direction comes from the operation's DEBI_CRED and the
        // OPER_ parameters, not the CAIX_ ones.
        QMap<QString, bool> credito;
        QSqlQuery o = consulta(QStringLiteral("SELECT CODIGO, DEBI_CRED FROM ACADOPBC"));
        while (o.next())
            credito.insert(o.value(0).toString().trimmed(),
                           entra(o.value(1).toString(), m_operDebi, m_operCred));
        QMap<QString, Dia> dias; // account|date
        QSqlQuery m =
            consulta(QStringLiteral("SELECT BANCO, AGENCIA, CTA_CORR, DATA, OPERACAO, VALOR FROM ACADMOVB"));
        while (m.next()) {
            const QString chave = conta(m, 0) + QLatin1Char('|') + m.value(3).toString();
            const QString operacao = m.value(4).toString().trimmed();
            // An unregistered operation is reported for each movement that uses it, and its amount
            // still counts as a debit, since a missing code reads as false.
            if (!credito.contains(operacao))
                dif(QStringLiteral("banco: operação %1 de um movimento não cadastrada").arg(operacao));
            Dia& d = dias[chave];
            (credito.value(operacao) ? d.entradas : d.saidas) += centavosDe(m.value(5));
            ++d.movimentos;
        }
        QSqlQuery s =
            consulta(QStringLiteral("SELECT BANCO, AGENCIA, CTA_CORR, DT_SALDO, CREDITO, DEBITO, SALDO "
                                    "FROM SALDOCTA ORDER BY BANCO, AGENCIA, CTA_CORR, DT_SALDO"));
        // One running balance for each account, starting at zero on its first row. Keying by
        // account keeps the balance of one from flowing into the next while the query passes
        // through them all.
        QMap<QString, qint64> saldo;
        QSet<QString> vistos;
        while (s.next()) {
            const QString c = conta(s, 0), chave = c + QLatin1Char('|') + s.value(3).toString();
            // Remembers which account days have a balance row, so the last loop can report
            // movements on days that have none.
            vistos.insert(chave);
            const Dia d = dias.value(chave);
            if (centavosDe(s.value(4)) != d.entradas || centavosDe(s.value(5)) != d.saidas)
                dif(QStringLiteral("banco %1: créditos/débitos %2/%3 no saldo do dia, %4/%5 nos movimentos")
                        .arg(chave, reais(centavosDe(s.value(4))), reais(centavosDe(s.value(5))),
                             reais(d.entradas), reais(d.saidas)));
            saldo[c] += centavosDe(s.value(4)) - centavosDe(s.value(5));
            if (centavosDe(s.value(6)) != saldo[c])
                dif(QStringLiteral("banco %1: saldo %2, os lançamentos somam %3")
                        .arg(chave, reais(centavosDe(s.value(6))), reais(saldo[c])));
        }
        for (auto it = dias.cbegin(); it != dias.cend(); ++it)
            if (!vistos.contains(it.key()))
                dif(QStringLiteral("banco %1: movimentos sem o saldo do dia").arg(it.key()));
    }

    // Joins three neighbouring columns from i on, so a query must select BANCO, AGENCIA and
    // CTA_CORR together and in that order. Trimming lets a code match whether or not it was stored
    // with padding.
    static QString conta(const QSqlQuery& q, int i) {
        return q.value(i).toString().trimmed() + QLatin1Char('/') + q.value(i + 1).toString().trimmed() +
               QLatin1Char('/') + q.value(i + 2).toString().trimmed();
    }

    // ---- receivables and payables

    void confereTitulos(const QString& titulos, const QString& pagamentos, const QString& parte,
                        const QString& partePagamento, bool receber) {
        // One check serves both sides. Table and column names are put into the text because SQL
        // cannot bind identifiers, and the column naming the other party is passed twice because
        // CTAPAGAR and PARCPAGA spell it differently.
        QSqlQuery t =
            consulta(QStringLiteral("SELECT NRO_NOTA, SER_NOTA, %1, DOCUMENTO, VALOR, VL_PAGTO, VL_JUROS, "
                                    "VL_DESCONTO, VL_SALDO, CONTA FROM %2")
                         .arg(parte, titulos));
        while (t.next()) {
            const QString nome = QStringLiteral("%1 %2").arg(titulos, t.value(3).toString().trimmed());
            // The key is compared with IS, not =, so that a title with a NULL in one of these
            // columns still finds its payments; = is never true against NULL.
            QSqlQuery p =
                consulta(QStringLiteral("SELECT COALESCE(SUM(VL_PARC),0), COALESCE(SUM(VL_JUROS),0), "
                                        "COALESCE(SUM(VL_DESCONTO),0), COUNT(*) FROM %1 WHERE "
                                        "NRO_NOTA IS ? AND SER_NOTA IS ? AND %2 IS ? AND DOCUMENTO IS ?")
                             .arg(pagamentos, partePagamento),
                         {t.value(0), t.value(1), t.value(2), t.value(3)});
            // A sum without GROUP BY gives one row even when no payment matches, so this passes
            // over a title only when the query failed, which consulta() has already reported.
            if (!p.next()) continue;
            const qint64 pago = centavosDe(p.value(0)), juros = centavosDe(p.value(1)),
                         desconto = centavosDe(p.value(2));
            const qint64 valor = centavosDe(t.value(4));
            // A title without payments must show nothing paid and its whole value as balance.
            // There is then no cash movement to look for either.
            if (p.value(3).toInt() == 0) {
                if (centavosDe(t.value(5)) != 0)
                    dif(QStringLiteral("%1: pago %2 sem pagamentos")
                            .arg(nome, reais(centavosDe(t.value(5)))));
                if (centavosDe(t.value(8)) != valor)
                    dif(QStringLiteral("%1: saldo %2 de um título de %3 sem pagamentos")
                            .arg(nome, reais(centavosDe(t.value(8))), reais(valor)));
                continue;
            }
            if (centavosDe(t.value(5)) != pago || centavosDe(t.value(6)) != juros ||
                centavosDe(t.value(7)) != desconto)
                dif(QStringLiteral("%1: pago/juros/desconto %2/%3/%4, os pagamentos somam %5/%6/%7")
                        .arg(nome, reais(centavosDe(t.value(5))), reais(centavosDe(t.value(6))),
                             reais(centavosDe(t.value(7))), reais(pago), reais(juros), reais(desconto)));
            // Interest and discount do not touch the balance, but they do change the cash. A title
            // of 100,00 with a payment of 40,00, interest of 2,00 and a discount of 1,00 keeps a
            // balance of 60,00 and must show 41,00 in the cash book.
            if (centavosDe(t.value(8)) != valor - pago)
                dif(QStringLiteral("%1: saldo %2 de %3 com %4 pagos")
                        .arg(nome, reais(centavosDe(t.value(8))), reais(valor), reais(pago)));
            // A title with a blank CONTA is not looked up in the cash book.
            if (t.value(9).toString().trimmed().isEmpty()) continue;
            // Paid from the cash: one movement of the document holding the net of its payments.
            QSqlQuery c =
                consulta(QStringLiteral("SELECT VALOR, DEB_CRE FROM TBLCAIXA WHERE DOCUMENTO = ? AND "
                                        "(AUXILIAR IS NULL OR TRIM(AUXILIAR) = '')"),
                         {t.value(3)});
            int n = 0;
            while (c.next()) {
                ++n;
                if (centavosDe(c.value(0)) != pago + juros - desconto)
                    dif(QStringLiteral("%1: no caixa %2, os pagamentos somam %3")
                            .arg(nome, reais(centavosDe(c.value(0))), reais(pago + juros - desconto)));
                // A receivable has to enter the cash and a payable has to leave it, judged by the
                // same rule that confereCaixa() uses for the day totals.
                if (entra(c.value(1).toString(), m_caixDebi, m_caixCred) != receber)
                    dif(QStringLiteral("%1: o caixa conta o pagamento como %2")
                            .arg(nome, receber ? QStringLiteral("saída") : QStringLiteral("entrada")));
            }
            // A missing movement and a repeated one are both differences.
            if (n != 1) dif(QStringLiteral("%1: %2 movimentos no caixa").arg(nome).arg(n));
        }
    }

    // ---- notas

    void confereNotas() {
        QSqlQuery n =
            consulta(QStringLiteral("SELECT CONTROLE, NRO_NOTA, SER_NOTA, TOT_NOTA, VL_DESC, VL_FRETE, "
                                    "ENC_FIN, TOT_SERV, VLR_ACRE, TIPO_NOTA, PEDD_IMP FROM VENDDEVO WHERE "
                                    "SER_NOTA <> 'CF'"));
        while (n.next()) {
            const QVariant controle = n.value(0);
            const QString nome = QStringLiteral("nota %1 %2 (controle %3)")
                                     .arg(n.value(1).toString().trimmed(), n.value(2).toString().trimmed(),
                                          controle.toString());
            QSqlQuery i =
                consulta(QStringLiteral("SELECT COALESCE(SUM(VL_TOTAL),0), COALESCE(SUM(VL_DESC),0), "
                                        "COUNT(*) FROM VENDITEM WHERE CONTROLE = ?"),
                         {controle});
            // A nota without item rows has nothing to be compared with and is passed over, its
            // installments included.
            if (!i.next() || i.value(2).toInt() == 0) continue;
            const qint64 itens = centavosDe(i.value(0));
            qint64 descontos = centavosDe(i.value(1));
            // A nota made from an order may keep the order's own discount beside its lines'.
            if (n.value(9).toString().trimmed() == QLatin1String("Importacao")) {
                QSqlQuery o =
                    consulta(QStringLiteral("SELECT VL_DESC FROM ACADPEDD WHERE CODIGO = ?"), {n.value(10)});
                // The order's discount is accepted only when it explains the gap exactly: a nota
                // discount of 15,00 with 10,00 in the lines needs 5,00 in the order. Otherwise the
                // lines' sum stands and the difference is reported below.
                if (o.next() && centavosDe(n.value(4)) == descontos + centavosDe(o.value(0)))
                    descontos += centavosDe(o.value(0));
            }
            if (centavosDe(n.value(4)) != descontos)
                dif(QStringLiteral("%1: desconto %2, os itens somam %3")
                        .arg(nome, reais(centavosDe(n.value(4))), reais(descontos)));
            // Uses the discount settled above, then adds the four charges kept on the nota itself.
            // Items of 200,00 with a discount of 15,00 and VL_FRETE of 10,00 must give 195,00.
            const qint64 total = itens - descontos + centavosDe(n.value(5)) + centavosDe(n.value(6)) +
                                 centavosDe(n.value(7)) + centavosDe(n.value(8));
            if (centavosDe(n.value(3)) != total)
                dif(QStringLiteral("%1: total %2, os itens dão %3")
                        .arg(nome, reais(centavosDe(n.value(3))), reais(total)));
            QSqlQuery r = consulta(
                QStringLiteral("SELECT COALESCE(SUM(VALOR),0), COUNT(*) FROM CTARECEB WHERE CONTROLE = ?"),
                {controle});
            // The installments must add up to the recorded total, not the recomputed one, so a
            // wrong total is not reported a second time here. A nota without receivables passes.
            if (r.next() && r.value(1).toInt() > 0 && centavosDe(r.value(0)) != centavosDe(n.value(3)))
                dif(QStringLiteral("%1: parcelas somam %2 de um total de %3")
                        .arg(nome, reais(centavosDe(r.value(0))), reais(centavosDe(n.value(3)))));
        }
    }

    // ---- stock

    void confereEstoque() {
        // Replays each product from its opening balance through its movement rows in date order;
        // the balance on every row and the current balance of the product must both follow.
        QSqlQuery p = consulta(QStringLiteral("SELECT CODIGO, SALDO_INI, SALDO_ATU FROM ACADPROD"));
        while (p.next()) {
            // Trimmed for the messages only; the movements are looked up with the code as it is
            // stored.
            const QString produto = p.value(0).toString().trimmed();
            QSqlQuery m =
                consulta(QStringLiteral("SELECT ENTRADA, SAIDA, SALDO FROM MVTOPROD WHERE PRODUTO = ? AND "
                                        "(AUXILIAR IS NULL OR AUXILIAR <> 'N') ORDER BY DATA"),
                         {p.value(0)});
            // Quantities are counted in whole thousandths, each rounded by itself, so that errors
            // of the doubles do not build up over many rows. Opening with 10, a row with 5 in and
            // 2.5 out must show 7500 more and less accounted as 12500.
            qint64 saldo = std::llround(p.value(1).toDouble() * 1000);
            while (m.next()) {
                saldo +=
                    std::llround(m.value(0).toDouble() * 1000) - std::llround(m.value(1).toDouble() * 1000);
                if (std::llround(m.value(2).toDouble() * 1000) != saldo)
                    dif(QStringLiteral("estoque de %1: saldo de um dia %2, os movimentos dão %3")
                            .arg(produto)
                            .arg(m.value(2).toDouble())
                            .arg(double(saldo) / 1000));
            }
            // For a product without movement rows this asks that the current balance equal the
            // opening one.
            if (std::llround(p.value(2).toDouble() * 1000) != saldo)
                dif(QStringLiteral("estoque de %1: saldo %2, os movimentos dão %3")
                        .arg(produto)
                        .arg(p.value(2).toDouble())
                        .arg(double(saldo) / 1000));
        }
    }

    // ---- cents

    void confereCentavos() {
        // The other checks round to cents before comparing and would not see a stray fraction, so
        // these columns are read again unrounded. A new money column has to be added to this list
        // to be covered.
        const std::pair<const char*, const char*> campos[] = {
            {"VENDDEVO", "TOT_NOTA,TOT_PROD,VL_DESC,VL_ICM,VL_IPI,BASE_ICMS,VL_COMISS"},
            {"VENDITEM", "VL_TOTAL,VL_TTPROD,VL_DESC,VL_ICMS,VL_IPI,BASE_ICMS"},
            {"CTARECEB", "VALOR,VL_SALDO,VL_PAGTO,VL_JUROS,VL_DESCONTO"},
            {"PARCRECE", "VL_PARC,VL_JUROS,VL_DESCONTO"},
            {"CTAPAGAR", "VALOR,VL_SALDO,VL_PAGTO,VL_JUROS,VL_DESCONTO"},
            {"PARCPAGA", "VL_PARC,VL_JUROS,VL_DESCONTO"},
            {"TBLCAIXA", "VALOR"},
            {"SLDCAIXA", "CREDITO,DEBITO,SALDO"},
            {"ACADMOVB", "VALOR"},
            {"SALDOCTA", "CREDITO,DEBITO,SALDO"},
        };
        for (const auto& [tabela, lista] : campos) {
            for (const QString& campo : QString::fromLatin1(lista).split(QLatin1Char(','))) {
                QSqlQuery q = consulta(QStringLiteral("SELECT %1 FROM %2").arg(campo, QLatin1String(tabela)));
                while (q.next()) {
                    const double v = q.value(0).toDouble();
                    // The tolerance absorbs the inexact doubles of proper amounts, which miss a
                    // whole cent by far less. An amount of 10.005 lies about half a cent away and
                    // is reported.
                    if (std::fabs(v * 100 - std::round(v * 100)) > 1e-6) {
                        dif(QStringLiteral("%1.%2 com %3, além dos centavos")
                                .arg(QLatin1String(tabela), campo)
                                .arg(v, 0, 'f', 6));
                        // One example is enough for a column; the next column is still read.
                        break;
                    }
                }
            }
        }
    }

    // ---- the cash-flow text report

    void confereFluxoDeCaixa() {
        QStringDecoder cp1252("windows-1252");
        // In this code page one byte is one character, so the text keeps the printed columns that
        // the fixed positions below rely on.
        const QString texto = cp1252.decode(m_relatorios.fluxoCaixa);
        static const QRegularExpression data(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d{4})"));
        QMap<QString, Dia> lidos;
        QString dia;
        // Reads the ten characters from a zero-based column. A blank field gives -1 and a printed
        // "0,00" gives 0, a distinction the tests below depend on.
        const auto valor = [](const QString& l, int coluna) { return centavosDoTexto(l.mid(coluna, 10)); };
        // In the pattern that cleans the line, the backspace and escape forms stand before the
        // plain control characters, so the character after them goes too. Were only the backspace
        // removed, the struck accent would stay and push every later column one place to the
        // right.
        for (QString linha : texto.split(QStringLiteral("\r\n"))) {
            // The printer's control codes are not columns, nor is an accent struck over the letter before it.
            linha.remove(QRegularExpression(QStringLiteral("\\x08.|\\x1B.|[\\x00-\\x1F]")));
            // The heading is 31 characters long, so the date starts at 31. It is turned into ISO
            // form to match the keys of the cash book maps. An unreadable date leaves the day
            // empty, and the lines below it are skipped until the next heading.
            if (linha.startsWith(QLatin1String("Saldo Inicial do Caixa no Dia: "))) {
                const QString d = linha.mid(31, 10);
                dia = QDate::fromString(d, QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate);
                continue;
            }
            if (dia.isEmpty()) continue;
            // A movement line starts with a date and has an amount in at least one of the two
            // columns; a dated line without amounts is not counted.
            if (const auto m = data.match(linha);
                m.hasMatch() && (valor(linha, 72) >= 0 || valor(linha, 87) >= 0)) {
                const qint64 e = valor(linha, 72), s = valor(linha, 87);
                Dia& d = lidos[dia];
                // A blank column is -1 and must not be added, or each movement would take a cent
                // off the other side.
                if (e >= 0) d.entradas += e;
                if (s >= 0) d.saidas += s;
                ++d.movimentos;
                continue;
            }
            if (linha.contains(QLatin1String("TOTAIS ======>"))) {
                const Dia d = lidos.value(dia);
                // Compares with the lines read so far for the day, so the totals are expected
                // after its movements. A blank total reads as -1 and is reported.
                if (valor(linha, 72) != d.entradas || valor(linha, 87) != d.saidas)
                    dif(QStringLiteral("fluxo de caixa de %1: totais %2/%3, as linhas somam %4/%5")
                            .arg(dia, reais(valor(linha, 72)), reais(valor(linha, 87)), reais(d.entradas),
                                 reais(d.saidas)));
                continue;
            }
            if (linha.contains(QLatin1String("S A L D O  A T U A L ======>"))) {
                const qint64 e = valor(linha, 72), s = valor(linha, 87);
                // Above zero under "Entrada", else under "Saída".
                const qint64 mostrado = e > 0 ? e : s;
                const qint64 saldo = m_saldoCaixa.value(dia);
                // Both the amount and the column must be right. A balance of 70,00 belongs under
                // "Entrada"; a zero balance must be printed as 0,00 under "Saída", since a blank
                // there reads as -1.
                if (mostrado != saldo || (saldo > 0) != (e > 0))
                    dif(QStringLiteral("fluxo de caixa de %1: saldo atual %2 na coluna %3, o livro tem %4")
                            .arg(dia, reais(mostrado),
                                 e > 0 ? QStringLiteral("Entrada") : QStringLiteral("Saída"), reais(saldo)));
            }
        }
        // Every day with movements in the book must be in the report with the same number of lines
        // and the same sums. The count also catches a missing line whose amount is zero.
        for (auto it = m_caixa.cbegin(); it != m_caixa.cend(); ++it) {
            const Dia l = lidos.value(it.key());
            if (l.movimentos != it->movimentos || l.entradas != it->entradas || l.saidas != it->saidas)
                dif(QStringLiteral(
                        "fluxo de caixa de %1: %2 linhas com entradas %3 e saídas %4; o livro tem %5 "
                        "movimentos, entradas %6 e saídas %7")
                        .arg(it.key())
                        .arg(l.movimentos)
                        .arg(reais(l.entradas), reais(l.saidas))
                        .arg(it->movimentos)
                        .arg(reais(it->entradas), reais(it->saidas)));
        }
    }

    Relatorios m_relatorios;
    QSqlDatabase m_db;
    QStringList m_dif;
    // Stored trimmed by leParametros(): the first pair is for the cash book, the second for the
    // bank operations.
    QString m_caixDebi, m_caixCred, m_operDebi, m_operCred;
    QMap<QString, Dia> m_caixa;         // ISO day -> movements
    QMap<QString, qint64> m_saldoCaixa; // ISO day -> SALDO
};

} // namespace

// The checker lives for this call only, and its connection is closed on return. An empty list
// means that no check found a difference.
QStringList ConfereLivros(const QString& raiz, const Relatorios& relatorios) {
    Livros l(raiz, relatorios);
    return l.confere();
}

} // namespace conferencia
