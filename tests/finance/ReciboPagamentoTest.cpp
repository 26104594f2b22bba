// The receipts of the receivables screen, driven from its payments page on a new shop: the non-fiscal
// receipt on the emulated fiscal printer after a payment is recorded, the receipt with the amount in words
// through its page model and its number, and the narrow receipt on the text printer's output file.
#include "ContasFixture.h"

#include "finance/Recibo.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/EmuladoConjunto.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "printers/printfast.h"
#include "support/CaseName.h"

#include <QFile>
#include <QPrinter>

#include <memory>

namespace contastest {

namespace {

// A name of 45 characters: the fiscal receipt keeps 39 of it, the narrow one 29.
const QString kNomeLongo = QStringLiteral("COMERCIAL AGRICOLA SANTA TEREZINHA DO SUL LTD");

class ReciboPagamentoTest : public ContasFixture {
protected:
    void SetUp() override {
        libs = std::make_unique<ecf::BibliotecasEmuladas>(QStringLiteral("COM1"));
        ecf::DefineBibliotecasDoPrograma(libs->conjunto());
        ContasFixture::SetUp();
        linha(f->wwtbl_clientes, {{"CODIGO", "000003"},
                                  {"NOME", kNomeLongo},
                                  {"ENDERECO", "RUA DAS PALMEIRAS, 1500 - SALA 12 - CENTRO"},
                                  {"CIDADE", "SANTA CRUZ DO SUL"}});
        parametros({{"CGC", "12.345.678/0001-90"},
                    {"INSCRICAO", "123/4567890"},
                    {"ENDERECO", "AV. BRASIL, 100"},
                    {"CEP", "96800-000"},
                    {"FONE", "3333-4444"},
                    {"CIDADE", "SANTA CRUZ DO SUL"},
                    {"RECIBO", 41}});
    }
    void TearDown() override {
        report::SetPrintDialogHook({});
        report::SetPreviewHook({});
        ContasFixture::TearDown();
        ecf::DefineBibliotecasDoPrograma({});
        libs.reset();
    }

    void ajustes(const QVariantMap& campos) {
        bde::Table* a = f->T_AjusteSist;
        if (!a->Active()) a->Open();
        a->Refresh();
        a->Edit();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            a->FieldByName(it.key()).SetValue(it.value());
        a->Post();
    }
    QString bobina() {
        libs->impressora.sincroniza();
        return win::readTextLines(libs->impressora.arquivoBobina()).join(QLatin1Char('\n'));
    }
    // A payment in the grid with a discount: receipt, date, interest left as computed, discount, amount.
    static void pagamentoComDesconto(finance::TContas* t, const QString& data, const QString& desconto,
                                     const QString& valor) {
        t->wwDBGrid2->setFocus();
        if (t->wwTbl_parcelas->State() == bde::DataSetState::Browse) typeKeys(t->wwDBGrid2, "{Ins}");
        typeKeys(t->wwDBGrid2,
                 "{Enter}" + data + "{Enter}{Enter}" + desconto + "{Enter}" + valor + "{Enter}");
    }
    static QString parametro(const char* campo) {
        bde::Table p;
        core::openSharedTable(p, QStringLiteral("PARAMETR.DB"));
        p.First();
        return p.FieldByName(QLatin1String(campo)).AsString();
    }
    // A new title paid whole on 05/03 in one payment row, recorded from the payments page.
    void tituloPago(finance::TContas* t, const QString& documento, const QString& valor,
                    const QString& recibo, const QString& parceiro = QStringLiteral("1")) {
        novoTitulo(t, documento, "10032024", valor, parceiro);
        abreTitulo(t, documento, 2);
        contaDosPagamentos(t, "1.1.01");
        pagamento(t, recibo, "05032024", valor);
        clica(t->bbtn_grava);
    }
    static QStringList recibos() { return linhas(QStringLiteral("PARCRECE.DB"), {"DOCUMENTO", "RECIBO"}); }

