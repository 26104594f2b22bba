/*
 * Lists the sale items of a customer range and period with totals per customer and overall, as a
 * band report or as text. Definicao builds the query according to the output chosen in
 * RadioGroup2, and geraGrafico runs the band version through TRel_VendasCli. RelVendasCli reads
 * wwQ_Relatorio row by row and closes a customer whenever the code changes. Both outputs count on
 * rows sorted by cod_cliente.
 */
#include "Auts2214.h"

#include "RelVendas.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"

#include <QRadioButton>

namespace reports {

TSelR_VendasCli::TSelR_VendasCli(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatório Vendas por Cliente"), EstiloFaixa::Movimento,
                 QStringLiteral("RELVENDAS")) {
    setObjectName(QStringLiteral("TSelR_VendasCli"));
    SetTiposRelatorio({});
    SetFaixa(QStringLiteral("Cliente"), QStringLiteral("TConsClientes1"));
}

DefinicaoRelatorio TSelR_VendasCli::Definicao(int, int) const {
    DefinicaoRelatorio d;
    d.titulo = QStringLiteral("Vendas por Cliente");
    d.filtroMoeda = false;
    d.rotuloFaixa = QStringLiteral("Cliente");
    // The band report leaves out the items with a mark in EDITA; the text report lists them.
    const bool grafico = RadioGroup2->ItemIndex() == 1;
    d.sql = QStringLiteral("SELECT * FROM VENDITEM WHERE cod_cliente >= :codigoI AND cod_cliente <= :codigoF"
                           " AND dt_nota >= :data1 AND dt_nota <= :data2") +
            (grafico ? QStringLiteral(" AND edita = \"\"") : QString()) +
            QStringLiteral(" ORDER BY cod_cliente, dt_nota, nro_nota");
    const QString qtd = QStringLiteral("##,##0.000"), val = QStringLiteral("##,##0.00");
    d.colunas = {
        Coluna(QStringLiteral("Nt.Fiscal"), QStringLiteral("NRO_NOTA"), {}, 0, 0, 15),
        Coluna(QStringLiteral("Ser"), QStringLiteral("SER_NOTA"), {}, 0, 16, 8),
        Coluna(QStringLiteral("Data"), QStringLiteral("DT_NOTA"), {}, 0, 25, 18),
        Coluna(QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), qtd, 0, 100, 20, true),
        Coluna(QStringLiteral("Vlr.Unitário"), QStringLiteral("VL_UNITARIO"), val, 0, 121, 20),
        Coluna(QStringLiteral("Desconto"), QStringLiteral("VL_DESC"), val, 0, 142, 20, true),
        Coluna(QStringLiteral("Total"), QStringLiteral("VL_TOTAL"), kMascaraValor, 0, 163, 27, true),
    };
    d.grupos = {GrupoComNome(QStringLiteral("COD_CLIENTE"), QStringLiteral("Cliente: "),
                             QStringLiteral("ACADCLIE"), QStringLiteral("Total do Cliente"))};
    d.ajustaGrafico = [](TRel_Base& rel) {
        // The product name fills the gap left in d.colunas: Data ends at 25 + 18 = 43, the name
        // runs from 44 to 99, and Quantidade starts at 100.
        ColunaNome(rel, QStringLiteral("NomeProduto"), QStringLiteral("Nome do Produto"), 44, 55,
                   QStringLiteral("ACADPROD"), QStringLiteral("COD_PRODUTO"));
    };
    return d;
}

void TSelR_VendasCli::geraGrafico(const DefinicaoRelatorio& def) {
    TRel_VendasCli(this, def).Executa();
}

TRel_VendasCli::TRel_VendasCli(TSelR_Base* tela, const DefinicaoRelatorio& def) : TRel_Base(tela, def) {
    setObjectName(QStringLiteral("TRel_VendasCli"));
}

