// Installment tickets, carnês and the dairy debit authorisation of a credit sale, printed on the emulated
// fiscal printer, the Elgin ticket printer and the text printer, and read back from their paper.
#include "VendaBalcaoFixture.h"

#include "counter/DialogosVenda.h"
#include "platform/ecf/Bemafi32.h"
#include "platform/vcl/SpinEdit.h"
#include "platform/win/CodePage.h"
#include "platform/win/Settings.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "support/CaseName.h"
#include "support/Modal.h"

#include "platform/vcl/RichView.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace vendabalcaotest {

namespace {

// Blank lines as the two paper widths store them: 48 columns on the fiscal roll and on the
// authorisation, 44 on the ticket with barcodes. The count matters where a test compares without
// colunas, as the authorisation tests do.
const QString B48(48, QLatin1Char(' '));
const QString B44(44, QLatin1Char(' '));

// Each test writes a sale with venda, calls one printing routine of the screen and compares the
// paper, read through papel or ticket, with the expected lines. The routines find their data in
// the sale row, its installments and the customer register, so a change to the rows made here
// moves the expected text of many tests.
class CarneTest : public VendaBalcaoFixture {
protected:
    void SetUp() override {
        VendaBalcaoFixture::SetUp();
        // A person: CPF and CI are filled while CGC and INSCRICAO are empty, so receipts that
        // choose between the two pairs must fall on CPF and CI. TIT_ELEITOR supplies the MATRICULA
        // of the authorisation.
        linha(f->Clientes, {{"CODIGO", "000042"},
                            {"NOME", "JOAO DA SILVA PRODUTOR RURAL"},
                            {"ENDERECO", "LINHA SAO PEDRO KM 4"},
                            {"CIDADE", "SAO MIGUEL"},
                            {"CPF", "123.456.789-09"},
                            {"CI", "5043210"},
                            {"TIT_ELEITOR", "88123"},
                            {"CGC", ""},
                            {"INSCRICAO", ""}});
        // A company with both a CGC and a CPF. The CPF of nines is there to show up on the paper
        // if a routine picks the wrong one of the two.
        linha(f->Clientes, {{"CODIGO", "000043"},
                            {"NOME", "AGROPECUARIA BOA VISTA LTDA"},
                            {"CGC", "12.345.678/0001-90"},
                            {"INSCRICAO", "254123456"},
                            {"CPF", "999.999.999-99"}});
    }

    // Opens the screen on `modelo` and writes a credit sale of `valores` for `cliente` (code and name as
    // the sale took them), the first installment a down payment when `entrada`.
    void venda(const QString& modelo, const QString& cliente, const QString& nome,
               const QList<double>& valores, bool entrada = false) {
        // The printer model goes into the parameters before the screen opens, so the screen starts
        // with the model under test already set.
        parametros({{"IMPRESSORA", modelo}});
        abreTela();
        // The sale's total is the sum of the installments: 100, 100 and 50,50 give the 250,50 that
        // the tickets print after "T:".
        double total = 0;
        for (double v : valores)
            total += v;
        bde::Table& v = *tela->wwtbl_vendas;
        // Control 500 is written here and again on each installment below; it is what ties the
        // receivables to this sale.
        v.Append();
        v.FieldByName("CONTROLE").SetAsInteger(500);
        v.FieldByName("NRO_NOTA").SetAsString("000321");
        v.FieldByName("SER_NOTA").SetAsString("CF");
        v.FieldByName("DT_EMISS").SetValue(QDate(2024, 3, 15));
        v.FieldByName("COD_CLIENTE").SetAsString(cliente);
        v.FieldByName("NOME_CLI").SetAsString(nome);
        v.FieldByName("TOT_NOTA").SetAsFloat(total);
        v.Post();
        // Due dates run monthly from 15/04/2024, for a down payment too. COD_PARC tells them
        // apart: three installments get 30, 60 and 90, or 0, 60 and 90 with a down payment, and
        // the 0 is what earns a receipt.
        for (int k = 0; k < valores.size(); ++k)
            linha(f->tbl_ctareceb, {{"CONTROLE", 500},
                                    {"NRO_NOTA", "000321"},
                                    {"SER_NOTA", "CF"},
                                    {"COD_CLIENTE", cliente},
                                    {"NOM_CLIENTE", nome},
                                    {"DOCUMENTO", QStringLiteral("321/%1").arg(k + 1)},
                                    {"DAT_NOTA", QDate(2024, 3, 15)},
                                    {"VENCTO", QDate(2024, 4, 15).addMonths(k)},
                                    {"VALOR", valores[k]},
                                    {"COD_PARC", entrada && k == 0 ? 0 : 30 * (k + 1)}});
        // The installments went in through the main form's table object, so the screen's own one
        // is refreshed to see them before a routine walks it.
        tela->wwtbl_ctasreceber->Refresh();
        // The payment form is padded with blanks to 16 characters. Two Elgin tests replace it with
        // "Dinheiro", and must do so after calling venda, which would otherwise overwrite their
        // value.
        tela->FormaPagtoECF = QStringLiteral("A PRAZO         ");
    }

    // The whole fiscal roll so far, read after the emulator has caught up with what was sent to
    // it. A test that wants just the lines of one routine takes the size beforehand and cuts the
    // list there with mid.
    QStringList papel() {
        libs->impressora.sincroniza();
        return win::readTextLines(libs->impressora.arquivoBobina());
    }
    // The ticket printer's paper is a file apart from the fiscal roll, which lets a test show that
    // a ticket went to one printer and not to the other.
    QStringList ticket() { return win::readTextLines(ecf::EmuladoElgin::arquivoTicket()); }
    // Creates a marker file in the Sistema folder under the test's root. The tests call it before
    // venda, so the marker is in place when the screen opens.
    void marcador(const char* nome) { root.touch(QStringLiteral("c/Sistema/") + QLatin1String(nome)); }

