// The text-mode nota printer as its callers use it, on a new shop's data: a nota printed by its control
// number, the preview printed with F3 and the printer's bytes compared with forms written line by line
// from the form's layout (no installment with a trade-in item; five installments with a discount; 28
// items over two pages; the same nota on both customer-edition forms); the additional-data totals as a
// table of cases; a nota that does not exist prints nothing.
#include "NotaFixture.h"

#include "ImpressaoPrevia.h"

#include "core/MainFormFixture.h"
#include "core/PrimeiroAcesso.h"
#include "notas/EmitirNota.h"
#include "notas/EmitirNotaQuilta.h"
#include "notas/emitirnotaquilta2.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/RichView.h"
#include "platform/win/CodePage.h"
#include "platform/win/Settings.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "support/Modal.h"
#include "support/PastaDoFonte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cmath>

#include <functional>

namespace notastest {

namespace {

// A fixture form: one printed line a line, the escape byte written <ESC>; each line goes to the printer
// with CR LF.
QByteArray formularioNota(const char* nome) {
    QFile f(testsupport::PastaDoFonte(__FILE__) + "/data/nota-" + nome + ".txt");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    QString texto = QString::fromUtf8(f.readAll());
    texto.replace("<ESC>", QString(QChar(0x1b))).replace("\n", "\r\n");
    return win::toWestern(texto);
}

QStringList linhasImpressas(const QByteArray& bytes) {
    return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
}

class EmitirNotaTest : public testsupport::MainFormFixture, protected DadosNota {
protected:
    testsupport::ScriptedDialogs dialogs;

    void SetUp() override {
        MainFormFixture::SetUp();
        core::PreparaDadosIniciais();
        // The output is a file on purpose, so printing from the preview asks nothing.
        win::Settings::setValue(QStringLiteral("SaidaLPT1/Tipo"), QStringLiteral("Arquivo"));
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::TT_Inicial::AfterLogin = {};
        f->resize(1024, 768);
        ASSERT_TRUE(testsupport::showActive(f.get()));
        registros();
    }
    void TearDown() override {
        MainFormFixture::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::TT_Inicial::Login = nullptr;
        EXPECT_EQ(dialogs.pending(), 0);
    }

    // The registers the notas name.
    static void registros() {
        linha("ACADCLIE.DB", {{"CODIGO", "000010"},
                              {"NOME", "ABC COMERCIO LTDA"},
                              {"CGC", "  .   .   /    -"},
                              {"CPF", "123.456.789-09"},
                              {"ENDERECO", "RUA DAS FLORES 10"},
                              {"BAIRRO", "CENTRO"},
                              {"CEP", "95000-000"},
                              {"CIDADE", "CAXIAS DO SUL"},
                              {"UF", "RS"},
                              {"INSCRICAO", "ISENTO"}});
        linha("ACADCLIE.DB", {{"CODIGO", "000011"},
                              {"NOME", "COOPERATIVA SERRANA"},
                              {"CGC", "44.555.666/0001-77"},
                              {"ENDERECO", "AV DAS INDUSTRIAS 2000"},
                              {"BAIRRO", "DISTRITO INDUSTRIAL"},
                              {"CEP", "95100-000"},
                              {"CIDADE", "FARROUPILHA"},
                              {"UF", "RS"},
                              {"INSCRICAO", "077/1234567"}});
        linha("ACADCFOP.DB",
              {{"CODIGO", "5.102"}, {"DESCRICAO", "VENDA DE MERCADORIA"}, {"CONTROLE", "Saida"}});
        linha("ACADTRAN.DB", {{"CODIGO", "000002"},
                              {"NOME", "TRANSPORTES RAPIDO"},
                              {"UF", "SC"},
                              {"CGC", "22.333.444/0001-55"},
                              {"ENDERECO", "AV BRASIL 500"},
                              {"CIDADE", "JOINVILLE"},
                              {"INSCRICAO", "254.111.222"}});
        produto("P1", "PARAFUSO SEXTAVADO 1/4 X 2 POLEGADAS ZINCADO", "PSZ-14-2-ZINCADO-A", "UNID",
                "Tributado", "000", 17);
        produto("P2", "ARRUELA", "", "KG", "Tributado", "000", 17);
        produto("P3", "MOTOR ELETRICO", "ME-2CV", "PC", "Subst. Tributária", "060", 0);
        produto("P4", "MOTOR USADO", "", "PC", "Tributado", "000", 17);
        linha("ACADPEDD.DB", {{"CODIGO", "000045"}, {"PER_DESC", 5.0}});
    }
    static void produto(const char* codigo, const char* nome, const char* referencia, const char* unidade,
                        const char* tributo, const char* situacao, double icms) {
        linha("ACADPROD.DB",
              {{"CODIGO", codigo}, {"NOME", nome}, {"REFERENCIA", referencia}, {"UNIDADE", unidade}});
        linha("APRDTRIB.DB", {{"COD_PROD", codigo},
                              {"UF", "RS"},
                              {"TRIBUTO", tributo},
                              {"COD_STRIB", situacao},
                              {"PERC_ICM", icms}});
    }

