#pragma once
// The text-mode nota printer "Emissão de Nota Fiscal": one nota as plain text on a 9-pin printer loaded
// with pre-printed continuous nota forms, every position fixed in code. A page is the header, an item area
// of 27 lines and a closing block (the footer on the last page, the strike block on the others); the line
// counts alone keep the forms aligned. The sale screens create it unseen and print the nota they name
// (ImprimeNota); shown, it lists the "M10" notas with a reprint on double click. The customer editions'
// forms (EmitirNotaQuilta.h) are this printer with their rows as options.
#include "platform/rtl/Currency.h"
#include "platform/vcl/Form.h"

#include <QPointer>
#include <QString>

class QLineEdit;
class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde
namespace printers {
class TPrintFast;
}
namespace vcl {
class TwwDBGrid;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace notas {

// Where a customer edition's form differs from the standard one.
struct VarianteNota {
    int linhasDoTopo = 4;         // empty lines before the nota number
    bool cpfSemCgc = false;       // the CPF when the CGC is empty or starts with a blank
    bool descricaoDoItem = false; // the item's DESPROD (43) at 21, no reference
    bool aliquotaDoItem = false;  // always the item's own ICMS rate at 124
    bool rodapeDoCliente = false; // 36-line footer: freight first, no OBSERV3; 36-line strike block
    bool tituloDoArquivo = false; // "QUILTA - NOTA FISCAL" titles when c:\Sistema\Nota.Ini exists
};

class TFImprimir : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFImprimir(QWidget* owner = nullptr);
    ~TFImprimir() override;

    // ---- datasets
    bde::Table* Vendas = nullptr; // the notas, filtered to the series "M10"
    bde::Table* Itens = nullptr;  // items of the nota, by SEQ_PRODUTO
    bde::Table* Itens1 = nullptr; // the same items, for the additional-data totals
    bde::Table* Clientes = nullptr;
    bde::Table* CFOP = nullptr;
    bde::Table* Trans = nullptr;
    bde::Table* Contas = nullptr; // the nota's installments
    bde::Table* Produtos = nullptr;
    bde::Table* Situacao = nullptr; // the product's tax rows
    bde::Table* Pedidos = nullptr;
    bde::DataSource* dsVendas = nullptr;
    printers::TPrintFast* PrintFast1 = nullptr;

    // ---- the screen
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrementalSearch1 = nullptr;
    QLineEdit* Carga = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Imprimir"

    // Prints the nota on which Vendas stands.
    virtual void BitBtn1Click();
    // The reprint of the nota under the cursor, after "Confirma reemissão da Nota ?".
    void wwDBGrid1DblClick();
    void FormActivate() override;
    void ConfImpr();

    // Prints the nota of this control number, whatever its series. False, after a message, when there is
    // no such nota; nothing is printed then.
    bool ImprimeNota(int controle);

    // The blocks of the form, on the current nota.
    virtual void FazCabecalho();
    virtual void FazItens();
    virtual void FazRodape();
    virtual void FazRiscos();
    virtual void DadosAdic();

    // The additional-data totals DadosAdic leaves: exempt, substitution, and base and tax at 7, 12, 17, 25.
    struct Totais {
        rtl::Currency isentas, substituicao;
        rtl::Currency base[4], imposto[4];
    };
    const Totais& TotaisAdicionais() const { return m_totais; }

protected:
    TFImprimir(QWidget* owner, const QString& classe, const VarianteNota& variante);

    // Writes a text at a column; `fim` ends the line.
    void texto(const QString& t, int coluna, bool fim = false);
    void vazia(int linhas = 1);
    // The register rows of the current nota and item; false when there is none.
    bool achaCliente();
    bool achaTransportador();
    bool achaProduto(const QString& codigo);

    // The footer's two lines of totals, at the five columns `x`: ICMS base, ICMS, two empty, products;
    // then `frete` at the first or the second column (an empty one at the other), an empty one, IPI and
    // the nota's total.
    void linhasDeTotais(const int (&x)[5], bool freteNaPrimeira);
    // The carrier's two lines: name, freight, plate, state and CNPJ (or CPF); address, town, state and
    // state registration. Name and address start at `xNome`.
    void linhasDoTransportador(int xNome, const QString& frete, int xFrete, int xPlaca, int xUf);
    // One line of the additional data: a caption and an amount, then a second caption and amount.
    void linhaDeImposto(const QString& rotulo, rtl::Currency valor, const QString& rotulo2,
                        rtl::Currency valor2);

private:
    void monta();
    void configura(bool doParametro);
    void imprime(bool reimpressao);

    VarianteNota m_variante;
    int m_linhasItens = 0;
    Totais m_totais;
};

// What the text-mode nota printers share: their tables and the fields of the rows they print.
namespace textonota {
bde::Table* tabelaDaNota(QObject* dono, const char* objeto, const char* tabela);
QString txt(const bde::Table& t, const char* campo);
double num(const bde::Table& t, const char* campo);
// A register row found by its code; a missing one reads as empty text and zero.
bool acha(bde::Table& t, const char* chave, const QString& codigo);
QString de(const bde::Table& t, bool achou, const char* campo);
} // namespace textonota

// The printer the sale screen created last ("FImprimir").
extern QPointer<TFImprimir> FImprimir;

} // namespace notas
