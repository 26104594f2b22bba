// The control numbers of coupons opened at once on three workstations sharing one database: two Pelt screens
// (MST_PROX itself, MST_PROX + 1 stored) and a family-A screen (MST_PROX + 1, MST_PROX + 2 stored), each
// through the counter screens' own routines; and the same row shared with the sale nota screen and the
// receivable titles. No number is given twice.
#include "BalcaoEdicaoFixture.h"

#include "core/NumeroNota.h"
#include "core/Validac.h"
#include "support/Child.h"
#include "support/EstacaoDeCupons.h"

#include <QProcess>
#include <QSet>

#include <initializer_list>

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

// `args[0]` sale notas started as the nota screen starts them: the control number, then the header under it.
VALDORA_CHILD(inicia_notas_controle) {
    const int n = args.value(0).toInt();
    testsupport::EstacaoDeCupons e;
    for (int i = 0; i < n; ++i) {
        bde::Transaction t(*e.vendas.database());
        const int controle = core::TomaControle(e.mestre, core::controle::Documento);
        e.vendas.Append();
        e.vendas.FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(controle);
        e.vendas.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(QStringLiteral("1"));
        e.vendas.Post();
        t.commit();
    }
    return 0;
}

namespace {

class ControleCupomEstacoesTest : public BalcaoEdicaoFixture {
protected:
    // The workstations end cleanly and the `n` headers they wrote each stand under a number of their own.
    static void terminamSemRepetir(std::initializer_list<QProcess*> estacoes, int n, QStringList& controles) {
        for (QProcess* p : estacoes) {
            ASSERT_TRUE(p->waitForFinished(300000));
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << p->readAllStandardError().toStdString();
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        }
        controles = linhas("VENDDEVO.DB", {}, {"CONTROLE"});
        EXPECT_EQ(controles.size(), n);
        const QSet<QString> distintos(controles.begin(), controles.end());
        EXPECT_EQ(distintos.size(), controles.size());
    }
};

TEST_F(ControleCupomEstacoesTest, TresEstacoesNenhumControleDuasVezes) {
    constexpr int kCupons = 300;
    std::unique_ptr<QProcess> a(
        testsupport::startChild("abre_cupons_controle", {QString::number(kCupons), "pelt"}));
    std::unique_ptr<QProcess> b(
        testsupport::startChild("abre_cupons_controle", {QString::number(kCupons), "pelt"}));
    std::unique_ptr<QProcess> c(
        testsupport::startChild("abre_cupons_controle", {QString::number(kCupons), "a"}));
    QStringList controles;
    terminamSemRepetir({a.get(), b.get(), c.get()}, 3 * kCupons, controles);
    // The sequence stands past every number given.
    int maior = 0;
    for (const QString& n : controles)
        maior = std::max(maior, n.toInt());
    bde::Table* m = f->wwtbl_mestre;
    m->Refresh();
    EXPECT_GT(m->FieldByName(QStringLiteral("MST_PROX")).AsInteger(), maior);
}

// Control numbers taken in turn by the routines that share the "CTR" row, each stored with its document
// (a nota or coupon header, or a receivable title) before the next is taken: none is a number a nota or a
// title already holds. The Pelt counter starts at MST_PROX itself, where the nota screen and the titles leave
// the number they gave; a title is one above the first free number, which a title may hold.
TEST_F(ControleCupomEstacoesTest, CaminhosDoControleNuncaDaoUmNumeroEmUso) {
    const struct {
        const char* nome;
        int prox;
        QList<int> titulos; // in CTARECEB beforehand
        QStringList caminhos;
        QList<int> dados;
        int proxFinal;
    } casos[] = {
        {"nota, then Pelt", 100, {}, {"nota", "pelt"}, {101, 102}, 103},
        {"title, then Pelt", 100, {}, {"titulo", "pelt"}, {101, 102}, 103},
        {"title above a title in use", 100, {101}, {"titulo"}, {102}, 102},
        {"nota, coupon, title, Pelt",
         100,
         {},
         {"nota", "cupom", "titulo", "pelt"},
         {101, 102, 104, 105},
         106},
    };
    bde::Table& mestre = *f->wwtbl_mestre;
    auto tabela = [](const char* nome) {
        auto t = std::make_unique<bde::Table>();
        t->SetTableName(QLatin1String(nome));
        t->Open();
        return t;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<bde::Table> vendas = tabela("VENDDEVO.DB"), titulos = tabela("CTARECEB.DB");
        vendas->EmptyTable();
        titulos->EmptyTable();
        auto titulo = [&](int controle) {
            titulos->Append();
            titulos->FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(controle);
            titulos->FieldByName(QStringLiteral("DOCUMENTO")).SetAsString(QStringLiteral("T"));
            titulos->Post();
        };
        for (int t : c.titulos)
            titulo(t);
        mestre.Refresh();
        ASSERT_TRUE(mestre.Locate(QStringLiteral("MST_CADS"), {QStringLiteral("CTR")}));
        mestre.Edit();
        mestre.FieldByName(QStringLiteral("MST_PROX")).SetAsInteger(c.prox);
        mestre.Post();
        QList<int> dados;
        for (const QString& caminho : c.caminhos) {
            int n = 0;
            if (caminho == QLatin1String("titulo")) {
                n = core::ProximoControleTitulo(mestre);
                titulo(n);
            } else {
                n = caminho == QLatin1String("nota") ? core::TomaControle(mestre, core::controle::Documento)
                                                     : counter::TomaControleCupom(mestre, caminho == "pelt");
                // A number in use stops the header's post: the list shows it given twice.
                if (!vendas->Locate(QStringLiteral("CONTROLE"), {n})) {
                    vendas->Append();
                    vendas->FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(n);
                    vendas->Post();
                }
            }
            dados << n;
        }
        EXPECT_EQ(dados, c.dados);
        EXPECT_EQ(
            mestre.Lookup(QStringLiteral("MST_CADS"), {QStringLiteral("CTR")}, QStringLiteral("MST_PROX"))
                .toInt(),
            c.proxFinal);
    }
}

// A Pelt counter and a sale nota screen starting documents at once on two workstations: every header is
// stored under a number of its own.
TEST_F(ControleCupomEstacoesTest, PeltENotaAoMesmoTempoNenhumControleDuasVezes) {
    constexpr int kDocumentos = 200;
    std::unique_ptr<QProcess> a(
        testsupport::startChild("abre_cupons_controle", {QString::number(kDocumentos), "pelt"}));
    std::unique_ptr<QProcess> b(
        testsupport::startChild("inicia_notas_controle", {QString::number(kDocumentos)}));
    QStringList controles;
    terminamSemRepetir({a.get(), b.get()}, 2 * kDocumentos, controles);
}

} // namespace

} // namespace balcaoedicaotest
