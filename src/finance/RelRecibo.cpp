/*
 * Lays out and fills a one-page receipt printed as two identical copies, one above the other. The
 * constructor adds one band per copy, and montaVia creates the controls in each, with names ending
 * in "1" or "2". Preenche then finds the same controls by name and sets their captions, so a base
 * name or suffix changed in one place must change in the other. The data arrives ready in
 * DadosReciboGrafico: amounts are only formatted here, never added up. Preenche has to run before
 * the report is shown, since the layout alone leaves the variable texts empty.
 */
#include "RelRecibo.h"

#include "platform/report/QuickRep.h"
#include "platform/rtl/Format.h"

#include <QFont>
#include <QImage>

namespace finance {

namespace relrecibo {

using report::ShapeKind;
using report::TQRBand;
using report::TQRControl;

constexpr double kLarguraRecibo = 195.9; // Letter within 10 mm margins
// 2 x 128 = 256 mm, within the 259.4 mm that 10 mm margins leave of a 279.4 mm page. A taller copy
// would soon push the second one off the page.
constexpr double kAlturaRecibo = 128;    // two copies fill the page

QString valorNoRecibo(double v) {
    return rtl::FormatFloat(QStringLiteral("###,##0.00"), v);
}

QFont fonteRecibo(int pontos, bool negrito = false) {
    return QFont(QStringLiteral("Arial"), pontos, negrito ? QFont::Bold : QFont::Normal);
}

} // namespace relrecibo

using namespace relrecibo;

TRel_Recibo::TRel_Recibo(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TRel_Recibo"));
    QuickRep1 = new report::TQuickRep(this);
    QuickRep1->setObjectName(QStringLiteral("QuickRep1"));
    QuickRep1->ReportTitle = QStringLiteral("Recibo");
    QuickRep1->PaperSize = QSizeF(215.9, 279.4);
    QuickRep1->Orientation = report::PageOrientation::Portrait;
    QuickRep1->Zoom = 80;
    Via1 = &QuickRep1->AddBand(report::BandType::Title, QStringLiteral("Via1"));
    Via2 = &QuickRep1->AddBand(report::BandType::Title, QStringLiteral("Via2"));
    // The suffix keeps the names of the two copies apart; Preenche passes the same ones.
    montaVia(*Via1, QStringLiteral("1"));
    montaVia(*Via2, QStringLiteral("2"));
}

TRel_Recibo::~TRel_Recibo() = default;

// Positions are relative to the band, so one layout serves both copies. The suffix goes on every
// name: "QRLabelTotal" becomes "QRLabelTotal2" in the second copy.
void TRel_Recibo::montaVia(TQRBand& via, const QString& s) {
    via.Height = kAlturaRecibo;
    // Returns the control so that the few labels that wrap can be given a width and height
    // afterwards.
    const auto rotulo = [&](const char* nome, const QString& texto, double x, double y, int pontos = 9,
                            bool negrito = false) -> TQRControl& {
        TQRControl& c = via.Label(QLatin1String(nome) + s, texto, x, y);
        c.Font = fonteRecibo(pontos, negrito);
        return c;
    };
    // A value right-aligned in its column.
    const auto quantia = [&](const char* nome, double y, bool negrito = false) {
        // The currency sign is a control of its own at 128, and the figure fills 136 to 166,
        // aligned right. The line above the total also runs from 128 to 166, so moving the column
        // means moving both.
        via.Label(QStringLiteral("QRLabelRS") + QLatin1String(nome) + s, QStringLiteral("R$"), 128, y).Font =
            fonteRecibo(9, negrito);
        TQRControl& c = via.Label(QLatin1String(nome) + s, QString(), 136, y, 30);
        c.Alignment = Qt::AlignRight;
        c.Font = fonteRecibo(9, negrito);
    };
    // The firm.
    via.Image(QStringLiteral("QRImageLogo") + s, QImage(), 2, 2, 30, 22);
    rotulo("QRLabelRazao", QString(), 36, 2, 12, true);
    rotulo("QRLabelCGC", QStringLiteral("CGC:"), 36, 9);
    rotulo("QRLabelEndereco", QString(), 36, 14);
    rotulo("QRLabelIE", QStringLiteral("I.E...:"), 36, 19);
    rotulo("QRLabelCEP", QStringLiteral("CEP:"), 86, 19);
    rotulo("QRLabelFone", QStringLiteral("Fone:"), 116, 19);
    // The receipt's number.
    rotulo("QRLabelRecibo", QStringLiteral("RECIBO"), 158, 2, 16, true);
    rotulo("QRLabelNro", QStringLiteral("Nº.:"), 158, 12, 11);
    rotulo("QRLabelNumero", QString(), 168, 12, 11, true);
    via.Shape(QStringLiteral("QRShapeTopo") + s, ShapeKind::HorLine, 2, 27, kLarguraRecibo - 4, 0);
    // Who paid, how much, for what.
    rotulo("QRLabelRecebi", QStringLiteral("RECEBI(emos) de"), 4, 32);
    rotulo("QRLabelCliente", QString(), 36, 32, 10, true);
    rotulo("QRLabelQuantia", QStringLiteral("a quantia de:"), 4, 40);
    TQRControl& extenso = rotulo("QRLabelExtenso", QString(), 36, 40, 10, true);
    // Starting at 36 and 155.9 wide, the words end at 191.9, 4 mm short of the right edge. Long
    // amounts wrap into the 10 mm of height, which ends at 50, above the next row at 53.
    extenso.Width = kLarguraRecibo - 40;
    extenso.Height = 10;
    extenso.WordWrap = true;
    rotulo("QRLabelReferenteA", QString(), 4, 53);
    rotulo("QRLabelDocumento", QString(), 50, 53, 9, true);
    rotulo("QRLabelValorDoc", QStringLiteral("Valor do Documento.."), 70, 60);
    quantia("QRLabelValor", 60);
    rotulo("QRLabelDesc", QStringLiteral("Desconto......................"), 70, 65);
    quantia("QRLabelDesconto", 65);
    rotulo("QRLabelJur", QStringLiteral("Juros............................."), 70, 70);
    quantia("QRLabelJuros", 70);
    via.Shape(QStringLiteral("QRShapeTotal") + s, ShapeKind::HorLine, 128, 75.5, 38, 0);
    rotulo("QRLabelTot", QStringLiteral("TOTAL"), 70, 77, 9, true);
    quantia("QRLabelTotal", 77, true);
    rotulo("QRLabelCheque", QString(), 4, 85);
    rotulo("QRLabelNroCheque", QString(), 56, 85);
    rotulo("QRLabelBanco", QString(), 100, 85);
    rotulo("QRLabelNomeBanco", QString(), 112, 85);
    TQRControl& referente = rotulo("QRLabelReferente", QString(), 4, 92);
    // Starts at 4 and also ends at 191.9, in line with the amount in words.
    referente.Width = kLarguraRecibo - 8;
    referente.Height = 10;
    referente.WordWrap = true;
    rotulo("QRLabelLocal", QString(), 4, 106);
    via.Shape(QStringLiteral("QRShapeAssinatura") + s, ShapeKind::HorLine, 110, 117, 80, 0);
    rotulo("QRLabelAssinatura", QStringLiteral("Assinatura"), 142, 118);
    // Where the two copies are cut apart.
    via.Shape(QStringLiteral("QRShapeCorte") + s, ShapeKind::HorLine, 0, kAlturaRecibo - 1, kLarguraRecibo,
              0);
}

void TRel_Recibo::preencheVia(TQRBand& via, const QString& s, const DadosReciboGrafico& d) {
    // The control found is used without a check, so every name given here must have been created
    // by montaVia. Captions are replaced whole, which is why prefixes such as "CGC: " are written
    // again and filling twice adds nothing up.
    const auto poe = [&](const char* nome, const QString& texto) {
        via.Control(QLatin1String(nome) + s)->Caption = texto;
    };
    // Empty logo bytes give a null image, so a firm without a logo gets no picture.
    via.Control(QStringLiteral("QRImageLogo") + s)->Picture = QImage::fromData(d.logo);
    poe("QRLabelRazao", d.razaoSocial);
    poe("QRLabelCGC", QStringLiteral("CGC: ") + d.cgc);
    poe("QRLabelEndereco", d.endereco);
    poe("QRLabelIE", QStringLiteral("I.E...: ") + d.inscricao);
    poe("QRLabelCEP", QStringLiteral("CEP: ") + d.cep);
    poe("QRLabelFone", QStringLiteral("Fone: ") + d.fone);
    poe("QRLabelNumero", d.numero);
    poe("QRLabelCliente", d.cliente);
    poe("QRLabelExtenso", d.extenso);
    poe("QRLabelReferenteA",
        d.cupom ? QStringLiteral("referente a  Cupom Fiscal:") : QStringLiteral("referente a  Nota Fiscal:"));
    poe("QRLabelDocumento", d.documento);
    poe("QRLabelValor", valorNoRecibo(d.valor));
    poe("QRLabelDesconto", valorNoRecibo(d.desconto));
    poe("QRLabelJuros", valorNoRecibo(d.juros));
    poe("QRLabelTotal", valorNoRecibo(d.total));
    // The cheque number decides for all four labels: without it they are emptied, and a bank typed
    // alone is not printed.
    const bool cheque = !d.cheque.isEmpty();
    poe("QRLabelCheque", cheque ? QStringLiteral("Pagamento através do cheque nº:") : QString());
    poe("QRLabelNroCheque", cheque ? d.cheque : QString());
    poe("QRLabelBanco", cheque ? QStringLiteral("Banco:") : QString());
    poe("QRLabelNomeBanco", cheque ? d.banco : QString());
    poe("QRLabelReferente", d.referente);
    poe("QRLabelLocal", LocalEData(d.cidade, d.data));
}

void TRel_Recibo::Preenche(const DadosReciboGrafico& d) {
    preencheVia(*Via1, QStringLiteral("1"), d);
    preencheVia(*Via2, QStringLiteral("2"), d);
}

// Gives the place and date in words by cutting up the text of DateToStr: day at positions 0 and 1,
// month at 3 and 4, year from 6 to 9. It relies on a day, month, year order with one separator
// character between them. The day keeps its leading zero.
QString TRel_Recibo::LocalEData(const QString& cidade, const QDate& data) {
    static const char* const meses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
    const QString texto = rtl::DateToStr(data);
    const int mes = texto.mid(3, 2).toInt();
    // A month text of "03" gives 3 and picks meses[2], "Março". Text that is no number converts to
    // 0 and leaves the name empty, so the array is never read outside its twelve entries.
    const QString nomeMes = mes >= 1 && mes <= 12 ? QString::fromUtf8(meses[mes - 1]) : QString();
    return cidade + QStringLiteral(", ") + texto.mid(0, 2) + QStringLiteral(" de ") + nomeMes +
           QStringLiteral(" de ") + texto.mid(6, 4);
}

} // namespace finance
