/*
 * Cancels one item of the open coupon, or a whole coupon, at the fiscal printer and then in the
 * sale tables. The printer is asked first in both cases, and its answer decides what happens to
 * the rows. Each reversal in the tables runs in a transaction, and its error path drops pending
 * edits, reads the rows again and shows the message. The paths share the header and item tables,
 * the open sale's control number and SemTotalizar, which the error paths lower again.
 */
#include "BemaVend.h"
#include "BemaVendRotinas.h"
#include "core/Auto0000.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace counter {

namespace cancelamento {

// The table's cursors after a rolled-back write: edits dropped, rows read again.
void releTabelas(std::initializer_list<bde::Table*> tabelas) {
    for (bde::Table* t : tabelas) {
        // Each table has its own try, so one that cannot be read again does not keep the rest from
        // being refreshed.
        try {
            if (t->State() != bde::DataSetState::Browse) t->Cancel();
            t->Refresh();
        } catch (const bde::EDatabaseError&) {
            // The first error is the one reported.
        }
    }
}

} // namespace cancelamento

void TVenda_balcao::BBtn_cancelaUltClick() {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    // The answer stays in the member because Exclui_aleatorio parses it again to find the row.
    ItemCancelar = vcl::InputBox(QStringLiteral("Item a Cancelar."),
                                 QStringLiteral("Entre com o Item a ser Cancelado:"), ItemCancelar);
    bool ok = false;
    const int numero = rtl::StrToInt(ItemCancelar, &ok);
    if (!ok) {
        vcl::MessageDlg(QStringLiteral("'%1' não é um número inteiro válido.").arg(ItemCancelar),
                        vcl::mtError, vcl::mbOK);
        return;
    }
    try {
        prg.CancelaItem(numero);
    } catch (const printers::EInvalidEntry& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        focaProduto();
        return;
    }
    // Only a command the printer carried out touches the tables; otherwise the item stays as sold.
    if (prg.Executed())
        Exclui_aleatorio(true);
    else
        comp_aposNRegistra();
    focaProduto();
}

