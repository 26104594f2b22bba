// The main form's text printer takes its printer type and output from the parameters row.
#include "MainFormFixture.h"

#include "printers/printfast.h"

namespace {

class MainFormConfImpr : public testsupport::MainFormFixture {};

TEST_F(MainFormConfImpr, PrinterTypeAndOutputFromTheParameters) {
    EXPECT_EQ(f->PF1->PrinterName, printers::pfEpson9pinos);
    EXPECT_EQ(f->PF1->QtLines, 60);
    EXPECT_EQ(f->PF1->PageWidth, 80);
    umaLinha(f->wwtbl_parametros, "IMPRES_PADRAO", QStringLiteral("Deskjet600"));
    umaLinha(f->wwtbl_parametros, "SAIDA_PADRAO", QStringLiteral("COM2"));
    f->ConfImpr();
    EXPECT_EQ(f->PF1->PrinterName, printers::pfDeskjet600);
    EXPECT_EQ(f->PF1->PrinterPort, QStringLiteral("COM2"));
}

} // namespace
