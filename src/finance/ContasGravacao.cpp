// The titles screen: recording each lower page with its postings, the payments' totals and cash entry,
// and the deletions. Each recording or removal is one transaction: its rows and postings are stored
// whole or not at all, and no box is shown while it runs.
#include "Contas.h"

#include "Falhas.h"

#include "core/Auto0000.h"
#include "core/SharedTables.h"
#include "core/TelaVerificaSenha.h"
#include "core/Validac.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "masterdata/Armazem.h"
#include "masterdata/Indice.h"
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
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTimer>

#include <optional>

namespace finance {

namespace contasgravacao {

using rtl::Currency;

// A cash movement as it stands in the book: its control number, day, account and amount.
struct MovCaixa {
    int controle = 0;
    QDate data;
    QString conta;
    Currency valor;
};

Currency quantia(const bde::Table& t, const char* campo) {
    return Currency::fromDouble(t.FieldByName(QLatin1String(campo)).AsFloat());
}

QString textoDoCampo(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsString().trimmed();
}

// The first movement of the book ("" the main one) that carries one of the control numbers.
std::optional<MovCaixa> achaCaixa(const QList<int>& controles, const QString& livro) {
    bde::Table caixa;
    core::openSharedTable(caixa, QStringLiteral("TBLCAIXA.DB"));
    for (int c : controles) {
        if (c == 0) continue;
        if (!caixa.Locate(QStringLiteral("CTRL_LCTS;AUXILIAR"),
                          {c, livro.isEmpty() ? QVariant() : QVariant(livro)}))
            continue;
        MovCaixa m;
        m.controle = c;
        m.data = caixa.FieldByName(QStringLiteral("DATA")).AsDate();
        m.conta = textoDoCampo(caixa, "CONTA");
        m.valor = quantia(caixa, "VALOR");
        return m;
    }
    return std::nullopt;
}

// One cash posting of a title: the movement and the day balances of its book ("" the main one).
struct LancamentoCaixa {
    core::Sentido sentido = core::Sentido::Entrada;
    QString livro;
    QString documento, historico, complemento;
    int mes = 0, ano = 0;

    void movimento(const QString& operacao, int controle, const QString& conta, const QDate& data,
                   Currency valor) const {
        core::TT_Inicial& f = *core::T_Inicial;
        if (livro.isEmpty())
            core::GravaMovCaixa(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, documento, data, QString(), historico,
                                complemento, conta, operacao, valor, mes, ano, controle, sentido);
        else
            core::GravaMovCaixaAux(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, documento, data, QString(),
                                   historico, complemento, conta, operacao, livro, valor, mes, ano, controle,
                                   sentido);
    }
    void saldo(const QString& operacao, const QString& conta, const QString& contaAnterior, const QDate& data,
               const QDate& dataAnterior, Currency valor, Currency valorAnterior) const {
        core::TT_Inicial& f = *core::T_Inicial;
        if (livro.isEmpty())
            core::AtualizaSaldoCaixa(operacao, conta, contaAnterior, data, dataAnterior, valor, valorAnterior,
                                     *f.wwTbl_PlanoCta, *f.wwtbl_parametros, *f.wwTbl_SldCaixa, sentido);
        else
            core::AtualizaSaldoCaixaAux(operacao, conta, contaAnterior, data, dataAnterior, valor,
                                        valorAnterior, livro, *f.wwTbl_PlanoCta, *f.wwtbl_parametros,
                                        *f.wwTbl_SldCaixa, sentido);
    }

    // Takes the movement out of the book and its amount off its day.
    void retira(const MovCaixa& antes) const {
        saldo(QStringLiteral("EXCLUSAO"), antes.conta, antes.conta, antes.data, antes.data, antes.valor,
              antes.valor);
        movimento(QStringLiteral("EXCLUSAO"), antes.controle, antes.conta, antes.data, antes.valor);
    }

