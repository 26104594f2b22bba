// Two workstations starting Kord notas while a third opens coupons on a family-A counter screen, which takes
// its control numbers its own way (MST_PROX + 1 used, MST_PROX + 2 stored): no control number twice.
#include "editions/notas/EdicoesNota.h"
#include "notas/VendaDevolFixture.h"
#include "platform/bde/Database.h"
#include "support/Child.h"

#include <QProcess>
#include <QSet>

#include <cstdio>
#include <memory>

namespace kordtest {

namespace {

// A workstation starting `n` notas of the first own series on the Kord screen: "&Incluir", the date and the
// series as proposed, then "&Grava".
VALDORA_CHILD(notas_kord) {
    const int n = args.value(0).toInt();
    int falhas = 0;
    vcl::DialogScript caixas([&falhas](const QString& m) {
        ++falhas;
        fprintf(stderr, "%s\n", qPrintable(m));
    });
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    notas::RegistraNotas();
    editions::RegistraEdicoesNota();
    QPointer<notas::TVenda_devol> tela = qobject_cast<notas::TVenda_devol*>(
        core::CreateRegisteredForm(QStringLiteral("TVenda_devolKord"), nullptr));
    tela->Show();
    if (!testsupport::showActive(tela)) return 5;
    for (int i = 0; i < n && falhas == 0; ++i) {
        QTest::mouseClick(tela->bbtn_incluir, Qt::LeftButton);
        testsupport::typeKeys(tela, QStringLiteral("{Enter}{Enter}"));
        if (testsupport::focusName() != QLatin1String("wwDBLCD_cliente")) return 6;
        QTest::mouseClick(tela->bbtn_grava, Qt::LeftButton);
    }
    delete tela.data();
    return falhas == 0 ? 0 : 4;
}

// A family-A counter screen opening `n` coupons: the number after MST_PROX, the sequence left two past it,
// the coupon's header written, each in one step.
VALDORA_CHILD(cupons_familia_a) {
    const int n = args.value(0).toInt();
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    bde::Table mestre;
    mestre.SetTableName(QStringLiteral("ACADMEST.DB"));
    mestre.Open();
    bde::Table vendas;
    vendas.SetTableName(QStringLiteral("VENDDEVO.DB"));
    vendas.Open();
    bde::Database& db = *mestre.database();
    for (int i = 0; i < n; ++i) {
        bde::Transaction t(db);
        auto toma = [&] {
            return db.takeNumber(mestre.def().name, QStringLiteral("MST_PROX"), {QStringLiteral("MST_CADS")},
                                 {QStringLiteral("CTR")});
        };
        const qint64 controle = toma() + 1;
        toma();
        vendas.Append();
        vendas.FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(int(controle));
        vendas.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(QStringLiteral("CF"));
        vendas.FieldByName(QStringLiteral("NRO_NOTA"))
            .SetAsString(QString::number(i + 1).rightJustified(6, '0'));
        vendas.Post();
        t.commit();
    }
    return 0;
}

class VendaDevolKordEstacoesTest : public notastest::VendaDevolFixture {};

TEST_F(VendaDevolKordEstacoesTest, DuasEstacoesEUmBalcaoNuncaRepetemOControle) {
    std::unique_ptr<QProcess> a(testsupport::startChild(QStringLiteral("notas_kord"), {"500"}));
    std::unique_ptr<QProcess> b(testsupport::startChild(QStringLiteral("notas_kord"), {"500"}));
    std::unique_ptr<QProcess> c(testsupport::startChild(QStringLiteral("cupons_familia_a"), {"300"}));
    for (QProcess* p : {a.get(), b.get(), c.get()}) {
        ASSERT_TRUE(p->waitForFinished(540000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QStringList controles = linhas(QStringLiteral("VENDDEVO.DB"), {QStringLiteral("CONTROLE")});
    EXPECT_EQ(controles.size(), 1300);
    const QSet<QString> distintos(controles.begin(), controles.end());
    EXPECT_EQ(distintos.size(), 1300);
}

} // namespace

} // namespace kordtest
