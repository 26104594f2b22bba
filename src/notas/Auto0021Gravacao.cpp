// The commands that record the document and bill it: "&Grava" with the balances of its receivables and the
// cash posting of a nota paid at once, "Gerar &Parcelas" with the down payment, and the check of the
// receivables against the nota's total. Printing is in Auto0021Impressao.cpp, deletions in
// Auto0021Exclusao.cpp.
#include "Auto0021.h"

#include "Auto0021Rotinas.h"
#include "RelatorioDuplicata.h"
#include "core/Auto0000.h"
#include "core/Validac.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "counter/BemaVendRotinas.h"
#include "counter/GeraParc.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QPushButton>

namespace notas {

using namespace vendadevol;

namespace {

// Amounts and quantities added in ten-thousandths, each term rounded to a whole number.
qint64 dezMil(double v) {
    return rtl::Round(v * 10000);
}

// The cash movement of a control number: its date, value and account; false when there is none.
struct Movimento {
    QDate data;
    double valor = 0;
};
bool movimentoDoCaixa(int controle, Movimento* m) {
    bde::Table t;
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(QStringLiteral("TBLCAIXA.DB"));
    t.Open();
    if (!t.Locate(QStringLiteral("CTRL_LCTS"), {controle})) return false;
    m->data = t.FieldByName(QStringLiteral("DATA")).AsDate();
    m->valor = numero(t, "VALOR");
    return true;
}

} // namespace

void TVenda_devol::iniciaGravacao() {
    connect(bbtn_grava, &QPushButton::clicked, this, [this] { bbtn_gravaClick(); });
    connect(bbtn_exclui, &QPushButton::clicked, this, [this] { bbtn_excluiClick(); });
    connect(BBtn_ImpNF, &QPushButton::clicked, this, [this] { BBtn_ImpNFClick(); });
    connect(btn_geraparc, &QPushButton::clicked, this, [this] { btn_geraparcClick(); });
    iniciaImpressoes();
    aoSair(wwDBGrid3, [this] { wwDBGrid3Exit(); });
}

// ---------------------------------------------------------------- cash movement of the nota

void TVenda_devol::lancaCaixa(const QString& documento, const QString& complemento,
                              const QString& contaMovimento, double valor) {
    core::TT_Inicial& f = *core::T_Inicial;
    for (bde::Table* t : {f.wwTbl_MovCaixa, f.wwTbl_PlanoCta, f.wwTbl_SldCaixa, f.wwtbl_parametros})
        abre(*t);
    bde::Table& v = *wwtbl_venddevol;
    const QString conta = texto(v, "CONTA");
    const rtl::Currency quanto = rtl::Currency::fromDouble(valor);
    const bde::Field& ctrl = v.FieldByName(QStringLiteral("CTRL_LCTCX"));
    Movimento antes;
    if (!ctrl.IsNull() && movimentoDoCaixa(ctrl.AsInteger(), &antes)) {
        // Counted already: the movement takes the new value on its own day, never a second time.
        const int controle = ctrl.AsInteger();
        if (rtl::Currency::fromDouble(antes.valor) == quanto) return;
        core::AtualizaSaldoCaixa(QStringLiteral("ALTERACAO"), conta, conta, antes.data, antes.data, quanto,
                                 rtl::Currency::fromDouble(antes.valor), *f.wwTbl_PlanoCta,
                                 *f.wwtbl_parametros, *f.wwTbl_SldCaixa);
        core::GravaMovCaixa(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, documento, antes.data, QString(), QString(),
                            complemento, contaMovimento, QStringLiteral("ALTERACAO"), quanto,
                            antes.data.month(), antes.data.year(), controle);
        return;
    }
    // Nothing to count: no movement of nothing.
    if (quanto.isZero()) return;
    const QDate hoje = win::Clock::today();
    const int controle = core::ProximoControle(*f.wwtbl_parametros, QStringLiteral("0"));
    core::GravaMovCaixa(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, documento, hoje, QString(), QString(),
                        complemento, contaMovimento, QStringLiteral("INCLUSAO"), quanto, hoje.month(),
                        hoje.year(), controle);
    core::AtualizaSaldoCaixa(QStringLiteral("INCLUSAO"), conta, contaMovimento, hoje, hoje, quanto, quanto,
                             *f.wwTbl_PlanoCta, *f.wwtbl_parametros, *f.wwTbl_SldCaixa);
    grava(v, "CTRL_LCTCX", controle);
}

void TVenda_devol::estornaCaixa() {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_venddevol;
    const bde::Field& ctrl = v.FieldByName(QStringLiteral("CTRL_LCTCX"));
    Movimento antes;
    if (ctrl.IsNull() || !movimentoDoCaixa(ctrl.AsInteger(), &antes)) return;
    for (bde::Table* t : {f.wwTbl_MovCaixa, f.wwTbl_PlanoCta, f.wwTbl_SldCaixa, f.wwtbl_parametros})
        abre(*t);
    const QString conta = texto(v, "CONTA");
    const rtl::Currency quanto = rtl::Currency::fromDouble(antes.valor);
    // What was counted, on the day it was counted.
    core::AtualizaSaldoCaixa(QStringLiteral("EXCLUSAO"), conta, conta, antes.data, antes.data, quanto, quanto,
                             *f.wwTbl_PlanoCta, *f.wwtbl_parametros, *f.wwTbl_SldCaixa);
    core::GravaMovCaixa(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, texto(v, "PEDD_IMP"), antes.data, QString(),
                        QString(), QString(), conta, QStringLiteral("EXCLUSAO"), quanto, antes.data.month(),
                        antes.data.year(), ctrl.AsInteger());
    if (!v.IsEmpty() || editando(v)) grava(v, "CTRL_LCTCX", QVariant());
}

// ---------------------------------------------------------------- "&Grava"

void TVenda_devol::AtualizaParcelas() {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& r = *wwTbl_ctasreceber;
    bde::Table& pagamentos = *wwtbl_parcreceb;
    for (r.First(); !r.Eof(); r.Next()) {
        r.Edit();
        const double valor = numero(r, "VALOR");
        if (r.FieldByName(QStringLiteral("COD_PARC")).AsInteger() != 0) {
            grava(r, "VL_SALDO", valor);
        } else {
            // Paid at once: its payment row is the one of its document.
            abre(pagamentos);
            if (pagamentos.Locate(QStringLiteral("DOCUMENTO"), {texto(r, "DOCUMENTO")})) {
                pagamentos.Edit();
                grava(pagamentos, "VL_PARC", valor);
                pagamentos.Post();
            }
            grava(r, "VL_SALDO", 0.0);
            grava(r, "VL_PAGTO", valor);
        }
        grava(r, "AUXILIAR", texto(v, "AUXILIAR"));
        if (!Reemissao) grava(r, "HIST_BANCO", texto(v, "TPAGTO"));
        r.Post();
    }
}

void TVenda_devol::bbtn_gravaClick() {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
    if (!v.Active() || (v.IsEmpty() && !editando(v))) return;
    bool livro1 = false;
    if (!tentaGravar([&] {
            // The header, its current item, its receivables and its cash posting are stored together or not
            // at all.
            bde::Transaction t(*v.database());
            if (!wwTbl_ctasreceber->IsEmpty()) AtualizaParcelas();
            if (editando(v)) {
                if (versaoTrebuco()) {
                    qint64 soma = 0;
                    const qint64 linha = itens.CurrentRow().id;
                    SemControles uma({&itens});
                    for (itens.First(); !itens.Eof(); itens.Next())
                        soma += dezMil(numero(itens, "QUANTIDADE"));
                    itens.GotoRowId(linha);
                    grava(v, "NTQUANTID", double(soma) / 10000);
                }
                v.Post();
            }
            // A nota without items stores an empty one, which its first product takes over.
            if (itens.IsEmpty() && !editando(itens))
                itens.Append();
            else if (!editando(itens))
                itens.Edit();
            itens.Post();
            // A nota paid at once counts in the cash book once, under its own control number.
            if (Reemissao) {
                livro1 = caixaDaGravacao();
            } else if (wwDBLCD_formapagto->text().trimmed().isEmpty() && !texto(v, "CONTA").isEmpty()) {
                const QString pedido = texto(v, "PEDD_IMP");
                lancaCaixa(pedido, QStringLiteral("PEDIDO: ") + pedido, parametro("CTACX_VENDAS"),
                           numero(v, "TOT_NOTA"));
                if (editando(v)) v.Post();
            }
            t.commit();
        }))
        return;
    bbtn_sair->setEnabled(true);
    AbaSuperior->SetActivePage(0);
    foca(bbtn_incluir);
    // The duplicata form, unseen, with the receivables just recorded.
    if (!m_duplicata) m_duplicata = new TRelDuplicata(this);
    m_duplicata->hide();
    m_duplicata->wwTable1->Refresh();
    if (livro1) B1Click();
}

bool TVenda_devol::tentaGravar(const std::function<void()>& trabalho) {
    try {
        trabalho();
        return true;
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    refrescaDepoisDeFalha();
    return false;
}

void TVenda_devol::refrescaDepoisDeFalha() {
    for (bde::Table* t :
         {wwtbl_venddevol, wwTbl_venditem, wwTbl_ctasreceber, wwtbl_parcreceb, wwtbl_grntvenda}) {
        try {
            if (editando(*t)) t->Cancel();
            t->Refresh();
        } catch (const bde::EDatabaseError&) {
            // The first error is the one reported.
        }
    }
}

// ---------------------------------------------------------------- "Gerar &Parcelas"

void TVenda_devol::btn_geraparcClick() {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& r = *wwTbl_ctasreceber;
    if (v.IsEmpty() && !editando(v)) return;
    const QString fpagto = texto(v, "FPAGTO");
    bde::Table& prazos = *wwTbl_prazos;
    abre(prazos);
    prazos.SetIndexFieldNames(QStringLiteral("FPAGTO"));
    if (fpagto.isEmpty() || !prazos.FindKey({fpagto})) {
        vcl::MessageDlg(QStringLiteral("Forma de Pagamento selecionada não Gera Parcelas"), vcl::mtWarning,
                        vcl::mbOK);
        foca(btn_geraparc);
        return;
    }
    if (!r.IsEmpty()) {
        r.First();
        if (numero(r, "VL_PAGTO") != 0) {
            vcl::MessageDlg(QStringLiteral("Existem Parcelas Pagas. Impossível Geração"), vcl::mtWarning,
                            vcl::mbOK);
            return;
        }
        if (vcl::MessageDlg(QStringLiteral("Já existem Parcelas Geradas. Excluir ?"), vcl::mtWarning,
                            vcl::mbYes | vcl::mbNo) != vcl::mrYes) {
            vcl::MessageDlg(QStringLiteral("Não será Calculado Novas Parcelas."), vcl::mtInformation,
                            vcl::mbOK);
            return;
        }
    }
    bool semConta = false;
    if (!tentaGravar([&] {
            bde::Transaction t(*v.database());
            editaCabecalho();
            bde::Table& formas = *f.wwtbl_Fpagto;
            abre(formas);
            formas.Locate(QStringLiteral("CODIGO"), {fpagto});
            abre(*f.wwtbl_parametros);
            delete m_geraParcelas;
            auto* dlg = new counter::TGeraParcelas(this);
            m_geraParcelas = dlg;
            counter::GeraParcelas = dlg;
            dlg->src_vendas->SetDataSet(wwtbl_venddevol);
            dlg->src_FPagto->SetDataSet(&formas);
            dlg->src_prazos->SetDataSet(&prazos);
            dlg->src_parametros->SetDataSet(f.wwtbl_parametros);
            dlg->src_CtasReceber->SetDataSet(wwTbl_ctasreceber);
            dlg->src_ParcReceber->SetDataSet(wwtbl_parcreceb);
            dlg->OrdenadoVencto = false;
            if (Reemissao) {
                // The reissue walks its receivables by due date; without that order the dialog takes them
                // as the twin does, and the user is told why.
                try {
                    r.SetIndexFieldNames(QStringLiteral("CONTROLE;VENCTO"));
                    dlg->OrdenadoVencto = true;
                } catch (const bde::EDatabaseError& e) {
                    vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
                }
            }
            dlg->FormShow();

            r.First();
            const bool entrada = !r.IsEmpty() && r.FieldByName(QStringLiteral("COD_PARC")).AsInteger() == 0;
            if (entrada && f.wwtbl_parametros->FieldByName(QStringLiteral("CX_VENDAS")).AsBoolean()) {
                const QString conta = parametro("CTACX_VENDAS");
                editaCabecalho();
                grava(v, "CONTA", conta);
                if (conta.isEmpty())
                    semConta = true;
                else
                    lancaCaixa(texto(r, "DOCUMENTO"), QString(), conta, numero(r, "VALOR"));
            } else {
                // A movement of an earlier generation's down payment no longer belongs to the nota.
                estornaCaixa();
            }
            const QString moeda = texto(v, "MOEDA").isEmpty() ? QStringLiteral("REAIS") : texto(v, "MOEDA");
            for (r.First(); !r.Eof(); r.Next()) {
                r.Edit();
                grava(r, "MOEDA", moeda);
                grava(r, "AUXILIAR", texto(v, "AUXILIAR"));
                r.Post();
            }
            r.First();
            postaCabecalho();
            t.commit();
        }))
        return;
    if (semConta)
        vcl::MessageDlg(QStringLiteral("Lcto.Caixa não Realizado. Conta Caixa não Cadastrada(Parâmetros)"),
                        vcl::mtWarning, vcl::mbOK);
}

// ---------------------------------------------------------------- leaving the receivables

void TVenda_devol::wwDBGrid3Exit() {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& r = *wwTbl_ctasreceber;
    if (!r.Active() || r.IsEmpty()) return;
    qint64 soma = 0;
    {
        SemControles uma({&r});
        for (r.First(); !r.Eof(); r.Next())
            soma += dezMil(numero(r, "VALOR"));
        r.First();
    }
    const QString mascara = QStringLiteral("###,##0.00");
    if (rtl::FormatFloat(mascara, double(soma) / 10000) != rtl::FormatFloat(mascara, numero(v, "TOT_NOTA"))) {
        vcl::MessageDlg(QStringLiteral("Parcelas não conferem com total da nota..."), vcl::mtWarning,
                        vcl::mbOK);
        vaiParaManutencao(3);
        foca(wwDBGrid3);
        return;
    }
    if (!versaoTrebuco()) return;
    tentaGravar([&] {
        bde::Transaction t(*r.database());
        SemControles uma({&r});
        for (r.First(); !r.Eof(); r.Next()) {
            r.Edit();
            grava(r, "COMPH_CX", counter::TextoVencimento(r.FieldByName(QStringLiteral("VENCTO")).AsDate()));
            r.Post();
        }
        r.First();
        t.commit();
    });
}

} // namespace notas