    // Writes the movement under `controle` (the one found before, `antes`, is replaced) and moves the day
    // balances by the difference. Without an account or an amount the title posts nothing, and what it
    // had posted goes.
    void grava(const std::optional<MovCaixa>& antes, int controle, const QString& conta, const QDate& data,
               Currency valor) const {
        if (conta.isEmpty() || !data.isValid() || valor.isZero() || controle == 0) {
            if (antes) retira(*antes);
            return;
        }
        if (!antes) {
            movimento(QStringLiteral("INCLUSAO"), controle, conta, data, valor);
            saldo(QStringLiteral("INCLUSAO"), conta, conta, data, data, valor, valor);
            return;
        }
        if (antes->controle != controle)
            movimento(QStringLiteral("EXCLUSAO"), antes->controle, antes->conta, antes->data, antes->valor);
        movimento(antes->controle == controle ? QStringLiteral("ALTERACAO") : QStringLiteral("INCLUSAO"),
                  controle, conta, data, valor);
        if (antes->conta != conta || antes->data != data || antes->valor != valor)
            saldo(QStringLiteral("ALTERACAO"), conta, antes->conta, data, antes->data, valor, antes->valor);
    }
};

// What a title's payment does to the cash: a receivable's money comes in, a payable's goes out.
core::Sentido sentidoDoPagamento(bool receber) {
    return receber ? core::Sentido::Entrada : core::Sentido::Saida;
}

const QString kSenhaExclusao = QStringLiteral("Senha para exclusão:");

} // namespace contasgravacao

using namespace contasgravacao;

// ---------------------------------------------------------------- "&Grava", "&Cancela", "&Exclui"

// A recording or removal that failed: whatever it began is rolled back (its transaction is gone with the
// exception), the screen's tables drop what they were editing and read the stored rows again, and the
// failure is shown.
void TContas::desfaz(const std::exception_ptr& falha) {
    const QString m = MensagemDaFalha(falha);
    descartaPendente();
    m_controlesRemovidos.clear();
    try {
        wwTbl_parcelas->Cancel();
        wwTbl_titulos->Cancel();
        wwTbl_titulos->Refresh();
        wwTbl_parcelas->Refresh();
    } catch (const bde::EDatabaseError&) {
        // The tables show what they could read; the message below is the one that counts.
    }
    erro(m);
}

void TContas::bbtn_gravaClick() {
    switch (AbaInferior->ActivePageIndex()) {
    case 0:
        gravaPrincipal();
        break;
    case 1:
        gravaBancos();
        break;
    default:
        gravaPagamentos();
        break;
    }
}

void TContas::bbtn_cancelaClick() {
    Modo = QStringLiteral("OK");
    if (!m_excedido) AbaInferior->tabBar()->setEnabled(true);
    try {
        if (AbaInferior->ActivePageIndex() == 2) {
            wwTbl_parcelas->Cancel();
            wwDBGrid2->setFocus();
            return;
        }
        wwTbl_titulos->Cancel();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
    }
    NovoTitulo = false;
    bbtn_sair->setEnabled(!m_excedido);
    bbtn_exclui->setEnabled(true);
    vaiParaAcesso();
}

void TContas::bbtn_excluiClick() {
    switch (AbaInferior->ActivePageIndex()) {
    case 0:
        excluiTitulo();
        break;
    case 1:
        removeLancamentoBanco();
        break;
    default:
        excluiPagamento();
        break;
    }
}

// ---------------------------------------------------------------- Principal

void TContas::gravaPrincipal() {
    bde::Table& t = *wwTbl_titulos;
    // A title is found again by its partner and document: one without them is never stored.
    if (t.State() != bde::DataSetState::Browse) {
        const bool semParceiro = t.FieldByName(m_lado.campoParceiro).AsString().trimmed().isEmpty();
        if (semParceiro || campo("DOCUMENTO").trimmed().isEmpty()) {
            avisa(semParceiro ? m_lado.parceiroObrigatorio
                              : QStringLiteral("Identificação do Documento Obrigatório"));
            return;
        }
    }
    try {
        if (t.State() == bde::DataSetState::Browse) {
            if (t.IsEmpty()) return;
            t.Edit();
        }
        t.Post();
    } catch (const bde::EDatabaseError& e) {
        erro(e.message());
        return;
    }
    Navegador->setEnabled(true);
    bbtn_sair->setEnabled(!m_excedido);
    bbtn_exclui->setEnabled(true);
    NovoTitulo = false;
    Modo = QStringLiteral("OK");
    Anterior = Instantaneo_();
    vaiParaAcesso();
}

// ---------------------------------------------------------------- Bancos: the settlement through the bank

void TContas::gravaBancos() {
    bde::Table& t = *wwTbl_titulos;
    if (quantia(t, "VL_PAGTO").isZero() || !t.FieldByName(QStringLiteral("DT_PAGTO")).AsDate().isValid() ||
        textoDoCampo(t, "CTA_CORR").isEmpty() || textoDoCampo(t, "OPERACAO").isEmpty()) {
        avisa(QStringLiteral("Preencha todos os dados do Pagamento"));
        mostraInferior(1);
        DBEdit_nossonro->setFocus();
        return;
    }
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        bde::Transaction tr(*t.database());
        editaTitulo();
        if (t.FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger() == 0) {
            t.FieldByName(QStringLiteral("CTRL_LCTS"))
                .SetAsInteger(core::ProximoControle(*f.wwtbl_parametros, "0"));
            t.FieldByName(QStringLiteral("CTRL_LCT1"))
                .SetAsInteger(core::ProximoControle(*f.wwtbl_parametros, "1"));
        }
        t.FieldByName(QStringLiteral("VL_PAGTO")).SetValue(t.FieldByName(QStringLiteral("VALOR")).Value());
        t.FieldByName(QStringLiteral("VL_SALDO")).SetAsFloat(0);
        t.Post();
        Atual = Instantaneo_();
        Compara_vlrs();
        lancaBanco(false);
        tr.commit();
    } catch (...) {
        desfaz(std::current_exception());
        return;
    }
    Anterior = Instantaneo_();
    Modo = QStringLiteral("OK");
    Navegador->setEnabled(true);
    AbaInferior->tabBar()->setEnabled(true);
    vaiParaAcesso();
}

