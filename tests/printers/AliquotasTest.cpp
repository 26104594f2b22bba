// Printer configuration and tax rates on every model: daylight saving, currency, programming a rate,
// reading the rate table, the Sweda ST120's payment-form names.
#include "LeiturasFixture.h"
#include "NomeCaso.h"

#include "platform/win/Paths.h"

#include <functional>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_aliquotas_test {

using nome_caso::PrintTo;

using namespace printers;

namespace {

using nome_caso::PrintTo;

using Prepara = std::function<void(ecf::Gravador&)>;
// For models that need no scripted reply. An empty std::function would throw when the test calls
// it.
const Prepara nada = [](ecf::Gravador&) {};

// Calls as logged, where an expected "Nome(*)" stands for any arguments (buffers of fixed size).
void confereChamadas(const QStringList& feitas, const QStringList& esperadas) {
    // ASSERT and not EXPECT: on a different length the function returns here, so the loop never
    // indexes past the shorter list. The message shows the calls that were made.
    ASSERT_EQ(feitas.size(), esperadas.size()) << feitas.join('\n').toStdString();
    for (int i = 0; i < feitas.size(); ++i) {
        const QString& e = esperadas.at(i);
        // Dropping the last two characters keeps the opening bracket: "ECFReadSerial(*)" becomes
        // the prefix "ECFReadSerial(", which a longer function name with the same beginning does
        // not match.
        if (e.endsWith(QLatin1String("(*)")))
            EXPECT_TRUE(feitas.at(i).startsWith(e.chopped(2))) << feitas.at(i).toStdString();
        else
            EXPECT_EQ(feitas.at(i), e);
    }
}

// A table with the given rates in slots 1, 2, ...; entry 0 as given.
TTabelaAliquotas tabela(std::initializer_list<float> taxas, float entrada0 = 0) {
    // Value-initialised, so slots without a given rate are 0, which stands for an empty slot. For
    // example, tabela({17, 12, 7.25f}, 3) gives 3 in entry 0, the three rates in slots 1 to 3 and
    // zeros after them.
    TTabelaAliquotas t{};
    t[0] = entrada0;
    int i = 1;
    for (float v : taxas)
        t[i++] = v;
    return t;
}

// An ST120 reply: the register-data packet of command 34, then its final packet.
void st120Bloco(ecf::Gravador& g, const QByteArray& letraIndice, const QByteArray& dados) {
    // The start byte and the command number are separate literals because a hex escape takes in
    // all hex digits that follow: written together, the "34" would become part of the escape.
    const QByteArray pacote = QByteArray("\x02") + "34" + letraIndice + dados;
    const QByteArray fim = QByteArray("\x02") + "34+0000";
    // Each reply takes two settings: the return value, which is the number of bytes read, and the
    // content put into the buffer, argument 0. The packets are queued in the order in which the
    // two reads fetch them.
    g.responde(QStringLiteral("ECFReadSerial"), int(pacote.size()));
    g.preenche(QStringLiteral("ECFReadSerial"), 0, pacote);
    g.responde(QStringLiteral("ECFReadSerial"), int(fim.size()));
    g.preenche(QStringLiteral("ECFReadSerial"), 0, fim);
}

// The Schalter status reply with the clock at characters 12-17 and the date at 18-25.
QByteArray statusSchalter(const char* hora, const char* data) {
    // The text before the time is 11 characters long, which puts the six digits of the time at
    // character 12 and the date right after them. Changing that text shifts both fields.
    return QByteArray("STATUS CUP ") + hora + data + " FIM";
}

// The Sweda status reply with the daylight-saving mode at character 54.
QByteArray swedaEmModo(char modo) {
    // 53 filler characters, so that the mode is the 54th counted from 1.
    return QByteArray(53, '.') + modo + "...";
}

// The Schalter X reading with rates at characters 173, 214, ... 542.
QByteArray schalterSP() {
    // The offsets below count from 0, so 172 is character 173. Slots lie 41 characters apart: 172,
    // 213 and 254 are slots 1 to 3, and 541 = 172 + 9 * 41 is slot 10. Slot 3 has a comma but no
    // digits, while slots 4 to 9 are wholly blank; both forms must read as empty.
    QByteArray r(600, ' ');
    r.replace(172, 5, "17,00");
    r.replace(213, 5, "12,00");
    r.replace(254, 5, "  ,  ");
    r.replace(541, 5, " 7,00");
    return r;
}

// Adds the parameter to the file fixture through WithParamInterface, because TestWithParam would
// bring in a second ::testing::Test base. Each suite derives its own class, which gives it its own
// name and case type.
template <typename Caso>
class AliquotasTabela : public ImpfiscArquivosTest, public ::testing::WithParamInterface<Caso> {};

} // namespace

class AliquotasTest : public ImpfiscArquivosTest {
protected:
    // The printer code names this file by its Windows path; mapping the same path here makes the
    // tests write the file where that code looks for it.
    QString arquivoAliquotas() const { return win::mapPath(QStringLiteral("c:\\Sistema\\Aliquotas.txt")); }
};

// ---- Daylight saving

struct CasoVerao {
    // One model's change into or out of daylight saving: what the printer answers, the exact calls
    // expected and the result.
    const char* nome;
    TECFModel modelo;
    // "S" enters daylight saving and "N" leaves it.
    const char* param;
    Prepara prepara;
    QStringList chamadas;
    bool resultado;
};

class HorarioVeraoPorModelo : public AliquotasTabela<CasoVerao> {};

// Each model's own command; the MP-20 toggles the mode itself, so both directions send command 18.
TEST_P(HorarioVeraoPorModelo, SendsTheModelsCommand) {
    const CasoVerao& caso = GetParam();
    prg.SetECFModel(caso.modelo);
    // Run for every model, though only the Bematech cases rely on it; the empty call lists
    // expected for teNone and teEpson show that it adds nothing to the log.
    mp20();
    caso.prepara(gravador());
    EXPECT_EQ(prg.HorarioVerao(QString::fromLatin1(caso.param)), caso.resultado);
    EXPECT_EQ(chamadas(), caso.chamadas);
}

