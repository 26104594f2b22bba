// The purchase screen: the item sums with the product's last purchase and price tables, the payables of
// "&Lançar", the saving with the average cost, the history and the cash purchase, cancelling and deleting.
// Each posting is one transaction: its rows are stored whole or not at all, and no box is shown inside it.
#include "Auto0011.h"
#include "ComprasLancamentos.h"
#include "Falhas.h"

#include "core/Auto0000.h"
#include "core/SharedTables.h"
#include "core/Validac.h"
#include "core/ValidacLancamentos.h"
#include "masterdata/PrecosTabela.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QLabel>
#include <QPushButton>

namespace finance {

namespace comprasgravacao {

// These are page indices of AbaInferior. Save, cancel and delete each look at the open page to
// decide what they act on, and a page that is neither of these two is treated as the note itself.
// Reordering the pages without changing these numbers would send a button to the wrong table.
constexpr int kProdutos = 1, kFaturamento = 2;

// The save compares two amounts as these texts instead of as doubles, so a difference the two
// decimals do not show is no mismatch: 10.001 and 10.004 give the same text.
QString emReais(double v) {
    return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), v);
}

QString texto(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsString().trimmed();
}

double valor(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsFloat();
}

} // namespace comprasgravacao

namespace cg = comprasgravacao;

// ---------------------------------------------------------------- stock

// Book "1" moves the product's stock and its day row; any other book only the day row, whose mark an
// existing row keeps. The screen's own cursor sees every day row, so both books share one row a day.
void TCompras::lancaEstoque(const QString& sinal, const QString& produto, double quantidade) {
    // The direction of the movement travels in sinal, so the quantity has to be positive; zero or
    // less moves nothing and opens no table.
    if (quantidade <= 0) return;
    bde::Table dias, produtos;
    core::openSharedTable(dias, QStringLiteral("MVTOPROD.DB"));
    core::openSharedTable(produtos, QStringLiteral("ACADPROD.DB"));
    // Just the first character of the fiscal code goes to the stock routines, so "1102" arrives as
    // "1".
    const QString operacao = campo("CFOP").left(1);
    const QDate data = wwTbl_compras->FieldByName(QStringLiteral("DT_ENTRA")).AsDate();
    if (campo("AUXILIAR") == QLatin1String("1"))
        core::AtualizaEstoque(sinal, operacao, produto, data, quantidade, dias, produtos);
    else
        core::AtualizaEstoqueCompra(sinal, operacao, QString::fromUtf8("Não"), data, produto, quantidade,
                                    dias, produtos);
}

// ---------------------------------------------------------------- item sums and the product