    // A closed coupon for the linked receipts to hang on.
    void cupomFechado() {
        // Takes the coupon through its full sequence: open, item, discount or surcharge, payment,
        // end. A failed ASSERT leaves just this helper and not the test, which is why the callers
        // check afterwards that the linked receipt really opened.
        ecf::ImpressoraEmulada& e = libs->impressora;
        ASSERT_TRUE(e.abreCupom().ok());
        // One unit at 150, matched by the payment of 150 below, so nothing is left to pay when the
        // coupon is ended.
        ecf::ImpressoraEmulada::Item i{
            "1", "ARROZ", "II", rtl::Currency::fromUnits(1), rtl::Currency::fromUnits(150), {}, false};
        ASSERT_TRUE(e.vendeItem(i).ok());
        ASSERT_TRUE(e.acrescimoDesconto(false, false, {}).ok());
        ASSERT_TRUE(e.efetuaPagamento(QStringLiteral("Dinheiro"), rtl::Currency::fromUnits(150)).ok());
        ASSERT_TRUE(e.terminaFechamento({}).ok());
    }
};

// `trecho` appears in `todas` as consecutive lines.
::testing::AssertionResult contem(const QStringList& todas, const QStringList& trecho) {
    // Compares a window of the same length at each position, and lines must be equal to the last
    // blank. A passage longer than the paper never enters the loop and fails; an empty one matches
    // at once, so an empty expectation proves nothing.
    for (int i = 0; i + trecho.size() <= todas.size(); ++i)
        if (todas.mid(i, trecho.size()) == trecho) return ::testing::AssertionSuccess();
    // Both texts go into the failure message, because a difference of a single column is hard to
    // find otherwise.
    return ::testing::AssertionFailure() << "\n--- procurado:\n"
                                         << trecho.join('\n').toStdString() << "\n--- no papel:\n"
                                         << todas.join('\n').toStdString();
}

// The fiscal printer's 48 columns of the tickets, trailing blanks as the roll keeps them.
QStringList colunas(QStringList linhas) {
    // Removes the trailing blanks of each line, so a line of 48 blanks and an empty one compare
    // equal. The list is taken by value and the caller's copy keeps its blanks. Leading blanks
    // stay, since they hold the centring of the titles.
    for (QString& l : linhas)
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);
    return linhas;
}

} // namespace

// ---------------------------------------------------------------- one ticket per installment

struct CasoTicket {
    // Value written to the IMPRESSORA parameter; the name of the test case is derived from it too.
    const char* impressora;
    // Whether the model puts the tickets on the fiscal roll. When false, the routine must still
    // return true and the roll must not grow.
    bool imprime;
    bool fecha; // the receipt is closed after the last ticket
};

// googletest finds this overload through the parameter's namespace and prints the model's name in
// its messages in place of the raw bytes of the struct.
void PrintTo(const CasoTicket& c, std::ostream* os) {
    *os << c.impressora;
}

class TicketPorParcelaTest : public CarneTest, public ::testing::WithParamInterface<CasoTicket> {};

TEST_P(TicketPorParcelaTest, TresLinhasDe48PorParcela) {
    // The values differ so that a ticket repeating the first installment's amount, or printing the
    // total in its place, is caught.
    venda(GetParam().impressora, "000042", "JOAO DA SILVA PRODUTOR RURAL", {100.0, 100.0, 50.5});
    // Taken before the routine runs, so that lines already on the roll are not counted as tickets.
    const int antes = papel().size();
    EXPECT_TRUE(tela->EmiteParcelas()) << dialogs.texts().join('|').toStdString();
    const QStringList depois = colunas(papel().mid(antes));
    // For a model that prints nothing, an unchanged roll is the whole check; the lines and the
    // document state below concern the printing models.
    if (!GetParam().imprime) {
        EXPECT_TRUE(depois.isEmpty()) << depois.join('\n').toStdString();
        return;
    }
    for (int k = 0; k < 3; ++k) {
        const QString doc = QStringLiteral("321/%1").arg(k + 1);
        // Amounts are padded to nine characters, which makes the last line exactly 48 wide: 13 for
        // "T:     250,50", 9 for " V.PARC: ", 9 for the amount, 7 for " VENC: " and 10 for the
        // date.
        const QString valor = k < 2 ? QStringLiteral("   100,00") : QStringLiteral("    50,50");
        const QString venc = QDate(2024, 4, 15).addMonths(k).toString("dd/MM/yyyy");
        // Both sides pass through colunas, so the B48 separators match whether the roll keeps
        // their blanks or not. The number of installments has two digits, 03 here.
        EXPECT_TRUE(
            contem(depois, colunas({QStringLiteral("DOC: %1    DE 03 PARC.   COD. CLIENTE: 000042").arg(doc),
                                    B48, QStringLiteral("CLIENTE: JOAO DA SILVA PRODUTOR RURAL"), B48,
                                    QStringLiteral("T:     250,50 V.PARC: %1 VENC: %2").arg(valor, venc)})));
    }
    EXPECT_EQ(libs->impressora.documento() == ecf::Documento::Nenhum, GetParam().fecha);
}

