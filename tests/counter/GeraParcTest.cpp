// The installment rule: split, rounding, index, IPI, due dates, and the titles and payments it writes.
#include "counter/GeraParc.h"
#include "core/MainFormFixture.h"
#include "platform/bde/DataSource.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "support/CaseName.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using counter::CalculaParcelas;
using counter::DadosParcelamento;

// One row of the table: the fields down to dias are what CalculaParcelas receives, the rest what
// it must return. The rows are filled by position, so moving or adding a field here means changing
// each row of kCasos.
struct CasoParcelas {
    const char* nome;
    double total;
    // Already contained in total, not added on top: a total of 110 with 10 of IPI still gives
    // installments that sum to 110.
    double ipi;
    // True splits the total without the IPI and adds the whole IPI to the first installment: 110
    // with 10 of IPI in two gives 60 and 50. False splits the full total: 55 and 55.
    bool ipiNaPrimeira;
    // A percentage to add: 10 turns 100 into 110. Zero means no index.
    double indiceR;
    // A factor, not a percentage: 1.1 turns 100 into 110. Zero means no multiplier, not a total of
    // nothing.
    double indiceM;
    // Rounds each installment to a whole unit before the remainder is placed: 100 in 3 gives 33,
    // 33 and 34 instead of 33.33, 33.33 and 33.34.
    bool arredonda;
    // Chooses the installment that takes the difference between the total and the rounded shares,
    // be it positive or negative.
    bool restoNaPrimeira;
    QDate emissao;
    // Days counted from emissao, one installment for each entry; 0 falls due on the day of issue
    // itself.
    QList<int> dias;
    const char* esperadoTotal;
    // Compared as text with a decimal comma, two decimals and no thousands separator, unlike
    // esperadoTotal, whose format groups the thousands.
    QStringList valores;
    QStringList vencimentos;
    double totNotaFinal; // the header after an index
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of CasoParcelas.
// A failing case then prints its name instead of a dump of bytes.
void PrintTo(const CasoParcelas& c, std::ostream* os) {
    *os << c.nome;
}

// Must stay above kCasos, which copies it while the globals of this file are initialised in order.
// From 1 March, 30, 60 and 90 days give 31 March, 30 April and 30 May.
const QDate k2004(2004, 3, 1);

// In each row the expected values must add up to the expected total, because the test also checks
// the sum. Example of a remainder: 110 in 3 is 36.67 a share, three shares make 110.01, so the
// last one drops to 36.66.
const CasoParcelas kCasos[] = {
    {"100 em 3, resto na ultima",
     100,
     0,
     false,
     0,
     0,
     false,
     false,
     k2004,
     {30, 60, 90},
     "100,00",
     {"33,33", "33,33", "33,34"},
     {"31/03/2004", "30/04/2004", "30/05/2004"},
     100},
    {"100 em 3, resto na primeira",
     100,
     0,
     false,
     0,
     0,
     false,
     true,
     k2004,
     {30, 60, 90},
     "100,00",
     {"33,34", "33,33", "33,33"},
     {"31/03/2004", "30/04/2004", "30/05/2004"},
     100},
    {"100 em 3 arredondado, resto na ultima",
     100,
     0,
     false,
     0,
     0,
     true,
     false,
     k2004,
     {30, 60, 90},
     "100,00",
     {"33,00", "33,00", "34,00"},
     {"31/03/2004", "30/04/2004", "30/05/2004"},
     100},
    {"100 em 3 arredondado, resto na primeira",
     100,
     0,
     false,
     0,
     0,
     true,
     true,
     k2004,
     {30, 60, 90},
     "100,00",
     {"34,00", "33,00", "33,00"},
     {"31/03/2004", "30/04/2004", "30/05/2004"},
     100},
    // 66.67 x 3 passes the total: the remainder is negative.
    {"200 em 3, resto negativo na ultima",
     200,
     0,
     false,
     0,
     0,
     false,
     false,
     k2004,
     {0, 30, 60},
     "200,00",
     {"66,67", "66,67", "66,66"},
     {"01/03/2004", "31/03/2004", "30/04/2004"},
     200},
    {"200 em 3 arredondado, resto negativo na primeira",
     200,
     0,
     false,
     0,
     0,
     true,
     true,
     k2004,
     {0, 30, 60},
     "200,00",
     {"66,00", "67,00", "67,00"},
     {"01/03/2004", "31/03/2004", "30/04/2004"},
     200},
    // 2.5 units round to the even unit.
    {"5 em 2 arredondado, meia unidade ao par",
     5,
     0,
     false,
     0,
     0,
     true,
     false,
     k2004,
     {30, 60},
     "5,00",
     {"2,00", "3,00"},
     {"31/03/2004", "30/04/2004"},
     5},
    {"IPI na primeira, resto na ultima",
     110,
     10,
     true,
     0,
     0,
     false,
     false,
     k2004,
     {30, 60},
     "110,00",
     {"60,00", "50,00"},
     {"31/03/2004", "30/04/2004"},
     110},
    // 33.34 x 3 passes the base by a cent: the first installment gives it back.
    {"IPI na primeira com resto na primeira",
     110.01,
     10,
     true,
     0,
     0,
     false,
     true,
     k2004,
     {30, 60, 90},
     "110,01",
     {"43,33", "33,34", "33,34"},
     {"31/03/2004", "30/04/2004", "30/05/2004"},
     110.01},
    {"IPI numa parcela so, resto na ultima",
     110.01,
     10,
     true,
     0,
     0,
     false,
     false,
     k2004,
     {30},
     "110,01",
     {"110,01"},
     {"31/03/2004"},
     110.01},
    {"IPI em todas as parcelas",
     110,
     10,
     false,
     0,
     0,
     false,
     false,
     k2004,
     {30, 60},
     "110,00",
     {"55,00", "55,00"},
     {"31/03/2004", "30/04/2004"},
     110},
    {"indice de 10 por cento",
     100,
     0,
     false,
     10,
     0,
     false,
     false,
     k2004,
     {30, 60},
     "110,00",
     {"55,00", "55,00"},
     {"31/03/2004", "30/04/2004"},
     110},
    {"multiplicador 1,1 em 3",
     100,
     0,
     false,
     0,
     1.1,
     false,
     false,
     k2004,
     {30, 60, 90},
     "110,00",
     {"36,67", "36,67", "36,66"},
     {"31/03/2004", "30/04/2004", "30/05/2004"},
     110},
    {"a vista no dia", 50, 0, false, 0, 0, false, false, k2004, {0}, "50,00", {"50,00"}, {"01/03/2004"}, 50},
    // 2024 is a leap year: 30 days after 30 January is 29 February.
    {"fevereiro de ano bissexto",
     90,
     0,
     false,
     0,
     0,
     false,
     false,
     QDate(2024, 1, 30),
     {30, 31, 60},
     "90,00",
     {"30,00", "30,00", "30,00"},
     {"29/02/2024", "01/03/2024", "30/03/2024"},
     90},
    {"fim de mes sem ano bissexto",
     90,
     0,
     false,
     0,
     0,
     false,
     false,
     QDate(2023, 1, 31),
     {28, 29, 30},
     "90,00",
     {"30,00", "30,00", "30,00"},
     {"28/02/2023", "01/03/2023", "02/03/2023"},
     90},
    {"virada do ano",
     10,
     0,
     false,
     0,
     0,
     false,
     false,
     QDate(2023, 12, 15),
     {17, 47},
     "10,00",
     {"5,00", "5,00"},
     {"01/01/2024", "31/01/2024"},
     10},
};

// Adds nothing to the gtest base; it exists to give the parameterised cases a suite name of their
// own.
class CalculaParcelasCasos : public ::testing::TestWithParam<CasoParcelas> {};

// Runs once for each row of kCasos. The surcharge already in the header (vlrAcre) is left at its
// default here and has its own test below.
TEST_P(CalculaParcelasCasos, ValoresTotalEVencimentos) {
    const CasoParcelas& c = GetParam();
    DadosParcelamento d;
    d.totNota = c.total;
    d.vlIpi = c.ipi;
    d.ipiNaPrimeira = c.ipiNaPrimeira;
    d.indiceR = c.indiceR;
    d.indiceM = c.indiceM;
    d.arredonda = c.arredonda;
    d.restoNaPrimeira = c.restoNaPrimeira;
    d.emissao = c.emissao;
    d.dias = c.dias;
    const counter::Parcelamento p = CalculaParcelas(d);
    EXPECT_EQ(rtl::FormatFloat(QStringLiteral("#,##0.00"), p.total.toDouble()),
              QString::fromUtf8(c.esperadoTotal));
    // The texts are gathered first and compared as whole lists, so a wrong number of installments
    // fails as a plain difference and no index can run past the end.
    QStringList valores, vencimentos;
    rtl::Currency soma;
    for (const counter::Parcela& parc : p.parcelas) {
        valores << rtl::FormatFloat(QStringLiteral("0.00"), parc.valor.toDouble());
        vencimentos << rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), parc.vencto);
        soma += parc.valor;
    }
    EXPECT_EQ(valores, c.valores);
    EXPECT_EQ(vencimentos, c.vencimentos);
    // Compares the Currency values themselves, not their two-decimal texts: wherever the remainder
    // went, the installments must give back the total exactly.
    EXPECT_EQ(soma, p.total);
    // The header total is a double, so the comparison allows the tiny binary error that a product
    // such as 100 x 1.1 brings.
    EXPECT_DOUBLE_EQ(p.totNota, c.totNotaFinal);
}

