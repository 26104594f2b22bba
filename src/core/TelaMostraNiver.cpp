/*
 * Shows the birthday rows of T_Inicial in a read-only grid, adding two telephone columns that the
 * rows themselves do not hold. The constructor only lays out the window; FormShow prepares the
 * data and binds the grid each time the window appears. Nothing here fills or opens Niver, so it
 * must be ready before the form is shown.
 */
#include "TelaMostraNiver.h"

#include "Auto0000.h"
#include "CampoSenha.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"

#include <QVBoxLayout>

namespace core {

namespace {

// NewFone and NewCelular: the customer's telephones, read from the customers by the row's code.
void telefonesNiver(TT_Inicial& f) {
    bde::Table* niver = f.Niver;
    const struct {
        const char* campo;
        const char* origem;
    } campos[] = {{"NewFone", "FONE"}, {"NewCelular", "CELULAR"}};
    // The FindField test makes repeated shows harmless: the first one adds both lookup fields to
    // the shared dataset, and later ones find them there. The row's CODIGO is matched with the
    // customer's CODIGO.
    for (const auto& c : campos)
        if (!niver->FindField(QLatin1String(c.campo)))
            niver->AddLookupField(QLatin1String(c.campo), bde::FieldType::Alpha, 40, f.wwtbl_clientes,
                                  QStringLiteral("CODIGO"), QStringLiteral("CODIGO"),
                                  QLatin1String(c.origem));
}

} // namespace

TMostraNiver::TMostraNiver(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("MostraNiver"));
    SetCaption(QStringLiteral("Aniversariantes do Dia"));
    SetPosition(vcl::poScreenCenter);
    SetFormStyle(vcl::fsStayOnTop);
    SetBorderIcons(vcl::biSystemMenu);
    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetReadOnly(true);
    auto* tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(0, 0, 0, 0);
    tudo->addWidget(wwDBGrid1);
    resize(fontMetrics().averageCharWidth() * 112 + 60, 320);
}

void TMostraNiver::FormShow() {
    MostraFoco(this);
    TT_Inicial& f = *T_Inicial;
    telefonesNiver(f);
    // The telephones are read through this table, so it has to be open before the grid draws its
    // rows.
    if (!f.wwtbl_clientes->Active()) f.wwtbl_clientes->Open();
    wwDBGrid1->SetDataSource(f.DSNiver);
    wwDBGrid1->SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 8},
                           {QStringLiteral("NOME"), QStringLiteral("Nome"), 35},
                           {QStringLiteral("DATA"), QStringLiteral("Data Aniver."), 13},
                           {QStringLiteral("ANOS"), QStringLiteral("Idade"), 6},
                           {QStringLiteral("NewFone"), QStringLiteral("Telefone"), 17},
                           {QStringLiteral("NewCelular"), QStringLiteral("Celular"), 17}});
    f.Niver->First();
    wwDBGrid1->setFocus();
}

} // namespace core
