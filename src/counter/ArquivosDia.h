#pragma once
// The day files the accounting program reads from the folder \ZGA of the current drive: the day sales file
// (one fixed-position record per credit sale with its installments) and the day coupon file (a header, one
// line per item and a trailer per closed coupon; one line per cancelled coupon). Every counter-sale screen
// writes them through these routines, in the Western code page with CR LF line ends.
//
// A record that cannot be written (the folder missing, the file locked, the disk full) is kept in the
// workstation's queue c:\Sistema\ZgaPendente.txt and written, in order, before the next record; the
// caller reports the message and goes on with its sale.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace bde {
class Table;
}

namespace counter {

// A number as the accounting program takes it: rounded to `decimais`, the digits only, left-padded with
// zeros to `largura` (9.5 in 9 digits with 2 decimals: "000000950").
QString NumeroArquivoDia(double valor, int largura, int decimais);

// One installment of a credit sale.
struct ParcelaArquivoDia {
    QString documento; // "000123/1": its eighth character is the installment's first digit
    QDate vencimento;
    double valor = 0;
};

// The sales record: customer, coupon number, date, total, the last three digits of the seller ("000"
// without one) and at most six installment blocks.
QString RegistroVendaDia(const QString& cliente, const QString& numero, const QDate& emissao, double total,
                         const QString& vendedor, const QList<ParcelaArquivoDia>& parcelas);

// The installments of a sale from its receivable rows (`receber`, in their order): rows of the sale's
// number, skipping those not yet numbered, up to the first row of another number.
QList<ParcelaArquivoDia> ParcelasArquivoDia(bde::Table& receber, const QString& notaVenda);

// The coupon lines of the sale header's current row: with `fechado`, the header, one line per item row of
// `itens` (the sale's, in sequence order) and the trailer; otherwise the one line of a cancelled coupon.
QStringList LinhasCupomDia(bde::Table& venda, bde::Table& itens, bool fechado);

// The coupon lines of the sale the header `venda` stands on, closed when the seventh character of
// `situacao` (the coupon number and "N" or "C") is "N", appended to today's day coupon file. A failure is
// reported to the operator and the sale goes on.
void GeraCupomDia(bde::Table& venda, bde::Table& itens, const QString& situacao);
// The lines of the closed coupon the header `venda` stands on, written once: nothing when its header line
// is already in the day coupon file of today or of the sale's date, or still queued for one of them (a
// closing the next start finishes after the first pass wrote them). A failure is reported; the sale goes on.
void GeraCupomFechadoDia(bde::Table& venda, bde::Table& itens);
// True when the file of the accounting folder `arquivo` (a Windows path), or the queue owing lines to it,
// already holds `linha`: a record a closing finished again has written once.
bool LinhaNoArquivoDia(const QString& arquivo, const QString& linha);

// The files, as Windows paths on the current drive.
QString ArquivoUltimaVenda();               // \ZGA\VENT.TXT
QString ArquivoVendasDia(const QDate& dia); // \ZGA\VENTddmm.TXT
QString ArquivoCuponsDia(const QDate& dia); // \ZGA\ECFddmm.TXT

// Writes the sales record: VENT.TXT holds it alone, the day sales file gets it appended (not without
// `datado`). Empty when it was written (with every record queued before it), else the message for the
// operator.
QString GravaVendaDia(const QString& registro, const QDate& hoje, bool datado = true);
// Appends the coupon lines to the day coupon file; as above.
QString GravaCuponsDia(const QStringList& linhas, const QDate& hoje);
// Records still queued for the accounting folder (their lines, oldest first).
int PendentesArquivoDia();

// Starts the accounting program's batch after a sales record (setting Programas/Zga050, default
// \zga050.bat on the current drive), without a shell and without waiting. Empty when started, else the
// message for the operator.
QString IniciaProgramaContabil();

} // namespace counter
