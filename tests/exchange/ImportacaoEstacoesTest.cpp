// The import beside other workstations of one machine (processes on one root and data file): two importing
// the same files at once, a sale written while a long import runs, an import killed half-way.
#include "IntercambioFixture.h"

#include "core/Auto0000.h"
#include "platform/bde/Database.h"
#include "platform/bde/Query.h"
#include "platform/bde/Session.h"
#include "platform/vcl/Dialogs.h"
#include "support/Child.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <memory>

namespace {

using namespace intercambiotest;

QString produtoLinha(int n, const QString& nome) {
    return fixa({{QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')), 8},
                 {nome, 20},
                 {QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')), 9},
                 {"15/03/2024", 10}});
}

int contagem(const QString& sql) {
    bde::Query q;
    q.SetSQL(sql);
    q.Open();
    return q.Fields(0)->AsInteger();
}

} // namespace

// A workstation's "&Cadastros": args are the file of the boxes it was shown and the file it writes when
// the import has returned.
VALDORA_CHILD(importa_contabil) {
    // No box is expected: each one shown is answered and noted in the file, where the test reads it.
    vcl::DialogScript caixas([arquivo = args.value(0)](const QString& m) {
        QFile f(arquivo);
        if (f.open(QIODevice::Append)) f.write(m.toUtf8() + '\n');
    });
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    core::NivelUsuario = 5;
    counter::RegistraVendaBalcao();
    exchange::RegistraIntercambio();
    principal->Comando(QStringLiteral("Item_CadsClick"));
    QFile fim(args.value(1));
    return fim.open(QIODevice::WriteOnly) ? 0 : 1;
}

namespace {

class ImportacaoEstacoesTest : public IntercambioFixture {
protected:
    void SetUp() override {
        IntercambioFixture::SetUp();
        gravaMapasPadrao();
    }
    std::unique_ptr<QProcess> importa(const QString& nome) {
        return std::unique_ptr<QProcess>(
            testsupport::startChild(QStringLiteral("importa_contabil"), {caixas(nome), fim(nome)}));
    }
    QString caixas(const QString& nome) const { return root.path() + "/caixas-" + nome + ".txt"; }
    QString fim(const QString& nome) const { return root.path() + "/fim-" + nome; }
    static QString lido(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Waits until the condition holds; false after `ms`.
    static bool espera(const std::function<bool()>& condicao, int ms = 60000) {
        QElapsedTimer t;
        t.start();
        while (!condicao()) {
            if (t.elapsed() > ms) return false;
            QThread::msleep(20);
        }
        return true;
    }
};

// Both find no key, both insert it: the lookup and the insert of a key go in one transaction, so one of
// them finds the other's row and writes over it. One row per key, no box on either workstation.
TEST_F(ImportacaoEstacoesTest, DuasEstacoesImportamOsMesmosArquivos) {
    QStringList produtos, clientes;
    for (int i = 1; i <= 3000; ++i)
        produtos << produtoLinha(i, QStringLiteral("PRODUTO %1").arg(i));
    for (int i = 1; i <= 500; ++i)
        clientes << fixa({{QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), 6},
                          {"CLIENTE", 20},
                          {"RS", 2},
                          {"00", 2}});
    gravaArquivo("PROT.TXT", produtos);
    gravaArquivo("CLIT.TXT", clientes);

    auto a = importa("a");
    auto b = importa("b");
    ASSERT_TRUE(a->waitForFinished(120000));
    ASSERT_TRUE(b->waitForFinished(120000));

    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(b->exitCode(), 0);
    EXPECT_EQ(lido(caixas("a")), "");
    EXPECT_EQ(lido(caixas("b")), "");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM ACADPROD"), 3000);
    EXPECT_EQ(contagem("SELECT COUNT(DISTINCT CODIGO) FROM ACADPROD"), 3000);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM ACADCLIE"), 500);
    EXPECT_TRUE(arquivosNaZga().isEmpty());
}

// Another workstation's sale (its header, item and stock in one transaction) is written while a long
// import is still going, and the import still ends whole.
TEST_F(ImportacaoEstacoesTest, VendaDeOutraEstacaoDuranteImportacaoLonga) {
    constexpr int kLinhas = 8000;
    grava("ACADPROD", {{"CODIGO", "999999"}, {"NOME", "CANETA"}, {"SALDO_ATU", 10.0}});
    QStringList produtos;
    for (int i = 1; i <= kLinhas; ++i)
        produtos << produtoLinha(i, QStringLiteral("PRODUTO %1").arg(i));
    gravaArquivo("PROT.TXT", produtos);

    auto p = importa("longa");
    ASSERT_TRUE(espera([] { return contagem("SELECT COUNT(*) FROM ACADPROD") > 1; }));

    bde::Database& db = bde::Session::instance().dataDatabase();
    {
        bde::Transaction venda(db);
        grava("VENDDEVO", {{"CONTROLE", 1}, {"NRO_NOTA", "000001"}, {"SER_NOTA", "CF"}, {"TOT_NOTA", 2.5}});
        grava("VENDITEM",
              {{"CONTROLE", 1}, {"SEQ_PRODUTO", 1}, {"COD_PRODUTO", "999999"}, {"VL_TOTAL", 2.5}});
        bde::Table produto;
        produto.SetTableName(QStringLiteral("ACADPROD.DB"));
        produto.Open();
        ASSERT_TRUE(produto.Locate(QStringLiteral("CODIGO"), {"999999"}));
        produto.Edit();
        produto.FieldByName(QStringLiteral("SALDO_ATU")).SetAsFloat(9);
        produto.Post();
        venda.commit();
    }
    // The sale is in before the import ends.
    EXPECT_FALSE(QFileInfo::exists(fim("longa")));
    EXPECT_LT(contagem("SELECT COUNT(*) FROM ACADPROD"), kLinhas + 1);

    ASSERT_TRUE(p->waitForFinished(180000));
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_EQ(lido(caixas("longa")), "");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM ACADPROD"), kLinhas + 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM VENDITEM"), 1);
    EXPECT_EQ(linhasDe("ACADPROD", {"CODIGO", "SALDO_ATU"}).last(), "999999|9");
}

// Killed half-way, the import leaves every product either as it was or as its line says, never a mix,
// and the file stays for the next run.
TEST_F(ImportacaoEstacoesTest, ImportacaoMortaNaoDeixaLinhaPelaMetade) {
    constexpr int kLinhas = 8000;
    {
        bde::Database& db = bde::Session::instance().dataDatabase();
        bde::Transaction t(db);
        bde::Table produto;
        produto.SetTableName(QStringLiteral("ACADPROD.DB"));
        produto.Open();
        for (int i = 1; i <= kLinhas; ++i) {
            produto.Append();
            produto.FieldByName("CODIGO").SetAsString(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
            produto.FieldByName("NOME").SetAsString(QStringLiteral("ANTIGO %1").arg(i));
            produto.FieldByName("PRECO_VEND").SetAsFloat(0.01);
            produto.Post();
        }
        t.commit();
    }
    QStringList produtos;
    for (int i = 1; i <= kLinhas; ++i)
        produtos << produtoLinha(i, QStringLiteral("NOVO %1").arg(i));
    gravaArquivo("PROT.TXT", produtos);

    auto p = importa("morta");
    ASSERT_TRUE(espera([] { return contagem("SELECT COUNT(*) FROM ACADPROD WHERE NOME LIKE 'NOVO%'") > 0; }));
    p->kill();
    ASSERT_TRUE(p->waitForFinished(20000));

    int novos = 0;
    bde::Table produto;
    produto.SetTableName(QStringLiteral("ACADPROD.DB"));
    produto.Open();
    for (produto.First(); !produto.Eof(); produto.Next()) {
        const int n = produto.FieldByName("CODIGO").AsInteger();
        const QString nome = produto.FieldByName("NOME").AsString();
        const double preco = produto.FieldByName("PRECO_VEND").AsFloat();
        if (nome == QStringLiteral("NOVO %1").arg(n) && qFuzzyCompare(preco, n / 100.0))
            ++novos;
        else
            EXPECT_TRUE(nome == QStringLiteral("ANTIGO %1").arg(n) && preco == 0.01)
                << nome.toStdString() << " " << preco;
    }
    EXPECT_GT(novos, 0);
    EXPECT_LT(novos, kLinhas);
    EXPECT_EQ(arquivosNaZga(), QStringList{"PROT.TXT"});
}

} // namespace
