// The commands that record the document and bill it: "&Grava" with the balances of its receivables and the
// cash posting of a nota paid at once, "Gerar &Parcelas" with the down payment, and the check of the
// receivables against the nota's total. Printing is in Auto0021Impressao.cpp, deletions in
// Auto0021Exclusao.cpp.
#include "Auto0021.h"

#include "Auto0021Rotinas.h"
#include "ParcelasNota.h"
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
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QApplication>
#include <QPushButton>

namespace notas {

using namespace vendadevol;

namespace {

// Amounts and quantities added in ten-thousandths, each term rounded to a whole number.
qint64 dezMil(double v) {
    return rtl::Round(v * 10000);
}

} // namespace

void TVenda_devol::iniciaGravacao() {
    connect(bbtn_grava, &QPushButton::clicked, this, [this] {
        // From the grid, leaving it is the installments' check: they are summed once.
        if (naGradeDeParcelas() ? saiDaGradeDeParcelas() : parcelasConferemParaGravar()) bbtn_gravaClick();
    });
    connect(bbtn_exclui, &QPushButton::clicked, this, [this] { bbtn_excluiClick(); });
    connect(BBtn_ImpNF, &QPushButton::clicked, this, [this] { BBtn_ImpNFClick(); });
    connect(btn_geraparc, &QPushButton::clicked, this, [this] { btn_geraparcClick(); });
    iniciaImpressoes();
    aoSair(wwDBGrid3, [this] { wwDBGrid3Exit(); });
}

// ---------------------------------------------------------------- cash movement of the nota

void TVenda_devol::lancaCaixa(const QString& documento, const QString& complemento,
                              const QString& contaMovimento, double valor) {
    vendadevol::lancaCaixa(*wwtbl_venddevol, documento, complemento, contaMovimento, valor);
}

void TVenda_devol::estornaCaixa() {
    vendadevol::estornaCaixa(*wwtbl_venddevol);
}

// ---------------------------------------------------------------- "&Grava"

void TVenda_devol::AtualizaParcelas() {
    const QString livro = texto(*wwtbl_venddevol, "AUXILIAR");
    const QString tipo = texto(*wwtbl_venddevol, "TPAGTO");
    atualizaParcelas(*wwTbl_ctasreceber, *wwtbl_parcreceb, [&](bde::Table& r) {
        grava(r, "AUXILIAR", livro);
        if (m_opcoes.tipoNosTitulos) grava(r, "HIST_BANCO", tipo);
    });
}

void TelaDaNota::bbtn_gravaClick() {
    registraNota();
}

bool TelaDaNota::registraNota() {
    bde::Table& v = *wwtbl_venddevol;
    if (!v.Active() || (v.IsEmpty() && !editando(v))) return true;
    bool livro1 = false;
    if (!passoInteiro([&] { livro1 = gravaNota(); })) return false;
    bbtn_sair->setEnabled(true);
    notaGravada(livro1);
    return true;
}

bool TelaDaNota::parcelasConferemComANota() {
    bde::Table& r = *wwTbl_ctasreceber;
    if (!r.Active() || r.IsEmpty()) return true;
    try {
        if (editando(r)) r.Post();
    } catch (const std::exception& e) {
        vcl::MessageDlg(QString::fromUtf8(e.what()), vcl::mtError, vcl::mbOK);
        return false;
    }
    if (parcelasConferem(r, numero(*wwtbl_venddevol, "TOT_NOTA"))) return true;
    parcelasNaoConferem();
    return false;
}

bool TelaDaNota::parcelasConferemParaGravar() {
    bde::Table& v = *wwtbl_venddevol;
    if (!v.Active() || (v.IsEmpty() && !editando(v))) return true;
    try {
        totalDaGravacao();
    } catch (const std::exception& e) {
        vcl::MessageDlg(QString::fromUtf8(e.what()), vcl::mtError, vcl::mbOK);
        return false;
    }
    return parcelasConferemComANota();
}

bool TelaDaNota::saidaConferida() {
    return AbaSuperior->ActivePageIndex() == 0 || parcelasConferemParaGravar();
}

bool TelaDaNota::totalAlterado() {
    bde::Table& v = *wwtbl_venddevol;
    if (!v.Active() || !editando(v)) return false;
    totalDaGravacao();
    bde::Query q;
    q.SetSQL(QStringLiteral("SELECT TOT_NOTA FROM VENDDEVO WHERE CONTROLE = :c"));
    q.ParamByName(QStringLiteral("c")).SetAsInteger(v.FieldByName(QStringLiteral("CONTROLE")).AsInteger());
    q.Open();
    const double guardado = q.Eof() ? 0 : q.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat();
    return rtl::Round(guardado * 100) != rtl::Round(numero(v, "TOT_NOTA") * 100);
}

bool TelaDaNota::FormCloseQuery() {
    if (!bbtn_sair->isEnabledTo(this)) return true;
    if (!gradeDeParcelasDeixada()) return false;
    try {
        if (!totalAlterado()) return true;
    } catch (const std::exception& e) {
        vcl::MessageDlg(QString::fromUtf8(e.what()), vcl::mtError, vcl::mbOK);
        return false;
    }
    // As "&Sair": the same check and its refusal, then "&Grava". A line still half typed goes with the
    // window, its stock given back, as it goes from a nota whose total stands.
    if (!saidaConferida()) return false;
    bde::Table& itens = *wwTbl_venditem;
    if (editando(itens)) {
        try {
            itens.Cancel();
        } catch (const std::exception& e) {
            vcl::MessageDlg(QString::fromUtf8(e.what()), vcl::mtError, vcl::mbOK);
            return false;
        }
    }
    return registraNota();
}

// The header, its current item, its receivables and its cash posting.
bool TVenda_devol::gravaNota() {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& itens = *wwTbl_venditem;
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
    if (itens.IsEmpty() && !editando(itens)) {
        if (m_opcoes.linhaSemItens) {
            itens.Append();
            itens.Post();
        }
    } else {
        if (!editando(itens)) itens.Edit();
        itens.Post();
    }
    const bool livro1 = m_opcoes.caixaNaGravacao && caixaDaGravacao();
    if (m_opcoes.historicoNaGravacao) {
        SemControles uma({&itens});
        const qint64 linha = itens.CurrentRow().id;
        historicoDaNota(v, itens, *Produtos);
        if (linha) itens.GotoRowId(linha);
    }
    return livro1;
}

void TVenda_devol::notaGravada(bool livro1) {
    AbaSuperior->SetActivePage(0);
    foca(bbtn_incluir);
    // The duplicata form, unseen, with the receivables just recorded.
    if (m_opcoes.duplicataNaGravacao) {
        if (!m_duplicata) m_duplicata = new TRelDuplicata(this);
        m_duplicata->hide();
        m_duplicata->wwTable1->Refresh();
    }
    if (livro1) B1Click();
}

// A nota paid at once counts in the cash book once, under its own control number.
bool TVenda_devol::caixaDaGravacao() {
    bde::Table& v = *wwtbl_venddevol;
    if (!wwDBLCD_formapagto->text().trimmed().isEmpty() || texto(v, "CONTA").isEmpty()) return false;
    // A coupon's cash is the counter's own (and a cancelled one has none): recording never counts it.
    if (texto(v, "SER_NOTA").startsWith(QLatin1String("CF"))) return false;
    const QString pedido = texto(v, "PEDD_IMP");
    lancaCaixa(pedido, QStringLiteral("PEDIDO: ") + pedido, parametro("CTACX_VENDAS"), numero(v, "TOT_NOTA"));
    if (editando(v)) v.Post();
    return false;
}

bool TelaDaNota::tentaGravar(const std::function<void()>& trabalho) {
    try {
        trabalho();
        return true;
    } catch (const std::exception& e) {
        TotalizaItens = true;
        for (bde::Table* t :
             {wwtbl_venddevol, wwTbl_venditem, wwTbl_ctasreceber, wwtbl_parcreceb, wwtbl_grntvenda}) {
            try {
                if (editando(*t)) t->Cancel();
                t->Refresh();
            } catch (const std::exception&) {
                // The first error is the one reported.
            }
        }
        refresca(core::T_Inicial->wwtbl_parametros);
        vcl::MessageDlg(QString::fromUtf8(e.what()), vcl::mtError, vcl::mbOK);
    }
    return false;
}

bool TelaDaNota::passoInteiro(const std::function<void()>& passo) {
    return tentaGravar([&] {
        bde::Transaction t(*wwtbl_venddevol->database());
        passo();
        t.commit();
    });
}

// ---------------------------------------------------------------- "Gerar &Parcelas"

void TVenda_devol::btn_geraparcClick() {
    bde::Table& v = *wwtbl_venddevol;
    bde::Table& r = *wwTbl_ctasreceber;
    if (v.IsEmpty() && !editando(v)) return;
    if (!formaGeraParcelas(*wwTbl_prazos, texto(v, "FPAGTO"))) {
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
    Entrada entrada = Entrada::Nenhuma;
    QString aviso;
    if (!tentaGravar([&] {
            bde::Transaction t(*v.database());
            editaCabecalho();
            bool porVencimento = false;
            if (m_opcoes.parcelasPorVencimento) {
                // The receivables walked by due date; without that order the titles are taken as the sale
                // screen takes them, and the user is told why.
                try {
                    r.SetIndexFieldNames(QStringLiteral("CONTROLE;VENCTO"));
                    porVencimento = true;
                } catch (const bde::EDatabaseError& e) {
                    vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
                }
            }
            geraParcelas({wwtbl_venddevol, wwTbl_ctasreceber, wwtbl_parcreceb, wwTbl_prazos}, porVencimento,
                         &aviso);
            editaCabecalho();
            entrada = lancaEntrada({wwtbl_venddevol, wwTbl_ctasreceber, wwtbl_parcreceb, wwTbl_prazos});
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
    if (!aviso.isEmpty()) vcl::MessageDlg(aviso, vcl::mtWarning, vcl::mbOK);
    if (entrada == Entrada::SemConta)
        vcl::MessageDlg(QStringLiteral("Lcto.Caixa não Realizado. Conta Caixa não Cadastrada(Parâmetros)"),
                        vcl::mtWarning, vcl::mbOK);
}

// ---------------------------------------------------------------- leaving the receivables

void TVenda_devol::wwDBGrid3Exit() {
    saiDaGradeDeParcelas();
}

// A button's Alt+letter clicks it without taking the focus: from the installments grid, the grid is checked
// first as leaving it would. False on a refusal: the button then does nothing.
bool TVenda_devol::gradeDeParcelasDeixada() {
    return !naGradeDeParcelas() || saiDaGradeDeParcelas();
}

bool TVenda_devol::naGradeDeParcelas() const {
    return wwDBGrid3->hasFocus() || wwDBGrid3->isAncestorOf(QApplication::focusWidget());
}

// Every post of an item, and the discount's exit, already totals the nota on the screen.
void TVenda_devol::totalDaGravacao() {}

void TVenda_devol::parcelasNaoConferem() {
    vcl::MessageDlg(QStringLiteral("Parcelas não conferem com total da nota..."), vcl::mtWarning, vcl::mbOK);
    // Back on "Faturamento" as its tab shows it ("&Exclui" off), whatever page the user was going to.
    // The grid keeps the focus even while a page change is hiding it: the form turns the page back.
    vaiParaManutencao(3);
    mostraAbaInferior(3, false);
    wwDBGrid3->setFocus(Qt::TabFocusReason);
}

// False when the installments do not add up to the nota: refused, back on the grid.
bool TVenda_devol::saiDaGradeDeParcelas() {
    bde::Table& r = *wwTbl_ctasreceber;
    if (!r.Active() || r.IsEmpty()) return true;
    if (!parcelasConferemComANota()) return false;
    if (!versaoTrebuco()) return true;
    tentaGravar([&] {
        bde::Transaction t(*r.database());
        textosDeVencimento(r);
        t.commit();
    });
    return true;
}

} // namespace notas
