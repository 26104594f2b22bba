// Two workstations starting documents at the same moment never give two documents one control number.
#include "VendaDevolFixture.h"

#include "support/Child.h"

#include <QProcess>
#include <QSet>

#include <cstdio>
#include <memory>

namespace notastest {

namespace {

// A workstation that starts `n` notas of the first own series, one after another, as an operator does:
// "&Incluir", the date, the book and the series as proposed, then "&Grava".
VALDORA_CHILD(inicia_documentos) {
    int falhas = 0;
    vcl::DialogScript caixas([&falhas](const QString& m) {
        ++falhas;
        fprintf(stderr, "%s\n", qPrintable(m));
    });
    EstacaoFilha estacao(QStringLiteral("TVenda_devol"));
    if (!estacao.pronta()) return 5;
    return estacao.iniciaNotas(args.value(0).toInt(), QStringLiteral("{Enter}{Enter}{Enter}"), falhas);
}

class VendaDevolEstacoesTest : public VendaDevolFixture {};

// Two processes start 500 documents each at once: 1,000 documents, 1,000 control numbers, and the
// sequence left at the highest.
TEST_F(VendaDevolEstacoesTest, DuasEstacoesNuncaRepetemOControle) {
    std::unique_ptr<QProcess> a(testsupport::startChild(QStringLiteral("inicia_documentos"), {"500"}));
    std::unique_ptr<QProcess> b(testsupport::startChild(QStringLiteral("inicia_documentos"), {"500"}));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(540000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    const QStringList controles = linhas(QStringLiteral("VENDDEVO.DB"), {QStringLiteral("CONTROLE")});
    EXPECT_EQ(controles.size(), 1000);
    const QSet<QString> distintos(controles.begin(), controles.end());
    EXPECT_EQ(distintos.size(), 1000);
    int maior = 0;
    for (const QString& c : controles)
        maior = std::max(maior, c.toInt());
    EXPECT_EQ(campo("ACADMEST.DB", "MST_CADS", "CTR", "MST_PROX").toInt(), maior);
    EXPECT_EQ(maior, 1001);
}

} // namespace

} // namespace notastest
