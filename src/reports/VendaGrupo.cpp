/*
 * Prints what each product group sold in a period, either one line per product or one per sale
 * item. BBtn_gerarClick stores the dates, opens both tables, sets their indexes and limits the
 * products to the chosen groups; Sintetico and Analitico rely on all of that being done. Both hand
 * porGrupo a callback: porGrupo moves the product cursor and prints headings and totals, while the
 * callback reads the current product's items and adds them to the group's sums. Sums are whole
 * ten-thousandths, so adding many items does not collect rounding errors.
 */
#include "VendaGrupo.h"

#include "ImpressoraTexto.h"
#include "RelVendas.h"
#include "Relatorio.h"
#include "SelecaoRelatorio.h"
#include "TabelasTrabalho.h"

#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <functional>

namespace reports {

namespace {

const QString kMascaraQtdLinha = QStringLiteral("#,##0.00");
const QString kMascaraQtdTotal = QStringLiteral("###,##0.00");

// Both sums are in ten-thousandths: 2.5 units are held as 25000.
struct SomasGrupo {
    qint64 quantidade = 0, valor = 0;
};

// Where a report's group and grand total lines go.
struct Rodape {
    // Each report passes its own numbers, so that the totals stand under its columns: {100, 52,
    // 75} for the summary and {133, 69, 92} for the item listing.
    int regra;
    int colunaQuantidade;
    int colunaValor;
};

QLineEdit* editGrupo(QWidget* tela, const char* nome) {
    auto* e = new QLineEdit(tela);
    e->setObjectName(QLatin1String(nome));
    // Six characters is also the width to which the codes are filled with zeros when the edit is
    // left.
    e->setMaxLength(6);
    return e;
}

} // namespace

TRelVendasGrupo::TRelVendasGrupo(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("RelVendasGrupo"));
    SetCaption(QStringLiteral("Relatório Vendas por Grupo"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    SetEnterMovesNext(true);
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);

    layout->addLayout(LinhaPeriodo(this, MaskEdit1, MaskEdit2));

    GrupoI = editGrupo(this, "GrupoI");
    GrupoF = editGrupo(this, "GrupoF");
    layout->addLayout(LinhaFaixa(this, QStringLiteral("Grupo"), GrupoI, GrupoF));
    // Leaving a group edit fills it with zeros in front to six characters (an empty one too).
    for (QLineEdit* e : {GrupoI, GrupoF})
        OnExit(e, [e] { e->setText(e->text().rightJustified(6, QLatin1Char('0'))); });

    RadioGroup1 = new TRadioGroup(QStringLiteral("Relatório"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItems({QStringLiteral("Sintético"), QStringLiteral("Analítico")}, 2);
    RadioGroup1->SetItemIndex(0);
    layout->addWidget(RadioGroup1);

    BotoesDoRelatorio(*this, layout, BBtn_gerar, BBtn_sair, &StatusBar1, [this] { BBtn_gerarClick(); });

    // The tables only get their names here; they are opened at each run in BBtn_gerarClick.
    wwtbl_produtos = new bde::Table(this);
    wwtbl_produtos->SetTableName(QStringLiteral("ACADPROD.DB"));
    wwtbl_itens = new bde::Table(this);
    wwtbl_itens->SetTableName(QStringLiteral("VENDITEM.DB"));
    TabelasCabecalho(this, wwtbl_parametros, Table1, PrintFast1);
}

// Defined where ImpressoraTexto is a complete type, as the unique_ptr in the header needs for
// deleting it.
TRelVendasGrupo::~TRelVendasGrupo() = default;

void TRelVendasGrupo::BBtn_gerarClick() {
    // The period is checked here, so a run never stops on a date that does not convert.
    if (!ConfirmaPeriodo(MaskEdit1, MaskEdit2)) return;
    SemFalhaSolta([&] {
        // Kept in members because itensDoProduto needs the two dates again for each product.
        m_inicio = rtl::StrToDate(MaskEdit1->Text());
        m_fim = rtl::StrToDate(MaskEdit2->Text());
        // The group range and the period are bound values of the two tables' ranges.
        bde::Table& produtos = *wwtbl_produtos;
        produtos.Close();
        produtos.Open();
        // The index has to be chosen before the range, since a range applies to the leading fields
        // of the current index. Only GRUPO is given, so every supplier and name within the groups
        // is included. The same order is what lets porGrupo detect a new group by comparing
        // neighbouring rows.
        produtos.SetIndexFieldNames(QStringLiteral("GRUPO;FORNECEDOR;NOME"));
        produtos.SetRange({GrupoI->text()}, {GrupoF->text()});
        wwtbl_itens->Close();
        wwtbl_itens->Open();
        // itensDoProduto gives its range in this field order: product first, then date.
        wwtbl_itens->SetIndexFieldNames(QStringLiteral("COD_PRODUTO;DT_NOTA"));
        if (RadioGroup1->ItemIndex() == 1)
            Analitico();
        else
            Sintetico();
    });
    vcl::SetStatusText(StatusBar1, QStringLiteral("Gerando Relatório..."));
}

// Both bounds carry the same product code and differ only in the date, so the range holds one
// product from m_inicio to m_fim, both days included. It must be called again whenever the product
// cursor has moved, and before the items are read.
void TRelVendasGrupo::itensDoProduto() {
    const QString codigo = wwtbl_produtos->FieldByName(QStringLiteral("CODIGO")).AsString();
    wwtbl_itens->SetRange({codigo, m_inicio}, {codigo, m_fim});
}

bool TRelVendasGrupo::inicia(SaidaTexto& s, const QString& colunas, int largura) {
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Relatório de Vendas por Grupo");
    // The columns are "title,position" pairs separated by semicolons, such as "Quantidade,52". A
    // change here must go together with the positions used when the lines are printed.
    cab.ColHeader1 = colunas;
    cab.Left2 = QStringLiteral("Período: ") + MaskEdit1->Text() + QStringLiteral(" a ") + MaskEdit2->Text();
    cab.Left3 = QStringLiteral("Grupos: ") + GrupoI->text() + QStringLiteral(" a ") + GrupoF->text();
    return s.Inicia(cab, largura);
}

namespace {

// Walks the products group by group: the group's heading, `produto` for each of its products (adding to
// the group's sums), the group's rule and total; then the grand total.
void porGrupo(SaidaTexto& s, bde::Table& produtos, const Rodape& r,
              const std::function<void(SomasGrupo&)>& produto) {
    LeitorCadastro descricao(QStringLiteral("ACADGPRD"), QStringLiteral("DESCRICAO"));
    // Serves the group totals and the grand total alike, so the two are laid out in the same
    // columns.
    auto totais = [&](const QString& rotulo, const SomasGrupo& somas) {
        s.Regra(QLatin1Char('-'), r.regra, 2);
        s.Texto(rotulo, 2);
        s.Valor(kMascaraQtdTotal, somas.quantidade, r.colunaQuantidade);
        s.Valor(kMascaraValor, somas.valor, r.colunaValor, true);
    };
    SomasGrupo geral;
    bde::Field& grupo = produtos.FieldByName(QStringLiteral("GRUPO"));
    produtos.First();
    while (!produtos.Eof()) {
        // A copy is needed: grupo reads the current row, so after Next it may already give another
        // group's code.
        const QString codigo = grupo.AsString();
        s.Texto(QStringLiteral("GRUPO:") + codigo + QStringLiteral("-") + descricao(codigo), 0, true);
        SomasGrupo doGrupo;
        // Eof is tested first, so the field is not read past the last row. The outer loop enters
        // only on a row whose code has just been copied, so this loop runs at least once and
        // always moves forward. The callback must leave the product cursor where it is, because
        // Next is called here.
        for (; !produtos.Eof() && grupo.AsString() == codigo; produtos.Next())
            produto(doGrupo);
        totais(QStringLiteral("Total do Grupo................"), doGrupo);
        s.Branca();
        geral.quantidade += doGrupo.quantidade;
        geral.valor += doGrupo.valor;
    }
    // When no product falls in the range, this is the only total printed, with zeros.
    totais(QStringLiteral("Total Geral Periodo..........."), geral);
}

// Adds the two stock balances that the ABC curve screen offers separately as "Loja" and
// "Depósito".
double saldoDe(bde::Table& produtos) {
    return produtos.FieldByName(QStringLiteral("SALDO_ATU")).AsFloat() +
           produtos.FieldByName(QStringLiteral("SALDO_ATU3")).AsFloat();
}

} // namespace

void TRelVendasGrupo::Sintetico() {
    SaidaTexto s(PrintFast1.get(), wwtbl_parametros, Table1);
    if (!inicia(s, QStringLiteral("Produto,0;Quantidade,52;Vl.Unit.,65;Total,80;Saldo Atual,86"), 100))
        return;
    RelatorioIniciado iniciado(*PrintFast1);
    bde::Table& produtos = *wwtbl_produtos;
    bde::Table& itens = *wwtbl_itens;
    porGrupo(s, produtos, {100, 52, 75}, [&](SomasGrupo& doGrupo) {
        // Narrows the items to the current product before they are read; without it the loop would
        // add up the previous product's rows.
        itensDoProduto();
        SomasGrupo doProduto;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            doProduto.quantidade += DezMilesimos(itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
            doProduto.valor += DezMilesimos(itens.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat());
        }
        // A product that sold nothing (or whose returns outweigh its sales) prints no line, yet counts.
        if (doProduto.quantidade > 0) {
            s.Texto(produtos.FieldByName(QStringLiteral("CODIGO")).AsString().left(6), 0);
            // The name starts at 7 and is cut to 40 characters, so it ends before the quantity
            // column.
            s.Texto(produtos.FieldByName(QStringLiteral("NOME")).AsString().left(40), 7);
            s.Valor(kMascaraQtdLinha, doProduto.quantidade, 54);
            // The average price over the period. Both sums have the same scale, which cancels out:
            // 150000 / 30000 gives 5.00 for three units sold at 15.00 in all. The test above keeps
            // the divisor from being zero.
            s.Texto(FormataNumero(kMascaraValor, double(doProduto.valor) / double(doProduto.quantidade)), 63);
            s.Valor(kMascaraValor, doProduto.valor, 75);
            s.Texto(FormataNumero(kMascaraQuantidade, saldoDe(produtos)), 86, true);
        }
        // Outside the test on purpose: a product with a net quantity of -1 has no line of its own
        // but still lowers its group's total.
        doGrupo.quantidade += doProduto.quantidade;
        doGrupo.valor += doProduto.valor;
    });
    iniciado.Feito();
    s.Fecha();
}

void TRelVendasGrupo::Analitico() {
    SaidaTexto s(PrintFast1.get(), wwtbl_parametros, Table1);
    if (!inicia(s,
                QStringLiteral("Data,2;Produto,13;Quantidade,69;Vl.Unit.,82;Total,97;Saldo Atual,105;"
                               "Nome do Cliente,120"),
                160))
        return;
    RelatorioIniciado iniciado(*PrintFast1);
    bde::Table& produtos = *wwtbl_produtos;
    bde::Table& itens = *wwtbl_itens;
    LeitorCadastro cliente(QStringLiteral("ACADCLIE"), QStringLiteral("NOME"));
    porGrupo(s, produtos, {133, 69, 92}, [&](SomasGrupo& doGrupo) {
        itensDoProduto();
        // These values belong to the product and stay the same for all of its items, so they are
        // read once before the loop.
        const QString codigo = produtos.FieldByName(QStringLiteral("CODIGO")).AsString().left(6);
        const QString nome = produtos.FieldByName(QStringLiteral("NOME")).AsString().left(30);
        const QString referencia = produtos.FieldByName(QStringLiteral("REFERENCIA")).AsString().left(15);
        const QString saldo = FormataNumero(kMascaraQuantidade, saldoDe(produtos));
        // Each item gets a line whatever its quantity, unlike in Sintetico. A product without
        // items in the period prints nothing, though its group still gets a heading and a total.
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const double quantidade = itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
            const double total = itens.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat();
            s.Texto(itens.FieldByName(QStringLiteral("DT_NOTA")).DisplayText(), 2);
            s.Texto(codigo, 13);
            s.Texto(nome, 20);
            s.Texto(referencia, 61);
            s.Texto(FormataNumero(kMascaraQtdLinha, quantidade), 71);
            s.Texto(FormataNumero(kMascaraValor, itens.FieldByName(QStringLiteral("VL_UNITARIO")).AsFloat()),
                    80);
            s.Texto(FormataNumero(kMascaraValor, total), 91);
            s.Texto(saldo, 105);
            s.Texto(cliente(itens.FieldByName(QStringLiteral("COD_CLIENTE")).AsString()).left(40), 120, true);
            // The line shows the values as read, while the sums take them rounded to
            // ten-thousandths.
            doGrupo.quantidade += DezMilesimos(quantidade);
            doGrupo.valor += DezMilesimos(total);
        }
    });
    iniciado.Feito();
    s.Fecha();
}

} // namespace reports