void TCompras::atlz_lancamentos() {
    // An empty table passes when it is not in browse state: that is the first note being typed,
    // which already has a buffer to take the sums.
    if (!wwTbl_compras->Active() ||
        (wwTbl_compras->IsEmpty() && wwTbl_compras->State() == bde::DataSetState::Browse))
        return;
    // The walk below moves the items cursor, which would end an edit in progress. While an item is
    // being typed the sums are left as they are, so callers post or cancel the item first.
    if (wwTbl_itens->State() != bde::DataSetState::Browse) return;
    try {
        double ipi = 0, icms = 0, total = 0;
        // The current item's code is kept for two uses: to bring the cursor back after the walk,
        // and to check below that the product table stands on that same product.
        const QString atual = doItem("COD_PRODUTO");
        wwTbl_itens->DisableControls();
        for (wwTbl_itens->First(); !wwTbl_itens->Eof(); wwTbl_itens->Next()) {
            ipi += cg::valor(*wwTbl_itens, "VL_IPI");
            icms += cg::valor(*wwTbl_itens, "VL_ICMS");
            total += cg::valor(*wwTbl_itens, "VL_TOTAL");
        }
        if (!atual.isEmpty()) wwTbl_itens->Locate(QStringLiteral("COD_PRODUTO"), {atual});
        wwTbl_itens->EnableControls();

        // Read before the note goes into edit, because afterwards its state no longer tells a
        // stored note from one still being typed.
        const bool guardada = wwTbl_compras->State() == bde::DataSetState::Browse;
        // The product is touched only when its cursor stands on the current item's code. Otherwise
        // the purchase date and the prices would be written for some other product.
        const bool doProduto =
            !atual.isEmpty() && !wwTbl_produto->IsEmpty() && cg::texto(*wwTbl_produto, "CODIGO") == atual;
        // The note's sums, the product's purchase date and the price tables go together. If one
        // step throws, tr is destroyed while the exception leaves the try block, so the handler
        // reports the failure with the transaction already over.
        bde::Transaction tr(*wwTbl_compras->database());
        editaCompra();
        wwTbl_compras->FieldByName(QStringLiteral("D_IPIV")).SetAsFloat(ipi);
        wwTbl_compras->FieldByName(QStringLiteral("D_ICMV")).SetAsFloat(icms);
        // The note's other charge is added on top of the items: items of 950.00 and an ICM_OUTRA
        // of 50.00 give 1000.00. This is the figure the save compares with TOT_NOTA.
        wwTbl_compras->FieldByName(QStringLiteral("D_TOTNT"))
            .SetAsFloat(total + cg::valor(*wwTbl_compras, "ICM_OUTRA"));
        // A stored note takes its sums at once; one being typed takes them with its own post.
        if (guardada) wwTbl_compras->Post();
        if (doProduto) {
            if (wwTbl_produto->State() == bde::DataSetState::Browse) wwTbl_produto->Edit();
            const QDate emissao = wwTbl_compras->FieldByName(QStringLiteral("DT_EMISS")).AsDate();
            bde::Field& ultima = wwTbl_produto->FieldByName(QStringLiteral("ULTM_COMPRA"));
            // The date only moves forward. With 15 March stored, a note issued on 10 March but
            // entered later leaves it alone; a note without a valid issue date does too.
            if (emissao.isValid() && (ultima.IsNull() || emissao > ultima.AsDate()))
                ultima.SetAsDate(emissao);
            wwTbl_produto->Post();
            // Runs after the product's post and before the commit, so the price rows are built
            // from the posted product and are undone with it.
            AtualizaPrecos();
        }
        tr.commit();
    } catch (...) {
        // The walk may have thrown while the controls were disabled, and the grid would then stay
        // frozen.
        wwTbl_itens->EnableControls();
        if (wwTbl_produto->State() != bde::DataSetState::Browse) wwTbl_produto->Cancel();
        falhou(std::current_exception());
        try {
            // The product may have been posted before a later step failed, so its row is read
            // again to show what is really stored. A failure of this reading is dropped, since the
            // first one has already been reported.
            wwTbl_produto->Refresh();
        } catch (const bde::EDatabaseError&) {
        }
    }
}

// Every price table gives the product its price from the first sale price; a table without a percentage
// keeps the product's row as it is.
void TCompras::AtualizaPrecos() {
    bde::Table tabelas, itens;
    core::openSharedTable(tabelas, QStringLiteral("TBLPRECO.DB"));
    if (tabelas.IsEmpty()) return;
    core::openSharedTable(itens, QStringLiteral("PRECOTBL.DB"));
    masterdata::ProdutoParaTabela p;
    const bde::Table& prod = *wwTbl_produto;
    p.codigo = cg::texto(prod, "CODIGO");
    p.nome = prod.FieldByName(QStringLiteral("NOME")).AsString();
    p.grupo = cg::texto(prod, "GRUPO");
    p.fornecedor = cg::texto(prod, "FORNECEDOR");
    p.preco = cg::valor(prod, "PRECO_VEND");
    // Passed as Value() and not through AsFloat(), so that an empty commission is not turned into
    // zero here.
    p.comissao = prod.FieldByName(QStringLiteral("PERC_COMIS")).Value();
    for (tabelas.First(); !tabelas.Eof(); tabelas.Next()) {
        const bde::Field& perc = tabelas.FieldByName(QStringLiteral("PERC"));
        if (perc.IsNull()) continue;
        masterdata::GravaItemDaTabela(itens, cg::texto(tabelas, "CODIGO"), cg::texto(tabelas, "TIPO"),
                                      perc.AsFloat(), p);
    }
}

// ---------------------------------------------------------------- payables