    // A nota header of series "1" with what the form prints.
    static void cabecalho(int controle, const char* numero, const char* cliente, const char* nome,
                          Campos mais) {
        linha("VENDDEVO.DB", {{"CONTROLE", controle},
                              {"NRO_NOTA", numero},
                              {"SER_NOTA", "1"},
                              {"DT_EMISS", QDate(2026, 3, 2)},
                              {"COD_CLIENTE", cliente},
                              {"NOME_CLI", nome},
                              {"CFOP", "5.102"},
                              {"CTA_FRETE", "Destinatário"},
                              {"COD_TRANS", "000002"},
                              {"PLACA", "ABC-1234"},
                              {"NTESPECIE", "CAIXA"},
                              {"NTMARCA", "VALDORA"},
                              {"TT_PBRUTO", 12.5},
                              {"TT_PLIQUI", 11.75},
                              {"OBSERV2", "ENTREGA NO DEPOSITO"},
                              {"OBSERV3", "PEDIDO 45 CONFERIDO"}});
        altera("VENDDEVO.DB", "CONTROLE", double(controle), mais);
    }
    struct Item {
        const char* produto;
        double quantidade, unitario, icms;
        QVariant ipi;
        double valorIpi, base, valorIcms;
        const char* descricao;
        const char* situacao = "000";
        const char* tabela = "01";
    };
    static void itemDaNota(int controle, int seq, const Item& i) {
        linha("VENDITEM.DB", {{"CONTROLE", controle},
                              {"SEQ_PRODUTO", seq},
                              {"COD_PRODUTO", i.produto},
                              {"QUANTIDADE", i.quantidade},
                              {"VL_UNITARIO", i.unitario},
                              {"VL_TOTAL", std::round(i.quantidade * i.unitario * 100) / 100},
                              {"PERC_ICMS", i.icms},
                              {"PERC_IPI", i.ipi},
                              {"VL_IPI", i.valorIpi},
                              {"BASE_ICMS", i.base},
                              {"VL_ICMS", i.valorIcms},
                              {"DESPROD", i.descricao},
                              {"COD_SITTRIB", i.situacao},
                              {"TBL_PRECO", i.tabela}});
    }