// googletest takes only letters, digits and underscores in these names, so a model such as
// "Bematech II" has to go through caseName.
INSTANTIATE_TEST_SUITE_P(Modelos, TicketPorParcelaTest,
                         ::testing::Values(CasoTicket{"Bematech", true, true},
                                           CasoTicket{"Bematech II", true, true},
                                           CasoTicket{"Elgin", true, true},
                                           CasoTicket{"Daruma2", false, true},
                                           CasoTicket{"Schalter30", false, true}),
                         [](const auto& info) { return testsupport::caseName(info.param.impressora); });

// With the authorisation to follow, the receipt stays open for it; twelve installments count "12".
TEST_F(CarneTest, TicketsDeDozeParcelasDeixamORecebimentoAbertoParaAAutorizacao) {
    venda("Bematech", "000042", "JOAO DA SILVA PRODUTOR RURAL", QList<double>(12, 10.0));
    // Must be set before EmiteParcelas, which then leaves the management report open instead of
    // closing it. EmiteElege prints into that open report and closes it, as the two document
    // checks around it show.
    tela->EmiteAutorizacao = true;
    EXPECT_TRUE(tela->EmiteParcelas());
    const QStringList p = papel();
    EXPECT_EQ(p.filter(QStringLiteral(" DE 12 PARC.")).size(), 12);
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Gerencial);
    EXPECT_TRUE(tela->EmiteElege());
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_TRUE(colunas(papel()).contains(QStringLiteral("    AUTORIZAÇÃO PARA DÉBITO EM CONTA LEITE")));
}

// On the ticket printer each installment is a buffer of its own with its barcode and cut.
TEST_F(CarneTest, TicketPorParcelaNaImpressoraNaoFiscal) {
    // With this marker the tickets leave the fiscal printer for the ticket printer; the unchanged
    // size of the roll below confirms it.
    marcador("NaoFiscal.qv");
    venda("Bematech 2100", "000042", "JOAO DA SILVA PRODUTOR RURAL", {100.0, 50.0});
    const int antes = papel().size();
    EXPECT_TRUE(tela->EmiteParcelas());
    EXPECT_EQ(papel().size(), antes); // nothing on the fiscal printer
    // The ticket paper is compared untrimmed: separators are a single blank, while the customer
    // line is filled to 48, 37 characters of text and 11 blanks. The barcode carries the document
    // number and is written by the emulator as a bracketed line.
    const QStringList um{" ",
                         " ",
                         "DOC: 321/1    DE 02 PARC.   COD. CLIENTE: 000042",
                         " ",
                         "CLIENTE: JOAO DA SILVA PRODUTOR RURAL           ",
                         " ",
                         "T:     150,00 V.PARC:    100,00 VENC: 15/04/2024",
                         " ",
                         " ",
                         "[CODABAR 321/1]"};
    const QStringList dois{" ",
                           " ",
                           "DOC: 321/2    DE 02 PARC.   COD. CLIENTE: 000042",
                           " ",
                           "CLIENTE: JOAO DA SILVA PRODUTOR RURAL           ",
                           " ",
                           "T:     150,00 V.PARC:     50,00 VENC: 15/05/2024",
                           " ",
                           " ",
                           "[CODABAR 321/2]"};
    // Equality with the whole paper, not a search in it, so an extra line, a missing one or a
    // changed order fails.
    EXPECT_EQ(ticket(), um + dois);
}

// ---------------------------------------------------------------- summary ticket

TEST_F(CarneTest, TicketResumoComEnderecoNaImpressoraFiscal) {
    // 1.234,50 brings the thousands separator into both the installment line and the sum of
    // 1.334,50.
    venda("Bematech", "000042", "JOAO DA SILVA PRODUTOR RURAL", {100.0, 1234.5});
    ASSERT_TRUE(tela->EmiteParcelas1());
    // The customer line is the name padded to 42 columns and the six-digit code, 48 in all. Street
    // and town come from the register, while the note number and purchase date come from the sale.
    EXPECT_TRUE(contem(
        colunas(papel()),
        colunas({"              TICKET DE PRESTACOES", "", "JOAO DA SILVA PRODUTOR RURAL              000042",
                 "LINHA SAO PEDRO KM 4", "SAO MIGUEL", "          NOTA           DT.COMPRA",
                 "        000321          15/03/2024", "", "DOCUMENTO        DT.VCTO.        VLR.PREST.",
                 "    321/1      15/04/2024            100,00", "    321/2      15/05/2024          1.234,50",
                 "", "     VLR. DOS TITULOS...:     1.334,50"})));
    // Eleven fixed lines, blank ones included, plus one for each of the two installments.
    EXPECT_EQ(tela->Memo1->toPlainText().split('\n').size(), 13);
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
}

// A down payment among the installments gets its receipt after the ticket, the others none.
TEST_F(CarneTest, TicketResumoSeguidoDoReciboDaEntrada) {
    // The three installments get COD_PARC 0, 60 and 90, so just the first one counts as a down
    // payment.
    venda("Bematech", "000042", "JOAO DA SILVA PRODUTOR RURAL", {30.0, 70.0, 70.0}, true);
    ASSERT_TRUE(tela->EmiteParcelas1()) << dialogs.texts().join('|').toStdString();
    const QStringList p = colunas(papel());
    // indexOf looks for a whole line and gives -1 when there is none. That is why the ticket's
    // position is asserted first: without it, a receipt with no ticket before it would pass the
    // order check.
    const int ticket = p.indexOf("              TICKET DE PRESTACOES");
    const int recibo = p.indexOf("          *** RECIBO DE PAGAMENTO ***");
    ASSERT_GE(ticket, 0);
    EXPECT_GT(recibo, ticket);
    EXPECT_EQ(p.filter("RECIBO DE PAGAMENTO").size(), 1);
    // After the receipt the screen's table stands on the down payment, not on the last installment
    // printed.
    EXPECT_EQ(tela->wwtbl_ctasreceber->FieldByName("DOCUMENTO").AsString(), QStringLiteral("321/1"));
}