void TCompras::bbtn_lancarClick() {
    const QString forma = B_fpgt->text().trimmed();
    // Without terms there is no document or due date to key a payable by: refused before anything goes.
    if (forma.isEmpty()) {
        avisa(QStringLiteral("Escolha a Forma de Pagamento."));
        B_fpgt->setFocus();
        return;
    }
    QList<int> dias;
    try {
        bde::Table prazos;
        core::openSharedTable(prazos, QStringLiteral("ACADPRZO.DB"));
        // The range works on the key of the active index, so the index has to be set first. Each
        // row found is one instalment, with its DIAS counted from the issue date, and the order of
        // the rows numbers the instalments.
        prazos.SetIndexFieldNames(QStringLiteral("FPAGTO"));
        prazos.SetRange({forma}, {forma});
        for (prazos.First(); !prazos.Eof(); prazos.Next())
            dias << prazos.FieldByName(QStringLiteral("DIAS")).AsInteger();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
        return;
    }
    // The number of terms is also the number of instalments, so with none there is nothing to
    // divide the total by.
    if (dias.isEmpty()) {
        avisa(QStringLiteral("Forma de Pagamento sem Prazos Cadastrados."));
        B_fpgt->setFocus();
        return;
    }
    // The total is divided into one amount per term. The loop below reads parcelas[n] for each
    // index of dias, so the list must have at least as many entries as there are terms. It is
    // worked out before any payable is deleted.
    const QList<rtl::Currency> parcelas =
        ParcelasDaCompra(rtl::Currency::fromDouble(numero(wwTbl_compras, "TOT_NOTA")), int(dias.size()));
    try {
        bde::Transaction tr(*wwTbl_pagar->database());
        // A note still in edit is settled first, so that its number, date and currency are read
        // from the row the payables will belong to.
        wwTbl_compras->CheckBrowseMode();
        const QString nota = campo("NRO_NOTA");
        const QDate emissao = wwTbl_compras->FieldByName(QStringLiteral("DT_EMISS")).AsDate();
        const QString moeda = campo("MOEDA").isEmpty() ? QStringLiteral("REAIS") : campo("MOEDA");
        wwTbl_pagar->CheckBrowseMode();
        // The earlier payables are replaced, not added to. The loop empties whatever the cursor
        // shows, so it relies on wwTbl_pagar being limited to the current note. Because the
        // deletes share the transaction with the inserts, a failure brings the old rows back.
        while (!wwTbl_pagar->IsEmpty()) {
            wwTbl_pagar->First();
            wwTbl_pagar->Delete();
        }
        for (int n = 0; n < dias.size(); ++n) {
            wwTbl_pagar->Append();
            // Note 1234 with three terms gives 1234/1, 1234/2 and 1234/3. A term of 30 days on a
            // note issued on 10 January falls due on 9 February; without a valid issue date VENCTO
            // is not filled.
            wwTbl_pagar->FieldByName(QStringLiteral("DOCUMENTO"))
                .SetAsString(nota + QLatin1Char('/') + QString::number(n + 1));
            if (emissao.isValid())
                wwTbl_pagar->FieldByName(QStringLiteral("VENCTO")).SetAsDate(emissao.addDays(dias[n]));
            wwTbl_pagar->FieldByName(QStringLiteral("VALOR")).SetAsFloat(parcelas[n].toDouble());
            wwTbl_pagar->FieldByName(QStringLiteral("FORMA_PAGTO")).SetAsString(forma);
            wwTbl_pagar->FieldByName(QStringLiteral("AUXILIAR")).SetAsString(campo("AUXILIAR").left(1));
            wwTbl_pagar->FieldByName(QStringLiteral("MOEDA")).SetAsString(moeda);
            wwTbl_pagar->Post();
        }
        tr.commit();
    } catch (...) {
        // An appended row that was not posted would still be open in the buffer, so it is dropped
        // before the message and the refresh.
        wwTbl_pagar->Cancel();
        falhou(std::current_exception());
        wwTbl_pagar->Refresh();
        return;
    }
    wwTbl_pagar->First();
    GridPagar->setFocus();
}

// ---------------------------------------------------------------- average cost and history