    // Nota 000122: no installment, a taxed item at 17 %, one at 7 % with IPI, one under tax substitution,
    // and a trade-in item at 12 %.
    static void notaSemParcelas() {
        cabecalho(1, "000122", "000010", "ABC COMERCIO LTDA",
                  {{"BASE_ICMS", 3201.4},
                   {"VL_ICM", 230.6},
                   {"TOT_PROD", 3526.4},
                   {"VL_IPI", 154.32},
                   {"TOT_NOTA", 3580.72},
                   {"NTQUANTID", 14.5}});
        itemDaNota(
            1, 1,
            {"P1", 10, 1.5, 17, 0.0, 0, 15, 2.55, "PARAFUSO SEXTAVADO 1/4 X 2 POLEGADAS ZINCADO A FOGO"});
        itemDaNota(1, 2, {"P2", 2.5, 1234.56, 7, 5.0, 154.32, 3086.4, 216.05, "ARRUELA"});
        itemDaNota(1, 3, {"P3", 1, 325, 0, QVariant(), 0, 0, 0, "MOTOR ELETRICO", "060"});
        itemDaNota(1, 4, {"P4", 1, 100, 12, QVariant(), 0, 100, 12, "MOTOR USADO NA TROCA", "000", "09"});
    }
    // Nota 000123: five installments, freight, and the order's discount.
    static void notaComCincoParcelas() {
        cabecalho(2, "000123", "000011", "COOPERATIVA SERRANA",
                  {{"BASE_ICMS", 3101.4},
                   {"VL_ICM", 218.6},
                   {"TOT_PROD", 3101.4},
                   {"VL_FRETE", 478.0},
                   {"TOT_NOTA", 3571.9},
                   {"NTQUANTID", 12.5},
                   {"VL_DESC", 7.5},
                   {"PERC_DESC", 0.25},
                   {"PEDD_IMP", "000045"}});
        itemDaNota(
            2, 1,
            {"P1", 10, 1.5, 17, 0.0, 0, 15, 2.55, "PARAFUSO SEXTAVADO 1/4 X 2 POLEGADAS ZINCADO A FOGO"});
        itemDaNota(2, 2, {"P2", 2.5, 1234.56, 7, 0.0, 0, 3086.4, 216.05, ""});
        const double valores[] = {620, 620, 620, 620, 1091.9};
        for (int i = 1; i <= 5; ++i)
            linha("CTARECEB.DB", {{"CONTROLE", 2},
                                  {"NRO_NOTA", "000123"},
                                  {"SER_NOTA", "1"},
                                  {"DOCUMENTO", QStringLiteral("000123/%1").arg(i)},
                                  {"VENCTO", QDate(2026, 3 + i, 1)},
                                  {"VALOR", valores[i - 1]}});
    }
    // Nota 000124: 28 items, and a surcharge.
    static void notaDeDuasPaginas() {
        cabecalho(3, "000124", "000010", "ABC COMERCIO LTDA",
                  {{"BASE_ICMS", 406.0},
                   {"VL_ICM", 69.02},
                   {"TOT_PROD", 406.0},
                   {"TOT_NOTA", 418.34},
                   {"NTQUANTID", 406.0},
                   {"VLR_ACRE", 12.34}});
        for (int i = 1; i <= 28; ++i)
            itemDaNota(3, i,
                       {"P1", double(i), 1.0, 17, 0.0, 0, double(i), std::round(i * 17.0) / 100, "PARAFUSO"});
    }

    // Runs `acao`, which ends in the nota's preview; prints the preview with F3 and gives what the printer
    // received.
    QByteArray impresso(notas::TFImprimir* form, const std::function<void()>& acao) {
        return impressoPelaPrevia([form] { return form->PrintFast1->PreviewAtual(); }, acao,
                                  root.path() + QStringLiteral("/saidas/LPT1.prn"));
    }

