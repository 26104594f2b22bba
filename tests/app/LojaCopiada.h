// A test on its own copy of a shop set up once by the program: the copy, the program's sessions on it and
// queries on its database once the program is closed.
#pragma once

#include "support/Loja.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace testsupport {

class LojaCopiadaTest : public ::testing::Test {
protected:
    LojaCopiadaTest(const QString& usuario, const QString& senha)
        : m_sessoes{QStringLiteral(VALDORA_EXE), QStringLiteral(VALDORA_PLUGINS), usuario, senha} {}

    // The shop's folder set up once and what went wrong setting it up; the copy fails the test on the latter.
    void copia(const QString& original, const QStringList& problemasDaLoja) {
        ASSERT_TRUE(problemasDaLoja.isEmpty()) << problemasDaLoja.join('\n').toStdString();
        ASSERT_TRUE(CopiaPasta(original, m_dir.path()));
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
};

} // namespace testsupport