// Each item is blended into its product's average once: the mark MEDIA, written with the average, keeps a
// later save of the note from blending it again.
void TCompras::CalculaCM() {
    // A cursor of its own is used, so the search by code does not move the product shown on the
    // screen. The method opens no transaction and must run inside the caller's, or an average
    // could be stored without its mark.
    bde::Table produtos;
    core::openSharedTable(produtos, QStringLiteral("ACADPROD.DB"));
    produtos.SetIndexFieldNames(QStringLiteral("CODIGO"));
    const QString atual = doItem("COD_PRODUTO");
    wwTbl_itens->DisableControls();
    for (wwTbl_itens->First(); !wwTbl_itens->Eof(); wwTbl_itens->Next()) {
        if (cg::texto(*wwTbl_itens, "MEDIA") == QLatin1String("S")) continue;
        // An item whose product is not found is passed over without the mark, so a later save
        // tries it again.
        if (!produtos.FindKey({cg::texto(*wwTbl_itens, "COD_PRODUTO")})) continue;
        // The product is searched afresh for each item, so when the same product stands on two
        // rows the second starts from the average the first has just written.
        const std::optional<double> media =
            CustoMedio(cg::valor(produtos, "SALDO_ATU"), cg::valor(*wwTbl_itens, "QUANTIDADE"),
                       cg::valor(*wwTbl_itens, "VL_TOTAL"), cg::valor(produtos, "CUSTO_MINI"),
                       cg::valor(produtos, "PRECO_CUST"));
        if (media) {
            produtos.Edit();
            produtos.FieldByName(QStringLiteral("CUSTO_MINI")).SetAsFloat(*media);
            produtos.Post();
        }
        // The mark is written even when CustoMedio gave no value and the average stayed as it was,
        // so such an item is not reconsidered on the next save.
        wwTbl_itens->Edit();
        wwTbl_itens->FieldByName(QStringLiteral("MEDIA")).SetAsString(QStringLiteral("S"));
        wwTbl_itens->Post();
    }
    if (!atual.isEmpty()) wwTbl_itens->Locate(QStringLiteral("COD_PRODUTO"), {atual});
    wwTbl_itens->EnableControls();
}

// The note's history rows are its purchase rows (TIPO "1") of its number and series that carry its control
// number; rows written before the number was kept are told by the supplier's name.
void TCompras::FazHistorico(bool somenteRemove) {
    core::TT_Inicial& f = *core::T_Inicial;
    const QString nota = campo("NRO_NOTA");
    const QString serie = campo("SER_NOTA");
    const QString fornecedor =
        f.wwTbl_forn->Lookup(QStringLiteral("CODIGO"), {campo("COD_FORNEC")}, QStringLiteral("NOME"))
            .toString();
    const int controle = wwTbl_compras->FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger();
    bde::Table histo;
    core::openSharedTable(histo, QStringLiteral("HistoPro.DB"));
    histo.SetIndexName(QStringLiteral("NOTA"));
    histo.SetRange({nota}, {nota});
    histo.First();
    // After a delete the cursor already stands on the following row. Next() is therefore called
    // only for a row that is kept; calling it in both cases would skip rows.
    while (!histo.Eof()) {
        const int doRegistro = histo.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
        // A row with CONTROLE 57 belongs only to the purchase whose CTRL_LCTS is 57, even if
        // another supplier used the same number and series. A row with 0 has no such link, so the
        // name decides.
        const bool daCompra =
            cg::texto(histo, "TIPO") == QLatin1String("1") && cg::texto(histo, "SER_NOTA") == serie &&
            (doRegistro != 0 ? doRegistro == controle : cg::texto(histo, "NOME_CLI") == fornecedor.trimmed());
        if (daCompra)
            histo.Delete();
        else
            histo.Next();
    }
    histo.CancelRange();
    // Deleting a note needs only the removal. A save goes on to write the rows anew from the
    // items, so saving twice does not double the history.
    if (somenteRemove) return;
    const QString marca = campo("AUXILIAR").isEmpty() || campo("AUXILIAR") == QLatin1String("1")
                              ? QStringLiteral("S")
                              : QStringLiteral("N");
    bde::Table produtos;
    core::openSharedTable(produtos, QStringLiteral("ACADPROD.DB"));
    for (wwTbl_itens->First(); !wwTbl_itens->Eof(); wwTbl_itens->Next()) {
        const QString produto = cg::texto(*wwTbl_itens, "COD_PRODUTO");
        if (produto.isEmpty()) continue;
        const QDate data = wwTbl_itens->FieldByName(QStringLiteral("DT_NOTA")).AsDate();
        histo.Append();
        histo.FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(produto);
        // This is the product's balance at the moment of saving. As the rows are rebuilt on each
        // save, a later save stores the balance of that later moment.
        histo.FieldByName(QStringLiteral("ESTOQUE"))
            .SetAsFloat(
                produtos.Lookup(QStringLiteral("CODIGO"), {produto}, QStringLiteral("SALDO_ATU")).toDouble());
        histo.FieldByName(QStringLiteral("TIPO")).SetAsString(QStringLiteral("1"));
        if (data.isValid()) {
            histo.FieldByName(QStringLiteral("DATA_NOTA"))
                .SetAsString(data.toString(QStringLiteral("dd/MM/yyyy")));
            histo.FieldByName(QStringLiteral("DATA_NOTA1")).SetAsDate(data);
        }
        histo.FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(nota);
        if (!serie.isEmpty()) histo.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(serie);
        for (const char* c : {"QUANTIDADE", "VL_UNITARIO", "VL_TOTAL"})
            histo.FieldByName(QLatin1String(c)).SetAsFloat(cg::valor(*wwTbl_itens, c));
        histo.FieldByName(QStringLiteral("NOME_CLI")).SetAsString(fornecedor);
        histo.FieldByName(QStringLiteral("AUXILIAR")).SetAsString(marca);
        histo.FieldByName(QStringLiteral("CONTROLE")).SetAsFloat(controle);
        histo.Post();
    }
}

