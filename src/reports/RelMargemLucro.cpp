/*
 * Prints cost, price, markup and registered margin of the products in a group and supplier range.
 * Gera turns the four edits and the two combos into one sorted query and opens it; relatorio then
 * walks that open query once, writing a heading whenever the group changes. The query is the only
 * data handed from one to the other, so relatorio needs it open. The status bar shows a waiting
 * text for the length of the run.
 */
#include "RelMargemLucro.h"

#include "RelVendas.h"
#include "TabelasTrabalho.h"

#include "core/Auto0000.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>

#include <algorithm>

namespace reports {

namespace {
const QString kMascaraPercentualLucro = QStringLiteral("###0.00");
}

TRelLucro::TRelLucro(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório Margem de Lucro"), EstiloFaixa::Cadastro) {
    setObjectName(QStringLiteral("RelLucro"));
    // The period, the range and the report kinds of the base screen are not used here; the group
    // and supplier ranges made below take their place.
    SetPeriodo(false);
    SetFaixa(QString());
    SetTiposRelatorio({});
    RadioGroup2->hide();
    int pos = 0;
    FaixasProduto(pos, Edit_grupoI, Edit_GrupoF, Edit_FornI, Edit_FornF, ComboBox2);
    // Both edits of each range refuse an empty text with the same message.
    LigaFaixa(Edit_grupoI, Edit_GrupoF);
    LigaFaixa(Edit_FornI, Edit_FornF);
    wwQ_Produtos = new bde::Query(this);
}

void TRelLucro::Gera() {
    vcl::SetStatusText(StatusBar1, QStringLiteral("Gerando Reletório !!! Aguarde..."));
    // Done before the query is opened, and skipped when the main form does not exist or its
    // product table is closed.
    if (core::T_Inicial && core::T_Inicial->wwtbl_produto->Active())
        core::T_Inicial->wwtbl_produto->Refresh();
    // The first index is the order (0 by code, 1 by name), the second the break. Name order with
    // break 2 gives "grupo,fornecedor,nome".
    static const char* const ordens[2][3] = {
        {"grupo,codigo", "fornecedor,codigo", "grupo,fornecedor,codigo"},
        {"grupo,nome", "fornecedor,nome", "grupo,fornecedor,nome"},
    };
    const int ordem = ComboBox1->currentIndex() == 1 ? 1 : 0;
    // A combo with nothing selected returns -1, which would read outside the table; it becomes 0
    // here.
    const int quebra = std::clamp(ComboBox2->currentIndex(), 0, 2);
    bde::Query& q = *wwQ_Produtos;
    q.Close();
    // Only the sort list, taken from the fixed table above, is joined to the SQL text; the four
    // range ends are bound.
    q.SetSQL(
        QStringLiteral("SELECT * FROM ACADPROD WHERE GRUPO >= :grupoI AND GRUPO <= :grupoF AND FORNECEDOR >= "
                       ":fornI AND FORNECEDOR <= :fornF ORDER BY ") +
        QLatin1String(ordens[ordem][quebra]));
    q.ParamByName(QStringLiteral("grupoI")).SetAsString(Edit_grupoI->text().left(6));
    q.ParamByName(QStringLiteral("grupoF")).SetAsString(Edit_GrupoF->text().left(6));
    q.ParamByName(QStringLiteral("fornI")).SetAsString(Edit_FornI->text().left(6));
    q.ParamByName(QStringLiteral("fornF")).SetAsString(Edit_FornF->text().left(6));
    q.Open();
    relatorio();
    vcl::SetStatusText(StatusBar1, QString());
}

void TRelLucro::relatorio() {
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("MARGEM DE LUCRO DOS PRODUTOS");
    cab.ColHeader1 = QStringLiteral("Código,0;Produto,8;P. Custo,60;P. Venda,72;% Lucro,84;Margem Lucro,95");
    SaidaTexto s(*this);
    if (!s.Inicia(cab, 132)) return;
    RelatorioIniciado iniciado(*PrintFast1);
    LeitorCadastro descricao(QStringLiteral("ACADGPRD"), QStringLiteral("DESCRICAO"));
    bde::Query& q = *wwQ_Produtos;
    bde::Field& grupo = q.FieldByName(QStringLiteral("GRUPO"));
    bde::Field& custo = q.FieldByName(QStringLiteral("PRECO_CUST"));
    bde::Field& venda = q.FieldByName(QStringLiteral("PRECO_VEND"));
    // Needed besides the comparison: `atual` starts empty, so a first product with an empty group
    // would otherwise get no heading.
    bool primeiro = true;
    QString atual;
    // Headings follow the sort order. With the supplier break, products of groups 1, 2 and 1 in
    // sequence print three headings, group 1 appearing twice.
    for (q.First(); !q.Eof(); q.Next()) {
        // Grouped by the product's group whatever the break chosen: a heading each time it changes, after
        // an empty line between groups.
        if (primeiro || grupo.AsString() != atual) {
            if (!primeiro) s.Branca();
            atual = grupo.AsString();
            s.Negrito(QStringLiteral("Grupo.: ") + atual + QStringLiteral(" - ") + descricao(atual));
            primeiro = false;
        }
        s.Texto(TextoCampo(q, "CODIGO"), 0);
        s.Texto(TextoCampo(q, "NOME"), 8);
        s.Texto(FormataNumero(kMascaraValor, custo.AsFloat()), 58);
        s.Texto(FormataNumero(kMascaraValor, venda.AsFloat()), 70);
        // No markup over a cost of zero or none.
        if (!custo.IsNull() && custo.AsFloat() != 0)
            s.Texto(FormataNumero(kMascaraPercentualLucro, (venda.AsFloat() / custo.AsFloat() - 1) * 100),
                    84);
        // This margin is printed as stored in the product, while the percentage before it is
        // worked out: cost 80 and price 100 give (100 / 80 - 1) * 100 = 25.00. The two need not
        // agree.
        s.Texto(
            FormataNumero(kMascaraPercentualLucro, q.FieldByName(QStringLiteral("MARGEM_LUCRO")).AsFloat()),
            100, true);
    }
    iniciado.Feito();
    // This report ends on the condensed code again, as it always has.
    s.Fecha(CodigoTexto::Comprimido);
}

} // namespace reports
