// The titles screen: the keys of a new title, the checks of the fields, the change comparison, the
// interest and the names shown beside the codes.
#include "Contas.h"

#include "core/Auto0000.h"
#include "core/Registry.h"
#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace finance {

namespace contascampos {

// Responds as the user moves through the fields of a title: on leaving a box it pads codes with
// zeros, looks them up in the shared tables, writes accepted values into the current row of
// wwTbl_titulos and shows the matching name. ligaCampos connects the controls and table events to
// these handlers and has to run before any of them can fire. DBEdit_documentoExit either chooses
// an existing title or starts a new row from the key boxes. The state shared between handlers is
// Modo with the snapshots Anterior and Atual, which regraDeComparacao uses to notice a change to a
// stored title. m_lado decides between receivable and payable behaviour throughout.
QString preenchido(const QString& codigo, int largura) {
    return codigo.size() >= largura ? codigo : codigo.rightJustified(largura, QLatin1Char('0'));
}

// Amounts pass through Currency so that sums and comparisons work on money values and not on the
// raw double of the field.
rtl::Currency valor(const bde::Table& t, const char* campo) {
    return rtl::Currency::fromDouble(t.FieldByName(QLatin1String(campo)).AsFloat());
}

// Surrounding blanks are dropped, so a stored code padded with spaces equals the same code without
// them in the snapshots.
QString texto(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsString().trimmed();
}

// The value of a field of the row the code names, or "" when there is none.
QString daTabela(bde::Table* t, const QString& chave, const QString& codigo, const QString& resultado) {
    // An empty code ends here before the table is touched, so a blank field gives a blank label.
    if (!t || codigo.isEmpty()) return {};
    // The table is opened on first use. Callers that afterwards use the same table directly depend
    // on this call having come first.
    if (!t->Active()) t->Open();
    return t->Lookup(chave, {codigo}, resultado).toString();
}

} // namespace contascampos

using namespace contascampos;

// ---------------------------------------------------------------- shared helpers

bool TContas::segundoLivro() const {
    // The second book counts as off while the settings table is closed or has no row; this method
    // doesn't open it.
    bde::Table* a = core::T_Inicial->T_AjusteSist;
    if (!a->Active() || a->IsEmpty()) return false;
    return a->FieldByName(QStringLiteral("Auxiliar")).AsString().trimmed() == QLatin1String("Sim");
}

// The match is exact, including case and blanks. A screen without the user label gives false.
bool TContas::usuarioGeral() const {
    return core::T_Inicial->lbl_usuario && core::T_Inicial->lbl_usuario->text() == QLatin1String("GERAL");
}

// Gives "" when the parameters are closed or empty. The text is not trimmed, unlike that of campo,
// and callers that need a number convert it themselves.
QString TContas::parametro(const char* nome) const {
    bde::Table* p = core::T_Inicial->wwtbl_parametros;
    if (!p->Active() || p->IsEmpty()) return {};
    return p->FieldByName(QLatin1String(nome)).AsString();
}

// An empty table has no row to read, except while a first title is being inserted: then the state
// is not Browse and the values come from the row being typed.
QString TContas::campo(const char* nome) const {
    if (!wwTbl_titulos->Active() ||
        (wwTbl_titulos->IsEmpty() && wwTbl_titulos->State() == bde::DataSetState::Browse))
        return {};
    return texto(*wwTbl_titulos, nome);
}

// Call this before setting a field of the title. An insert or edit already under way is left as it
// is, so several handlers can call it in turn on the same row.
void TContas::editaTitulo() {
    if (wwTbl_titulos->State() == bde::DataSetState::Browse) wwTbl_titulos->Edit();
}

void TContas::avisa(const QString& mensagem) {
    vcl::MessageDlg(mensagem, vcl::mtWarning, vcl::mbOK);
}

void TContas::erro(const QString& mensagem) {
    vcl::MessageDlg(mensagem, vcl::mtError, vcl::mbOK);
}

