#pragma once
// Product listings: the price list (also paged by group family), the stock position, the minimum stock,
// the inventory, the product listing and the products by name as text reports, and the price list, the
// stock position and the inventory as band reports.
#include "RelatorioGrafico.h"
#include "SelecaoRelatorio.h"

#include <QString>

#include <optional>

class QCheckBox;

namespace bde {
class Field;
}

namespace reports {

// The criteria of the product band reports, filled by the screen that creates them (this one, or the
// price-list export screen).
struct CriteriosProduto {
    QString grupoI = QStringLiteral("000001"), grupoF = QStringLiteral("999999");
    QString fornI = QStringLiteral("000001"), fornF = QStringLiteral("999999");
    int ordem = 0; // 0 "Código", 1 "Nome"
    QString textoOrdem = QStringLiteral("Código");
    int quebra = 0; // 0 "Por Grupo", 1 "Por Fornecedor", 2 "Por Grupo e Fornecedor"
    bool novaPagina = false;
};

// The order fields of a break and an order ("GRUPO;CODIGO"), as the product reports walk them.
QString OrdemProdutos(int quebra, int ordem);

// The group and supplier bands of a break (no footers); "Nova Página" starts each group on a page, and
// each supplier when the supplier is the only break.
void QuebrasProduto(DefinicaoRelatorio& d, int quebra, bool novaPagina, const QString& campoGrupo,
                    const QString& campoForn);

DefinicaoRelatorio DefinicaoPrecoProd(const CriteriosProduto& c);
DefinicaoRelatorio DefinicaoPosEstqMin(const CriteriosProduto& c);
DefinicaoRelatorio DefinicaoInventario(const CriteriosProduto& c);

class TRel_PrecoProd : public TRel_Base {
    Q_OBJECT
public:
    TRel_PrecoProd(QWidget* owner, const CriteriosProduto& c) : TRel_Base(owner, DefinicaoPrecoProd(c)) {}
};

class TRel_PosEstq_Min : public TRel_Base {
    Q_OBJECT
public:
    TRel_PosEstq_Min(QWidget* owner, const CriteriosProduto& c) : TRel_Base(owner, DefinicaoPosEstqMin(c)) {}
};

class TRel_Inventario : public TRel_Base {
    Q_OBJECT
public:
    TRel_Inventario(QWidget* owner, const CriteriosProduto& c) : TRel_Base(owner, DefinicaoInventario(c)) {}
};

class TSelR_produtos : public TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_produtos(QWidget* owner);
    ~TSelR_produtos() override;

    QLineEdit* Edit_grupoI = nullptr;
    QLineEdit* Edit_GrupoF = nullptr;
    QLineEdit* Edit_FornI = nullptr;
    QLineEdit* Edit_FornF = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Nova Página"
    QCheckBox* CheckBox2 = nullptr; // "Quebra por Grupo"
    QCheckBox* Saldo = nullptr;     // "Com Saldo Zerado"
    QLineEdit* Edit1 = nullptr;     // name prefix
    TRadioGroup* RadioGroup3 = nullptr;
    QWidget* Panel1 = nullptr; // the inventory's date and first page
    vcl::TMaskEdit* Data = nullptr;
    QLineEdit* Pagina = nullptr;
    bde::Table* tbl_produtos = nullptr;
    bde::Table* tbl_grupos = nullptr;
    bde::Table* tbl_trib = nullptr;
    // What the price-list export changes of the text price list: the stock is SALDO_ATU alone, and the
    // group line takes its code from the group register (empty, as its description, for a group missing
    // there).
    bool SoSaldoAtual = false;
    bool GrupoDoCadastro = false;

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    CriteriosProduto Criterios() const;

    void RelListaPreco();
    void RelListaPreco1();
    void RelPosEstoque();
    void RelMinimo();
    void RelInventario();
    void RelListagem();
    void RelReferencia();

    void FormActivate() override;

protected:
    void Gera() override;

private:
    void abreProdutos(int tipo);
    bool iniciaTexto(const QString& titulo, const QString& colunas, int largura);
    void terminaTexto();
    int linhasPorPagina();
    // Walks the products with a bold line at each change of group; `familias` ends the page between
    // group families in place of the "Nova Página" padding.
    void listaPorGrupo(const std::function<void()>& linhaProduto, bool familias);
    void linhaPreco();
    // The price line's fields, found once per opening of the products, and the line kept from line to line.
    struct CamposPreco {
        bde::Field *codigo, *nome, *referencia, *unidade, *vista, *prazo, *saldo, *saldo3;
        LinhaTexto linha;
    };
    std::optional<CamposPreco> m_camposPreco;
    // Stands the tax rows on the current product's first; `emOrdem` when the products go in code order.
    bool primeiraTributacao(bool emOrdem);
    void mostraInventario();
    // The current product is within the supplier range (and the group range).
    bool naFaixa(bool comGrupo) const;
    CriteriosProduto m_faixas;
};

} // namespace reports
