#pragma once
// The component with the peers of its file exchanges: the MP-20 library's reply files and a stand-in for
// the Yanco program, all in the work folder of the test's root.
#include "ImpfiscFixture.h"

#include "platform/win/CodePage.h"
#include "platform/win/Settings.h"

#include <QDir>
#include <QFile>

class ImpfiscArquivosTest : public ImpfiscTest {
protected:
    static QString esc() { return QStringLiteral("\\x1b"); }

    QString arquivo(const QString& nome) const { return printers::PastaTrabalho() + QLatin1Char('/') + nome; }
    void escreve(const QString& nome, const QStringList& linhas) const {
        ASSERT_TRUE(win::writeTextFile(arquivo(nome), linhas));
    }
    QStringList le(const QString& nome) const { return win::readTextLines(arquivo(nome)); }

    // The MP-20 library: the port opens, FormataTX takes the command and STATUS.RET says it was carried out;
    // MP20FI.RET holds `dados` as the data of the reading.
    void mp20(const QString& dados = {}) {
        gravador().padrao(QStringLiteral("IniPortaStr"), 1);
        escreve(QStringLiteral("STATUS.RET"), {QString()});
        escreve(QStringLiteral("MP20FI.RET"), {dados});
    }
    static QString mp20Enviado(const QString& comando) {
        return QStringLiteral("FormataTX(\"%1%2%1\")").arg(esc(), comando);
    }

    // The Yanco program: a script that answers every command with Y8000.STS holding `resposta`.
    void yanco(const QStringList& resposta) {
        const QString resp = arquivo(QStringLiteral("resposta.sts"));
        escreve(QStringLiteral("resposta.sts"), resposta);
        const QString programa = root.path() + QStringLiteral("/y8000.sh");
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ncp '%1' '%2'\n")
                    .arg(resp, arquivo(QStringLiteral("Y8000.STS")))
                    .toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        win::Settings::setValue(QStringLiteral("Programas/Yanco"), programa);
    }
    // The fields of the last Yanco command, without the sequence line.
    QStringList yancoEnviado() const { return le(QStringLiteral("Y8000.CMD")).mid(1); }

    // Every OnError report, as "code:text".
    QStringList erros;
    void registraErros() {
        prg.OnError = [this](int codigo, const QString& texto) {
            erros << QString::number(codigo) + ':' + texto;
        };
    }
};
