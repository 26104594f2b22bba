/*
 * Drives the fiscal printer class TPrgFisc against a recorder instead of a real printer, and
 * checks which library calls it makes, what it shows and whether it reads as executed. A test
 * first loads the recorder with return values and output buffers and scripts the message boxes it
 * expects, then calls the method, then compares the call log, the boxes and Executed(). State the
 * class does not expose is read or seeded through TPrgFiscInspecao, which hands out references to
 * its fields. Families of similar methods and codes run from tables, one test per row. The last
 * tests call static text functions and free message routines directly.
 */
#include "ImpfiscFixture.h"
#include "ImpfiscInspecao.h"
#include "NomeCaso.h"

#include <set>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_mfd_test {

using nome_caso::PrintTo;

using namespace printers;

// ---- Elgin receipts and reports

// The non-fiscal receipt: open with three empty texts, the receipt and the payment with the amount, the
// message cut to 384 characters; the description never reaches the printer.
TEST_F(ImpfiscTest, ElginNonFiscalReceiptSendsFourCallsAndCutsTheMessage) {
    // Sets 1 as the answer of library calls that have no reply of their own; the Elgin and
    // Bematech tests treat 1 as success.
    gravador().padrao(1);
    // The 500 characters change letter at 380, so the cut is visible: 384 characters are 380 a's
    // and exactly 4 b's.
    const QString mensagem = QString(380, QLatin1Char('a')) + QString(120, QLatin1Char('b'));
    prg.RecebimentoNaoFiscalElgin(QStringLiteral("01"), QStringLiteral("1.234,50"), mensagem,
                                  QStringLiteral("Cartão"), QStringLiteral("NUNCA ENVIADA"));
    // Whole calls are compared in order, so an extra, missing or swapped call fails. Text reaches
    // the library in a single-byte encoding, and the log writes such bytes as escapes: the ã of
    // Cartão is \xe3.
    const QStringList esperado = {
        "Elgin_AbreRecebimentoNaoFiscalMFD(\"\", \"\", \"\")",
        "Elgin_EfetuaRecebimentoNaoFiscalMFD(\"01\", \"1.234,50\")",
        "Elgin_EfetuaFormaPagamento(\"Cart\\xe3o\", \"1.234,50\")",
        "Elgin_TerminaFechamentoCupom(\"" + QString(380, QLatin1Char('a')) + "bbbb\")",
    };
    EXPECT_EQ(chamadas(), esperado);
    EXPECT_FALSE(chamadas().join(QString()).contains(QStringLiteral("NUNCA")));
    EXPECT_TRUE(prg.Executed());
}

// Every call is made even after a refusal; each refusal is shown and the receipt reads as not done.
TEST_F(ImpfiscTest, ElginReceiptGoesOnAfterARefusalAndEndsNotExecuted) {
    gravador().padrao(1);
    // Only the second of the four calls is refused; the others still answer 1. The two successes
    // that follow must therefore not turn Executed() back to true.
    gravador().responde("Elgin_EfetuaRecebimentoNaoFiscalMFD", -2);
    dialogs.answer(QStringLiteral("Erro Nº -2 - Parâmetro inválido"), vcl::mrOk);
    prg.RecebimentoNaoFiscalElgin(QStringLiteral("02"), QStringLiteral("5,00"), QStringLiteral("m"),
                                  QStringLiteral("Dinheiro"), QString());
    EXPECT_EQ(chamadas().size(), 4);
    EXPECT_FALSE(prg.Executed());
}