// A customer code not in the register leaves street and town blank.
TEST_F(CarneTest, TicketResumoDeClienteNaoCadastradoSaiSemEndereco) {
    // The shared customers table sits on another customer first.
    f->wwtbl_clientes->Open();
    // Leaves a valid address within reach of a routine that would ignore a failed search; the last
    // check of this test looks for that address on the paper.
    f->wwtbl_clientes->Locate("CODIGO", {"000042"});
    venda("Bematech II", "000099", "FULANO AVULSO", {80.0});
    ASSERT_TRUE(tela->EmiteParcelas1());
    const QStringList p = colunas(papel());
    // Name and code come from the sale and are printed all the same. The two empty strings are the
    // street and town lines, which stay in place so the layout does not shift.
    EXPECT_TRUE(contem(p, {"FULANO AVULSO                             000099", "", "",
                           "          NOTA           DT.COMPRA"}));
    EXPECT_FALSE(p.join('\n').contains("LINHA SAO PEDRO"));
}

// The Elgin gets the short layout as the receipt's message, the sum as its amount.
TEST_F(CarneTest, TicketResumoNaElginVaiComoMensagemDoRecebimento) {
    venda("Elgin", "000042", "JOAO DA SILVA PRODUTOR RURAL", {60.0, 40.0});
    // Set after venda, which fills in the padded credit form; the receipt is issued under this
    // payment form.
    tela->FormaPagtoECF = QStringLiteral("Dinheiro");
    ASSERT_TRUE(tela->EmiteParcelas1()) << dialogs.texts().join('|').toStdString();
    const QStringList p = colunas(papel());
    EXPECT_TRUE(contem(
        p, {"              TICKET DE PRESTACOES", "JOAO DA SILVA PRODUTOR RURAL              000042",
            "DOCUMENTO        DT.VCTO.        VLR.PREST.", "    321/1      15/04/2024             60,00",
            "    321/2      15/05/2024             40,00", "", "     VLR. DOS TITULOS...:       100,00"}));
    // The purchase block is absent from the short layout, as are the street and town lines.
    EXPECT_FALSE(p.join('\n').contains("DT.COMPRA"));
    // 60 and 40 make the 100,00 that the fiscal receipt is issued for, so the sum appears in the
    // receipt's own line as well as in the message.
    EXPECT_TRUE(p.filter("RECEBIMENTO 02").first().contains("100,00"));
}

// The marker alone redirects the summary, even with a fiscal model configured. The layout is the
// short one of the Elgin, without address or purchase date, framed by lines of a single blank.
TEST_F(CarneTest, TicketResumoNaImpressoraNaoFiscal) {
    marcador("NaoFiscal.qv");
    venda("Bematech", "000042", "JOAO DA SILVA PRODUTOR RURAL", {60.0, 40.0});
    ASSERT_TRUE(tela->EmiteParcelas1());
    EXPECT_EQ(ticket(), (QStringList{" ", "              TICKET DE PRESTACOES    ",
                                     "JOAO DA SILVA PRODUTOR RURAL              000042",
                                     "DOCUMENTO        DT.VCTO.        VLR.PREST.",
                                     "    321/1      15/04/2024             60,00",
                                     "    321/2      15/05/2024             40,00", "",
                                     "     VLR. DOS TITULOS...:       100,00", " ", " "}));
}

// ---------------------------------------------------------------- summary with the customer's agreement

struct CasoDocumento {
    const char* nome;
    const char* cliente;
    // Text expected after "CPF/CNPJ:". A filled CGC wins over the CPF: customer 000043 has both
    // and must show 12.345.678/0001-90.
    const char* documento;
    // Text expected after "I.E/C.I.:", which is INSCRICAO for the company and CI for the person.
    const char* registro;
};

void PrintTo(const CasoDocumento& c, std::ostream* os) {
    *os << c.nome;
}

class ReciboConcordanciaTest : public CarneTest, public ::testing::WithParamInterface<CasoDocumento> {};

TEST_P(ReciboConcordanciaTest, DocumentoDoCliente) {
    // The sale's name differs from both registered ones on purpose: the receipt must print the
    // name the sale took, while the documents come from the register.
    venda("Bematech", GetParam().cliente, "NOME DA VENDA", {100.0, 25.0});
    ASSERT_TRUE(tela->EmiteParcelas2());
    EXPECT_TRUE(contem(colunas(papel()), colunas({QStringLiteral("%1 NOME DA VENDA").arg(GetParam().cliente),
                                                  QStringLiteral("CPF/CNPJ:") + GetParam().documento,
                                                  QStringLiteral("I.E/C.I.:") + GetParam().registro,
                                                  "Parc: 01/02  Vencto: 15/04/2024  Valor:   100,00",
                                                  "Parc: 02/02  Vencto: 15/05/2024  Valor:    25,00",
                                                  "Concordo com as datas e vencimento e os respec- ",
                                                  "tivos valores das parcelas acima descritos.     ",
                                                  "Ass.:___________________________________________"})));
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
}

