// The header and item rules the sale and return screen shares with the load nota screen.
#include "Auto0021Rotinas.h"

#include "core/Liberacao.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"

#include <QLabel>
#include <QWidget>

namespace notas::vendadevol {

bool confereCodigo(bde::Table& v, const char* campo, QWidget* controle, bde::Table& cadastro,
                   const char* descricao, QLabel* rotulo, const QString& aviso, const QString& digitado) {
    const QString codigo = codigo6(digitado);
    if (!cadastro.Locate(QStringLiteral("CODIGO"), {codigo})) {
        vcl::MessageDlg(aviso, vcl::mtWarning, vcl::mbOK);
        controle->setFocus(Qt::TabFocusReason);
        return false;
    }
    if (texto(v, campo) != codigo) grava(v, campo, codigo);
    rotulo->setText(texto(cadastro, descricao));
    rotulo->show();
    return true;
}

bool cfopDoEstado(const QString& codigo, const QString& ufParte, const QString& ufFirma) {
    if (codigo.isEmpty()) return false;
    const QChar primeiro = codigo.at(0);
    return ufParte.left(2) == ufFirma.left(2)
               ? (primeiro == QLatin1Char('5') || primeiro == QLatin1Char('1'))
               : (primeiro == QLatin1Char('6') || primeiro == QLatin1Char('2'));
}

bool liberaAbaixoDoCusto(const QString& produto, double custo, double preco) {
    // In ten-thousandths: a price of exactly cost plus 20 % passes.
    if (rtl::Currency::fromDouble(custo * 20 * 0.01 + custo) <= rtl::Currency::fromDouble(preco)) return true;
    vcl::MessageDlg(QStringLiteral("Valor de Venda menor que Preço de Custo!!!"), vcl::mtWarning, vcl::mbOK);
    if (vcl::MessageDlg(QStringLiteral("Deseja liberar item para Venda?"), vcl::mtConfirmation,
                        vcl::mbYesNo) != vcl::mrYes)
        return false;
    const QString senha =
        vcl::InputBox(QStringLiteral("Senha para Liberação"), QStringLiteral("Digite a Senha:"), QString());
    try {
        // The code the counter sale accepts for the same product on the same day.
        return core::ConfereLiberacao(QStringLiteral("ESTOQUE"), {produto}, senha, win::Clock::today());
    } catch (const core::Exception& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return false;
    }
}

} // namespace notas::vendadevol