// The name generator is handed the nome of the row, and gtest requires the generated names to be
// unique within the suite.
INSTANTIATE_TEST_SUITE_P(Parcelas, CalculaParcelasCasos, ::testing::ValuesIn(kCasos),
                         testsupport::caseNames([](const CasoParcelas& c) { return c.nome; }));

// The index is worked on the total and its increase is added to the surcharge already there: 10 %
// of 100 is 10, so the total becomes 110 and the surcharge 2 + 10 = 12.
TEST(CalculaParcelas, IndiceSomaOAcrescimoAoCabecalho) {
    DadosParcelamento d;
    d.totNota = 100;
    d.vlrAcre = 2;
    d.indiceR = 10;
    d.dias = {30, 60};
    const counter::Parcelamento p = CalculaParcelas(d);
    EXPECT_TRUE(p.cabecalhoAlterado);
    EXPECT_DOUBLE_EQ(p.totNota, 110);
    EXPECT_DOUBLE_EQ(p.vlrAcre, 12);
}

// A negative index would leave every installment at zero; it is taken as no index.
TEST(CalculaParcelas, IndiceNegativoNaoZeraAsParcelas) {
    DadosParcelamento d;
    d.totNota = 100;
    d.indiceR = -5;
    d.dias = {30, 60};
    const counter::Parcelamento p = CalculaParcelas(d);
    // Stops the test here if the count is wrong, since the next line indexes the list.
    ASSERT_EQ(p.parcelas.size(), 2);
    EXPECT_EQ(p.parcelas[0].valor, rtl::Currency::fromUnits(50));
    EXPECT_FALSE(p.cabecalhoAlterado);
}