// Copies the title's current values, unposted edits included, into a plain record. Without a row
// the record keeps its default values. Compara_vlrs looks at some of these fields; the rest, such
// as DOCUMENTO and HISTO_CX, are what lancaBanco posts from.
Instantaneo TContas::Instantaneo_() const {
    Instantaneo s;
    const bde::Table& t = *wwTbl_titulos;
    if (!t.Active() || (t.IsEmpty() && t.State() == bde::DataSetState::Browse)) return s;
    s.DT_PAGTO = t.FieldByName(QStringLiteral("DT_PAGTO")).AsDate();
    s.BANCO = texto(t, "BANCO");
    s.AGENCIA = texto(t, "AGENCIA");
    s.CTA_CORR = texto(t, "CTA_CORR");
    s.OPERACAO = texto(t, "OPERACAO");
    s.CONTA_CX = texto(t, "CONTA_CX");
    s.CONTA = texto(t, "CONTA");
    s.VALOR = valor(t, "VALOR");
    s.VL_PAGTO = valor(t, "VL_PAGTO");
    s.VL_JUROS = valor(t, "VL_JUROS");
    s.VL_DESCONTO = valor(t, "VL_DESCONTO");
    s.DOCUMENTO = texto(t, "DOCUMENTO");
    s.HIST_BANCO = texto(t, "HIST_BANCO");
    s.HISTO_CX = texto(t, "HISTO_CX");
    s.COMPH_CX = texto(t, "COMPH_CX");
    s.CTRL_LCTS = t.FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger();
    s.CTRL_LCT1 = t.FieldByName(QStringLiteral("CTRL_LCT1")).AsInteger();
    s.MES_FG = t.FieldByName(QStringLiteral("MES_FG")).AsInteger();
    s.ANO_FG = t.FieldByName(QStringLiteral("ANO_FG")).AsInteger();
    return s;
}

// Compares the payment date, current account, CONTA, operation and the four amounts of Anterior
// and Atual. If VALOR was 100.00 and is now 120.00, Modo becomes ALTERACAO. It never sets Modo
// back: recording or cancelling does that. A change of BANCO, AGENCIA or the history fields alone
// does not count.
void TContas::Compara_vlrs() {
    if (Modo == QLatin1String("ALTERACAO")) return;
    const Instantaneo& a = Anterior;
    const Instantaneo& b = Atual;
    if (a.DT_PAGTO != b.DT_PAGTO || a.CTA_CORR != b.CTA_CORR || a.CONTA != b.CONTA ||
        a.OPERACAO != b.OPERACAO || a.VALOR != b.VALOR || a.VL_PAGTO != b.VL_PAGTO ||
        a.VL_JUROS != b.VL_JUROS || a.VL_DESCONTO != b.VL_DESCONTO)
        Modo = QStringLiteral("ALTERACAO");
}

// Acts only while Modo is "OK", so a title in INCLUSAO keeps that mode. Anterior must already hold
// the title as stored, because the fresh snapshot is measured against it.
void TContas::regraDeComparacao() {
    if (Modo != QLatin1String("OK")) return;
    Atual = Instantaneo_();
    Compara_vlrs();
    // With a change pending, the navigator is locked so that it can't be used to move to another
    // title; gravaPrincipal and gravaBancos unlock it.
    if (Modo == QLatin1String("ALTERACAO")) Navegador->setEnabled(false);
}

// Rebuilds the names from the codes in the title row. A blank or unknown code clears its label, so
// nothing of the title shown before remains.
void TContas::preenche_labels() {
    core::TT_Inicial& f = *core::T_Inicial;
    const QString codigo = QStringLiteral("CODIGO");
    // The partner comes from the clients or the suppliers table, and its code from the field
    // m_lado names. The pointer from constData() belongs to a temporary that lives until the end
    // of this statement, long enough for campo to use it.
    Label_nomeparceiro->setText(daTabela(m_lado.receber ? f.wwtbl_clientes : f.wwTbl_forn, codigo,
                                         campo(m_lado.campoParceiro.toLatin1().constData()),
                                         QStringLiteral("NOME")));
    Label_fpagto->setText(daTabela(f.wwtbl_Fpagto, codigo, campo("FORMA_PAGTO"), QStringLiteral("NOME")));
    // One lookup serves both history labels, which keeps the two in step; CONTA is treated the
    // same way below.
    const QString historico =
        daTabela(f.wwtbl_historicos, codigo, campo("HISTORICO"), QStringLiteral("DESCRICAO"));
    Label_historico->setText(historico);
    Label_historico2->setText(historico);
    Label_banco->setText(daTabela(f.wwtbl_bancos, codigo, campo("BANCO"), QStringLiteral("NOME")));
    Label_operacao->setText(daTabela(f.wwtbl_opbanc, codigo, campo("OPERACAO"), QStringLiteral("DESCRICAO")));
    Label_histocx->setText(
        daTabela(f.wwtbl_historicos, codigo, campo("HISTO_CX"), QStringLiteral("DESCRICAO")));
    Label_contacx->setText(daTabela(f.wwTbl_PlanoCta, codigo, campo("CONTA_CX"), QStringLiteral("NOME")));
    const QString conta = daTabela(f.wwTbl_PlanoCta, codigo, campo("CONTA"), QStringLiteral("NOME"));
    Label_conta->setText(conta);
    Label_conta2->setText(conta);
}

// ---------------------------------------------------------------- the keys of a new title

