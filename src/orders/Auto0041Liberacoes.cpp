// What on an order needs somebody with more rights than the clerk: a discount above the product group's
// limit, a customer with overdue titles or marks on the register, another price column; and the
// supervisor's release of an order that a nota screen on another workstation waits for.
#include "Auto0041.h"

#include "AutorizaPreco.h"
#include "PedidoRotinas.h"
#include "TelaSenha.h"
#include "core/Auto0000.h"
#include "core/TelaVerificaSenha.h"
#include "core/VerSenha.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <cmath>

namespace orders {

namespace {

// Up to this discount the first approver decides; above it the senior one.
constexpr double kDescontoDoAprovador = 6.0;

const QString& grupoDeLiberacao() {
    static const QString grupo = QStringLiteral("Senha de Liberação:");
    return grupo;
}

bool registrado(const QString& usuario) {
    return !usuario.isEmpty() && core::UsuarioCadastrado(usuario);
}

} // namespace

// Back to the screen once a prompt is closed, so the focus set next lands where the clerk types.
void TPedd_OS::voltaDoPrompt() {
    QApplication::setActiveWindow(window());
}

bool TPedd_OS::confirmaSupervisor() {
    const bool ok = core::ConfirmaSupervisor(this, grupoDeLiberacao());
    voltaDoPrompt();
    return ok;
}

// Step by step: nobody is asked for a supervisor or the approver; the approver's password up to 6%, the
// senior approver's above it; without an approver registered, a supervisor's confirmation.
bool TPedd_OS::aprovaDesconto(double percentual) {
    const QString usuario = UsuarioLogado();
    const QString aprovador = UsuarioAprovaDesconto();
    if (UsuarioSupervisor() || (!usuario.isEmpty() && usuario == aprovador)) return true;
    if (registrado(aprovador)) {
        QString quem = aprovador;
        if (percentual > kDescontoDoAprovador) {
            if (vcl::MessageDlg(QStringLiteral("Desconto Máximo Permitido: 6%!\rContinuar ?"), vcl::mtWarning,
                                vcl::mbYesNo) != vcl::mrYes)
                return false;
            quem = UsuarioAprovaDescontoAlto();
        }
        if (registrado(quem)) {
            const bool ok = AutorizaComSenhaDe(this, quem);
            voltaDoPrompt();
            if (ok) return true;
            aviso(QStringLiteral("Senha Inválida !!!"));
            return false;
        }
        // Without the senior approver registered, a supervisor decides.
    }
    if (confirmaSupervisor()) return true;
    aviso(QStringLiteral("Senha Inválida !!!"));
    return false;
}

bool TPedd_OS::clienteCadastrado() const {
    const QString codigo = pedidos()->FieldByName(QStringLiteral("CLIENTE")).AsString().trimmed();
    return !codigo.isEmpty() && !LeCadastro(QStringLiteral("ACADCLIE.DB"), QStringLiteral("CODIGO"), {codigo},
                                            QStringLiteral("CODIGO"))
                                     .isNull();
}

// The notes follow what the order holds, one per line.
void TPedd_OS::acrescentaNota(const QString& linha) {
    bde::Field& notas = pedidos()->FieldByName(QStringLiteral("SERV_SOL"));
    const QString atual = notas.AsString();
    notas.SetAsString(atual.isEmpty() ? linha : atual + QLatin1Char('\r') + linha);
}

void TPedd_OS::VerificaCliente() {
    bde::Table* t = pedidos();
    if (!t || !t->Active() || t->IsEmpty()) return;
    core::TT_Inicial& f = *core::T_Inicial;
    try {
        if (t->FieldByName(QStringLiteral("NRO_NOTA")).AsString().trimmed() == QLatin1String("S")) {
            ClienteBloqueado = false;
            return;
        }
        const QString codigo = t->FieldByName(QStringLiteral("CLIENTE")).AsString().trimmed();
        const QVariant dados = LeCadastro(QStringLiteral("ACADCLIE.DB"), QStringLiteral("CODIGO"), {codigo},
                                          QStringLiteral("CARENCIA;TIT_ELEITOR;CONS_SPC;ADMISSAO;NOME"));
        const QVariantList cadastro = dados.toList();
        auto dado = [&cadastro](int i) { return cadastro.value(i).toString().trimmed(); };
        const int carencia = dados.isNull() ? 0 : int(std::trunc(cadastro.value(0).toDouble()));
        editaPedido();
        t->FieldByName(QStringLiteral("SERV_SOL")).SetAsString(QString());
        ClienteBloqueado = false;
        const double debito = DebitoVencido(codigo, carencia, win::Clock::today());

        // Each release is a supervisor's confirmation, logged under the supervisor's name.
        auto confirma = [this, &f, &dado](const QString& mensagem) {
            if (!confirmaSupervisor()) return false;
            f.GeraLog(core::ResponsavelConfirmado(), mensagem, dado(4));
            return true;
        };
        auto volta = [this] {
            cliente->setFocus();
            cliente->selectAll();
        };
        if (debito > 0) {
            if (codigo == QLatin1String("000238")) return;
            const QString valor = rtl::FormatFloat(QStringLiteral("###,###,##0.00"), debito);
            t->FieldByName(QStringLiteral("ENDERECO")).SetAsString(QStringLiteral("S"));
            t->FieldByName(QStringLiteral("SERV_SOL"))
                .SetAsString(QStringLiteral("- Cliente com Débitos R$ ") + valor);
            aviso(QStringLiteral("O Cliente está com o Débito Negativo de R$ ") + valor);
            if (!confirma(QStringLiteral("Liberação Débitos Cliente"))) {
                ClienteBloqueado = true;
                volta();
                return;
            }
            t->FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(QStringLiteral("S"));
            if (dado(2) == QLatin1String("Sim")) {
                aviso(QStringLiteral("Cliente Registrado no SPC!"));
                acrescentaNota(QStringLiteral("- Cliente Registrado no SPC"));
            }
            if (dado(3) == QLatin1String("Sim")) {
                aviso(QStringLiteral("Cliente Com Cheque Devolvido!"));
                acrescentaNota(QStringLiteral("- Cliente Com Cheque Devolvido"));
            }
            return;
        }
        if (dados.isNull()) return;
        if (dado(1) == QLatin1String("I")) {
            aviso(QStringLiteral("Cliente Inativo!"));
            if (!confirma(QStringLiteral("Liberação Cliente Inativo"))) return volta();
            acrescentaNota(QStringLiteral("- Cliente Inativo"));
            t->FieldByName(QStringLiteral("ENDERECO")).SetAsString(QStringLiteral("S"));
        }
        if (dado(2) == QLatin1String("Sim")) {
            aviso(QStringLiteral("Cliente Registrado no SPC!"));
            if (!confirma(QStringLiteral("Liberação SPC Cliente"))) return volta();
            acrescentaNota(QStringLiteral("- Cliente Registrado no SPC"));
            t->FieldByName(QStringLiteral("ENDERECO")).SetAsString(QStringLiteral("S"));
        }
        if (dado(3) == QLatin1String("Sim")) {
            aviso(QStringLiteral("- Cliente com Cheque Devolvido!"));
            if (!confirma(QStringLiteral("Liberação Cheque Devolvido"))) return volta();
            acrescentaNota(QStringLiteral("- Cliente Com Cheque Devolvido"));
            t->FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(QStringLiteral("S"));
        }
    } catch (const bde::EDatabaseError& e) {
        erro(e);
    }
}

void TPedd_OS::lbl_precoClick() {
    // Without the price unlocker registered nothing happens.
    const QString usuario = UsuarioLiberaPreco();
    if (!registrado(usuario)) return;
    SenhaPreco.clear();
    QPointer<TFSenha> prompt = vcl::CreateForm<TFSenha>(this);
    prompt->ShowModal();
    delete prompt;
    voltaDoPrompt();
    QString digitada;
    std::swap(digitada, SenhaPreco);
    const bool ok = core::ConfereSenhaDoUsuario(usuario, digitada);
    digitada.fill(QLatin1Char(' '));
    if (!ok) {
        vcl::MessageDlg(QStringLiteral("Senha Inválida!"), vcl::mtWarning, vcl::mbOK);
        return;
    }
    DBRadio_preco->setEnabled(true);
    DBRadio_preco->setFocus();
}

// A nota screen waiting on this order sees the release within a second; the next "&Grava" withdraws it.
void TPedd_OS::BtnLiberarClick() {
    bde::Table* t = pedidos();
    if (!t || !t->Active() || t->IsEmpty()) return;
    QString codigo;
    try {
        editaPedido();
        t->FieldByName(QStringLiteral("TPAGTO")).SetAsString(QStringLiteral("Sim"));
        codigo = t->FieldByName(QStringLiteral("CODIGO")).AsString();
        t->Post();
    } catch (const bde::EDatabaseError& e) {
        erro(e);
        return;
    }
    vcl::MessageDlg(QStringLiteral("Pedido ") + codigo + QStringLiteral(" Liberado!"), vcl::mtInformation,
                    vcl::mbOK);
}

} // namespace orders
