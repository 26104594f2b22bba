#pragma once
// The receipt with the amount in words, on a Letter page: the same receipt twice, one above the other.
#include "platform/vcl/Form.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace report {
class TQuickRep;
class TQRBand;
} // namespace report

namespace finance {

// What one receipt prints, every text as it goes on the page.
struct DadosReciboGrafico {
    QString razaoSocial, cgc, endereco, inscricao, cep, fone, cidade;
    QByteArray logo;
    QString numero;
    QString cliente;    // NOME (CODIGO)
    QString extenso;    // the total in words
    bool cupom = false; // the title's series begins with "CF"
    QString documento;
    double valor = 0, desconto = 0, juros = 0, total = 0;
    QString cheque, banco, referente;
    QDate data; // the day the receipt is made
};

class TRel_Recibo : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRel_Recibo(QWidget* owner);
    ~TRel_Recibo() override;

    report::TQuickRep* QuickRep1 = nullptr;
    report::TQRBand* Via1 = nullptr;
    report::TQRBand* Via2 = nullptr;

    void Preenche(const DadosReciboGrafico& d);

    // "Cidade, dd de Mês de aaaa", the day and month as the date's text has them.
    static QString LocalEData(const QString& cidade, const QDate& data);

private:
    void montaVia(report::TQRBand& via, const QString& sufixo);
    void preencheVia(report::TQRBand& via, const QString& sufixo, const DadosReciboGrafico& d);
};

} // namespace finance
