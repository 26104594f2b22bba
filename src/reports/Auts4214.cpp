/*
 * Serves two reports from one form, sales by seller or commissions on sales, depending on
 * core::RelatorioEscolhido. The band output follows that choice in both its query and its report
 * class. The text output does not: it offers a commission list per nota or a comparison of sales
 * with goals per product group, and both read notas from VENDDEVO. The group report first sums the
 * items into the work table RelGrupos.db and then prints from that table. Gauge1 shows how many
 * rows of the query have been read.
 */
#include "Auts4214.h"

#include "RelVendas.h"

#include "core/Auto0000.h"
#include "core/RelGrupos.h"
#include "core/SharedTables.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"

#include <QBoxLayout>
#include <QMap>
#include <QProgressBar>
#include <QStatusBar>

namespace reports {

TSelR_VendasVendedor::TSelR_VendasVendedor(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório Vendas por Vendedor"), EstiloFaixa::Movimento) {
    setObjectName(QStringLiteral("TSelR_VendasVendedor"));
    SetFaixa(QStringLiteral("Vendedor"));
    RadioGroup1->setTitle(QStringLiteral("Relacionar"));
    SetTiposRelatorio({QStringLiteral("Notas Fiscais"), QStringLiteral("Grupos")});
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // A range of 0 to 1 with value 0 draws an empty bar; Qt shows a range of 0 to 0 as a busy
    // indicator.
    Gauge1->setRange(0, 1);
    Gauge1->setValue(0);
    // The cast relies on the base constructor having installed a box layout on the form. The gauge
    // goes in just before the status bar.
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    layout->insertWidget(layout->indexOf(StatusBar1), Gauge1);
}

// The caption is fixed when this runs, whereas comissoes() looks at the global choice on each
// call. If RelatorioEscolhido changes later, the reports follow it but the caption does not until
// this runs again.
void TSelR_VendasVendedor::QuemChamou() {
    SetCaption(comissoes() ? QStringLiteral("Relatório Comissões das Vendas")
                           : QStringLiteral("Relatório Vendas por Vendedor"));
}

void TSelR_VendasVendedor::FormCreate() {
    QuemChamou();
    TSelR_Base::FormCreate();
}

void TSelR_VendasVendedor::FormActivate() {
    TSelR_Base::FormActivate();
    // The customer table is opened only if T_Inicial and the table exist and it is not open yet;
    // nothing here closes it again.
    if (core::T_Inicial && core::T_Inicial->wwtbl_clientes && !core::T_Inicial->wwtbl_clientes->Active())
        core::T_Inicial->wwtbl_clientes->Open();
}

bool TSelR_VendasVendedor::comissoes() const {
    return core::RelatorioEscolhido == QLatin1String("Comissoes");
}

// Three cases come out of here. The sales band report reads items from VENDITEM; the commission
// band report reads notas from VENDDEVO; the text reports also read VENDDEVO, whatever
// RelatorioEscolhido says, because they need fields such as FPAGTO, VL_COMISS and CONTROLE from
// it. Sorting by vendedor must stay in both queries, as the group and RelComisVend break on it.
DefinicaoRelatorio TSelR_VendasVendedor::Definicao(int, int) const {
    DefinicaoRelatorio d;
    d.rotuloFaixa = QStringLiteral("Vendedor");
    const bool grafico = RadioGroup2->ItemIndex() == 1;
    d.grupos = {GrupoComNome(QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor: "),
                             QStringLiteral("ACADVEND"), QStringLiteral("Total do Vendedor"))};
    if (grafico && !comissoes()) {
        d.titulo = QStringLiteral("Vendas por Vendedor");
        d.filtroMoeda = false;
        d.sql =
            QStringLiteral("SELECT * FROM VENDITEM WHERE VENDITEM.vendedor >= :codigoI AND VENDITEM.vendedor"
                           " <= :codigoF AND VENDITEM.dt_nota >= :data1 AND VENDITEM.dt_nota <= :data2"
                           " AND edita = \"\" ORDER BY vendedor, dt_nota, nro_nota");
        d.colunas = {
            Coluna(QStringLiteral("Nt.Fiscal"), QStringLiteral("NRO_NOTA"), {}, 0, 0, 18),
            Coluna(QStringLiteral("Ser"), QStringLiteral("SER_NOTA"), {}, 0, 20, 10),
            Coluna(QStringLiteral("Emissão"), QStringLiteral("DT_NOTA"), {}, 0, 32, 20),
            Coluna(QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), QStringLiteral("##,##0.000"),
                   0, 125, 25, true),
            Coluna(QStringLiteral("Total"), QStringLiteral("VL_TOTAL"), kMascaraValor, 0, 155, 35, true),
        };
        d.ajustaGrafico = [](TRel_Base& rel) {
            // The product name takes 55 to 123, between Emissão, which ends at 52, and Quantidade
            // at 125.
            ColunaNome(rel, QStringLiteral("NomeProduto"), QStringLiteral("Produto"), 55, 68,
                       QStringLiteral("ACADPROD"), QStringLiteral("COD_PRODUTO"));
        };
        return d;
    }
    d.titulo = QStringLiteral("Comissões de Vendas");
    // The text reports leave out the internal transfers as well.
    d.sql = QStringLiteral("SELECT * FROM VENDDEVO WHERE vendedor >= :codigoI AND vendedor <= :codigoF"
                           " AND dt_emiss >= :data1 AND dt_emiss <= :data2 AND VENDDEVO.OBSERV1 = \"\"") +
            (grafico ? QString() : QStringLiteral(" AND VENDDEVO.CFOP <> \"5.152\"")) +
            QStringLiteral(" ORDER BY vendedor, dt_emiss, nro_nota");
    d.colunas = {
        Coluna(QStringLiteral("Nt.Fiscal"), QStringLiteral("NRO_NOTA"), {}, 0, 0, 18),
        Coluna(QStringLiteral("Ser"), QStringLiteral("SER_NOTA"), {}, 0, 20, 10),
        Coluna(QStringLiteral("Emissão"), QStringLiteral("DT_EMISS"), {}, 0, 32, 20),
        Coluna(QStringLiteral("Total Nota"), QStringLiteral("TOT_NOTA"), kMascaraValor, 0, 130, 28, true),
        Coluna(QStringLiteral("Comissão"), QStringLiteral("VL_COMISS"), kMascaraValor, 0, 160, 30, true),
    };
    d.ajustaGrafico = [](TRel_Base& rel) {
        ColunaNome(rel, QStringLiteral("NomeCliente"), QStringLiteral("Cliente"), 55, 72,
                   QStringLiteral("ACADCLIE"), QStringLiteral("COD_CLIENTE"));
        MoedaEmMaiusculas(rel);
    };
    return d;
}

