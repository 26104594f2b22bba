/*
 * Expands one small call list into an interface and its recording double, then drives the double
 * with scripted replies to check results, reference parameters and the log.
 */
#include "platform/ecf/Biblioteca.h"

#include <gtest/gtest.h>

// The inner parentheses keep each parameter list, commas included, a single macro argument.
#define ECF_EXEMPLO(X)                                                                                       \
    X(int, Abre, (const QByteArray& porta, int velocidade), (porta, velocidade))                             \
    X(int, Le, (int& codigo, QByteArray& texto), (codigo, texto))                                            \
    X(void, Fecha, (), ())

namespace ecf {
ECF_INTERFACE(Exemplo, ECF_EXEMPLO)
ECF_GRAVADO(Exemplo, ECF_EXEMPLO)
} // namespace ecf

// The recorder is what every per-model call table is checked against: calls, bytes, scripted replies.
TEST(Gravador, LogsCallsAnswersAndFillsReferenceParameters) {
    ecf::Gravador g;
    ecf::ExemploGravado lib(g);
    g.padrao(1);
    g.responde(QStringLiteral("Le"), -2);
    // Fills go by zero-based parameter position: 1 is texto, 0 is codigo.
    g.preenche(QStringLiteral("Le"), 1, QByteArray("OK"));
    g.preenche(QStringLiteral("Le"), 0, 7);

    EXPECT_EQ(lib.Abre(QByteArray("COM1\x1b\"", 6), 9600), 1);
    int codigo = 3;
    QByteArray texto(4, ' ');
    EXPECT_EQ(lib.Le(codigo, texto), -2);
    EXPECT_EQ(codigo, 7);
    EXPECT_EQ(texto, QByteArray("OK"));
    EXPECT_EQ(lib.Le(codigo, texto), 1); // answers and fills are used once
    EXPECT_EQ(codigo, 7);
    lib.Fecha();

    // Arguments are logged as they stood on entry: the first Le shows 3 and four blanks, not the 7
    // and OK it was filled with.
    EXPECT_EQ(g.chamadas(), (QStringList{QStringLiteral("Abre(\"COM1\\x1b\\x22\", 9600)"),
                                         QStringLiteral("Le(3, \"    \")"), QStringLiteral("Le(7, \"OK\")"),
                                         QStringLiteral("Fecha()")}));
}
