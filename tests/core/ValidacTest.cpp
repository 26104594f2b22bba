// Interest on late titles, the cost price in code letters and the program's clock.
#include "core/CoreErrors.h"
#include "core/Validac.h"
#include "platform/win/Clock.h"
#include "support/TestRoot.h"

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
        {"01/03/2026", "05/03/2026", "100,00", 0.33, 5, "0,00"},   // within the grace days
        {"01/03/2026", "20/02/2026", "100,00", 0.33, 0, "0,00"},   // paid before the due date
        {"01/03/2026", "11/03/2026", "100,00", 0.33, 5, "1,65"},
        {"28/02/2026", "01/03/2026", "1234,56", 1, 0, "12,35"},
    };
    for (const auto& c : simples)
        EXPECT_EQ(CalculaJuros(c.venc, c.pagto, c.valor, c.taxa, c.carencia), c.juros) << c.venc << " " << c.pagto;
    EXPECT_EQ(CalculaJurosCompostos("01/03/2026", "03/03/2026", "1000,00", 1), "20,10");
    EXPECT_EQ(CalculaJurosCompostos("01/03/2026", "01/03/2026", "1000,00", 1), "0,00");
    EXPECT_THROW(CalculaJuros("31/02/2026", "01/03/2026", "1,00", 1, 0), Exception);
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
    const int segundos = win::Clock::now().time().second();
    ASSERT_TRUE(AcertaRelogio(2025, 6, 15, 14, 30));
    const QDateTime agora = win::Clock::now();
    EXPECT_EQ(agora.date(), QDate(2025, 6, 15));
    EXPECT_EQ(agora.time().hour(), 14);
    EXPECT_EQ(agora.time().minute(), 30);
    EXPECT_LE(std::abs(agora.time().second() - segundos), 1);
    EXPECT_FALSE(AcertaRelogio(2025, 2, 30, 10, 0));
    EXPECT_EQ(win::Clock::now().date(), QDate(2025, 6, 15));
}

}  // namespace
