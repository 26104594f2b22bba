#include "ImpfiscFixture.h"

// A new component selects no printer and reports nothing done yet.
TEST_F(ImpfiscTest, StartsWithNoModelAndNothingExecuted) {
    EXPECT_EQ(prg.ECFModel(), printers::teNone);
    EXPECT_FALSE(prg.Executed());
    EXPECT_EQ(prg.NumPorta(), 0);
    EXPECT_TRUE(chamadas().isEmpty());
}