// The third customer is not in the register, so both labels are expected with nothing after them
// instead of another customer's documents.
INSTANTIATE_TEST_SUITE_P(
    Clientes, ReciboConcordanciaTest,
    ::testing::Values(CasoDocumento{"PessoaFisica", "000042", "123.456.789-09", "5043210"},
                      CasoDocumento{"Empresa", "000043", "12.345.678/0001-90", "254123456"},
                      CasoDocumento{"NaoCadastrado", "000077", "", ""}),
    [](const auto& info) { return testsupport::caseName(info.param.nome); });

// The Schalter30 takes eight lines of 40 in a non-fiscal coupon of the installments' sum.
TEST_F(CarneTest, ReciboConcordanciaNaSchalter30) {
    // Six installments are more than the eight lines hold: three go to the customer and four to
    // installments, leaving the last for "E MAIS 2 PARCELA(S)". The amount still covers all six, 6
    // x 20,00 = 120,00.
    venda("Schalter30", "000042", "JOAO DA SILVA PRODUTOR RURAL", QList<double>(6, 20.0));
    const int antes = papel().size();
    EXPECT_TRUE(tela->EmiteParcelas2()) << dialogs.texts().join('|').toStdString();
    const QStringList p = colunas(papel().mid(antes));
    EXPECT_TRUE(
        contem(p, {"000042 JOAO DA SILVA PRODUTOR RURAL", "CPF/CNPJ:123.456.789-09", "I.E/C.I.:5043210",
                   "01/06 15/04/2024 R$     20,00", "02/06 15/05/2024 R$     20,00",
                   "03/06 15/06/2024 R$     20,00", "04/06 15/07/2024 R$     20,00", "E MAIS 2 PARCELA(S)"}));
    EXPECT_TRUE(p.join('\n').contains("120,00")) << p.join('\n').toStdString();
}

// On the Elgin the agreement goes out through a receipt as the summary does, so a payment form is
// set and the value of the installments has to appear as the receipt's amount.
TEST_F(CarneTest, ReciboConcordanciaNaElgin) {
    venda("Elgin", "000042", "JOAO DA SILVA PRODUTOR RURAL", {100.0});
    tela->FormaPagtoECF = QStringLiteral("Dinheiro");
    ASSERT_TRUE(tela->EmiteParcelas2()) << dialogs.texts().join('|').toStdString();
    const QStringList p = colunas(papel());
    EXPECT_TRUE(contem(p, {"000042 JOAO DA SILVA PRODUTOR RURAL", "CPF/CNPJ:123.456.789-09"}));
    EXPECT_TRUE(p.filter("RECEBIMENTO 02").first().contains("100,00"));
}

// ---------------------------------------------------------------- the printer's own carnê

