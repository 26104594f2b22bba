// Input checks and text helpers, interest on late titles, the cost price in code letters and the
// program's clock.
#include "core/Validac.h"
#include "core/SharedTables.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QThread>
#include <limits>

using namespace core;

namespace {

TEST(Juros, SimpleAndCompounded) {
    const struct {
        const char *venc, *pagto, *valor;
        double taxa;
        int carencia;
        const char* juros;
    } simples[] = {
        {"01/03/2026", "11/03/2026", "100,00", 0.33, 0, "3,30"},
        {"01/03/2026", "05/03/2026", "100,00", 0.33, 5, "0,00"}, // within the grace days
        {"01/03/2026", "20/02/2026", "100,00", 0.33, 0, "0,00"}, // paid before the due date
        {"01/03/2026", "11/03/2026", "100,00", 0.33, 5, "1,65"},
        {"28/02/2026", "01/03/2026", "1234,56", 1, 0, "12,35"},
    };
    for (const auto& c : simples)
        EXPECT_EQ(CalculaJuros(c.venc, c.pagto, c.valor, c.taxa, c.carencia), c.juros)
            << c.venc << " " << c.pagto;
    EXPECT_EQ(CalculaJurosCompostos("01/03/2026", "03/03/2026", "1000,00", 1), "20,10");
    EXPECT_EQ(CalculaJurosCompostos("01/03/2026", "01/03/2026", "1000,00", 1), "0,00");
    EXPECT_THROW(CalculaJuros("31/02/2026", "01/03/2026", "1,00", 1, 0), Exception);
}

// Each day's interest is the running amount times the rate rounded half to even on its decimal reading,
// as the money type rounds: checked day by day against that rounding, with amounts and rates that land
// on halves (1.50, 2.50 ten-thousandths) and beside them.
TEST(Juros, CompostosArredondamCadaDiaComoAMoeda) {
    struct Caso {
        qint64 valor;
        double taxa;
    };
    const Caso casos[] = {{150, 1},      {250, 1},  {10000, 0.015}, {10000, 0.025},    {1234567, 0.033},
                          {99999, 0.05}, {-150, 1}, {3, 50},        {12345678900, 0.1}};
    for (const Caso& c : casos) {
        qint64 corrente = c.valor, total = 0;
        for (int dias = 0; dias <= 60; ++dias) {
            EXPECT_EQ(JurosCompostosDezMilesimos(c.valor, dias, c.taxa), total) << c.valor << " " << dias;
            const qint64 hoje = rtl::Round(c.taxa * double(corrente) / 100.0);
            total += hoje;
            corrente += hoje;
        }
    }
}

// Interest past the Currency range is an error, never a wrapped-around amount: ten years at 1 % a day
// compounded, and simple interest on an amount near the limit.
TEST(Juros, TooLargeForTheCurrencyIsRefused) {
    const auto mensagem = [](auto&& calcula) {
        try {
            calcula();
        } catch (const Exception& e) {
            return e.message();
        }
        return QString();
    };
    const QString limite = "Juros grandes demais: o valor calculado passa de 922.337.203.685.477,58";
    EXPECT_EQ(mensagem([] { CalculaJurosCompostos("01/01/2016", "01/01/2026", "1000,00", 1); }), limite);
    EXPECT_EQ(mensagem([] { CalculaJuros("01/01/2016", "01/01/2026", "900000000000000,00", 1, 0); }), limite);
    // A long period that stays within the range still gives its amount.
    EXPECT_EQ(CalculaJurosCompostos("01/01/2025", "01/01/2026", "1000,00", 0.01), "37,17");
}

TEST(CodificaCusto, DigitsBecomeLettersOfTheCodeWord) {
    EXPECT_EQ(CodificaCusto("12,50", "ABCDEFGHIJ"), "AB,EJ");
    EXPECT_EQ(CodificaCusto("1.234,09", "PERNAMBUCO"), "P.ERN,OC");
}

class RelogioTest : public testsupport::RootTest {
protected:
    void TearDown() override { win::Clock::resetOffset(); }
};

TEST_F(RelogioTest, SetsTheProgramsClockKeepingTheSeconds) {
    // Away from a minute's end, so the seconds kept cannot roll the minute over while the test runs (on a
    // busy machine a second or two may pass between the reads).
    while (win::Clock::now().time().second() >= 55)
        QThread::msleep(200);
    const int segundos = win::Clock::now().time().second();
    ASSERT_TRUE(AcertaRelogio(2025, 6, 15, 14, 30));
    const QDateTime agora = win::Clock::now();
    EXPECT_EQ(agora.date(), QDate(2025, 6, 15));
    EXPECT_EQ(agora.time().hour(), 14);
    EXPECT_EQ(agora.time().minute(), 30);
    const qint64 passou = QDateTime(QDate(2025, 6, 15), QTime(14, 30, segundos)).secsTo(agora);
    EXPECT_GE(passou, 0);
    EXPECT_LE(passou, 4);
    EXPECT_FALSE(AcertaRelogio(2025, 2, 30, 10, 0));
    EXPECT_EQ(win::Clock::now().date(), QDate(2025, 6, 15));
}

// ---------------------------------------------------------------- input checks

using ValidacRelogioTest = RelogioTest;

TEST_F(ValidacRelogioTest, HoraAtualReadsTheProgramsClock) {
    ASSERT_TRUE(AcertaRelogio(2025, 6, 15, 9, 5));
    const QString hora = HoraAtual();
    EXPECT_TRUE(QRegularExpression("^09:0[56]:\\d\\d$").match(hora).hasMatch()) << hora.toStdString();
}

TEST(ValidacNumero, OnlyTheConversionDecides) {
    const struct {
        const char* texto;
        bool inteiro, real;
    } casos[] = {
        {"123", true, true},
        {"-2147483648", true, true},
        {"2147483648", false, true}, // beyond 32 bits is
                                     // still a number
        {" 42 ", true, true},
        {"12,5", false, true},
        {"1.234,56", false, true},
        {"", false, false},
        {"12a", false, false},
        {"1,2,3", false, false},
        {"-", false, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ValidaInteiro(c.texto), c.inteiro) << c.texto;
        EXPECT_EQ(ValidaReal(c.texto), c.real) << c.texto;
    }
}

TEST(ValidacData, SixOrEightDigitsOfARealDay) {
    const struct {
        const char* texto;
        bool ok;
    } casos[] = {
        {"01022003", true},    {"01/02/2003", true},   {"010203", true},    // 1 February 1903
        {"01/02/03", true},    {"29/02/2004", true},   {"29/02/00", false}, // 1900 is no leap year
        {"29022000", true},    {"1/2/2003", false},                         // 122003 reads as month 20
        {"31/04/2005", false}, {"00/01/2005", false},  {"", false},
        {"/", false},          {"01/02/203", false},   // seven digits
        {"01-02-2003", false}, {" 1/02/2003", false},  // a blank is not a digit
        {"ab/cd/efgh", false}, {"01//02//2003", true}, // every separator goes, wherever it stands
        {"0102031", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaData(c.texto), c.ok) << c.texto;
}

TEST(ValidacUF, EmptyOrOneOfTheStateCodes) {
    for (const char* uf : {"", "SP", "rs", "Df", "FN", "RO", "to"})
        EXPECT_TRUE(ValidaUF(uf)) << uf;
    for (const char* uf : {"S", "SPMG", "PM", " SP", "XX", "S P"})
        EXPECT_FALSE(ValidaUF(uf)) << uf;
}

TEST(ValidacDocumento, CnpjCheckDigits) {
    const struct {
        const char* texto;
        bool ok;
    } casos[] = {
        {"", true},
        {"11222333000181", true},
        {"10000000000307", true},      // first check digit from a remainder of 0
        {"10000000000900", true},      // from a remainder of 1: 0, not 10
        {"11222333000182", false},     // second check digit wrong
        {"11222333000171", false},     // first check digit wrong
        {"11.222.333/0001-81", false}, // written with its marks: wrong length
        {"1122233300018", false},
        {"112223330001811", false},
        {"1122233300018A", false}, // a letter in a check digit
        {"A1222333000181", false},
        {"11222333O00181", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCGC(c.texto), c.ok) << c.texto;
}

TEST(ValidacDocumento, CpfCheckDigits) {
    const struct {
        const char* texto;
        bool ok;
    } casos[] = {
        {"", true},
        {"52998224725", true},
        {"10000000604", true}, // first check digit from a remainder of 0
        {"10000000108", true}, // from a remainder of 1: 0, not 10
        {"11111111111", true}, // one repeated digit that satisfies the rule
        {"00000000000", true},
        {"52998224726", false},
        {"52998224715", false},
        {"529.982.247-25", false}, // written with its points and dash
        {"5299822472", false},
        {"5299822472A", false},
        {"52998224 25", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCPF(c.texto), c.ok) << c.texto;
}

// ---------------------------------------------------------------- text helpers

TEST(ValidacTexto, BlanksAndCharactersRemoved) {
    EXPECT_EQ(TiraBrancos(" 1 2  3 "), "123");
    EXPECT_EQ(TiraBrancos(""), "");
    EXPECT_EQ(TiraBrancosDireita("  ab c   "), "  ab c");
    EXPECT_EQ(TiraBrancosDireita("   "), "");
    EXPECT_EQ(TiraBrancosDireita("x\t"), "x\t"); // only blanks
    const struct {
        const char *texto, *caracter, *resultado;
    } casos[] = {
        {"1..2", ".", "12"}, // adjacent matches
        {"1.234.567,89", ".", "1234567,89"},
        {"...", ".", ""},
        {"abc", "x", "abc"},
        {"a-b", "", "a-b"}, // no single character given: nothing matches
        {"a-b", "-b", "a-b"},
        {"ÁguaÁ", "Á", "gua"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TiraCaracter(QString::fromUtf8(c.texto), QString::fromUtf8(c.caracter)),
                  QString::fromUtf8(c.resultado))
            << c.texto;
}

TEST(ValidacTexto, PreencheZerosPadsAFixedDecimalText) {
    const struct {
        double valor;
        int largura, decimais;
        const char* resultado;
    } casos[] = {
        {12.5, 10, 2, "0000012.50"},
        {-12.5, 9, 2, "000-12.50"}, // the sign stays after the zeros
        {7, 2, 0, "07"},
        {7, 6, -1, "000007"},
        {123456.789, 5, 2, "123456.79"}, // longer than the width: whole
        {1.005, 6, 2, "001.01"},         // rounded half away from zero
        {0.125, 0, 2, "0.13"},
        {1234567.5, 12, 1, "0001234567.5"}, // no thousands marks
        {0, 4, 3, "0.000"},
        {123, 6, 0, "000123"}, // a nota number
        {1234567, 6, 0, "1234567"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PreencheZeros(c.valor, c.largura, c.decimais), c.resultado) << c.valor;
}

// ---------------------------------------------------------------- required registered code

class ValidacCadastroTest : public testsupport::RootTest {
protected:
    void SetUp() override {
        declareSharedTables();
        clientes.SetTableName("ACADCLIE.DB");
        clientes.Open();
        for (const char* codigo : {"000012", "123456"}) {
            clientes.Append();
            clientes.FieldByName("CODIGO").SetAsString(codigo);
            clientes.Post();
        }
        nota.SetTableName("VENDDEVO.DB");
        nota.Open();
        nota.Append();
        nota.FieldByName("CONTROLE").SetAsInteger(1);
        nota.FieldByName("COD_CLIENTE").SetAsString("999999");
        nota.Post();
    }
    bool valida(const QString& codigo, int largura = 6, bool opcional = false) {
        return ValidaCadastro(clientes, nota, largura, "CODIGO", "Cliente", codigo, "COD_CLIENTE", opcional);
    }
    QString gravado() const { return nota.FieldByName("COD_CLIENTE").AsString(); }

    testsupport::ScriptedDialogs dialogs;
    bde::Table clientes, nota;
};

TEST_F(ValidacCadastroTest, CodeOfAnotherWidthIsWrittenPaddedOrCutBeforeTheSearch) {
    const struct {
        const char* codigo;
        int largura;
        bool ok;
        const char* aviso;   // nullptr: no box
        const char* gravado; // the data field afterwards
        bool emEdicao;
    } casos[] = {
        {"12", 6, true, nullptr, "000012", true},
        {"1234567", 6, true, nullptr, "123456", true},
        {"000012", 6, true, nullptr, "999999", false}, // right width: the field is left alone
        {"13", 6, false, "Não Cadastrado. Cliente:000013.", "000013", true},
        {"12", 0, false, "Não Cadastrado. Cliente:12.", "999999", false}, // width 0: searched as typed
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        if (c.aviso) dialogs.answer(QString::fromUtf8(c.aviso), vcl::mrOk);
        EXPECT_EQ(valida(c.codigo, c.largura), c.ok);
        EXPECT_EQ(gravado(), c.gravado);
        EXPECT_EQ(nota.State() == bde::DataSetState::Edit, c.emEdicao);
        EXPECT_EQ(dialogs.pending(), 0);
        nota.Cancel();
    }
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].type, vcl::mtWarning);
    EXPECT_EQ(dialogs.shown()[0].buttons, vcl::mbOK);
}

TEST_F(ValidacCadastroTest, EmptyCodeIsWarnedUnlessOptional) {
    EXPECT_TRUE(valida("", 6, true));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    dialogs.answer("Dado Obrigatório.(Cliente)", vcl::mrOk);
    EXPECT_FALSE(valida("", 6, false));
    EXPECT_EQ(gravado(), "999999");
    EXPECT_EQ(nota.State(), bde::DataSetState::Browse);
}

TEST_F(ValidacCadastroTest, RowBeingInsertedStaysInInsert) {
    nota.Append();
    nota.FieldByName("CONTROLE").SetAsInteger(2);
    EXPECT_TRUE(valida("12"));
    EXPECT_EQ(nota.State(), bde::DataSetState::Insert);
    EXPECT_EQ(gravado(), "000012");
    nota.Cancel();
    EXPECT_EQ(nota.RecordCount(), 1);
}

TEST_F(ValidacCadastroTest, UnknownFieldNameIsAProgramErrorNotAWarning) {
    EXPECT_THROW(ValidaCadastro(clientes, nota, 6, "CODIGOX", "Cliente", "12", "COD_CLIENTE", false),
                 Exception);
    EXPECT_THROW(ValidaCadastro(clientes, nota, 6, "CODIGO;NOMEX", "Cliente", "12", "COD_CLIENTE"),
                 Exception);
    EXPECT_THROW(ValidaCadastro(clientes, nota, 6, "CODIGO", "Cliente", "12", "COD_CLI"), Exception);
    EXPECT_THROW(ValidaCadastro(clientes, nota, 6, "CODIGO", "Cliente", "", "", true), Exception);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(nota.State(), bde::DataSetState::Browse);
    EXPECT_EQ(gravado(), "999999");
}

} // namespace
