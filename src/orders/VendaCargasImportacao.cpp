// "&Importar": every pending order of a load becomes a nota, one order at a time, each as one step that is
// stored whole or not at all (its numbers, header, items and stock, receivables and cash, the order marked
// and the nota saved); "&Grava", "Gerar &Parcelas" and the check of the installments against the total.
#include "ConfiguraNota.h"
#include "VendaCargas.h"

#include "core/Auto0000.h"
#include "core/NumeroNota.h"
#include "core/ValidacCalculos.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "core/controls/Feedback.h"
#include "notas/Auto0021.h"
#include "notas/Auto0021Rotinas.h"
#include "notas/NotaDoPedido.h"
#include "notas/ParcelasNota.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"
#include "reports/SelecaoRelatorio.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

#include <memory>

namespace orders {

namespace vd = notas::vendadevol;

namespace {

// Opens a separate cursor on the table. Its index, range and position can be changed freely
// without moving the tables the screen shows, and it goes away with the pointer that owns it.
std::unique_ptr<bde::Table> tabela(const char* nome) {
    auto t = std::make_unique<bde::Table>();
    t->SetDatabaseName(QStringLiteral("KALMIRO"));
    t->SetTableName(QLatin1String(nome));
    t->Open();
    return t;
}

// The order of that code in that load, read as it is stored now.
bool achaPedido(bde::Table& pedidos, const QString& codigo, int carga) {
    // The search needs both the order's code and its load, so an order of the same code in another
    // load is not taken for it.
    pedidos.Refresh();
    return pedidos.Locate(QStringLiteral("CODIGO;CARGA"), {codigo, carga});
}

// Accepts only day, month and four-digit year with slashes. A blank text or an impossible day such
// as the 31st of February gives a null value, so the nota is written without that date.
QVariant dataDigitada(const QString& texto) {
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

// ---------------------------------------------------------------- the import

bool Tfvendascargas::pedeConfiguracao() {
    // The settings are asked once per import and kept in members, as texts, for escreveCabecalho
    // to put on each nota of the load.
    auto* dialogo = new TConfNota(this);
    dialogo->ShowModal();
    // Closed by its close box, the settings of the previous import stay.
    if (dialogo->Entregue) {
        DataEmissao = dialogo->Emissao;
        DataSaida = dialogo->Saida;
        HoraSaida = dialogo->Hora;
        Entregador = dialogo->CodEntregador;
        Veiculo = dialogo->NomeVeiculo;
    }
    // Deleted only after its fields have been copied above.
    delete dialogo;
    return true;
}

void Tfvendascargas::bbtn_incluirClick() {
    const QString digitado = Carga->text().trimmed();
    if (digitado.isEmpty()) {
        foca(Carga);
        return;
    }
    bool ok = false;
    const int carga = digitado.toInt(&ok);
    // "12a" fails to convert, while "0" and "-5" convert but are no load number; all three are
    // refused.
    if (!ok || carga <= 0) {
        vcl::MessageDlg(QStringLiteral("Número de Carga Inválido."), vcl::mtWarning, vcl::mbOK);
        foca(Carga);
        return;
    }
    if (processo() != ImportacaoPedido) {
        // Only orders become notas here: another process would write headers with nothing in them.
        vcl::MessageDlg(
            QStringLiteral("Para importar a carga, o Processo deve ser \"Importação Pedido/O.S.\"."),
            vcl::mtWarning, vcl::mbOK);
        foca(RG_Processo);
        return;
    }
    // The settings come before the first order is read, so all notas of the load share them. The
    // result is not looked at: closing the window goes on with the settings already held.
    pedeConfiguracao();
    importaCarga(carga);
}

// Works in two passes: first the codes of the pending orders are collected, then each is converted
// on its own. Converting marks orders as done, so the list is complete before any of them changes.
void Tfvendascargas::importaCarga(int carga) {
    m_carga = carga;
    // The pending orders of the load, in code order, as they stand now; each is claimed again when converted.
    QStringList codigos;
    {
        std::unique_ptr<bde::Table> pedidos = tabela("ACADPEDD.DB");
        // With the load first in the index, a range on that one value holds just this load,
        // already sorted by order code.
        pedidos->SetIndexFieldNames(QStringLiteral("CARGA;CODIGO"));
        pedidos->SetRange({carga}, {carga});
        // Anything other than "Sim" counts as pending, a blank field included.
        for (pedidos->First(); !pedidos->Eof(); pedidos->Next())
            if (vd::texto(*pedidos, "GERADO") != QLatin1String("Sim"))
                codigos << vd::texto(*pedidos, "CODIGO");
    }
    // Read once, so a run that passes midnight still gives the same date to the items and stock
    // postings of every nota.
    DataNota = win::Clock::today();
    int convertidos = 0, recusados = 0;
    for (const QString& codigo : codigos) {
        QStringList avisos;
        // This must come first: it sets m_pedido, the order that MEdit_serieExit converts.
        Edit_peddExit(codigo);
        const Conversao c = MEdit_serieExit(avisos);
        // Shown only after the order's step has ended, so no message box waiting for an answer
        // keeps the step open.
        mostraAvisos(avisos);
        // An order found already converted enters neither count. Of five orders, three converted,
        // one refused and one done by another workstation give "Carga Importada" and then "Pedidos
        // não importados: 1."
        if (c == Conversao::Convertido) ++convertidos;
        if (c == Conversao::Recusado) ++recusados;
    }
    Percexec->SetCompleted(0);
    // The screen's own nota table is read again before the controls are set and the access page
    // returns.
    vd::refresca(wwtbl_venddevol);
    m_inclusao = false;
    controlesDeManutencao();
    AbaSuperior->SetActivePage(0);
    if (convertidos > 0) {
        vcl::MessageDlg(QStringLiteral("Carga Importada"), vcl::mtWarning, vcl::mbOK);
        if (recusados > 0)
            vcl::MessageDlg(QStringLiteral("Pedidos não importados: %1.").arg(recusados), vcl::mtWarning,
                            vcl::mbOK);
    } else {
        // Here nothing was converted. With no refusals either, the load had no pending order or
        // others had converted them, and the message gives no count.
        vcl::MessageDlg(recusados > 0 ? QStringLiteral("Nenhum pedido da carga foi importado. Pedidos não "
                                                       "importados: %1.")
                                            .arg(recusados)
                                      : QStringLiteral("Nenhum pedido da carga foi importado."),
                        vcl::mtWarning, vcl::mbOK);
    }
    foca(bbtn_incluir);
}

void Tfvendascargas::mostraAvisos(const QStringList& avisos) {
    for (const QString& a : avisos)
        vcl::MessageDlg(a, vcl::mtWarning, vcl::mbOK);
}

void Tfvendascargas::Edit_peddExit(const QString& codigo) {
    // Kept in the form codigo6 gives, which is the one achaPedido searches for and the messages
    // show.
    m_pedido = vd::codigo6(codigo);
}

// Settles the fiscal code and series first, with nothing written, then does all the writing in one
// step. Returns Recusado when a check fails or the step is not stored, JaConvertido when the order
// is gone or already marked, and Convertido otherwise; only the last hands warnings back.
Tfvendascargas::Conversao Tfvendascargas::MEdit_serieExit(QStringList& avisos) {
    core::TT_Inicial& f = *core::T_Inicial;
    std::unique_ptr<bde::Table> pedidos = tabela("ACADPEDD.DB");
    // A first look that spares the checks and their messages for an order already done. It does
    // not replace the same test inside the step.
    if (!achaPedido(*pedidos, m_pedido, m_carga) || vd::texto(*pedidos, "GERADO") == QLatin1String("Sim"))
        return Conversao::JaConvertido;

    // The fiscal code the order's customer and payment form give, before anything is written.
    bde::Table& p = *f.wwtbl_parametros;
    vd::abre(p);
    const QString ufCliente =
        f.wwtbl_clientes
            ->Lookup(QStringLiteral("CODIGO"), {vd::texto(*pedidos, "CLIENTE")}, QStringLiteral("UF"))
            .toString();
    // Only the first two letters count, without regard to case or outer spaces, so " sp" and "SP"
    // are the same state.
    const bool noEstado =
        ufCliente.trimmed().left(2).compare(vd::texto(p, "UF").trimmed().left(2), Qt::CaseInsensitive) == 0;
    const bool comForma = !vd::texto(*pedidos, "FORM_PAGTO").isEmpty();
    // The first digit tells the state and the last the payment form: a customer of the same state
    // with a form gives 5.12.1, one from another state without a form gives 6.12.0.
    const QString cfop =
        QString(noEstado ? QStringLiteral("5.12.%1") : QStringLiteral("6.12.%1")).arg(comForma ? 1 : 0);
    bde::Table& cfops = *f.wwTbl_cfop;
    vd::abre(cfops);
    // Found by its digits, however either side is punctuated ("5.12.0", "5120"); the nota carries the code
    // as the shop registered it, so its register row is found again.
    const vd::ChavesDoCfop chaves = vd::chavesDoCfop(cfops, cfop);
    // Refused before the step begins, so no control number is taken for an order that cannot be
    // converted.
    if (!chaves.cadastrado()) {
        vcl::MessageDlg(QStringLiteral("Código Fiscal não Cadastrado: ") + cfop +
                            QStringLiteral(" (pedido ") + m_pedido +
                            QStringLiteral(").\rCadastre-o em Cadastros, Referenciais, Códigos "
                                           "Fiscais."),
                        vcl::mtWarning, vcl::mbOK);
        return Conversao::Recusado;
    }
    if (!vd::cfopDoEstado(cfop, ufCliente, vd::texto(p, "UF"))) {
        vcl::MessageDlg(QStringLiteral("Código Fiscal Inválido para este Cliente"), vcl::mtWarning,
                        vcl::mbOK);
        return Conversao::Recusado;
    }
    guardaChaves(chaves);
    // The series decides the numbering too: escreveCabecalho gives an "SF" nota its number at
    // once, and an "M10" nota none.
    const QString serie =
        vd::texto(*pedidos, "EMITIDO") == QLatin1String("S") ? QStringLiteral("M10") : QStringLiteral("SF");

    bde::Table& v = *wwtbl_venddevol;
    // Collected apart and joined to `avisos` only at the end, so a step that was undone leaves no
    // warnings about a nota that does not exist.
    QStringList daConversao;
    bool tomado = false;
    if (!passoInteiro([&] {
            // Claimed inside the step: another workstation that converted it first leaves it marked.
            if (!achaPedido(*pedidos, m_pedido, m_carga) ||
                vd::texto(*pedidos, "GERADO") == QLatin1String("Sim")) {
                // Returning here ends the step normally with nothing written, so passoInteiro
                // alone could not tell it from a conversion. The flag does, after the step.
                tomado = true;
                return;
            }
            // An item's post sums the nota when this is on. While the items are written it stays
            // off, and totalizaNota sums once after the last of them.
            TotalizaItens = false;
            // The control number is taken inside the step, so it is stored together with the nota
            // that uses it.
            escreveCabecalho(*pedidos, core::TomaControle(*f.wwtbl_mestre, core::controle::NotaDaCarga),
                             serie, chaves.codigo);
            escreveItens(*pedidos, chaves.moveEstoque(), daConversao);
            totalizaNota();
            // The total is stored before the receivables are made, as they divide it.
            if (vd::editando(v)) v.Post();
            pedidos->Edit();
            // Marked in the same step as the nota, so an order is never shown as converted without
            // one, nor left pending with one.
            pedidos->FieldByName(QStringLiteral("GERADO")).SetAsString(QStringLiteral("Sim"));
            pedidos->Post();
            const vd::TabelasDaNota tabelas{wwtbl_venddevol, wwTbl_ctasreceber, wwtbl_parcreceb,
                                            wwTbl_prazos};
            // Without a payment form there is nothing to divide into installments, and the whole
            // block is passed over.
            if (!vd::texto(v, "FPAGTO").isEmpty()) {
                if (!vd::formaGeraParcelas(*wwTbl_prazos, vd::texto(v, "FPAGTO"))) {
                    daConversao << QStringLiteral("Forma de Pagamento selecionada não Gera Parcelas");
                } else {
                    QString aviso;
                    vd::geraParcelas(tabelas, false, &aviso);
                    if (!aviso.isEmpty()) daConversao << aviso;
                    // The order's own installments go over the generated ones, so this has to
                    // follow geraParcelas and come before the cash entry.
                    copiaParcelasDoPedido(*pedidos);
                    // The cash first installment carries the value the receivable ends with.
                    if (vd::lancaEntrada(tabelas) == vd::Entrada::SemConta)
                        daConversao << QStringLiteral(
                            "Lcto.Caixa não Realizado. Conta Caixa não Cadastrada(Parâmetros)");
                    if (vd::editando(v)) v.Post();
                }
            }
            // Runs once the receivables have their final values, and before gravaNota, which
            // updates only those still there.
            regraDoTipoDePagamento();
            gravaNota();
        }))
        return Conversao::Recusado;
    TotalizaItens = true;
    if (tomado) return Conversao::JaConvertido;
    avisos << daConversao;
    return Conversao::Convertido;
}

// Appends the nota, fills it from the import settings, the order and the customer's register, and
// posts it. The post has to come before escreveItens, which reads the control number and fiscal
// code back from the stored header.
void Tfvendascargas::escreveCabecalho(const bde::Table& pedido, int controle, const QString& serie,
                                      const QString& cfop) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_venddevol;
    v.Append();
    vd::grava(v, "CONTROLE", controle);
    vd::grava(v, "SER_NOTA", serie);
    // Only the "SF" series takes its next number here, from its own counter in the parameters.
    if (serie == QLatin1String("SF"))
        vd::grava(v, "NRO_NOTA",
                  core::ProximoNumeroNota(*f.wwtbl_parametros, QStringLiteral("PROX_S2"), serie));
    // The dates are the ones typed in the settings, and blank ones leave the fields empty.
    vd::grava(v, "DT_EMISS", dataDigitada(DataEmissao));
    vd::grava(v, "DT_SAIDA", dataDigitada(DataSaida));
    vd::grava(v, "HR_SAIDA", HoraSaida);
    vd::grava(v, "COD_TRANS", Entregador);
    // Only the first eight characters of the vehicle's text go into the plate.
    vd::grava(v, "PLACA", Veiculo.left(8));
    vd::grava(v, "CTA_FRETE", QStringLiteral("Emitente"));
    vd::grava(v, "CARGA", pedido.FieldByName(QStringLiteral("CARGA")).Value());
    vd::grava(v, "CIDADE", vd::texto(pedido, "CIDADE"));
    vd::CabecalhoDoPedido c;
    c.cfop = cfop;
    c.tipoDePagamento = "TPAGTO";
    c.observacao = vd::CabecalhoDoPedido::Observacao::SemVendedor;
    // The order's seller stays; the customer's name and district come from its register as it is now.
    bde::Table& clientes = *f.wwtbl_clientes;
    // A customer missing from the register leaves name and district unset in `c`; the header is
    // written all the same.
    if (clientes.Locate(QStringLiteral("CODIGO"), {vd::texto(pedido, "CLIENTE")})) {
        c.nome = vd::texto(clientes, "NOME");
        c.praca = vd::texto(clientes, "PRACA");
    }
    vd::escreveCabecalhoDoPedido(v, pedido, c);
    // The volumes start at zero and get their sum from escreveItens.
    vd::grava(v, "NTQUANTID", 0.0);
    v.Post();
}

// Copies the order's items to the nota, with tax, stock and item calculation for each. An item
// that can't go in is skipped with a warning and the others continue, so a nota may have fewer
// items than its order.
void Tfvendascargas::escreveItens(const bde::Table& pedido, bool moveEstoque, QStringList& avisos) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    bde::Table& p = *f.wwtbl_parametros;
    const QString cfop = vd::texto(v, "CFOP");
    const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();

