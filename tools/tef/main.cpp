// Our card-payment client, for tests and demonstrations: it watches the request folder of one network
// under the root the main program uses (VALDORA_ROOT) and answers each request as told on the command line.
// Every request handled is reported on the standard output, one line each: "<kind> <identification>"
// followed by the fields it carried ("003=1250").
#include "platform/tef/TEF.h"
#include "platform/win/Paths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

// Settings for one run. main fills in pasta, modo, linhas, intervalo and valorPendente before it
// builds the Cliente; nomeRede keeps its default, as no option sets it.
struct Opcoes {
    QString pasta;
    QString modo = QStringLiteral("aprova");
    int linhas = 10;
    int intervalo = 200;
    QString nomeRede = QStringLiteral("REDE TESTE");
    QString valorPendente = QStringLiteral("1000");
};

// Answers requests by polling. It keeps its own copy of the options, so a change to main's Opcoes
// after construction has no effect here. What carries over from one request to the next is m_nsu.
class Cliente {
public:
    explicit Cliente(const Opcoes& o) : m_o(o) {}

    // The transaction a closed program left approved and never confirmed.
    void deixaPendente() { responde(QStringLiteral("CRT"), QStringLiteral("1"), m_o.valorPendente, true); }

    // One poll, run on each timer tick, handling at most one request: read, remove, report, write
    // the status file, then reply according to modo. In "antiga" the reply carries the
    // identification less one, so request 57 is answered as 56.
    void verifica() {
        const QString req =
            tef::arquivo::Nome(m_o.pasta + QStringLiteral("/req"), QStringLiteral("IntPos.001"));
        QMap<int, QMap<int, QString>> campos;
        // When there is no request, or LeArquivo turns the file down, nothing is removed or
        // reported and the next tick tries again.
        if (!QFile::exists(req) || !tef::arquivo::LeArquivo(req, campos)) return;
        // Removed before any answer is written; a request left in place would be handled again on
        // the next tick.
        QFile::remove(req);
        const QString tipo = campos.value(0).value(0).trimmed();
        const QString id = campos.value(1).value(0).trimmed();
        QString relato = tipo + QLatin1Char(' ') + id;
        // QMap iterates in ascending key order, so the fields come out sorted by number. Keys 0
        // and 1 are skipped because they already open the line. Key 3 holding 1250 adds "
        // 003=1250"; values under an index other than 0 are not reported.
        for (auto it = campos.cbegin(); it != campos.cend(); ++it)
            if (it.key() > 1)
                relato += QStringLiteral(" %1=%2").arg(it.key(), 3, 10, QLatin1Char('0')).arg(it->value(0));
        std::printf("%s\n", qPrintable(relato));
        // Output to a pipe is normally block-buffered; without the flush a program reading these
        // lines would get them late.
        std::fflush(stdout);
        // The status file is written for every request read, ahead of the returns below, so even
        // "silencio" acknowledges the request before it goes quiet.
        tef::arquivo::Grava(m_o.pasta + QStringLiteral("/resp/IntPos.Sts"),
                            {tef::arquivo::Linha(0, 0, tipo), tef::arquivo::Linha(1, 0, id),
                             tef::arquivo::Linha(999, 999, QStringLiteral("0"))});
        // Other kinds end with the status file; these three go on to a full reply.
        if (tipo != QLatin1String("CRT") && tipo != QLatin1String("CHQ") && tipo != QLatin1String("ADM"))
            return;
        if (m_o.modo == QLatin1String("silencio")) return;
        const QString valor = campos.value(3).value(0).trimmed();
        if (m_o.modo == QLatin1String("recusa")) {
            responde(tipo, id, valor, false);
        } else if (m_o.modo == QLatin1String("antiga")) {
            // The reply of another, earlier request.
            responde(tipo, QString::number(id.toLongLong() - 1), valor, true);
        } else {
            // "pendente" ends up here too: after its start-up transaction it behaves like
            // "aprova".
            responde(tipo, id, valor, true);
        }
    }

private:
    // Builds the full reply in memory and hands it to Grava in one call. A refused transaction
    // uses up a number as well.
    void responde(const QString& tipo, const QString& id, const QString& valor, bool aprovada) {
        using tef::arquivo::Linha;
        // Incremented before use, so the first reply carries 1001, its field 27 reads FIN1001, and
        // the receipt lines repeat the same number.
        const QString nsu = QString::number(++m_nsu);
        QStringList l{Linha(0, 0, tipo), Linha(1, 0, id)};
        if (!valor.isEmpty()) l << Linha(3, 0, valor);
        l << Linha(9, 0, aprovada ? QStringLiteral("0") : QStringLiteral("5")) << Linha(10, 0, m_o.nomeRede)
          << Linha(12, 0, nsu) << Linha(27, 0, QStringLiteral("FIN") + nsu);
        // Refusals and CHQ carry no receipt. Field 28 announces n and the loop writes exactly n
        // lines of field 29, so the two must change together.
        const int n = aprovada && tipo != QLatin1String("CHQ") ? m_o.linhas : 0;
        l << Linha(28, 0, QString::number(n));
        for (int i = 1; i <= n; ++i)
            l << Linha(
                29, i,
                i == 2
                    ? QStringLiteral("\"\"")
                    : QStringLiteral("\"COMPROVANTE %1 LINHA %2\"").arg(nsu).arg(i, 2, 10, QLatin1Char('0')));
        l << Linha(30, 0,
                   aprovada ? QStringLiteral("TRANSACAO APROVADA") : QStringLiteral("TRANSACAO NEGADA"));
        l << Linha(999, 999, QStringLiteral("0"));
        tef::arquivo::Grava(m_o.pasta + QStringLiteral("/resp/IntPos.001"), l);
    }