void TSelR_VendasVendedor::geraGrafico(const DefinicaoRelatorio& def) {
    // This must be the same test that Definicao makes, so that the report class and the definition
    // it receives belong together.
    if (comissoes())
        TRel_ComissVendas(this, def).Executa();
    else
        TRel_VendasVendedor(this, def).Executa();
}

TRel_VendasVendedor::TRel_VendasVendedor(TSelR_Base* tela, const DefinicaoRelatorio& def)
    : TRel_Base(tela, def) {
    setObjectName(QStringLiteral("TRel_VendasVendedor"));
}

TRel_ComissVendas::TRel_ComissVendas(TSelR_Base* tela, const DefinicaoRelatorio& def) : TRel_Base(tela, def) {
    setObjectName(QStringLiteral("TRel_ComissVendas"));
}

void TSelR_VendasVendedor::RelTexto(const DefinicaoRelatorio&) {
    // Index 1 is "Grupos"; any other value, including no selection, gives the list of notas.
    if (RadioGroup1->ItemIndex() == 1)
        RelComisVendGrupo();
    else
        RelComisVend();
}

// Lists the notas of each seller, with the amount under Vista or Prazo and the commission as a
// percentage. The outer loop handles one seller per pass and the inner one advances the query
// until the code changes. The field references are taken once and show the values of whichever row
// the query is on.
void TSelR_VendasVendedor::RelComisVend() {
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Rel. Comissão dos Vendedores(as).");
    cab.ColHeader1 =
        QStringLiteral("Nome do Cliente,0;Data Emissão,50;Vista,67;Prazo,77;Perc.,86;Comissão,93");
    cab.Right2 = TextoPeriodo(*this);
    SaidaTexto s(*this);
    if (!s.Inicia(cab, 101)) return;
    bde::Query& q = *wwQ_Relatorio;
    LeitorCadastro cliente(QStringLiteral("ACADCLIE"), QStringLiteral("NOME"));
    LeitorCadastro vendedor(QStringLiteral("ACADVEND"), QStringLiteral("NOME"));
    bde::Field& codVendedor = q.FieldByName(QStringLiteral("VENDEDOR"));
    bde::Field& totNota = q.FieldByName(QStringLiteral("TOT_NOTA"));
    bde::Field& comissao = q.FieldByName(QStringLiteral("VL_COMISS"));
    bde::Field& fpagto = q.FieldByName(QStringLiteral("FPAGTO"));
    // The maximum of at least 1 keeps the gauge out of Qt's busy display when the query has no
    // rows.
    Gauge1->setRange(0, std::max(1, q.RecordCount()));
    Gauge1->setValue(0);
    int passo = 0;
    qint64 geralNota = 0, geralComissao = 0;
    q.First();
    while (!q.Eof()) {
        const QString codigo = codVendedor.AsString();
        const std::optional<QString> nome = vendedor.Le(codigo);
        s.Negrito(QStringLiteral("Vendedor(a): ") + (nome ? codigo : QString()) + QStringLiteral(" - ") +
                  nome.value_or(QString()));
        qint64 vista = 0, prazo = 0, somaComissao = 0;
        for (; !q.Eof() && codVendedor.AsString() == codigo; q.Next()) {
            const double tot = totNota.AsFloat(), com = comissao.AsFloat();
            s.Texto(cliente(q.FieldByName(QStringLiteral("COD_CLIENTE")).AsString()).left(36), 0);
            s.Texto(q.FieldByName(QStringLiteral("DT_EMISS")).DisplayText(), 50);
            // An empty FPAGTO counts as a cash sale. It decides both the print column, 62 or 72,
            // and which of the two sums the amount goes into.
            const bool aVista = fpagto.AsString().isEmpty();
            s.Texto(FormataNumero(kMascaraValor, tot), aVista ? 62 : 72);
            (aVista ? vista : prazo) += DezMilesimos(tot);
            // A commission of 15 on a nota of 300 gives 15 * 100 / 300 = 5 percent. A nota with a
            // zero or negative total gets no percentage, which also avoids dividing by zero, but
            // its amounts still count in the sums.
            if (tot > 0) s.Texto(FormataNumero(kMascaraPercentual, com * 100.0 / tot), 85);
            s.Texto(FormataNumero(kMascaraValor, com), 91, true);
            somaComissao += DezMilesimos(com);
            Gauge1->setValue(++passo);
            // Lets the gauge repaint during the loop. Other pending events are handled here too,
            // so their handlers must not move the cursor of this query.
            vcl::ProcessMessages();
        }
        TotalVendedorComissao(s, vista, prazo, somaComissao);
        geralNota += vista + prazo;
        geralComissao += somaComissao;
    }
    TotalGeralComissao(s, geralNota, geralComissao);
    s.Fecha();
}