void TContas::DBEdit_ntfiscalExit() {
    // The note number is optional, but one that is typed must be a whole number. It is padded to
    // six digits, "123" becoming "000123", because DBEdit_documentoExit searches for the title by
    // this exact text. A longer number stays as typed.
    const QString numero = DBEdit_ntfiscal->Text().trimmed();
    if (numero.isEmpty()) return;
    if (!core::ValidaInteiro(numero)) {
        avisa(QStringLiteral("Nota Fiscal deve ser um Número"));
        DBEdit_ntfiscal->setFocus();
        return;
    }
    DBEdit_ntfiscal->SetText(preenchido(numero, 6));
}

// Pads the partner code to six digits and writes it back into the box, from which
// DBEdit_documentoExit later takes it as part of the key. An empty box is accepted here and
// refused there.
void TContas::DBEdit_clienteExit() {
    const QString codigo = DBEdit_cliente->text().trimmed();
    if (codigo.isEmpty()) {
        Label_parceiro->clear();
        return;
    }
    const QString pleno = preenchido(codigo, 6);
    DBEdit_cliente->setText(pleno);
    core::TT_Inicial& f = *core::T_Inicial;
    // This lookup comes before the direct one below because daTabela opens the partner table when
    // it is closed.
    const QString nome = daTabela(m_lado.receber ? f.wwtbl_clientes : f.wwTbl_forn, QStringLiteral("CODIGO"),
                                  pleno, QStringLiteral("NOME"));
    bde::Table* parceiros = m_lado.receber ? f.wwtbl_clientes : f.wwTbl_forn;
    // Existence is tested on CODIGO itself: the name alone would not tell a missing partner from
    // one registered without a name.
    if (parceiros->Lookup(QStringLiteral("CODIGO"), {pleno}, QStringLiteral("CODIGO")).isNull()) {
        Label_parceiro->clear();
        avisa(m_lado.parceiroNaoCadastrado);
        DBEdit_cliente->setFocus();
        return;
    }
    Label_parceiro->setText(nome);
}

// Leaving the document box completes the key of a title. If a title with the same note, series,
// partner and document exists it is selected; otherwise a new row is appended and filled with that
// key. Nothing is checked while the screen is closing or the box is disabled.
void TContas::DBEdit_documentoExit() {
    if (m_fechando || !DBEdit_documento->isEnabled()) return;
    const QString parceiro = DBEdit_cliente->text().trimmed();
    const QString documento = DBEdit_documento->Text().trimmed();
    if (parceiro.isEmpty()) {
        avisa(m_lado.parceiroObrigatorio);
        DBEdit_cliente->setFocus();
        return;
    }
    if (documento.isEmpty()) {
        avisa(QStringLiteral("Identificação do Documento Obrigatório"));
        DBEdit_documento->setFocus();
        return;
    }
    const QString nota = DBEdit_ntfiscal->Text().trimmed();
    // The series is upper-cased for both the search and the new row, so "a" and "A" lead to the
    // same title.
    const QString serie = DBEdit_serie->Text().trimmed().toUpper();
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& t = *wwTbl_titulos;
    try {
        // Any edit still pending on the table is settled before the index and the current row
        // change.
        t.CheckBrowseMode();
        // The order of these index fields must match the order of the values given to FindKey
        // below.
        t.SetIndexFieldNames(QStringLiteral("NRO_NOTA;SER_NOTA;%1;DOCUMENTO").arg(m_lado.campoParceiro));
        if (t.FindKey({nota, serie, parceiro, documento})) {
            // The title exists: it is chosen, and no number is taken.
            LimpaVars();
            wwDBGrid1->setFocus();
            return;
        }
        int controle = 0;
        // The control number is drawn only once the search has found nothing, so choosing an
        // existing title uses none up. Payables get no CONTROLE.
        if (m_lado.receber) controle = core::ProximoControleTitulo(*f.wwtbl_mestre);
        // While Modo is INCLUSAO, regraDeComparacao leaves the row alone; a new title has no
        // earlier values to be compared with.
        Modo = QStringLiteral("INCLUSAO");
        NovoTitulo = true;
        const QString livro = Edit_auxiliar->Text().trimmed();
        t.Append();
        // A title without a book typed in goes to book "1".
        t.FieldByName(QStringLiteral("AUXILIAR")).SetAsString(livro.isEmpty() ? QStringLiteral("1") : livro);
        if (m_lado.receber) t.FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(controle);
        t.FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(nota);
        t.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(serie);
        t.FieldByName(m_lado.campoParceiro).SetAsString(parceiro);
        // The partner's name is copied into the title itself, beside the code.
        t.FieldByName(m_lado.campoNome)
            .SetAsString(daTabela(m_lado.receber ? f.wwtbl_clientes : f.wwTbl_forn, QStringLiteral("CODIGO"),
                                  parceiro, QStringLiteral("NOME")));
        t.FieldByName(QStringLiteral("DOCUMENTO")).SetAsString(documento);
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
        return;
    } catch (const core::Exception& e) {
        erro(e.message());
        return;
    }
    LimpaVars();
    AbaSuperior->SetActivePage(1);
    mostraInferior(0);
    // The new title can now be recorded, cancelled or removed, while the navigator and the exit
    // button are locked. gravaPrincipal enables them again, the exit button only if m_excedido is
    // not set.
    for (QPushButton* b : {bbtn_grava, bbtn_cancela, bbtn_exclui})
        b->setEnabled(true);
    Navegador->setEnabled(false);
    bbtn_sair->setEnabled(false);
    // The labels read the title's fields, so they are filled after the new row has its codes.
    preenche_labels();
    DBEdit_dtnota->setFocus();
}

