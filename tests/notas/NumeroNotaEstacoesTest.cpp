// Two workstations numbering the notas of one series at once never give one number twice; a workstation
// killed while it numbers or deletes notas through the sale screen leaves each nota whole, as it was before
// or as it is after.
#include "VendaDevolFixture.h"

#include "core/NumeroNota.h"
#include "core/SharedTables.h"
#include "notas/EmitirNota.h"
#include "platform/bde/Database.h"
#include "platform/vcl/DBGrid.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "support/Child.h"

#include <QProcess>
#include <QSet>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace notastest {

namespace {

// Numbers `n` notas of the series "1", each stored with its number in one transaction, as the sale screen
// does; the notas' control numbers start at `base`.
VALDORA_CHILD(numera_notas) {
    const int n = args.value(0).toInt();
    const int base = args.value(1).toInt();
    core::declareSharedTables();
    bde::Table parametros;
    parametros.SetDatabaseName(QStringLiteral("KALMIRO"));
    parametros.SetTableName(QStringLiteral("PARAMETR.DB"));
    parametros.Open();
    bde::Table notas;
    notas.SetDatabaseName(QStringLiteral("KALMIRO"));
    notas.SetTableName(QStringLiteral("VENDDEVO.DB"));
    notas.Open();
    for (int i = 0; i < n; ++i) {
        try {
            bde::Transaction t(*notas.database());
            const QString numero =
                core::ProximoNumeroNota(parametros, QStringLiteral("PROX_S1"), QStringLiteral("1"));
            notas.Append();
            notas.FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(base + i);
            notas.FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(numero);
            notas.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(QStringLiteral("1"));
            notas.Post();
            t.commit();
        } catch (const std::exception& e) {
            fprintf(stderr, "%s\n", e.what());
            return 3;
        }
    }
    return 0;
}

// The sale screen of a workstation that prints (and so numbers) or deletes, one after another, the notas of
// the list from control number 2 on, closing each preview as it comes; a line on the output after each.
VALDORA_CHILD(tela_numera_ou_exclui) {
    const bool exclui = args.value(0) == QLatin1String("exclui");
    int falhas = 0;
    vcl::DialogScript caixas([&falhas](const QString& m) {
        ++falhas;
        fprintf(stderr, "%s\n", qPrintable(m));
    });
    for (int i = 0; i < 100000; ++i)
        caixas.answer(QStringLiteral("Confirma Exclusão da Nota Fiscal ?"), vcl::mrYes);
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    core::NivelUsuario = 5;
    notas::RegistraNotas();
    QPointer<notas::TVenda_devol> tela = qobject_cast<notas::TVenda_devol*>(
        core::CreateRegisteredForm(QStringLiteral("TVenda_devol"), nullptr));
    tela->Show();
    if (!testsupport::showActive(tela)) return 5;
    QTimer fecha;
    fecha.setInterval(5);
    QObject::connect(&fecha, &QTimer::timeout, [] {
        if (notas::FImprimir && notas::FImprimir->PrintFast1->PreviewAtual() &&
            notas::FImprimir->PrintFast1->PreviewAtual()->isVisible())
            notas::FImprimir->PrintFast1->PreviewAtual()->Close();
    });
    fecha.start();
    for (int controle = 2; falhas == 0; ++controle) {
        tela->AbaSuperior->SetActivePage(0);
        if (!tela->wwtbl_venddevol->Locate(QStringLiteral("CONTROLE"), {controle})) break;
        QTest::mouseDClick(tela->wwDBGrid1->viewport(), Qt::LeftButton, {},
                           tela->wwDBGrid1->visualRect(tela->wwDBGrid1->currentIndex()).center());
        QTest::mouseClick(exclui ? tela->bbtn_exclui : tela->BBtn_ImpNF, Qt::LeftButton);
        printf("%d\n", controle);
        fflush(stdout);
    }
    delete tela.data();
    return falhas == 0 ? 0 : 4;
}

class NumeroNotaEstacoesTest : public VendaDevolFixture {
protected:
    static int contagem(const QString& tabela, const QString& campo, const QVariant& valor) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(tabela);
        t.Open();
        int n = 0;
        for (t.First(); !t.Eof(); t.Next())
            n += t.FieldByName(campo).AsString() == valor.toString();
        return n;
    }
    static void altera(const QString& tabela, const QString& onde, const QVariant& valor,
                       const QVariantMap& campos) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(tabela);
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName(onde).AsString() != valor.toString()) continue;
            t.Edit();
            for (auto it = campos.begin(); it != campos.end(); ++it)
                t.FieldByName(it.key()).SetValue(it.value());
            t.Post();
        }
    }
    static void poe(const QString& tabela, const QVariantMap& campos) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(tabela);
        t.Open();
        t.Append();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
    }
    // `n` notas of the series "1" paid at once, not yet numbered, each with two items and a receivable paid
    // at the sale with its payment row, as the screen records them.
    static void notasGravadas(int n) {
        for (int c = 2; c < 2 + n; ++c) {
            poe(QStringLiteral("VENDDEVO.DB"), {{"CONTROLE", c},
                                                {"SER_NOTA", "1"},
                                                {"DT_EMISS", QDate(2024, 3, 15)},
                                                {"COD_CLIENTE", "000001"},
                                                {"CFOP", "5102"},
                                                {"TOT_NOTA", 10.0}});
            for (int s = 1; s <= 2; ++s)
                poe(QStringLiteral("VENDITEM.DB"), {{"CONTROLE", c},
                                                    {"SEQ_PRODUTO", s},
                                                    {"SER_NOTA", "1"},
                                                    {"COD_PRODUTO", "000123"},
                                                    {"QUANTIDADE", 1.0}});
            poe(QStringLiteral("CTARECEB.DB"),
                {{"CONTROLE", c}, {"DOCUMENTO", "/1"}, {"SER_NOTA", "1"}, {"VALOR", 10.0}, {"COD_PARC", 0}});
            poe(QStringLiteral("PARCRECE.DB"), {{"CONTROLE", c}, {"DOCUMENTO", "/1"}, {"RECIBO", "/1"}});
        }
    }
    // Starts the child and kills it once it has done `k` notas (or lets it end).
    static void mataDepoisDe(const QStringList& args, int k) {
        std::unique_ptr<QProcess> p(testsupport::startChild(QStringLiteral("tela_numera_ou_exclui"), args));
        int feitas = 0;
        while (feitas < k && p->state() != QProcess::NotRunning) {
            p->waitForReadyRead(1000);
            while (p->canReadLine()) {
                p->readLine();
                ++feitas;
            }
        }
        p->kill();
        p->waitForFinished(60000);
    }
};

} // namespace