namespace {

using nome_caso::PrintTo;

// One row of the table below: the test name suffix, the method to run on the printer object, and
// the exact log entry it must produce.
struct CasoMFD {
    const char* nome;
    std::function<void(TPrgFisc&)> op;
    const char* chamada;
};

// The opening methods differ in arguments: the Elgin one takes two and its library gets an empty
// third, while the Bematech one passes on all three. Closing a linked receipt and closing a report
// are separate calls for Elgin but the same call for Bematech, so two rows expect the same text.
const CasoMFD casosMFD[] = {
    {"AbreVinculadoElgin", [](TPrgFisc& p) { p.AbreVinculadoElgin("CARTAO", "10,00"); },
     "Elgin_AbreComprovanteNaoFiscalVinculado(\"CARTAO\", \"10,00\", \"\")"},
    {"UsaVinculadoElgin", [](TPrgFisc& p) { p.UsaVinculadoElgin("linha"); },
     "Elgin_UsaComprovanteNaoFiscalVinculado(\"linha\")"},
    {"FechaVinculadoElgin", [](TPrgFisc& p) { p.FechaVinculadoElgin(); },
     "Elgin_FechaComprovanteNaoFiscalVinculado()"},
    {"AbreGerencialElgin", [](TPrgFisc& p) { p.AbreGerencialElgin("05"); },
     "Elgin_AbreRelatorioGerencialMFD(\"05\")"},
    {"UsaGerencialElgin", [](TPrgFisc& p) { p.UsaGerencialElgin("texto"); },
     "Elgin_UsaRelatorioGerencialMFD(\"texto\")"},
    {"FechaGerencialElgin", [](TPrgFisc& p) { p.FechaGerencialElgin(); }, "Elgin_FechaRelatorioGerencial()"},
    {"AbreVinculadoBematech", [](TPrgFisc& p) { p.AbreVinculadoBematech("CARTAO", "10,00", "001234"); },
     "Bematech_FI_AbreComprovanteNaoFiscalVinculado(\"CARTAO\", \"10,00\", \"001234\")"},
    {"UsaVinculadoBematech", [](TPrgFisc& p) { p.UsaVinculadoBematech("linha"); },
     "Bematech_FI_UsaComprovanteNaoFiscalVinculado(\"linha\")"},
    // The linked receipt is closed with the report-closing call.
    {"FechaVinculadoBematech", [](TPrgFisc& p) { p.FechaVinculadoBematech(); },
     "Bematech_FI_FechaRelatorioGerencial()"},
    {"AbreGerencialBematech", [](TPrgFisc& p) { p.AbreGerencialBematech("01"); },
     "Bematech_FI_AbreRelatorioGerencialMFD(\"01\")"},
    {"UsaGerencialBematech", [](TPrgFisc& p) { p.UsaGerencialBematech("texto"); },
     "Bematech_FI_UsaRelatorioGerencialMFD(\"texto\")"},
    {"FechaGerencialBematech", [](TPrgFisc& p) { p.FechaGerencialBematech(); },
     "Bematech_FI_FechaRelatorioGerencial()"},
};

// Joins the printer fixture with a table row, so that each parameterised test starts with a fresh
// fixture and reads its row through GetParam().
class MFDTest : public ImpfiscTest, public ::testing::WithParamInterface<CasoMFD> {};

} // namespace