    std::unique_ptr<bde::Table> doPedido = tabela("PEDDITEM.DB");
    doPedido->SetIndexName(QStringLiteral("PEDIDO;CARGA"));
    // Both ends of the range are the same pair, which leaves only the items of this order in this
    // load.
    doPedido->SetRange({vd::texto(pedido, "CODIGO"), pedido.FieldByName(QStringLiteral("CARGA")).Value()},
                       {vd::texto(pedido, "CODIGO"), pedido.FieldByName(QStringLiteral("CARGA")).Value()});
    std::unique_ptr<bde::Table> produtos = tabela("ACADPROD.DB");
    bde::Table& trib = *wwtbl_trib;
    vd::abre(trib);
    vd::abre(*wwtbl_MvtoProd);
    int n = 0;
    // Counted beforehand only for the progress bar. An order without items gives 0, but then the
    // loop below never runs and nothing is divided by it.
    for (doPedido->First(); !doPedido->Eof(); doPedido->Next())
        ++n;
    int i = 0;
    qint64 quantidades = 0;
    for (doPedido->First(); !doPedido->Eof(); doPedido->Next()) {
        ++i;
        const QString codigo = vd::texto(*doPedido, "COD_PRODUTO");
        const double qtde = vd::numero(*doPedido, "QUANTIDADE");
        // Whole-number division: with three items the bar shows 33, 66 and 100.
        Percexec->SetCompleted(i * 100 / n);
        // Besides testing the code, this puts the cursor on the product that faltaEstoque reads
        // just below.
        if (!produtos->Locate(QStringLiteral("CODIGO"), {codigo})) {
            avisos
                << QStringLiteral("Produto %1 não Cadastrado. Item não será incluído na Nota.").arg(codigo);
            continue;
        }
        // A fiscal code that moves no stock needs none, so the shortage is looked at only when it
        // does.
        if (moveEstoque && vd::faltaEstoque(*produtos, qtde, cfop, p)) {
            avisos << vd::avisosDeFalta(vd::texto(*produtos, "NOME"));
            continue;
        }
        // Summed in whole ten-thousandths, so fractions don't pick up rounding errors: 0.1 and 0.2
        // add 1000 and 2000, and 3000 is divided back to 0.3. Skipped items never get here, so
        // they are not counted.
        quantidades += vd::emDezMil(qtde);
        const double unitario = vd::numero(*doPedido, "VL_UNITARIO");
        vd::escreveItemDoPedido(
            itens, pedido, *doPedido,
            {.controle = controle, .data = DataNota, .unitario = unitario, .descricao = true});
        vd::grava(itens, "VL_TOTAL", qtde * unitario);
        // The product's own rate gives the tax: 10 units at 5.00 with 18 percent make a base of
        // 50.00 and an ICMS of 9.00. A product without a tax row gets none of these three fields
        // here.
        if (trib.Locate(QStringLiteral("COD_PROD"), {codigo})) {
            const double perc = vd::numero(trib, "PERC_ICM");
            vd::grava(itens, "PERC_ICMS", perc);
            vd::grava(itens, "BASE_ICMS", qtde * unitario);
            vd::grava(itens, "VL_ICMS", perc * qtde * unitario * 0.01);
        }
        // The item is stored before its stock is posted and before CalculaItem works on it.
        itens.Post();
        if (moveEstoque)
            rotinas->AtualizaEstoque(QStringLiteral("+"), cfop.left(1), codigo, DataNota, qtde,
                                     *wwtbl_MvtoProd, *produtos);
        rotinas->CalculaItem(itens, trib, *f.wwtbl_clientes, p, *f.wwTbl_forn, CalcIcms, CalcFunr, CalcIpi);
        // The calculation may leave the item in edit, and it must be stored before the next one is
        // written.
        if (vd::editando(itens)) itens.Post();
    }
    // Not posted here: MEdit_serieExit sums the nota next and posts both together.
    vd::grava(v, "NTQUANTID", double(quantidades) / 10000);
}

void Tfvendascargas::copiaParcelasDoPedido(const bde::Table& pedido) {
    std::unique_ptr<bde::Table> parcelas = tabela("Parcelas.db");
    parcelas->SetIndexName(QStringLiteral("Pedido;Carga"));
    // Limited by order and load together, so installments of another load stay out.
    parcelas->SetRange({vd::texto(pedido, "CODIGO"), pedido.FieldByName(QStringLiteral("CARGA")).Value()},
                       {vd::texto(pedido, "CODIGO"), pedido.FieldByName(QStringLiteral("CARGA")).Value()});
    // The receivables take the customer's name as registered now, found through the code on the
    // nota.
    const QString nome = core::T_Inicial->wwtbl_clientes
                             ->Lookup(QStringLiteral("CODIGO"), {vd::texto(*wwtbl_venddevol, "COD_CLIENTE")},
                                      QStringLiteral("NOME"))
                             .toString();
    // The k-th installment of the order on the k-th receivable; more installments than receivables are
    // not written, fewer leave the rest as generated.
    parcelas->First();
    vd::copiaParcelas(*parcelas, vd::texto(pedido, "CODIGO"), *wwTbl_ctasreceber,
                      vd::titulosEmOrdem(*wwTbl_ctasreceber, false), {nome, std::nullopt, wwtbl_parcreceb});
}

void Tfvendascargas::regraDoTipoDePagamento() {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& r = *wwTbl_ctasreceber;
    vd::abre(*f.TPagto);
    // A nota on terms whose order names no payment type keeps its receivables: only a type that says so
    // (its "Baixa" other than "Sim") takes them away, never an empty one.
    const QString tipo = vd::texto(v, "TPAGTO");
    // A blank "Baixa" is not "Sim" either, so such a type also removes the receivables.
    const bool geraTitulos =
        tipo.trimmed().isEmpty() ||
        f.TPagto->Lookup(QStringLiteral("Tipo"), {tipo}, QStringLiteral("Baixa")).toString() ==
            QLatin1String("Sim");
    const QString nome =
        f.wwtbl_clientes
            ->Lookup(QStringLiteral("CODIGO"), {vd::texto(v, "COD_CLIENTE")}, QStringLiteral("NOME"))
            .toString();
    r.First();
    // A delete brings the next row under the cursor, which is why that branch has no Next; the
    // test for empty ends the loop after the last one is gone.
    while (!r.IsEmpty() && !r.Eof()) {
        if (!geraTitulos) {
            // The receivable goes with its payment rows.
            bde::Table& pagamentos = *wwtbl_parcreceb;
            // The payments go first, while their receivable is still the current row.
            while (!pagamentos.IsEmpty())
                pagamentos.Delete();
            r.Delete();
            continue;
        }
        r.Edit();
        // The receivables that stay all get the customer's present name, each posted before the
        // cursor moves.
        vd::grava(r, "NOM_CLIENTE", nome);
        r.Post();
        r.Next();
    }
}

// ---------------------------------------------------------------- saving

void Tfvendascargas::FazHistorico() {
    // The history searches products on a cursor of its own, leaving the screen's product table
    // where it is.
    std::unique_ptr<bde::Table> produtos = tabela("ACADPROD.DB");
    vd::historicoDaNota(*wwtbl_venddevol, *wwTbl_venditem, *produtos);
}

void Tfvendascargas::AtualizaParcelas() {
    vd::atualizaParcelas(*wwTbl_ctasreceber, *wwtbl_parcreceb);
}

// The nota's history and receivables, its volumes and totals.
bool Tfvendascargas::gravaNota() {
    // Used by the import inside its step and by the screen's own saving. The order matters:
    // history and receivables first, then volumes and total, and a single post at the end that
    // stores both.
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    FazHistorico();
    if (!wwTbl_ctasreceber->IsEmpty()) AtualizaParcelas();
    // The volumes are counted again from the items as they stand. A nota being edited without
    // items gets 0; a stored one without items is left untouched.
    if (vd::editando(v) || !itens.IsEmpty()) {
        qint64 soma = 0;
        for (itens.First(); !itens.Eof(); itens.Next())
            soma += vd::emDezMil(vd::numero(itens, "QUANTIDADE"));
        // Quantities 1.5, 2.25 and 0.25 make 15000, 22500 and 2500, and the 40000 is divided back
        // to 4.
        vd::grava(v, "NTQUANTID", double(soma) / 10000);
    }
    // The nota summed again, as an item's post does.
    if (!itens.IsEmpty()) totalizaNota();
    if (vd::editando(v)) v.Post();
    return false;
}

void Tfvendascargas::notaGravada(bool) {
    // Saving ends the insertion, and the user returns to the access page ready for another load.
    m_inclusao = false;
    controlesDeManutencao();
    vaiParaAcesso(bbtn_incluir);
}

// ---------------------------------------------------------------- installments

void Tfvendascargas::btn_geraparcClick() {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& r = *wwTbl_ctasreceber;
    if (v.IsEmpty() && !vd::editando(v)) return;
    // Tested before anything is touched, so a form without installments leaves the present
    // receivables as they are.
    if (!vd::formaGeraParcelas(*wwTbl_prazos, vd::texto(v, "FPAGTO"))) {
        vcl::MessageDlg(QStringLiteral("Forma de Pagamento selecionada não Gera Parcelas"), vcl::mtWarning,
                        vcl::mbOK);
        foca(btn_geraparc);
        return;
    }
    r.First();
    // Once the first receivable has a paid value the installments are not generated again, as that
    // would replace rows already paid.
    if (!r.IsEmpty() && vd::numero(r, "VL_PAGTO") != 0) {
        foca(btn_geraparc);
        return;
    }
    // Both results live outside the step so that their messages can be shown once it is stored; if
    // it is not, none appears.
    QString aviso;
    vd::Entrada entrada = vd::Entrada::Nenhuma;
    if (!passoInteiro([&] {
            const vd::TabelasDaNota tabelas{wwtbl_venddevol, wwTbl_ctasreceber, wwtbl_parcreceb,
                                            wwTbl_prazos};
            vd::geraParcelas(tabelas, false, &aviso);
            // The cash entry follows the generation because it is made from the first installment.
            // No order's installments are copied here, unlike in the import.
            entrada = vd::lancaEntrada(tabelas);
            if (vd::editando(v)) v.Post();
        }))
        return;
    if (!aviso.isEmpty()) vcl::MessageDlg(aviso, vcl::mtWarning, vcl::mbOK);
    if (entrada == vd::Entrada::SemConta)
        vcl::MessageDlg(QStringLiteral("Lcto.Caixa não Realizado. Conta Caixa não Cadastrada(Parâmetros)"),
                        vcl::mtWarning, vcl::mbOK);
}

void Tfvendascargas::parcelasNaoConferem() {
    vcl::MessageDlg(QStringLiteral("Parcelas não conferem com total da nota..."), vcl::mtCustom, vcl::mbOK);
    // The installments page opens first, so that its grid can take the focus.
    vaiParaAba(3);
    foca(wwDBGrid3);
}

// Recording sums the nota again (freight and charges typed since count in it): checked on that total.
void Tfvendascargas::totalDaGravacao() {
    // A nota without items keeps the total it has.
    if (!wwTbl_venditem->IsEmpty()) totalizaNota();
}

void Tfvendascargas::wwDBGrid3Exit() {
    bde::Table& r = *wwTbl_ctasreceber;
    // A closed table can't be asked for its rows, so Active is tested first.
    if (!r.Active() || r.IsEmpty()) return;
    // The due-date texts are written only when the installments agree with the nota's total, so
    // they are never made from values still to be corrected.
    if (!parcelasConferemComANota()) return;
    if (!vd::versaoTrebuco()) return;
    // Rewriting the texts touches several receivables, so it is done as one step: all of them or
    // none.
    passoInteiro([&r] { vd::textosDeVencimento(r); });
}

} // namespace orders
