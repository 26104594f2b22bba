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
    const int n = args.value(0).toInt();
    int falhas = 0;
    vcl::DialogScript caixas([&falhas](const QString& m) {
        ++falhas;
        fprintf(stderr, "%s\n", qPrintable(m));
    });
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    notas::RegistraNotas();
    QPointer<notas::TVenda_devol> tela = qobject_cast<notas::TVenda_devol*>(
        core::CreateRegisteredForm(QStringLiteral("TVenda_devol"), nullptr));
    tela->Show();
    if (!testsupport::showActive(tela)) return 5;
    for (int i = 0; i < n && falhas == 0; ++i) {
        QTest::mouseClick(tela->bbtn_incluir, Qt::LeftButton);
        testsupport::typeKeys(tela, QStringLiteral("{Enter}{Enter}{Enter}"));
        if (testsupport::focusName() != QLatin1String("wwDBLCD_cliente")) return 6;
        QTest::mouseClick(tela->bbtn_grava, Qt::LeftButton);
    }
    delete tela.data();
    return falhas == 0 ? 0 : 4;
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
