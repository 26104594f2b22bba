#pragma once
// Our card-payment client (tools/tef) run as a process of its own under the test's root, and what it was
// asked: one line per request it took ("CRT 1734... 003=2500").
#include "platform/tef/TEF.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {

class ClienteTEF {
public:
    // Arguments as the client takes them: {"--modo", "recusa"}...
    explicit ClienteTEF(const QStringList& argumentos) {
        m_processo.setProgram(QStringLiteral(VALDORA_TEF));
        m_processo.setArguments(argumentos +
                                QStringList{QStringLiteral("--intervalo"), QStringLiteral("10")});
        m_processo.start();
        if (!m_processo.waitForStarted(5000)) {
            ADD_FAILURE() << "the card-payment client did not start";
            return;
        }
        // Ready once it has its folders (and, when asked, the pending transaction) in place.
        while (!m_saida.contains("PRONTO\n") && m_processo.waitForReadyRead(5000))
            m_saida += m_processo.readAllStandardOutput();
        if (!m_saida.contains("PRONTO\n")) ADD_FAILURE() << "the card-payment client is not ready";
    }
    ~ClienteTEF() {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    ClienteTEF(const ClienteTEF&) = delete;
    ClienteTEF& operator=(const ClienteTEF&) = delete;

    // Every request taken so far.
    QStringList pedidos() {
        while (m_processo.waitForReadyRead(30))
            m_saida += m_processo.readAllStandardOutput();
        m_saida += m_processo.readAllStandardOutput();
        QStringList l = QString::fromLocal8Bit(m_saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        l.removeAll(QStringLiteral("PRONTO"));
        return l;
    }
    // The requests of one kind ("CNF").
    QStringList pedidos(const QString& tipo) {
        QStringList r;
        for (const QString& p : pedidos())
            if (p.startsWith(tipo + QLatin1Char(' '))) r << p;
        return r;
    }

private:
    QProcess m_processo;
    QByteArray m_saida;
};

// Short waits for the tests, put back when the test ends.
class TemposCurtosTEF {
public:
    TemposCurtosTEF() : m_antes(tef::TTEF::TemposPadrao()) {
        tef::TemposTEF& t = tef::TTEF::TemposPadrao();
        t.respostaMs = 20;
        t.confirmacaoMs = 20;
        t.tentativas = 40;
        t.limiteRespostaMs = 20000;
    }
    ~TemposCurtosTEF() { tef::TTEF::TemposPadrao() = m_antes; }

private:
    tef::TemposTEF m_antes;
};

} // namespace testsupport