// ---------------------------------------------------------------- field checks

bool TContas::confereFormaPagto() {
    // A blank payment method is accepted. A receivable is padded and looked up here with its own
    // message; a payable is handed to core::ValidaCadastro with the width 6. False means the focus
    // has gone back to the combo.
    core::TT_Inicial& f = *core::T_Inicial;
    const QString codigo = wwDBLookupCombo_fpagto->text().trimmed();
    if (codigo.isEmpty()) {
        Label_fpagto->clear();
        return true;
    }
    if (m_lado.receber) {
        const QString pleno = preenchido(codigo, 6);
        // The title goes into edit only if the padded code differs from the stored one: "5"
        // against a stored "000005" changes nothing, so tabbing through the field leaves the row
        // in Browse.
        if (campo("FORMA_PAGTO") != pleno) {
            editaTitulo();
            wwTbl_titulos->FieldByName(QStringLiteral("FORMA_PAGTO")).SetAsString(pleno);
        }
        const QString nome =
            daTabela(f.wwtbl_Fpagto, QStringLiteral("CODIGO"), pleno, QStringLiteral("NOME"));
        if (f.wwtbl_Fpagto->Lookup(QStringLiteral("CODIGO"), {pleno}, QStringLiteral("CODIGO")).isNull()) {
            Label_fpagto->clear();
            avisa(QStringLiteral("Forma de Pagamento não Cadastrada !!"));
            wwDBLookupCombo_fpagto->setFocus();
            return false;
        }
        Label_fpagto->setText(nome);
        return true;
    }
    if (!core::ValidaCadastro(*f.wwtbl_Fpagto, *wwTbl_titulos, 6, QStringLiteral("CODIGO"),
                              QStringLiteral("FORMA DE PAGAMENTO"), codigo, QStringLiteral("FORMA_PAGTO"),
                              true)) {
        Label_fpagto->clear();
        wwDBLookupCombo_fpagto->setFocus();
        return false;
    }
    // NOME is taken from the table's current row, which relies on the accepted check above having
    // placed the table on that code.
    Label_fpagto->setText(f.wwtbl_Fpagto->FieldByName(QStringLiteral("NOME")).AsString());
    return true;
}

// Serves the title's history on two pages and the cash history, told apart by nomeCampo and the
// label to fill. rotuloCampo is used only on the payable side, where ValidaCadastro receives it. A
// blank code is accepted and clears the label.
bool TContas::confereHistorico(vcl::TwwDBLookupCombo* caixa, const QString& nomeCampo,
                               const QString& rotuloCampo, QLabel* mostra) {
    core::TT_Inicial& f = *core::T_Inicial;
    const QString codigo = caixa->text().trimmed();
    if (codigo.isEmpty()) {
        mostra->clear();
        return true;
    }
    if (m_lado.receber) {
        const QString pleno = preenchido(codigo, 6);
        // As with the payment method, an unchanged code doesn't put the title into edit.
        if (wwTbl_titulos->FieldByName(nomeCampo).AsString() != pleno) {
            editaTitulo();
            wwTbl_titulos->FieldByName(nomeCampo).SetAsString(pleno);
        }
        if (f.wwtbl_historicos->Lookup(QStringLiteral("CODIGO"), {pleno}, QStringLiteral("CODIGO"))
                .isNull()) {
            mostra->clear();
            avisa(QStringLiteral("Histórico não Cadastrado !!"));
            caixa->setFocus();
            return false;
        }
        mostra->setText(
            daTabela(f.wwtbl_historicos, QStringLiteral("CODIGO"), pleno, QStringLiteral("DESCRICAO")));
        return true;
    }
    if (!core::ValidaCadastro(*f.wwtbl_historicos, *wwTbl_titulos, 6, QStringLiteral("CODIGO"), rotuloCampo,
                              codigo, nomeCampo, true)) {
        mostra->clear();
        caixa->setFocus();
        return false;
    }
    mostra->setText(f.wwtbl_historicos->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    return true;
}

// Unlike the six-digit codes, account codes are used as typed: the receivable lookup doesn't pad
// them and the payable check receives the width 0. Blank is accepted.
bool TContas::confereContaCaixa() {
    core::TT_Inicial& f = *core::T_Inicial;
    const QString codigo = wwDBLookupCombo_contacx->text().trimmed();
    if (codigo.isEmpty()) {
        Label_contacx->clear();
        return true;
    }
    if (m_lado.receber) {
        if (f.wwTbl_PlanoCta->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("CODIGO")).isNull()) {
            Label_contacx->clear();
            avisa(QStringLiteral("Conta não Cadastrada !!"));
            wwDBLookupCombo_contacx->setFocus();
            return false;
        }
        Label_contacx->setText(
            daTabela(f.wwTbl_PlanoCta, QStringLiteral("CODIGO"), codigo, QStringLiteral("NOME")));
        return true;
    }
    if (!core::ValidaCadastro(*f.wwTbl_PlanoCta, *wwTbl_titulos, 0, QStringLiteral("CODIGO"),
                              QStringLiteral("CONTA CAIXA"), codigo, QStringLiteral("CONTA_CX"), true)) {
        Label_contacx->clear();
        wwDBLookupCombo_contacx->setFocus();
        return false;
    }
    Label_contacx->setText(f.wwTbl_PlanoCta->FieldByName(QStringLiteral("NOME")).AsString());
    return true;
}