// Whatever the model, the Elgin and Bematech methods call their library once, and success reads as done.
TEST_P(MFDTest, CallsItsLibraryWhateverTheModel) {
    // With no model selected, a method that checked the model first would send nothing and fail
    // here. The ST120 methods further down do depend on the model.
    prg.SetECFModel(teNone);
    gravador().padrao(1);
    GetParam().op(prg);
    EXPECT_EQ(chamadas(), QStringList{QString::fromUtf8(GetParam().chamada)});
    EXPECT_TRUE(prg.Executed());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The lambda names each test after its row. GoogleTest requires these names to be unique and made
// of letters, digits and underscores, so a new row needs such a name.
INSTANTIATE_TEST_SUITE_P(Metodos, MFDTest, ::testing::ValuesIn(casosMFD),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ImpfiscTest, BematechRefusalIsShownAndNotExecuted) {
    // Starts from true, so the false read at the end must come from the refused call and not from
    // an initial value.
    prg.SetExecuted(true);
    gravador().responde("Bematech_FI_UsaRelatorioGerencialMFD", -6);
    dialogs.answer(QStringLiteral("Impressora Desligada ou Desconectada"), vcl::mrOk);
    prg.UsaGerencialBematech(QStringLiteral("x"));
    EXPECT_FALSE(prg.Executed());
    // The library's raw code stays in FRetorno after the message has been shown.
    EXPECT_EQ(TPrgFiscInspecao(prg).FRetorno(), -6);
}

// ---- VerificaRetornoBematech texts

namespace {

// A return code and the text its message box must carry.
struct CasoBematech {
    int codigo;
    const char* texto; // nullptr: nothing shown
};

// The number goes through deTexto because a code such as -18 has a minus sign, which GoogleTest
// does not accept in a test name.
std::string nomeDe(const CasoBematech& c) {
    return "Codigo" + nome_caso::deTexto(QString::number(c.codigo));
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoBematech. Without it, failures would print the row as raw bytes.
void PrintTo(const CasoBematech& c, std::ostream* os) {
    *os << nomeDe(c);
}

// The rows with nullptr probe the gaps in the code list: -9 and -17 are the two ends of the gap
// between -8 and -18, and -27 sits alone between -26 and -28. Zero is also a failure here, since
// success is 1.
const CasoBematech casosBematech[] = {
    {-1, "Erro de Execução na Função. Verifique!"},
    {-2, "Parâmetro Inválido !"},
    {-3, "Alíquota não programada !"},
    {-4, "Arquivo BemaFI32.INI não encontrado. Verifique!"},
    {-5, "Erro ao Abrir a Porta de Comunicação"},
    {-6, "Impressora Desligada ou Desconectada"},
    {-7, "Banco Não Cadastrado no Arquivo BemaFI32.ini"},
    {-8, "Erro ao Criar ou Gravar no Arquivo Retorno.txt ou Status.txt"},
    {-18, "Não foi possível abrir arquivo INTPOS.001 !"},
    {-19, "Parâmetros diferentes !"},
    {-20, "Transação cancelada pelo Operador !"},
    {-21, "A Transação não foi aprovada !"},
    {-22, "Não foi possível terminal a Impressão !"},
    {-23, "Não foi possível terminal a Operação !"},
    {-24, "Forma de pagamento não programada."},
    {-25, "Totalizador não fiscal não programado."},
    {-26, "Transação já Efetuada !"},
    {-28, "Não há Informações para serem Impressas !"},
    {0, nullptr},
    {-9, nullptr},
    {-17, nullptr},
    {-27, nullptr},
};

class BematechRetornoTest : public ImpfiscTest, public ::testing::WithParamInterface<CasoBematech> {};

} // namespace

// Each code of the table shows its text; the other failures show nothing but still read as not done.
TEST_P(BematechRetornoTest, CodeShowsItsTextAndClearsExecuted) {
    // The code is written straight into the field, so the check runs without any library call
    // before it.
    TPrgFiscInspecao(prg).FRetorno() = GetParam().codigo;
    prg.SetExecuted(true);
    // A box is scripted only for codes that have a text; the count below then proves that exactly
    // one box, or none, was shown.
    if (GetParam().texto) dialogs.answer(QString::fromUtf8(GetParam().texto), vcl::mrOk);
    prg.VerificaRetornoBematech();
    EXPECT_EQ(dialogs.texts().size(), GetParam().texto ? 1 : 0);
    EXPECT_FALSE(prg.Executed());
}

INSTANTIATE_TEST_SUITE_P(Codigos, BematechRetornoTest, ::testing::ValuesIn(casosBematech),
                         [](const auto& info) { return nomeDe(info.param); });

TEST_F(ImpfiscTest, BematechSuccessShowsNothingAndSetsExecuted) {
    // Success is 1 for this check, while the Epson check further down takes 0 as success.
    TPrgFiscInspecao(prg).FRetorno() = 1;
    prg.VerificaRetornoBematech();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(prg.Executed());
}

// ---- Sweda ST120 linked receipts

TEST_F(ImpfiscTest, ST120LinkedReceiptCommands) {
    prg.SetECFModel(teSwedaST120);
    // Loads one reply per command, in the order 50, 25, 07 in which the open, use and close calls
    // below send them. Changing the order of those calls means changing this list too.
    for (const char* comando : {"50", "25", "07"}) {
        // The reply is a 0x02 byte, the two-digit command and +0000, 8 bytes in all. That length
        // is also the return value of the read.
        const QByteArray fim = QByteArray(1, '\x02') + comando + "+0000";
        gravador().responde("ECFReadSerial", int(fim.size()));
        gravador().preenche("ECFReadSerial", 0, fim);
    }
    prg.AbreVinculadoST120(QStringLiteral("01 CARTAO"), rtl::Currency::fromDouble(12.5));
    prg.UsaVinculadoST120(QStringLiteral("Linha é"));
    prg.FechaVinculadoST120(QString());
    // Keeps only the writes, so the test does not depend on how many reads each command takes.
    QStringList escritas;
    for (const QString& c : chamadas())
        if (c.startsWith(QStringLiteral("ECFWriteSerial"))) escritas << c;
    // Each command is an asterisk, the code and fields split by bars, followed by its length in
    // bytes. From "01 CARTAO" only 01 is sent, and 12.5 becomes 12,50, so *50|01|12,50 counts 12.
    // The é is one byte, which gives 11 for the second command. An empty closing text leaves its
    // field empty before the final 2.
    EXPECT_EQ(escritas, QStringList({"ECFWriteSerial(\"*50|01|12,50\", 12, \"serial\")",
                                     "ECFWriteSerial(\"*25|Linha \\xe9\", 11, \"serial\")",
                                     "ECFWriteSerial(\"*07||2\", 6, \"serial\")"}));
}

TEST_F(ImpfiscTest, ST120LinkedReceiptSendsNothingOnOtherModels) {
    // The other Sweda models are in the list, so the check is for the exact ST120 model and not
    // for the brand.
    for (TECFModel m : {teNone, teSweda, teSwedaST200, teElgin}) {
        prg.SetECFModel(m);
        prg.AbreVinculadoST120(QStringLiteral("01"), rtl::Currency::fromDouble(1));
        prg.UsaVinculadoST120(QStringLiteral("x"));
        prg.FechaVinculadoST120(QString());
    }
    // The log is checked once after the loop, because calls from every model in it add up there.
    EXPECT_TRUE(chamadas().isEmpty());
}

// ---- CONVECF block reads

namespace {

// One kind of block read: the number passed to LeDadosST200, the library function it must call, an
// accessor for the block it fills and the size of that block.
struct CasoST200 {
    int tipo;
    const char* funcao;
    QByteArray& (TPrgFiscInspecao::*bloco)();
    int tamanho;
    bool noRetorno; // result kept in FRetorno rather than FRetornoSerial
};

// Kind 1 is the only one whose result lands in FRetorno. The kinds must be unique, since the test
// uses them to tell a row's own block from the others.
const CasoST200 casosST200[] = {
    {1, "ECF_RetornoAliquotas", &TPrgFiscInspecao::FAliquotasST200, 150, true},
    {2, "ECF_VerificaDescricaoFormasPagamento", &TPrgFiscInspecao::FDescricaoFormasST200, 272, false},
    {3, "ECF_LerAliquotasComIndice", &TPrgFiscInspecao::FAliquotasIndiceST200, 140, false},
    {4, "ECF_VerificaTotalizadoresNaoFiscaisEx", &TPrgFiscInspecao::FTotalizadoresST200, 256, false},
    {5, "ECF_VerificaRelatorioGerencialProgMFD", &TPrgFiscInspecao::FGerenciaisST200, 566, false},
    {6, "ECF_VerificaFormasPagamento", &TPrgFiscInspecao::FFormasST200, 2900, false},
    {7, "ECF_TotaisVenda", &TPrgFiscInspecao::FTotaisVendaST200, 603, false},
    {8, "ECF_VerificaRecebimentoNaoFiscalMFD", &TPrgFiscInspecao::FRecebimentosST200, 952, false},
};

std::string nomeDe(const CasoST200& c) {
    return "Tipo" + std::to_string(c.tipo) + "_" + c.funcao;
}

void PrintTo(const CasoST200& c, std::ostream* os) {
    *os << nomeDe(c);
}

class ST200Test : public ImpfiscTest, public ::testing::WithParamInterface<CasoST200> {};

} // namespace

// A full reply fills the kind's block up to its size and never past it; the other blocks stay empty.
TEST_P(ST200Test, ReplyFillsOnlyItsOwnBlock) {
    const CasoST200& c = GetParam();
    TPrgFiscInspecao i(prg);
    // 3021 bytes is more than the largest block (2900) and more than the largest read limit used
    // below (3016), so each kind has surplus data that it must not store.
    QByteArray dados(3021, '\0');
    // Repeating A to Z gives no zero bytes, so copied data stands out from the zero filling, and a
    // copy shifted by a few bytes would not match.
    for (int k = 0; k < dados.size(); ++k)
        dados[k] = char('A' + k % 26);
    gravador().responde(c.funcao, 7);
    gravador().preenche(c.funcao, 0, dados);
    // A leftover value that the call must replace: with the result 7 for most kinds, with 0 for
    // kind 1.
    i.FRetornoSerial() = 99;
    prg.LeDadosST200(c.tipo);
    EXPECT_EQ(chamadas().size(), 1);
    EXPECT_TRUE(chamadas().first().startsWith(QString::fromLatin1(c.funcao) + QLatin1Char('(')));
    // Calls the accessor named in the row on the inspection object, which gives the block itself
    // and not its name.
    const QByteArray& bloco = (i.*c.bloco)();
    // What can arrive is the smaller of the block size and the read limit: 300 bytes for kinds 1
    // to 5, 620 for kind 7, 3016 for 6 and 8. Only kind 5 is held back by the limit: min(566, 300)
    // is 300. Kind 7, for instance, fills all its 603 bytes.
    const int copiados = std::min(c.tamanho, c.tipo <= 5 ? 300 : c.tipo == 7 ? 620 : 3016);
    EXPECT_EQ(bloco.left(copiados), dados.left(copiados));
    // The rest of the block must still be zero. This matters for kind 5, where the bytes after the
    // first 300 get no data.
    EXPECT_EQ(bloco.mid(copiados), QByteArray(bloco.size() - copiados, '\0'));
    EXPECT_EQ(c.noRetorno ? i.FRetorno() : i.FRetornoSerial(), 7);
    if (c.noRetorno) {
        EXPECT_EQ(i.FRetornoSerial(), 0);
    }
    // A row that pointed two kinds at the same block, or a read stored in the wrong one, would
    // leave letters here.
    for (const auto& outro : casosST200) {
        if (outro.tipo == c.tipo) continue;
        EXPECT_EQ((i.*outro.bloco)(), QByteArray((i.*outro.bloco)().size(), '\0')) << outro.tipo;
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, ST200Test, ::testing::ValuesIn(casosST200),
                         [](const auto& info) { return nomeDe(info.param); });

TEST_F(ImpfiscTest, ST200UnknownKindOnlyClearsTheSerialResult) {
    TPrgFiscInspecao i(prg);
    i.FRetornoSerial() = 5;
    // Kind 9 is one past the last kind in the table.
    prg.LeDadosST200(9);
    EXPECT_EQ(i.FRetornoSerial(), 0);
    EXPECT_TRUE(chamadas().isEmpty());
}

// ---- Epson

namespace {

// The state reply: field-error code, field number, 12 unused characters, command result.
QByteArray estadoEpson(const char* erroCampo, const char* campo, const char* resultado) {
    // Adds up to 2 + 2 + 12 + 4 = 20 bytes, so the codes must keep their widths: 02, 05 and 0304
    // give 02050000000000000304. The first part is made a QByteArray because two plain char
    // pointers cannot be added.
    return QByteArray(erroCampo) + campo + "000000000000" + resultado;
}

} // namespace

class EpsonTest : public ImpfiscTest {
protected:
    // Loads the reply to the state query that VerificaRetornoEpson makes. A retorno of 0 means the
    // state was read; another value makes the query itself fail. Call it before the check.
    void estado(const QByteArray& e, int retorno = 0) {
        gravador().responde("EPSON_Obter_Estado_Impressora", retorno);
        gravador().preenche("EPSON_Obter_Estado_Impressora", 0, e);
    }
};

TEST_F(EpsonTest, AcceptedCommandShowsNothingWhateverTheState) {
    // For Epson, 0 in FRetorno means the command was accepted.
    TPrgFiscInspecao(prg).FRetorno() = 0;
    // The state reports both a field error and lack of paper, yet neither may be shown after an
    // accepted command.
    estado(estadoEpson("02", "05", "0304"));
    prg.VerificaRetornoEpson(QStringLiteral("EPSON_Fiscal_Vender_Item"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(prg.Executed());
    // The state is queried even after success. The log shows the buffer as it was passed in,
    // filled with spaces, not the reply written into it.
    EXPECT_EQ(chamadas(),
              QStringList{QStringLiteral("EPSON_Obter_Estado_Impressora(\"                    \")")});
}

TEST_F(EpsonTest, FailedCommandWithoutPrinterErrorShowsNothingButIsNotExecuted) {
    TPrgFiscInspecao(prg).FRetorno() = 5;
    prg.SetExecuted(true);
    // An all-zero state has no error to name, so no box appears, but the nonzero return alone is
    // enough to clear Executed().
    estado(estadoEpson("00", "00", "0000"));
    prg.VerificaRetornoEpson(QStringLiteral("EPSON_Fiscal_Vender_Item"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_FALSE(prg.Executed());
}

TEST_F(EpsonTest, FailedCommandShowsFunctionFieldErrorAndResult) {
    TPrgFiscInspecao(prg).FRetorno() = 1;
    estado(estadoEpson("00", "00", "0304"));
    // The box has three lines: the function name, the field error text and the result text. Field
    // code 00 gives a text without a field number.
    dialogs.answer(QStringLiteral("EPSON_Fiscal_Abrir_Cupom\nCampos sem erro.\nFalta de papel"), vcl::mrOk);
    prg.VerificaRetornoEpson(QStringLiteral("EPSON_Fiscal_Abrir_Cupom"));
    EXPECT_FALSE(prg.Executed());
}

// Lower-case hexadecimal results are read too.
TEST_F(EpsonTest, ResultCodeInLowerCase) {
    TPrgFiscInspecao(prg).FRetorno() = 1;
    estado(estadoEpson("02", "05", "0a17"));
    // Here the field code is 02, so its line also ends with the field number taken from the state,
    // 05.
    dialogs.answer(QStringLiteral("F\nString com data inválida. - Campo com erro: 05\n"
                                  "Operação somente permitida após subtotalização"),
                   vcl::mrOk);
    prg.VerificaRetornoEpson(QStringLiteral("F"));
}

// When the state itself cannot be read, the box names the function alone.
TEST_F(EpsonTest, StateCallFailureShowsTheFunctionName) {
    // The command itself was accepted; the failed state query alone must make it read as not
    // executed.
    TPrgFiscInspecao(prg).FRetorno() = 0;
    estado(QByteArray(20, ' '), 3);
    dialogs.answer(QStringLiteral("EPSON_Fiscal_Pagamento"), vcl::mrOk);
    prg.VerificaRetornoEpson(QStringLiteral("EPSON_Fiscal_Pagamento"));
    EXPECT_FALSE(prg.Executed());
}

// The text functions are static, so these tests need no printer fixture. Code 00 ignores the field
// number; the unmapped codes 07 and xy share a general text that still carries it.
TEST(EpsonTextos, FieldErrorTexts) {
    const struct {
        const char* codigo;
        const char* texto;
    } casos[] = {
        {"00", "Campos sem erro."},
        {"01", "Campo deve ser um ponteiro para string. - Campo com erro: 03"},
        {"02", "String com data inválida. - Campo com erro: 03"},
        {"03", "String com hora inválida. - Campo com erro: 03"},
        {"04", "String não está vazia ou contém data inválida. - Campo com erro: 03"},
        {"05", "String não está vazia ou contém hora inválida. - Campo com erro: 03"},
        {"06", "String não pode ser vazia. - Campo com erro: 03"},
        {"07", "Erro não mapeado. - Campo com erro: 03"},
        {"xy", "Erro não mapeado. - Campo com erro: 03"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TPrgFisc::TextoErroCampoEpson(QString::fromLatin1(c.codigo), QStringLiteral("03")),
                  QString::fromUtf8(c.texto));
}

// Includes both codes of each of the four pairs that share a text, such as 0903 and 0E14. The
// unknown cases are 0E1F, just after the last listed 0E code, and ZZZZ, which is not hexadecimal.
TEST(EpsonTextos, TellingResultCodes) {
    const struct {
        const char* codigo;
        const char* texto;
    } casos[] = {
        {"0000", "Resultado sem erro"},
        {"0001", "Erro interno"},
        {"0101", "Comando inválido para o estado atual"},
        {"0202", "Comando inválido"},
        {"0304", "Falta de papel"},
        {"0305", "Pouco papel disponível"},
        {"0520", "Identificação da alíquota não cadastrada"},
        {"0801", "Comando inválido com jornada fiscal fechada"},
        {"0804", "Jornada fiscal deve ser fechada"},
        {"0903", "Itens em excesso"},
        {"0E14", "Itens em excesso"},
        {"0908", "Meio de pagamento não encontrado"},
        {"0E0B", "Meio de pagamento não encontrado"},
        {"0A17", "Operação somente permitida após subtotalização"},
        {"0E07", "Operação somente permitida após subtotalização"},
        {"0A1F", "Desconto ou acréscimo já efetuado"},
        {"0E11", "Desconto ou acréscimo já efetuado"},
        {"900C", "Tipo de pagamento não definido"},
        {"0E1F", "Erro desconhecido"},
        {"ZZZZ", "Erro desconhecido"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TPrgFisc::TextoResultadoEpson(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.texto))
            << c.codigo;
}

// Every listed code has a text of its own; only the four named pairs share one.
TEST(EpsonTextos, EveryListedCodeHasItsOwnText) {
    // The pieces are joined into one string before the split. Each piece but the last must end in
    // a space, or two codes would merge; a space after the last would add an empty code.
    const QStringList codigos =
        QStringLiteral("0000 0001 0002 0003 0101 0102 0106 0107 0108 0109 0201 0202 0203 0204 0205 0206 0207 "
                       "0208 0209 020A "
                       "020B 020C 020D 020E 020F 0210 0211 0212 0213 0214 0215 0217 0301 0302 0303 0304 0305 "
                       "0306 0307 0308 "
                       "0309 030E 0401 0402 0501 0502 0503 0504 0505 0508 0509 050D 050E 050F 0510 0513 0514 "
                       "0515 0516 0517 "
                       "0518 0519 051D 051E 051F 0520 0521 0601 0605 0606 0607 0608 0609 0701 0702 0703 0704 "
                       "0801 0802 0803 "
                       "0804 0805 0806 0807 0808 0809 080D 080E 080F 0901 0902 0903 0904 0905 0906 0907 0908 "
                       "0909 090F 0910 "
                       "0911 0912 0913 0914 0915 0A01 0A02 0A03 0A04 0A05 0A06 0A07 0A08 0A09 0A0A 0A0B 0A0C "
                       "0A0E 0A0F 0A11 "
                       "0A12 0A13 0A14 0A15 0A16 0A17 0A18 0A19 0A1A 0A1B 0A1C 0A1D 0A1E 0A1F 0A20 0A21 0A22 "
                       "0A23 0A24 0A25 "
                       "0A26 0A27 0A28 0A29 0A2A 0A2B 0E01 0E02 0E03 0E04 0E05 0E06 0E07 0E08 0E09 0E0A 0E0B "
                       "0E0C 0E0D 0E0E "
                       "0E0F 0E10 0E11 0E12 0E13 0E14 0E15 0E16 0E17 0E18 0E19 0E1A 0E1B 0E1C 0E1D 0E1E 3001 "
                       "3002 3003 3004 "
                       "3005 3006 3007 300A 300B 300C 500C 510A 510B 510C 800A 800B 800C 900C")
            .split(QLatin1Char(' '));
    // Stops the test if the list was damaged in editing, since the final count is worked out from
    // 194. Adding a code means changing both numbers.
    ASSERT_EQ(codigos.size(), 194);
    std::set<QString> textos;
    for (const QString& c : codigos) {
        const QString t = TPrgFisc::TextoResultadoEpson(c);
        // The count below cannot replace this check: a single code without a text would add the
        // unknown-error text to the set and could leave the total unchanged.
        EXPECT_NE(t, QStringLiteral("Erro desconhecido")) << c.toStdString();
        textos.insert(t);
    }
    // The set drops repeats, so four shared pairs leave 190 texts. One more pair sharing a text
    // would bring it to 189.
    EXPECT_EQ(textos.size(), 194u - 4u);
}

// ---- Message routines of the driver declarations

TEST_F(ImpfiscTest, MostraErroElginAcceptsOneSilently) {
    // A return of 1 is accepted at once, without asking the printer for its error.
    EXPECT_TRUE(MostraErroElgin(libs.elginG, 1));
    EXPECT_TRUE(chamadas().isEmpty());
}

TEST_F(ImpfiscTest, MostraErroElginShowsThePrintersError) {
    // Fills the two output arguments of the error query: the number at position 0 and a text
    // padded to 100 characters at position 1. The box must show the printer's 51, not the -1
    // passed in, and the text without its padding.
    gravador().preenche("Elgin_RetornoImpressora", 0, 51);
    gravador().preenche("Elgin_RetornoImpressora", 1, QByteArray("Cupom aberto").leftJustified(100, ' '));
    dialogs.answer(QStringLiteral("Erro Nº 51\nCupom aberto"), vcl::mrOk);
    EXPECT_FALSE(MostraErroElgin(libs.elginG, -1));
    // Must stop the test on failure, because first() may not be called on an empty list.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().caption, QStringLiteral("Erro"));
    EXPECT_EQ(dialogs.shown().first().type, vcl::mtError);
}

TEST_F(ImpfiscTest, MostraErroUranoShowsTheCode) {
    dialogs.answer(QStringLiteral("Erro! Retorno: 5"), vcl::mrOk);
    // The code is given directly and appears in the text as it is. The box is a warning, where the
    // Elgin one is an error.
    MostraErroUrano(5);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().type, vcl::mtWarning);
}

} // namespace unidade_mfd_test
