/*
 * Builds the customers' label report entirely in code and shows it on request. The constructor
 * opens the table and lays out one detail band, which is printed for each record; Previa only
 * starts the preview. The field texts are bound by name, while the contact goes through the band's
 * BeforePrint handler, which reads the same table and so relies on it standing on the record being
 * printed.
 */
#include "Etiquetas.h"

#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"

#include <QFont>

namespace exchange {

namespace {

QFont arial10() {
    return QFont(QStringLiteral("Arial"), 10);
}

} // namespace

TFEitqCli::TFEitqCli(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TFEitqCli"));
    Table1 = new bde::Table(this);
    Table1->setObjectName(QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("ACADCLIE.DB"));
    Table1->Open();

    QuickRep1 = new report::TQuickRep(this);
    QuickRep1->setObjectName(QStringLiteral("QuickRep1"));
    QuickRep1->DataSet = Table1;
    QuickRep1->PaperSize = QSizeF(210, 297);
    QuickRep1->Orientation = report::PageOrientation::Portrait;
    QuickRep1->Page = report::Margins{6, 15, 10, 0};
    QuickRep1->Columns = 2;
    QuickRep1->ColumnSpace = 20;
    QuickRep1->PrintIfEmpty = false;

    QRBand1 = &QuickRep1->AddBand(report::BandType::Detail, QStringLiteral("QRBand1"));
    // The last line ends at 14.29 + 4.23 = 18.52, so 6.88 of the height stays blank before the
    // next label.
    QRBand1->Height = 25.40;
    QRBand1->BeforePrint = [this](report::TQRBand&, bool& imprime) { QRBand1BeforePrint(imprime); };
    // Each one line high; a longer text is cut at its width, the state and the contact grow to fit.
    const auto linha = [this](const char* nome, const char* campo, double left, double top, double width) {
        report::TQRControl& c = QRBand1->DBText(QLatin1String(nome), QLatin1String(campo), left, top, width);
        c.Font = arial10();
        c.Height = 4.23;
        if (width > 0)
            c.OnPrint = [](report::TQRControl& self, QString& texto) {
                // Measured with the control's own font at print time, so a later change of font
                // still cuts at the right place.
                texto = report::FitToWidth(self.Font, texto, self.Width);
            };
        return &c;
    };
    QRDBText1 = linha("QRDBText1", "NOME", 4.23, 0.26, 80.17);
    QRDBText2 = linha("QRDBText2", "ENDERECO", 4.23, 5.03, 80.17);
    // Narrower than the name, as it shares its line with the state: 4.23 + 75.94 = 80.17, just
    // short of 80.70.
    QRDBText3 = linha("QRDBText3", "CIDADE", 4.23, 9.79, 75.94);
    QRDBText4 = linha("QRDBText4", "UF", 80.70, 9.79, 0);
    QRDBText5 = linha("QRDBText5", "CEP", 4.23, 14.29, 25.66);
    QRLabel1 = &QRBand1->Label(QStringLiteral("QRLabel1"), QString(), 31.49, 14.29);
    QRLabel1->Font = arial10();
    QRLabel1->Height = 4.23;

    QRBand2 = &QuickRep1->AddBand(report::BandType::PageFooter, QStringLiteral("QRBand2"));
    QRBand2->Height = 3.70;
}

TFEitqCli::~TFEitqCli() = default;

// The flag is left untouched, so no customer is skipped here.
void TFEitqCli::QRBand1BeforePrint(bool&) {
    const QString contato = Table1->FieldByName(QStringLiteral("CONTATO")).AsString();
    // The caption is set for an empty contact too, otherwise the previous customer's would stay on
    // the label; "Ana" gives "A/C Ana".
    QRLabel1->Caption = contato.isEmpty() ? QString() : QStringLiteral("A/C ") + contato;
}

void TFEitqCli::Previa() {
    QuickRep1->Preview(this);
}

} // namespace exchange
