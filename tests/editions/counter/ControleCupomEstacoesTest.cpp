// The control numbers of coupons opened at once on three workstations sharing one database: two Pelt screens
// (MST_PROX itself, MST_PROX + 1 stored) and a family-A screen (MST_PROX + 1, MST_PROX + 2 stored), each
// through the counter screens' own routines. No number is given twice.
#include "BalcaoEdicaoFixture.h"

#include "support/Child.h"
#include "support/EstacaoDeCupons.h"

#include <QProcess>
#include <QSet>

namespace balcaoedicaotest {

// `args[0]` coupons opened as the screen writes them: the number taken, then the header under it; "pelt" in
// args[1] takes the number the Pelt way.
VALDORA_CHILD(abre_cupons_controle) {
    const int n = args.value(0).toInt();
    const bool semSalto = args.value(1) == QLatin1String("pelt");
    testsupport::EstacaoDeCupons e;
    for (int i = 0; i < n; ++i) {
        const int controle = counter::TomaControleCupom(e.mestre, semSalto);
        counter::NovoCabecalhoCupom(e.vendas, controle, QString::number(i + 1).rightJustified(6, '0'),
                                    QStringLiteral("1.1.01"));
        e.vendas.Post();
    }
    return 0;
}

namespace {

class ControleCupomEstacoesTest : public BalcaoEdicaoFixture {};

TEST_F(ControleCupomEstacoesTest, TresEstacoesNenhumControleDuasVezes) {
    constexpr int kCupons = 300;
    std::unique_ptr<QProcess> a(
        testsupport::startChild("abre_cupons_controle", {QString::number(kCupons), "pelt"}));
    std::unique_ptr<QProcess> b(
        testsupport::startChild("abre_cupons_controle", {QString::number(kCupons), "pelt"}));
    std::unique_ptr<QProcess> c(
        testsupport::startChild("abre_cupons_controle", {QString::number(kCupons), "a"}));
    for (QProcess* p : {a.get(), b.get(), c.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << p->readAllStandardError().toStdString();
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QStringList controles = linhas("VENDDEVO.DB", {}, {"CONTROLE"});
    EXPECT_EQ(controles.size(), 3 * kCupons);
    const QSet<QString> distintos(controles.begin(), controles.end());
    EXPECT_EQ(distintos.size(), controles.size());
    // The sequence stands past every number given.
    int maior = 0;
    for (const QString& n : controles)
        maior = std::max(maior, n.toInt());
    bde::Table* m = f->wwtbl_mestre;
    m->Refresh();
    EXPECT_GT(m->FieldByName(QStringLiteral("MST_PROX")).AsInteger(), maior);
}

} // namespace

} // namespace balcaoedicaotest
