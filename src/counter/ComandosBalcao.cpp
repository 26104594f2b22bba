#include "ComandosBalcao.h"

#include "platform/rtl/Format.h"

namespace counter {

namespace comandosbalcao {

const QString kTituloRecibo = QStringLiteral("          *** RECIBO DE PAGAMENTO ***           ");

bool comecaCom(const QString& texto, std::initializer_list<const char*> prefixos) {
    for (const char* p : prefixos)
        if (texto.startsWith(QLatin1String(p))) return true;
    return false;
}

QString ajusta(const QString& texto, int largura) {
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

QString brancos(int n) {
    return QString(n, QLatin1Char(' '));
}

// "0" and the eighth character of the document: the installment of "000045/1" is "01".
QString parcela(const DadosRecibo& d) {
    return QStringLiteral("0") + d.documento.mid(7, 1);
}

QString documento(const DadosRecibo& d) {
    return d.documento.leftJustified(8, QLatin1Char(' '));
}

QString codigo(const DadosRecibo& d) {
    return d.codigo.leftJustified(6, QLatin1Char(' '));
}

QString linhaDocumento(const DadosRecibo& d) {
    return QStringLiteral("DOCUMENTO N: ") + documento(d) + QStringLiteral("       COD. CLIENTE: ") +
           codigo(d);
}

QString linhaParcelaPaga(const DadosRecibo& d, const QString& antesDoValor) {
    return QStringLiteral("   ") + parcela(d) + QStringLiteral("   ") + d.vencimento + QStringLiteral("   ") +
           d.pagamento + antesDoValor + ValorRecibo(d.valor);
}

} // namespace comandosbalcao

using namespace comandosbalcao;

bool PerfilLaticinio(const QString& razaoSocial) {
    return comecaCom(razaoSocial.toUpper(), {"AGRO", " AGRO", ".AGRO", "DIST", "GORVAN"});
}

RotinaCarne RotinaDoCarneSolicitado(const SituacaoCarne& s) {
    const QString firma = s.razaoSocial.toUpper();
    const bool prefixo = !s.prefixoFirma.isEmpty() && firma.startsWith(s.prefixoFirma.toUpper());
    if (s.carneRaiz || prefixo || comecaCom(firma, {"AGRO", " AGRO", ".AGRO", "CASA", "DIST", "GORVAN"}))
        return RotinaCarne::Parcelas2;
    if (s.naoFiscal) return RotinaCarne::NaoFiscal;
    if (s.impressora == QLatin1String("Bematech 2100")) return RotinaCarne::CarneBematech;
    if (s.naoFiscalEpson) return RotinaCarne::NaoFiscalEpson;
    if (comecaCom(s.cidade.toUpper(), {"VEXO", "LURIMBA"}) || !s.carneParcela) return RotinaCarne::Parcelas1;
    return RotinaCarne::Parcelas;
}

QString ValorRecibo(double valor) {
    return rtl::FormatFloat(QStringLiteral("###,##0.00"), valor).rightJustified(11, QLatin1Char(' '));
}

QStringList ReciboImpressoraTexto(const DadosRecibo& d) {
    return {QStringLiteral("***********  R   E   C    I   B   O  ***********"),
            QString(),
            QStringLiteral("DATA: ") + d.hoje.leftJustified(42, QLatin1Char(' ')),
            QString(),
            linhaDocumento(d),
            QString(),
            QStringLiteral("CLIENTE: ") + ajusta(d.nome, 39),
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
            ajusta(d.nome, modeloElgin ? 48 : 39) + QStringLiteral("   "),
            QStringLiteral(" "),
            QStringLiteral(" PRT.    DT.VCTO.      DTPGTO.      VLR.PGTO.  "),
            linhaParcelaPaga(d, QStringLiteral(" ")) + QStringLiteral("    "),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral(" ")};
}

QString ReciboElgin(const DadosRecibo& d) {
    return kTituloRecibo + brancos(48) + linhaDocumento(d) + ajusta(d.nome, 48) + QStringLiteral("   ") +
           brancos(48) + QStringLiteral(" PRT.    DT.VCTO.      DTPGTO.      VLR.PGTO.  ") +
           linhaParcelaPaga(d, QStringLiteral(" ")) + QStringLiteral("    ") + brancos(48);
}

QString ReciboBematech2100(const DadosRecibo& d) {
    return kTituloRecibo + brancos(48) + linhaDocumento(d) + ajusta(d.nome, 39) + QStringLiteral("   ") +
           brancos(48) + QStringLiteral("         PRT.    DT.VCTO.      DTPGTO.      VLR.PGTO.  ") +
           linhaParcelaPaga(d, QStringLiteral("   ")) + brancos(48);
}

QString ReciboFiscal(const DadosRecibo& d) {
    const QString zero = QStringLiteral("0,00").rightJustified(11, QLatin1Char(' '));
    return kTituloRecibo + brancos(48) + ajusta(d.nome, 39) + QStringLiteral("   ") + codigo(d) +
           ajusta(d.rua, 48) + ajusta(d.cidade, 48) + brancos(48) +
           QStringLiteral(" PRT.    DT.VCTO.      DTPGTO.       VLR.PR.    ") + QStringLiteral("  ") +
           parcela(d) + QStringLiteral("   ") + d.vencimento + QStringLiteral("   ") + d.hoje +
           QStringLiteral("  ") + ValorRecibo(d.valor).rightJustified(12, QLatin1Char(' ')) +
           QStringLiteral("    ") + brancos(48) + QStringLiteral("         VLR.DESC..:") + zero +
           brancos(17) + QStringLiteral("         VLR.JUROS.:") + zero + brancos(17) +
           QStringLiteral("         VLR.PAGO..:") + ValorRecibo(d.valor) + brancos(17) + brancos(48) +
           QStringLiteral("    ***  OBRIGADO VOLTE SEMPRE  ***             ");
}

} // namespace counter