void TSelR_VendasCli::RelVendasCli() {
    CabecalhoTexto cab;
    cab.Title2 = QStringLiteral("Rel. Vendas P/ Cliente");
    cab.ColHeader1 = QStringLiteral("Nt.Fiscal,0;Ser,10;Data,14;Codigo,26;Nome do Produto,34;Quantidade,76;"
                                    "Vlr.Unit.,87;Desconto,98;Total,115");
    SaidaTexto s(*this);
    if (!s.Inicia(cab, 0)) return;
    bde::Query& q = *wwQ_Relatorio;
    LeitorCadastro cliente(QStringLiteral("ACADCLIE"), QStringLiteral("NOME"));
    LeitorCadastro produto(QStringLiteral("ACADPROD"), QStringLiteral("NOME"));
    // Amounts are held as whole ten-thousandths, so 1.5 is kept as 15000 and long sums gather no
    // floating-point error.
    struct Somas {
        qint64 qtd = 0, desc = 0, total = 0;
    } grupo, geral;
    auto totais = [&](const QString& rotulo, const Somas& t) {
        s.Texto(rotulo, 10);
        s.Valor(kMascaraQuantidade, t.qtd, 75);
        s.Valor(kMascaraValor, t.desc, 96);
        s.Valor(kMascaraValor, t.total, 110, true);
    };
    // Prints the customer's totals, carries them into the grand total and only then clears them.
    // The rule of 47 characters from column 73 ends at column 120, level with the full-width rule
    // above the grand total.
    auto fechaCliente = [&] {
        s.Regra(QLatin1Char('='), 47, 73);
        totais(QStringLiteral("Total Cliente......................"), grupo);
        s.Branca();
        geral.qtd += grupo.qtd;
        geral.desc += grupo.desc;
        geral.total += grupo.total;
        grupo = {};
    };
    QString chave;
    // Tells the first row from the later ones. Comparing with chave alone would not do, since
    // chave starts empty and a first customer with an empty code would get no heading.
    bool aberto = false;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = q.FieldByName(QStringLiteral("COD_CLIENTE")).AsString();
        // For the codes A, A, B the first row opens A, the second goes on with it, and the third
        // closes A before opening B. The last customer has no following row to close it, so that
        // happens after the loop.
        if (!aberto || codigo != chave) {
            if (aberto) fechaCliente();
            const std::optional<QString> nome = cliente.Le(codigo);
            s.Negrito(QStringLiteral("Cliente.: ") + (nome ? codigo : QString()) + QStringLiteral(" - ") +
                      nome.value_or(QString()));
            chave = codigo;
            aberto = true;
        }
        const QString codProduto = q.FieldByName(QStringLiteral("COD_PRODUTO")).AsString();
        // A product not found in ACADPROD leaves code and name blank, while its amounts are still
        // printed and summed. The cuts keep the columns apart: 6 characters from 26 end at 32,
        // before the name at 34, and 24 from there end at 58, before the quantity at 75.
        const std::optional<QString> nomeProduto = produto.Le(codProduto);
        const double qtd = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        const double desc = q.FieldByName(QStringLiteral("VL_DESC")).AsFloat();
        const double total = q.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat();
        s.Texto(q.FieldByName(QStringLiteral("NRO_NOTA")).DisplayText(), 0);
        s.Texto(q.FieldByName(QStringLiteral("SER_NOTA")).DisplayText(), 10);
        s.Texto(q.FieldByName(QStringLiteral("DT_NOTA")).DisplayText(), 14);
        s.Texto(nomeProduto ? codProduto.left(6) : QString(), 26);
        s.Texto(nomeProduto.value_or(QString()).left(24), 34);
        s.Texto(FormataNumero(kMascaraQuantidade, qtd), 75);
        s.Texto(FormataNumero(kMascaraValor, q.FieldByName(QStringLiteral("VL_UNITARIO")).AsFloat()), 85);
        s.Texto(FormataNumero(kMascaraValor, desc), 95);
        s.Texto(FormataNumero(kMascaraValor, total), 109, true);
        grupo.qtd += DezMilesimos(qtd);
        grupo.desc += DezMilesimos(desc);
        grupo.total += DezMilesimos(total);
    }
    // With no rows no customer was opened, so only the grand total follows, with zeros.
    if (aberto) fechaCliente();
    s.Regra(QLatin1Char('='), 120, 0);
    totais(QStringLiteral("Total Geral........................"), geral);
    s.Fecha();
}

} // namespace reports
