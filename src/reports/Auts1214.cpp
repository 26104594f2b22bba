/*
 * Reports the items sold in a period by product, as a band report or as one of three texts: one
 * line per product, one line per item, or one line per product for a kind of taxation. Definicao
 * reads the screen and picks one of three queries, which select the same fields so that the
 * printing code can read any of them. The band report goes through geraGrafico and
 * TRel_VendasProd, the texts through RelTexto and porProduto. Everything that totals by product
 * counts on the query being sorted by product.
 */
#include "Auts1214.h"

#include "RelVendas.h"

#include "core/Auto0000.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/MaskEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// The items "Tributações" lists, and what each one compares.
const QStringList kTributacoes = {QStringLiteral("Todas"),
                                  QStringLiteral("Tributado com 07%"),
                                  QStringLiteral("Tributado com 12%"),
                                  QStringLiteral("Tributado com 17%"),
                                  QStringLiteral("Tributado com 25%"),
                                  QStringLiteral("Isento"),
                                  QStringLiteral("Subst. Tributária")};
// Indexed by the position in kTributacoes: choice 3, "Tributado com 17%", finds 17. The first
// entry fills the place of "Todas" and is not compared. The list goes on past this array, so an
// index above 4 must not reach it; a change in the order of the texts needs the same change here.
const double kAliquotas[] = {0, 7, 12, 17, 25};

} // namespace