// The six postings of a settlement through the bank: the bank balance and movement of CTRL_LCTS, the cash
// leg of CONTA_CX under the same number and the cash entry of CONTA under CTRL_LCT1. What was posted before
// is read from the books themselves, so a second recording moves only the difference.
void TContas::lancaBanco(bool remover) {
    core::TT_Inicial& f = *core::T_Inicial;
    const Instantaneo& c = Atual;
    bde::Table& movBanco = *f.wwtbl_movbanc;
    movBanco.CheckBrowseMode();
    const bool lancado = c.CTRL_LCTS != 0 && movBanco.Locate(QStringLiteral("CTRL_LCTS"), {c.CTRL_LCTS});
    const Currency liquido = c.Liquido();
    LancamentoCaixa perna;
    perna.documento = c.DOCUMENTO;
    perna.mes = c.MES_FG;
    perna.ano = c.ANO_FG;
    LancamentoCaixa entrada = perna;
    // A title received through the bank enters the cash on CONTA and leaves it for the bank on CONTA_CX;
    // a title paid through the bank comes from the bank into the cash on CONTA_CX and leaves on CONTA.
    perna.sentido = sentidoDoPagamento(!m_lado.receber);
    entrada.sentido = sentidoDoPagamento(m_lado.receber);
    perna.historico = c.HISTO_CX;
    perna.complemento = c.COMPH_CX;
    entrada.historico = campo("HISTORICO");

    if (remover) {
        if (lancado) {
            // The amount taken off is the one the movement holds.
            core::AtualizaSaldoBanco(QStringLiteral("EXCLUSAO"), QString(), QString(), QDate(), Currency(),
                                     QString(), QString(), *f.wwtbl_opbanc, *f.wwtbl_parametros, movBanco,
                                     *f.wwtbl_saldocta);
            core::GravaMovBanco(movBanco, c.DOCUMENTO, c.BANCO, c.DT_PAGTO, c.AGENCIA, c.CTA_CORR, c.OPERACAO,
                                c.HIST_BANCO, c.CONTA_CX, c.HISTO_CX, c.COMPH_CX, QStringLiteral("EXCLUSAO"),
                                liquido, c.CTRL_LCTS, c.MES_FG, c.ANO_FG);
        }
        if (auto antes = achaCaixa({c.CTRL_LCTS}, QString())) perna.retira(*antes);
        if (auto antes = achaCaixa({c.CTRL_LCT1}, QString())) entrada.retira(*antes);
        return;
    }

    if (!lancado) {
        core::AtualizaSaldoBanco(QStringLiteral("INCLUSAO"), QString(), QString(), QDate(), Currency(),
                                 QString(), QString(), *f.wwtbl_opbanc, *f.wwtbl_parametros, *wwTbl_titulos,
                                 *f.wwtbl_saldocta);
    } else {
        const QString operacao = textoDoCampo(movBanco, "OPERACAO"), banco = textoDoCampo(movBanco, "BANCO"),
                      agencia = textoDoCampo(movBanco, "AGENCIA"), conta = textoDoCampo(movBanco, "CTA_CORR");
        const QDate data = movBanco.FieldByName(QStringLiteral("DATA")).AsDate();
        const Currency valor = quantia(movBanco, "VALOR");
        if (operacao != c.OPERACAO || banco != c.BANCO || agencia != c.AGENCIA || conta != c.CTA_CORR ||
            data != c.DT_PAGTO || valor != liquido)
            core::AtualizaSaldoBanco(QStringLiteral("ALTERACAO"), operacao, banco, data, valor, agencia,
                                     conta, *f.wwtbl_opbanc, *f.wwtbl_parametros, *wwTbl_titulos,
                                     *f.wwtbl_saldocta);
    }
    core::GravaMovBanco(movBanco, c.DOCUMENTO, c.BANCO, c.DT_PAGTO, c.AGENCIA, c.CTA_CORR, c.OPERACAO,
                        c.HIST_BANCO, c.CONTA_CX, c.HISTO_CX, c.COMPH_CX,
                        lancado ? QStringLiteral("ALTERACAO") : QStringLiteral("INCLUSAO"), liquido,
                        c.CTRL_LCTS, c.MES_FG, c.ANO_FG);
    perna.grava(achaCaixa({c.CTRL_LCTS}, QString()), c.CTRL_LCTS, c.CONTA_CX, c.DT_PAGTO, liquido);
    entrada.grava(achaCaixa({c.CTRL_LCT1}, QString()), c.CTRL_LCT1, c.CONTA, c.DT_PAGTO, liquido);
}