// An item the printer cancelled stays in the sale, marked as the printer prints it, out of the sale's total:
// the day's cancellations in the tables are the printer's. A row the printer never took goes.
void TVenda_balcao::Exclui_aleatorio(bool marcaCancelado) {
    bde::Table& v = *wwtbl_vendas;
    bde::Table& it = *wwtbl_venditem;
    try {
        // The sale this screen has open, never whatever row the shared table stands on.
        if (m_controleAberto != 0 &&
            (v.IsEmpty() || v.FieldByName(QStringLiteral("CONTROLE")).AsInteger() != m_controleAberto)) {
            // Settles a pending edit of the header before the cursor leaves its row.
            v.CheckBrowseMode();
            v.Locate(QStringLiteral("CONTROLE"), {m_controleAberto});
        }
        bool ok = false;
        const int seq = rtl::StrToInt(ItemCancelar, &ok);
        // The sequence alone does not identify a row: item 3 exists in many coupons, so the coupon
        // number is part of the key.
        if (!ok || v.IsEmpty() ||
            !it.Locate(QStringLiteral("SEQ_PRODUTO;NRO_NOTA"),
                       {seq, v.FieldByName(QStringLiteral("NRO_NOTA")).AsString()})) {
            vcl::ShowMessage(QStringLiteral("Item Não Encontrado!"));
            return;
        }
        // The row, its stock and the coupon's totals change together.
        bde::Transaction t(*it.database());
        // Must run before the row is marked, since it reads the mark. Without this test,
        // cancelling an item of 2 units twice would give back 4.
        if (m_opcoes.estoqueNoItem && it.FieldByName(QStringLiteral("EDITA")).AsString() != QLatin1String("C")) {
            if (!m_produtosTotal->Active()) m_produtosTotal->Open();
            if (!wwtbl_MvtoProd->Active()) wwtbl_MvtoProd->Open();
            LancaEstoqueDoItem(it, *wwtbl_MvtoProd, *m_produtosTotal, true);
        }
        if (marcaCancelado) {
            SemTotalizar = true;
            it.Edit();
            it.FieldByName(QStringLiteral("EDITA")).SetAsString(QStringLiteral("C"));
            it.Post();
            SemTotalizar = false;
        } else {
            it.Delete();
        }
        // Runs after the row is marked or deleted, so the totals see its final state, and before
        // the commit, so a refused total undoes the row too.
        totalizaCabecalho();
        t.commit();
    } catch (const bde::EDatabaseError& e) {
        // The error may have come from the Post above, with the flag still raised.
        SemTotalizar = false;
        cancelamento::releTabelas({&it, &v});
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    comp_aposregistra();
    focaProduto();
}

// The control number of the last coupon; the caller takes 0 as none.
int TVenda_balcao::ultimoCupomDaMaquina() {
    return UltimoCupomDaMaquina(wwtbl_vendas->DatabaseName());
}

// With a coupon open, cancels that one without asking. Otherwise it takes this machine's last
// coupon, after the checks and a confirmation.
void TVenda_balcao::Bbtn_cancelacupomClick() {
    bde::Table& v = *wwtbl_vendas;
    // Read once, before cancelaCupom resets the screen, so the panel shown below is hidden by the
    // same answer.
    const bool emAndamento = CupomAberto;
    int controle = 0;
    try {
        controle = emAndamento ? m_controleAberto : ultimoCupomDaMaquina();
        if (controle != 0 &&
            (v.IsEmpty() || v.FieldByName(QStringLiteral("CONTROLE")).AsInteger() != controle)) {
            v.CheckBrowseMode();
            // A sale not found becomes 0. For the last coupon this ends in the message below; for
            // an open one the printer still cancels, with no sale to reverse.
            if (!v.Locate(QStringLiteral("CONTROLE"), {controle})) controle = 0;
        }
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }

    if (!emAndamento) {
        if (controle == 0) {
            vcl::ShowMessage(QStringLiteral("Nenhum Cupom Fiscal desta máquina para Cancelar!"));
            return;
        }
        if (v.FieldByName(QStringLiteral("Moeda")).AsString() == QStringLiteral("Carnê")) {
            vcl::ShowMessage(QStringLiteral("ATENÇÃO: Cupom Fiscal não pode ser Cancelado!\r"));
            return;
        }
        // A configured question replaces the whole text, coupon number included.
        const QString pergunta =
            m_opcoes.perguntaCancelaUltimo.isEmpty()
                ? QStringLiteral("Cancelar Cupom Fiscal ") + v.FieldByName(QStringLiteral("NRO_NOTA")).AsString() +
                      QStringLiteral(" ?")
                : m_opcoes.perguntaCancelaUltimo;
        if (vcl::MessageDlg(pergunta, vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) return;
        LMens1->clear();
        LMens2->setText(QStringLiteral("Cancelando Cupom Fiscal!"));
        LMens3->setText(QStringLiteral("Aguarde..."));
        LMens4->clear();
        PMens->show();
        // Lets the panel paint before the printer call holds the thread.
        QApplication::processEvents();
    }
    cancelaCupom(controle);
    if (!emAndamento) {
        PMens->hide();
        QApplication::processEvents();
    }
}

// The printer first: the sale is reversed only when the printer has cancelled its coupon.
void TVenda_balcao::cancelaCupom(int controle) {
    if (!cancelaCupomNaImpressora()) return; // the printer's answer has been shown
    if (wwtbl_venditem->State() != bde::DataSetState::Browse) wwtbl_venditem->Cancel(); // never sold
    // Control number 0 counts as reversed, since the tables hold nothing to take back.
    const bool estornada = controle == 0 || estornaVenda(controle);
    // After a failed reversal the mark stays, though the screen is reset below: the printer's
    // coupon is already cancelled.
    if (estornada) ApagaMarca(m_opcoes.marcaCupom);
    comp_aposfechar2();
    ContaItens = 0;
    m_controleAberto = 0;
    if (Bbtn_abrir->isEnabled() && Bbtn_abrir->isVisible()) Bbtn_abrir->setFocus();
    // Comes after estornaVenda, which leaves SituacaoCupom as the coupon number plus "C", for
    // example "001234C", for GeraECF to pass on.
    if (estornada && controle != 0 && (m_opcoes.arquivosSempre || ajusteLigado("Estoque"))) GeraECF();
}

// False both when the component refuses the call and when the printer did not carry it out; the
// caller then leaves the tables alone.
bool TVenda_balcao::cancelaCupomNaImpressora() {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    try {
        prg.CancelaCupom();
    } catch (const printers::EInvalidEntry& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return false;
    }
    return prg.Executed(); // the component has shown the printer's answer
}

// Marks the sale cancelled and takes back what it wrote: its items marked, its cash-book posting, its
// receivables, payments and product history gone. All of it or nothing; false after an error (reported).
bool TVenda_balcao::estornaVenda(int controle) {
    // `controle` only selects the product history. The other rows are those the tables show now,
    // so the header must already stand on this sale.
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_vendas;
    bde::Table& it = *wwtbl_venditem;
    bde::Table& receber = *wwtbl_ctasreceber;
    bde::Table& pagas = *wwtbl_parcreceb;
    bde::Table historico;
    historico.SetDatabaseName(QStringLiteral("KALMIRO"));
    historico.SetTableName(QStringLiteral("HistoPro.DB"));
    try {
        for (bde::Table* tb : {m_produtosTotal, wwtbl_MvtoProd})
            if (!tb->Active()) tb->Open();
        bde::Transaction t(*v.database());
        SemTotalizar = true;
        for (it.First(); !it.Eof(); it.Next()) {
            // An item cancelled before gave its stock back then.
            if (m_opcoes.estoqueNoItem &&
                it.FieldByName(QStringLiteral("EDITA")).AsString() != QLatin1String("C"))
                LancaEstoqueDoItem(it, *wwtbl_MvtoProd, *m_produtosTotal, true);
            it.Edit();
            it.FieldByName(QStringLiteral("EDITA")).SetAsString(QStringLiteral("C"));
            it.Post();
        }
        SemTotalizar = false;

        const QString numero = v.FieldByName(QStringLiteral("NRO_NOTA")).AsString();
        estornaCaixa(ControleCaixaDaVenda(v), numero);

        // A header already being edited keeps its pending values and posts them together with the
        // mark.
        if (v.State() == bde::DataSetState::Browse) v.Edit();
        v.FieldByName(QStringLiteral("OBSERV1")).SetAsString(QStringLiteral("Canc."));
        v.Post();

        // Delete moves the cursor to the following row, so there is no Next. The loop empties
        // whatever the table shows, which must be this sale's rows alone.
        for (receber.First(); !receber.IsEmpty();)
            receber.Delete();
        for (pagas.First(); !pagas.IsEmpty();)
            pagas.Delete();
        historico.Open();
        historico.SetIndexName(QStringLiteral("CONT"));
        // The range, for example 57 to 57, limits the loop below to this sale; without it the
        // whole history would be deleted. It applies to the index chosen just before.
        historico.SetRange({controle}, {controle});
        for (historico.First(); !historico.IsEmpty();)
            historico.Delete();
        t.commit();
        // Set only after the commit, so a failed reversal leaves the previous value.
        SituacaoCupom = numero + QStringLiteral("C");
    } catch (const bde::EDatabaseError& e) {
        return falhaEstorno(e.message());
    } catch (const core::Exception& e) {
        return falhaEstorno(e.message());
    }
    // The history rows were deleted through a local table, so the shared tables that are open must
    // read their rows again.
    for (bde::Table* h : {f.wwtbl_Histo, f.wwTbl_MovCaixa, f.wwTbl_SldCaixa})
        if (h->Active()) h->Refresh();
    return true;
}

// Always returns false, so a handler can return its result directly. The rows are read again
// before the message is shown.
bool TVenda_balcao::falhaEstorno(const QString& mensagem) {
    core::TT_Inicial& f = *core::T_Inicial;
    SemTotalizar = false;
    cancelamento::releTabelas({wwtbl_venditem, wwtbl_vendas, wwtbl_ctasreceber, wwtbl_parcreceb,
                               f.wwTbl_MovCaixa, f.wwTbl_SldCaixa});
    vcl::MessageDlg(mensagem, vcl::mtError, vcl::mbOK);
    return false;
}

// Runs inside estornaVenda's transaction and catches nothing: an exception has to reach the
// handlers there, or the commit would go ahead.
void TVenda_balcao::estornaCaixa(int controleCaixa, const QString& documento) {
    EstornaCaixaDaVenda(controleCaixa, documento, parametro("HISCX_VB"));
}

} // namespace counter