// Both sides go through ValidaCadastro here, and a blank code is passed to it too instead of being
// accepted beforehand. The two account combos share this check and both labels are updated,
// whichever combo was left.
bool TContas::confereConta(vcl::TwwDBLookupCombo* caixa) {
    core::TT_Inicial& f = *core::T_Inicial;
    const QString codigo = caixa->text().trimmed();
    if (!core::ValidaCadastro(*f.wwTbl_PlanoCta, *wwTbl_titulos, 0, QStringLiteral("CODIGO"),
                              QStringLiteral("CONTA PAGAMENTO"), codigo, QStringLiteral("CONTA"), true)) {
        caixa->setFocus();
        return false;
    }
    // A blank code has no row of its own, so the name is left empty and not read from whatever row
    // the accounts table stands on.
    const QString nome =
        codigo.isEmpty() ? QString() : f.wwTbl_PlanoCta->FieldByName(QStringLiteral("NOME")).AsString();
    Label_conta->setText(nome);
    Label_conta2->setText(nome);
    regraDeComparacao();
    return true;
}

// The current account is mandatory for a settlement through the bank. Once found, it supplies the
// title's BANCO and AGENCIA, so those follow the account and are not checked separately.
bool TContas::confereContaCorrente() {
    core::TT_Inicial& f = *core::T_Inicial;
    const QString conta = wwDBLookupCombo_ctacorr->text().trimmed();
    if (conta.isEmpty()) {
        avisa(QStringLiteral("É necessário informar a Conta Corrente"));
        wwDBLookupCombo_ctacorr->setFocus();
        return false;
    }
    bde::Table& contas = *f.wwtbl_ctacorr;
    // Locate moves the accounts table to the matching row; the bank and agency below are read from
    // that row.
    if (!contas.Locate(QStringLiteral("CTA_CORR"), {conta})) {
        Label_banco->clear();
        avisa(QStringLiteral("Conta Corrente não Cadastrada"));
        wwDBLookupCombo_ctacorr->setFocus();
        return false;
    }
    editaTitulo();
    bde::Table& t = *wwTbl_titulos;
    const QString banco = contas.FieldByName(QStringLiteral("BANCO")).AsString();
    t.FieldByName(QStringLiteral("BANCO")).SetAsString(banco);
    t.FieldByName(QStringLiteral("AGENCIA")).SetValue(contas.FieldByName(QStringLiteral("AGENCIA")).Value());
    // The due date is proposed as the payment date. DBEdit_dtpagto can change it afterwards, and
    // dataPagtoExit then works out the interest.
    t.FieldByName(QStringLiteral("DT_PAGTO")).SetValue(t.FieldByName(QStringLiteral("VENCTO")).Value());
    Label_banco->setText(daTabela(f.wwtbl_bancos, QStringLiteral("CODIGO"), banco, QStringLiteral("NOME")));
    // The comparison comes after the fields are filled, so that its snapshot includes the new
    // date.
    regraDeComparacao();
    return true;
}