// ---------------------------------------------------------------- the cash purchase

namespace {

// The cash book's tables are the main form's, as every cash posting writes them; the note's movement is
// looked for through a cursor of its own.
struct CaixaDaCompra {
    // A purchase paid in cash takes the money out of it.
    static constexpr core::Sentido kSaida = core::Sentido::Saida;
    // An empty book is searched as a null AUXILIAR and written by the routines that take no book.
    // Any other value is searched as it stands and goes to the Aux routines, so the search and the
    // writing stay in the same book.
    QString livro;
    bde::Table achados;
    bde::Table& movimento;
    bde::Table& plano;
    bde::Table& parametros;
    bde::Table& saldos;

    explicit CaixaDaCompra(const QString& l)
        : livro(l), movimento(*core::T_Inicial->wwTbl_MovCaixa), plano(*core::T_Inicial->wwTbl_PlanoCta),
          parametros(*core::T_Inicial->wwtbl_parametros), saldos(*core::T_Inicial->wwTbl_SldCaixa) {
        core::openSharedTable(achados, QStringLiteral("TBLCAIXA.DB"));
        // The main form may not have opened these tables yet, so they are opened on demand. They
        // are borrowed, not owned, and stay open afterwards.
        for (bde::Table* t : {&movimento, &plano, &parametros, &saldos})
            if (!t->Active()) t->Open();
    }
    // The movement of the note's control number in its book, if there is one.
    bool acha(int controle) {
        // Zero means the note has no control number yet. Without this test it could match a
        // movement that belongs to no purchase.
        return controle != 0 && achados.Locate(QStringLiteral("CTRL_LCTS;AUXILIAR"),
                                               {controle, livro.isEmpty() ? QVariant() : QVariant(livro)});
    }
    void grava(const QString& operacao, const QString& documento, const QDate& data, const QString& conta,
               rtl::Currency v, int controle) {
        if (livro.isEmpty())
            core::GravaMovCaixa(movimento, plano, documento, data, QString(), QString(), QString(), conta,
                                operacao, v, data.month(), data.year(), controle, kSaida);
        else
            core::GravaMovCaixaAux(movimento, plano, documento, data, QString(), QString(), QString(), conta,
                                   operacao, livro, v, data.month(), data.year(), controle, kSaida);
    }
    // Account, date and amount come in pairs, the new one and the one posted before, so that a
    // change can undo the old posting and make the new one. Where nothing changes, callers pass
    // the same value twice.
    void saldo(const QString& operacao, const QString& conta, const QString& contaAntes, const QDate& data,
               const QDate& dataAntes, rtl::Currency v, rtl::Currency antes) {
        if (livro.isEmpty())
            core::AtualizaSaldoCaixa(operacao, conta, contaAntes, data, dataAntes, v, antes, plano,
                                     parametros, saldos, kSaida);
        else
            core::AtualizaSaldoCaixaAux(operacao, conta, contaAntes, data, dataAntes, v, antes, livro, plano,
                                        parametros, saldos, kSaida);
    }
};

} // namespace

