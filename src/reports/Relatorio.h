#pragma once
// A report as a table of columns, groups and criteria, from which the selection screens run both outputs:
// the graphic band report and the text report.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace bde {
class Table;
}
namespace report {
class TQuickRep;
}

namespace reports {

class TSelR_Base;
class TRel_Base;

inline const QString kMascaraValor = QStringLiteral("###,##0.00");
inline const QString kMascaraQuantidade = QStringLiteral("###,##0.000");
inline const QString kMascaraPercentual = QStringLiteral("##0.00");

// "VENCIDA" when today is on or after the due date, else "A VENCER".
QString SituacaoVencimento(const QDate& vencimento, const QDate& hoje);

// An amount as a signed count of ten-thousandths, rounded to the nearest; the text reports add these.
qint64 DezMilesimos(double valor);

struct ColunaRelatorio {
    QString titulo;      // caption in both outputs
    QString campo;       // the field shown (display text, or through the mask)
    QString mascara;     // numbers; empty: the field's display text
    int colunaTexto = 0; // text column, counted from 0
    double esquerda = 0; // graphic position and width, mm
    double largura = 0;
    bool soma = false; // added up in group and grand totals
    // A figure computed from the row, in ten-thousandths, in place of the field (text path); the graphic
    // path shows `expressao` then.
    std::function<qint64(bde::Table&)> calculo;
    QString expressao;
    int linha = 0; // graphic detail line (0 or 1): two-line detail rows
    // A text of the row worked out by the report (a lookup, a joined value), in place of the field.
    std::function<QString(bde::Table&)> texto;
    Qt::Alignment alinhamento = {}; // graphic; none: numbers right, texts left
};

struct GrupoRelatorio {
    QString campo;  // the group lasts while this field's text stays the same
    QString rotulo; // header: rotulo + the field's text, unless `cabecalho` is given
    std::function<QString(bde::Table&)> cabecalho;
    QString rotuloTotal; // "Total da Data......................"
    bool novaPagina = false;
    bool rodape = true;  // the footer with its rule, label and sums; listings have only the header
    double esquerda = 0; // graphic position of the header line
    // A header of several items, each at its own position (graphic), in place of the one line.
    std::function<QStringList(bde::Table&)> itens;
    std::vector<double> posicoes;
};

// A column or a group in one line of a report's table.
inline ColunaRelatorio Coluna(const QString& titulo, const QString& campo, const QString& mascara,
                              int colunaTexto, double esquerda, double largura, bool soma = false) {
    ColunaRelatorio c;
    c.titulo = titulo;
    c.campo = campo;
    c.mascara = mascara;
    c.colunaTexto = colunaTexto;
    c.esquerda = esquerda;
    c.largura = largura;
    c.soma = soma;
    return c;
}

inline GrupoRelatorio Grupo(const QString& campo, const QString& rotulo, const QString& rotuloTotal,
                            bool novaPagina = false) {
    GrupoRelatorio g;
    g.campo = campo;
    g.rotulo = rotulo;
    g.rotuloTotal = rotuloTotal;
    g.novaPagina = novaPagina;
    return g;
}

// A text of the row read from another register: `resultado` of the row of `tabela` whose `chave` is the
// row's `campo` ("" when none). The register is opened on first use and kept with the function.
std::function<QString(bde::Table&)> TextoPorCodigo(const QString& campo, const QString& tabela,
                                                   const QString& resultado,
                                                   const QString& chave = QStringLiteral("CODIGO"));

// One caption and its value in a detail block (each value beside its caption), in mm of the band.
struct CampoBloco {
    QString rotulo;
    QString campo;
    double esquerda = 0, topo = 0, largura = 40;
    std::function<QString(bde::Table&)> texto; // a worked-out value (lookup) in place of the field
    QString mascara;
};

// Lines of a linked table under each detail line (the items of a set), with the master's key field.
struct SubDetalheRelatorio {
    QString tabela;       // "PADRITEM.DB"
    QString campoDetalhe; // its first index fields, matched to the master's
    QString campoMestre;
    std::vector<ColunaRelatorio> colunas;
};

struct DefinicaoRelatorio {
    QString titulo;
    QString sql; // parameters :data1/:data2 (or :vData1/:vData2), :codigoI/:codigoF
    std::vector<ColunaRelatorio> colunas;
    std::vector<GrupoRelatorio> grupos;
    QString rotuloGeral = QStringLiteral("Total Geral........................");
    QString rotuloGeralGrafico = QStringLiteral("TOTAL GERAL");
    bool periodo = true; // the period edits are a criterion
    QString rotuloFaixa; // the second criterion's caption ("Fornecedor"); empty: none
    bool filtroMoeda = true;
    // The selection box as given (Sel1/Val1 ...) in place of the one worked out from the screen; a report
    // whose creator fills its own criteria gives it, with the values its SQL's parameters take.
    std::vector<std::pair<QString, QString>> selecao;
    std::vector<std::pair<QString, QVariant>> parametros;
    bool totalGeral = true; // the grand total line (listings have none)
    QString filtro;         // a filter of the query after it is opened (values quoted, never joined raw)
    // Text path
    int larguraTexto = 132; // 0: TLargura of AjusteSist
    QChar regraGrupo = QLatin1Char('=');
    int inicioRegraGrupo = 0;
    int tamanhoRegraGrupo = 0;           // 0: the page width
    QChar regraFinal = QLatin1Char('='); // the closing rule, as wide as the page from column 0
    // Graphic path
    bool paisagem = false;
    bool semConfigurar = false; // straight to the preview, without the print dialog
    // The register listings' band names: PageHeaderBand1, ColumnHeaderBand1 and QRBand2.
    bool nomesCadastro = false;
    std::vector<CampoBloco> bloco; // the detail band as a block, in place of columns
    double alturaDetalhe = 0;      // 0: one line (two with columns on line 1)
    std::vector<SubDetalheRelatorio> subDetalhes;
    QString tituloBanda; // a title band printed once, after the page header (QRBand1)
    std::function<void(TRel_Base&)> ajustaGrafico; // a report's own bands, hooks and labels
    // Text path, continued
    QString cabecalhoColunas;      // ColHeader1 as given; empty: the columns' captions at their columns
    int tamanhoRegraFinal = 0;     // the closing rule's length; 0: the page width
    bool moedaNoCabecalho = false; // Right3 "Moeda: ... Conta: ..." when a currency is chosen
    bool linhaStatus = true;       // the "working" line while the report is made
};

} // namespace reports