void TContas::removeLancamentoBanco() {
    if (campo("CTA_CORR").isEmpty() || campo("OPERACAO").isEmpty()) return;
    if (vcl::MessageDlg(QStringLiteral("Eliminar lançamento no Banco ?"), vcl::mtConfirmation,
                        vcl::mbYesNo) != vcl::mrYes)
        return;
    bde::Table& t = *wwTbl_titulos;
    bde::Table& p = *wwTbl_parcelas;
    Modo = QStringLiteral("EXCLUSAO");
    try {
        // The settlement is taken back as it was recorded.
        t.Cancel();
        Atual = Instantaneo_();
        bde::Transaction tr(*t.database());
        lancaBanco(true);
        QDate ultima;
        for (p.First(); !p.Eof(); p.Next())
            ultima = p.FieldByName(QStringLiteral("DT_PAGTO")).AsDate();
        t.Edit();
        QStringList vazios = {QStringLiteral("NOSSO_NRO"), QStringLiteral("BANCO"),
                              QStringLiteral("AGENCIA"),   QStringLiteral("OPERACAO"),
                              QStringLiteral("CTA_CORR"),  QStringLiteral("HIST_BANCO"),
                              QStringLiteral("CONTA_CX"),  QStringLiteral("HISTO_CX")};
        if (!m_lado.receber) vazios << QStringLiteral("COMPH_CX");
        for (const QString& nome : vazios)
            t.FieldByName(nome).Clear();
        for (const char* nome : {"VL_PAGTO", "VL_JUROS", "VL_DESCONTO"})
            t.FieldByName(QLatin1String(nome)).SetAsFloat(0);
        t.FieldByName(QStringLiteral("VL_SALDO")).SetValue(t.FieldByName(QStringLiteral("VALOR")).Value());
        if (ultima.isValid())
            t.FieldByName(QStringLiteral("DT_PAGTO")).SetAsDate(ultima);
        else
            t.FieldByName(QStringLiteral("DT_PAGTO")).Clear();
        t.Post();
        tr.commit();
    } catch (...) {
        Modo = QStringLiteral("OK");
        desfaz(std::current_exception());
        return;
    }
    preenche_labels();
    Modo = QStringLiteral("OK");
    Anterior = Instantaneo_();
    AbaInferior->tabBar()->setEnabled(!m_excedido);
}