// The note's movement is found by the control number kept with it: a later save replaces its own movement
// and moves the balance by the difference, whatever the document says.
void TCompras::lancaCaixa() {
    const int controle = wwTbl_compras->FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger();
    CaixaDaCompra caixa(campo("AUXILIAR"));
    QString documento = campo("NRO_NOTA");
    // With payables present, the movement carries the document of the last one, such as 1234/3;
    // otherwise it carries the note's number.
    if (!wwTbl_pagar->IsEmpty()) {
        wwTbl_pagar->Last();
        documento = cg::texto(*wwTbl_pagar, "DOCUMENTO");
    }
    const QDate hoje = win::Clock::today();
    const QString conta = campo("CONTA");
    const rtl::Currency total = rtl::Currency::fromDouble(numero(wwTbl_compras, "TOT_NOTA"));
    if (caixa.acha(controle)) {
        // The old date, account and amount are copied before grava() rewrites the movement,
        // because the balance needs them. A purchase first saved at 500.00 and now at 450.00
        // passes both amounts, and the balance moves by 50.00.
        const QDate dataAntes = caixa.achados.FieldByName(QStringLiteral("DATA")).AsDate();
        const QString contaAntes = cg::texto(caixa.achados, "CONTA");
        const rtl::Currency antes = rtl::Currency::fromDouble(cg::valor(caixa.achados, "VALOR"));
        caixa.grava(QStringLiteral("ALTERACAO"), documento, hoje, conta, total, controle);
        caixa.saldo(QStringLiteral("ALTERACAO"), conta, contaAntes, hoje, dataAntes, total, antes);
    } else {
        caixa.grava(QStringLiteral("INCLUSAO"), documento, hoje, conta, total, controle);
        caixa.saldo(QStringLiteral("INCLUSAO"), conta, conta, hoje, hoje, total, total);
    }
}

// Undoes the posting with the date, account and amount stored in the movement, not with the note's
// present values, which may have been edited since. A note with no cash movement is left at once.
// It reads the control number from the note, so it has to run before the note is deleted.
void TCompras::retiraCaixa() {
    const int controle = wwTbl_compras->FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger();
    CaixaDaCompra caixa(campo("AUXILIAR"));
    if (!caixa.acha(controle)) return;
    const QDate data = caixa.achados.FieldByName(QStringLiteral("DATA")).AsDate();
    const QString conta = cg::texto(caixa.achados, "CONTA");
    const rtl::Currency antes = rtl::Currency::fromDouble(cg::valor(caixa.achados, "VALOR"));
    caixa.saldo(QStringLiteral("EXCLUSAO"), conta, conta, data, data, antes, antes);
    caixa.grava(QStringLiteral("EXCLUSAO"), cg::texto(caixa.achados, "DOCUMENTO"), data, conta, antes,
                controle);
}

// ---------------------------------------------------------------- saving

