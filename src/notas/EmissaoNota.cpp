/*
 * Numbers sales and prints them as fixed-column text forms, either the current sale or the
 * unnumbered ones of a typed load. For each sale BitBtn1Click runs PreparaNota, which commits the
 * number and its copies in one transaction, and then the header, the items and the footer. Two
 * cursors read the same items: Itens is filtered to leave out trade-ins, while Itens1 sees them
 * all for the trade-in line and the tax totals. FazItens leaves its line count in m_linhas for the
 * footer's padding, and DadosAdic fills m_carga in the middle of the footer, before the lines that
 * print it.
 */
#include "EmissaoNota.h"

#include "Auto0021Rotinas.h"

#include "core/Auto0000.h"
#include "core/NumeroNota.h"
#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "printers/printfast.h"

#include <QLineEdit>

#include <algorithm>
#include <iterator>

#include <cmath>
#include <vector>

namespace notas {

namespace {

// The item area has this fixed height: FazItens breaks the page by it and FazRodape pads up to it,
// so both must use the same value.
constexpr int kItensPorPagina = 20;
// Written to the items, serials, installments and payments. The sale's own SER_NOTA is only read,
// to obtain the number.
const char* const kSerieDosItens = "M10";

// Rounds to two decimals, halves away from zero: 10.126 becomes 10.13. It keeps the residue of
// adding doubles from deciding the comparison of trade-in and discount.
double emCentavos(double v) {
    return std::round(v * 100) / 100;
}

} // namespace

using namespace textonota;

TEmiteNota::TEmiteNota(QWidget* owner) : TFImprimir(owner, QStringLiteral("TEmiteNota"), VarianteNota{}) {
    setObjectName(QStringLiteral("EmiteNota"));
    // Every sale document is listed, all through one alias.
    for (bde::Table* t : {Vendas, Itens, Itens1, Contas}) {
        // The BDE does not let an open table change its database, so each one is closed before it
        // gets the alias.
        t->Close();
        t->SetDatabaseName(QStringLiteral("KALMIRO"));
    }
    Vendas->SetFiltered(false);
    Vendas->SetFilter(QString());
    Itens->SetIndexFieldNames(QStringLiteral("CONTROLE;SEQ_PRODUTO;COD_PRODUTO"));
    Itens1->SetIndexFieldNames(QStringLiteral("CONTROLE;SEQ_PRODUTO;COD_PRODUTO"));
    for (bde::Table* t : {Vendas, Itens, Itens1, Contas})
        t->Open();
    // These three tables are opened by the methods that use them, each checking Active first: the
    // planned installments in FazRodape, the payments and serials in PreparaNota.
    wwtbl_Parcelas = tabelaDaNota(this, "wwtbl_Parcelas", "Parcelas.DB");
    wwtbl_Parcelas->SetIndexFieldNames(QStringLiteral("Pedido;Carga"));
    wwtbl_parcreceb = tabelaDaNota(this, "wwtbl_parcreceb", "PARCRECE.DB");
    wwtbl_grntvenda = tabelaDaNota(this, "wwtbl_grntvenda", "VENDGRNT.DB");
    wwtbl_grntvenda->SetIndexFieldNames(QStringLiteral("CONTROLE;COD_PRODUTO"));
}

// ---------------------------------------------------------------- the run

void TEmiteNota::BitBtn1Click() {
    core::TT_Inicial& f = *core::T_Inicial;
    for (bde::Table* t : {f.wwtbl_Histo, f.wwtbl_parametros})
        if (!t->Active()) t->Open();
    if (Vendas->IsEmpty()) return;
    // Tested on the current sale before the load is read, so a numbered current sale ends the run
    // even when a load is typed.
    if (!txt(*Vendas, "NRO_NOTA").isEmpty()) {
        vcl::MessageDlg(QStringLiteral(">>> NOTA FISCAL JÁ EMITIDA <<<"), vcl::mtWarning, vcl::mbOK);
        return;
    }
    // The load is a whole number, never text of the edit put into the filter.
    const QString digitada = Carga->text().trimmed();
    // An empty edit does not convert either, but it is valid and means the current sale alone.
    // "12" selects load 12, while "12a" and "-3" are refused.
    bool numeroValido = false;
    const qlonglong carga = digitada.toLongLong(&numeroValido);
    if (!digitada.isEmpty() && (!numeroValido || carga < 0)) {
        vcl::MessageDlg(QStringLiteral("Carga deve ser um Número"), vcl::mtWarning, vcl::mbOK);
        Carga->setFocus();
        return;
    }
    // Trade-in items are neither numbered nor printed as lines.
    Itens->SetFilter(QStringLiteral("TBL_PRECO <> '09'"));
    Itens->SetFiltered(true);
    // Reopened so that the rows are read again under the filter. Itens1 gets no filter, and the
    // trade-in value is still found there.
    Itens->Close();
    Itens->Open();

    printers::TPrintFast& pf = *PrintFast1;
    pf.PageHeader = false;
    pf.Preview = true;
    pf.PageWidth = 138;
    pf.QtLines = 60;
    ConfImpr();
    // The order is fixed: the header prints the number PreparaNota has just stored, and the footer
    // needs the line count left by FazItens.
    auto uma = [this] {
        PreparaNota();
        FazCabecalho();
        FazItens();
        FazRodape();
    };
    try {
        // Nothing is numbered unless the printer starts, so a failed start uses up no number.
        if (pf.Inicia()) {
            pf.ImprimeCodigo(printers::OitoLinhas);
            if (!digitada.isEmpty()) {
                Vendas->SetFilter(QStringLiteral("Carga = %1").arg(carga));
                Vendas->SetFiltered(true);
                Vendas->Close();
                Vendas->Open();
                // The filter tests Carga and not the number, so a nota stays in the set after it
                // is numbered. Those that already had a number are skipped, and running a load
                // again takes only what is left.
                for (Vendas->First(); !Vendas->Eof(); Vendas->Next())
                    if (txt(*Vendas, "NRO_NOTA").isEmpty()) uma();
            } else {
                uma();
            }
        }
    } catch (const bde::EDatabaseError& e) {
        desfaz();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    } catch (const core::Exception& e) {
        desfaz();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    // Reached after an error too, so the run is closed for the notas printed before it.
    pf.ImprimeCodigo(printers::SeisLinhas);
    pf.Finaliza();
}

// A nota whose numbering failed was rolled back whole: the cursors drop their edits and read it again.
void TEmiteNota::desfaz() {
    // Itens1 is not in the list because nothing here edits it.
    for (bde::Table* t :
         {Vendas, Itens, Contas, wwtbl_parcreceb, wwtbl_grntvenda, core::T_Inicial->wwtbl_Histo}) {
        // The try is inside the loop so that one table failing to cancel or refresh does not keep
        // the rest from being restored.
        try {
            if (t->Active() &&
                (t->State() == bde::DataSetState::Edit || t->State() == bde::DataSetState::Insert))
                t->Cancel();
            if (t->Active()) t->Refresh();
        } catch (const bde::EDatabaseError&) {
            // The first error is the one reported.
        }
    }
}

// ---------------------------------------------------------------- numbering

void TEmiteNota::PreparaNota() {
    bde::Table& v = *Vendas;
    if (!txt(v, "NRO_NOTA").isEmpty()) return;
    core::TT_Inicial& f = *core::T_Inicial;
    const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    const QString serie = QLatin1String(kSerieDosItens);
    // Leaving this method by an exception skips the commit at its end; the handlers in
    // BitBtn1Click then call desfaz to bring the cursors back in line.
    bde::Transaction t(*v.database());
    // The number, the history, the items, their serials, the installments and their payments are one step.
    const QString numero =
        core::ProximoNumeroNota(*f.wwtbl_parametros, QStringLiteral("PROX_S1"), txt(v, "SER_NOTA"));
    v.Edit();
    v.FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(numero);
    // Runs between Edit and Post, with the new number already in the sale's record but not yet
    // stored.
    FazHistorico();
    v.Post();

    bde::Table& itens = *Itens;
    bde::Table& series = *wwtbl_grntvenda;
    if (!series.Active()) series.Open();
    // Itens is filtered here, so trade-in rows get neither number nor series. The fields written
    // are not part of its index, and the rows keep their place during the walk.
    for (itens.First(); !itens.Eof(); itens.Next()) {
        itens.Edit();
        itens.FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(numero);
        itens.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(serie);
        itens.Post();
        const QString produto = txt(itens, "COD_PRODUTO");
        // The index is CONTROLE;COD_PRODUTO, so equal ends select the serials of this one product
        // in this sale. A product on two items has its serials written twice with the same values.
        series.SetRange({controle, produto}, {controle, produto});
        for (series.First(); !series.Eof(); series.Next()) {
            series.Edit();
            series.FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(numero);
            series.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(serie);
            series.Post();
        }
        series.CancelRange();
    }

    // The installments in the order of their documents, each numbered by its place: the rows are taken
    // first, since a row renumbered moves in that order.
    bde::Table& contas = *Contas;
    contas.SetIndexFieldNames(QStringLiteral("CONTROLE;NRO_NOTA;SER_NOTA;COD_CLIENTE;DOCUMENTO"));
    std::vector<qint64> parcelas;
    for (contas.First(); !contas.Eof(); contas.Next())
        parcelas.push_back(contas.CurrentRow().id);
    // Documents count from 1: with number 123, three installments become 123/1, 123/2 and 123/3,
    // whatever DOCUMENTO held before.
    for (std::size_t k = 0; k < parcelas.size(); ++k) {
        contas.GotoRowId(parcelas[k]);
        contas.Edit();
        contas.FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(numero);
        contas.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(serie);
        contas.FieldByName(QStringLiteral("DOCUMENTO"))
            .SetAsString(numero + QLatin1Char('/') + QString::number(k + 1));
        contas.Post();
    }
    contas.First();

    bde::Table& pagamentos = *wwtbl_parcreceb;
    pagamentos.SetIndexFieldNames(QStringLiteral("CONTROLE;NRO_NOTA;SER_NOTA;COD_CLIENTE;DOCUMENTO"));
    if (!pagamentos.Active()) pagamentos.Open();
    // CONTROLE leads the index, so this one value selects all the payments of the sale.
    pagamentos.SetRange({controle}, {controle});
    // Row ids are collected before any change, as with the installments: NRO_NOTA, SER_NOTA and
    // DOCUMENTO are all in the active index, and a rewritten row could be skipped or met twice.
    std::vector<qint64> linhas;
    for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next())
        linhas.push_back(pagamentos.CurrentRow().id);
    for (qint64 id : linhas) {
        pagamentos.GotoRowId(id);
        pagamentos.Edit();
        pagamentos.FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(numero);
        pagamentos.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(serie);
        // Unlike the installments, payments keep their text and get the number in front: with
        // number 123, "/2" becomes "123/2". Applying it twice would repeat the number, which the
        // NRO_NOTA test at the top of the method prevents. RECIBO follows the same rule.
        pagamentos.FieldByName(QStringLiteral("DOCUMENTO"))
            .SetAsString(numero + txt(pagamentos, "DOCUMENTO"));
        pagamentos.FieldByName(QStringLiteral("RECIBO")).SetAsString(numero + txt(pagamentos, "RECIBO"));
        pagamentos.Post();
    }
    pagamentos.CancelRange();
    t.commit();
}

void TEmiteNota::FazHistorico() {
    vendadevol::historicoDaNota(*Vendas, *Itens, *Produtos);
}

// ---------------------------------------------------------------- page blocks

void TEmiteNota::FazCabecalho() {
    // The vertical place of a field depends only on the texts and blank lines sent before it, so
    // adding or removing a row here shifts the rest of the page. The last text of each row is the
    // one that passes true.
    core::TT_Inicial& f = *core::T_Inicial;
    const bde::Table& p = *f.wwtbl_parametros;
    bde::Table& v = *Vendas;
    vazia();
    texto(txt(v, "NRO_NOTA"), 113, true);
    texto(txt(p, "ENDERECO"), 32, true);
    vazia();
    texto(txt(p, "CEP") + QStringLiteral(" - ") + txt(p, "CIDADE") + QStringLiteral(" - ") + txt(p, "UF"),
          32);
    texto(QStringLiteral("X"), 79, true);
    vazia();
    texto(QStringLiteral("FONE/FAX: ") + txt(p, "FONE"), 32);
    texto(txt(p, "CGC"), 85, true);
    vazia();
    const QString cfop = txt(v, "CFOP");
    const bool temCfop = acha(*CFOP, "CODIGO", cfop);
    texto(de(*CFOP, temCfop, "DESCRICAO"), 3);
    texto(cfop, 45);
    texto(txt(p, "INSCRICAO"), 85, true);
    vazia(2);
    // Moves Clientes to the sale's customer; the flag goes with each later read of that table, so
    // that a customer not found is told apart from the row the cursor happens to be on.
    const bool cliente = achaCliente();
    texto(txt(v, "NOME_CLI"), 3);
    texto(txt(v, "COD_CLIENTE"), 61);
    // One column serves both documents: the CGC when there is one, otherwise the CPF.
    const QString cgc = de(*Clientes, cliente, "CGC");
    texto(cgc.isEmpty() ? de(*Clientes, cliente, "CPF") : cgc, 85);
    texto(txt(v, "DT_EMISS"), 114, true);
    vazia();
    texto(de(*Clientes, cliente, "ENDERECO"), 3);
    texto(de(*Clientes, cliente, "BAIRRO"), 62);
    texto(de(*Clientes, cliente, "CEP"), 95);
    texto(txt(v, "DT_SAIDA"), 114, true);
    vazia();
    texto(de(*Clientes, cliente, "CIDADE"), 3);
    texto(de(*Clientes, cliente, "FONE"), 55);
    texto(de(*Clientes, cliente, "UF"), 78);
    texto(de(*Clientes, cliente, "INSCRICAO"), 85);
    texto(txt(v, "HR_SAIDA") + QStringLiteral(" HS"), 116, true);
    vazia(3);
}

void TEmiteNota::novaPagina() {
    FazRiscos();
    FazCabecalho();
    m_linhas = 0;
}

void TEmiteNota::FazItens() {
    printers::TPrintFast& pf = *PrintFast1;
    bde::Table& v = *Vendas;
    bde::Table& i = *Itens;
    m_linhas = 0;
    for (i.First(); !i.Eof(); i.Next()) {
        // Tested before an item is printed, so exactly 20 items stay on one page and the break
        // comes only with a 21st line.
        if (m_linhas == kItensPorPagina) novaPagina();
        const QString codigo = txt(i, "COD_PRODUTO");
        const bool produto = achaProduto(codigo);
        // The tax situation is looked up only for a product that was found; the flag covers both
        // lookups.
        const bool tributo = produto && acha(*Situacao, "COD_PROD", codigo);
        texto(codigo, 3);
        // The cuts keep neighbours apart: 30 characters from column 15 end at 44, before the
        // reference at 48, whose 9 end at 56, before 63.
        texto(de(*Produtos, produto, "NOME").left(30), 15);
        texto(de(*Produtos, produto, "REFERENCIA").left(9), 48);
        texto(de(*Situacao, tributo, "COD_STRIB"), 63);
        texto(de(*Produtos, produto, "UNIDADE").left(3), 67);
        texto(de(*Produtos, produto, "MESES_GRNT"), 71);
        // Column 70 lies before the warranty's 71: the quantity follows the warranty text.
        texto(pf.FormataNumero(QStringLiteral("###,###,##0"), num(i, "QUANTIDADE")), 70);
        texto(pf.FormataNumero(QStringLiteral("###,##0.00"), num(i, "VL_UNITARIO")), 84);
        texto(pf.FormataNumero(QStringLiteral("###,###,##0.00"), num(i, "VL_TOTAL")), 104);
        // The rate the item's tax was worked out with.
        texto(txt(i, "PERC_ICMS"), 121, true);
        ++m_linhas;
    }
    // The trade-in line, from every item of the nota.
    double troca = 0;
    // Read from Itens1, since the filter on Itens hides these rows.
    for (Itens1->First(); !Itens1->Eof(); Itens1->Next())
        if (txt(*Itens1, "TBL_PRECO") == QLatin1String("09")) troca += num(*Itens1, "VL_TOTAL");
    troca = emCentavos(troca);
    if (troca <= 0) return;
    // The trade-in line takes an item line of its own, so after 20 items it opens a new page.
    if (m_linhas == kItensPorPagina) novaPagina();
    const double desconto = emCentavos(num(v, "VL_DESC"));
    const QString mascara = QStringLiteral("###,###,##0.00");
    // A trade-in of 50.00 against a discount of 30.00 prints 50.00 under the trade-in text. With
    // 30.00 against 50.00 the plain "DESCONTO" line prints the difference, -20.00.
    if (troca >= desconto) {
        texto(QStringLiteral("DESCONTO REFERENTE TROCA DE PRODUTOS"), 15);
        texto(pf.FormataNumero(mascara, troca), 106, true);
    } else {
        texto(QStringLiteral("DESCONTO"), 15);
        texto(pf.FormataNumero(mascara, troca - desconto), 106, true);
    }
    ++m_linhas;
}

void TEmiteNota::FazRodape() {
    printers::TPrintFast& pf = *PrintFast1;
    bde::Table& v = *Vendas;
    const auto adicional = [&pf](rtl::Currency valor) {
        return pf.FormataNumero(QStringLiteral("###,##0.00"), valor.toDouble());
    };
    // Fills the item area so that the footer starts on the same row whatever the count: 13 lines
    // printed leave 7 blank ones, a full page none.
    if (m_linhas < kItensPorPagina) vazia(kItensPorPagina - m_linhas);
    vazia(2);
    linhasDeTotais({5, 29, 55, 78, 102}, true);
    vazia(2);
    linhasDoTransportador(3, txt(v, "CTA_FRETE"), 78, 83, 99);
    vazia();
    texto(pf.FormataNumero(QStringLiteral("###,##0.00"), num(v, "NTQUANTID")), 3);
    texto(txt(v, "NTESPECIE"), 20);
    texto(txt(v, "NTMARCA"), 68, true);
    // Must come before the first use of m_carga: the weights just below and the tax lines further
    // down print what it adds up.
    DadosAdic();
    texto(adicional(m_carga.peso), 100);
    texto(adicional(m_carga.peso), 116, true);
    vazia(2);
    texto(QStringLiteral("VEND/CARGA/PEDIDO:"), 3);
    texto(txt(v, "VENDEDOR") + QLatin1Char('-') + txt(v, "CARGA") + QLatin1Char('-') + txt(v, "PEDD_IMP"), 19,
          true);
    const QString imposto = QStringLiteral("VLR.IMPOSTO:");
    linhaDeImposto(QStringLiteral("BASE ISENTA......:"), m_carga.isentas, imposto, rtl::Currency{});
    // The order must match the rate list in DadosAdic, where index 0 is 7%, 1 is 12% and 2 is 17%.
    const char* bases[] = {"BASE 07%.........:", "BASE 12%.........:", "BASE 17%.........:"};
    for (int r = 0; r < 3; ++r)
        linhaDeImposto(QLatin1String(bases[r]), m_carga.base[r], imposto, m_carga.imposto[r]);
    // Items at other rates go on the line the form leaves empty, so every tax is on paper.
    if (m_carga.baseOutras.isZero() && m_carga.impostoOutras.isZero())
        vazia();
    else
        linhaDeImposto(QStringLiteral("OUTRAS ALIQUOTAS.:"), m_carga.baseOutras, imposto,
                       m_carga.impostoOutras);
    // The first installment the order planned for the nota's order and load.
    bde::Table& parcelas = *wwtbl_Parcelas;
    if (!parcelas.Active()) parcelas.Open();
    // The key values follow the index Pedido;Carga. A sale without an order number gets no due
    // date, even if a row matches the empty key.
    const bool temParcela =
        parcelas.FindKey({txt(v, "PEDD_IMP"), v.FieldByName(QStringLiteral("CARGA")).Value()}) &&
        !txt(v, "PEDD_IMP").isEmpty();
    const QString vencimento = temParcela ? txt(parcelas, "Data") : QString();
    const QString tpagto = txt(v, "TPAGTO");
    // Ten characters from column 34 end at 43, clear of the due date at 45; further down, 19 from
    // column 70 end at 88, before 91.
    texto(tpagto.left(10), 34);
    texto(vencimento, 45, true);
    texto(txt(v, "NRO_NOTA"), 131, true);
    vazia(2);
    texto(tpagto.left(19), 70);
    texto(vencimento, 91, true);
    vazia(2);
}

// Stands in for the footer on a page that continues. Its rows and blank lines have to be kept in
// step with the length of FazRodape, or the next header starts on the wrong row.
void TEmiteNota::FazRiscos() {
    const QString riscos = QStringLiteral("***.***.***,**");
    vazia(2);
    for (int linha = 0; linha < 2; ++linha) {
        // Each column lies five to the right of its total in FazRodape: 5 and 10, 29 and 34, up to
        // 102 and 107.
        for (int c : {10, 34, 60, 83})
            texto(riscos, c);
        texto(riscos, 107, true);
        if (linha == 0) vazia();
    }
    vazia(24);
}

void TEmiteNota::DadosAdic() {
    // Cleared for each nota, otherwise a load would carry the totals of one sale into the next.
    m_carga = TotaisCarga{};
    bde::Table& i = *Itens1;
    static const char* const taxas[] = {"7", "12", "17"};
    for (i.First(); !i.Eof(); i.Next()) {
        const QString codigo = txt(i, "COD_PRODUTO");
        const bool produto = achaProduto(codigo);
        const bool tributo = produto && acha(*Situacao, "COD_PROD", codigo);
        // The weight comes from the product's record, so an item whose product is not found adds
        // none.
        if (produto)
            m_carga.peso += rtl::Currency::fromDouble(num(*Produtos, "PESO_BRUTO") * num(i, "QUANTIDADE"));
        // Either sign is enough to count as exempt: the product's tax situation or the item's own
        // code. The item's whole value is added once, even when both hold.
        if (de(*Situacao, tributo, "TRIBUTO") == QLatin1String("Isento") ||
            txt(i, "COD_SITTRIB") == QLatin1String("040"))
            m_carga.isentas += rtl::Currency::fromDouble(num(i, "VL_TOTAL"));
        const QString aliquota = txt(i, "PERC_ICMS");
        const bool troca = txt(i, "TBL_PRECO") == QLatin1String("09");
        // Trade-ins are taken off the base and the tax only. A sale item of 300.00 with tax 51.00
        // and a trade-in of 100.00 with 17.00, both at 17%, leave 200.00 and 34.00.
        const int sinal = troca ? -1 : 1;
        const rtl::Currency base = rtl::Currency::fromDouble(num(i, "BASE_ICMS")) * sinal;
        const rtl::Currency imposto = rtl::Currency::fromDouble(num(i, "VL_ICMS")) * sinal;
        // The rate is compared as text, so only exactly "7", "12" or "17" finds its own line; a
        // rate of 8 goes to the other rates, and a zero rate adds to no base.
        const auto* taxa = std::find_if(std::begin(taxas), std::end(taxas),
                                        [&aliquota](const char* t) { return aliquota == QLatin1String(t); });
        if (taxa != std::end(taxas)) {
            // The position in the list is also the index of the totals, which the footer prints in
            // the same order.
            const auto r = taxa - std::begin(taxas);
            m_carga.base[r] += base;
            m_carga.imposto[r] += imposto;
        } else if (num(i, "PERC_ICMS") != 0) {
            m_carga.baseOutras += base;
            m_carga.impostoOutras += imposto;
        }
    }
}

} // namespace notas
