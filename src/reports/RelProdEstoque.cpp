/*
 * Builds the selection screen and prints, for a date period, the products with stock left that
 * were not sold in it. The button handler reads the two dates and hands them to relatorio, which
 * first loads the set of product codes sold in the period, then walks the product table by name
 * and prints each row that passes both tests. The text goes through SaidaTexto, so Inicia has to
 * succeed before a line is written and Fecha has to come last. The table and printer belong to the
 * screen and are reused from run to run.
 */
#include "RelProdEstoque.h"

#include "ImpressoraTexto.h"
#include "RelEstatisticas.h"
#include "RelVendas.h"
#include "Relatorio.h"
#include "TabelasTrabalho.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/vcl/MaskEdit.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cmath>

namespace reports {

TProdEstoque::TProdEstoque(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("ProdEstoque"));
    SetCaption(QStringLiteral("Rel. Produtos Não Vendidos"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    auto* layout = new QVBoxLayout(this);
    DataI = EditData(this, "DataI", QStringLiteral("99/99/9999"));
    DataF = EditData(this, "DataF", QStringLiteral("99/99/9999"));
    layout->addLayout(LinhaFaixa(this, QStringLiteral("Período"), DataI, DataF));
    auto* nome = new QHBoxLayout;
    nome->addWidget(new QLabel(QStringLiteral("Nome"), this));
    Pro = new QLineEdit(this);
    Pro->setObjectName(QStringLiteral("Pro"));
    nome->addWidget(Pro, 1);
    layout->addLayout(nome);
    BotoesDoRelatorio(*this, layout, BBtn_gerar, BBtn_sair, &StatusBar1, [this] { BBtn_gerarClick(); });
    wwtbl_produtos = new bde::Table(this);
    wwtbl_produtos->SetTableName(QStringLiteral("ACADPROD.DB"));
    TabelasCabecalho(this, wwtbl_parametros, Table1, PrintFast1);
}

TProdEstoque::~TProdEstoque() = default;

void TProdEstoque::BBtn_gerarClick() {
    QDate d1, d2;
    // An unreadable period ends the click here, before the status line changes or a table is
    // touched.
    if (!LePeriodo(DataI, DataF, d1, d2)) return;
    vcl::SetStatusText(StatusBar1, QStringLiteral("Gerando Relatório!!!       Aguarde...."));
    SemFalhaSolta([&] { relatorio(d1, d2); });
    vcl::SetStatusText(StatusBar1, QString());
}

void TProdEstoque::relatorio(const QDate& d1, const QDate& d2) {
    // The products the period's items name, read once; each product is then looked up here rather than
    // in the items.
    QSet<QString> vendidos;
    {
        // The query lives only in this block, so it is gone before the products are walked. Both
        // ends are included: equal dates select a single day.
        bde::Query itens;
        itens.SetSQL(QStringLiteral("SELECT DISTINCT COD_PRODUTO FROM VENDITEM WHERE DT_NOTA >= :data1 AND "
                                    "DT_NOTA <= :data2"));
        itens.ParamByName(QStringLiteral("data1")).SetAsDateTime(QDateTime(d1, QTime(0, 0)));
        itens.ParamByName(QStringLiteral("data2")).SetAsDateTime(QDateTime(d2, QTime(0, 0)));
        itens.Open();
        bde::Field& codigo = itens.FieldByName(QStringLiteral("COD_PRODUTO"));
        for (itens.First(); !itens.Eof(); itens.Next())
            vendidos.insert(codigo.AsString());
    }
    bde::Table& p = *wwtbl_produtos;
    p.Close();
    p.Open();
    p.SetIndexFieldNames(QStringLiteral("NOME"));
    const QString inicio = Pro->text();
    // The range works on the current index, so NOME has to be selected first. Typing "CA" bounds
    // the walk by "CA" and by "CA" followed by character 0xFF; an empty edit drops the range and
    // reads all names.
    if (inicio.isEmpty())
        p.CancelRange();
    else
        p.SetRange({inicio}, {inicio + QChar(0xFF)});

    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Relação de Produtos Não Vendidos - Período:") + DataI->Text() +
                 QStringLiteral(" até ") + DataF->Text();
    cab.ColHeader1 = QStringLiteral("CODIGO,0;GRUPO,15;NOME,25;PRECO VENDA,84;SALDO ATUAL,104");
    SaidaTexto s(PrintFast1.get(), wwtbl_parametros, Table1);
    if (!s.Inicia(cab, 132)) return;
    // Created only after Inicia has succeeded. An exception in the loop destroys it without Feito
    // having been called, which is how it can tell a broken run from a finished one.
    RelatorioIniciado iniciado(*PrintFast1);
    bde::Field& codigo = p.FieldByName(QStringLiteral("CODIGO"));
    bde::Field& saldo = p.FieldByName(QStringLiteral("SALDO_ATU"));
    for (p.First(); !p.Eof(); p.Next()) {
        // In stock when the balance rounds to a whole unit or more (half a unit rounds up).
        if (std::llround(saldo.AsFloat()) <= 0 || vendidos.contains(codigo.AsString())) continue;
        s.Texto(codigo.AsString(), 0);
        s.Texto(TextoCampo(p, "GRUPO"), 15);
        s.Texto(TextoCampo(p, "NOME"), 25);
        s.Texto(FormataNumero(kMascaraValor, p.FieldByName(QStringLiteral("PRECO_VEND")).AsFloat()), 85);
        // The last argument ends the printed line; the four texts before it stay on the same line.
        s.Texto(FormataNumero(kMascaraValor, saldo.AsFloat()), 105, true);
    }
    iniciado.Feito();
    s.Fecha();
}

} // namespace reports
