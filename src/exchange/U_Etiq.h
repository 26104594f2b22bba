#pragma once
// Product labels on the text printer, two across: the queue filled product by product or with the items of
// a purchase nota, then one label per queued row, each with the shop's header line, the code, the name and
// the reference.
#include "FilaEtiquetas.h"

namespace printers {
class TPrintFast;
}

namespace reports {
class TRadioGroup;
}

namespace exchange {

class TF_Etiq : public TTelaFila {
    Q_OBJECT
public:
    explicit TF_Etiq(QWidget* owner);
    ~TF_Etiq() override;

    bde::Table* tlcomp = nullptr; // purchase headers, by number
    bde::DataSource* dslcomp = nullptr;
    bde::Table* tcompi = nullptr; // the items of the purchase found
    bde::Table* tpro = nullptr;   // the product of an item
    printers::TPrintFast* PrintFast1 = nullptr;
    reports::TRadioGroup* RadioGroup1 = nullptr; // "Nota Fiscal", "Itens"
    vcl::TwwDBLookupComboDlg* nota = nullptr;

    void RadioGroup1Click();
    void notaEnter();
    void notaKeyDown(int& key);
    void notaCloseUp(bool modified);
    void notaKeyPress(QChar& key);
    void notaExit();
    void Edit1KeyPress(QChar& key) override;
    void BitBtn1Click() override;

protected:
    // The four-across screen: the options of its product field and queue, and its look.
    struct Variante {
        OpcoesFila fila;
        bool umaPorItem = false; // each purchase item queues one row, whatever its quantity
    };
    TF_Etiq(QWidget* owner, const Variante& variante);

    // The text printer set up for labels: 120 columns, the lines per page, preview, no page header, the
    // parameters' printer.
    void preparaImpressora(int linhas);

private:
    Variante m_variante;
};

} // namespace exchange