TEST_F(CarneTest, CarneDaImpressoraComViasEAssinatura) {
    // The long name checks the cut: the carnê keeps its first 30 characters, ending in "RURAL D".
    venda("Bematech 2100", "000042", "JOAO DA SILVA PRODUTOR RURAL DE SAO MIGUEL", {100.0, 50.0});
    // The handler is registered before the routine is called, because the routine does not return
    // until its modal dialog is closed.
    testsupport::quandoAbrirModal<counter::TConfiguraCarne>([](counter::TConfiguraCarne& c) {
        EXPECT_EQ(c.windowTitle(), QStringLiteral("Impressão do Carnê"));
        // Selecting the text first makes the typed 2 replace the number already in the box instead
        // of being added to it.
        c.Vias->selectAll();
        testsupport::typeKeys(c.Vias, "2");
        QTest::mouseClick(c.Assinatura, Qt::LeftButton);
        QTest::mouseClick(c.BtnContinuar, Qt::LeftButton);
    });
    ASSERT_TRUE(tela->EmiteCarneBematech()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(tela->ViasCarne, 2);
    EXPECT_TRUE(tela->AssinaturaCarne);
    // One complete copy; finding it as consecutive lines also shows that the CPF came from the
    // register and the coupon number from the sale.
    const QStringList via{"TICKET DE PRESTAÇÕES",    "Cliente: JOAO DA SILVA PRODUTOR RURAL D",
                          "CPF: 123.456.789-09",     "Cupom: 000321",
                          "1/2  15/04/2024  100,00", "2/2  15/05/2024  50,00",
                          QString(40, '*')};
    const QStringList p = papel();
    // Two copies were asked for, so the title appears twice, and below the signature line does
    // too, once for each copy.
    EXPECT_EQ(p.filter("TICKET DE PRESTAÇÕES").size(), 2);
    EXPECT_TRUE(contem(p, via));
    EXPECT_EQ(p.filter("Ass.: ___").size(), 2);
}

// One installment: one date and one value, no separator; a customer not found sends no CPF.
TEST_F(CarneTest, CarneDeUmaParcelaPassaUmaDataEUmValor) {
    venda("Bematech 2100", "000099", "FULANO AVULSO", {1234.5});
    // A recorder takes the place of the emulated library, so the exact arguments of the call can
    // be compared rather than their effect on paper.
    ecf::Gravador g;
    g.padrao(1);
    ecf::Bemafi32Gravado bema(g);
    // Starts from the emulated set and exchanges one library, so the others go on working as in
    // the rest of the tests.
    ecf::Bibliotecas b = libs->conjunto();
    b.bemafi32 = &bema;
    ecf::DefineBibliotecasDoPrograma(b);
    testsupport::quandoAbrirModal<counter::TConfiguraCarne>(
        [](counter::TConfiguraCarne& c) { QTest::mouseClick(c.BtnContinuar, Qt::LeftButton); });
    EXPECT_TRUE(tela->EmiteCarneBematech());
    // Exactly one call is allowed. The dialog was confirmed untouched, hence one copy and 0 for
    // the signature. The CPF is an empty string because 000099 is not registered, and the accented
    // letters of the title go out as single bytes.
    EXPECT_EQ(g.chamadas(),
              QStringList{
                  QStringLiteral("Bematech_FI_ImpressaoCarne(\"TICKET DE PRESTA\\xc7\\xd5ES\", \"1.234,50\", "
                                 "\"15/04/2024\", 1, \"%1\", \"FULANO AVULSO\", \"\", \"000321\", 1, 0)")
                      .arg(QString(40, '*'))});
    // The recorder is a local object, so the emulated set is put back before it is destroyed. The
    // checks above are EXPECTs and not ASSERTs, which means a failure there still reaches this
    // line.
    ecf::DefineBibliotecasDoPrograma(libs->conjunto());
}

// Zero copies is what gets the request refused: the error is shown, the routine returns false and
// no title reaches the roll.
TEST_F(CarneTest, CarneRecusadoMostraOErro) {
    venda("Bematech 2100", "000042", "JOAO DA SILVA PRODUTOR RURAL", {100.0});
    testsupport::quandoAbrirModal<counter::TConfiguraCarne>([](counter::TConfiguraCarne& c) {
        c.Vias->selectAll();
        testsupport::typeKeys(c.Vias, "0");
        QTest::mouseClick(c.BtnContinuar, Qt::LeftButton);
    });
    dialogs.answer(QStringLiteral("Erro de parâmetros"), vcl::mrOk);
    EXPECT_FALSE(tela->EmiteCarneBematech());
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(papel().join('\n').contains("TICKET DE PRESTAÇÕES"));
}

// ---------------------------------------------------------------- inside the Elgin linked receipt

TEST_F(CarneTest, TicketDentroDoVinculadoDaElgin) {
    // EmiteParcelasElgin writes into a linked receipt that is already open and does not open or
    // close it. The test therefore supplies the closed coupon, opens the receipt, and closes it
    // after the ticket.
    venda("Elgin", "000042", "JOAO DA SILVA PRODUTOR RURAL", {60.0, 40.0});
    cupomFechado();
    core::T_Inicial->PrgFisc1->AbreVinculadoElgin(QStringLiteral("Dinheiro"), QStringLiteral("100,00"));
    ASSERT_EQ(libs->impressora.documento(), ecf::Documento::Vinculado);
    EXPECT_TRUE(tela->EmiteParcelasElgin());
    core::T_Inicial->PrgFisc1->FechaVinculadoElgin();
    EXPECT_TRUE(contem(
        colunas(papel()),
        {"              TICKET DE PRESTACOES", "JOAO DA SILVA PRODUTOR RURAL              000042",
         "DOCUMENTO        DT.VCTO.        VLR.PREST.", "    321/1      15/04/2024             60,00",
         "    321/2      15/05/2024             40,00", "", "     VLR. DOS TITULOS...:       100,00"}));
}

// ---------------------------------------------------------------- Elgin ticket printer with barcodes

TEST_F(CarneTest, TicketsComCodigoDeBarrasNaImpressoraNaoFiscal) {
    venda("Bematech 2100", "000042", "JOAO DA SILVA PRODUTOR RURAL", {100.0, 50.0});
    EXPECT_TRUE(tela->EmiteParcelasNaoFiscal());
    // Lines here are 44 wide, and the amount takes six columns, which is why 50,00 is passed with
    // a leading blank: 10 for "T:  150,00", 10 for the next label, 6 for the amount, 8 for "
    // VENC: " and 10 for the date.
    auto parcela = [](const QString& doc, const QString& valor, const QString& venc) {
        return QStringList{B44,
                           QString(44, '='),
                           QStringLiteral("DOC: %1      COD. CLIENTE: 000042").arg(doc),
                           B44,
                           "CLIENTE: JOAO DA SILVA PRODUTOR RURAL       ",
                           B44,
                           QStringLiteral("T:  150,00  V.PARC: %1  VENC: %2").arg(valor, venc),
                           B44,
                           B44,
                           QStringLiteral("[CODABAR %1]").arg(doc)};
    };
    // These two blank lines close the whole job and come once, after the last installment.
    const QStringList fim{B44, B44};
    EXPECT_EQ(ticket(),
              parcela("321/1", "100,00", "15/04/2024") + parcela("321/2", " 50,00", "15/05/2024") + fim);
}

// A ticket printer that takes nothing: each refused send is shown and the routine goes on to the end.
TEST_F(CarneTest, ImpressoraNaoFiscalQueRecusaMostraCadaFalha) {
    venda("Bematech 2100", "000042", "JOAO DA SILVA PRODUTOR RURAL", {100.0});
    // A directory created at the path of the ticket file makes opening that file for writing fail,
    // and so each send is refused.
    ASSERT_TRUE(QDir().mkpath(ecf::EmuladoElgin::arquivoTicket())); // the paper cannot be written
    // One installment produces three refused sends. No answer left pending and three "Erro"
    // captions together show that the routine did not stop at the first.
    for (int k = 0; k < 3; ++k)
        dialogs.answer(vcl::mrOk);
    EXPECT_FALSE(tela->EmiteParcelasNaoFiscal());
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.captions(), QStringList(3, QStringLiteral("Erro")));
}

// ---------------------------------------------------------------- text printer

