/*
 * Lists purchase items by product for a period, as a band report or as text. Definicao builds the
 * query for both outputs: geraGrafico runs the definition through TRel_ComprasProd, and
 * RelComprasProd walks wwQ_Relatorio and prints its lines. Both take the supplier's name from
 * ACADFORN by the item's code. The screen reuses the base's code range with just its first edit,
 * where a blank product means all of them.
 */
#include "Auts1114.h"

#include "RelVendas.h"

#include "core/Auto0000.h"
#include "core/Validac.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reports {

// The :produto mark exists only when umProduto is true, so the caller must add that parameter in
// exactly that case. Sorting by product first keeps a product's items together for the header and
// total of each product; the date orders them inside it.
QString SqlComprasProduto(bool umProduto) {
    return QStringLiteral("SELECT * FROM COMPITEM WHERE ") +
           (umProduto ? QStringLiteral("cod_produto = :produto AND ") : QString()) +
           QStringLiteral("dt_nota >= :data1 AND dt_nota <= :data2 ORDER BY cod_produto, dt_nota");
}

TSelR_ComprasProd::TSelR_ComprasProd(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório Compras por Produto"), EstiloFaixa::Movimento,
                 QStringLiteral("RELCOMPRAS")) {
    setObjectName(QStringLiteral("TSelR_ComprasProd"));
    SetTiposRelatorio({});
    // One product edit: the range's final edit and its "a" are not used here.
    SetFaixa(QStringLiteral("Produto"), QStringLiteral("TConsProduto"));
    SetChaveNoF6(true);
    Edit_codigoF->hide();
    for (QLabel* l : LblFaixa->parentWidget()->findChildren<QLabel*>())
        if (l != LblFaixa) l->hide();
    Edit_CodigoI->clear();
    Edit_CodigoI->setMaxLength(20);
    Edit_CodigoI->setToolTip(QStringLiteral("Selecione o Produto"));
    // The cast relies on the base laying out the range's row as a QHBoxLayout.
    auto* linhaFaixa = static_cast<QHBoxLayout*>(LblFaixa->parentWidget()->layout());
    Lookup = new QPushButton(QStringLiteral("Lookup"), LblFaixa->parentWidget());
    Lookup->setObjectName(QStringLiteral("Lookup"));
    // Goes in right after the hidden final edit, which puts the button beside the product edit on
    // screen.
    linhaFaixa->insertWidget(linhaFaixa->indexOf(Edit_codigoF) + 1, Lookup);
    // Sequential product codes are numbers made six characters long; free codes stay as typed.
    OnExit(Edit_CodigoI, [this] {
        const QString t = Edit_CodigoI->text();
        if (t.isEmpty()) return;
        bde::Table* par = core::T_Inicial ? core::T_Inicial->wwtbl_parametros : nullptr;
        if (par && !par->Active()) par->Open();
        // A missing or empty parameter table counts as not sequential, so the typed code is then
        // left alone.
        const bool sequencial =
            par && !par->IsEmpty() &&
            par->FieldByName(QStringLiteral("CODF_PROD")).AsString() == QLatin1String("Sequenc");
        if (!sequencial) return;
        if (!core::ValidaInteiro(t)) {
            Aviso(QStringLiteral("Código Inicial deve ser Numérico"));
            Edit_CodigoI->setFocus();
            return;
        }
        // "123" becomes "000123"; a code of six or more characters is not touched.
        if (t.size() < 6) Edit_CodigoI->setText(t.rightJustified(6, QLatin1Char('0')));
    });
    connect(Lookup, &QPushButton::clicked, this, [this] {
        EscolheCodigo(this, core::T_Inicial ? core::T_Inicial->wwtbl_produto : nullptr,
                      QStringLiteral("Produtos"), QStringLiteral("NOME"), QStringLiteral("Nome"), 50,
                      Edit_CodigoI);
    });
}

