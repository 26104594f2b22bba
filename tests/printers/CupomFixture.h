#pragma once
// The component on one model with every peer of that model ready to accept: the MP-20 reply files, a Yanco
// program that keeps every command it gets, ST120 final packets, Elgin results of success.
#include "LeiturasFixture.h"

#include "platform/ecf/Biblioteca.h"

#include <QFile>
#include <QVariant>

namespace cupomtest {

// A text argument as the library receives it.
inline QVariant b(const QString& texto) {
    return QVariant(win::toWestern(texto));
}

// A call as the recorder writes it: C("Fn", {b("abc"), 2}) is Fn("abc", 2).
inline QString C(const char* funcao, const QVariantList& argumentos = {}) {
    return ecf::Chamada{QString::fromLatin1(funcao), argumentos}.texto();
}

// The calls every Epson command is followed by (the printer's state), and those of a Daruma2 reply check.
inline QString estadoEpson() {
    return C("EPSON_Obter_Estado_Impressora", {b(brancos(20))});
}
inline QStringList retornoDaruma() {
    return {C("Daruma_FI_RetornoImpressora", {0, 0, 0}),
            C("Daruma_FI_RetornaErroExtendido", {b(brancos(4))})};
}
// The older Daruma library's reply read into a zero-filled buffer of `tamanho`.
inline QString respostaDaruma(int tamanho = 9) {
    return C("DAR_Resposta", {QVariant(QByteArray(tamanho, '\0')), 9});
}
inline QString st120(const QString& comando) {
    return C("ECFWriteSerial", {b(comando), int(win::toWestern(comando).size()), b("serial")});
}
inline QString formataTX(const QString& comando) {
    return C("FormataTX", {b(QChar(27) + comando + QChar(27))});
}

// A text of n characters in which every position is told apart from its neighbours.
inline QString mensagem(int n) {
    static const QString letras =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString r;
    for (int i = 0; i < n; ++i)
        r += letras[(i * 7 + i / letras.size()) % letras.size()];
    return r;
}

} // namespace cupomtest

class CupomFixture : public ImpfiscArquivosTest {
protected:
    // Sets the model and makes its peer accept what it is sent. st120: the numbers of the ST120 commands
    // the operation sends, each answered with its final packet.
    void modelo(printers::TECFModel m, const QStringList& st120 = {}) {
        prg.SetECFModel(m);
        switch (m) {
        case printers::teBematech:
        case printers::teBematechII:
            mp20();
            break;
        case printers::teYanco:
            yancoGuardando({QStringLiteral("00")});
            break;
        case printers::teElgin:
            gravador().padrao(1);
            break;
        default:
            break;
        }
        for (const QString& n : st120) {
            const QByteArray pacote = "\x02" + n.toLatin1() + "+0000";
            gravador().responde(QStringLiteral("ECFReadSerial"), int(pacote.size()));
            gravador().preenche(QStringLiteral("ECFReadSerial"), 0, pacote);
        }
    }

    // A Yanco program that answers `resposta` and keeps every command file it is handed.
    void yancoGuardando(const QStringList& resposta) {
        escreve(QStringLiteral("resposta.sts"), resposta);
        const QString programa = root.path() + QStringLiteral("/y8000.sh");
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ncat '%1' >> '%2'\ncp '%3' '%4'\n")
                    .arg(arquivo(QStringLiteral("Y8000.CMD")), arquivo(QStringLiteral("comandos.log")),
                         arquivo(QStringLiteral("resposta.sts")), arquivo(QStringLiteral("Y8000.STS")))
                    .toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        win::Settings::setValue(QStringLiteral("Programas/Yanco"), programa);
    }
    // The fields of every Yanco command so far, the sequence lines left out.
    QStringList yancoCampos() const {
        QStringList r;
        for (const QString& l : le(QStringLiteral("comandos.log")))
            if (l != QLatin1String("0001") && l != QLatin1String("0002")) r << l;
        return r;
    }

    // The calls, without the ST120 reads (their buffers say nothing about the command).
    QStringList enviadas() const {
        QStringList r;
        for (const QString& c : chamadas())
            if (!c.startsWith(QLatin1String("ECFReadSerial("))) r << c;
        return r;
    }
    // The argument at position i of the last call of `funcao`.
    QVariant argumento(const QString& funcao, int i) {
        const auto& reg = gravador().registro();
        for (qsizetype k = reg.size() - 1; k >= 0; --k)
            if (reg[k].funcao == funcao) return reg[k].argumentos.value(i);
        return {};
    }
};