// The day keeps its leading zero and the month is written out in Portuguese with a capital letter.
TEST(CalculaParcelas, VencimentoPorExtenso) {
    EXPECT_EQ(counter::TextoVencimento(QDate(2004, 3, 5)), QStringLiteral("VENC.: 05 de Março de 2004"));
    EXPECT_EQ(counter::TextoVencimento(QDate(2024, 12, 31)), QStringLiteral("VENC.: 31 de Dezembro de 2024"));
}

// ---------------------------------------------------------------- writing the titles

// An assertion for helpers that hand back a value.
#define ASSERT_TRUE_OR(x)                                                                                    \
    if (!(x)) {                                                                                              \
        ADD_FAILURE() << #x;                                                                                 \
        return {};                                                                                           \
    }

// Runs the dialog against real tables. SetUp writes the parameters, payment forms, customers and
// two sales; gera positions the datasets and runs the dialog; titulos and pagamentos then read
// back what reached the tables through cursors of their own.
class GeraParcelasTest : public testsupport::MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // Starting values only: tests that need the IPI on the first installment, or another firm
        // name, call umaLinha again before running the dialog.
        umaLinha(f->wwtbl_parametros, "PARC_IPI", QStringLiteral("Todas"));
        umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", QStringLiteral("LOJA MODELO LTDA"));
        // Three forms: a single term of 30 days, a single one at sight, and a down payment
        // followed by 30 and 60 days.
        formaDePagamento("000030", {30});
        formaDePagamento("000000", {0});
        formaDePagamento("003060", {0, 30, 60});
        cliente("000001", "JOSE DA SILVA", "");
        // The third argument names another customer as the one to bill. Both sales are made to
        // 000002, so their completed titles are expected under 000001.
        cliente("000002", "MARIA DA SILVA", "000001");
        venda(1, "000101", 100.0, "000030");
        venda(2, "000102", 90.0, "003060");
        // Links the receivables to the sales as detail to master: ct shows only the titles whose
        // CONTROLE is that of the current sale, and follows when tbl_venddevo moves. The link
        // matches through the index, hence CONTROLE in both settings.
        vendaLink = new bde::DataSource(f->tbl_venddevo, f.get());
        ct = f->tbl_ctareceb;
        ct->SetIndexFieldNames(QStringLiteral("CONTROLE"));
        ct->SetMasterSource(vendaLink);
        ct->SetMasterFields(QStringLiteral("CONTROLE"));
        // gera looks up the terms with FindKey, which searches the fields of the current index.
        f->tbl_prazos->SetIndexFieldNames(QStringLiteral("FPAGTO"));
    }

    // Writes the form and one row of tbl_prazos for each entry of dias. With an empty list the
    // form would have no terms and the lookup in gera would fail. By default nothing is rounded
    // and the remainder goes to the last installment.
    void formaDePagamento(const QString& codigo, const QList<int>& dias, bool arred = false,
                          const QString& arredond = QStringLiteral("Última Parcela")) {
        bde::Table* fp = f->wwtbl_Fpagto;
        fp->Append();
        fp->FieldByName(QStringLiteral("CODIGO")).SetValue(codigo);
        fp->FieldByName(QStringLiteral("NOME")).SetValue(QStringLiteral("FORMA ") + codigo);
        fp->FieldByName(QStringLiteral("ARRED_SN")).SetValue(arred);
        fp->FieldByName(QStringLiteral("ARREDOND")).SetValue(arredond);
        fp->Post();
        for (int d : dias) {
            f->tbl_prazos->Append();
            f->tbl_prazos->FieldByName(QStringLiteral("FPAGTO")).SetValue(codigo);
            f->tbl_prazos->FieldByName(QStringLiteral("DIAS")).SetValue(d);
            f->tbl_prazos->Post();
        }
    }
    // cobranca is the code of the customer to bill, kept in TEMP_RESID; empty when there is none.
    void cliente(const QString& codigo, const QString& nome, const QString& cobranca) {
        bde::Table* c = f->Clientes;
        c->Append();
        c->FieldByName(QStringLiteral("CODIGO")).SetValue(codigo);
        c->FieldByName(QStringLiteral("NOME")).SetValue(nome);
        c->FieldByName(QStringLiteral("TEMP_RESID")).SetValue(cobranca);
        c->Post();
    }
    // nota becomes the stem of the title numbers: 000102 gives 000102/1, 000102/2 and so on.
    void venda(int controle, const QString& nota, double total, const QString& fpagto) {
        bde::Table* v = f->tbl_venddevo;
        v->Append();
        v->FieldByName(QStringLiteral("CONTROLE")).SetValue(controle);
        v->FieldByName(QStringLiteral("NRO_NOTA")).SetValue(nota);
        v->FieldByName(QStringLiteral("SER_NOTA")).SetValue(QStringLiteral("CF"));
        // The due dates in the tests count from this day: 30 days after 5 March is 4 April, 60
        // days after is 4 May.
        v->FieldByName(QStringLiteral("DT_EMISS")).SetValue(QDate(2004, 3, 5));
        v->FieldByName(QStringLiteral("COD_CLIENTE")).SetValue(QStringLiteral("000002"));
        v->FieldByName(QStringLiteral("NOME_CLI")).SetValue(QStringLiteral("MARIA DA SILVA"));
        v->FieldByName(QStringLiteral("TOT_NOTA")).SetValue(total);
        v->FieldByName(QStringLiteral("FPAGTO")).SetValue(fpagto);
        v->FieldByName(QStringLiteral("MES_FG")).SetValue(3);
        v->FieldByName(QStringLiteral("ANO_FG")).SetValue(2004);
        v->Post();
    }

    // The sale screens' calling contract: position the sale, its payment form and first term, hand the
    // datasets to the dialog and call FormShow.
    counter::ResultadoParcelas gera(int controle, bde::Table* receber = nullptr) {
        // gtest's own ASSERT macros return nothing and cannot be used in a function with a result;
        // this one records the failure and hands back an empty result.
        ASSERT_TRUE_OR(f->tbl_venddevo->FindKey({controle}));
        const QString fp = f->tbl_venddevo->FieldByName(QStringLiteral("FPAGTO")).AsString();
        // The index must be on CODIGO before the FindKey below, which takes its key from it.
        f->wwtbl_Fpagto->SetIndexFieldNames(QStringLiteral("CODIGO"));
        EXPECT_TRUE(f->wwtbl_Fpagto->FindKey({fp}));
        EXPECT_TRUE(f->tbl_prazos->FindKey({fp}));
        auto* dlg = new counter::TGeraParcelas(f.get());
        counter::GeraParcelas = dlg;
        dlg->src_vendas->SetDataSet(f->tbl_venddevo);
        dlg->src_FPagto->SetDataSet(f->wwtbl_Fpagto);
        dlg->src_prazos->SetDataSet(f->tbl_prazos);
        dlg->src_parametros->SetDataSet(f->wwtbl_parametros);
        // Without a receber the dialog works on ct, limited to the current sale unless a test has
        // removed the link.
        dlg->src_CtasReceber->SetDataSet(receber ? receber : ct);
        dlg->src_ParcReceber->SetDataSet(f->tbl_parcrece);
        // Called directly, so the titles are computed and written without a window on the screen.
        dlg->FormShow();
        // The label texts are copied out before the dialog that holds them is deleted.
        counter::ResultadoParcelas r{dlg->lbl_vlrtotal->text(), dlg->lbl_vlrgrade->text(), false};
        delete dlg;
        return r;
    }

    // Every row of a table as its fields' texts joined by blanks, in the order given.
    static QStringList linhas(const char* tabela, const QString& ordem, const QStringList& campos) {
        // A cursor of its own, free of the master link on ct, so rows of other sales are seen too
        // and a wrongly deleted one is noticed.
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO1"));
        t.SetTableName(QLatin1String(tabela));
        t.Open();
        if (!ordem.isEmpty()) t.SetIndexFieldNames(ordem);
        QStringList out;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList textos;
            for (const QString& c : campos)
                textos << t.FieldByName(c).AsString();
            // An empty field still gets its separating blank, so a row whose last two fields are
            // empty ends in two blanks.
            out << textos.join(QLatin1Char(' '));
        }
        return out;
    }
    // Every title of the table (not only the sale's), as "CONTROLE DOCUMENTO VENCTO VALOR SALDO CLIENTE".
    QStringList titulos() {
        // The index fixes the order of the rows, which the expected lists depend on.
        return linhas("CTARECEB.DB", QStringLiteral("CONTROLE;DOCUMENTO"),
                      {"CONTROLE", "DOCUMENTO", "VENCTO", "VALOR", "VL_SALDO", "COD_CLIENTE"});
    }
    QStringList pagamentos() {
        return linhas("PARCRECE.DB", {},
                      {"CONTROLE", "DOCUMENTO", "RECIBO", "VL_PARC", "COD_CLIENTE", "DT_PAGTO"});
    }
    // Leaves tbl_venddevo on the changed sale, so a linked ct moves to that sale's titles as well.
    void mudaVenda(int controle, const char* campo, const QVariant& valor) {
        ASSERT_TRUE(f->tbl_venddevo->FindKey({controle}));
        f->tbl_venddevo->Edit();
        f->tbl_venddevo->FieldByName(QLatin1String(campo)).SetValue(valor);
        f->tbl_venddevo->Post();
    }

    bde::DataSource* vendaLink = nullptr;
    // The same object as f->tbl_ctareceb; tests drop its master link to play a caller whose
    // dataset shows the titles of several sales.
    bde::Table* ct = nullptr;
};