// ---------------------------------------------------------------- Pagamentos

// The factor that converts the title's currency into reais for the second book, asked before anything is
// written; none when the currency is reais or has no index today, 0 when the typed value is refused.
std::optional<double> TContas::fatorDaMoeda() {
    const QString moeda = campo("MOEDA");
    if (moeda.isEmpty() || moeda == QLatin1String("REAIS")) return std::nullopt;
    const std::optional<double> indice = masterdata::IndicePorMoeda(moeda, win::Clock::today());
    if (!indice) return std::nullopt;
    const QString proposta = rtl::FormatFloat(QStringLiteral("###,###,##0.00"), *indice);
    QString digitado =
        vcl::InputBox(QStringLiteral("Valor da Moeda >>>") + moeda + QStringLiteral("<<<"),
                      QStringLiteral("Entre com o Valor para conversão em Reais (R$):"), proposta);
    digitado = digitado.trimmed().remove(QLatin1Char('.'));
    bool ok = false;
    const double fator = rtl::StrToFloat(digitado, &ok);
    if (!ok) return 0.0; // refused by the caller
    return fator;
}

void TContas::gravaPagamentos() {
    bde::Table& t = *wwTbl_titulos;
    bde::Table& p = *wwTbl_parcelas;
    const bool livros = segundoLivro();
    // A row the grid opened and nobody typed in is no payment.
    if (p.State() == bde::DataSetState::Insert && !p.Modified()) p.Cancel();
    if (livros && Recebimento_armazem->isChecked()) {
        QPointer<masterdata::TFDadosContas> dados =
            m_lado.receber ? vcl::CreateForm<masterdata::TFDadosContas>(this, wwTbl_titulos)
                           : vcl::CreateForm<masterdata::TFDadosContas1>(this, wwTbl_titulos, wwTbl_parcelas);
        dados->ShowModal();
        if (dados) dados->deleteLater();
    }
    const bool segundo = livros && Recebimento_caixa->isChecked();
    std::optional<double> fator;
    const QString moeda = campo("MOEDA");
    if (segundo) {
        fator = fatorDaMoeda();
        if (fator && *fator == 0.0) {
            avisa(QStringLiteral("Valor da moeda inválido. O lançamento no caixa não foi feito."));
            wwDBGrid2->setFocus();
            return;
        }
    }
    m_avisarExcesso = false;
    try {
        bde::Transaction tr(*t.database());
        // Posting the payment row recomputes the title's totals and its cash entry.
        if (p.State() != bde::DataSetState::Browse) {
            p.Post();
        } else if (!p.IsEmpty()) {
            p.Edit();
            p.Post();
        } else {
            atlz_pagamentos();
        }
        if (segundo) {
            editaTitulo();
            const Currency pago = quantia(t, "VL_PAGTO");
            const Currency valor = fator ? pago * *fator : pago;
            if (fator)
                t.FieldByName(QStringLiteral("VL_MOEDA")).SetAsFloat(valor.toDouble());
            else if (moeda.isEmpty() || moeda == QLatin1String("REAIS"))
                t.FieldByName(QStringLiteral("VL_MOEDA")).SetAsFloat(pago.toDouble());
            lancaSegundoLivro(valor);
        }
        if (t.State() != bde::DataSetState::Browse) t.Post();
        tr.commit();
    } catch (...) {
        desfaz(std::current_exception());
        return;
    }
    if (m_avisarExcesso) {
        avisaExcesso();
        return;
    }
    bde::Table* ajustes = core::T_Inicial->T_AjusteSist;
    if (m_lado.receber && ajustes->Active() && !ajustes->IsEmpty() &&
        ajustes->FieldByName(QStringLiteral("EmiteRec")).AsBoolean() &&
        vcl::MessageDlg(QStringLiteral("Emitir RECIBO?"), vcl::mtConfirmation, vcl::mbYesNo) == vcl::mrYes)
        EmiteRecibo();
    vaiParaAcesso();
}