// Works in three steps: sum the items of the selected notas in memory, store one row per seller
// and group in the work table, then print that table in name order beside the goals. The query is
// read before Inicia is called, so it must already be open on entry.
void TSelR_VendasVendedor::RelComisVendGrupo() {
    core::DeclaraRelGrupos();
    bde::Table grupos;
    grupos.SetDatabaseName(core::kBaseRelGrupos);
    grupos.SetTableName(QStringLiteral("RelGrupos.db"));
    grupos.Open();
    // The print loop reads the whole table, so rows left from an earlier run would otherwise
    // appear in this report.
    grupos.EmptyTable();

    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Rel. Vendas Vendedores / Grupos");
    cab.ColHeader1 = QStringLiteral("Nome do Cliente,0;Quantidade,43;Meta R$,60;Venda R$,75;Atingido,90");
    cab.Right2 = TextoPeriodo(*this);

    // Sums per seller and group, in ten-thousandths, written to the work table once the notas are read.
    struct Soma {
        qint64 quantidade = 0, total = 0;
    };
    // The key is the pair of seller and group. Looking up a new pair creates it with zero sums, so
    // the first item needs no special case.
    QMap<std::pair<QString, QString>, Soma> somas;
    LeitorCadastro grupoProduto(QStringLiteral("ACADPROD"), QStringLiteral("GRUPO"));
    bde::Table itens;
    core::openSharedTable(itens, QStringLiteral("VENDITEM"));
    itens.SetIndexFieldNames(QStringLiteral("CONTROLE"));
    bde::Query& q = *wwQ_Relatorio;
    Gauge1->setRange(0, std::max(1, q.RecordCount()));
    Gauge1->setValue(0);
    int passo = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString vendedor = q.FieldByName(QStringLiteral("VENDEDOR")).AsString();
        const qint64 controle = q.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
        // Limits VENDITEM to the items of the current nota; it needs the CONTROLE index set above.
        // Each new range replaces the previous one.
        itens.SetRange({controle}, {controle});
        for (itens.First(); !itens.Eof(); itens.Next()) {
            // Items for which the lookup gives no group are gathered under 999999, so their sales
            // are not lost from the report.
            const QString grupo = grupoProduto.Le(itens.FieldByName(QStringLiteral("COD_PRODUTO")).AsString())
                                      .value_or(QStringLiteral("999999"));
            Soma& soma = somas[{vendedor, grupo}];
            soma.quantidade += DezMilesimos(itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
            soma.total += DezMilesimos(itens.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat());
        }
        Gauge1->setValue(++passo);
        vcl::ProcessMessages();
    }
    LeitorCadastro nomeVendedor(QStringLiteral("ACADVEND"), QStringLiteral("NOME"));
    LeitorCadastro nomeGrupo(QStringLiteral("ACADGPRD"), QStringLiteral("DESCRICAO"));
    for (auto it = somas.cbegin(); it != somas.cend(); ++it) {
        grupos.Append();
        grupos.FieldByName(QStringLiteral("VENDEDOR")).SetAsString(it.key().first);
        grupos.FieldByName(QStringLiteral("GRUPO")).SetAsString(it.key().second);
        grupos.FieldByName(QStringLiteral("NOME_VENDEDOR")).SetAsString(nomeVendedor(it.key().first));
        grupos.FieldByName(QStringLiteral("NOME_GRUPO")).SetAsString(nomeGrupo(it.key().second));
        // Turns ten-thousandths back into the plain value, so 15000 is stored as 1.5. The print
        // loop converts it again on reading.
        grupos.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(double(it->quantidade) * 0.0001);
        grupos.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(double(it->total) * 0.0001);
        grupos.Post();
    }

    SaidaTexto s(*this);
    // The work table is already filled at this point, so stopping here leaves its rows until the
    // next run empties them.
    if (!s.Inicia(cab, 101)) return;
    bde::Table metas;
    core::openSharedTable(metas, QStringLiteral("Metas"));
    // Sorts the printout by seller name and then group name, whereas the rows were written in the
    // order of their codes.
    grupos.SetIndexFieldNames(QStringLiteral("NOME_VENDEDOR;NOME_GRUPO"));
    QString atual;
    bool aberto = false;
    for (grupos.First(); !grupos.Eof(); grupos.Next()) {
        const QString vendedor = grupos.FieldByName(QStringLiteral("VENDEDOR")).AsString();
        const QString grupo = grupos.FieldByName(QStringLiteral("GRUPO")).AsString();
        // The flag makes the first row open a seller even if its code is empty like the initial
        // value of atual. A blank line separates each seller from the one before.
        if (!aberto || vendedor != atual) {
            if (aberto) s.Branca();
            s.Negrito(QStringLiteral("Vendedor(a): ") + vendedor + QStringLiteral(" - ") +
                      grupos.FieldByName(QStringLiteral("NOME_VENDEDOR")).AsString());
            atual = vendedor;
            aberto = true;
        }
        // A seller and group without a row in Metas count as a goal of zero.
        const qint64 meta = metas.Locate(QStringLiteral("VENDEDOR;GRUPO"), {vendedor, grupo})
                                ? DezMilesimos(metas.FieldByName(QStringLiteral("META")).AsFloat())
                                : 0;
        const qint64 total = DezMilesimos(grupos.FieldByName(QStringLiteral("TOTAL")).AsFloat());
        s.Texto(grupo, 0);
        s.Texto(grupos.FieldByName(QStringLiteral("NOME_GRUPO")).AsString(), 7);
        s.Valor(kMascaraQuantidade, DezMilesimos(grupos.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()),
                42);
        s.Valor(kMascaraValor, meta, 57);
        s.Valor(kMascaraValor, total, 72);
        // Both amounts are in ten-thousandths, so the scale cancels out: sales of 1500 against a
        // goal of 2000 give 15000000 * 100 / 20000000 = 75.0. Without a goal there is nothing to
        // divide by, and an empty last cell is written instead, so that the line is still
        // finished.
        if (meta > 0)
            s.Texto(FormataNumero(QStringLiteral("###,##0.0"), double(total) * 100.0 / double(meta)), 89,
                    true);
        else
            s.Texto(QString(), 90, true);
    }
    if (aberto) s.Branca();
    s.Fecha();
}

} // namespace reports
