// The sale and return screen beyond typing, driven by keys and clicks on a new shop's data: a nota recorded,
// billed in installments with a down payment, its receivables checked against its total, then printed,
// which numbers it past the numbers its series already holds and renumbers its receivables and payments;
// printed again as it is. A nota paid at once counted in the cash book once; deletions of an item and of a
// nota giving back what they moved; a refused deletion and a refused print changing nothing.
#include "VendaDevolFixture.h"

#include "ImpressaoPrevia.h"

#include "notas/EmitirNota.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/RichView.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"

#include <QFile>
#include <QTimer>

#include <cmath>

namespace notastest {

namespace {

class VendaDevolGravacaoTest : public VendaDevolFixture {
protected:
    void SetUp() override {
        VendaDevolFixture::SetUp();
        parametros({{"PROX_S1", 120}, {"CX_VENDAS", true}});
        // Terms of 0, 30 and 60 days: the first installment is paid at the sale.
        linha(f->wwtbl_Fpagto, {{"CODIGO", "000001"}, {"NOME", "ENTRADA + 30/60"}});
        for (int dias : {0, 30, 60})
            linha(f->tbl_prazos, {{"FPAGTO", "000001"}, {"DIAS", dias}});
        cliente("001840", "FILIAL TRANSFERENCIA", "RS", "000003");
    }

    // "Principal" with a payment form, then the rest of the header down to "Produtos".
    void cabecalhoComForma(const QString& parceiro, const QString& forma) {
        cabecalho(parceiro, QStringLiteral("5102"), {}, forma);
    }
    // "&Imprime ": the preview that follows is printed with F3; what the printer received.
    QByteArray imprime() {
        notas::FImprimir = nullptr;
        return impressoPelaPrevia(
            [] { return notas::FImprimir ? notas::FImprimir->PrintFast1->PreviewAtual() : nullptr; },
            [this] { clica(tela->BBtn_ImpNF); }, root.path() + QStringLiteral("/saidas/LPT1.prn"));
    }

    // Every field of every row of a table.
    static QStringList retrato(const QString& tabela) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(tabela);
        t.Open();
        QStringList r;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList l;
            for (const bde::FieldDef& d : t.def().fields)
                l << t.FieldByName(d.name).AsString();
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }

    static QString cabecalhoDoc(const char* campo) {
        return linhas(QStringLiteral("VENDDEVO.DB"), {QLatin1String(campo)}, QStringLiteral("CONTROLE"))
            .value(0);
    }
};

} // namespace