// The second cash book holds one entry per title: its payments converted into reais, dated on the first
// payment and kept under the number of the title's last payment row.
void TContas::lancaSegundoLivro(rtl::Currency valor) {
    bde::Table& p = *wwTbl_parcelas;
    QList<int> controles;
    QDate primeira;
    int ultimo = 0;
    for (p.First(); !p.Eof(); p.Next()) {
        if (!primeira.isValid()) primeira = p.FieldByName(QStringLiteral("DT_PAGTO")).AsDate();
        ultimo = p.FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger();
        controles << ultimo;
    }
    LancamentoCaixa l;
    l.sentido = sentidoDoPagamento(m_lado.receber);
    l.livro = campo("AUXILIAR").isEmpty() ? QStringLiteral("1") : campo("AUXILIAR");
    l.documento = campo("DOCUMENTO");
    l.historico = m_lado.receber ? campo("HISTORICO") : campo("HISTO_CX");
    l.complemento = m_lado.receber ? QString() : campo("COMPH_CX");
    l.mes = wwTbl_titulos->FieldByName(QStringLiteral("MES_FG")).AsInteger();
    l.ano = wwTbl_titulos->FieldByName(QStringLiteral("ANO_FG")).AsInteger();
    l.grava(achaCaixa(controles, l.livro), ultimo, campo("CONTA"), primeira, valor);
}

// A payment row's post, its totals and its cash entry are one transaction, begun here and finished after
// the post (or undone when the post fails).
void TContas::antesDePostarParcela() {
    if (m_emAtualizacao) return;
    bde::Table& p = *wwTbl_parcelas;
    if (!p.FieldByName(QStringLiteral("DT_PAGTO")).AsDate().isValid())
        throw bde::EDatabaseError(QStringLiteral("Field 'DT_PAGTO' must have a value."));
    bde::Database& db = *p.database();
    m_externa = db.transactionDepth() > 0;
    db.begin();
    ++m_pendente;
    QTimer::singleShot(0, this, [this] { descartaPendente(); });
}

void TContas::depoisDePostarParcela() {
    if (m_emAtualizacao || m_pendente == 0) return;
    bde::Database& db = *wwTbl_parcelas->database();
    const bool externa = m_externa;
    if (!externa) m_avisarExcesso = false;
    try {
        atlz_pagamentos();
        db.commit();
        --m_pendente;
    } catch (...) {
        const std::exception_ptr falha = std::current_exception();
        db.rollback();
        --m_pendente;
        // Inside a recording the recording gives up; from the grid the row is simply not kept.
        if (externa) std::rethrow_exception(falha);
        desfaz(falha);
        return;
    }
    if (!externa && m_avisarExcesso) avisaExcesso();
}