// The operation is mandatory, is padded to six digits and must have the DEBI_CRED value that
// m_lado requires for this side. Passing the check ends with the comparison, since OPERACAO is one
// of the compared fields.
bool TContas::confereOperacao() {
    core::TT_Inicial& f = *core::T_Inicial;
    const QString codigo = wwDBLookupCombo_operacao->text().trimmed();
    if (codigo.isEmpty()) {
        avisa(QStringLiteral("É necessário informar a Operação"));
        wwDBLookupCombo_operacao->setFocus();
        return false;
    }
    const QString pleno = preenchido(codigo, 6);
    if (campo("OPERACAO") != pleno) {
        editaTitulo();
        wwTbl_titulos->FieldByName(QStringLiteral("OPERACAO")).SetAsString(pleno);
    }
    const QVariant debCred =
        f.wwtbl_opbanc->Lookup(QStringLiteral("CODIGO"), {pleno}, QStringLiteral("DEBI_CRED"));
    // A second lookup on CODIGO tells an unknown operation from a registered one of the wrong
    // kind, which decides the message shown below.
    const bool existe =
        !f.wwtbl_opbanc->Lookup(QStringLiteral("CODIGO"), {pleno}, QStringLiteral("CODIGO")).isNull();
    if (!existe || debCred.toString() != m_lado.operacaoExigida) {
        Label_operacao->clear();
        avisa(existe ? QStringLiteral("Operação deve ser a ") + m_lado.operacaoExigida
                     : QStringLiteral("Operação não Cadastrada"));
        wwDBLookupCombo_operacao->setFocus();
        return false;
    }
    Label_operacao->setText(
        daTabela(f.wwtbl_opbanc, QStringLiteral("CODIGO"), pleno, QStringLiteral("DESCRICAO")));
    regraDeComparacao();
    return true;
}

// The balance is amount plus interest, less what was paid and discounted: 100.00 + 5.00 - (40.00 +
// 2.00) gives 63.00. It is written to the row in edit and not posted here.
void TContas::calculaSaldo() {
    bde::Table& t = *wwTbl_titulos;
    if (!t.Active() || (t.IsEmpty() && t.State() == bde::DataSetState::Browse)) return;
    editaTitulo();
    const rtl::Currency saldo =
        valor(t, "VALOR") + valor(t, "VL_JUROS") - (valor(t, "VL_PAGTO") + valor(t, "VL_DESCONTO"));
    t.FieldByName(QStringLiteral("VL_SALDO")).SetAsFloat(saldo.toDouble());
}

// Proposes the month and year of the note's date when the month is still 0, which is also how a
// blank field reads. A month already filled in, or a note without a valid date, leaves both fields
// untouched.
void TContas::mesEnter(vcl::TDBEdit* mes) {
    bde::Table& t = *wwTbl_titulos;
    if (!t.Active() || t.FieldByName(QStringLiteral("MES_FG")).AsInteger() != 0) return;
    const QDate nota = t.FieldByName(QStringLiteral("DAT_NOTA")).AsDate();
    if (!nota.isValid()) return;
    editaTitulo();
    t.FieldByName(QStringLiteral("MES_FG")).SetAsInteger(nota.month());
    t.FieldByName(QStringLiteral("ANO_FG")).SetAsInteger(nota.year());
    // The proposed month is selected so that typing replaces it.
    mes->selectAll();
}

// Accepts 0 for a month not filled in and 1 to 12; 13 or -1 brings the focus back.
void TContas::mesExit(vcl::TDBEdit* mes) {
    const int m = wwTbl_titulos->FieldByName(QStringLiteral("MES_FG")).AsInteger();
    if (m < 0 || m > 12) {
        avisa(QStringLiteral("Mes Incorreto"));
        mes->setFocus();
    }
}

// Interest when the payment date of the bank settlement is left.
void TContas::dataPagtoExit() {
    bde::Table& t = *wwTbl_titulos;
    const QDate pagamento = t.FieldByName(QStringLiteral("DT_PAGTO")).AsDate();
    if (pagamento.isValid()) {
        const QDate vencimento = t.FieldByName(QStringLiteral("VENCTO")).AsDate();
        // With a due date of the 10th, a payment on the 8th ends here, before the interest, the
        // comparison and the copy to VL_PAGTO. A payment on the 10th itself goes on to the
        // calculation.
        if (vencimento.isValid() && vencimento > pagamento) return;
        if (vencimento.isValid()) {
            try {
                // The open balance is handed over as text with two decimals and the interest comes
                // back as text, hence the conversions on both sides.
                const QString juros = core::CalculaJurosCompostos(
                    rtl::DateToStr(vencimento), rtl::DateToStr(pagamento),
                    rtl::FormatFloat(QStringLiteral("0.00"), valor(t, "VL_SALDO").toDouble()),
                    rtl::StrToFloat(parametro("JURODIA")));
                // The title enters edit only after the calculation has succeeded; if it throws,
                // the interest stays as it was and the focus returns to the date.
                editaTitulo();
                t.FieldByName(QStringLiteral("VL_JUROS")).SetAsFloat(rtl::StrToFloat(juros));
            } catch (const core::Exception& e) {
                erro(e.message());
                DBEdit_dtpagto->setFocus();
                return;
            }
        }
    }
    // The comparison sees the new date and interest, but not yet the paid amount set just below.
    regraDeComparacao();
    editaTitulo();
    // A settlement through the bank pays the title in full, so the paid amount is its VALOR;
    // gravaBancos sets the same value again when recording. This also happens when the payment
    // date is blank.
    t.FieldByName(QStringLiteral("VL_PAGTO")).SetValue(t.FieldByName(QStringLiteral("VALOR")).Value());
}

