/*
 * Turns a nota's payment form into receivables and keeps the single cash movement that stands for
 * its at-sight part. lancaEntrada looks at the first receivable and the parameters, then either
 * posts through lancaCaixa or takes an earlier movement out through estornaCaixa, so the
 * receivables must be generated before it runs. The nota is tied to the cash book by CTRL_LCTCX,
 * matched against CTRL_LCTS in TBLCAIXA.DB: posting writes it, reversing clears it, and the next
 * posting reads it to choose between altering and inserting. Besides the tables passed in, the
 * functions use the shared ones of core::T_Inicial.
 */
#include "ParcelasNota.h"

#include "Auto0021Rotinas.h"
#include "core/Auto0000.h"
#include "core/CodigoFiscal.h"
#include "core/Validac.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "counter/GeraParc.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/win/Clock.h"

#include <QDate>

namespace notas::vendadevol {

namespace {

// Whole ten-thousandths: sums are then made of integers and gather no binary rounding drift.
// 33.3333 becomes 333333.
qint64 dezMil(double v) {
    return rtl::Round(v * 10000);
}

// The cash movement of a control number: its date and value; false when there is none.
struct Movimento {
    QDate data;
    double valor = 0;
    core::Sentido sentido = core::Sentido::Entrada; // as the movement was counted
};
// Reads through a cursor of its own, so the main form's cash table keeps its row. When it gives
// false, `m` is left as it was.
bool movimentoDoCaixa(int controle, Movimento* m) {
    bde::Table t;
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(QStringLiteral("TBLCAIXA.DB"));
    t.Open();
    if (!t.Locate(QStringLiteral("CTRL_LCTS"), {controle})) return false;
    m->data = t.FieldByName(QStringLiteral("DATA")).AsDate();
    m->valor = numero(t, "VALOR");
    bde::Table& p = *core::T_Inicial->wwtbl_parametros;
    abre(p);
    // The direction comes from the row's own DEB_CRE and not from the nota's CFOP, which may have
    // been edited since: an alteration or reversal has to follow what was really counted.
    m->sentido = core::EntraNoCaixa(texto(t, "DEB_CRE"), p) ? core::Sentido::Entrada : core::Sentido::Saida;
    return true;
}

void abreCaixa(core::TT_Inicial& f) {
    for (bde::Table* t : {f.wwTbl_MovCaixa, f.wwTbl_PlanoCta, f.wwTbl_SldCaixa, f.wwtbl_parametros})
        abre(*t);
}

} // namespace

// An empty code gives false without a search. The index on FPAGTO is what FindKey searches by, and
// it stays set on the table afterwards.
bool formaGeraParcelas(bde::Table& prazos, const QString& fpagto) {
    abre(prazos);
    prazos.SetIndexFieldNames(QStringLiteral("FPAGTO"));
    return !fpagto.isEmpty() && prazos.FindKey({fpagto});
}

// Gathers the sources; the split itself is made by counter::GeraParcelasDaVenda. The payment
// form's table is handed over as a cursor, so it is placed on the nota's FPAGTO before the call.
void geraParcelas(const TabelasDaNota& t, bool ordenadoVencto, QString* aviso) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& formas = *f.wwtbl_Fpagto;
    abre(formas);
    formas.Locate(QStringLiteral("CODIGO"), {texto(*t.nota, "FPAGTO")});
    abre(*f.wwtbl_parametros);
    counter::FontesParcelas fontes;
    fontes.vendas = t.nota;
    fontes.fpagto = &formas;
    fontes.prazos = t.prazos;
    fontes.parametros = f.wwtbl_parametros;
    fontes.ctasReceber = t.receber;
    fontes.parcReceber = t.pagamentos;
    fontes.ordenadoVencto = ordenadoVencto;
    counter::GeraParcelasDaVenda(fontes, aviso);
}

// The cash a nota moves: a sale brings money in; a return or any other entry of goods (a fiscal code
// beginning with 1, 2 or 3) pays it out.
static core::Sentido sentidoDaNota(const bde::Table& v) {
    // The first digit alone decides: 1202 gives Saida, 5102 gives Entrada. A code without digits
    // also gives Entrada.
    const QString digitos = core::DigitosDoCfop(texto(v, "CFOP"));
    const bool entradaDeMercadoria =
        !digitos.isEmpty() && (digitos.at(0) == QLatin1Char('1') || digitos.at(0) == QLatin1Char('2') ||
                               digitos.at(0) == QLatin1Char('3'));
    return entradaDeMercadoria ? core::Sentido::Saida : core::Sentido::Entrada;
}