class CarneTextoTest : public CarneTest {
protected:
    // Runs the routine and returns what its preview shows; `impresso` gets what printing it from the
    // preview sends to its port.
    QString naPrevia(QByteArray* impresso = nullptr) {
        parametros({{"IMPRES_PADRAO", "Epson9pinos"}, {"SAIDA_PADRAO", "LPT2"}});
        tela->PrintFast1->PrinterPort = QStringLiteral("LPT2");
        QString texto;
        bool viu = false;
        // The routine blocks while its preview is open, so the inspection is queued beforehand and
        // runs once the preview's event loop turns.
        QTimer::singleShot(0, [&] {
            printers::TPFPreview* p = tela->PrintFast1->PreviewAtual();
            // Leaving here keeps viu false, and the check after the routine then reports that no
            // preview was seen.
            if (!p || !p->isVisible()) return;
            viu = true;
            texto = p->RichEdit1->toPlainText();
            if (impresso) {
                // The window must be active and the text must have the focus, or the F3 that
                // prints would not reach the preview.
                EXPECT_TRUE(testsupport::showActive(p));
                p->RichEdit1->setFocus();
                // No printer is set on LPT1: the preview says which file got the ticket.
                dialogs.answer(vcl::mrOk);
                QTest::keyClick(p->RichEdit1, Qt::Key_F3);
                EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("saída LPT1:")));
                // Printing from the preview lands in the file of LPT1, the port named in the
                // message, although LPT2 was set above.
                QFile prn(root.path() + QStringLiteral("/saidas/LPT1.prn"));
                if (prn.open(QIODevice::ReadOnly)) *impresso = prn.readAll();
            }
            // Closing the preview is what lets the printing routine return, so it comes after the
            // text and the printed bytes have been collected.
            p->Close();
        });
        EXPECT_TRUE(tela->EmiteParcelasNaoFiscalEpson());
        EXPECT_TRUE(viu);
        // The routine sets the width and switches the page header off itself; both are read after
        // it has returned.
        EXPECT_EQ(tela->PrintFast1->PageWidth, 122);
        EXPECT_FALSE(tela->PrintFast1->PageHeader);
        return texto;
    }
};

TEST_F(CarneTextoTest, TicketNaImpressoraDeTexto) {
    // The amount field is ten columns wide. 100,00 is padded to it, while 1.234.567,50 has twelve
    // characters and must run past it rather than lose digits.
    venda("Bematech", "000042", "JOAO DA SILVA PRODUTOR RURAL", {100.0, 1234567.5});
    QByteArray impresso;
    const QStringList linhas = naPrevia(&impresso).split('\n');
    EXPECT_TRUE(contem(linhas, {"                  TICKET DE PRESTACOES                   ", "",
                                "DOCUMENTO: 000321", "CLIENTE..: 000042 - JOAO DA SILVA PRODUTOR RURAL",
                                QString(57, '_'), "321/1      VENCTO:15/04/2024       R$:     100,00",
                                "321/2      VENCTO:15/05/2024       R$: 1.234.567,50"}))
        << linhas.join('\n').toStdString();
    // Condensed from the first line to the last, twelve blank lines before it ends.
    EXPECT_TRUE(impresso.startsWith(win::toWestern(printers::Comprimido))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("DOCUMENTO: 000321\r\n"));
    // Thirteen line ends follow the last amount: the first ends its own line and the other twelve
    // are the blank lines before the condensed mode is switched off.
    EXPECT_TRUE(impresso.contains(QByteArray("R$: 1.234.567,50") +
                                  QByteArray(13, '\n').replace("\n", "\r\n") +
                                  win::toWestern(printers::FimComprimido)))
        << impresso.toStdString();
}

// The receipt of a down payment goes into the same report, after the installments.
TEST_F(CarneTextoTest, ReciboDaEntradaNoMesmoRelatorio) {
    // This marker is set along with the down payment; the receipt is then expected in the same
    // preview text instead of on another printer.
    marcador("NaoFiscalEpson.qv");
    venda("Bematech", "000042", "JOAO DA SILVA PRODUTOR RURAL", {30.0, 70.0}, true);
    const QString texto = naPrevia();
    const int parcela = texto.indexOf("321/2      VENCTO:15/05/2024");
    const int recibo = texto.indexOf("***********  R   E   C    I   B   O  ***********");
    // The installment's position is asserted first, since a missing one gives -1 and would let the
    // order check below pass for nothing.
    ASSERT_GE(parcela, 0) << texto.toStdString();
    EXPECT_GT(recibo, parcela) << texto.toStdString();
    EXPECT_EQ(texto.count("R   E   C    I   B   O"), 1);
}

// With no customer code the routine still returns true and still shows its preview, both checked
// by naPrevia, but the report holds no text.
TEST_F(CarneTextoTest, VendaSemClienteIniciaETerminaSemLinhas) {
    venda("Bematech", "", "", {100.0});
    const QString texto = naPrevia();
    EXPECT_FALSE(texto.contains("TICKET")) << texto.toStdString();
    EXPECT_TRUE(texto.trimmed().isEmpty()) << texto.toStdString();
}

// ---------------------------------------------------------------- debit authorisation