void TCompras::bbtn_gravaClick() {
    const bool produtos = AbaInferior->ActivePageIndex() == cg::kProdutos;
    try {
        bde::Transaction tr(*wwTbl_compras->database());
        // The note is posted before the item that belongs to it. This transaction ends here, so
        // when a check further down stops the save, what was typed stays stored, but the later
        // steps have not run.
        if (wwTbl_compras->State() != bde::DataSetState::Browse) wwTbl_compras->Post();
        if (produtos && wwTbl_itens->State() != bde::DataSetState::Browse) wwTbl_itens->Post();
        tr.commit();
    } catch (...) {
        falhou(std::current_exception());
        return;
    }
    if (produtos) {
        Edit_Produto->setEnabled(true);
        Edit_Produto->clear();
        Edit_Produto->setFocus();
        // Called after the item's post, since it does nothing while an item is in edit. It writes
        // the D_ fields that the checks below read.
        atlz_lancamentos();
        const std::pair<std::pair<const char*, const char*>, const char*> checagens[] = {
            {{"TOT_NOTA", "D_TOTNT"}, "Valor Total da Nota não Confere com Total dos Itens..."},
            {{"VL_ICM", "D_ICMV"}, "Valor do ICM da Nota não Confere com Valor do ICM dos Itens..."},
            {{"VL_IPI", "D_IPIV"}, "Valor do IPI da Nota não Confere com Valor do IPI dos Itens..."}};
        // The first mismatch ends the save with its own message, before the payables, the average
        // cost, the history and the cash book are reached.
        for (const auto& [campos, mensagem] : checagens)
            if (cg::emReais(numero(wwTbl_compras, campos.first)) !=
                cg::emReais(numero(wwTbl_compras, campos.second))) {
                avisa(QString::fromUtf8(mensagem));
                GridItens->setFocus();
                return;
            }
    }
    // The payables are completed from the note; their sum must be the note's total.
    bool confere = true;
    try {
        core::TT_Inicial& f = *core::T_Inicial;
        const QString nome =
            f.wwTbl_forn->Lookup(QStringLiteral("CODIGO"), {campo("COD_FORNEC")}, QStringLiteral("NOME"))
                .toString();
        bde::Transaction tr(*wwTbl_pagar->database());
        wwTbl_pagar->CheckBrowseMode();
        rtl::Currency soma;
        if (!wwTbl_pagar->IsEmpty()) {
            for (wwTbl_pagar->First(); !wwTbl_pagar->Eof(); wwTbl_pagar->Next()) {
                wwTbl_pagar->Edit();
                const QDate emissao = wwTbl_compras->FieldByName(QStringLiteral("DT_EMISS")).AsDate();
                if (emissao.isValid())
                    wwTbl_pagar->FieldByName(QStringLiteral("DAT_NOTA")).SetAsDate(emissao);
                wwTbl_pagar->FieldByName(QStringLiteral("NOM_FORNEC")).SetAsString(nome.left(40));
                for (const char* c : {"VL_PAGTO", "VL_JUROS", "VL_DESCONTO"})
                    wwTbl_pagar->FieldByName(QLatin1String(c)).SetAsFloat(0);
                wwTbl_pagar->FieldByName(QStringLiteral("VL_SALDO"))
                    .SetAsFloat(cg::valor(*wwTbl_pagar, "VALOR"));
                wwTbl_pagar->FieldByName(QStringLiteral("CONTA")).SetAsString(campo("CONTA"));
                for (const char* c : {"MES_FG", "ANO_FG"})
                    wwTbl_pagar->FieldByName(QLatin1String(c))
                        .SetValue(wwTbl_compras->FieldByName(QLatin1String(c)).Value());
                // Added as Currency, so that many instalments do not gather the small errors of
                // binary fractions.
                soma += rtl::Currency::fromDouble(cg::valor(*wwTbl_pagar, "VALOR"));
                wwTbl_pagar->Post();
            }
            // Checked only when there are payables; a note without them passes. Three instalments
            // of 33.33 on a note of 100.00 add up to 99.99 and stop the save.
            confere = cg::emReais(soma.toDouble()) == cg::emReais(numero(wwTbl_compras, "TOT_NOTA"));
        }
        tr.commit();
    } catch (...) {
        wwTbl_pagar->Cancel();
        falhou(std::current_exception());
        return;
    }
    // The message waits until the transaction is closed, so the completed payables remain stored
    // and the user corrects the amounts on their page.
    if (!confere) {
        avisa(QStringLiteral("Total de Parcelas não Confere com Total da Nota...."));
        AbaInferior->SetActivePage(cg::kFaturamento);
        GridPagar->setFocus();
        return;
    }
    bbtn_sair->setEnabled(true);
    bbtn_exclui->setEnabled(true);
    Navegador->setEnabled(true);
    Inclusao = false;

    // No payment terms in the second book means paid in cash. An empty currency counts as REAIS,
    // and a purchase in another currency makes no cash movement.
    const bool aVista = segundoLivro() && B_fpgt->text().trimmed().isEmpty();
    const QString moeda = campo("MOEDA");
    const bool emReal = moeda.isEmpty() || moeda == QLatin1String("REAIS");
    try {
        bde::Transaction tr(*wwTbl_compras->database());
        // The control number is given once and then kept, because the history rows and the cash
        // movement are found by it. It has to exist before FazHistorico() and lancaCaixa() run, or
        // they would write rows tied to 0.
        if (wwTbl_compras->FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger() == 0) {
            bde::Table parametros;
            core::openSharedTable(parametros, QStringLiteral("PARAMETR.DB"));
            const int controle = core::ProximoControle(parametros, QStringLiteral("0"));
            wwTbl_compras->Edit();
            wwTbl_compras->FieldByName(QStringLiteral("CTRL_LCTS")).SetAsInteger(controle);
            wwTbl_compras->Post();
        }
        CalculaCM();
        FazHistorico(false);
        if (aVista && emReal) lancaCaixa();
        tr.commit();
    } catch (...) {
        falhou(std::current_exception());
        // The control number and the MEDIA marks may have been posted before the failure, so both
        // tables are read again to show the stored values.
        wwTbl_compras->Refresh();
        wwTbl_itens->Refresh();
        return;
    }
    AbaSuperior->SetActivePage(0);
    bbtn_incluir->setFocus();
    if (segundoLivro()) livro(QStringLiteral("1"));
}

// ---------------------------------------------------------------- cancelling and deleting