void TContas::descartaPendente() {
    if (m_pendente == 0) return;
    bde::Database& db = *wwTbl_parcelas->database();
    while (m_pendente > 0) {
        db.rollback();
        --m_pendente;
    }
    try {
        wwTbl_titulos->Refresh();
        wwTbl_parcelas->Refresh();
    } catch (const bde::EDatabaseError&) {
    }
}

void TContas::avisaExcesso() {
    avisa(QStringLiteral("Pagamentos excederam valor da Conta. Verifique !!!"));
    m_avisarExcesso = false;
    wwDBGrid2->setFocus();
}

// The title's totals from its payment rows, and the one cash entry that holds them: their net total, dated
// on the last row's payment and kept under the number of the last row. The entry is found through the
// rows' own numbers, never by document.
void TContas::atlz_pagamentos() {
    if (m_emAtualizacao) return;
    QScopedValueRollback<bool> guarda(m_emAtualizacao, true);
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& p = *wwTbl_parcelas;
    bde::Table& t = *wwTbl_titulos;
    const qint64 atual = p.IsEmpty() ? 0 : p.CurrentRow().id;
    p.DisableControls();
    struct Religa {
        bde::Table& p;
        ~Religa() { p.EnableControls(); }
    } religa{p};
    Currency pago, juros, descontos;
    QDate ultima;
    int ultimo = 0;
    QList<int> controles;
    for (p.First(); !p.Eof(); p.Next()) {
        if (p.FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger() == 0) {
            const int numero = core::ProximoControle(*f.wwtbl_parametros, QStringLiteral("0"));
            p.Edit();
            p.FieldByName(QStringLiteral("CTRL_LCTS")).SetAsInteger(numero);
            p.Post();
        }
        pago += quantia(p, "VL_PARC");
        juros += quantia(p, "VL_JUROS");
        descontos += quantia(p, "VL_DESCONTO");
        ultima = p.FieldByName(QStringLiteral("DT_PAGTO")).AsDate();
        ultimo = p.FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger();
        controles << ultimo;
    }
    lancaEntradaCaixa(controles + m_controlesRemovidos, ultimo, ultima, pago + juros - descontos, pago);
    m_controlesRemovidos.clear();

    editaTitulo();
    t.FieldByName(QStringLiteral("VL_PAGTO")).SetAsFloat(pago.toDouble());
    t.FieldByName(QStringLiteral("VL_JUROS")).SetAsFloat(juros.toDouble());
    t.FieldByName(QStringLiteral("VL_DESCONTO")).SetAsFloat(descontos.toDouble());
    const Currency saldo = quantia(t, "VALOR") - pago;
    t.FieldByName(QStringLiteral("VL_SALDO")).SetAsFloat(saldo.toDouble());
    if (ultima.isValid())
        t.FieldByName(QStringLiteral("DT_PAGTO")).SetAsDate(ultima);
    else
        t.FieldByName(QStringLiteral("DT_PAGTO")).Clear();
    t.Post();
    travaPorExcesso(saldo.isNegative());
    if (saldo.isNegative()) m_avisarExcesso = true;
    Modo = QStringLiteral("OK");
    if (atual != 0) p.GotoRowId(atual);
}

void TContas::lancaEntradaCaixa(const QList<int>& controles, int ultimo, const QDate& data,
                                rtl::Currency liquido, rtl::Currency pago) {
    LancamentoCaixa l;
    l.sentido = sentidoDoPagamento(m_lado.receber);
    l.documento = campo("DOCUMENTO");
    l.historico = campo("HISTORICO");
    l.mes = wwTbl_titulos->FieldByName(QStringLiteral("MES_FG")).AsInteger();
    l.ano = wwTbl_titulos->FieldByName(QStringLiteral("ANO_FG")).AsInteger();
    if (segundoLivro()) {
        // The second book's entry is written by the page's recording; a removed payment takes it away
        // until then.
        if (m_controlesRemovidos.isEmpty()) return;
        l.livro = campo("AUXILIAR").isEmpty() ? QStringLiteral("1") : campo("AUXILIAR");
        if (auto antes = achaCaixa(controles, l.livro)) l.retira(*antes);
        return;
    }
    const QString conta = pago.isZero() || pago.isNegative() ? QString() : campo("CONTA");
    l.grava(achaCaixa(controles, QString()), ultimo, conta, data, liquido);
}

