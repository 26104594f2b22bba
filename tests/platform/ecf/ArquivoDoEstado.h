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

inline void grava(const QString& arquivo, const QByteArray& conteudo) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(conteudo), conteudo.size());
}

} // namespace ecftest
