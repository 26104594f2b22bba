#pragma once
// "Emissão de Recibos": the receipt's number, proposed from the parameters' counter and open to change,
// and the texts the receipt carries besides the payment (reference, cheque and bank).
#include "platform/vcl/Form.h"

#include <QString>

#include <functional>

class QPushButton;

namespace vcl {
class TMaskEdit;
}

namespace finance {

class TFRecibo : public vcl::TForm {
    Q_OBJECT
public:
    // `emUso` says why a number typed over the proposed one cannot be taken (empty when it can).
    TFRecibo(QWidget* owner, qint64 proposto, std::function<QString(qint64)> emUso);

    vcl::TMaskEdit* Edit_recibo = nullptr;
    vcl::TMaskEdit* Edit_referente = nullptr;
    vcl::TMaskEdit* Edit_cheque = nullptr;
    vcl::TMaskEdit* Edit_banco = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK

    void BitBtn1Click();

    // What the user confirmed.
    qint64 Numero() const { return m_numero; }
    QString Referente() const;
    QString Cheque() const;
    QString Banco() const;

private:
    std::function<QString(qint64)> m_emUso;
    qint64 m_proposto = 0;
    qint64 m_numero = 0;
};

} // namespace finance
