#pragma once
// A second workstation's process writing coupon headers straight into the shared tables: its main form's
// shared datasets created, the sequences and the sale headers open.
#include "core/Auto0000.h"
#include "platform/bde/Table.h"

#include <QString>

#include <memory>

namespace testsupport {

struct EstacaoDeCupons {
    EstacaoDeCupons() {
        principal->FormCreate();
        mestre.SetTableName(QStringLiteral("ACADMEST.DB"));
        mestre.Open();
        vendas.SetTableName(QStringLiteral("VENDDEVO.DB"));
        vendas.Open();
    }

    std::unique_ptr<core::TT_Inicial> principal = std::make_unique<core::TT_Inicial>();
    bde::Table mestre;
    bde::Table vendas;
};

} // namespace testsupport
