// The roll's amounts are written straight from their digits when exact: the very text FormatFloat gives,
// grouping, decimals, sign and rounding alike, and FormatFloat's own text for any other amount.
#include "platform/ecf/TextoBobina.h"
#include "platform/rtl/Format.h"

#include <gtest/gtest.h>

#include <limits>

namespace unidade_textobobinatest {

using rtl::Currency;

// Checks valorBobina and quantidadeBobina against rtl::FormatFloat over a table of amounts. Each
// amount is a whole number of ten-thousandths made into a Currency. The two functions take that
// Currency as it is, while FormatFloat gets it as a double. The value text has grouping and two
// decimals, the quantity text three decimals and no grouping.
TEST(TextoBobinaTest, AmountsReadAsFormatFloatWritesThem) {
    const qint64 dezMilesimos[] = {0,
                                   1,
                                   -1,
                                   10,
                                   50,
                                   55,
                                   100,
                                   -100,
                                   12345,
                                   9999900,
                                   10000000,
                                   -10000000,
                                   12345678900,
                                   -12345678900,
                                   1234567891234500,
                                   -1234567891234500,
                                   9999999999999900,
                                   10000000000000000,
                                   -10000000000000000,
                                   123456789012345678,
                                   std::numeric_limits<qint64>::max() / 2,
                                   std::numeric_limits<qint64>::min() / 2};
    for (const qint64 t : dezMilesimos) {
        // Names the failing amount, since the two checks below read alike for all of them.
        SCOPED_TRACE(t);
        const Currency c = Currency::fromTenThousandths(t);
        EXPECT_EQ(ecf::valorBobina(c), rtl::FormatFloat(QStringLiteral("#,##0.00"), c.toDouble()));
        EXPECT_EQ(ecf::quantidadeBobina(c), rtl::FormatFloat(QStringLiteral("0.000"), c.toDouble()));
    }
}

} // namespace unidade_textobobinatest
