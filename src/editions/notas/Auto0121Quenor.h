#pragma once
// "Impressão da Nota Fiscal" of the nota-sale editions: the current nota of the edition's screen (its owner)
// printed on the pre-printed form by the nota layout of its series, through the layout printer, with the
// editions' rules: the items by product, a run whose first item has no product printing nothing, a serial
// row of another source printed once before its run, and the additional tax data always. The Quenor print
// shows the customer's code before the name; the Kord, Brisca and Lirna prints are this one with their
// options. Nothing is written to the nota. "&OK" prints and closes, "&Cancela" closes.
#include "notas/ImpressaoLayout.h"
#include "platform/vcl/Form.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace core {
class TNeatoMeter;
}

namespace editions {

// What tells one edition's print from another's.
struct OpcoesImprNota {
    // The items at the edition's special ICMS rate: listed by the item rows whose CHAVE begins with "4"
    // (the filters of VENDITEM.DB for them and for the others) and left out of the products total the nota
    // prints (`especial`, by the item's rate); none when the filters are empty.
    QString filtroEspecial, filtroOutros;
    std::function<bool(double aliquota)> especial;
    // A text field printed over two lines.
    std::optional<notas::OpcoesLayout::SegundaLinha> segundaLinha;
    notas::RegrasDadosAdic regras;
    // The nota's discount taken off the bases and tax by rate, as its share of the products total printed.
    bool descontoNasBases = false;
    // NOME_CLI printed as COD_CLIENTE + "-" + NOME_CLI, within the field's 50 characters.
    bool codigoNoNome = false;
};

class TTela_ImprNotaQuenor : public vcl::TForm {
    Q_OBJECT
public:
    // Opened on the nota its owner, the edition's sale screen, stands on.
    explicit TTela_ImprNotaQuenor(QWidget* owner);
    ~TTela_ImprNotaQuenor() override;

    QLabel* Label1 = nullptr; // "Imprimir Nota Fiscal "
    QLabel* lbl_nota = nullptr;
    QLabel* Label4 = nullptr; // "/"
    QLabel* lbl_serie = nullptr;
    core::TNeatoMeter* NeatoMeter1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&OK"
    QPushButton* BitBtn2 = nullptr; // "&Cancela"

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();

    // The additional tax data by the edition's rules, in the font size given.
    std::vector<notas::TextoAvulso> DadosAdic(notas::FontesLayout& fontes, double tmfonte) const;

    // The form as last laid out for the printer; null before "&OK".
    const notas::ImpressoraLayout* Impressao() const { return m_impressora.get(); }
    const OpcoesImprNota& opcoes() const { return m_opcoes; }
    // The Quenor print's: the other editions' start from them.
    static OpcoesImprNota opcoesQuenor();

protected:
    TTela_ImprNotaQuenor(QWidget* owner, const QString& nome, OpcoesImprNota opcoes);

private:
    // The products total the nota prints: TOT_PROD less the special-rate items' VL_TOTAL.
    double totalDosProdutos(notas::FontesLayout& fontes) const;

    const OpcoesImprNota m_opcoes;
    int m_controle = 0;
    QString m_numero, m_serie;
    std::optional<double> m_totalProdutos;
    std::unique_ptr<notas::ImpressoraLayout> m_impressora;
};

} // namespace editions