// A nota's cash movement goes to the sales' cash account: the message names the one setting that gives it.
static void confereContaDeVendas(const QString& contaMovimento) {
    // An account made of spaces counts as missing. lancaCaixa asks this before its first write, so
    // the exception leaves both the book and the balance as they were.
    if (contaMovimento.trimmed().isEmpty())
        throw core::Exception(QStringLiteral("Conta do caixa não informada. Escolha-a em Utilitários, "
                                             "Parâmetros do Sistema: \"Conta Caixa\" de \"Vendas\"."));
}

// CTRL_LCTCX picks the path. A number still found in the book alters that row, keeping its day,
// number and direction; a null one, or one whose row is gone, inserts a new movement.
void lancaCaixa(bde::Table& v, const QString& documento, const QString& complemento,
                const QString& contaMovimento, double valor) {
    core::TT_Inicial& f = *core::T_Inicial;
    abreCaixa(f);
    const QString conta = texto(v, "CONTA");
    const rtl::Currency quanto = rtl::Currency::fromDouble(valor);
    const bde::Field& ctrl = v.FieldByName(QStringLiteral("CTRL_LCTCX"));
    Movimento antes;
    if (!ctrl.IsNull() && movimentoDoCaixa(ctrl.AsInteger(), &antes)) {
        // Counted already: the movement takes the new value on its own day, never a second time.
        const int controle = ctrl.AsInteger();
        // Compared as Currency, so noise in the doubles does not pass for a change. An unchanged
        // value leaves before the account is checked, and recording the nota again then needs no
        // setting.
        if (rtl::Currency::fromDouble(antes.valor) == quanto) return;
        confereContaDeVendas(contaMovimento);
        // The balance gets both values, since the old one is already in it: a movement of 100.00
        // that becomes 120.00 passes 120.00 and then 100.00. A new value of zero comes this way
        // too; the zero test further down concerns new movements alone.
        core::AtualizaSaldoCaixa(QStringLiteral("ALTERACAO"), conta, conta, antes.data, antes.data, quanto,
                                 rtl::Currency::fromDouble(antes.valor), *f.wwTbl_PlanoCta,
                                 *f.wwtbl_parametros, *f.wwTbl_SldCaixa, antes.sentido);
        core::GravaMovCaixa(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, documento, antes.data, QString(), QString(),
                            complemento, contaMovimento, QStringLiteral("ALTERACAO"), quanto,
                            antes.data.month(), antes.data.year(), controle, antes.sentido);
        return;
    }
    // Nothing to count: no movement of nothing.
    if (quanto.isZero()) return;
    confereContaDeVendas(contaMovimento);
    const QDate hoje = win::Clock::today();
    // Drawn before the row is written, because the movement and the nota carry the same number.
    const int controle = core::ProximoControle(*f.wwtbl_parametros, QStringLiteral("0"));
    core::GravaMovCaixa(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, documento, hoje, QString(), QString(),
                        complemento, contaMovimento, QStringLiteral("INCLUSAO"), quanto, hoje.month(),
                        hoje.year(), controle, sentidoDaNota(v));
    core::AtualizaSaldoCaixa(QStringLiteral("INCLUSAO"), conta, contaMovimento, hoje, hoje, quanto, quanto,
                             *f.wwTbl_PlanoCta, *f.wwtbl_parametros, *f.wwTbl_SldCaixa, sentidoDaNota(v));
    // Without this link the next recording would find no movement and count the nota a second
    // time.
    grava(v, "CTRL_LCTCX", controle);
}

void estornaCaixa(bde::Table& v) {
    core::TT_Inicial& f = *core::T_Inicial;
    const bde::Field& ctrl = v.FieldByName(QStringLiteral("CTRL_LCTCX"));
    Movimento antes;
    // Nothing to reverse when the nota has no number or its row is gone from the book; in the
    // second case CTRL_LCTCX keeps its value.
    if (ctrl.IsNull() || !movimentoDoCaixa(ctrl.AsInteger(), &antes)) return;
    abreCaixa(f);
    const QString conta = texto(v, "CONTA");
    const rtl::Currency quanto = rtl::Currency::fromDouble(antes.valor);
    // What was counted, on the day it was counted.
    core::AtualizaSaldoCaixa(QStringLiteral("EXCLUSAO"), conta, conta, antes.data, antes.data, quanto, quanto,
                             *f.wwTbl_PlanoCta, *f.wwtbl_parametros, *f.wwTbl_SldCaixa, antes.sentido);
    core::GravaMovCaixa(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, texto(v, "PEDD_IMP"), antes.data, QString(),
                        QString(), QString(), conta, QStringLiteral("EXCLUSAO"), quanto, antes.data.month(),
                        antes.data.year(), ctrl.AsInteger(), antes.sentido);
    // An empty table that is not being edited has no row to clear.
    if (!v.IsEmpty() || editando(v)) grava(v, "CTRL_LCTCX", QVariant());
}