// Two processes numbering 200 notas each in the series "1" at once: 400 notas, 400 numbers, and the counter
// left at the highest.
TEST_F(NumeroNotaEstacoesTest, DuasEstacoesNuncaRepetemONumero) {
    parametros({{"PROX_S1", 1}});
    std::unique_ptr<QProcess> a(testsupport::startChild(QStringLiteral("numera_notas"), {"200", "1000"}));
    std::unique_ptr<QProcess> b(testsupport::startChild(QStringLiteral("numera_notas"), {"200", "2000"}));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(540000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QStringList numeros = linhas(QStringLiteral("VENDDEVO.DB"), {QStringLiteral("NRO_NOTA")});
    ASSERT_EQ(numeros.size(), 400);
    const QSet<QString> distintos(numeros.begin(), numeros.end());
    EXPECT_EQ(distintos.size(), 400);
    EXPECT_TRUE(distintos.contains("000001"));
    EXPECT_TRUE(distintos.contains("000400"));
    EXPECT_EQ(campo("PARAMETR.DB", "SERIE1", "1", "PROX_S1"), "400");
}

// A workstation killed while it prints notas from the screen: every nota is numbered whole (header, items,
// receivable and payment under one number) or not at all, and no number is given twice.
TEST_F(NumeroNotaEstacoesTest, MortaAoNumerarDeixaCadaNotaInteira) {
    notasGravadas(40);
    mataDepoisDe({"numera"}, 15);
    const QStringList notas = linhas(QStringLiteral("VENDDEVO.DB"), {"CONTROLE", "NRO_NOTA"});
    ASSERT_EQ(notas.size(), 40);
    QSet<QString> usados;
    int numeradas = 0;
    for (const QString& l : notas) {
        const QString controle = l.section(' ', 0, 0);
        const QString numero = l.section(' ', 1, 1);
        const int itens = contagem(QStringLiteral("VENDITEM.DB"), QStringLiteral("CONTROLE"), controle);
        ASSERT_EQ(itens, 2);
        if (numero.isEmpty()) continue;
        ++numeradas;
        EXPECT_FALSE(usados.contains(numero)) << numero.toStdString();
        usados.insert(numero);
        EXPECT_EQ(contagem(QStringLiteral("VENDITEM.DB"), QStringLiteral("NRO_NOTA"), numero), 2)
            << l.toStdString();
        EXPECT_EQ(contagem(QStringLiteral("CTARECEB.DB"), QStringLiteral("DOCUMENTO"), numero + "/1"), 1);
        EXPECT_EQ(contagem(QStringLiteral("PARCRECE.DB"), QStringLiteral("RECIBO"), numero + "/1"), 1);
    }
    EXPECT_GE(numeradas, 15);
    // The unnumbered ones kept their documents as they were.
    EXPECT_EQ(contagem(QStringLiteral("CTARECEB.DB"), QStringLiteral("DOCUMENTO"), "/1"), 40 - numeradas);
    EXPECT_EQ(contagem(QStringLiteral("PARCRECE.DB"), QStringLiteral("RECIBO"), "/1"), 40 - numeradas);
    EXPECT_EQ(contagem(QStringLiteral("VENDITEM.DB"), QStringLiteral("NRO_NOTA"), QString()),
              2 * (40 - numeradas));
}

// A workstation killed while it deletes notas from the screen: a nota is there whole or gone whole, and the
// stock holds exactly what the notas still there took.
TEST_F(NumeroNotaEstacoesTest, MortaAoExcluirDeixaCadaNotaInteira) {
    notasGravadas(40);
    // The items' stock, as the screen posted it when they were typed.
    altera(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), QStringLiteral("000123"),
           {{"SALDO_ATU", -30.0}});
    mataDepoisDe({"exclui"}, 15);
    const QStringList notas = linhas(QStringLiteral("VENDDEVO.DB"), {"CONTROLE"});
    EXPECT_LE(notas.size(), 25);
    int itens = 0;
    for (const QString& controle : notas) {
        EXPECT_EQ(contagem(QStringLiteral("VENDITEM.DB"), QStringLiteral("CONTROLE"), controle), 2);
        EXPECT_EQ(contagem(QStringLiteral("CTARECEB.DB"), QStringLiteral("CONTROLE"), controle), 1);
        EXPECT_EQ(contagem(QStringLiteral("PARCRECE.DB"), QStringLiteral("CONTROLE"), controle), 1);
        itens += 2;
    }
    EXPECT_EQ(linhas(QStringLiteral("VENDITEM.DB"), {"CONTROLE"}).size(), itens);
    EXPECT_EQ(linhas(QStringLiteral("CTARECEB.DB"), {"CONTROLE"}).size(), notas.size());
    EXPECT_EQ(linhas(QStringLiteral("PARCRECE.DB"), {"CONTROLE"}).size(), notas.size());
    EXPECT_DOUBLE_EQ(saldo("000123"), -30.0 + 2 * (40 - notas.size()));
}

} // namespace notastest
