#pragma once
// What the sales reports share: register fields read by code, the text report frame on the screen's text
// printer, and the graphic columns worked out per row (names of registers).
#include "ImpressoraTexto.h"
#include "Relatorio.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QWidget;

namespace bde {
class Field;
class Table;
} // namespace bde

namespace reports {

class TSelR_Base;
class TRel_Base;

// A register's field by the row's code, read once per code; "" for a code that is not registered.
class LeitorCadastro {
public:
    LeitorCadastro(const QString& tabela, const QString& resultado,
                   const QString& chave = QStringLiteral("CODIGO"));
    ~LeitorCadastro();
    QString operator()(const QString& codigo) { return Le(codigo).value_or(QString()); }
    std::optional<QString> Le(const QString& codigo);

private:
    std::unique_ptr<bde::Table> m_tabela;
    QString m_resultado, m_chave;
    QHash<QString, std::optional<QString>> m_lidos;
};

// A text report on a selection screen's text printer, as the text path lays it out.
class SaidaTexto {
public:
    explicit SaidaTexto(TSelR_Base& tela);
    // A screen of its own: its text printer, PARAMETR (firm name) and AjusteSist (lines, width).
    SaidaTexto(ImpressoraTexto* impressora, bde::Table* parametros, bde::Table* ajuste);
    // Header (firm name in Title1), width (0: TLargura), lines per page, preview, printer set-up, then
    // Inicia and the condensed code (the narrower one too at 160 columns). False when the printer cannot
    // start: nothing is printed then.
    bool Inicia(CabecalhoTexto cabecalho, int largura);
    // The same with the one code sent after Inicia (Nenhum: none).
    bool Inicia(CabecalhoTexto cabecalho, int largura, CodigoTexto condensado);
    void Texto(const QString& texto, int coluna, bool fim = false);
    // A count of ten-thousandths through the mask.
    void Valor(const QString& mascara, qint64 dezMilesimos, int coluna, bool fim = false);
    void Negrito(const QString& texto); // a bold line
    void Codigo(CodigoTexto codigo);
    void Regra(QChar caractere, int quantidade, int coluna);
    void Branca();
    // The page header of a report that has no line to print.
    void SoCabecalho();
    void Fecha();                // end of condensed, page break, finish (shows the preview)
    void Fecha(CodigoTexto fim); // the same with the code a report sends at its end in place of that

private:
    ImpressoraTexto* m_pf = nullptr;
    bde::Table* m_parametros = nullptr;
    bde::Table* m_ajuste = nullptr;
};

// The commission reports' seller end: a blank line, the cash + term, cash, term and commission sums, a
// blank line and a rule of 101 "-".
void TotalVendedorComissao(SaidaTexto& s, qint64 vista, qint64 prazo, qint64 comissao);
// Their grand total, between blank lines.
void TotalGeralComissao(SaidaTexto& s, qint64 vendas, qint64 comissao);

// Quantity, ICMS, discount, IPI and total of item rows (sale or purchase items), in ten-thousandths.
struct SomasItens {
    qint64 qtd = 0, icms = 0, desc = 0, ipi = 0, total = 0;
    void Soma(const SomasItens& o);
};

// The item fields those sums and lines read, found once in the dataset.
struct CamposItem {
    explicit CamposItem(bde::Table& q);
    SomasItens Linha() const; // the current row's figures
    bde::Field &codProduto, &quantidade, &unitario, &icms, &desconto, &ipi, &total;
};

// The items of a query ordered by COD_PRODUTO, each product under a bold "Produto.: " header with a line
// per item (number, series, date, the name `parte` gives for the row, quantity, unit price, ICMS,
// discount, IPI, total), the product's total after a rule, and the grand total after the last.
void ItensPorProduto(SaidaTexto& s, bde::Table& q, const std::function<QString(bde::Table&)>& parte);

// Opens a search window over a main-form table and writes the chosen row's CODIGO into the edit.
void EscolheCodigo(QWidget* tela, bde::Table* tabela, const QString& caption, const QString& descricao,
                   const QString& tituloDescricao, int larguraDescricao, QLineEdit* edit);

// A column of a graphic report whose text is worked out per row (a name read by code).
void ColunaCalculada(TRel_Base& rel, const QString& nome, const QString& titulo, double esquerda,
                     double largura, std::function<QString(bde::Table&)> texto);

// A column of a register's name read by the code in the row's field `campoCodigo`.
void ColunaNome(TRel_Base& rel, const QString& nome, const QString& titulo, double esquerda, double largura,
                const QString& tabela, const QString& campoCodigo);

// A group on a code field whose header is the caption, the code and the register's name.
GrupoRelatorio GrupoComNome(const QString& campo, const QString& rotulo, const QString& tabela,
                            const QString& rotuloTotal);

// A listing of purchase items (COMPITEM) without the currency filter: the nota, series and day, the
// quantity and the unit price from `xQuantidade`, the columns `outras`, and the items grouped by `grupo`.
DefinicaoRelatorio ItensDeCompra(const QString& titulo, double xQuantidade,
                                 std::vector<ColunaRelatorio> outras, GrupoRelatorio grupo);

// "Período: " + the screen's first date + " a " + its last date.
QString TextoPeriodo(const TSelR_Base& tela);

// The selection box says "MOEDA: " and "CONTA: " in capitals (praça and commission reports).
void MoedaEmMaiusculas(TRel_Base& rel);

} // namespace reports
