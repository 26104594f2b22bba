#include "BemaVend.h"

#include "BemaVendRotinas.h"
#include "OpcoesTEF.h"
#include "SelecionaCartao.h"
#include "TelaOK.h"
#include "core/Auto0000.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/tef/TEF.h"
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace counter {

namespace telatef {

constexpr int kLarguraLinha = 48;
constexpr int kCopias = 2;
constexpr int kLinhasEntreVias = 8;

const QString kNaoAtivo = QStringLiteral("TEF não está ativo ");
const QString kProblemas = QStringLiteral("Problemas na Transmissão/Validação TEF!");
const QString kImpressora = QStringLiteral("Impressora não responde.\r   Tentar novamente ?");
const QString kPagamentoCancelado = QStringLiteral(
    "Não foi possível imprimir o comprovante do cartão.\rO pagamento com cartão foi CANCELADO e a venda "
    "NÃO está paga: receba de outra forma.");

// A voucher line as printed: at least 48 columns, a longer one unchanged.
QString linhaComprovante(const QString& linha) {
    return linha.leftJustified(kLarguraLinha, QLatin1Char(' '));
}

bool ehSchalter(const QString& modelo) {
    return modelo.left(8) == QLatin1String("Schalter");
}

// How a model prints the voucher once more, whole, outside its linked receipt: the management report of
// the component (one text per line; the Schalter's opened empty, its lines as a receipt's), the MFD report
// of the Elgin and the MP-2100 (their libraries' own; the component's report prints nothing on them), or,
// on the models without a report the screen can open (Sweda ST120, Epson), a new linked receipt of the
// coupon.
enum class Reemissao { Gerencial, Schalter, GerencialElgin, GerencialBematech, Vinculado };

Reemissao reemissaoDo(const QString& modelo) {
    if (ehSchalter(modelo)) return Reemissao::Schalter;
    if (modelo == QLatin1String("Elgin")) return Reemissao::GerencialElgin;
    if (modelo == QLatin1String("Bematech 2100")) return Reemissao::GerencialBematech;
    if (modelo == QLatin1String("Sweda ST120") || modelo == QLatin1String("Epson"))
        return Reemissao::Vinculado;
    return Reemissao::Gerencial;
}

// One card-payment operation at a time: a click on "TEF" or a closing while another one waits for the
// client or the printer does nothing.
class OcupaTEF {
public:
    explicit OcupaTEF(bool& flag) : m_flag(flag), m_livre(!flag) { m_flag = true; }
    ~OcupaTEF() {
        if (m_livre) m_flag = false;
    }
    OcupaTEF(const OcupaTEF&) = delete;
    OcupaTEF& operator=(const OcupaTEF&) = delete;
    bool livre() const { return m_livre; }

private:
    bool& m_flag;
    bool m_livre;
};

} // namespace telatef

using namespace telatef;

void TVenda_balcao::iniciaTEF() {
    TEF1 = new tef::TTEF(this);
    TEF1->setObjectName(QStringLiteral("TEF1"));
    TEF1->SetRede(0);
    TEF1->SetAutoGP(0);
    for (auto [painel, botao, nome] : {std::tuple{PTEF, &SpeedButton9, "SpeedButton9"},
                                       std::tuple{PTEF2, &SpeedButton15, "SpeedButton15"}}) {
        *botao = new QPushButton(QStringLiteral("X"), painel);
        (*botao)->setObjectName(QLatin1String(nome));
        (*botao)->setAutoDefault(false);
        if (auto* lay = qobject_cast<QVBoxLayout*>(painel->layout()))
            lay->insertWidget(0, *botao, 0, Qt::AlignRight);
        connect(*botao, &QPushButton::clicked, this, [this] { SpeedButton9Click(); });
    }
    connect(SpeedButton8, &QPushButton::clicked, this, [this] { SpeedButton8Click(); });

    PEsperaTEF = new QFrame(this);
    PEsperaTEF->setObjectName(QStringLiteral("PEsperaTEF"));
    PEsperaTEF->setFrameShape(QFrame::Panel);
    PEsperaTEF->setAutoFillBackground(true);
    auto* lay = new QHBoxLayout(PEsperaTEF);
    lay->addWidget(new QLabel(QStringLiteral("Aguardando a resposta do TEF..."), PEsperaTEF));
    BtnEncerraEsperaTEF = new QPushButton(QStringLiteral("&Encerrar Espera"), PEsperaTEF);
    BtnEncerraEsperaTEF->setObjectName(QStringLiteral("BtnEncerraEsperaTEF"));
    BtnEncerraEsperaTEF->setAutoDefault(false);
    lay->addWidget(BtnEncerraEsperaTEF);
    connect(BtnEncerraEsperaTEF, &QPushButton::clicked, this, [this] { m_esperaEncerrada = true; });
    PEsperaTEF->hide();
}

// ---------------------------------------------------------------- screen helpers

double TVenda_balcao::totalVendaTEF() const {
    return wwtbl_vendas->Active() ? wwtbl_vendas->FieldByName(QStringLiteral("TOT_NOTA")).AsFloat() : 0.0;
}

void TVenda_balcao::paineisTEF(bool mostra) {
    for (QFrame* p : {PTEF, PTEF2}) {
        p->setVisible(mostra);
        if (mostra) {
            p->adjustSize();
            p->raise();
        }
    }
}

void TVenda_balcao::SpeedButton9Click() {
    paineisTEF(false);
}

void TVenda_balcao::linhaNaTela(const QString& linha) {
    for (QListWidget* lb : {ListBox1, ListBox2}) {
        lb->addItem(linha);
        lb->setCurrentRow(lb->count() - 1);
    }
}

void TVenda_balcao::primeiraLinhaTEF() {
    for (QListWidget* lb : {ListBox1, ListBox2})
        if (lb->count() > 0) lb->setCurrentRow(0);
}

void TVenda_balcao::mensagemTEF(const QString& l1, const QString& l2, const QString& l3, const QString& l4) {
    LMens1->setText(l1);
    LMens2->setText(l2);
    LMens3->setText(l3);
    LMens4->setText(l4);
    PMens->show();
    PMens->adjustSize();
    PMens->raise();
}

void TVenda_balcao::fechaVinculadoTEF() {
    if (!m_vinculadoAberto) return;
    m_vinculadoAberto = false;
    core::T_Inicial->PrgFisc1->FechaComprovanteNaoFiscalVinculado();
}

void TVenda_balcao::SelecionaCartao() {
    QPointer<TFSelecionaCartao> dlg = new TFSelecionaCartao(this);
    dlg->ShowModal();
    if (dlg && dlg->RedeTEF >= 0) RedeTEF = dlg->RedeTEF;
    QApplication::setActiveWindow(window());
}

// ---------------------------------------------------------------- waits

// The printer's status until it answers or the operator stops asking.
TVenda_balcao::ImpressoraTEF TVenda_balcao::impressoraTEF() {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    bool falhou = false;
    for (;;) {
        vcl::ProcessMessages();
        if (prg.StatusImpressora()) return falhou ? ImpressoraTEF::Voltou : ImpressoraTEF::Pronta;
        falhou = true;
        if (vcl::MessageDlg(kImpressora, vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes)
            return ImpressoraTEF::Desistiu;
    }
}

// A line the printer did not take: the same question as a printer that does not answer.
TVenda_balcao::ImpressoraTEF TVenda_balcao::falhaLinhaTEF() {
    if (vcl::MessageDlg(kImpressora, vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes)
        return ImpressoraTEF::Desistiu;
    return impressoraTEF() == ImpressoraTEF::Desistiu ? ImpressoraTEF::Desistiu : ImpressoraTEF::Voltou;
}

bool TVenda_balcao::imprimeLinhaTEF(const QString& linha, bool gerencial) {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    prg.SetExecuted(true);
    if (gerencial)
        prg.RelatorioGerencial(linha);
    else
        prg.UsaComprovanteNaoFiscalVinculado(linha);
    return prg.Executed();
}

// Waits for the client's reply on timers, the screen working meanwhile. The operator may end the wait, and
// it ends by itself after the limit; either way nothing was approved.
TVenda_balcao::RespostaTEF TVenda_balcao::aguardaRespostaTEF() {
    m_esperaEncerrada = false;
    PEsperaTEF->adjustSize();
    PEsperaTEF->move(qMax(0, (width() - PEsperaTEF->width()) / 2),
                     qMax(0, (height() - PEsperaTEF->height()) / 2));
    PEsperaTEF->show();
    PEsperaTEF->raise();
    TEF1->ExibeGerenciador(true);
    QPointer<TVenda_balcao> viva(this);
    QElapsedTimer relogio;
    relogio.start();
    bool pronta = false;
    for (;;) {
        pronta = TEF1->RespostaPronta();
        if (!viva) return RespostaTEF::Encerrada;
        // A screen closed meanwhile has nobody left to end the wait.
        if (!isVisible()) m_esperaEncerrada = true;
        if (pronta || m_esperaEncerrada || relogio.elapsed() >= TEF1->Tempos().limiteRespostaMs) break;
    }
    PEsperaTEF->hide();
    QString status;
    // A reply that came as the wait ended is read all the same, so that its cancellation names it.
    if (pronta) TEF1->LeResposta(status);
    if (m_esperaEncerrada || !pronta) return RespostaTEF::Encerrada;
    return TEF1->RespondeAoPedido() ? RespostaTEF::Lida : RespostaTEF::Alheia;
}

// ---------------------------------------------------------------- pending transactions

namespace {
// The voucher of a closed coupon being printed: the sale's control number, the coupon and the amount.
const QString kMarcaVinculadoTEF = QStringLiteral("VinculadoTEF.txt");
} // namespace

// The coupon was closed and paid by card, and the client's approval waits for the voucher: the stop came
// while it printed. The receipt the printer may hold open is closed, the voucher printed once more whole
// as a report, and the approval confirmed, so that the sale stands paid with its voucher. A voucher that
// cannot be printed cancels the transaction, and the cashier is told the sale is not paid.
void TVenda_balcao::RetomaVinculadoTEF() {
    const std::optional<QStringList> marca = LeMarca(kMarcaVinculadoTEF);
    if (!marca) return;
    OcupaTEF ocupa(m_tefOcupado);
    if (!ocupa.livre()) return;
    const double total = marca->value(2).trimmed().toDouble();
    m_vinculadoAberto = true;
    fechaVinculadoTEF();
    for (int rede : {0, 1}) {
        TEF1->SetRede(rede);
        if (!TEF1->VerificaAtivo() || !TEF1->RespostaPronta()) continue;
        QString status;
        TEF1->LeResposta(status);
        // Another transaction's reply is left to the pending check.
        if (TEF1->Status() != QLatin1String("0") || std::abs(TEF1->Valor() - total) > 0.005) continue;
        paineisTEF(true);
        if (impressoraTEF() != ImpressoraTEF::Desistiu && ReemiteTEF()) {
            TEF1->Confirma();
            TEF1->ApagaResposta();
            paineisTEF(false);
        } else {
            cancelaPagamentoTEF();
        }
        break;
    }
    TEF1->SetRede(RedeTEF);
    ApagaMarca(kMarcaVinculadoTEF);
}

bool TVenda_balcao::VerificaTEF_Pendente() {
    OcupaTEF ocupa(m_tefOcupado);
    return ocupa.livre() && verificaPendente();
}

bool TVenda_balcao::verificaPendente() {
    bool cancelou = false;
    for (int rede : {0, 1}) {
        TEF1->SetRede(rede);
        if (!TEF1->VerificaAtivo() || !TEF1->RespostaPronta()) continue;
        fechaVinculadoTEF();
        QString status;
        TEF1->LeResposta(status);
        const double valor = TEF1->Valor();
        mensagemTEF(QStringLiteral("Transação Cancelada"), QStringLiteral("Documento Nro: ") + TEF1->NSU(),
                    QStringLiteral("Rede: ") + TEF1->NomeRede(),
                    valor != 0 ? QStringLiteral("Valor: R$ ") +
                                     rtl::FormatFloat(QStringLiteral("#,###,##0.00"), valor)
                               : QString());
        TEF1->NaoConfirma();
        TEF1->ApagaResposta();
        cancelou = true;
    }
    return cancelou;
}

// The voucher of a closed coupon could not be printed: the transaction is cancelled and the operator told
// that the sale is not paid.
void TVenda_balcao::cancelaPagamentoTEF() {
    paineisTEF(false);
    verificaPendente();
    ApagaMarca(kMarcaVinculadoTEF);
    TEFAprovado = false;
    vcl::MessageDlg(kPagamentoCancelado, vcl::mtWarning, vcl::mbOK);
}

// ---------------------------------------------------------------- sale

void TVenda_balcao::ValidaTEF() {
    OcupaTEF ocupa(m_tefOcupado);
    if (!ocupa.livre()) return;
    validaTEF();
}

void TVenda_balcao::validaTEF() {
    TEFAprovado = false;
    TEF1->SetRede(RedeTEF);
    if (!TEF1->EnviaTransacao(0, totalVendaTEF())) {
        vcl::ShowMessage(kNaoAtivo);
        return;
    }
    const RespostaTEF r = aguardaRespostaTEF();
    if (!TEF1->Mensagem().isEmpty()) {
        TEF1->ExibeGerenciador(false);
        Bar->showMessage(TEF1->Mensagem());
    }
    // Only the answer to this request, for this amount, approves the sale.
    if (r == RespostaTEF::Lida && TEF1->Status() == QLatin1String("0")) {
        TEFAprovado = true;
        return;
    }
    paineisTEF(false);
    vcl::ShowMessage(kProblemas);
    TEF1->NaoConfirma();
    TEF1->ApagaResposta();
}

// Both copies of the voucher, line by line with the printer asked before each, the pause between them.
// Pronta: all printed; Voltou: the printer failed and the operator chose to go on; Desistiu: gave up.
TVenda_balcao::ImpressoraTEF TVenda_balcao::imprimeCopiasTEF(bool gerencial) {
    for (int copia = 1; copia <= kCopias; ++copia) {
        ListBox1->clear();
        ListBox2->clear();
        for (int i = 1; i <= TEF1->QtdLinhas(); ++i) {
            const QString linha = linhaComprovante(TEF1->Linhas(i));
            linhaNaTela(linha);
            vcl::ProcessMessages();
            if (const ImpressoraTEF e = impressoraTEF(); e != ImpressoraTEF::Pronta) return e;
            if (!imprimeLinhaTEF(linha, gerencial)) return falhaLinhaTEF();
        }
        if (copia == kCopias) break;
        if (const ImpressoraTEF e = impressoraTEF(); e != ImpressoraTEF::Pronta) return e;
        for (int i = 0; i < kLinhasEntreVias; ++i)
            if (!imprimeLinhaTEF(QString(kLarguraLinha, QLatin1Char(' ')), gerencial)) return falhaLinhaTEF();
        QPointer<TTelaOK> pausa = new TTelaOK(this);
        pausa->ShowModal();
        QApplication::setActiveWindow(window());
    }
    primeiraLinhaTEF();
    return ImpressoraTEF::Pronta;
}

bool TVenda_balcao::ContinuaTEF() {
    OcupaTEF ocupa(m_tefOcupado);
    return ocupa.livre() && continuaTEF();
}

bool TVenda_balcao::continuaTEF() {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    paineisTEF(true);
    if (impressoraTEF() == ImpressoraTEF::Desistiu) {
        cancelaPagamentoTEF();
        return false;
    }
    const QString modelo = impressora();
    const QString coo = wwtbl_vendas->FieldByName(QStringLiteral("NRO_NOTA")).AsString();
    const double total = totalVendaTEF();
    // Down before the receipt opens: a stop while it prints leaves the mark for the next start.
    GravaMarca(kMarcaVinculadoTEF, {wwtbl_vendas->FieldByName(QStringLiteral("CONTROLE")).AsString(), coo,
                                    QString::number(total, 'f', 2)});
    if (modelo == QLatin1String("Daruma") || modelo == QLatin1String("Daruma2"))
        prg.AbreVinculadoDaruma(coo, rtl::FormatFloat(QStringLiteral("####0.00"), total));
    else if (ehSchalter(modelo))
        prg.AbreVinculadoSchalter(
            coo, QStringLiteral("03"),
            rtl::FormatFloat(QStringLiteral("#######0.00"), total).remove(QLatin1Char(',')));
    else
        prg.AbreComprovanteNaoFiscalVinculado(FormaCartaoDoModelo(modelo), coo,
                                              rtl::FormatFloat(QStringLiteral("####0.00"), total));
    m_vinculadoAberto = true;

    switch (imprimeCopiasTEF(false)) {
    case ImpressoraTEF::Desistiu:
        cancelaPagamentoTEF();
        return false;
    case ImpressoraTEF::Voltou:
        // The printer came back mid-voucher: the voucher once more, whole, as a report.
        fechaVinculadoTEF();
        if (!ReemiteTEF()) {
            cancelaPagamentoTEF();
            return false;
        }
        break;
    case ImpressoraTEF::Pronta:
        // Not confirmed before the printer has closed the voucher.
        if (impressoraTEF() == ImpressoraTEF::Desistiu) {
            cancelaPagamentoTEF();
            return false;
        }
        fechaVinculadoTEF();
        break;
    }
    TEF1->Confirma();
    TEF1->ApagaResposta();
    ApagaMarca(kMarcaVinculadoTEF);
    paineisTEF(false);
    return true;
}

void TVenda_balcao::GeraTEF() {
    if (impressoraTEF() == ImpressoraTEF::Desistiu) return;
    validaTEF();
    if (TEFAprovado) continuaTEF();
}

bool TVenda_balcao::ReemiteTEF() {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    const QString modelo = impressora();
    const Reemissao como = reemissaoDo(modelo);
    // The libraries that answer each call say whether the report opened; the others are taken at their word.
    prg.SetExecuted(true);
    switch (como) {
    case Reemissao::Schalter:
        prg.RelatorioGerencial(QString());
        break;
    case Reemissao::GerencialElgin:
        prg.AbreGerencialElgin(QStringLiteral("01"));
        break;
    case Reemissao::GerencialBematech:
        prg.AbreGerencialBematech(QStringLiteral("01"));
        break;
    case Reemissao::Vinculado:
        prg.AbreComprovanteNaoFiscalVinculado(FormaCartaoDoModelo(modelo), QString(),
                                              rtl::FormatFloat(QStringLiteral("####0.00"), TEF1->Valor()));
        break;
    case Reemissao::Gerencial:
        break;
    }
    bool impresso = prg.Executed();
    for (int i = 1; i <= TEF1->QtdLinhas(); ++i) {
        const QString linha = linhaComprovante(TEF1->Linhas(i));
        linhaNaTela(linha);
        vcl::ProcessMessages();
        prg.SetExecuted(true);
        switch (como) {
        case Reemissao::Gerencial:
            prg.RelatorioGerencial(linha);
            break;
        case Reemissao::Schalter:
        case Reemissao::Vinculado:
            prg.UsaComprovanteNaoFiscalVinculado(linha);
            break;
        case Reemissao::GerencialElgin:
            prg.UsaGerencialElgin(linha);
            break;
        case Reemissao::GerencialBematech:
            prg.UsaGerencialBematech(linha);
            break;
        }
        impresso = prg.Executed() && impresso;
    }
    primeiraLinhaTEF();
    prg.SetExecuted(true);
    switch (como) {
    case Reemissao::Gerencial:
    case Reemissao::Schalter:
        prg.FechaRelatorioGerencial();
        break;
    case Reemissao::GerencialElgin:
        prg.FechaGerencialElgin();
        break;
    case Reemissao::GerencialBematech:
        prg.FechaGerencialBematech();
        break;
    case Reemissao::Vinculado:
        prg.FechaComprovanteNaoFiscalVinculado();
        break;
    }
    return prg.Executed() && impresso;
}

// ---------------------------------------------------------------- balance, administrative, cheque

// Waits for the reply of the request just sent and shows the client's message in PMens. True when an
// approved reply to this request brought a voucher to print (the voucher panels are then shown, empty);
// otherwise the reply is removed, cancelled first when it answers something else or came too late.
bool TVenda_balcao::respostaComComprovante() {
    const RespostaTEF r = aguardaRespostaTEF();
    activateWindow();
    if (r != RespostaTEF::Lida) {
        TEF1->NaoConfirma();
        TEF1->ApagaResposta();
        return false;
    }
    const bool comComprovante = TEF1->Status() == QLatin1String("0") && TEF1->QtdLinhas() > 0;
    if (!TEF1->Mensagem().isEmpty()) {
        fechaVinculadoTEF();
        TEF1->ExibeGerenciador(false);
        mensagemTEF(comComprovante ? QStringLiteral("Aguarde a Impressão do Comprovante") : TEF1->Mensagem());
    }
    if (comComprovante) {
        paineisTEF(true);
        ListBox1->clear();
        ListBox2->clear();
        return true;
    }
    LMens1->clear();
    TEF1->ApagaResposta();
    return false;
}

void TVenda_balcao::GeraSaldo() {
    TEF1->SetRede(RedeTEF);
    if (!TEF1->VerificaAtivo() || !TEF1->EnviaTransacao(0, totalVendaTEF()) || !respostaComComprovante())
        return;
    if (impressoraTEF() == ImpressoraTEF::Desistiu || !ReemiteTEF()) {
        paineisTEF(false);
        verificaPendente();
        return;
    }
    paineisTEF(false);
    TEF1->Confirma();
    TEF1->ApagaResposta();
    LMens1->setText(QStringLiteral("Comprovante Impresso!"));
}

TVenda_balcao::ImpressoraTEF TVenda_balcao::imprimeAdmTEF() {
    if (!ehSchalter(impressora())) return imprimeCopiasTEF(true);
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    if (impressoraTEF() == ImpressoraTEF::Desistiu) return ImpressoraTEF::Desistiu;
    prg.RelatorioGerencial(QString());
    ListBox1->clear();
    ListBox2->clear();
    for (int i = 1; i <= TEF1->QtdLinhas(); ++i) {
        const QString linha = linhaComprovante(TEF1->Linhas(i));
        linhaNaTela(linha);
        if (impressoraTEF() == ImpressoraTEF::Desistiu) return ImpressoraTEF::Desistiu;
        prg.UsaComprovanteNaoFiscalVinculado(linha);
    }
    return ImpressoraTEF::Pronta;
}

void TVenda_balcao::GeraAdm() {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    TEF1->SetRede(RedeTEF);
    if (!TEF1->VerificaAtivo() || !TEF1->EnviaAdministrativo() || !respostaComComprovante()) return;
    if (impressoraTEF() == ImpressoraTEF::Desistiu) {
        paineisTEF(false);
        verificaPendente();
        return;
    }
    fechaVinculadoTEF();
    // A printer that fails and comes back gets the voucher again from its first line.
    for (ImpressoraTEF e = imprimeAdmTEF(); e != ImpressoraTEF::Pronta; e = imprimeAdmTEF()) {
        if (e == ImpressoraTEF::Desistiu) {
            paineisTEF(false);
            verificaPendente();
            return;
        }
        prg.FechaRelatorioGerencial();
    }
    prg.FechaRelatorioGerencial();
    paineisTEF(false);
    TEF1->Confirma();
    TEF1->ApagaResposta();
    LMens1->setText(QStringLiteral("Comprovante Impresso!"));
}

void TVenda_balcao::GeraCheques() {
    TEF1->SetRede(1);
    if (!TEF1->EnviaTransacao(1, totalVendaTEF())) {
        vcl::ShowMessage(kNaoAtivo);
        return;
    }
    const RespostaTEF r = aguardaRespostaTEF();
    if (r != RespostaTEF::Lida) {
        TEF1->NaoConfirma();
        TEF1->ApagaResposta();
        return;
    }
    // The query prints nothing; its reply stays for the next pending check.
    if (TEF1->Status() == QLatin1String("0"))
        mensagemTEF(QStringLiteral("Cheque:") +
                    rtl::FormatFloat(QStringLiteral("###,##0.00"), totalVendaTEF()));
}

// ---------------------------------------------------------------- menu

void TVenda_balcao::SpeedButton8Click() {
    OcupaTEF ocupa(m_tefOcupado);
    if (!ocupa.livre()) return;
    OpcaoTEF = 99;
    SelecionaCartao();
    verificaPendente();
    QPointer<TOpcoesTEF> opcoes = new TOpcoesTEF(this);
    opcoes->ShowModal();
    if (opcoes) OpcaoTEF = opcoes->OpcaoTEF;
    QApplication::setActiveWindow(window());
    switch (OpcaoTEF) {
    case 1:
        GeraTEF();
        break;
    case 2:
        GeraAdm();
        break;
    case 3:
        GeraCheques();
        break;
    case 4:
        GeraSaldo();
        break;
    default:
        break;
    }
}

} // namespace counter
