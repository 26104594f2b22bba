#pragma once
// The emulated printer's files as a test reads them, or puts them as a kill or a person left them.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace ecftest {

inline QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The journal's lines, without the room kept after them (zero bytes the next line is written over).
inline QByteArray semSala(QByteArray diario) {
    while (!diario.isEmpty() && diario.back() == '\0')
        diario.chop(1);
    return diario;
}

inline void grava(const QString& arquivo, const QByteArray& conteudo) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(conteudo), conteudo.size());
}

} // namespace ecftest