// The whole life of an own-series nota on terms: recorded, installments with the down payment in the cash
// book, the receivables' sum checked on leaving their grid, numbered at the first printing past the numbers
// 000120 and 000121 already used, and printed again without a new number.
TEST_F(VendaDevolGravacaoTest, NotaParceladaConferidaENumeradaAoImprimir) {
    poe(QStringLiteral("VENDDEVO.DB"), {{"CONTROLE", 50}, {"NRO_NOTA", "000120"}, {"SER_NOTA", "1"}});
    poe(QStringLiteral("VENDDEVO.DB"), {{"CONTROLE", 51}, {"NRO_NOTA", "000121"}, {"SER_NOTA", "1"}});
    abreTela();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalhoComForma("1", "000001"));
    item("123", "2");
    teclas("{Enter}");
    clica(tela->bbtn_grava);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    // On terms: nothing in the cash book yet.
    EXPECT_TRUE(linhas(QStringLiteral("TBLCAIXA.DB"), {"VALOR"}).isEmpty());

    ASSERT_NO_FATAL_FAILURE(abreNaPagina(3));
    clica(tela->btn_geraparc);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(
        linhas(QStringLiteral("CTARECEB.DB"),
               {"CONTROLE", "DOCUMENTO", "VENCTO", "VALOR", "COD_PARC", "VL_PAGTO", "VL_SALDO", "MOEDA"},
               QStringLiteral("CONTROLE;DOCUMENTO")),
        (QStringList{"2 /1 15/03/2024 8,33 0 8,33 0 REAIS", "2 /2 14/04/2024 8,33 30  8,33 REAIS",
                     "2 /3 14/05/2024 8,34 60  8,34 REAIS"}));
    // The down payment, counted once under the nota's control number.
    EXPECT_EQ(linhas(QStringLiteral("TBLCAIXA.DB"), {"DOCUMENTO", "VALOR", "CONTA", "CTRL_LCTS"}),
              QStringList{"/1 8,33 1.01.001 1"});
    EXPECT_EQ(cabecalhoDoc("CTRL_LCTCX"), "1");
    EXPECT_DOUBLE_EQ(caixaDoDia(), 8.33);

    // Leaving the grid with receivables that do not add up to the nota's total sends the user back to it.
    tela->wwDBGrid3->setFocus(Qt::TabFocusReason);
    altera(QStringLiteral("CTARECEB.DB"), QStringLiteral("DOCUMENTO"), QStringLiteral("/3"),
           {{"VALOR", 8.35}});
    tela->wwTbl_ctasreceber->Refresh();
    dialogs.answer("Parcelas não conferem com total da nota...", vcl::mrOk);
    tela->TipoPagamento->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(foco(), "wwDBGrid3");
    EXPECT_EQ(tela->AbaInferior->currentIndex(), 3);
    altera(QStringLiteral("CTARECEB.DB"), QStringLiteral("DOCUMENTO"), QStringLiteral("/3"),
           {{"VALOR", 8.34}});
    tela->wwTbl_ctasreceber->Refresh();
    tela->TipoPagamento->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(foco(), "TipoPagamento");
    EXPECT_EQ(dialogs.pending(), 0);

    const QByteArray primeira = imprime();
    EXPECT_TRUE(dialogs.texts().size() == 1) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(cabecalhoDoc("NRO_NOTA"), "000122");
    EXPECT_EQ(campo("PARAMETR.DB", "SERIE1", "1", "PROX_S1"), "122");
    EXPECT_EQ(linhas(QStringLiteral("CTARECEB.DB"), {"DOCUMENTO", "NRO_NOTA", "SER_NOTA"},
                     QStringLiteral("CONTROLE;DOCUMENTO")),
              (QStringList{"000122/1 000122 1", "000122/2 000122 1", "000122/3 000122 1"}));
    EXPECT_EQ(linhas(QStringLiteral("PARCRECE.DB"), {"DOCUMENTO", "RECIBO", "NRO_NOTA", "VL_PARC"}),
              QStringList{"000122/1 000122/1 000122 8,33"});
    EXPECT_EQ(linhas(QStringLiteral("VENDITEM.DB"), {"NRO_NOTA", "SER_NOTA"}), QStringList{"000122 1"});
    const QStringList impresso = QString::fromLatin1(primeira).split(QStringLiteral("\r\n"));
    ASSERT_GT(impresso.size(), 30);
    EXPECT_TRUE(impresso.at(4).endsWith(QStringLiteral("000122"))) << impresso.at(4).toStdString();
    EXPECT_TRUE(impresso.at(22).startsWith(QStringLiteral("      000122/1           15/03/2024")))
        << impresso.at(22).toStdString();

    // Printed again: the same number, the counter as it was.
    abreNaPagina(0);
    const QByteArray segunda = imprime();
    EXPECT_EQ(segunda, primeira);
    EXPECT_EQ(cabecalhoDoc("NRO_NOTA"), "000122");
    EXPECT_EQ(campo("PARAMETR.DB", "SERIE1", "1", "PROX_S1"), "122");
}

// A nota paid at once is counted in the cash book when it is recorded, and not again when it is recorded
// again; a changed total moves the same movement. Deleting it takes out what was counted, gives the stock
// back and removes its history, leaving another document's history alone.
TEST_F(VendaDevolGravacaoTest, NotaAVistaContaUmaVezEExclusaoDevolveTudo) {
    abreTela();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    item("123", "2");
    teclas("{Enter}");
    clica(tela->bbtn_grava);
    abreNaPagina(0);
    clica(tela->bbtn_grava);
    EXPECT_EQ(linhas(QStringLiteral("TBLCAIXA.DB"), {"DOCUMENTO", "COMP_HIS", "VALOR", "CTRL_LCTS"}),
              QStringList{" PEDIDO: 25 1"});
    EXPECT_DOUBLE_EQ(caixaDoDia(), 25);
    // One more of the same product: the nota's movement takes the new total.
    abreNaPagina(2);
    item("123", "3");
    teclas("{Enter}");
    clica(tela->bbtn_grava);
    EXPECT_EQ(linhas(QStringLiteral("TBLCAIXA.DB"), {"VALOR", "CTRL_LCTS"}), QStringList{"37,5 1"});
    EXPECT_DOUBLE_EQ(caixaDoDia(), 37.5);
    EXPECT_EQ(saldo("000123"), 47);

    poe(QStringLiteral("HistoPro.DB"), {{"COD_PRODUTO", "000123"}, {"CONTROLE", 2}, {"QUANTIDADE", 3.0}});
    poe(QStringLiteral("HistoPro.DB"), {{"COD_PRODUTO", "000123"}, {"CONTROLE", 77}, {"QUANTIDADE", 1.0}});
    abreNaPagina(0);
    dialogs.answer("Confirma Exclusão da Nota Fiscal ?", vcl::mrYes);
    clica(tela->bbtn_exclui);
    EXPECT_TRUE(linhas(QStringLiteral("VENDDEVO.DB"), {"CONTROLE"}).isEmpty());
    EXPECT_TRUE(linhas(QStringLiteral("VENDITEM.DB"), {"CONTROLE"}).isEmpty());
    EXPECT_TRUE(linhas(QStringLiteral("TBLCAIXA.DB"), {"VALOR"}).isEmpty());
    EXPECT_DOUBLE_EQ(caixaDoDia(), 0);
    EXPECT_EQ(saldo("000123"), 50);
    EXPECT_EQ(linhas(QStringLiteral("HistoPro.DB"), {"CONTROLE"}), QStringList{"77"});
    EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(foco(), "bbtn_incluir");
}