// Terms 0, 30 and 60: the first title is settled at the counter, the others stay open; the billing
// customer of the sale's customer owes them.
TEST_F(GeraParcelasTest, EntradaPagaNoAtoEAsOutrasEmAberto) {
    const auto r = gera(2);
    EXPECT_EQ(r.valorTotal, QStringLiteral("90,00"));
    EXPECT_EQ(r.valorGrade, QStringLiteral("90,00"));
    // 90 in three is 30 each. The fifth column is the open balance: 0 on the title due on the day
    // of the sale, the full 30 on the other two.
    EXPECT_EQ(titulos(),
              (QStringList{"2 000102/1 05/03/2004 30 0 000001", "2 000102/2 04/04/2004 30 30 000001",
                           "2 000102/3 04/05/2004 30 30 000001"}));
    EXPECT_EQ(pagamentos(), QStringList{"2 000102/1 000102/1 30 000001 05/03/2004"});
    // ct is still linked to sale 2, where gera left the sales table, so the search runs among that
    // sale's titles.
    ASSERT_TRUE(f->tbl_ctareceb->Locate(QStringLiteral("DOCUMENTO"), {QStringLiteral("000102/1")}));
    EXPECT_EQ(f->tbl_ctareceb->FieldByName(QStringLiteral("NOM_CLIENTE")).AsString(),
              QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(f->tbl_ctareceb->FieldByName(QStringLiteral("VL_PAGTO")).AsFloat(), 30.0);
    EXPECT_EQ(f->tbl_ctareceb->FieldByName(QStringLiteral("FORMA_PAGTO")).AsString(),
              QStringLiteral("003060"));
}

// Regenerating replaces the sale's titles and its counter payment: a changed total leaves no stale
// payment and no second one, and the titles of another sale in the same dataset stay.
TEST_F(GeraParcelasTest, GerarDeNovoSubstituiTitulosEPagamentoDaVenda) {
    // Gives sale 1 a title that must survive both runs for sale 2.
    gera(1);
    gera(2);
    // 120 in three is 40, so a 30 left in either table would be a row of the first run.
    mudaVenda(2, "TOT_NOTA", 120.0);
    gera(2);
    EXPECT_EQ(titulos(),
              (QStringList{"1 000101/1 04/04/2004 100 100 000001", "2 000102/1 05/03/2004 40 0 000001",
                           "2 000102/2 04/04/2004 40 40 000001", "2 000102/3 04/05/2004 40 40 000001"}));
    EXPECT_EQ(pagamentos(), QStringList{"2 000102/1 000102/1 40 000001 05/03/2004"});
}

// A caller whose receivable dataset is not limited to the sale: only the sale's rows are replaced.
TEST_F(GeraParcelasTest, DatasetSemLigacaoNaoPerdeOutrasVendas) {
    gera(1);
    ct->SetMasterSource(nullptr);
    // One term of 0 days: the whole 90 is settled at once, giving a single title with balance 0
    // and a payment of 90.
    mudaVenda(2, "FPAGTO", QStringLiteral("000000"));
    gera(2);
    EXPECT_EQ(titulos(),
              (QStringList{"1 000101/1 04/04/2004 100 100 000001", "2 000102/1 05/03/2004 90 0 000001"}));
    EXPECT_EQ(pagamentos(), QStringList{"2 000102/1 000102/1 90 000001 05/03/2004"});
}

// An index writes the surcharge into the header, which stays in edit for the caller to post.
TEST_F(GeraParcelasTest, IndiceAumentaTotalDoCabecalho) {
    f->wwtbl_Fpagto->SetIndexFieldNames(QStringLiteral("CODIGO"));
    ASSERT_TRUE(f->wwtbl_Fpagto->FindKey({QStringLiteral("000030")}));
    f->wwtbl_Fpagto->Edit();
    // 10 % on the 100 of sale 1: the title, the header total and the dialog's total must all reach
    // 110, and the surcharge 10.
    f->wwtbl_Fpagto->FieldByName(QStringLiteral("INDICE_R")).SetValue(10.0);
    f->wwtbl_Fpagto->Post();
    ASSERT_TRUE(f->tbl_venddevo->FindKey({1}));
    f->tbl_venddevo->Edit();
    const auto r = gera(1);
    EXPECT_EQ(r.valorTotal, QStringLiteral("110,00"));
    EXPECT_EQ(f->tbl_venddevo->State(), bde::DataSetState::Edit);
    EXPECT_DOUBLE_EQ(f->tbl_venddevo->FieldByName(QStringLiteral("TOT_NOTA")).AsFloat(), 110.0);
    EXPECT_DOUBLE_EQ(f->tbl_venddevo->FieldByName(QStringLiteral("VLR_ACRE")).AsFloat(), 10.0);
    f->tbl_venddevo->Post();
    EXPECT_EQ(titulos(), QStringList{"1 000101/1 04/04/2004 110 110 000001"});
}

// Totals that cannot agree (a fraction of a cent of IPI): the warning, and the rows stay uncompleted;
// a firm whose name starts "HAMBER" writes them regardless and settles nothing at the counter.
TEST_F(GeraParcelasTest, GradeQueNaoConfereAvisaENaoCompleta) {
    umaLinha(f->wwtbl_parametros, "PARC_IPI", QStringLiteral("Primeira"));
    // 100.008 shows as 100,01, but without the 0.004 of IPI it is 100.004, and the single
    // installment comes to 100,00: one cent apart, enough for the warning.
    mudaVenda(1, "TOT_NOTA", 100.008);
    mudaVenda(1, "VL_IPI", 0.004);
    {
        testsupport::ScriptedDialogs dlg;
        // Queued beforehand, because the warning comes up inside gera.
        dlg.answer(QStringLiteral("Total da Grade não Confere com Total das Parcelas"), vcl::mrOk);
        const auto r = gera(1);
        EXPECT_EQ(r.valorTotal, QStringLiteral("100,01"));
        EXPECT_EQ(r.valorGrade, QStringLiteral("100,00"));
        // The two blanks at the end are the empty balance and customer code: the title exists, but
        // those fields are filled only when it is completed.
        EXPECT_EQ(titulos(), QStringList{"1 000101/1 04/04/2004 100  "});
    }
    // The name is in mixed case and still matches the prefix, and the totals of sale 1 still
    // differ by a cent.
    umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", QStringLiteral("Hamberger Comercio"));
    mudaVenda(2, "FPAGTO", QStringLiteral("000000"));
    gera(1);
    gera(2);
    // Sale 2 is due on the day of issue, which settles it in the other tests; here it keeps its
    // full balance of 90.
    EXPECT_EQ(titulos(),
              (QStringList{"1 000101/1 04/04/2004 100 100 000001", "2 000102/1 05/03/2004 90 90 000001"}));
    EXPECT_TRUE(pagamentos().isEmpty());
}

TEST_F(GeraParcelasTest, EdicaoTrebucoEscreveVencimentoPorExtenso) {
    // Set before gera, since the text is written together with the title.
    ajuste("Versoes", QStringLiteral("Trebuco"));
    gera(1);
    ASSERT_TRUE(f->tbl_ctareceb->Locate(QStringLiteral("DOCUMENTO"), {QStringLiteral("000101/1")}));
    EXPECT_EQ(f->tbl_ctareceb->FieldByName(QStringLiteral("COMPH_CX")).AsString(),
              QStringLiteral("VENC.: 04 de Abril de 2004"));
}

} // namespace

