// The load nota's header fields: the party and the fiscal code against its state, the seller, payment
// form, service and its ISS, cash account and the fields of "Dados Complementares"; and the below-cost
// check of an item's price.
#include "VendaCargas.h"

#include "core/Auto0000.h"
#include "core/ValidacCalculos.h"
#include "notas/Auto0021.h"
#include "notas/Auto0021Rotinas.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace orders {

namespace vd = notas::vendadevol;

namespace {

// Reads one field of the parameters row. An empty parameters table gives an empty string, so
// callers treat a shop without parameters like one whose field is blank.
QString parametroCarga(const char* campo) {
    bde::Table& p = *core::T_Inicial->wwtbl_parametros;
    vd::abre(p);
    return p.IsEmpty() ? QString() : vd::texto(p, campo);
}

} // namespace

// The load's routine does the sum from the items, prices, products and sellers, and works on the
// nota passed last. Nothing is posted here: callers such as gravaNota post the nota afterwards if
// it is still being edited. With no nota stored or being typed it returns at once.
void Tfvendascargas::totalizaNota() {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_venddevol;
    if (v.IsEmpty() && !vd::editando(v)) return;
    vd::abre(*wwtbl_precotbl);
    rotinas->TotalizaNota(*wwTbl_venditem, *f.wwtbl_parametros, *wwtbl_precotbl, *f.wwtbl_produto,
                          *f.wwTbl_vendedor, v);
}

// ---------------------------------------------------------------- party

