/*
 * Prints, per product, the balance before a period, the entries and exits within it and the
 * current balance. A click on the generate button checks the period, builds a query from the
 * ranges filled in, and orders the movements by product and date. relatorio then ranges the
 * movements table twice for a product: first over the period, to sum it, and then over all earlier
 * days, to find the opening balance. Products without movement in the period are passed over, and
 * the grand totals cover just the lines printed.
 */
#include "RelMovProd.h"

#include "ImpressoraTexto.h"
#include "RelEstatisticas.h"
#include "RelVendas.h"
#include "Relatorio.h"
#include "TabelasTrabalho.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace reports {

TRelMov::TRelMov(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("RelMov"));
    SetCaption(QStringLiteral("Relatório Movimentações dos Produtos"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    wwtbl_nomes = new bde::Table(this);
    wwtbl_nomes->SetTableName(QStringLiteral("ACADPROD.DB"));
    // Name order lets both combos list the products alphabetically. They share this one table,
    // separate from the query that the report walks.
    wwtbl_nomes->SetIndexFieldNames(QStringLiteral("NOME"));
    wwtbl_nomes->Open();

    auto* layout = new QVBoxLayout(this);
    auto nome = [&](const char* objeto) {
        auto* c = new vcl::TwwDBLookupCombo(this);
        c->setObjectName(QLatin1String(objeto));
        c->SetLookupTable(wwtbl_nomes);
        c->SetLookupField(QStringLiteral("NOME"));
        c->SetColumns({vcl::GridColumn(QStringLiteral("NOME"), QStringLiteral("NOME"), 60)});
        c->setMinimumWidth(220);
        return c;
    };
    Prod1 = nome("Prod1");
    Prod2 = nome("Prod2");
    layout->addLayout(LinhaFaixa(this, QStringLiteral("Produto"), Prod1, Prod2));
    layout->addLayout(FaixaSeis(*this, QStringLiteral("Grupo"), GrupoI, "GrupoI", GrupoF, "GrupoF"));
    layout->addLayout(FaixaSeis(*this, QStringLiteral("Fornec."), FornI, "FornI", FornF, "FornF"));
    auto* ordem = new QHBoxLayout;
    ordem->addWidget(new QLabel(QStringLiteral("Ordem"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    ordem->addWidget(ComboBox1);
    ordem->addStretch();
    layout->addLayout(ordem);
    DataI = EditData(this, "DataI", QStringLiteral("99/99/9999;1;_"));
    DataF = EditData(this, "DataF", QStringLiteral("99/99/9999;1;_"));
    layout->addLayout(LinhaFaixa(this, QStringLiteral("Período"), DataI, DataF));
    CheckBox1 = new QCheckBox(QStringLiteral("Somente c/ Entrada"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1);
    BotoesDoRelatorio(*this, layout, BBtn_gerar, BBtn_sair, nullptr, [this] { BBtn_gerarClick(); });
    wwQ_Produtos = new bde::Query(this);
    wwtbl_movimentos = new bde::Table(this);
    wwtbl_movimentos->SetTableName(QStringLiteral("MVTOPROD.DB"));
    TabelasCabecalho(this, wwtbl_parametros, Table1, PrintFast1);
}

TRelMov::~TRelMov() = default;

void TRelMov::FormActivate() {
    // Activating the form puts the order back to code; the other choices are left as they are.
    ComboBox1->setCurrentIndex(0);
}

void TRelMov::BBtn_gerarClick() {
    QDate d1, d2;
    if (!LePeriodo(DataI, DataF, d1, d2)) return;
    SemFalhaSolta([&] {
        // The products whose name lies between the two names chosen; a name left empty leaves that end
        // open. Every value is bound.
        QString sql = QStringLiteral("SELECT * FROM ACADPROD WHERE GRUPO >= :grupoI AND GRUPO <= :grupoF AND "
                                     "FORNECEDOR >= :fornI AND FORNECEDOR <= :fornF");
        // The names are compared as text and both ends count. An upper name of CANETA therefore
        // takes in CANETA but not CANETA AZUL, which sorts after it.
        if (!Prod1->text().isEmpty()) sql += QStringLiteral(" AND NOME >= :nome1");
        if (!Prod2->text().isEmpty()) sql += QStringLiteral(" AND NOME <= :nome2");
        // Index 1 of the combo is name order; anything else sorts by code.
        sql += ComboBox1->currentIndex() == 1 ? QStringLiteral(" ORDER BY nome")
                                              : QStringLiteral(" ORDER BY codigo");
        std::vector<std::pair<QString, QString>> textos{{QStringLiteral("grupoI"), GrupoI->text()},
                                                        {QStringLiteral("grupoF"), GrupoF->text()},
                                                        {QStringLiteral("fornI"), FornI->text()},
                                                        {QStringLiteral("fornF"), FornF->text()}};
        // The same tests as for the SQL above: a name is bound only when its condition was added.
        // The two pairs of tests must change together.
        if (!Prod1->text().isEmpty()) textos.emplace_back(QStringLiteral("nome1"), Prod1->text());
        if (!Prod2->text().isEmpty()) textos.emplace_back(QStringLiteral("nome2"), Prod2->text());
        // The order by product and then date is what both ranges in relatorio depend on.
        AbreProdutosELinhas(*wwQ_Produtos, sql, textos, *wwtbl_movimentos, QStringLiteral("PRODUTO;DATA"));
        relatorio(d1, d2);
    });
}

void TRelMov::relatorio(const QDate& d1, const QDate& d2) {
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("REL. MOVIMENTAÇÕES DOS PRODUTOS");
    cab.ColHeader1 = QStringLiteral("PRODUTO,0;ANTERIOR,63;ENTRADA,76;SAIDA,90;SALDO,105");
    cab.Right2 = QStringLiteral("Periodo: ") + DataI->Text() + QStringLiteral(" a ") + DataF->Text();
    SaidaTexto s(PrintFast1.get(), wwtbl_parametros, Table1);
    if (!s.Inicia(cab, 0)) return;
    RelatorioIniciado iniciado(*PrintFast1);
    const bool somenteComEntrada = CheckBox1->isChecked();
    bde::Query& q = *wwQ_Produtos;
    bde::Table& m = *wwtbl_movimentos;
    bde::Field& entrada = m.FieldByName(QStringLiteral("ENTRADA"));
    bde::Field& saida = m.FieldByName(QStringLiteral("SAIDA"));
    // Each quantity is turned into a whole number before it is added, so long sums gather no
    // floating-point error.
    qint64 totalEntradas = 0, totalSaidas = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = TextoCampo(q, "CODIGO");
        qint64 entradas = 0, saidas = 0;
        // The product's movements from d1 to d2, both days included.
        m.SetRange({codigo, d1}, {codigo, d2});
        for (m.First(); !m.Eof(); m.Next()) {
            entradas += DezMilesimos(entrada.AsFloat());
            saidas += DezMilesimos(saida.AsFloat());
        }
        const bool imprime = somenteComEntrada ? entradas > 0 && saidas > 0 : entradas > 0 || saidas > 0;
        // A product whose two sums are zero always ends here, before the second range is set. It
        // prints no line and adds nothing to the totals.
        if (!imprime) continue;
        // The balance after the last movement before the period; 0 without one.
        qint64 anterior = 0;
        // Replaces the period's range, so it must come after the sums. No start date is given, and
        // the end is the day before the period: for one starting on 01/03/2024, everything up to
        // 29/02/2024. In date order, the last record then holds the opening balance.
        m.SetRange({codigo}, {codigo, d1.addDays(-1)});
        m.Last();
        if (!m.IsEmpty()) anterior = DezMilesimos(m.FieldByName(QStringLiteral("SALDO")).AsFloat());
        // With a six-character code, the separator and 40 characters of name fill 49 columns,
        // short of the first value at 60.
        s.Texto(codigo + QStringLiteral(" - ") + TextoCampo(q, "NOME").left(40), 0);
        s.Valor(kMascaraValor, anterior, 60);
        s.Valor(kMascaraValor, entradas, 73);
        s.Valor(kMascaraValor, saidas, 85);
        // The current balance comes from the product record and is not worked out from the columns
        // before it. An opening balance of 10 with 5 in and 3 out makes 12, yet movements after
        // the period can leave another figure here.
        s.Texto(FormataNumero(kMascaraValor, q.FieldByName(QStringLiteral("SALDO_ATU")).AsFloat()), 100,
                true);
        totalEntradas += entradas;
        totalSaidas += saidas;
    }
    // Printed even when no product qualified, with both totals at zero.
    s.Texto(QStringLiteral("T O T A L    G E R A L ====>"), 0);
    s.Valor(kMascaraValor, totalEntradas, 73);
    s.Valor(kMascaraValor, totalSaidas, 85, true);
    iniciado.Feito();
    s.Fecha();
}

} // namespace reports
