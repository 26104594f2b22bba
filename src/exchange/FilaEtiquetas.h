#pragma once
// The product label queue (AcadBarras.db, shared by every workstation) and what the three label screens do
// alike on it: the product field with its code completion and check, the number of labels, the queue's grid
// and "&Imprimir". Each screen says by its options where it differs.
#include "platform/vcl/Form.h"

#include <QString>
#include <QVariantList>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBText;
class TwwDBGrid;
class TwwDBLookupComboDlg;
} // namespace vcl

namespace exchange {

// The most labels of one product queued at a time.
inline constexpr int kMaximoEtiquetas = 1000;

// The number of labels typed, as a whole number from 1 to kMaximoEtiquetas; false (with the message shown
// to the user) otherwise.
bool LeQuantidadeEtiquetas(const QString& texto, int* n);

// One label row to queue.
struct ItemFila {
    QString codigo;
    QString nome;
    double preco = 0;
    int vezes = 0;
};

// Appends the rows to the queue in one transaction, each with COD one more than the last: the counter
// starts at the COD of the queue's last row, or at `codVazia` when the queue is empty. Without `comPreco`
// PRECO_VEND stays empty.
void EnfileiraEtiquetas(bde::Table& fila, const QList<ItemFila>& itens, double codVazia, bool comPreco);

// Deletes the queue rows printed (by their ids), in one transaction; rows queued meanwhile stay.
void ApagaEtiquetasImpressas(bde::Table& fila, const QList<qint64>& impressas);

// Empties the queue.
void EsvaziaFilaEtiquetas(bde::Table& fila);

// A table's controls left alone while it lives (a list read through without the grid following).
class ControlesParados {
public:
    explicit ControlesParados(bde::Table& tabela);
    ~ControlesParados();
    ControlesParados(const ControlesParados&) = delete;
    ControlesParados& operator=(const ControlesParados&) = delete;

private:
    bde::Table& m_tabela;
};

// Where the screens differ on the product field, the number of labels and the queue.
struct OpcoesFila {
    bool completaSeis = false;   // the code is padded with "0" to 6 characters
    bool limpaAoEntrar = true;   // entering the product field clears it
    bool enterSegueOrdem = true; // Enter in the quantity field moves on in tab order
    double codVazia = 0;         // the counter of an empty queue
    bool comPreco = true;        // the rows take the product's sale price
};

class TTelaFila : public vcl::TForm {
    Q_OBJECT
public:
    ~TTelaFila() override;

    bde::Table* Table1 = nullptr; // products, by name
    bde::Table* Table2 = nullptr; // the label queue
    bde::DataSource* DataSource1 = nullptr;
    bde::DataSource* DataSource2 = nullptr;
    vcl::TDBText* DBText_produto = nullptr;
    QLabel* Label1 = nullptr; // the caption of the product field
    vcl::TwwDBLookupComboDlg* Edit_Produto = nullptr;
    QLabel* Label2 = nullptr; // "Quantidade de Linhas:"
    QLineEdit* Edit1 = nullptr;
    vcl::TwwDBGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Edit_ProdutoEnter();
    void Edit_ProdutoKeyDown(int& key);
    void Edit_ProdutoCloseUp(bool modified);
    void Edit_ProdutoKeyPress(QChar& key);
    void Edit_ProdutoExit();
    void Edit1Enter();
    void Edit1Exit();
    virtual void Edit1KeyPress(QChar& key);
    virtual void BitBtn1Click() = 0;

protected:
    TTelaFila(QWidget* owner, const OpcoesFila& opcoes);

    // AjusteSist 8e16Digitos.
    static bool oitoEDezesseis();
    void voltaAoProduto();
    // The rows of the queue in its order, with their ids; the reference of each product as registered.
    struct Etiqueta {
        qint64 id = 0;
        QString codigo, nome, referencia;
        double preco = 0;
    };
    QList<Etiqueta> leFila();

    OpcoesFila m_opcoes;
    QVBoxLayout* m_layout = nullptr; // the screen's rows, top to bottom
    QGridLayout* m_campos = nullptr; // the product row (0) and the quantity row (1)
};

} // namespace exchange