// Three kinds of result appear here. Models with a command send it and return true; teNone sends
// nothing and still returns true; Epson, Daruma2, Urano and the ST120 send nothing and return
// false. The Sweda is first asked for its status with .28 and then gets .36 with the wanted mode,
// so its two plain cases start from the opposite mode.
INSTANTIATE_TEST_SUITE_P(
    Modelos, HorarioVeraoPorModelo,
    ::testing::Values(CasoVerao{"BematechEntra",
                                teBematech,
                                "S",
                                nada,
                                {"IniPortaStr(\"COM1\")", "FormataTX(\"\\x1b|18|\\x1b\")"},
                                true},
                      CasoVerao{"BematechIISai",
                                teBematechII,
                                "N",
                                nada,
                                {"IniPortaStr(\"COM1\")", "FormataTX(\"\\x1b|18|\\x1b\")"},
                                true},
                      CasoVerao{"None", teNone, "S", nada, {}, true},
                      CasoVerao{"SwedaEntra",
                                teSweda,
                                "S",
                                [](ecf::Gravador& g) { g.responde("Ordinal2", swedaEmModo('N')); },
                                {"Ordinal2(\"\\x1b.28}\")", "Ordinal2(\"\\x1b.36S}\")"},
                                true},
                      CasoVerao{"SwedaSai",
                                teSweda,
                                "N",
                                [](ecf::Gravador& g) { g.responde("Ordinal2", swedaEmModo('S')); },
                                {"Ordinal2(\"\\x1b.28}\")", "Ordinal2(\"\\x1b.36N}\")"},
                                true},
                      // A status too short to tell the mode does not stop the command.
                      CasoVerao{"SwedaStatusCurto",
                                teSweda,
                                "S",
                                [](ecf::Gravador& g) { g.responde("Ordinal2", QByteArray(".+28")); },
                                {"Ordinal2(\"\\x1b.28}\")", "Ordinal2(\"\\x1b.36S}\")"},
                                true},
                      CasoVerao{"Epson", teEpson, "S", nada, {}, false},
                      CasoVerao{"Daruma2", teDaruma2, "S", nada, {}, false},
                      CasoVerao{"Urano", teUrano, "S", nada, {}, false},
                      CasoVerao{"SwedaST120", teSwedaST120, "S", nada, {}, false}),
    [](const auto& info) { return std::string(info.param.nome); });

// The Sweda refuses to enter a mode it is already in: nothing more is sent, OnError hears why.
TEST_F(AliquotasTest, SwedaRefusesTheModeItIsAlreadyIn) {
    registraErros();
    prg.SetECFModel(teSweda);
    // Set to true beforehand so that the False checked at the end must come from the refusals.
    prg.SetExecuted(true);
    gravador().responde("Ordinal2", swedaEmModo('S'));
    EXPECT_FALSE(prg.HorarioVerao(QStringLiteral("S")));
    gravador().responde("Ordinal2", swedaEmModo('N'));
    EXPECT_FALSE(prg.HorarioVerao(QStringLiteral("N")));
    // One status request for each attempt and no .36 command after either.
    EXPECT_EQ(chamadas(), QStringList({"Ordinal2(\"\\x1b.28}\")", "Ordinal2(\"\\x1b.28}\")"}));
    EXPECT_FALSE(prg.Executed());
    EXPECT_EQ(erros, QStringList({QStringLiteral("1:ECF já está em Horário de Verão"),
                                  QStringLiteral("1:ECF não está em Horário de Verão")}));
}

TEST_F(AliquotasTest, YancoSendsCommand08WithTheModeField) {
    prg.SetECFModel(teYanco);
    yanco({"00"});
    EXPECT_TRUE(prg.HorarioVerao(QStringLiteral("S")));
    // The mode field runs opposite to what one might expect: "S" goes out as 0 and "N" as 1.
    EXPECT_EQ(yancoEnviado(), QStringList({"08", "0"}));
    EXPECT_TRUE(prg.HorarioVerao(QStringLiteral("N")));
    EXPECT_EQ(yancoEnviado(), QStringList({"08", "1"}));
    EXPECT_TRUE(prg.Executed());
}

// A clock reading, the direction of the change, and the date and time that must be sent back.
struct CasoRelogio {
    const char* nome;
    const char* param;
    const char* hora;
    const char* data;
    // Day, month, two-digit year, hour, minute and second, as plain numbers: the year "06" becomes
    // 6 and midnight becomes 0.
    const char* acerto; // the arguments of ecfAcertaData
};

class HorarioVeraoSchalter : public AliquotasTabela<CasoRelogio> {};

// The Schalter clock moves one hour on a 24-hour clock; the date follows across midnight both ways,
// across month, year and leap-day ends.
TEST_P(HorarioVeraoSchalter, MovesTheClockOneHourCarryingTheDate) {
    const CasoRelogio& caso = GetParam();
    for (TECFModel modelo : {teSchalterSP, teSchalter30}) {
        // Clears the calls of the previous model, since the whole list is compared for each one.
        limpa();
        prg.SetECFModel(modelo);
        gravador().responde("ecfStatusCupom", statusSchalter(caso.hora, caso.data));
        EXPECT_TRUE(prg.HorarioVerao(QString::fromLatin1(caso.param)));
        // The order matters: the new time is worked out from the status, so that is read first,
        // and paper is fed only once the clock has been set.
        EXPECT_EQ(chamadas(),
                  QStringList({"ecfStatusCupom()", QStringLiteral("ecfAcertaData(%1)").arg(caso.acerto),
                               "ecfLineFeed(1, 6)"}));
        EXPECT_TRUE(prg.Executed());
    }
}

