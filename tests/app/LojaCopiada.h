// A test on its own copy of a shop set up once by the program: the copy, the program's sessions on it and
// queries on its database once the program is closed.
#pragma once

#include "support/Loja.h"
#include "support/ServidorDeTeste.h"

#include "platform/bde/Errors.h"
#include "platform/win/Settings.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

namespace testsupport {

// A shop set up once for a test program, through the program, by the first test that asks for it: its
// settings file written by `ini`, the first start as the firm's first user and the shop's register, then
// `passos`; what went wrong is kept for each test's copy to report. With `impressora` and `porta`, the
// fiscal printer and its port are chosen at the first start (and the port not again in "Configura Porta").
class LojaPreparada {
public:
    LojaPreparada(const QString& firma, const QString& usuario, const QString& senha,
                  const std::function<void(const QString& raiz)>& ini,
                  const std::function<void(Operador&)>& passos = {}, const QString& impressora = {},
                  const QString& porta = {}) {
        m_raiz = m_dir.path();
        QDir().mkpath(m_raiz + QStringLiteral("/c/Sistema"));
        ini(m_raiz);
        if (bdetest::runsOnServer()) {
            // Kept for the copies until the test run's cluster goes.
            try {
                bdetest::pointRootAt(m_raiz, bdetest::keptServerDatabase());
            } catch (const bde::EDatabaseError& e) {
                m_problemas << e.message();
                return;
            }
        }
        Programa p(QStringLiteral(VALDORA_EXE), QStringLiteral(VALDORA_PLUGINS), m_raiz);
        QString erro;
        if (!p.inicia(&erro)) {
            m_problemas << erro;
            return;
        }
        Operador op(p);
        op.etapa = QStringLiteral("loja nova");
        op.pastaFotos = qEnvironmentVariable("VALDORA_TESTE_FOTOS");
        if (PrimeiroAcesso(op, firma, usuario, senha, impressora, porta)) {
            CadastraLoja(op, porta.isEmpty() ? QStringLiteral("COM1") : QString());
            if (passos) passos(op);
            SaiDoPrograma(op);
        }
        m_problemas << op.problemas << p.erros();
        if (!m_problemas.isEmpty())
            m_problemas << QStringLiteral("saída de erros do programa:\n") + p.saidaErro();
    }

    const QString& raiz() const { return m_raiz; }
    const QStringList& problemas() const { return m_problemas; }

private:
    QTemporaryDir m_dir;
    QString m_raiz;
    QStringList m_problemas;
};

class LojaCopiadaTest : public ::testing::Test {
protected:
    LojaCopiadaTest(const QString& usuario, const QString& senha)
        : m_sessoes{QStringLiteral(VALDORA_EXE), QStringLiteral(VALDORA_PLUGINS), usuario, senha} {}

    // The shop's folder set up once and what went wrong setting it up; the copy fails the test on the latter.
    void copia(const QString& original, const QStringList& problemasDaLoja) {
        ASSERT_TRUE(problemasDaLoja.isEmpty()) << problemasDaLoja.join('\n').toStdString();
        ASSERT_TRUE(CopiaPasta(original, m_dir.path()));
        if (bdetest::runsOnServer()) {
            // The copy's data is a copy of the original's database.
            QString banco;
            {
                RaizLida r(original);
                banco = win::Settings::value(QStringLiteral("Servidor/Banco")).toString();
            }
            try {
                m_banco = std::make_unique<bdetest::ServerDatabase>(QString(), QString(), banco);
                m_banco->pointSettingsOf(raiz());
            } catch (const bde::EDatabaseError& e) {
                FAIL() << e.message().toStdString();
            }
        }
        if (qEnvironmentVariableIsSet("VALDORA_TESTE_GUARDA")) {
            m_dir.setAutoRemove(false);
            std::cout << "pasta: " << m_dir.path().toStdString() << std::endl;
        }
    }

    QString raiz() const { return m_dir.path(); }

    std::unique_ptr<Programa> inicia(Operador*& op, const QString& etapa) {
        return m_sessoes.inicia(raiz(), op, etapa);
    }
    void termina(std::unique_ptr<Programa>& p, Operador& op) { m_sessoes.termina(p, op); }
    QStringList problemas() const { return m_sessoes.problemas(); }

    // One query on the shop's database, the program closed; each row its fields' texts joined by "|".
    QStringList consulta(const QString& sql) const { return ConsultaDaLoja(raiz(), sql); }

    QTemporaryDir m_dir;
    Sessoes m_sessoes;
    std::unique_ptr<bdetest::ServerDatabase> m_banco;
};

} // namespace testsupport