class AutorizacaoTest : public CarneTest {
protected:
    // Adds the dairy, phone and agreement number that the authorisation prints. The clock is set
    // to the sale's own date, 15/03/2024, which the DATA line of the second block expects.
    void SetUp() override {
        CarneTest::SetUp();
        win::Settings::setValue("Autorizacao/Laticinio", "LATICINIOS DO VALE");
        win::Settings::setValue("Autorizacao/Fone", "(49) 3322-1100");
        win::Settings::setValue("Autorizacao/Convenio", "4711");
        win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    }
    // The two blocks as 48-column lines.
    static QStringList bloco1(const QString& nome, const QString& matricula, const QString& ci,
                              const QString& valor) {
        // Each line adds up to 48: the registration line is 11 + 10 + 5 + 22, and the amount line
        // is 25 plus a field of 23 filled with asterisks, so that nothing can be written after the
        // value.
        return {QString(48, '-'),
                B48,
                "    AUTORIZAÇÃO PARA DÉBITO EM CONTA LEITE      ",
                B48,
                ("NOME: " + nome).leftJustified(48),
                "MATRICULA: " + matricula.leftJustified(10) + "CIC: " + ci.leftJustified(22),
                B48,
                "AUTORIZO A LATICINIOS DO VALE      A DEBITAR DOS",
                "MEUS CRÉDITOS REFERENTE A VENDA DE LEITE DO MÊS ",
                "CORRENTE A QUANTIA DE R$ " + valor.leftJustified(23, '*')};
    }
    // The amount in words comes first, already cut and filled by the caller, because it takes a
    // varying number of lines; the rest is fixed.
    static QStringList bloco2(const QStringList& extenso) {
        return QStringList(extenso) << "CONFORME O CUPOM FISCAL NUMERO 000321.          "
                                    << "CONVENIADA: MERCADO BOM PRECO                   "
                                    << "FONE: (49) 3322-1100       CONVENIO: 4711       " << B48
                                    << "DATA: 15/03/2024   ___________________________  "
                                    << "                     ASSINATURA DO PRODUTOR     ";
    }
};

TEST_F(AutorizacaoTest, NoVinculadoDaBematech2100ComExtensoCurto) {
    // The sale says just "JOAO", while the block must show the full registered name: here the
    // register prevails, unlike in the agreement receipt.
    venda("Bematech 2100", "000042", "JOAO", {150.0});
    cupomFechado();
    // The routine for this model writes into an open linked receipt, so the test opens it on a
    // closed coupon and closes it afterwards.
    core::T_Inicial->PrgFisc1->AbreVinculadoBematech(QStringLiteral("Dinheiro"), QStringLiteral("150,00"),
                                                     {});
    ASSERT_EQ(libs->impressora.documento(), ecf::Documento::Vinculado);
    EXPECT_TRUE(tela->EmiteElegeBematech2100());
    core::T_Inicial->PrgFisc1->FechaVinculadoBematech();
    const QStringList p = papel();
    EXPECT_TRUE(contem(p, bloco1("JOAO DA SILVA PRODUTOR RURAL", "88123", "5043210", "150,00")));
    // The 23 characters of the words fit on one line and are followed by 25 asterisks. The label
    // checked below keeps the words without that filling.
    EXPECT_TRUE(contem(p, bloco2({QStringLiteral("CENTO E CINQUENTA REAIS").leftJustified(48, '*')})));
    EXPECT_EQ(tela->Label24->text(), QStringLiteral("CENTO E CINQUENTA REAIS"));
}

// Words longer than 96 characters take three lines; a customer not found prints blank fields, whatever
// customer the shared table was on.
TEST_F(AutorizacaoTest, NoGerencialDaBematech2100ExtensoLongoEClienteNaoAchado) {
    venda("Bematech 2100", "000099", "FULANO", {1777777.77});
    f->wwtbl_clientes->Open();
    // The shared table is left on a real customer, so a failed search that kept the current row
    // would print that customer's name and documents.
    ASSERT_TRUE(f->wwtbl_clientes->Locate("CODIGO", {"000042"}));
    core::T_Inicial->PrgFisc1->AbreGerencialBematech(QStringLiteral("01"));
    EXPECT_TRUE(tela->EmiteElegeBematech2100_TEF());
    core::T_Inicial->PrgFisc1->FechaGerencialBematech();
    const QString extenso = tela->Label24->text();
    // Guards the example itself: between 97 and 144 characters is what fills three lines of 48.
    // Another amount could fall outside that range and make the cuts below meaningless.
    ASSERT_GT(extenso.size(), 96);
    ASSERT_LE(extenso.size(), 144);
    const QStringList p = papel();
    EXPECT_TRUE(contem(p, bloco1("", "", "", "1.777.777,77")));
    // The words are cut at columns 48 and 96 wherever that falls, even inside a word, and only the
    // third line is filled with asterisks.
    EXPECT_TRUE(
        contem(p, bloco2({extenso.mid(0, 48), extenso.mid(48, 48), extenso.mid(96).leftJustified(48, '*')})));
    EXPECT_FALSE(p.join('\n').contains("JOAO DA SILVA"));
}

// Its own non-fiscal receipt: both blocks into one report, closed after; a model without it prints nothing.
TEST_F(AutorizacaoTest, NoComprovanteNaoFiscalPorModelo) {
    venda("Bematech", "000042", "JOAO", {150.0});
    EXPECT_TRUE(tela->EmiteElege());
    const QStringList p = papel();
    EXPECT_TRUE(contem(p, bloco1("JOAO DA SILVA PRODUTOR RURAL", "88123", "5043210", "150,00")));
    EXPECT_TRUE(contem(p, bloco2({QStringLiteral("CENTO E CINQUENTA REAIS").leftJustified(48, '*')})));
    // A single report heading shows that both blocks went into one report and that the second did
    // not open another.
    EXPECT_EQ(p.filter("RELATÓRIO GERENCIAL").size(), 1);
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
}

// Returning true with an unchanged roll means that a model without this receipt is not treated as
// a failure.
TEST_F(AutorizacaoTest, DarumaNaoImprimeNada) {
    venda("Daruma", "000042", "JOAO", {150.0});
    const int antes = papel().size();
    EXPECT_TRUE(tela->EmiteElege());
    EXPECT_EQ(papel().size(), antes);
}

} // namespace vendabalcaotest