    std::unique_ptr<ecf::BibliotecasEmuladas> libs;
};

// ---------------------------------------------------------------- on the fiscal printer

struct ModeloFiscal {
    const char* impressora;
    bool textoNoPapel;           // the model's non-fiscal receipt carries the text
    bool registraValor;          // the amount goes to the totaliser
    const char* aviso = nullptr; // what the printer says when nothing opened its port
};

class ReciboPagamentoFiscalTest : public ReciboPagamentoTest,
                                  public ::testing::WithParamInterface<ModeloFiscal> {};

// Each payment's receipt prints and registers that payment alone, never the title's running total: after
// 1.234,56 and then 300,00 on one title, the second receipt says 300,00 and the totaliser holds the sum of
// the two. With the fiscal port empty the first receipt sets it to 1. A printer that refuses says why in its
// own words, and the payment stays recorded.
TEST_P(ReciboPagamentoFiscalTest, ReciboDeCadaPagamentoNaImpressoraFiscal) {
    const ModeloFiscal m = GetParam();
    parametros({{"IMPRESSORA", m.impressora}});
    {
        bde::Table* p = f->wwtbl_parametros;
        p->Edit();
        p->FieldByName("IF_PORTA").Clear();
        p->Post();
    }
    ajustes({{"EmiteRec", true}, {"PosicaoTotalizador", "SU"}});
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "D1", "10032024", "2000", "3");
    abreTitulo(t, "D1", 2);
    contaDosPagamentos(t, "1.1.01");
    pagamento(t, "R1", "05032024", "1234,56");
    const auto respondeImpressora = [&] {
        dialogs.answer("Emitir RECIBO?", vcl::mrYes);
        if (m.aviso) dialogs.answer(QString::fromUtf8(m.aviso), vcl::mrOk);
    };
    respondeImpressora();
    clica(t->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(parametro("IF_PORTA"), "1");

    const QString primeiro = bobina();
    // 1.234,56 right-aligned in 36 columns; the name cut to 39.
    const QStringList texto = {
        "***********  R   E   C    I   B   O  ***********",
        "DOCUMENTO N: D1             COD. CLIENTE: 000003",
        "CLIENTE: " + kNomeLongo.left(39),
        "VALOR PAGO:                             1.234,56",
        "                   Assinatura",
    };
    for (const QString& l : texto)
        EXPECT_EQ(primeiro.contains(l), m.textoNoPapel) << l.toStdString();
    EXPECT_FALSE(primeiro.contains(kNomeLongo.left(40)));
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(libs->impressora.totaisDia().suprimento,
              m.registraValor ? rtl::Currency::fromDouble(1234.56) : rtl::Currency());

    // The second, partial payment: its receipt shows it alone.
    abreTitulo(t, "D1", 2);
    pagamento(t, "R2", "08032024", "300");
    respondeImpressora();
    clica(t->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    const QString segundo = bobina().mid(primeiro.size());
    EXPECT_EQ(segundo.contains("VALOR PAGO:                               300,00"), m.textoNoPapel);
    EXPECT_FALSE(segundo.contains("1.534,56"));
    EXPECT_FALSE(segundo.contains("1.234,56"));
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(libs->impressora.totaisDia().suprimento,
              m.registraValor ? rtl::Currency::fromDouble(1534.56) : rtl::Currency());
    EXPECT_EQ(libs->impressora.totaisDia().cupons, 0);
    // The payments stay recorded as typed.
    EXPECT_EQ(doTitulo("CTARECEB.DB", "D1", "VL_PAGTO"), "1534,56");
}

INSTANTIATE_TEST_SUITE_P(Modelos, ReciboPagamentoFiscalTest,
                         ::testing::Values(ModeloFiscal{"Bematech II", true, true},
                                           ModeloFiscal{"Bematech", true, false},
                                           ModeloFiscal{"Sweda", false, false, "ERRO-PORTA NAO ABERTA"}),
                         testsupport::caseNames([](const ModeloFiscal& m) { return m.impressora; }));

// Answering No to the question prints nothing and leaves the payment recorded.
TEST_F(ReciboPagamentoTest, ReciboFiscalRecusadoNaoImprime) {
    parametros({{"IMPRESSORA", "Bematech II"}, {"IF_PORTA", 1}});
    ajustes({{"EmiteRec", true}, {"PosicaoTotalizador", "SU"}});
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "D1", "10032024", "100");
    abreTitulo(t, "D1", 2);
    contaDosPagamentos(t, "1.1.01");
    pagamento(t, "R1", "05032024", "100");
    dialogs.answer("Emitir RECIBO?", vcl::mrNo);
    clica(t->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(bobina().contains("R   E   C    I   B   O"));
    EXPECT_EQ(libs->impressora.totaisDia().suprimento, rtl::Currency());
    EXPECT_EQ(doTitulo("CTARECEB.DB", "D1", "VL_SALDO"), "0");
}

// ---------------------------------------------------------------- with the amount in words

class ReciboPagamentoGraficoTest : public ReciboPagamentoTest {
protected:
    void SetUp() override {
        ReciboPagamentoTest::SetUp();
        report::SetPrintDialogHook([this](QPrinter&, QWidget*) {
            ++escolhas;
            if (antesDeConfirmar) antesDeConfirmar();
            return confirma;
        });
        report::SetPreviewHook([this](report::TQuickRep& r, QWidget*) {
            paginas = r.Pages();
            ++previews;
        });
    }
    // The dialog as the clerk fills it: the number (left as proposed when empty), reference, cheque, bank.
    void dialogo(const QString& esperado, const QString& numero, const QString& referente,
                 const QString& cheque, const QString& banco) {
        testsupport::quandoAbrirModal<finance::TFRecibo>([=](finance::TFRecibo& d) {
            EXPECT_EQ(d.windowTitle(), "Emissão de Recibos");
            EXPECT_EQ(d.Edit_recibo->Text(), esperado);
            EXPECT_EQ(focusName(), "Edit_recibo");
            if (!numero.isEmpty()) typeKeys(d.Edit_recibo, "{End}{Bs}{Bs}{Bs}" + numero);
            typeKeys(d.Edit_recibo, "{Tab}");
            typeKeys(d.Edit_referente, referente + "{Tab}");
            typeKeys(d.Edit_cheque, cheque + "{Tab}");
            typeKeys(d.Edit_banco, banco + "{Tab}");
            clica(d.BitBtn1);
        });
    }
    // "Emitir Recibo", and the screen active again once its dialogs are gone.
    void emite(finance::TContas* t) {
        clica(t->SpeedButton1);
        ASSERT_TRUE(testsupport::showActive(f.get()));
    }
    // The texts of one copy of the page, each control's text as printed, in the copy's order.
    QStringList via(int n) const {
        QStringList r;
        for (const report::PrintedItem& i : paginas.items)
            if (i.kind == report::ItemKind::Text && i.band == QStringLiteral("Via%1").arg(n) &&
                !i.text.isEmpty())
                r << i.text;
        return r;
    }

    bool confirma = true;
    std::function<void()> antesDeConfirmar;
    int escolhas = 0, previews = 0;
    report::PageModel paginas;
};

// One page with the receipt twice: the firm, the number, the customer, the payment's total in words and
// in figures, the document by its series ("Cupom" for CF, "Nota" otherwise), the cheque and the date line.
// The number goes on the payment row and the counter moves on only with the print confirmed.
TEST_F(ReciboPagamentoGraficoTest, ReciboGraficoDuasViasENumero) {
    struct Caso {
        const char* serie;
        const char* documento;
        const char* referente;
    };
    const Caso casos[] = {{"A", "D1", "referente a  Nota Fiscal:"},
                          {"CF", "C7", "referente a  Cupom Fiscal:"}};
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    int numero = 41;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.serie);
        chaves(t, "123", c.serie, "1", c.documento);
        typeKeys(t->DBEdit_dtnota, "01032024{Enter}");
        typeKeys(t->DBEdit_vencto, "10032024{Enter}");
        typeKeys(t->DBEdit_valor, "2000{Enter}");
        clica(t->bbtn_grava);
        abreTitulo(t, c.documento, 2);
        contaDosPagamentos(t, "1.1.01");
        // A partial payment of 1.234,56 less 10,00 of discount; the row is still being typed when the
        // button is pressed, and is recorded first.
        pagamentoComDesconto(t, "05032024", "10", "1234,56");
        dialogo(QString::number(numero), {}, "PARCELA DE MARÇO", "123456", "BANCO DO BRASIL");
        emite(t);
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        ASSERT_EQ(previews, 1);
        previews = 0;
        EXPECT_EQ(paginas.pageCount, 1);
        EXPECT_DOUBLE_EQ(paginas.pageSize.width(), 215.9);
        const QStringList esperado = {
            "LOJA CENTRAL",
            "CGC: 12.345.678/0001-90",
            "AV. BRASIL, 100",
            "I.E...: 123/4567890",
            "CEP: 96800-000",
            "Fone: 3333-4444",
            "RECIBO",
            "Nº.:",
            QString::number(numero),
            "RECEBI(emos) de",
            "JOAO DA SILVA (000001)",
            "a quantia de:",
            "UM MIL E DUZENTOS E VINTE E QUATRO REAIS, CINQUENTA E SEIS CENTAVOS",
            c.referente,
            c.documento,
            "Valor do Documento..",
            "R$",
            "1.234,56",
            "Desconto......................",
            "R$",
            "10,00",
            "Juros.............................",
            "R$",
            "0,00",
            "TOTAL",
            "R$",
            "1.224,56",
            "Pagamento através do cheque nº:",
            "123456",
            "Banco:",
            "BANCO DO BRASIL",
            "PARCELA DE MARÇO",
            "SANTA CRUZ DO SUL, 15 de Março de 2024",
            "Assinatura",
        };
        EXPECT_EQ(via(1), esperado);
        EXPECT_EQ(via(2), esperado);
        EXPECT_EQ(doTitulo("PARCRECE.DB", c.documento, "RECIBO"), QString::number(numero));
        EXPECT_EQ(parametro("RECIBO"), QString::number(numero + 1));
        EXPECT_EQ(doTitulo("PARCRECE.DB", c.documento, "VL_PARC"), "1234,56");
        ++numero;
    }
}

// Giving up at the printer choice shows nothing and spends no number: neither the payment row nor the
// counter change. Without a cheque the cheque and bank labels stay empty.
TEST_F(ReciboPagamentoGraficoTest, ReciboGraficoCanceladoNaoGastaNumero) {
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    tituloPago(t, "D1", "500", "R1");
    abreTitulo(t, "D1", 2);

    confirma = false;
    dialogo("41", {}, "", "", "");
    emite(t);
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(recibos(), QStringList{"D1 R1"});
    EXPECT_EQ(parametro("RECIBO"), "41");

    // The dialog given up with Esc: not even the printer is asked.
    testsupport::quandoAbrirModal<finance::TFRecibo>(
        [](finance::TFRecibo& d) { typeKeys(d.Edit_recibo, "{Esc}"); });
    emite(t);
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(recibos(), QStringList{"D1 R1"});

    confirma = true;
    dialogo("41", {}, "", "", "");
    emite(t);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(recibos(), QStringList{"D1 41"});
    EXPECT_EQ(parametro("RECIBO"), "42");
    EXPECT_FALSE(via(1).contains("Pagamento através do cheque nº:"));
    EXPECT_FALSE(via(1).contains("Banco:"));
    EXPECT_TRUE(via(1).contains("QUINHENTOS REAIS"));
}

// No two payments share a number: a number typed over the proposal that another payment carries is
// refused; a counter another workstation moved while the printer was being chosen is taken as it stands,
// passing over a number some payment already has; a number typed by hand is where the counter goes on.
TEST_F(ReciboPagamentoGraficoTest, ReciboGraficoNumeroNuncaRepetido) {
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    tituloPago(t, "D1", "100", "30");
    tituloPago(t, "D2", "100", "", "2");

    abreTitulo(t, "D2", 2);
    // 30 is D1's payment's: refused, and the clerk types 50 instead.
    testsupport::quandoAbrirModal<finance::TFRecibo>([this](finance::TFRecibo& d) {
        typeKeys(d.Edit_recibo, "{End}{Bs}{Bs}30");
        dialogs.answer("O Recibo nº 30 já foi emitido para outro pagamento.", vcl::mrOk);
        clica(d.BitBtn1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(focusName(), "Edit_recibo");
        typeKeys(d.Edit_recibo, "{End}{Bs}{Bs}50");
        clica(d.BitBtn1);
    });
    emite(t);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(recibos(), (QStringList{"D1 30", "D2 50"}));
    EXPECT_EQ(parametro("RECIBO"), "51");

    // Another workstation takes 51 meanwhile, and some payment was typed by hand with 52.
    antesDeConfirmar = [] {
        bde::Table p;
        core::openSharedTable(p, QStringLiteral("PARAMETR.DB"));
        p.First();
        p.Edit();
        p.FieldByName("RECIBO").SetAsFloat(52);
        p.Post();
        bde::Table parc;
        core::openSharedTable(parc, QStringLiteral("PARCRECE.DB"));
        ASSERT_TRUE(parc.Locate("DOCUMENTO", {"D1"}));
        parc.Edit();
        parc.FieldByName("RECIBO").SetAsString("52");
        parc.Post();
    };
    dialogo("51", {}, "", "", "");
    emite(t);
    EXPECT_EQ(recibos(), (QStringList{"D1 52", "D2 53"}));
    EXPECT_EQ(parametro("RECIBO"), "54");
    EXPECT_TRUE(via(2).contains("53"));
}

// ---------------------------------------------------------------- narrow, on the text printer

// The narrow receipt byte for byte on the port's output: 39-column frame from column 2, the firm and its
// phone, the customer cut to 29 with its code, address and town, the title's nota, dates and value, the
// payment's discount, interest and net amount, then ten blank lines. The printer type of the parameters
// does not matter: this receipt always prints as a 9-pin Epson.
TEST_F(ReciboPagamentoTest, ReciboEstreitoByteAByte) {
    parametros({{"SAIDA_PADRAO", "LPT1"}, {"IMPRES_PADRAO", "Deskjet500"}});
    ajustes({{"QLinhas", 66}});
    auto* t = abreReceber();
    ASSERT_NE(t, nullptr);
    novoTitulo(t, "000123-2", "10032024", "1234,56", "3");
    abreTitulo(t, "000123-2", 2);
    contaDosPagamentos(t, "1.1.01");
    pagamentoComDesconto(t, "05032024", "10", "1000");
    clica(t->bbtn_grava);
    abreTitulo(t, "000123-2", 2);
    clica(t->SpeedButton2);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(t->PrintFast1->PrinterName, printers::pfEpson9pinos);

    QFile saida(win::rootFolder() + QStringLiteral("/saidas/LPT1.prn"));
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    const QByteArray esperado = "  *-------------------------------------*\r\n"
                                "  |                                     |\r\n"
                                "  | LOJA CENTRAL              3333-4444 |\r\n"
                                "  |                                     |\r\n"
                                "  |   ***  RECIBO  DE  PAGAMENTO  ***   |\r\n"
                                "  |                                     |\r\n"
                                "  | COMERCIAL AGRICOLA SANTA TERE000003 |\r\n"
                                "  | RUA DAS PALMEIRAS, 1500 - SALA 12 - |\r\n"
                                "  | SANTA CRUZ DO SUL                   |\r\n"
                                "  |         NOTA       DT.COMPRA        |\r\n"
                                "  |       000123      01/03/2024        |\r\n"
                                "  |                                     |\r\n"
                                "  | PRT.   DT VCTO.   DT.PGTO.  VLR.PR. |\r\n"
                                "  | 02 10/03/2024  05/03/2024  1.234,56 |\r\n"
                                "  |                                     |\r\n"
                                "  |        VLR.DESC..:     10,00        |\r\n"
                                "  |        VLR.JUROS.:      0,00        |\r\n"
                                "  |        VLR.PAGO..:    990,00        |\r\n"
                                "  |                                     |\r\n"
                                "  |                                     |\r\n"
                                "  |    *** OBRIGADO VOLTE SEMPRE ***    |\r\n"
                                "  |                                     |\r\n"
                                "  *-------------------------------------*\r\n"
                                "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(saida.readAll(), esperado);
}

} // namespace

} // namespace contastest