// Two cases traced: 31/12/99 23:59:59 plus one hour is 01/01/00 00:59:59, so the two-digit year
// wraps to 0; 01/03/08 00:10:00 minus one hour is 29/02/08 23:10:00, while the same step in 2007
// lands on 28/02. The noon cases make sure that 12 goes to 13 or 11 and is not treated as a
// 12-hour reading.
INSTANTIATE_TEST_SUITE_P(
    Relogio, HorarioVeraoSchalter,
    ::testing::Values(CasoRelogio{"EntraATarde", "S", "132030", "15/10/06", "15, 10, 6, 14, 20, 30"},
                      CasoRelogio{"EntraAoMeioDia", "S", "120000", "15/10/06", "15, 10, 6, 13, 0, 0"},
                      CasoRelogio{"SaiAoMeioDia", "N", "120000", "15/10/06", "15, 10, 6, 11, 0, 0"},
                      CasoRelogio{"EntraAntesDaMeiaNoite", "S", "233015", "14/10/06", "15, 10, 6, 0, 30, 15"},
                      CasoRelogio{"EntraNoFimDoAno", "S", "235959", "31/12/99", "1, 1, 0, 0, 59, 59"},
                      CasoRelogio{"SaiDepoisDaMeiaNoite", "N", "001000", "01/03/08", "29, 2, 8, 23, 10, 0"},
                      CasoRelogio{"SaiEmAnoSemDia29", "N", "000500", "01/03/07", "28, 2, 7, 23, 5, 0"},
                      CasoRelogio{"SaiNoPrimeiroDoAno", "N", "000000", "01/01/00", "31, 12, 99, 23, 0, 0"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A status the printer refuses is not followed by a clock change.
TEST_F(AliquotasTest, SchalterRefusedStatusSetsNoClock) {
    registraErros();
    prg.SetECFModel(teSchalterSP);
    gravador().responde("ecfStatusCupom", QByteArray("Erro:65"));
    EXPECT_FALSE(prg.HorarioVerao(QStringLiteral("S")));
    // The status request is the only call: with no valid time to start from, neither ecfAcertaData
    // nor the paper feed may follow.
    EXPECT_EQ(chamadas(), QStringList({"ecfStatusCupom()"}));
    EXPECT_FALSE(prg.Executed());
    EXPECT_EQ(erros, QStringList({"12:65:Em venda"}));
}

// A status whose date or time is garbled must not set the printer's clock to nonsense.
TEST_F(AliquotasTest, SchalterGarbledClockIsRefusedWithAMessage) {
    prg.SetECFModel(teSchalter30);
    // Hour 25 does not exist. The message gives the date before the time, the reverse of their
    // order in the status reply.
    gravador().responde("ecfStatusCupom", statusSchalter("253000", "15/10/06"));
    dialogs.answer(QStringLiteral("Data ou hora inválida no status da impressora: 15/10/06 253000"),
                   vcl::mrOk);
    EXPECT_FALSE(prg.HorarioVerao(QStringLiteral("S")));
    // Each number is within its usual range, but February has no 31st, so the date must be checked
    // against the calendar and not field by field.
    gravador().responde("ecfStatusCupom", statusSchalter("120000", "31/02/06"));
    dialogs.answer(QStringLiteral("Data ou hora inválida no status da impressora: 31/02/06 120000"),
                   vcl::mrOk);
    EXPECT_FALSE(prg.HorarioVerao(QStringLiteral("N")));
    // Two status requests, one for each attempt, and no ecfAcertaData.
    EXPECT_EQ(chamadas(), QStringList({"ecfStatusCupom()", "ecfStatusCupom()"}));
    EXPECT_FALSE(prg.Executed());
}

// A clock change the printer refuses shows the code's text and feeds no paper.
TEST_F(AliquotasTest, SchalterRefusedClockChangeFeedsNoPaper) {
    prg.SetECFModel(teSchalterSP);
    gravador().responde("ecfStatusCupom", statusSchalter("100000", "15/10/06"));
    // A return value other than 0 is the library's refusal; the number selects the text shown in
    // the dialog.
    gravador().responde("ecfAcertaData", 116);
    dialogs.answer(QStringLiteral("116:Ajuste somente de +/- 1 hora"), vcl::mrOk);
    EXPECT_FALSE(prg.HorarioVerao(QStringLiteral("S")));
    // The status and the refused clock change. A third call would be the ecfLineFeed that follows
    // a successful change.
    EXPECT_EQ(chamadas().size(), 2);
    EXPECT_FALSE(prg.Executed());
}

// ---- Currency symbol

TEST_F(AliquotasTest, MP20ProgramsTheCurrencySymbolCutToTwoCharacters) {
    for (TECFModel modelo : {teBematech, teBematechII}) {
        limpa();
        prg.SetECFModel(modelo);
        mp20();
        // Three characters go in and "R$" goes out: the symbol is cut to fit, not refused.
        EXPECT_TRUE(prg.ProgramaMoeda(QStringLiteral("R$X")));
        EXPECT_EQ(chamadas(), QStringList({"IniPortaStr(\"COM1\")", mp20Enviado("|01|R$|")}));
    }
}

TEST_F(AliquotasTest, CurrencySymbolRefusalsAndModelsWithoutAPath) {
    // These models refuse with an error carrying their own text, unlike the ones further down,
    // which just return false.
    const struct {
        TECFModel modelo;
        const char* mensagem;
    } recusas[] = {
        {teSweda, "Este Comando Não Pode Ser Executado em Modo Fiscal"},
        {teSchalterSP, "Comando Não Disponível na teSchalterSP"},
        {teYanco, "Somente sob INTERVENÇÃO TÉCNICA"},
    };
    for (const auto& r : recusas) {
        prg.SetECFModel(r.modelo);
        esperaInvalida([&] { prg.ProgramaMoeda(QStringLiteral("R$")); }, QString::fromUtf8(r.mensagem));
    }
    // With no printer selected the call counts as done, as it does for daylight saving and for
    // programming a rate.
    prg.SetECFModel(teNone);
    EXPECT_TRUE(prg.ProgramaMoeda(QStringLiteral("R$")));
    for (TECFModel modelo : {teSchalter30, teEpson, teElgin, teDaruma2}) {
        prg.SetECFModel(modelo);
        EXPECT_FALSE(prg.ProgramaMoeda(QStringLiteral("R$")));
    }
    // Checked once at the end, so it covers all the models above: none of them sent anything.
    EXPECT_TRUE(chamadas().isEmpty());
}

// ---- Programming a rate

struct CasoTaxa {
    // A rate in percent and the four digits expected in the command.
    float aliquota;
    const char* texto;
};

// The digits make each case name distinct, and the prefix keeps the name from starting with a
// number.
std::string nomeDe(const CasoTaxa& c) {
    return "Envia" + std::string(c.texto);
}

void PrintTo(const CasoTaxa& c, std::ostream* os) {
    *os << nomeDe(c);
}

class ProgramaAliquotaTexto : public AliquotasTabela<CasoTaxa> {};

// The rate goes out as four digits of hundredths of a percent.
TEST_P(ProgramaAliquotaTexto, SendsTheRateInHundredths) {
    prg.SetECFModel(teBematech);
    mp20();
    EXPECT_TRUE(prg.ProgramaAliquota(GetParam().aliquota));
    // The second logged call; the first opens the port. value() gives an empty string if the call
    // is missing, so the check fails cleanly instead of reading past the end.
    EXPECT_EQ(chamadas().value(1), mp20Enviado(QStringLiteral("|07|%1|").arg(GetParam().texto)));
}

// The rate is multiplied by 100, rounded and padded to four digits: 7 gives 0700, and 12.345 gives
// 1234.5 and so 1235. Rounding also matters for 99.99, whose nearest float lies slightly below it:
// cutting off the decimals would send 9998.
INSTANTIATE_TEST_SUITE_P(Taxas, ProgramaAliquotaTexto,
                         ::testing::Values(CasoTaxa{17.5f, "1750"}, CasoTaxa{99.99f, "9999"},
                                           CasoTaxa{7.0f, "0700"}, CasoTaxa{0.5f, "0050"},
                                           CasoTaxa{18.1f, "1810"}, CasoTaxa{12.345f, "1235"}),
                         [](const auto& info) { return nomeDe(info.param); });

// 100 % and more is refused before anything is sent, and so is a rate that rounds up to 100.00 % (its
// first four digits would otherwise program 10.00 %).
TEST_F(AliquotasTest, RatesOf100PercentAreRefusedOnEveryPath) {
    const QString limite = QStringLiteral("A Aliquota deve ser inferior a 100%");
    // teNone, which otherwise accepts any rate, and teSchalterSP and teYanco, which have refusals
    // of their own, all give the limit message here. The limit is therefore tested before the
    // model is looked at.
    for (TECFModel modelo : {teBematech, teSweda, teNone, teSchalterSP, teYanco}) {
        prg.SetECFModel(modelo);
        // 99.996 times 100 is 9999.6, which rounds to 10000, one digit more than the command has
        // room for.
        for (float v : {100.0f, 250.0f, 99.996f})
            esperaInvalida([&] { prg.ProgramaAliquota(v); }, limite);
    }
    // CadAliqSchalter is a separate way in and has to apply the same limit itself.
    for (float v : {100.0f, 99.999f})
        esperaInvalida([&] { prg.CadAliqSchalter(5, v); }, limite);
    EXPECT_TRUE(chamadas().isEmpty());
}

TEST_F(AliquotasTest, SchalterAndYancoRefuseToProgramARate) {
    // A rate of 17 passes the limit, so what is seen here is each model's own answer: the SP and
    // the Yanco refuse with a message, teNone reports success, and the rest return false.
    prg.SetECFModel(teSchalterSP);
    esperaInvalida([&] { prg.ProgramaAliquota(17); },
                   QStringLiteral("Para Impressora Schalter Utilize Função CadAliqSchalter"));
    prg.SetECFModel(teYanco);
    esperaInvalida([&] { prg.ProgramaAliquota(17); },
                   QStringLiteral("Cadastrar Alíquotas só sob INTERVENÇÃO TÉCNICA"));
    prg.SetECFModel(teNone);
    EXPECT_TRUE(prg.ProgramaAliquota(17));
    for (TECFModel modelo : {teSchalter30, teEpson, teDaruma, teUrano}) {
        prg.SetECFModel(modelo);
        EXPECT_FALSE(prg.ProgramaAliquota(17));
    }
    EXPECT_TRUE(chamadas().isEmpty());
}

// The Sweda reads its table first and programs the first free slot, the rate written twice.
TEST_F(AliquotasTest, SwedaProgramsTheFirstFreeSlot) {
    prg.SetECFModel(teSweda);
    // Each entry takes seven characters: "T", the two-digit slot and four digits of rate. In this
    // test and the next, the entries start after 48 characters in the first reply and after 7 in
    // the second.
    gravador().responde("Ordinal2", QByteArray(48, 'x') + "T011700T021200");
    // Slot 3 has its number but four blanks for the rate, which makes it the first free one
    // although slot 4 is taken.
    gravador().responde("Ordinal2", QByteArray(".+294xx") + "T03    T040500");
    EXPECT_TRUE(prg.ProgramaAliquota(18));
    // Two reads and then the write: slot T03, then "T", with 18 % as 1800 twice.
    EXPECT_EQ(chamadas(), QStringList({"Ordinal2(\"\\x1b.293}\")", "Ordinal2(\"\\x1b.294}\")",
                                       "Ordinal2(\"\\x1b.33T03T180018000000}\")"}));
}

// Slots 5 to 16 are never read on this model, so the fifth is free when the four read are taken.
TEST_F(AliquotasTest, SwedaWithItsFourReadSlotsTakenUsesTheFifth) {
    prg.SetECFModel(teSweda);
    gravador().responde("Ordinal2", QByteArray(48, 'x') + "T011700T021200");
    gravador().responde("Ordinal2", QByteArray(".+294xx") + "T030700T040500");
    EXPECT_TRUE(prg.ProgramaAliquota(25));
    // The third call, after the two reads of the table. All four slots read hold a rate, so T05 is
    // used.
    EXPECT_EQ(chamadas().value(2), "Ordinal2(\"\\x1b.33T05T250025000000}\")");
}

TEST_F(AliquotasTest, CadAliqSchalterLoadsTheSlotWhateverTheModel) {
    prg.SetECFModel(teNone);
    // Works with teNone selected, so this function calls the Schalter library without consulting
    // the model. The slot is passed as given and the rate as four digits.
    EXPECT_TRUE(prg.CadAliqSchalter(5, 18.0f));
    EXPECT_EQ(chamadas(), QStringList({"ecfCargaTabAliq(5, \"1800\")"}));
    EXPECT_TRUE(prg.Executed());

    // A code other than 0 means the table was not loaded: its text is shown, and both the result
    // and Executed turn false.
    gravador().responde("ecfCargaTabAliq", 106);
    dialogs.answer(QStringLiteral("106:Alteração de taxa não disponível"), vcl::mrOk);
    EXPECT_FALSE(prg.CadAliqSchalter(6, 7.0f));
    EXPECT_FALSE(prg.Executed());
}

// ---- Reading the rate table

struct CasoLeitura {
    // One model's reply to a reading of the rate table, with the calls, the table and the Executed
    // flag expected from it.
    const char* nome;
    TECFModel modelo;
    Prepara prepara;
    // An entry may end in "(*)" where the arguments are not compared; see confereChamadas.
    QStringList chamadas;
    TTabelaAliquotas tabela;
    bool executed;
};

class LeAliquotasPorModelo : public AliquotasTabela<CasoLeitura> {};

// Each model's reply read into the slots from its own positions.
TEST_P(LeAliquotasPorModelo, ReadsTheModelsReplyIntoTheTable) {
    const CasoLeitura& caso = GetParam();
    prg.SetECFModel(caso.modelo);
    // Starts at the opposite of the expected value, so the reading has to set the flag itself.
    prg.SetExecuted(!caso.executed);
    caso.prepara(gravador());
    TTabelaAliquotas t;
    // Filled with a value that no case expects, so a slot the reading fails to write shows up.
    // Empty slots must be set to 0, not just skipped.
    t.fill(99.0f);
    prg.LeAliquotas(t);
    confereChamadas(chamadas(), caso.chamadas);
    EXPECT_EQ(t, caso.tabela);
    EXPECT_EQ(prg.Executed(), caso.executed);
}

INSTANTIATE_TEST_SUITE_P(
    Modelos, LeAliquotasPorModelo,
    ::testing::Values(
        // Every "T", in either case, starts a rate two characters on.
        CasoLeitura{"Epson",
                    teEpson,
                    [](ecf::Gravador& g) {
                        // "T01700" is 17.00: the "T", one character passed over, then four digits.
                        // The lower-case "t00700" counts as well, and the trailing text adds
                        // nothing because it holds no "T".
                        g.preenche("EPSON_Obter_Tabela_Aliquotas", 0, QByteArray("T01700T01200t00700 fim"));
                    },
                    {QStringLiteral("EPSON_Obter_Tabela_Aliquotas(\"%1\")").arg(brancos(553)),
                     QStringLiteral("EPSON_Obter_Estado_Impressora(\"%1\")").arg(brancos(20))},
                    tabela({17, 12, 7}),
                    true},
        // Seven entries of seven characters, the rate from the third; blank entries are empty slots.
        CasoLeitura{"SwedaS7000",
                    teSwedaS7000,
                    [](ecf::Gravador& g) {
                        // "011700;" is slot 01, rate 1700 and a separator. Slot 3 has a number but
                        // no rate and slot 5 is blank throughout; both give 0, and the rates after
                        // them keep their own slots.
                        g.preenche("ECF_LerAliquotasComIndice", 0,
                                   QByteArray("011700;021200;03    ;040500;") + QByteArray(7, ' ') +
                                       "061800;071250;");
                    },
                    {"ECF_LerAliquotasComIndice(*)"},
                    tabela({17, 12, 0, 5, 0, 18, 12.5f}),
                    true},
        CasoLeitura{
            "SwedaST200",
            teSwedaST200,
            [](ecf::Gravador& g) { g.preenche("ECF_LerAliquotasComIndice", 0, QByteArray("T11700;")); },
            {"ECF_LerAliquotasComIndice(*)"},
            tabela({17}),
            true},
        // Four-digit groups until the first that is no number, later groups not read.
        CasoLeitura{"SwedaST120",
                    teSwedaST120,
                    [](ecf::Gravador& g) { st120Bloco(g, "D0004", "1700120005000725ABCD1800"); },
                    {"ECFWriteSerial(\"*34|D4\", 6, \"serial\")", "ECFReadSerial(*)", "ECFReadSerial(*)"},
                    tabela({17, 12, 5, 7.25f}),
                    true},
        // Every comma ends a rate; one more follows the last comma.
        CasoLeitura{"Bematech2100",
                    teBematech2100,
                    [](ecf::Gravador& g) {
                        // A return of 1 means success for this library; the refusal case below
                        // answers 0.
                        g.padrao("Bematech_FI_RetornoAliquotas", 1);
                        g.preenche("Bematech_FI_RetornoAliquotas", 0, QByteArray("1700,1200,0500"));
                    },
                    {QStringLiteral("Bematech_FI_RetornoAliquotas(\"%1\")").arg(QString(79, '0'))},
                    tabela({17, 12, 5}),
                    true},
        // A refused read is no table the coupon screen can use.
        CasoLeitura{"Bematech2100Recusa",
                    teBematech2100,
                    [](ecf::Gravador& g) { g.padrao("Bematech_FI_RetornoAliquotas", 0); },
                    {"Bematech_FI_RetornoAliquotas(*)"},
                    tabela({}),
                    false},
        CasoLeitura{"Elgin",
                    teElgin,
                    [](ecf::Gravador& g) {
                        g.padrao("Elgin_RetornoAliquotas", 1);
                        // The rates begin after the five characters of "ALIQ:" and come every five
                        // characters. Eight groups are sent but only seven reach the table, so the
                        // 99.00 at the end must not appear.
                        g.preenche("Elgin_RetornoAliquotas", 0,
                                   QByteArray("ALIQ:1700,1200,    ,0500,0700,1800,2500,9900"));
                    },
                    {QStringLiteral("Elgin_RetornoAliquotas(\"%1\")").arg(brancos(79))},
                    tabela({17, 12, 0, 5, 7, 18, 25}),
                    true},
        // Rates at characters 4, 9, 14 and 19 of the second reply; "//" is an empty slot.
        CasoLeitura{"Daruma",
                    teDaruma,
                    [](ecf::Gravador& g) {
                        // The first reply holds no rates. The model asks twice, and the table must
                        // come from the second answer alone.
                        g.preenche("DAR_Resposta", 0, QByteArray(":0000000"));
                        // The rates are whole percents in two digits: character 4 starts "17",
                        // read as 17.00.
                        g.preenche("DAR_Resposta", 0, QByteArray("ALQ17ALQ12ALQ//ALQ05"));
                    },
                    {"DAR_LeAliquotas(\"1\")", QStringLiteral("DAR_Resposta(\"%1\", 9)").arg(brancos(9)),
                     "DAR_LeAliquotas(\"1\")", QStringLiteral("DAR_Resposta(\"%1\", 99)").arg(brancos(100))},
                    tabela({17, 12, 0, 5}),
                    true},
        // A rate whose fourth character is not "0" (17,25) is read as an empty slot.
        CasoLeitura{"Daruma2", teDaruma2,
                    [](ecf::Gravador& g) {
                        g.padrao("Daruma_FI_RetornoAliquotas", 1);
                        // The groups are five characters apart. 1700, 0700 and 1200 are taken, and
                        // the slot of 1725 stays 0 without moving the later ones up.
                        g.preenche("Daruma_FI_RetornoAliquotas", 0, QByteArray("1700 1725 0700 1200"));
                        // The reading is followed by the printer-status calls in statusDaruma,
                        // which need an answer of their own.
                        g.preenche("Daruma_FI_RetornoImpressora", 0, 6);
                    },
                    QStringList{QStringLiteral("Daruma_FI_RetornoAliquotas(\"%1\")").arg(brancos(79))} +
                        statusDaruma,
                    tabela({17, 0, 7, 12}), true},
        CasoLeitura{"Schalter30",
                    teSchalter30,
                    [](ecf::Gravador& g) {
                        // The library counts slots from 0 and the table from 1, so the answer to
                        // ecfStatusAliquotas(0) goes into slot 1. The two digits in front are the
                        // slot number and the rate follows them.
                        g.responde("ecfStatusAliquotas", QByteArray("0117,00"));
                        g.responde("ecfStatusAliquotas", QByteArray("02  ,  "));
                        // A refusal for one slot leaves that slot empty, although the text
                        // contains something that looks like a rate. The reading goes on to the
                        // next slot, and Executed still ends up true.
                        g.responde("ecfStatusAliquotas", QByteArray("Erro: 92 12,00"));
                        g.responde("ecfStatusAliquotas", QByteArray("0407,50"));
                    },
                    {"ecfStatusAliquotas(0)", "ecfStatusAliquotas(1)", "ecfStatusAliquotas(2)",
                     "ecfStatusAliquotas(3)", "ecfStatusAliquotas(4)", "ecfStatusAliquotas(5)",
                     "ecfStatusAliquotas(6)", "ecfStatusAliquotas(7)", "ecfStatusAliquotas(8)",
                     "ecfStatusAliquotas(9)", "ecfStatusAliquotas(10)", "ecfStatusAliquotas(11)",
                     "ecfStatusAliquotas(12)", "ecfStatusAliquotas(13)", "ecfStatusAliquotas(14)",
                     "ecfStatusAliquotas(15)"},
                    tabela({17, 0, 0, 7.5f}),
                    true},
        CasoLeitura{"SchalterSP",
                    teSchalterSP,
                    [](ecf::Gravador& g) { g.responde("ecfLeituraXSerial", schalterSP()); },
                    {"ecfLeituraXSerial()"},
                    tabela({17, 12, 0, 0, 0, 0, 0, 0, 0, 7}),
                    true},
        CasoLeitura{"SchalterSPRecusa",
                    teSchalterSP,
                    [](ecf::Gravador& g) { g.responde("ecfLeituraXSerial", QByteArray("Erro:92")); },
                    {"ecfLeituraXSerial()"},
                    tabela({}),
                    false},
        // The two replies joined; blank groups are empty slots.
        CasoLeitura{"Sweda",
                    teSweda,
                    [](ecf::Gravador& g) {
                        // Two blanks precede T01 here, while in the programming tests it follows
                        // the 48 characters directly; both forms must give slot 1.
                        g.responde("Ordinal2",
                                   QByteArray(48, 'x') + "  T011700T021200  " + QByteArray(50, ' ') + "#");
                        g.responde("Ordinal2", QByteArray(".+294xx") + "T03    T040500   ");
                    },
                    {"Ordinal2(\"\\x1b.293}\")", "Ordinal2(\"\\x1b.294}\")"},
                    tabela({17, 12, 0, 5}),
                    true}),
    [](const auto& info) { return std::string(info.param.nome); });

// A driver library's refused read tells the coupon screen no rates were loaded, after the library's
// message, instead of leaving Executed as an earlier command set it.
TEST_F(AliquotasTest, RefusedDriverLibraryReadsLeaveExecutedFalse) {
    const struct {
        TECFModel modelo;
        const char* funcao;
        // What counts as a refusal differs by library: 1 for the Epson, 0 or a negative number for
        // the others.
        int retorno;
        // Whether the refusal opens a dialog; the Daruma2 reading fails silently.
        bool mensagem;
    } casos[] = {
        {teEpson, "EPSON_Obter_Tabela_Aliquotas", 1, true},
        {teElgin, "Elgin_RetornoAliquotas", 0, true},
        {teDaruma2, "Daruma_FI_RetornoAliquotas", 0, false},
        {teBematech2100, "Bematech_FI_RetornoAliquotas", -6, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.funcao);
        prg.SetECFModel(c.modelo);
        // Set to true for each model, so that a reading which returns early without touching the
        // flag is caught.
        prg.SetExecuted(true);
        gravador().responde(QString::fromLatin1(c.funcao), c.retorno);
        if (c.mensagem) dialogs.answer(vcl::mrOk);
        TTabelaAliquotas t{};
        prg.LeAliquotas(t);
        EXPECT_FALSE(prg.Executed());
    }
    // An answer is queued only where a dialog is expected, so none left over means each of those
    // dialogs did open.
    EXPECT_EQ(dialogs.pending(), 0);
}

// Without a printer the table is empty and Executed keeps what the last operation left.
TEST_F(AliquotasTest, NoneGivesAnEmptyTableAndLeavesExecuted) {
    prg.SetECFModel(teNone);
    // Tried with both values: one alone could not tell "left as it was" from "set to that value".
    for (bool antes : {true, false}) {
        prg.SetExecuted(antes);
        TTabelaAliquotas t;
        t.fill(99.0f);
        prg.LeAliquotas(t);
        EXPECT_EQ(t, tabela({}));
        EXPECT_EQ(prg.Executed(), antes);
    }
    EXPECT_TRUE(chamadas().isEmpty());
}

// The MP-20 pair: the count, then four-digit groups from the data of MP20FI.RET.
TEST_F(AliquotasTest, MP20ReadsTheCountAndTheRatesFromItsReplyFile) {
    for (TECFModel modelo : {teBematech, teBematechII}) {
        limpa();
        prg.SetECFModel(modelo);
        // "03" is the count, followed by 1700, 1200 and 0725, that is 17, 12 and 7.25.
        mp20(QStringLiteral("03170012000725"));
        TTabelaAliquotas t;
        t.fill(99.0f);
        prg.LeAliquotas(t);
        EXPECT_EQ(chamadas(), QStringList({"IniPortaStr(\"COM1\")", mp20Enviado("|26|")}));
        // This model also puts the count, here 3, into entry 0.
        EXPECT_EQ(t, tabela({17, 12, 7.25f}, 3));
        EXPECT_TRUE(prg.Executed());
    }
}

TEST_F(AliquotasTest, MP20CountAbove16FillsSixteenSlots) {
    prg.SetECFModel(teBematech);
    QString dados = QStringLiteral("20");
    // Rate i is i percent: "0100", "0200" and so on up to "2000".
    for (int i = 1; i <= 20; ++i)
        dados += QString::number(i * 100).rightJustified(4, '0');
    mp20(dados);
    TTabelaAliquotas t{};
    prg.LeAliquotas(t);
    // Entry 0 keeps the count the printer reported, though only 16 rates are stored. Code that
    // loops up to t[0] must limit itself to the slots that exist.
    EXPECT_EQ(t[0], 20.0f);
    EXPECT_EQ(t[16], 16.0f);
}

// The reading lost on the way (no reply file) or refused leaves an empty table and Executed False.
TEST_F(AliquotasTest, MP20FailedReadingLeavesAnEmptyTable) {
    prg.SetECFModel(teBematech);
    mp20(QStringLiteral("0117"));
    // The command itself is accepted; only the file that should hold its answer is gone, which is
    // reported in a dialog.
    QFile::remove(arquivo(QStringLiteral("MP20FI.RET")));
    dialogs.answer(vcl::mrOk);
    TTabelaAliquotas t;
    t.fill(99.0f);
    prg.LeAliquotas(t);
    EXPECT_EQ(t, tabela({}));
    EXPECT_FALSE(prg.Executed());

    // The file is back, but its first two characters are no number. Without a count the rate after
    // them must not be used.
    escreve(QStringLiteral("MP20FI.RET"), {QStringLiteral("xx1700")});
    t.fill(99.0f);
    prg.LeAliquotas(t);
    EXPECT_EQ(t, tabela({}));
    EXPECT_FALSE(prg.Executed());

    // This time the command itself is refused. The table is filled with 99 again before each
    // reading, so every kind of failure has to clear it anew.
    gravador().responde("FormataTX", 1);
    t.fill(99.0f);
    prg.LeAliquotas(t);
    EXPECT_EQ(t, tabela({}));
    EXPECT_FALSE(prg.Executed());
}

TEST_F(AliquotasTest, YancoReadsSixteenRatesFromItsStatusFile) {
    prg.SetECFModel(teYanco);
    QString dados;
    // Each entry is "T" and four digits, here whole percents: "T0100" is 1 % and "T1600" is 16 %.
    for (int i = 1; i <= 16; ++i)
        dados += QLatin1Char('T') + QString::number(i).rightJustified(2, '0') + "00";
    yanco({"00", dados});
    TTabelaAliquotas t{};
    prg.LeAliquotas(t);
    EXPECT_EQ(yancoEnviado(), QStringList({"2E"}));
    EXPECT_EQ(t[1], 1.0f);
    EXPECT_EQ(t[16], 16.0f);
    EXPECT_TRUE(prg.Executed());
}

// A refusal in Y8000.STS is no table.
TEST_F(AliquotasTest, YancoRefusalLeavesAnEmptyTable) {
    prg.SetECFModel(teYanco);
    // "50" stands where the successful reading has its sixteen entries, so nothing may be taken
    // from it as a rate.
    yanco({"00", "50"});
    TTabelaAliquotas t;
    t.fill(99.0f);
    prg.LeAliquotas(t);
    EXPECT_EQ(t, tabela({}));
    EXPECT_FALSE(prg.Executed());
}

// When the ST120 does not answer, the table and Executed are left as they were.
TEST_F(AliquotasTest, SwedaST120FailedExchangeLeavesTheTable) {
    prg.SetECFModel(teSwedaST120);
    prg.SetExecuted(true);
    gravador().responde("ECFWriteSerial", 5);
    dialogs.answer(QStringLiteral("Erro no envio do comando"), vcl::mrOk);
    // Filled with real rates to show that this failure, unlike those of the MP-20 and the Yanco,
    // leaves an earlier table usable. Executed stays true for the same reason.
    TTabelaAliquotas t = tabela({17, 12});
    prg.LeAliquotas(t);
    EXPECT_EQ(t, tabela({17, 12}));
    EXPECT_TRUE(prg.Executed());
}

// ---- The Urano models' hand-kept file

TEST_F(AliquotasTest, UranoReadsTheFirstSixteenRatesSkippingEmptyLines) {
    // Also covers blanks around a number and a number without decimals; the decimal sign is a
    // comma.
    QStringList linhas{"17,00", "", "  12,00  ", "7"};
    // The lines above hold three rates, so the first thirteen of these sixteen, 20,50 to 32,50,
    // fill slots 4 to 16 and the last three are left out.
    for (int i = 0; i < 16; ++i)
        linhas << QString::number(20 + i) + ",50";
    ASSERT_TRUE(win::writeTextFile(arquivoAliquotas(), linhas));
    for (TECFModel modelo : {teUrano, teUrano2EFC, teUrano1EFC}) {
        prg.SetECFModel(modelo);
        prg.SetExecuted(false);
        TTabelaAliquotas t;
        t.fill(99.0f);
        prg.LeAliquotas(t);
        EXPECT_EQ(t, tabela({17, 12, 7, 20.5f, 21.5f, 22.5f, 23.5f, 24.5f, 25.5f, 26.5f, 27.5f, 28.5f, 29.5f,
                             30.5f, 31.5f, 32.5f}));
        EXPECT_TRUE(prg.Executed());
    }
    EXPECT_TRUE(chamadas().isEmpty());
}

// Only the lines used are read: a bad line after the sixteenth rate is never looked at.
TEST_F(AliquotasTest, UranoIgnoresLinesAfterTheSixteenthRate) {
    QStringList linhas;
    for (int i = 0; i < 16; ++i)
        linhas << QStringLiteral("18,00");
    // No dialog answer is queued: a message about this line would mean that it had been read.
    linhas << QStringLiteral("lixo");
    ASSERT_TRUE(win::writeTextFile(arquivoAliquotas(), linhas));
    prg.SetECFModel(teUrano);
    TTabelaAliquotas t{};
    prg.LeAliquotas(t);
    EXPECT_EQ(t[16], 18.0f);
    EXPECT_TRUE(prg.Executed());
}

TEST_F(AliquotasTest, UranoMissingFileAsksForItAndFails) {
    prg.SetECFModel(teUrano);
    prg.SetExecuted(true);
    // The test writes no file, so the reading has to ask for it. The message shows the Windows
    // path the user knows, not the host path behind it.
    dialogs.answer(QStringLiteral("Configure as aliquotas no arquivo: \rc:\\Sistema\\Aliquotas.txt"),
                   vcl::mrOk);
    TTabelaAliquotas t;
    t.fill(99.0f);
    prg.LeAliquotas(t);
    EXPECT_EQ(t, tabela({}));
    EXPECT_FALSE(prg.Executed());
}

// A line that is no number names itself and leaves an empty table, instead of stopping the reading with an
// escaping conversion error.
TEST_F(AliquotasTest, UranoLineThatIsNoNumberIsNamedAndFails) {
    ASSERT_TRUE(win::writeTextFile(arquivoAliquotas(), {"17,00", "", "12%"}));
    prg.SetECFModel(teUrano1EFC);
    prg.SetExecuted(true);
    dialogs.answer(
        QStringLiteral("Alíquota inválida na linha 3 do arquivo c:\\Sistema\\Aliquotas.txt: \"12%\""),
        vcl::mrOk);
    TTabelaAliquotas t;
    t.fill(99.0f);
    prg.LeAliquotas(t);
    EXPECT_EQ(t, tabela({}));
    EXPECT_FALSE(prg.Executed());
}

// ---- Sweda ST120 payment-form names

TEST_F(AliquotasTest, SwedaST120NamesGetTheirPositionAndEmptyOnesStayEmpty) {
    prg.SetECFModel(teSwedaST120);
    // Twenty names of 21 bytes each; a field left as null bytes is an empty name.
    QByteArray nomes(420, '\0');
    nomes.replace(0, 8, "DINHEIRO");
    // Offset 2 * 21 is the third field, so the name gets position 03 although the second is empty.
    // Positions follow the field, not the number of names found.
    nomes.replace(2 * 21, 6, "CHEQUE");
    // This name fills all 21 bytes, leaving no null byte to end it, so the field width has to mark
    // its end.
    nomes.replace(19 * 21, 21, "CARTAO DE CREDITO 123");
    st120Bloco(gravador(), "B0004", nomes);
    TNomesST120 lista;
    // Old names in all entries show that the reading clears the empty ones and entry 0, not just
    // the ones it finds.
    lista.fill(QStringLiteral("antigo"));
    prg.LeNomesST120(lista);
    EXPECT_EQ(chamadas().value(0), "ECFWriteSerial(\"*34|B4\", 6, \"serial\")");
    TNomesST120 esperado{};
    esperado[1] = QStringLiteral("01-DINHEIRO");
    esperado[3] = QStringLiteral("03-CHEQUE");
    esperado[20] = QStringLiteral("20-CARTAO DE CREDITO 123");
    EXPECT_EQ(lista, esperado);
}

TEST_F(AliquotasTest, SwedaST120NamesUnchangedWhenThePrinterRefuses) {
    // A minus where the successful reply has a plus marks the refusal, and the four digits after
    // it appear in the message.
    const QByteArray recusa = QByteArray("\x02") + "34-0058";
    gravador().responde(QStringLiteral("ECFReadSerial"), int(recusa.size()));
    gravador().preenche(QStringLiteral("ECFReadSerial"), 0, recusa);
    dialogs.answer(QStringLiteral("Erro: 0058"), vcl::mrOk);
    TNomesST120 lista;
    lista.fill(QStringLiteral("antigo"));
    prg.LeNomesST120(lista);
    // One name and entry 0 are enough here: the successful reading would have replaced both.
    EXPECT_EQ(lista[5], "antigo");
    EXPECT_EQ(lista[0], "antigo");
}

} // namespace unidade_aliquotas_test