    Opcoes m_o;
    int m_nsu = 1000;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Cliente de pagamento com cartão (TEF) para testes"));
    p.addHelpOption();
    const QCommandLineOption rede(QStringLiteral("rede"),
                                  QStringLiteral("0 c:\\tef_dial, 1 c:\\tef_disc, 2 c:\\webpos"),
                                  QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption modo(QStringLiteral("modo"),
                                  QStringLiteral("aprova | recusa | silencio | pendente | antiga"),
                                  QStringLiteral("modo"), QStringLiteral("aprova"));
    const QCommandLineOption linhas(QStringLiteral("linhas"), QStringLiteral("linhas do comprovante"),
                                    QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption intervalo(QStringLiteral("intervalo"), QStringLiteral("ms entre leituras"),
                                       QStringLiteral("ms"), QStringLiteral("200"));
    const QCommandLineOption valor(QStringLiteral("valor"), QStringLiteral("centavos da transação pendente"),
                                   QStringLiteral("centavos"), QStringLiteral("1000"));
    p.addOptions({rede, modo, linhas, intervalo, valor});
    p.process(app);

    Opcoes o;
    static const char* const pastas[] = {"c:\\tef_dial", "c:\\tef_disc", "c:\\webpos"};
    const int r = p.value(rede).toInt();
    o.modo = p.value(modo);
    // Kept within 0 to 999: -5 becomes 0 and 2000 becomes 999.
    o.linhas = qBound(0, p.value(linhas).toInt(), 999);
    // At least 5 ms, because a QTimer with interval 0 fires whenever the event loop is idle and
    // would keep the processor busy.
    o.intervalo = qMax(5, p.value(intervalo).toInt());
    o.valorPendente = p.value(valor);
    const QStringList modos{"aprova", "recusa", "silencio", "pendente", "antiga"};
    // The range check on r has to come before pastas[r] is read below.
    if (r < 0 || r > 2 || !modos.contains(o.modo)) {
        std::fprintf(stderr, "%s\n", qPrintable(p.helpText()));
        return 2;
    }
    o.pasta = win::mapPath(QLatin1String(pastas[r]));
    for (const char* sub : {"/req", "/resp"})
        win::ensureFolder(o.pasta + QLatin1String(sub));

    Cliente cliente(o);
    // Written before PRONTO is printed, so whoever waits for that line finds the pending reply
    // already in the folder.
    if (o.modo == QLatin1String("pendente")) cliente.deixaPendente();
    std::printf("PRONTO\n");
    std::fflush(stdout);
    QTimer t;
    // The lambda holds cliente by reference; cliente is declared before t and so outlives the
    // timer.
    QObject::connect(&t, &QTimer::timeout, [&cliente] { cliente.verifica(); });
    t.start(o.intervalo);
    return app.exec();
}