void TCompras::bbtn_cancelaClick() {
    const int pagina = AbaInferior->ActivePageIndex();
    try {
        // Each page cancels its own tables and stays where it is. Only cancelling the note itself
        // goes back to the first upper page.
        if (pagina == cg::kProdutos) {
            wwTbl_itens->Cancel();
            wwTbl_produto->Cancel();
            Inclusao = false;
            bbtn_exclui->setEnabled(true);
            Edit_Produto->setEnabled(true);
            GridItens->setFocus();
            return;
        }
        if (pagina == cg::kFaturamento) {
            wwTbl_pagar->Cancel();
            GridPagar->setFocus();
            return;
        }
        wwTbl_compras->Cancel();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
    Inclusao = false;
    AbaSuperior->SetActivePage(0);
    bbtn_sair->setEnabled(true);
    bbtn_incluir->setFocus();
}

// The item's stock is taken back as stored, its serial numbers go, then the item.
void TCompras::excluiItem(bool comEstoque) {
    // Works on the current item and opens no transaction, so the caller must hold one. The code
    // and quantity are read from the row, so pending edits have to be cancelled first, and the
    // item goes last because the stock movement needs its values.
    const QString produto = cg::texto(*wwTbl_itens, "COD_PRODUTO");
    if (comEstoque) lancaEstoque(QStringLiteral("-"), produto, cg::valor(*wwTbl_itens, "QUANTIDADE"));
    while (!wwTbl_garantias->IsEmpty()) {
        wwTbl_garantias->First();
        wwTbl_garantias->Delete();
    }
    wwTbl_itens->Delete();
}

void TCompras::bbtn_excluiClick() {
    const int pagina = AbaInferior->ActivePageIndex();
    if (pagina == cg::kFaturamento) return;
    if (pagina == cg::kProdutos) {
        if (wwTbl_itens->IsEmpty() && wwTbl_itens->State() == bde::DataSetState::Browse) return;
        if (vcl::MessageDlg(QStringLiteral("Confirma Exclusão do Produto ?"), vcl::mtWarning,
                            vcl::mbYes | vcl::mbNo) != vcl::mrYes)
            return;
        try {
            // Typing not yet saved is thrown away first, so that the stock taken back is the
            // quantity that was stored: an item stored with 10 and being changed to 12 returns 10.
            wwTbl_itens->Cancel();
            wwTbl_produto->Cancel();
            bde::Transaction tr(*wwTbl_itens->database());
            excluiItem(true);
            tr.commit();
        } catch (...) {
            falhou(std::current_exception());
            wwTbl_itens->Refresh();
            return;
        }
        Inclusao = false;
        // Comes after the commit, so the sums are taken over the remaining items.
        atlz_lancamentos();
        GridItens->setFocus();
        return;
    }
    if (wwTbl_compras->IsEmpty() && wwTbl_compras->State() == bde::DataSetState::Browse) return;
    if (vcl::MessageDlg(QStringLiteral("Confirma Exclusão da Nota Fiscal ?"), vcl::mtWarning,
                        vcl::mbYes | vcl::mbNo) != vcl::mrYes)
        return;
    try {
        // Details are cancelled before the note they hang on, and the stored rows are what the
        // deletion then works with.
        for (bde::Table* t : {wwTbl_garantias, wwTbl_pagar, wwTbl_itens, wwTbl_compras, wwTbl_produto})
            t->Cancel();
        // The note was only being typed and no stored one remains after the cancel, so there is
        // nothing to delete and the screen is simply left.
        if (wwTbl_compras->IsEmpty()) {
            vaiParaAcesso();
            return;
        }
        bde::Transaction tr(*wwTbl_compras->database());
        wwTbl_itens->DisableControls();
        while (!wwTbl_itens->IsEmpty()) {
            wwTbl_itens->First();
            // Items go one by one and not in a single sweep, because each has stock to give back
            // and serial numbers to remove.
            excluiItem(true);
        }
        wwTbl_itens->EnableControls();
        while (!wwTbl_pagar->IsEmpty()) {
            wwTbl_pagar->First();
            wwTbl_pagar->Delete();
        }
        // The history and the cash movement are found through the note's number, series, book and
        // control number, so the note's own row is deleted after them.
        FazHistorico(true);
        retiraCaixa();
        wwTbl_compras->Delete();
        tr.commit();
    } catch (...) {
        // The failure may have come while the items were being deleted with the controls disabled.
        wwTbl_itens->EnableControls();
        falhou(std::current_exception());
        wwTbl_compras->Refresh();
        return;
    }
    Inclusao = false;
    vaiParaAcesso();
}

} // namespace finance