// Before a payment row goes: its number is kept, so that the title's cash entry is still found after it.
void TContas::removePagamento() {
    bde::Table& p = *wwTbl_parcelas;
    const qint64 linha = p.CurrentRow().id;
    for (p.First(); !p.Eof(); p.Next())
        m_controlesRemovidos << p.FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger();
    p.GotoRowId(linha); // the row to delete is the current one
}

bool TContas::confirmaExclusao(const QString& pergunta) {
    if (vcl::MessageDlg(pergunta, vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) return false;
    if (!m_lado.receber) return true;
    core::T_Inicial->SenhaConfirmada = false;
    return core::ConfirmaSupervisor(this, kSenhaExclusao);
}

QString TContas::detalheDoLog() const {
    return campo("DOCUMENTO") + QLatin1Char(' ') + campo(m_lado.campoNome.toLatin1().constData()) +
           QLatin1Char(' ') +
           rtl::FormatFloat(QStringLiteral("###,##0.00"),
                            wwTbl_titulos->FieldByName(QStringLiteral("VALOR")).AsFloat());
}

void TContas::excluiPagamento() {
    bde::Table& p = *wwTbl_parcelas;
    bde::Table& t = *wwTbl_titulos;
    if (p.State() == bde::DataSetState::Insert) {
        p.Cancel();
        wwDBGrid2->setFocus();
        return;
    }
    if (p.IsEmpty()) {
        wwDBGrid2->setFocus();
        return;
    }
    const bool confirmou = confirmaExclusao(QStringLiteral("Confirma Exclusão do Pagamento ?"));
    if (confirmou) {
        m_avisarExcesso = false;
        try {
            p.Cancel();
            bde::Transaction tr(*t.database());
            if (m_lado.receber)
                core::T_Inicial->GeraLog(
                    core::T_Inicial->Administradores->FieldByName(QStringLiteral("NOME")).AsString(),
                    QStringLiteral("Exclusão Pagamento"), detalheDoLog());
            p.Delete();
            tr.commit();
        } catch (...) {
            desfaz(std::current_exception());
        }
        if (m_avisarExcesso) {
            avisaExcesso();
            return;
        }
    }
    wwDBGrid2->setFocus();
}

void TContas::excluiTitulo() {
    bde::Table& t = *wwTbl_titulos;
    bde::Table& p = *wwTbl_parcelas;
    if (t.IsEmpty() && t.State() == bde::DataSetState::Browse) return;
    if (confirmaExclusao(QStringLiteral("Confirma Exclusão da Conta ?"))) {
        try {
            bde::Transaction tr(*t.database());
            if (t.State() == bde::DataSetState::Insert) {
                t.Cancel(); // a title never recorded has nothing else to take back
            } else {
                p.Cancel();
                t.Cancel();
                if (m_lado.receber) {
                    core::T_Inicial->GeraLog(
                        core::T_Inicial->Administradores->FieldByName(QStringLiteral("NOME")).AsString(),
                        QStringLiteral("Exclusão Contas a Receber"), detalheDoLog());
                    core::T_Inicial->SenhaDigitada.clear();
                }
                // Its payments go first, with their cash entry; then its bank settlement; then the title.
                while (!p.IsEmpty()) {
                    p.First();
                    p.Delete();
                }
                if (!campo("CTA_CORR").isEmpty() && !campo("OPERACAO").isEmpty()) {
                    Atual = Instantaneo_();
                    lancaBanco(true);
                }
                t.Delete();
            }
            tr.commit();
        } catch (...) {
            desfaz(std::current_exception());
        }
        travaPorExcesso(false);
        NovoTitulo = false;
        Modo = QStringLiteral("OK");
    }
    vaiParaAcesso();
}

} // namespace finance