// `novo` receives the present text and returns the one to store. Value, day and account stay the
// same, so the balance needs no call.
void documentoNoCaixa(const bde::Table& v, const std::function<QString(const QString&)>& novo) {
    const bde::Field& ctrl = v.FieldByName(QStringLiteral("CTRL_LCTCX"));
    if (ctrl.IsNull()) return;
    bde::Table t;
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(QStringLiteral("TBLCAIXA.DB"));
    t.Open();
    if (!t.Locate(QStringLiteral("CTRL_LCTS"), {ctrl.AsInteger()})) return;
    t.Edit();
    grava(t, "DOCUMENTO", novo(texto(t, "DOCUMENTO")));
    t.Post();
}

Entrada lancaEntrada(const TabelasDaNota& t) {
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& r = *t.receber;
    bde::Table& p = *f.wwtbl_parametros;
    abre(p);
    r.First();
    // Terms of 0, 30 and 60 put a COD_PARC of 0 in the first row and post it; terms of 30 and 60
    // do not. Later rows are not searched, so the table's order matters here.
    const bool entrada = !r.IsEmpty() && r.FieldByName(QStringLiteral("COD_PARC")).AsInteger() == 0;
    if (!entrada || p.IsEmpty() || !p.FieldByName(QStringLiteral("CX_VENDAS")).AsBoolean()) {
        // A movement of an earlier generation's first installment no longer belongs to the nota.
        estornaCaixa(*t.nota);
        return Entrada::Nenhuma;
    }
    const QString conta = texto(p, "CTACX_VENDAS");
    // Written before the posting, because lancaCaixa reads CONTA back from the nota for the
    // balance.
    grava(*t.nota, "CONTA", conta);
    // The nota's CONTA is blank by now and nothing is posted or reversed; the result lets the
    // caller tell the user.
    if (conta.isEmpty()) return Entrada::SemConta;
    lancaCaixa(*t.nota, texto(r, "DOCUMENTO"), QString(), conta, numero(r, "VALOR"));
    return Entrada::Lancada;
}

// Both sides are compared as text of two decimals, so a difference lost in that rounding passes:
// three installments of 33.3333 sum to 999999, read as 100.00 and match a total of 100. Without
// receivables the sum is zero.
bool parcelasConferem(bde::Table& r, double totalDaNota) {
    qint64 soma = 0;
    {
        SemControles uma({&r});
        for (r.First(); !r.Eof(); r.Next())
            soma += dezMil(numero(r, "VALOR"));
        r.First();
    }
    const QString mascara = QStringLiteral("###,##0.00");
    return rtl::FormatFloat(mascara, double(soma) / 10000) == rtl::FormatFloat(mascara, totalDaNota);
}

void textosDeVencimento(bde::Table& r) {
    SemControles uma({&r});
    for (r.First(); !r.Eof(); r.Next()) {
        r.Edit();
        grava(r, "COMPH_CX", counter::TextoVencimento(r.FieldByName(QStringLiteral("VENCTO")).AsDate()));
        r.Post();
    }
    r.First();
}

// Unlike the two loops above, this one leaves the cursor past the last row.
void atualizaParcelas(bde::Table& r, bde::Table& pagamentos, const std::function<void(bde::Table&)>& mais) {
    for (r.First(); !r.Eof(); r.Next()) {
        r.Edit();
        const double valor = numero(r, "VALOR");
        // With a VALOR of 200, a row with no VL_PAGTO gets a VL_SALDO of 200; one with 50 paid
        // keeps the balance it has.
        if (r.FieldByName(QStringLiteral("COD_PARC")).AsInteger() != 0) {
            // One paid since, at the receivables screen, keeps the balance its payments left.
            if (numero(r, "VL_PAGTO") == 0) grava(r, "VL_SALDO", valor);
        } else {
            // Paid at once: its payment row is the one of its document.
            abre(pagamentos);
            // A missing payment row is not created; the receivable is still marked as paid below.
            if (pagamentos.Locate(QStringLiteral("DOCUMENTO"), {texto(r, "DOCUMENTO")})) {
                pagamentos.Edit();
                grava(pagamentos, "VL_PARC", valor);
                pagamentos.Post();
            }
            grava(r, "VL_SALDO", 0.0);
            grava(r, "VL_PAGTO", valor);
        }
        // Runs while the row is in edit, so `mais` must neither post it nor move the cursor. The
        // default is an empty function, and calling that would throw.
        if (mais) mais(r);
        r.Post();
    }
}

} // namespace notas::vendadevol
