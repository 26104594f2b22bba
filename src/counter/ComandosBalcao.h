#pragma once
// What the smaller commands of the counter-sale screen decide and print: which carnê routine a request
// runs, and the texts of the down-payment receipt per printer.
#include <QString>
#include <QStringList>

namespace counter {

// Firms whose upper-cased name begins with "AGRO", " AGRO", ".AGRO", "DIST" or "GORVAN": they are asked
// for the dairy authorisation with the carnê.
bool PerfilLaticinio(const QString& razaoSocial);

enum class RotinaCarne { Parcelas, Parcelas1, Parcelas2, NaoFiscal, NaoFiscalEpson, CarneBematech };

// What the carnê on request depends on.
struct SituacaoCarne {
    QString impressora;  // PARAMETR IMPRESSORA
    QString razaoSocial; // PARAMETR RAZAO_SOCIAL
    QString cidade;      // PARAMETR CIDADE
    QString prefixoFirma;
    bool carneQv = false; // Carne.qv: the button reads c:\Carne.qv, the closing c:\Sistema\Carne.qv
    // The summary on "Bematech 2100" too: the button yes, the closing no.
    bool resumoEm2100 = true;
    bool naoFiscal = false;      // c:\Sistema\NaoFiscal.qv
    bool naoFiscalEpson = false; // c:\Sistema\NaoFiscalEpson.qv
    bool carneParcela = false;   // c:\Sistema\CarneParcela.QV
};
RotinaCarne RotinaDoCarneSolicitado(const SituacaoCarne& s);

// The receivable row of a down payment, with its customer's street and town.
struct DadosRecibo {
    QString documento;  // DOCUMENTO
    QString codigo;     // COD_CLIENTE
    QString nome;       // NOM_CLIENTE
    QString rua;        // the customer's ENDERECO, empty when not found
    QString cidade;     // the customer's CIDADE
    QString vencimento; // VENCTO as text
    QString pagamento;  // DT_PAGTO as text
    QString hoje;       // today's date as text
    double valor = 0;   // VALOR
};

// The receipt's lines on the text printer, each written at column 0.
QStringList ReciboImpressoraTexto(const DadosRecibo& d);
// The receipt's lines on the Elgin non-fiscal printer (the buffer sent whole).
QStringList ReciboElginNaoFiscal(const DadosRecibo& d, bool modeloElgin);
// The one text of 48-column lines for the fiscal printer: model "Elgin", "Bematech 2100", or any other.
QString ReciboElgin(const DadosRecibo& d);
QString ReciboBematech2100(const DadosRecibo& d);
QString ReciboFiscal(const DadosRecibo& d);
// VALOR as the receipts show it: "###,##0.00" left-padded to 11.
QString ValorRecibo(double valor);

} // namespace counter