void Tfvendascargas::wwDBLCD_clienteBeforeDropDown() {
    // The lists of customers and suppliers are searched by name.
    core::TT_Inicial& f = *core::T_Inicial;
    // The nota may be to either kind of party, so both registers are switched. An index that can't
    // be set is reported and the screen carries on.
    try {
        for (bde::Table* t : {f.wwtbl_clientes, f.wwTbl_forn})
            t->SetIndexName(QStringLiteral("NOME"));
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

// Only a customer brings names that have to be shown again; for a supplier nothing more is done.
void Tfvendascargas::parceiroMostrado(bool fornecedor) {
    if (!fornecedor) mostraNomes();
}

void Tfvendascargas::desisteDaInclusao() {
    // What was typed into the header since it was last stored goes.
    wwtbl_venddevol->Cancel();
    // The insertion flag goes down before the controls are set again and the screen leaves for the
    // grid.
    m_inclusao = false;
    controlesDeManutencao();
    vaiParaAcesso(wwDBGrid1);
}

// ---------------------------------------------------------------- fiscal code against the party's state

void Tfvendascargas::wwDBLCD_cfopEnter() {
    bde::Table& v = *wwtbl_venddevol;
    // The default applies to a blank code only, so one already chosen is never overwritten.
    if (!vd::versaoTrebuco() || !vd::texto(v, "CFOP").isEmpty() || (v.IsEmpty() && !vd::editando(v))) return;
    vd::grava(v, "CFOP", QStringLiteral("5.12.0"));
    // wwDBLCD_cfopExit reads the text of the box and not the field, so the default is put in both;
    // with the box blank it would ask whether to cancel the insertion.
    wwDBLCD_cfop->setText(QStringLiteral("5.12.0"));
}

// Checks in order that the code is filled, registered and valid for the party's state. The field,
// the tax settings and the description are touched only after the last check, so a refused code
// changes none of them here.
void Tfvendascargas::wwDBLCD_cfopExit() {
    bde::Table& v = *wwtbl_venddevol;
    const QString codigo = wwDBLCD_cfop->text().trimmed();
    if (codigo.isEmpty()) {
        // A blank code matters only while the nota is being edited; someone just looking at a
        // stored nota can leave the field freely.
        if (vd::editando(v))
            naoCancelaInclusao(QStringLiteral("Código Fiscal Obrigatório. Cancelar Inclusao ?"),
                               wwDBLCD_cfop);
        return;
    }
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& cfops = *f.wwTbl_cfop;
    // Locate also leaves the register on the code's row, which the CALC_ fields and the
    // description are read from further down.
    if (!cfops.Locate(QStringLiteral("CODIGO"), {codigo})) {
        vd::recusaCodigo(wwDBLCD_cfop, QStringLiteral("Código Fiscal não Cadastrado !!"));
        return;
    }
    // The state of the nota's own party, wherever the registers' cursors stand.
    const bool fornecedor = lbl_cliforn->text() == QLatin1String("Fornecedor");
    bde::Table& partes = fornecedor ? *f.wwTbl_forn : *f.wwtbl_clientes;
    const QString ufParte =
        partes.Lookup(QStringLiteral("CODIGO"), {vd::texto(v, "COD_CLIENTE")}, QStringLiteral("UF"))
            .toString();
    if (!vd::cfopDoEstado(codigo, ufParte, parametroCarga("UF"))) {
        vd::recusaCodigo(wwDBLCD_cfop, fornecedor ? QStringLiteral("Código Fiscal Inválido para este Fornecedor")
                                                  : QStringLiteral("Código Fiscal Inválido para este Cliente"));
        return;
    }
    if (vd::texto(v, "CFOP") != codigo) vd::grava(v, "CFOP", codigo);
    // Kept in members because escreveItens hands these three to CalculaItem for each item it
    // writes.
    CalcIcms = vd::texto(cfops, "CALC_ICMS");
    CalcFunr = vd::texto(cfops, "CALC_FUNR");
    CalcIpi = vd::texto(cfops, "CALC_IPI");
    lbl_cfop->setText(vd::texto(cfops, "DESCRICAO"));
    lbl_cfop->show();
}

// ---------------------------------------------------------------- payment form, service, account

void Tfvendascargas::wwDBLCD_formapagtoExit() {
    // A blank payment form is accepted as it is, without a search.
    if (wwDBLCD_formapagto->text().trimmed().isEmpty()) return;
    bde::Table& v = *wwtbl_venddevol;
    if (!vd::confereCodigo(v, "FPAGTO", wwDBLCD_formapagto, *core::T_Inicial->wwtbl_Fpagto, "NOME",
                           lbl_formapagto, QStringLiteral("Forma de Pagamento não Cadastrada !!"),
                           wwDBLCD_formapagto->text()))
        return;
    // With a payment form accepted, the default code moves from 5.12.0 to 5.12.1, the same last
    // digit the import gives an order with a form. Any other code stays.
    if (vd::versaoTrebuco() && vd::texto(v, "CFOP") == QLatin1String("5.12.0")) {
        vd::grava(v, "CFOP", QStringLiteral("5.12.1"));
        wwDBLCD_cfop->setText(QStringLiteral("5.12.1"));
    }
}

void Tfvendascargas::DBEdit_servicoExit() {
    if (!vd::editando(*wwtbl_venddevol)) return;
    // The ISS is written first, so the sum that follows runs on a nota already holding the tax of
    // the service value just typed.
    gravaIss();
    totalizaNota();
}

void Tfvendascargas::btn_descricaoClick() {
    bde::Table& v = *wwtbl_venddevol;
    if (!v.IsEmpty() || vd::editando(v)) {
        // The nota is put in edit before the memo opens, since the memo writes straight into its
        // SERVICO field.
        editaCabecalho();
        QDialog dialogo(this);
        dialogo.setObjectName(QStringLiteral("DescricaoServico"));
        dialogo.setWindowTitle(QStringLiteral("Descrição do Serviço"));
        // The memo and the button box are children of a dialog on the stack, so they are destroyed
        // with it and need no delete.
        auto* memo = new vcl::TDBMemo(&dialogo);
        memo->setObjectName(QStringLiteral("DBMemo1"));
        memo->SetDataSource(wwsrc_venddevol);
        memo->SetDataField(QStringLiteral("SERVICO"));
        auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok, &dialogo);
        connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
        auto* l = new QVBoxLayout(&dialogo);
        l->addWidget(memo);
        l->addWidget(botoes);
        dialogo.resize(480, 260);
        // The result is not read: Ok and the close box end the same way, and the text is stored
        // when the nota itself is posted.
        dialogo.exec();
    }
    foca(DBEdit_servico);
}

void Tfvendascargas::wwDBLCD_CtaCxEnter() {
    const QString conta = parametroCarga("CTACX_VENDAS");
    // With an account in the parameters, entering the field while editing puts that account in,
    // even over another one; without it the nota's own stays.
    if (conta.isEmpty() || !vd::editando(*wwtbl_venddevol)) return;
    vd::grava(*wwtbl_venddevol, "CONTA", conta);
    wwDBLCD_CtaCx->setText(conta);
}

void Tfvendascargas::wwDBLCD_CtaCxExit() {
    const QString digitado = wwDBLCD_CtaCx->text().trimmed();
    if (!digitado.isEmpty()) {
        bde::Table& contas = *core::T_Inicial->wwTbl_PlanoCta;
        // An unknown account only brings a warning: it does not hold the user in the field, and
        // the move to the next page below happens in either case.
        if (!contas.Locate(QStringLiteral("CODIGO"), {digitado})) {
            vcl::MessageDlg(QStringLiteral("Conta não Cadastrada !!"), vcl::mtWarning, vcl::mbOK);
        } else {
            lbl_conta->setText(vd::texto(contas, "NOME"));
            lbl_conta->show();
        }
    }
    // The page is changed before the focus, because the exit date sits on the page being opened.
    vaiParaAba(1);
    foca(DBEdit_dtsaida);
}

// ---------------------------------------------------------------- "Dados Complementares"

void Tfvendascargas::wwDBLCD_observExit() {
    // The observation is optional, so a blank one is not searched for.
    if (wwDBLCD_observ->text().trimmed().isEmpty()) return;
    vd::confereCodigo(*wwtbl_venddevol, "OBSERV1", wwDBLCD_observ, *core::T_Inicial->wwtbl_observ,
                      "DESCRICAO", lbl_observ, QStringLiteral("Observação não Cadastrada !!"),
                      wwDBLCD_observ->text());
}

void Tfvendascargas::DBEdit_obserChange() {
    // At 120 characters typing goes on in the next field; at 119 the focus still stays here.
    if (DBEdit_obser->text().size() >= 120) foca(DBEdit16);
}

void Tfvendascargas::DBEdit17Exit() {
    bde::Table& v = *wwtbl_venddevol;
    if (!vd::editando(v) || vd::texto(v, "PEDD_IMP").isEmpty()) return;
    // Padded with zeros on the left to six characters: "123" becomes "000123". A longer number is
    // kept whole, as rightJustified does not cut unless told to.
    vd::grava(v, "PEDD_IMP", vd::texto(v, "PEDD_IMP").rightJustified(6, QLatin1Char('0')));
}

void Tfvendascargas::wwDBLCD_transpExit() {
    // A nota may go without a carrier, so a blank code passes.
    if (wwDBLCD_transp->text().trimmed().isEmpty()) return;
    vd::confereCodigo(*wwtbl_venddevol, "COD_TRANS", wwDBLCD_transp, *core::T_Inicial->wwTbl_trans, "NOME",
                      lbl_transp, QStringLiteral("Transportador não Cadastrado !!"), wwDBLCD_transp->text());
}

// Leaving the plate closes the header: the items page opens, the insertion ends and the header is
// posted, so the items that follow belong to a stored nota.
void Tfvendascargas::DBEdit_placaExit() {
    vaiParaAba(2);
    m_inclusao = false;
    try {
        if (vd::editando(*wwtbl_venddevol)) wwtbl_venddevol->Post();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    bbtn_sair->setEnabled(true);
    bbtn_exclui->setEnabled(true);
    foca(wwDBGrid2);
}

// ---------------------------------------------------------------- below-cost check

bool Tfvendascargas::confereCusto() {
    bde::Table& ajustes = *core::T_Inicial->T_AjusteSist;
    vd::abre(ajustes);
    // The check runs only where the shop has switched "MenorCusto" on; without a settings row
    // every price passes.
    if (ajustes.IsEmpty() || !ajustes.FieldByName(QStringLiteral("MenorCusto")).AsBoolean()) return true;
    bde::Table& itens = *wwTbl_venditem;
    if (itens.IsEmpty()) return true;
    const QString produto = vd::texto(itens, "COD_PRODUTO");
    // The cost is looked up by the item's code, so it does not depend on which product the
    // register's cursor stands on.
    const double custo = core::T_Inicial->wwtbl_produto
                             ->Lookup(QStringLiteral("CODIGO"), {produto}, QStringLiteral("PRECO_CUST"))
                             .toDouble();
    // The answer decides: true lets the price stand, false makes DBEdit_vlrunitarioExit bring the
    // user back to it.
    return vd::liberaAbaixoDoCusto(produto, custo, vd::numero(itens, "VL_UNITARIO"),
                                   vd::IconeDaPergunta::Informacao);
}

void Tfvendascargas::DBEdit_vlrunitarioExit() {
    if (!confereCusto()) foca(DBEdit_vlrunitario);
}

} // namespace orders