void TSelR_ComprasProd::FormActivate() {
    TSelR_Base::FormActivate();
    // Comes after the base's own activation, so that hiding the box is the last thing done to it.
    GroupBox1->hide(); // purchase items carry no currency
}

DefinicaoRelatorio TSelR_ComprasProd::Definicao(int, int) const {
    const QString val = QStringLiteral("##,##0.00");
    // The product band and its total rely on the rows arriving sorted by COD_PRODUTO, which
    // SqlComprasProduto sees to.
    DefinicaoRelatorio d = ItensDeCompra(
        QStringLiteral("Compras por Produto"), 80,
        {Coluna(QStringLiteral("ICMS"), QStringLiteral("VL_ICMS"), val, 0, 116, 16, true),
         Coluna(QStringLiteral("Desconto"), QStringLiteral("VL_DESC"), val, 0, 133, 16, true),
         Coluna(QStringLiteral("IPI"), QStringLiteral("VL_IPI"), val, 0, 150, 16, true),
         Coluna(QStringLiteral("Total"), QStringLiteral("VL_TOTAL"), kMascaraValor, 0, 167, 23, true)},
        GrupoComNome(QStringLiteral("COD_PRODUTO"), QStringLiteral("Produto: "), QStringLiteral("ACADPROD"),
                     QStringLiteral("Total do Produto")));
    const QString produto = Edit_CodigoI->text();
    // The same test decides the condition in the query and the parameter below; the two must stay
    // in step.
    d.sql = SqlComprasProduto(!produto.isEmpty());
    // Codes are compared by their first six characters, as a bound value.
    if (!produto.isEmpty()) d.parametros.push_back({QStringLiteral("produto"), produto.left(6)});
    d.selecao = {{QStringLiteral("Período"), Data1() + QStringLiteral(" a ") + Data2()},
                 {QStringLiteral("Produto"), produto}};
    // The column's function is called after this one has returned, so the supplier reader is held
    // by a shared pointer: it lives as long as the function does, and copies of the function share
    // the one reader.
    d.ajustaGrafico = [](TRel_Base& rel) {
        auto razao =
            std::make_shared<LeitorCadastro>(QStringLiteral("ACADFORN"), QStringLiteral("RAZAO_SOCIAL"));
        ColunaCalculada(rel, QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"), 39, 40,
                        [razao](bde::Table& q) {
                            return (*razao)(q.FieldByName(QStringLiteral("COD_FORNEC")).AsString());
                        });
    };
    return d;
}

void TSelR_ComprasProd::geraGrafico(const DefinicaoRelatorio& def) {
    TRel_ComprasProd(this, def).Executa();
}

TRel_ComprasProd::TRel_ComprasProd(TSelR_Base* tela, const DefinicaoRelatorio& def) : TRel_Base(tela, def) {
    setObjectName(QStringLiteral("TRel_ComprasProd"));
}

void TSelR_ComprasProd::RelComprasProd() {
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Rel. Compras P/ Produto");
    // Each entry is a heading and the text column it starts at, parted by semicolons:
    // "Quantidade,61" stands at column 61.
    cab.ColHeader1 =
        QStringLiteral("Nt.Fiscal,0;Ser,10;Data,14;Nome do Fornecedor,25;Quantidade,61;Vlr.Unit.,72;"
                       "ICMS,87;Desconto,93;IPI,108;Total,116");
    SaidaTexto s(*this);
    // When Inicia fails nothing is printed and the query is not walked.
    if (!s.Inicia(cab, 0)) return;
    // The function below holds this local reader by reference, so it must not be kept beyond this
    // call.
    LeitorCadastro razao(QStringLiteral("ACADFORN"), QStringLiteral("RAZAO_SOCIAL"));
    ItensPorProduto(s, *wwQ_Relatorio, [&razao](bde::Table& r) {
        return razao(r.FieldByName(QStringLiteral("COD_FORNEC")).AsString());
    });
    s.Fecha();
}

} // namespace reports