TSelR_VendasProd::TSelR_VendasProd(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório Vendas por Produto"), EstiloFaixa::Movimento) {
    setObjectName(QStringLiteral("TSelR_VendasProd"));
    // One product edit: the range's final edit and its "a" are not used here.
    SetFaixa(QStringLiteral("Produto"));
    Edit_codigoF->hide();
    for (QLabel* l : LblFaixa->parentWidget()->findChildren<QLabel*>())
        if (l != LblFaixa) l->hide();
    Edit_CodigoI->clear();
    Edit_CodigoI->setToolTip(QStringLiteral("Selecione o Produto"));
    // The cast relies on the base laying out the range's row as a QHBoxLayout.
    auto* linhaFaixa = static_cast<QHBoxLayout*>(LblFaixa->parentWidget()->layout());
    BtnProdutos = new QPushButton(QStringLiteral("Produtos"), LblFaixa->parentWidget());
    BtnProdutos->setObjectName(QStringLiteral("BtnProdutos"));
    // The button follows the hidden final edit and so appears beside the product edit.
    linhaFaixa->insertWidget(linhaFaixa->indexOf(Edit_codigoF) + 1, BtnProdutos);
    // A code shorter than 6 gets zeros in front; any text is taken, as typed.
    OnExit(Edit_CodigoI, [this] {
        const QString t = Edit_CodigoI->text();
        if (!t.isEmpty() && t.size() < 6) Edit_CodigoI->setText(t.rightJustified(6, QLatin1Char('0')));
    });

    auto* linhaCfop = new QWidget(this);
    auto* cfop = new QHBoxLayout(linhaCfop);
    cfop->setContentsMargins(0, 0, 0, 0);
    cfop->addWidget(new QLabel(QStringLiteral("Cód.Fiscal"), linhaCfop));
    Edit_cfop = new vcl::TMaskEdit(linhaCfop);
    Edit_cfop->setObjectName(QStringLiteral("Edit_cfop"));
    Edit_cfop->SetEditMask(QStringLiteral("9.99.9;1; "));
    cfop->addWidget(Edit_cfop);
    BtnCfop = new QPushButton(QStringLiteral("Códigos Fiscais"), linhaCfop);
    BtnCfop->setObjectName(QStringLiteral("BtnCfop"));
    cfop->addWidget(BtnCfop);
    cfop->addStretch();
    // The rows added here find their place from widgets the base has already put in this layout:
    // the fiscal code goes after the product row, the taxation box after the report types.
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    layout->insertWidget(layout->indexOf(LblFaixa->parentWidget()) + 1, linhaCfop);

    RadioGroup1->setTitle(QStringLiteral("Tipo de Relatório"));
    // The positions matter: 2 is tested in the click handler below and in Definicao, and RelTexto
    // chooses its report by 1 and 2.
    SetTiposRelatorio({QStringLiteral("Simples"), QStringLiteral("Completo"), QStringLiteral("Tributações")});
    auto* tributacao = new QGroupBox(QStringLiteral("Tipo de Tributação"), this);
    auto* tl = new QVBoxLayout(tributacao);
    ComboBox3 = new QComboBox(tributacao);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->addItems(kTributacoes);
    ComboBox3->setCurrentIndex(0);
    ComboBox3->setEnabled(false);
    tl->addWidget(ComboBox3);
    layout->insertWidget(layout->indexOf(RadioGroup1) + 1, tributacao);
    // Going back to another type disables the list but keeps its choice, which does no harm
    // because Definicao looks at it just for type 2.
    connect(RadioGroup1, &TRadioGroup::clicked, this, [this](int i) {
        ComboBox3->setEnabled(i == 2);
        if (i == 2) ComboBox3->setFocus();
    });
    connect(BtnProdutos, &QPushButton::clicked, this, [this] {
        EscolheCodigo(this, core::T_Inicial ? core::T_Inicial->wwtbl_produto : nullptr,
                      QStringLiteral("Produtos"), QStringLiteral("NOME"), QStringLiteral("Nome"), 50,
                      Edit_CodigoI);
    });
    connect(BtnCfop, &QPushButton::clicked, this, [this] {
        EscolheCodigo(this, core::T_Inicial ? core::T_Inicial->wwTbl_cfop : nullptr,
                      QStringLiteral("Códigos Fiscais"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("Descrição"), 30, Edit_cfop);
    });
}

// The band output is tested first, so its query is used whatever the report type. After it comes
// "Tributações", and the last branch serves both "Simples" and "Completo", which differ in
// printing and not in their rows.
DefinicaoRelatorio TSelR_VendasProd::Definicao(int tipo, int) const {
    DefinicaoRelatorio d;
    d.titulo = QStringLiteral("Vendas por Produto");
    d.filtroMoeda = false;
    const bool grafico = RadioGroup2->ItemIndex() == 1;
    const QString produto = Edit_CodigoI->text();
    const bool comCfop = !Edit_cfop->IsBlank();
    // The three queries share this field list because the columns below and the text reports read
    // the same fields whichever query ran.
    const QString itens =
        QStringLiteral("SELECT VENDITEM.NRO_NOTA, VENDITEM.SER_NOTA, VENDITEM.DT_NOTA, VENDITEM.COD_CLIENTE,"
                       " VENDITEM.COD_PRODUTO, VENDITEM.QUANTIDADE, VENDITEM.VL_UNITARIO, VENDITEM.VL_ICMS, "
                       "VENDITEM.VL_DESC,"
                       " VENDITEM.VL_IPI, VENDITEM.VL_TOTAL");
    // An item cancelled at the counter keeps its row, marked "C": nothing of it was sold.
    const QString periodo = QStringLiteral(
        "VENDITEM.dt_nota >= :data1 AND VENDITEM.dt_nota <= :data2 AND VENDITEM.EDITA <> \"C\"");
    // Can be added just to a query that has VENDDEVO in its FROM, as the band query and the one
    // for "Simples" and "Completo" do.
    const QString condicaoCfop =
        comCfop ? QStringLiteral(" AND VENDDEVO.CFOP = :cfop AND VENDDEVO.NRO_NOTA=VENDITEM.NRO_NOTA"
                                 " AND VENDDEVO.SER_NOTA=VENDITEM.SER_NOTA")
                : QString();
    if (comCfop) d.parametros.push_back({QStringLiteral("cfop"), Edit_cfop->Text()});
    if (grafico) {
        // The band report compares the edit's first 6 characters, the text reports the whole text.
        d.sql = itens + QStringLiteral(" FROM VENDDEVO, VENDITEM WHERE ") +
                (produto.isEmpty() ? QString() : QStringLiteral("VENDITEM.cod_produto = :produto AND ")) +
                periodo +
                QStringLiteral(" AND VENDITEM.CONTROLE = VENDDEVO.CONTROLE AND VENDDEVO.OBSERV1 = \"\"") +
                condicaoCfop + QStringLiteral(" ORDER BY VENDITEM.cod_produto, VENDITEM.dt_nota");
        // Added under the same test that puts :produto in the query, so that neither stands
        // without the other.
        if (!produto.isEmpty()) d.parametros.push_back({QStringLiteral("produto"), produto.left(6)});
    } else if (tipo == 2) {
        // The join leaves out items whose product has no row in APRDTRIB, even when "Todas" is
        // chosen.
        d.sql = itens + QStringLiteral(" FROM VENDITEM, APRDTRIB WHERE ") + periodo +
                QStringLiteral(" AND VENDITEM.COD_PRODUTO = APRDTRIB.COD_PROD");
        // Choice 2 compares PERC_ICMS with kAliquotas[2], which is 12. Choices 5 and 6 compare
        // TRIBUTO with the text of the list itself, such as "Isento", so rewording those items
        // changes what is found. Choice 0, or no selection, adds no condition.
        const int escolha = std::max(0, ComboBox3->currentIndex());
        if (escolha >= 1 && escolha <= 4) {
            d.sql += QStringLiteral(" AND VENDITEM.PERC_ICMS = :aliquota");
            d.parametros.push_back({QStringLiteral("aliquota"), kAliquotas[escolha]});
        } else if (escolha >= 5) {
            d.sql += QStringLiteral(" AND APRDTRIB.TRIBUTO = :tributo");
            d.parametros.push_back({QStringLiteral("tributo"), kTributacoes[escolha]});
        }
        // porProduto adds up neighbouring rows with the same code, so this order is required and
        // not a matter of looks.
        d.sql += QStringLiteral(" ORDER BY VENDITEM.COD_PRODUTO");
    } else {
        // Without a product only the items of registered products are listed.
        d.sql = itens +
                (produto.isEmpty() ? QStringLiteral(" FROM VENDDEVO, VENDITEM, ACADPROD WHERE "
                                                    "VENDITEM.COD_PRODUTO = ACADPROD.CODIGO AND ")
                                   : QStringLiteral(" FROM VENDDEVO, VENDITEM WHERE VENDITEM.COD_PRODUTO = "
                                                    ":produto AND ")) +
                periodo +
                QStringLiteral(" AND VENDITEM.CONTROLE = VENDDEVO.CONTROLE AND VENDDEVO.OBSERV1 = \"\""
                               " AND VENDDEVO.CFOP <> \"5.152\"") +
                condicaoCfop + QStringLiteral(" ORDER BY VENDITEM.COD_PRODUTO, VENDITEM.dt_nota");
        // The parameter follows the condition chosen above: with a blank product the query has no
        // :produto to fill.
        if (!produto.isEmpty()) d.parametros.push_back({QStringLiteral("produto"), produto});
    }
    const QString qtd = QStringLiteral("##,##0.000"), val = QStringLiteral("##,##0.00");
    // Date ends at 22 + 16 = 38 and Quantity starts at 80; the gap is for the client's name, added
    // below at 39 with a width of 40, so it ends at 79.
    d.colunas = {
        Coluna(QStringLiteral("Nt.Fiscal"), QStringLiteral("NRO_NOTA"), {}, 0, 0, 13),
        Coluna(QStringLiteral("Ser"), QStringLiteral("SER_NOTA"), {}, 0, 14, 7),
        Coluna(QStringLiteral("Data"), QStringLiteral("DT_NOTA"), {}, 0, 22, 16),
        Coluna(QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), qtd, 0, 80, 17, true),
        Coluna(QStringLiteral("Vlr.Unitário"), QStringLiteral("VL_UNITARIO"), val, 0, 98, 17),
        Coluna(QStringLiteral("ICMS"), QStringLiteral("VL_ICMS"), kMascaraValor, 0, 116, 16, true),
        Coluna(QStringLiteral("Desconto"), QStringLiteral("VL_DESC"), val, 0, 133, 16, true),
        Coluna(QStringLiteral("IPI"), QStringLiteral("VL_IPI"), val, 0, 150, 16, true),
        Coluna(QStringLiteral("Total"), QStringLiteral("VL_TOTAL"), kMascaraValor, 0, 167, 23, true),
    };
    d.grupos = {GrupoComNome(QStringLiteral("COD_PRODUTO"), QStringLiteral("Produto: "),
                             QStringLiteral("ACADPROD"), QStringLiteral("Total do Produto"))};
    // Copied into locals because the functions below run after this method has returned and should
    // print what was on the screen when the query was made. With no fiscal code typed, the box
    // gets an empty text instead of what the mask holds.
    const QString textoProduto = produto, textoCfop = comCfop ? Edit_cfop->Text() : QString();
    d.ajustaGrafico = [textoProduto, textoCfop](TRel_Base& rel) {
        ColunaNome(rel, QStringLiteral("NomeCliente"), QStringLiteral("Cliente"), 39, 40,
                   QStringLiteral("ACADCLIE"), QStringLiteral("COD_CLIENTE"));
        // The selection box: the product as typed and the fiscal code.
        auto antes = rel.QuickRep1->BeforePrint;
        // The handler already set is kept and called first, so its work is still done and the
        // captions for places 2 and 3 are written after it. The report is held by reference, which
        // works because the handler belongs to that report's own QuickRep1.
        rel.QuickRep1->BeforePrint = [antes, &rel, textoProduto, textoCfop](report::TQuickRep& r,
                                                                            bool& imprime) {
            if (antes) antes(r, imprime);
            rel.Sel(2)->Caption = QStringLiteral("Produto");
            rel.Val(2)->Caption = textoProduto;
            rel.Sel(3)->Caption = QStringLiteral("Cod.Fiscal");
            rel.Val(3)->Caption = textoCfop;
        };
    };
    return d;
}

