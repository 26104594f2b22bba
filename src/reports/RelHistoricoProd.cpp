/*
 * Prints the history lines of a range of products from a single form. A click on the generate
 * button checks the period, opens the products of the one range chosen, orders the history table
 * by product and then prints. Printing walks the products and, for each, narrows the history table
 * to that product's lines, keeping those of the chosen type and period. The query and the history
 * table are members shared by the two steps, so they must be opened before relatorio runs.
 */
#include "RelHistoricoProd.h"

#include "ImpressoraTexto.h"
#include "RelEstatisticas.h"
#include "RelVendas.h"
#include "SelecaoRelatorio.h"
#include "TabelasTrabalho.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/vcl/MaskEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

TRelHistProd::TRelHistProd(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("RelHistProd"));
    SetCaption(QStringLiteral("Relatório Histórico dos Produtos"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(FaixaSeis(*this, QStringLiteral("Produto"), Prod1, "Prod1", Prod2, "Prod2"));
    layout->addLayout(FaixaSeis(*this, QStringLiteral("Grupo"), GrupoI, "GrupoI", GrupoF, "GrupoF"));
    layout->addLayout(FaixaSeis(*this, QStringLiteral("Fornec."), FornI, "FornI", FornF, "FornF"));
    RG2 = new TRadioGroup(QString(), this);
    RG2->setObjectName(QStringLiteral("RG2"));
    // The positions matter: BBtn_gerarClick reads 0 as code, 1 as group and 2 as supplier, so a
    // change of order here must be made there too.
    RG2->SetItems(
        {QStringLiteral("Por Código"), QStringLiteral("Por Grupo"), QStringLiteral("Por Fornecedor")}, 3);
    RG2->SetItemIndex(0);
    layout->addWidget(RG2);
    RG1 = new TRadioGroup(QString(), this);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->SetItems({QStringLiteral("Venda"), QStringLiteral("Compra")}, 2);
    RG1->SetItemIndex(0);
    layout->addWidget(RG1);
    MaskEdit1 = EditData(this, "MaskEdit1", QStringLiteral("99/99/9999"));
    MaskEdit2 = EditData(this, "MaskEdit2", QStringLiteral("99/99/9999"));
    layout->addLayout(LinhaFaixa(this, QStringLiteral("Período"), MaskEdit1, MaskEdit2));
    BotoesDoRelatorio(*this, layout, BBtn_gerar, BBtn_sair, nullptr, [this] { BBtn_gerarClick(); });
    wwQ_Produtos = new bde::Query(this);
    wwtbl_historico = new bde::Table(this);
    wwtbl_historico->SetTableName(QStringLiteral("HistoPro.DB"));
    TabelasCabecalho(this, wwtbl_parametros, Table1, PrintFast1);
}

TRelHistProd::~TRelHistProd() = default;

void TRelHistProd::BBtn_gerarClick() {
    QDate d1, d2;
    if (!LePeriodo(MaskEdit1, MaskEdit2, d1, d2)) return;
    // The period is checked before this point, so a refused date opens no table and starts no
    // print.
    SemFalhaSolta([&] {
        // The range chosen, as bound values compared as text.
        const int faixa = RG2->ItemIndex();
        // Only the pair of edits of the chosen range is read; what the other two pairs hold has no
        // effect on the run.
        QLineEdit* de = faixa == 1 ? GrupoI : faixa == 2 ? FornI : Prod1;
        QLineEdit* ate = faixa == 1 ? GrupoF : faixa == 2 ? FornF : Prod2;
        // One of three fixed field names, which is why it can be put into the SQL text, where %1
        // stands twice; the typed codes go in as parameters. The products come in code order
        // whichever range is chosen.
        const QString campo = faixa == 1   ? QStringLiteral("GRUPO")
                              : faixa == 2 ? QStringLiteral("FORNECEDOR")
                                           : QStringLiteral("CODIGO");
        AbreProdutosELinhas(
            *wwQ_Produtos,
            QStringLiteral("SELECT * FROM ACADPROD WHERE %1 >= :de AND %1 <= :ate ORDER BY CODIGO")
                .arg(campo),
            {{QStringLiteral("de"), de->text()}, {QStringLiteral("ate"), ate->text()}}, *wwtbl_historico,
            QStringLiteral("COD_PRODUTO"));
        relatorio(d1, d2);
    });
}

void TRelHistProd::relatorio(const QDate& d1, const QDate& d2) {
    const bool compra = RG1->ItemIndex() == 1;
    CabecalhoTexto cab;
    cab.Title2 =
        compra ? QStringLiteral("REL. HISTÓRICO DE COMPRA") : QStringLiteral("REL. HISTÓRICO DE VENDA");
    SaidaTexto s(PrintFast1.get(), wwtbl_parametros, Table1);
    // Leaves before anything is printed when the output does not start.
    if (!s.Inicia(cab, 0)) return;
    RelatorioIniciado iniciado(*PrintFast1);
    const int largura = LarguraRelatorio(Table1);
    // The type is compared as text with the TIPO field: "1" for purchases, "2" for sales.
    const QString tipo = compra ? QStringLiteral("1") : QStringLiteral("2");
    bde::Query& q = *wwQ_Produtos;
    bde::Table& h = *wwtbl_historico;
    // Fetched once, before the loops; each reading then gives the value of the record the table
    // stands on.
    bde::Field& data = h.FieldByName(QStringLiteral("DATA_NOTA1"));
    bde::Field& tipoLinha = h.FieldByName(QStringLiteral("TIPO"));
    for (q.First(); !q.Eof(); q.Next()) {
        // Every product of the range prints its heading, also one without lines.
        const QString codigo = TextoCampo(q, "CODIGO");
        s.Regra(QLatin1Char('='), largura, 0);
        s.Negrito(QStringLiteral("PRODUTO: ") + codigo + QStringLiteral(" - ") + TextoCampo(q, "NOME"));
        s.Texto(QStringLiteral("DATA NOTA"), 0);
        s.Texto(QStringLiteral("NRO NOTA"), 14);
        s.Texto(QStringLiteral("NOME CLIENTE"), 25, true);
        s.Regra(QLatin1Char('='), largura, 0);
        // The same code at both ends leaves just this product's lines, which needs the COD_PRODUTO
        // order set by BBtn_gerarClick.
        h.SetRange({codigo}, {codigo});
        for (h.First(); !h.Eof(); h.Next()) {
            // Both ends of the period count: from 01/03 to 31/03, a line of 31/03 prints and one
            // of 01/04 does not. A line without a date is dropped before its date is read. The
            // test uses DATA_NOTA1, while the column prints DATA_NOTA.
            if (tipoLinha.AsString() != tipo || data.IsNull() || data.AsDate() < d1 || data.AsDate() > d2)
                continue;
            s.Texto(TextoCampo(h, "DATA_NOTA"), 0);
            s.Texto(TextoCampo(h, "NRO_NOTA"), 15);
            s.Texto(TextoCampo(h, "NOME_CLI"), 25, true);
        }
        s.Regra(QLatin1Char('-'), largura, 0);
        s.Branca();
        s.Branca();
    }
    // Reached only when every product went through; an exception in the loop leaves `iniciado`
    // without this call.
    iniciado.Feito();
    s.Fecha();
}

} // namespace reports