    template <typename Form> QByteArray imprimeNa(int controle) {
        Form form(f.get());
        return impresso(&form, [&] { EXPECT_TRUE(form.ImprimeNota(controle)); });
    }
};

} // namespace

// The three layouts of the standard form, each nota printed by its control number although its series is
// not "M10": the header of 26, 27 and 28 lines, the item columns and their overlaps, the discount, surcharge
// or empty line, the page break before the 28th item with the strike block, and the footer's totals.
TEST_F(EmitirNotaTest, NotasImpressasComoOFormularioPede) {
    notaSemParcelas();
    notaComCincoParcelas();
    notaDeDuasPaginas();
    const std::pair<int, const char*> casos[] = {{1, "A"}, {2, "B"}, {3, "C"}};
    for (const auto& [controle, nome] : casos) {
        const QByteArray bytes = imprimeNa<notas::TFImprimir>(controle);
        EXPECT_EQ(linhasImpressas(bytes), linhasImpressas(formularioNota(nome))) << nome;
        EXPECT_EQ(bytes, formularioNota(nome)) << nome;
    }
}

// The customer edition's forms print the same nota with their own rows; without c:\Sistema\Nota.ini the
// preview keeps an empty title, with it both forms title it "QUILTA - NOTA FISCAL".
TEST_F(EmitirNotaTest, FormulariosDoClienteComSuasLinhas) {
    notaComCincoParcelas();
    const QByteArray q1 = imprimeNa<notas::TFImprimirQuilta>(2);
    EXPECT_EQ(linhasImpressas(q1), linhasImpressas(formularioNota("B-quilta")));
    EXPECT_EQ(q1, formularioNota("B-quilta"));
    const QByteArray q2 = imprimeNa<notas::TFImprimirQuilta2>(2);
    EXPECT_EQ(linhasImpressas(q2), linhasImpressas(formularioNota("B-quilta2")));
    EXPECT_EQ(q2, formularioNota("B-quilta2"));

    notas::TFImprimirQuilta sem(f.get());
    impresso(&sem, [&] { sem.ImprimeNota(2); });
    EXPECT_TRUE(sem.PrintFast1->HeaderData.Title2.isEmpty());
    QDir().mkpath(root.path() + "/c/Sistema");
    QFile ini(root.path() + "/c/Sistema/Nota.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("LPT1\r\n");
    ini.close();
    notas::TFImprimirQuilta2 com(f.get());
    const QByteArray titulado = impresso(&com, [&] { com.ImprimeNota(2); });
    EXPECT_EQ(com.PrintFast1->HeaderData.Title2, "QUILTA - NOTA FISCAL");
    EXPECT_EQ(titulado, formularioNota("B-quilta2"));
}

// A control number without a nota: a message, and neither a preview nor the list's nota printed.
TEST_F(EmitirNotaTest, NotaInexistenteNaoImprimeNada) {
    notaSemParcelas();
    linha("VENDDEVO.DB", {{"CONTROLE", 9}, {"NRO_NOTA", "000900"}, {"SER_NOTA", "M10"}});
    notas::TFImprimir form(f.get());
    dialogs.answer("Nota Fiscal não encontrada (controle 7).", vcl::mrOk);
    EXPECT_FALSE(form.ImprimeNota(7));
    EXPECT_EQ(form.PrintFast1->PreviewAtual(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/saidas/LPT1.prn")));
    // The list still holds the "M10" notas only.
    EXPECT_EQ(form.Vendas->RecordCount(), 1);
}

// The reprint from the list, after its question: the trade-in item is left out of the lines, not out of the
// totals; No prints nothing.
TEST_F(EmitirNotaTest, ReimpressaoDaListaSemItemDeTroca) {
    notaSemParcelas();
    altera("VENDDEVO.DB", "CONTROLE", 1.0, {{"SER_NOTA", "M10"}});
    notas::TFImprimir form(f.get());
    form.FormActivate();
    ASSERT_EQ(form.Vendas->FieldByName("CONTROLE").AsInteger(), 1);
    dialogs.answer("Confirma reemissão da Nota ?", vcl::mrNo);
    form.wwDBGrid1DblClick();
    EXPECT_EQ(form.PrintFast1->PreviewAtual(), nullptr);
    dialogs.answer("Confirma reemissão da Nota ?", vcl::mrYes);
    const QStringList linhas = linhasImpressas(impresso(&form, [&] { form.wwDBGrid1DblClick(); }));
    QStringList esperado = linhasImpressas(formularioNota("A"));
    // The reprint starts with the eight-lines code alone, and the trade-in item's line moves up the empty
    // line that follows the items.
    esperado.first().remove(0, 2);
    const int troca = int(esperado.indexOf(QRegularExpression("  P4 .*")));
    ASSERT_GT(troca, 0);
    esperado.removeAt(troca);
    esperado.insert(troca + 1, QStringLiteral(" "));
    EXPECT_EQ(linhas, esperado);
}

// The additional-data totals, one nota per case: each rate, a rate of 7.5 that takes no part, an "ACR"
// item, an exempt item and the situation "040", tax substitution, a trade-in item and the nota's discount.
TEST_F(EmitirNotaTest, DadosAdicionaisPorCaso) {
    struct Caso {
        const char* nome;
        double desconto;
        Item item;
        const char* produto;  // the product's tax class
        const char* esperado; // "isentas substituicao b7 i7 b12 i12 b17 i17 b25 i25"
    };
    const Caso casos[] = {
        {"7 %", 0, {"P9", 1, 100, 7, 0.0, 0, 80, 5.6, "X"}, "Tributado", "20 0 80 5,6 0 0 0 0 0 0"},
        {"12 %", 0, {"P9", 1, 100, 12, 0.0, 0, 100, 12, "X"}, "Tributado", "0 0 0 0 100 12 0 0 0 0"},
        {"17 %", 0, {"P9", 1, 100, 17, 0.0, 0, 100, 17, "X"}, "Tributado", "0 0 0 0 0 0 100 17 0 0"},
        {"25 %", 0, {"P9", 1, 100, 25, 0.0, 0, 100, 25, "X"}, "Tributado", "0 0 0 0 0 0 0 0 100 25"},
        {"7,5 %", 0, {"P9", 1, 100, 7.5, 0.0, 0, 100, 7.5, "X"}, "Tributado", "0 0 0 0 0 0 0 0 0 0"},
        {"ACR", 10, {"P9", 1, 100, 0, 0.0, 0, 0, 0, "ACRESCIMO"}, "Isento", "100 0 0 0 0 0 0 0 0 0"},
        {"Isento", 10, {"P9", 1, 100, 0, 0.0, 0, 0, 0, "X"}, "Isento", "90 0 0 0 0 0 0 0 0 0"},
        {"040", 0, {"P9", 1, 50, 0, 0.0, 0, 0, 0, "X", "040"}, "Tributado", "50 0 0 0 0 0 0 0 0 0"},
        {"Subst.",
         10,
         {"P9", 1, 100, 0, 0.0, 0, 0, 0, "X", "060"},
         "Subst. Tributária",
         "0 90 0 0 0 0 0 0 0 0"},
        {"troca",
         0,
         {"P9", 1, 100, 12, 0.0, 0, 80, 9.6, "X", "000", "09"},
         "Tributado",
         "-20 0 0 0 -80 -9,6 0 0 0 0"},
        {"desconto", 10, {"P9", 1, 100, 17, 0.0, 0, 80, 13.6, "X"}, "Tributado", "18 0 0 0 0 0 72 12,24 0 0"},
    };
    linha("ACADPROD.DB", {{"CODIGO", "P9"}, {"NOME", "PRODUTO"}});
    linha("APRDTRIB.DB", {{"COD_PROD", "P9"}, {"UF", "RS"}, {"COD_STRIB", "000"}});
    int controle = 100;
    for (const Caso& c : casos) {
        ++controle;
        altera("APRDTRIB.DB", "COD_PROD", QStringLiteral("P9"), {{"TRIBUTO", c.produto}});
        cabecalho(controle, "000001", "000010", "ABC", {{"PERC_DESC", c.desconto}});
        itemDaNota(controle, 1, c.item);
        notas::TFImprimir form(f.get());
        form.Vendas->SetFiltered(false);
        ASSERT_TRUE(form.Vendas->Locate("CONTROLE", {controle}));
        form.DadosAdic();
        const notas::TFImprimir::Totais& t = form.TotaisAdicionais();
        QStringList valores{rtl::FormatFloat("0.####", t.isentas.toDouble()),
                            rtl::FormatFloat("0.####", t.substituicao.toDouble())};
        for (int r = 0; r < 4; ++r)
            valores << rtl::FormatFloat("0.####", t.base[r].toDouble())
                    << rtl::FormatFloat("0.####", t.imposto[r].toDouble());
        EXPECT_EQ(valores.join(' '), QLatin1String(c.esperado)) << c.nome;
    }
}

} // namespace notastest