// Interest of a payment row paid on or after the due date, while its interest is blank.
void TContas::jurosDaParcela() {
    // Runs each time a column of the payments grid is left, so it has to do nothing in the common
    // case. While m_emAtualizacao is set, atlz_pagamentos is walking and posting these rows itself
    // and the grid must not add edits of its own.
    bde::Table& p = *wwTbl_parcelas;
    bde::Table& t = *wwTbl_titulos;
    if (m_emAtualizacao || !p.Active() || (p.IsEmpty() && p.State() == bde::DataSetState::Browse)) return;
    const QDate pagamento = p.FieldByName(QStringLiteral("DT_PAGTO")).AsDate();
    const QDate vencimento = t.FieldByName(QStringLiteral("VENCTO")).AsDate();
    // Only a null interest is filled: a typed value, zero included, is kept. With a due date of
    // the 10th, a payment on the 9th gets none and one on the 10th is calculated.
    if (!pagamento.isValid() || !vencimento.isValid() ||
        !p.FieldByName(QStringLiteral("VL_JUROS")).IsNull() || pagamento < vencimento)
        return;
    try {
        // The interest is worked out on the balance of the whole title, VL_SALDO, not on the
        // amount of this payment row.
        const QString juros = core::CalculaJurosCompostos(
            rtl::DateToStr(vencimento), rtl::DateToStr(pagamento),
            rtl::FormatFloat(QStringLiteral("0.00"), valor(t, "VL_SALDO").toDouble()),
            rtl::StrToFloat(parametro("JURODIA")));
        // The row stays in edit with its interest; its later post starts the transaction and the
        // new totals.
        if (p.State() == bde::DataSetState::Browse) p.Edit();
        p.FieldByName(QStringLiteral("VL_JUROS")).SetAsFloat(rtl::StrToFloat(juros));
    } catch (const core::Exception& e) {
        erro(e.message());
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
}

// ---------------------------------------------------------------- wiring of the controls

void TContas::ligaCampos() {
    // These three boxes form the key of a title, and the last one relies on the padding done by
    // the first two.
    OnExit(DBEdit_ntfiscal, [this] { DBEdit_ntfiscalExit(); });
    OnExit(DBEdit_cliente, [this] { DBEdit_clienteExit(); });
    OnExit(DBEdit_documento, [this] { DBEdit_documentoExit(); });
    OnEnter(Edit_auxiliar, [this] {
        if (Edit_auxiliar->Text().trimmed().isEmpty()) Edit_auxiliar->SetText(QStringLiteral("1"));
        Edit_auxiliar->selectAll();
    });
    // F2 opens the list, and F6 opens the client search for receivables only. Setting the key to 0
    // marks it as used, so it gets no further handling.
    OnKeyDown(DBEdit_cliente, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2) {
            key = 0;
            DBEdit_cliente->DropDown();
        } else if (key == Qt::Key_F6 && m_lado.receber) {
            key = 0;
            core::T_Inicial->TelaChamadora = QStringLiteral("CONTAS");
            // The search form is held by a QPointer because it may already be destroyed when
            // ShowModal returns; the pointer then reads null and deleteLater is skipped.
            QPointer<vcl::TForm> consulta =
                core::CreateRegisteredForm(QStringLiteral("TConsClientes1"), this);
            if (!consulta) return;
            consulta->ShowModal();
            if (consulta) consulta->deleteLater();
        }
    });
    // Enter in the search box opens the current title for maintenance, provided the table has one.
    OnKeyPress(wwIncrS1, [this](QChar& key) {
        if (key != QLatin1Char('\r')) return;
        key = QChar();
        if (!wwTbl_titulos->IsEmpty()) abreManutencao();
    });

    OnExit(DBEdit_valor, [this] { calculaSaldo(); });
    // This combo may be absent from the screen, so it is tested before being wired; the F2 loop
    // below skips null entries for the same reason.
    if (wwDBLookupCombo_tpagto) OnExit(wwDBLookupCombo_tpagto, [this] { calculaSaldo(); });
    // The result can be ignored here: a failed check has already shown its message and returned
    // the focus.
    OnExit(wwDBLookupCombo_fpagto, [this] { confereFormaPagto(); });
    OnExit(wwDBLookupCombo_historico, [this] {
        confereHistorico(wwDBLookupCombo_historico, QStringLiteral("HISTORICO"), QStringLiteral("HISTORICO"),
                         Label_historico);
    });
    // After an accepted history the focus goes on to the payments grid. A refused one must not get
    // there, since the check has just put the focus back in the combo.
    OnExit(wwDBLookupCombo_historico2, [this] {
        if (confereHistorico(wwDBLookupCombo_historico2, QStringLiteral("HISTORICO"),
                             QStringLiteral("HISTORICO"), Label_historico2))
            wwDBGrid2->setFocus();
    });
    OnExit(wwDBLookupCombo_histocx, [this] {
        confereHistorico(wwDBLookupCombo_histocx, QStringLiteral("HISTO_CX"),
                         QStringLiteral("HISTORICO CAIXA"), Label_histocx);
    });
    OnExit(wwDBLookupCombo_contacx, [this] { confereContaCaixa(); });
    OnExit(wwDBLookupCombo_conta, [this] { confereConta(wwDBLookupCombo_conta); });
    OnExit(wwDBLookupCombo_conta2, [this] { confereConta(wwDBLookupCombo_conta2); });
    OnExit(wwDBLookupCombo_ctacorr, [this] { confereContaCorrente(); });
    OnExit(wwDBLookupCombo_operacao, [this] { confereOperacao(); });
    OnExit(DBEdit_dtpagto, [this] { dataPagtoExit(); });
    OnExit(DBEdit_vljuros, [this] { regraDeComparacao(); });
    OnExit(DBEdit_vldesconto, [this] { regraDeComparacao(); });
    // The pointer is captured by value, so each handler keeps its own box after the loop ends.
    for (vcl::TDBEdit* mes : {DBEdit_mesfg, DBEdit_mesfg2}) {
        OnEnter(mes, [this, mes] { mesEnter(mes); });
        OnExit(mes, [this, mes] { mesExit(mes); });
    }
    // Picking from the list triggers the comparison at once, so the navigator can lock before the
    // combo is left. The code itself is still checked on exit.
    for (vcl::TwwDBLookupCombo* caixa :
         {wwDBLookupCombo_ctacorr, wwDBLookupCombo_operacao, wwDBLookupCombo_conta, wwDBLookupCombo_conta2,
          wwDBLookupCombo_contacx})
        caixa->OnCloseUp = [this](bool) { regraDeComparacao(); };
    for (vcl::TwwDBLookupCombo* caixa :
         {wwDBLookupCombo_fpagto, wwDBLookupCombo_tpagto, wwDBLookupCombo_moeda, wwDBLookupCombo_contacx,
          wwDBLookupCombo_histocx, wwDBLookupCombo_ctacorr, wwDBLookupCombo_operacao, wwDBLookupCombo_conta,
          wwDBLookupCombo_historico, wwDBLookupCombo_conta2, wwDBLookupCombo_historico2}) {
        if (!caixa) continue;
        OnKeyDown(caixa, [caixa](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F2) return;
            key = 0;
            caixa->DropDown();
        });
    }
    for (vcl::TDBEdit* quantia : {DBEdit_valor, DBEdit_vlmoeda, DBEdit_vljuros, DBEdit_vldesconto})
        SetDecimalComma(quantia, true);
    // Enter leaves the observation only while it is unchanged; afterwards it breaks the line.
    OnKeyDown(DBMemo_observacao, [this](int& key, Qt::KeyboardModifiers) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !DBMemo_observacao->Modified()) {
            key = 0;
            SelectNext(DBMemo_observacao);
        }
    });
    wwDBGrid2->OnColExit = [this] { jurosDaParcela(); };
    // Ctrl+Delete goes through excluiPagamento, which asks for confirmation and removes the row
    // within a transaction; clearing the key keeps the grid from acting on it as well.
    wwDBGrid2->OnKeyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
            key = 0;
            excluiPagamento();
        }
    };

    // The stored title is committed through the main form; payables are then read again from the
    // table.
    wwTbl_titulos->AfterPost = [this](bde::Table& t) {
        core::T_Inicial->TblCommit(&t);
        if (!m_lado.receber) t.Refresh();
    };
    // BeforePost and AfterPost form a pair: antesDePostarParcela begins a transaction that
    // depoisDePostarParcela commits or rolls back. Wiring one without the other would leave the
    // row's post without its totals and cash entry.
    wwTbl_parcelas->BeforePost = [this](bde::Table&) { antesDePostarParcela(); };
    wwTbl_parcelas->AfterPost = [this](bde::Table& p) {
        core::T_Inicial->TblCommit(&p);
        if (!m_lado.receber) p.Refresh();
        // This comes last because it recomputes the title's totals from the rows, which must
        // already include the one just posted.
        depoisDePostarParcela();
    };
    // The control numbers are gathered before the row disappears. After the deletion,
    // atlz_pagamentos uses them to find the title's cash entry, even when the last payment is
    // gone.
    wwTbl_parcelas->BeforeDelete = [this](bde::Table&) { removePagamento(); };
    wwTbl_parcelas->AfterDelete = [this](bde::Table&) { atlz_pagamentos(); };
}

} // namespace finance