// Deleting an item of the internal-transfer customer gives back its stock and lowers the second stock; No
// deletes nothing; the screen stays on the items.
TEST_F(VendaDevolGravacaoTest, ExclusaoDeItemDevolveEstoqueESegundoEstoque) {
    altera(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), QStringLiteral("000777"),
           {{"SALDO_ATU2", 10.0}});
    abreTela();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1840", "5102"));
    item("123", "2");
    item("777", "4");
    teclas("{Enter}");
    clica(tela->bbtn_grava);
    EXPECT_EQ(saldo("000777"), 46);
    abreNaPagina(2);
    ASSERT_TRUE(tela->wwTbl_venditem->Locate("COD_PRODUTO", {"000777"}));
    dialogs.answer("Confirma Exclusão do Produto ?", vcl::mrNo);
    clica(tela->bbtn_exclui);
    EXPECT_EQ(linhas(QStringLiteral("VENDITEM.DB"), {"COD_PRODUTO"}, QStringLiteral("COD_PRODUTO")).size(),
              2);
    ASSERT_TRUE(tela->wwTbl_venditem->Locate("COD_PRODUTO", {"000777"}));
    dialogs.answer("Confirma Exclusão do Produto ?", vcl::mrYes);
    clica(tela->bbtn_exclui);
    EXPECT_EQ(linhas(QStringLiteral("VENDITEM.DB"), {"COD_PRODUTO"}), QStringList{"000123"});
    EXPECT_EQ(saldo("000777"), 50);
    EXPECT_EQ(campo("ACADPROD.DB", "CODIGO", "000777", "SALDO_ATU2"), "6");
    EXPECT_EQ(saldo("000123"), 48);
    EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(foco(), "wwDBGrid2");
    // The nota's total follows its items.
    EXPECT_EQ(linhas(QStringLiteral("VENDDEVO.DB"), {"TOT_NOTA"}), QStringList{"25"});
}

// A nota whose installment on terms was paid afterwards is not deleted, and neither is anything of it; a
// print refused by the series check leaves a coupon's series as it was.
TEST_F(VendaDevolGravacaoTest, RecusasNaoMudamNada) {
    abreTela();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalhoComForma("1", "000001"));
    item("123", "2");
    teclas("{Enter}");
    clica(tela->bbtn_grava);
    abreNaPagina(3);
    clica(tela->btn_geraparc);
    // The second installment paid at the receivables screen.
    altera(QStringLiteral("CTARECEB.DB"), QStringLiteral("DOCUMENTO"), QStringLiteral("/2"),
           {{"VL_PAGTO", 8.33}, {"VL_SALDO", 0.0}});
    poe(QStringLiteral("PARCRECE.DB"),
        {{"CONTROLE", 2}, {"DOCUMENTO", "/2"}, {"RECIBO", "/2"}, {"VL_PARC", 8.33}});
    const auto tudo = [] {
        QStringList r;
        for (const char* t : {"VENDDEVO.DB", "VENDITEM.DB", "CTARECEB.DB", "PARCRECE.DB", "TBLCAIXA.DB",
                              "SLDCAIXA.DB", "ACADPROD.DB", "MVTOPROD.DB"})
            r << retrato(QLatin1String(t));
        return r;
    };
    const QStringList antes = tudo();
    abreNaPagina(0);
    dialogs.answer("Confirma Exclusão da Nota Fiscal ?", vcl::mrYes);
    dialogs.answer("Existem Parcelas Pagas. Exclusão não Permitida.", vcl::mrOk);
    clica(tela->bbtn_exclui);
    EXPECT_EQ(tudo(), antes);

    // A coupon's row printed from this screen: the series check refuses it and it stays "CF".
    parametros({{"SERIE2", "2"}});
    altera(QStringLiteral("VENDDEVO.DB"), QStringLiteral("CONTROLE"), 2.0, {{"SER_NOTA", "CF"}});
    tela->wwtbl_venddevol->Refresh();
    dialogs.answer("Para Emitir Nota Fiscal, a Série deve ser 1 ou 2.", vcl::mrOk);
    clica(tela->BBtn_ImpNF);
    EXPECT_EQ(cabecalhoDoc("SER_NOTA"), "CF");
    EXPECT_EQ(cabecalhoDoc("NRO_NOTA"), "");
    EXPECT_EQ(campo("PARAMETR.DB", "SERIE1", "1", "PROX_S1"), "120");
}

} // namespace notastest