namespace {

// An operator who displays the dialog: Enter on a row opens its edits, a changed value shows the grid's
// sum in red, and leaving before the titles are completed asks first; Yes takes away this sale's rows only.
TEST_F(GeraParcelasTest, DialogoMostradoEditaESaiSemGravar) {
    umaLinha(f->wwtbl_parametros, "PARC_IPI", QStringLiteral("Primeira"));
    // The same one-cent gap as above, now on sale 2: 90,01 against 90,00. It keeps the titles
    // uncompleted, so that leaving the dialog has something to ask about.
    mudaVenda(2, "TOT_NOTA", 90.008);
    mudaVenda(2, "VL_IPI", 0.004);
    // The totals of sale 1 agree, so its title is completed without a warning; it is the row that
    // must outlive the exit below.
    gera(1);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(QStringLiteral("Total da Grade não Confere com Total das Parcelas"), vcl::mrOk);
    // The same preparation as in gera, repeated here because gera deletes its dialog and this test
    // has to go on using it.
    ASSERT_TRUE(f->tbl_venddevo->FindKey({2}));
    f->wwtbl_Fpagto->SetIndexFieldNames(QStringLiteral("CODIGO"));
    ASSERT_TRUE(f->wwtbl_Fpagto->FindKey({QStringLiteral("003060")}));
    ASSERT_TRUE(f->tbl_prazos->FindKey({QStringLiteral("003060")}));
    auto* dlg = new counter::TGeraParcelas(f.get());
    dlg->src_vendas->SetDataSet(f->tbl_venddevo);
    dlg->src_FPagto->SetDataSet(f->wwtbl_Fpagto);
    dlg->src_prazos->SetDataSet(f->tbl_prazos);
    dlg->src_parametros->SetDataSet(f->wwtbl_parametros);
    dlg->src_CtasReceber->SetDataSet(ct);
    dlg->src_ParcReceber->SetDataSet(f->tbl_parcrece);
    ct->SetMasterSource(nullptr);              // a caller whose dataset shows other sales too
    ASSERT_TRUE(testsupport::showActive(dlg)); // showing computes and writes, as FormShow does
    EXPECT_FALSE(dlg->DBEdit_valor->isEnabled());
    ct->First();
    // ct now shows both sales, so the row is found by its document number rather than by position.
    ASSERT_TRUE(ct->Locate(QStringLiteral("DOCUMENTO"), {QStringLiteral("000102/2")}));
    dlg->wwDBGrid1->setFocus();
    testsupport::typeKeys(dlg->wwDBGrid1, QStringLiteral("{Enter}"));
    EXPECT_TRUE(dlg->DBEdit_valor->isEnabled());
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("DBEdit_vencto"));
    testsupport::typeKeys(dlg->DBEdit_vencto, QStringLiteral("{Enter}"));
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("DBEdit_valor"));
    // Typed with a point although the labels show a comma. The sum becomes 30 + 31.50 + 30 =
    // 91,50, no longer the sale's total, and the edits close again.
    testsupport::typeKeys(dlg->DBEdit_valor, QStringLiteral("31.5{Enter}"));
    EXPECT_EQ(dlg->lbl_vlrgrade->text(), QStringLiteral("91,50"));
    EXPECT_TRUE(dlg->lbl_vlrgrade->styleSheet().contains(QLatin1String("red")));
    EXPECT_FALSE(dlg->DBEdit_valor->isEnabled());

    // With No the dialog stays open and the focus goes to the save button.
    dialogs.answer(QStringLiteral("Sair sem gravar as Parcelas ?"), vcl::mrNo);
    QTest::mouseClick(dlg->bbtn_sair, Qt::LeftButton);
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("bbtn_grava"));
    dialogs.answer(QStringLiteral("Sair sem gravar as Parcelas ?"), vcl::mrYes);
    // Taken before the click, since dlg may no longer be used afterwards; a QPointer turns null
    // when its object is destroyed.
    QPointer<counter::TGeraParcelas> vivo(dlg);
    QTest::mouseClick(dlg->bbtn_sair, Qt::LeftButton);
    // A deletion put off with deleteLater waits for its event; delivering it here lets the next
    // line see whether the dialog is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(vivo);
    EXPECT_EQ(titulos(), QStringList{"1 000101/1 04/04/2004 100 100 000001"});
    // No scripted answer is left over, so the warning and both exit questions did come up.
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
