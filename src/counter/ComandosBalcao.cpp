/*
 * Chooses the carnê routine for a request and builds the down-payment receipt for each kind of
 * printer. The choice is a chain of tests in which the first match wins. The receipts share the
 * helpers of textosrecibo, which pad fields to fixed widths; the fiscal printer texts are one
 * string without line breaks, so the length of each piece decides where the next one lands.
 * Results depend on the arguments alone.
 */
#include "ComandosBalcao.h"

#include "BemaVendRotinas.h"

#include "platform/rtl/Format.h"

namespace counter {

namespace textosrecibo {

const QString kTituloRecibo = QStringLiteral("          *** RECIBO DE PAGAMENTO ***           ");

// Cuts first and pads after, so the result has exactly the asked width: at 6, "ABCDEFGH" becomes
// "ABCDEF" and "AB" gets four blanks.
QString ajustaRecibo(const QString& texto, int largura) {
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

QString brancosRecibo(int n) {
    return QString(n, QLatin1Char(' '));
}

// "0" and the eighth character of the document: the installment of "000045/1" is "01".
QString parcelaRecibo(const DadosRecibo& d) {
    return QStringLiteral("0") + d.documento.mid(7, 1);
}

QString documentoRecibo(const DadosRecibo& d) {
    return d.documento.leftJustified(8, QLatin1Char(' '));
}

QString codigoRecibo(const DadosRecibo& d) {
    return d.codigo.leftJustified(6, QLatin1Char(' '));
}

// Fills 48 columns: 13 for the first label, 8 for the document, 21 for the second label and 6 for
// the code. Document and code are padded but not cut, so a longer one pushes the rest to the
// right.
QString linhaDocumento(const DadosRecibo& d) {
    return QStringLiteral("DOCUMENTO N: ") + documentoRecibo(d) + QStringLiteral("       COD. CLIENTE: ") +
           codigoRecibo(d);
}

// The gap before the value is passed in because it differs by printer: one blank or three.
QString linhaParcelaPaga(const DadosRecibo& d, const QString& antesDoValor) {
    return QStringLiteral("   ") + parcelaRecibo(d) + QStringLiteral("   ") + d.vencimento +
           QStringLiteral("   ") + d.pagamento + antesDoValor + ValorRecibo(d.valor);
}

} // namespace textosrecibo

using namespace textosrecibo;

bool PerfilLaticinio(const QString& razaoSocial) {
    return ComecaComUm(razaoSocial.toUpper(), {"AGRO", " AGRO", ".AGRO", "DIST", "GORVAN"});
}

// The order decides: a listed firm gets Parcelas2 even when naoFiscal is set. On a "Bematech 2100"
// with resumoEm2100 false, the first test fails for each firm, and the result is NaoFiscal or
// CarneBematech.
RotinaCarne RotinaDoCarneSolicitado(const SituacaoCarne& s) {
    const QString firma = s.razaoSocial.toUpper();
    // The empty prefix is ruled out because startsWith is true for an empty string, which would
    // send each firm to Parcelas2.
    const bool prefixo = !s.prefixoFirma.isEmpty() && firma.startsWith(s.prefixoFirma.toUpper());
    const bool b2100 = s.impressora == QLatin1String("Bematech 2100");
    if ((s.carneQv || prefixo || ComecaComUm(firma, {"AGRO", " AGRO", ".AGRO", "CASA", "DIST", "GORVAN"})) &&
        (s.resumoEm2100 || !b2100))
        return RotinaCarne::Parcelas2;
    if (s.naoFiscal) return RotinaCarne::NaoFiscal;
    if (b2100) return RotinaCarne::CarneBematech;
    if (s.naoFiscalEpson) return RotinaCarne::NaoFiscalEpson;
    // Parcelas is left for the case where carneParcela is set and the town is not one of these
    // two.
    if (ComecaComUm(s.cidade.toUpper(), {"VEXO", "LURIMBA"}) || !s.carneParcela)
        return RotinaCarne::Parcelas1;
    return RotinaCarne::Parcelas;
}

// 1234.5 formats to eight characters and gets three blanks in front. A text longer than 11 is not
// cut.
QString ValorRecibo(double valor) {
    return rtl::FormatFloat(QStringLiteral("###,##0.00"), valor).rightJustified(11, QLatin1Char(' '));
}

// Labels and fields add up to 48 columns: 6 + 42 for the date, 9 + 39 for the name, 12 + 36 for
// the value.
QStringList ReciboImpressoraTexto(const DadosRecibo& d) {
    return {QStringLiteral("***********  R   E   C    I   B   O  ***********"),
            QString(),
            QStringLiteral("DATA: ") + d.hoje.leftJustified(42, QLatin1Char(' ')),
            QString(),
            linhaDocumento(d),
            QString(),
            QStringLiteral("CLIENTE: ") + ajustaRecibo(d.nome, 39),
            QString(),
            QStringLiteral("VALOR PAGO: ") +
                rtl::FormatFloat(QStringLiteral("#####0.00"), d.valor).rightJustified(36, QLatin1Char(' ')),
            QString(),
            QString()};
}

QStringList ReciboElginNaoFiscal(const DadosRecibo& d, bool modeloElgin) {
    return {kTituloRecibo,
            QStringLiteral(" "),
            linhaDocumento(d),
            ajustaRecibo(d.nome, modeloElgin ? 48 : 39) + QStringLiteral("   "),
            QStringLiteral(" "),
            QStringLiteral(" PRT.    DT.VCTO.      DTPGTO.      VLR.PGTO.  "),
            linhaParcelaPaga(d, QStringLiteral(" ")) + QStringLiteral("    "),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral(" ")};
}

// An empty line is written as 48 blanks, since there is no line break to make one.
QString ReciboElgin(const DadosRecibo& d) {
    return kTituloRecibo + brancosRecibo(48) + linhaDocumento(d) + ajustaRecibo(d.nome, 48) +
           QStringLiteral("   ") + brancosRecibo(48) +
           QStringLiteral(" PRT.    DT.VCTO.      DTPGTO.      VLR.PGTO.  ") +
           linhaParcelaPaga(d, QStringLiteral(" ")) + QStringLiteral("    ") + brancosRecibo(48);
}

QString ReciboBematech2100(const DadosRecibo& d) {
    return kTituloRecibo + brancosRecibo(48) + linhaDocumento(d) + ajustaRecibo(d.nome, 39) +
           QStringLiteral("   ") + brancosRecibo(48) +
           QStringLiteral("         PRT.    DT.VCTO.      DTPGTO.      VLR.PGTO.  ") +
           linhaParcelaPaga(d, QStringLiteral("   ")) + brancosRecibo(48);
}

// Unlike the other receipts, the payment date column takes today's date, not d.pagamento. Discount
// and interest are fixed at zero, so the paid value equals the installment. Each of those three
// lines is 20 + 11 + 17 = 48 columns.
QString ReciboFiscal(const DadosRecibo& d) {
    const QString zero = QStringLiteral("0,00").rightJustified(11, QLatin1Char(' '));
    return kTituloRecibo + brancosRecibo(48) + ajustaRecibo(d.nome, 39) + QStringLiteral("   ") +
           codigoRecibo(d) + ajustaRecibo(d.rua, 48) + ajustaRecibo(d.cidade, 48) + brancosRecibo(48) +
           QStringLiteral(" PRT.    DT.VCTO.      DTPGTO.       VLR.PR.    ") + QStringLiteral("  ") +
           parcelaRecibo(d) + QStringLiteral("   ") + d.vencimento + QStringLiteral("   ") + d.hoje +
           QStringLiteral("  ") + ValorRecibo(d.valor).rightJustified(12, QLatin1Char(' ')) +
           QStringLiteral("    ") + brancosRecibo(48) + QStringLiteral("         VLR.DESC..:") + zero +
           brancosRecibo(17) + QStringLiteral("         VLR.JUROS.:") + zero + brancosRecibo(17) +
           QStringLiteral("         VLR.PAGO..:") + ValorRecibo(d.valor) + brancosRecibo(17) +
           brancosRecibo(48) + QStringLiteral("    ***  OBRIGADO VOLTE SEMPRE  ***             ");
}

} // namespace counter
