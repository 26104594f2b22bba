#pragma once
// The counter-sale screen of the Urano installations: the family-A screen driving the Urano printer straight
// through its driver library IMP32 instead of the main form's fiscal printer component. The sale is the
// family's; the printer's steps, a few item-entry details and the closing's printer dialogue are its own.
#include "BemaVendBrisca.h"

#include <QString>

namespace editions {

// What the recovery reads of the Urano printer: its registers "18" (the document begun last) and "40" (the
// last document ended); a coupon is open while the two differ.
class LeituraUrano : public counter::LeituraImpressora {
public:
    bool numeroCupom(QString& coo) override;
    bool cupomAberto(bool& aberto) override;
    // The number in characters 16 to 21 of the register's reply; false when the printer refused (`erro`
    // gets its code) or the reply holds no number there (`lido` gets those characters).
    static bool registrador(const char* codigo, int& numero, int* erro = nullptr, QString* lido = nullptr);
};

class TVenda_Urano : public TVenda_balcaoBrisca {
    Q_OBJECT
public:
    explicit TVenda_Urano(QWidget* owner = nullptr);

    void FormShow() override;
    // IMP32 has no item cancel: an item printed stays in the sale.
    void BBtn_cancelaUltClick() override;
    // The closing on the printer: discount, surcharge, payment, message and the end of the coupon, each sent
    // once however often the closing is pressed; then the installments' receipts. True once the printer
    // ended the coupon.
    bool DialogoFechamento(QChar tipoAjuste, double valorAjuste, double valorPago) override;
    // The message the closing sends: the customer block when there is one (always on a credit sale), then
    // the seller line and the promotional message, or the payment form and the installments.
    QString MensagemFechamento(bool aPrazo);
    static Opcoes OpcoesUrano();

protected:
    bool preparaImpressora() override;
    void liberaImpressora() override {}
    bool impressoraPronta() const override { return true; }
    AberturaNaImpressora abreCupomNaImpressora() override;
    QString codigoAliquota(const QString& codigo, bool tributoDoProduto) override;
    bool vendeItemNaImpressora(const QString& codigo, const QString& aliquota) override;
    bool cancelaCupomNaImpressora() override;
    void abreGaveta() override {}
    bool recusaAjustesNoCupom() const override { return false; }
    counter::LeituraImpressora& leituraImpressora() override { return m_leitura; }
    // The unit's line, its products' value as the printer prints it (the mapa's gross sales are theirs).
    void calculaLinha(bool* tributo) override;

private:
    // The installments' non-fiscal receipts, each one whole, after the coupon ended.
    void emiteRecibos();
    // The closing steps the printer took for sale `controle`, kept on disk so that a retry or a restart
    // sends none of them again.
    QString passosFeitos(int controle) const;
    void anotaPasso(int controle, QChar passo);

    LeituraUrano m_leitura;
};

} // namespace editions
