// The coupon's item grid as the cashier sees it while registering items: every item in order, the last one
// current, and an item another workstation or another part of the program changed shown as it is on disk.
#include "VendaBalcaoFixture.h"

#include "platform/bde/Database.h"
#include "platform/vcl/DBGrid.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace gradeitenscupomtest {

namespace {

class GradeItensCupomTest : public vendabalcaotest::VendaBalcaoFixture {
protected:
    // "seq descrição" of every row the grid shows, and "*" before the current one.
    QStringList linhasDaGrade() const {
        const vcl::TwwDBGrid* g = tela->wwDBGrid1;
        QStringList r;
        for (int i = 0; i < g->model()->rowCount(); ++i)
            r << QStringLiteral("%1%2 %3").arg(i == g->currentIndex().row() ? QStringLiteral("*") : QString(),
                                               g->model()->index(i, 0).data().toString(),
                                               g->model()->index(i, 1).data().toString());
        return r;
    }

    // Another workstation's write to the coupon's items, through a connection of its own to the same file;
    // %1 in the statement is the items' table.
    void outraEstacaoEscreve(const QString& sql, const QVariantList& valores) {
        bde::Database& db = *tela->wwtbl_venditem->database();
        const QString conexao = QStringLiteral("outra-estacao-grade");
        {
            QSqlDatabase outra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
            outra.setDatabaseName(db.filePath());
            ASSERT_TRUE(outra.open());
            QSqlQuery q(outra);
            q.prepare(sql.arg(db.physicalName(QStringLiteral("VENDITEM"))));
            for (const QVariant& v : valores)
                q.addBindValue(v);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(conexao);
    }
    void outraEstacao(const QString& nome, int seq) {
        outraEstacaoEscreve(QStringLiteral("UPDATE \"%1\" SET NOME_PRODUTO = ? WHERE SEQ_PRODUTO = ?"),
                            {nome, seq});
    }

    // Another cursor of the program on the same table.
    static void outroCursor(const QString& nome, int seq) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO1"));
        t.SetTableName(QStringLiteral("VENDITEM.DB"));
        t.Open();
        ASSERT_TRUE(t.Locate(QStringLiteral("SEQ_PRODUTO"), {seq}));
        t.Edit();
        t.FieldByName(QStringLiteral("NOME_PRODUTO")).SetAsString(nome);
        t.Post();
    }
    // Items registered one after another, with changes made elsewhere between them.
    void registraComMudancasDeFora() {
        abreTela();
        teclas(tela->Bbtn_abrir, "{F5}");
        item("000123");
        item("000777");
        EXPECT_EQ(linhasDaGrade(), (QStringList{"1 ARROZ 5KG", "*2 SABAO EM BARRA"}));

        outraEstacao(QStringLiteral("MUDADO NA OUTRA ESTACAO"), 1);
        item("000123", "2");
        EXPECT_EQ(linhasDaGrade(),
                  (QStringList{"1 MUDADO NA OUTRA ESTACAO", "2 SABAO EM BARRA", "*3 ARROZ 5KG"}));

        outroCursor(QStringLiteral("MUDADO POR OUTRO CURSOR"), 3);
        item("000777");
        EXPECT_EQ(linhasDaGrade(), (QStringList{"1 MUDADO NA OUTRA ESTACAO", "2 SABAO EM BARRA",
                                                "3 MUDADO POR OUTRO CURSOR", "*4 SABAO EM BARRA"}));

        item("000123");
        EXPECT_EQ(linhasDaGrade(),
                  (QStringList{"1 MUDADO NA OUTRA ESTACAO", "2 SABAO EM BARRA", "3 MUDADO POR OUTRO CURSOR",
                               "4 SABAO EM BARRA", "*5 ARROZ 5KG"}));
        EXPECT_EQ(tela->wwDBGrid1->model()
                      ->headerData(tela->wwDBGrid1->currentIndex().row(), Qt::Vertical)
                      .toString(),
                  "\u25B6");
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    }
};

} // namespace

// Each item joins the grid as the current row; an item changed elsewhere between two items is shown changed
// once the next item is registered, never as it was first read: items registered at once on leaving the
// quantity, and items left pending for "Registra".
TEST_F(GradeItensCupomTest, ItensRegistradosAutomaticamenteEntramNaGradeComMudancasDeFora) {
    parametros({{"REGISTRO", true}});
    registraComMudancasDeFora();
}

TEST_F(GradeItensCupomTest, ItensRegistradosPeloBotaoEntramNaGradeComMudancasDeFora) {
    registraComMudancasDeFora();
}

// Between two items of the open coupon another workstation adds an item row to it, then leaves its first row
// without a product: the next item's total counts every row on disk, and the item after takes the first row
// without a product, as when the screen reads it.
TEST_F(GradeItensCupomTest, ItensMudadosPorOutraEstacaoNoCupomContamNoTotalENaPrimeiraLinha) {
    parametros({{"REGISTRO", true}});
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("000123");
    item("000777");
    const int controle = tela->wwtbl_vendas->FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    outraEstacaoEscreve(
        QStringLiteral("INSERT INTO \"%1\" (CONTROLE, SEQ_PRODUTO, COD_PRODUTO, NOME_PRODUTO, "
                       "QUANTIDADE, VL_UNITARIO, VL_TOTAL, VL_TTPROD) "
                       "VALUES (?, 50, '000999', 'DE FORA', 1, 5, 5, 5)"),
        {controle});
    item("000123");
    EXPECT_NEAR(cab("TOT_NOTA").toDouble(), 12.5 + 1.99 + 5 + 12.5, 0.001);

    outraEstacaoEscreve(
        QStringLiteral("UPDATE \"%1\" SET COD_PRODUTO = '' WHERE CONTROLE = ? AND SEQ_PRODUTO = 1"),
        {controle});
    item("000777");
    QStringList codigos;
    for (const QString& l : itensGravados())
        codigos << l.section(QLatin1Char(' '), 0, 1);
    EXPECT_EQ(codigos, (QStringList{"2 000777", "3 000123", "4 000777", "50 000999"}));
    EXPECT_NEAR(cab("TOT_NOTA").toDouble(), 1.99 + 12.5 + 1.99 + 5, 0.001);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

} // namespace gradeitenscupomtest