void TSelR_VendasProd::geraGrafico(const DefinicaoRelatorio& def) {
    TRel_VendasProd(this, def).Executa();
}

TRel_VendasProd::TRel_VendasProd(TSelR_Base* tela, const DefinicaoRelatorio& def) : TRel_Base(tela, def) {
    setObjectName(QStringLiteral("TRel_VendasProd"));
}

// The type is read from the screen again and the definition passed in is not used. No selection
// falls into the default and prints "Simples".
void TSelR_VendasProd::RelTexto(const DefinicaoRelatorio&) {
    switch (RadioGroup1->ItemIndex()) {
    case 1:
        RelVendasProdC();
        break;
    case 2:
        RelVendasTribut();
        break;
    default:
        RelVendasProdS();
    }
}

void TSelR_VendasProd::RelVendasProdS() {
    // The empty second argument is what tells porProduto that this is not the taxation report.
    porProduto(true, {});
}

void TSelR_VendasProd::RelVendasTribut() {
    // The list's text is never blank while an item is selected, and "Todas" is a text too, so
    // porProduto sees a taxation report even when nothing is filtered.
    porProduto(true, ComboBox3->currentText());
}

void TSelR_VendasProd::RelVendasProdC() {
    porProduto(false, {});
}

// The three text reports walk the items by product; "Simples" and "Tributações" print one line per
// product, "Completo" a line per item under a product header.
void TSelR_VendasProd::porProduto(bool simples, const QString& tributacao) {
    const bool tributos = !tributacao.isEmpty();
    CabecalhoTexto cab;
    cab.Title2 =
        tributos ? QStringLiteral("Rel. Vendas P/ Tributação") : QStringLiteral("Rel. Vendas P/ Produto");
    cab.ColHeader1 =
        simples ? QStringLiteral("Cód. Prod.,0;Nome do Produto,21;Quantidade,61;Vlr.Unit.,72;ICMS,87;"
                                 "Desconto,93;IPI,108;Total,116")
                : QStringLiteral("Nt.Fiscal,0;Ser,10;Data,14;Nome do Cliente,25;Quantidade,61;"
                                 "Vlr.Unit.,72;ICMS,87;Desconto,93;IPI,108;Total,116");
    cab.Right2 = TextoPeriodo(*this);
    if (tributos) cab.Right3 = QStringLiteral("Tributação dos Produtos de: ") + tributacao;
    SaidaTexto s(*this);
    // On failure the method leaves before touching the query, with nothing printed.
    if (!s.Inicia(cab, 0)) return;
    bde::Query& q = *wwQ_Relatorio;
    if (!simples) {
        // "Completo" leaves the whole walk, product headers included, to ItensPorProduto and
        // supplies just the client's name; the summing loop below is for the one-line reports.
        LeitorCadastro cliente(QStringLiteral("ACADCLIE"), QStringLiteral("NOME"));
        ItensPorProduto(s, q, [&cliente](bde::Table& r) {
            return cliente(r.FieldByName(QStringLiteral("COD_CLIENTE")).AsString());
        });
        s.Fecha();
        return;
    }
    LeitorCadastro produto(QStringLiteral("ACADPROD"), QStringLiteral("NOME"));
    // Made once for the query; its fields show the current row, so what they give changes with
    // every q.Next().
    const CamposItem c(q);
    SomasItens grupo, geral;
    q.First();
    // One pass for each product. The inner loop is what moves the query on, so a Next here would
    // lose the first item of the following product. Rows A, A, B make two passes, the first taking
    // both A rows.
    while (!q.Eof()) {
        // Kept as a copy, since the field shows another product once the inner loop has moved past
        // the last item of this one.
        const QString codigo = c.codProduto.AsString();
        // Empty when the product is not in the register; value_or below then prints a blank name.
        const std::optional<QString> nome = produto.Le(codigo);
        // "Tributações" prints the item's code, the others the register's.
        s.Texto(tributos ? codigo : (nome ? codigo : QString()), 0);
        // The cut at 38 ends the name at 21 + 38 = 59, just before the quantity at 60. The
        // taxation report prints the name whole.
        s.Texto(tributos ? nome.value_or(QString()) : nome.value_or(QString()).left(38), 21);
        s.Codigo(CodigoTexto::FimNegrito);
        double ultimoUnitario = 0;
        // Eof is tested before the code is read, so the loop also ends properly on the last
        // product, where no other code follows.
        for (; !q.Eof() && c.codProduto.AsString() == codigo; q.Next()) {
            grupo.Soma(c.Linha());
            // Overwritten on each row, so the line shows one price and not an average. For
            // "Simples" the rows of a product run by date, which leaves the price of the last sale
            // in the period.
            ultimoUnitario = c.unitario.AsFloat();
        }
        s.Valor(kMascaraQuantidade, grupo.qtd, 60);
        s.Texto(FormataNumero(kMascaraValor, ultimoUnitario), 71);
        s.Valor(kMascaraValor, grupo.icms, 80);
        s.Valor(kMascaraValor, grupo.desc, 89);
        s.Valor(kMascaraValor, grupo.ipi, 99);
        s.Valor(kMascaraValor, grupo.total, 109, true);
        // The product's sums go into the grand total before they are cleared. With quantities 2
        // and 3 the line prints 5, geral grows by 5, and the next product starts from zero;
        // clearing first would lose them.
        geral.Soma(grupo);
        grupo = {};
    }
    // Printed even when the query brought no rows, as it stands outside the loop.
    s.Regra(QLatin1Char('='), 121, 0);
    s.Texto(QStringLiteral("Total Geral.................................."), 10);
    s.Valor(kMascaraQuantidade, geral.qtd, 60);
    s.Valor(kMascaraValor, geral.icms, 81);
    s.Valor(kMascaraValor, geral.desc, 90);
    s.Valor(kMascaraValor, geral.ipi, 100);
    s.Valor(kMascaraValor, geral.total, 110, true);
    s.Fecha();
}

} // namespace reports
