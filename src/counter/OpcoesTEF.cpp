/*
 * Offers four buttons built from one table, and a click stores its row's number in OpcaoTEF and
 * ends the dialog with mrOk. The caller must therefore read OpcaoTEF, not the modal result, to
 * tell the choices apart.
 */
#include "OpcoesTEF.h"

#include "platform/vcl/Dialogs.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace counter {

TOpcoesTEF::TOpcoesTEF(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("OpcoesTEF"));
    SetCaption(QStringLiteral("TEF"));
    SetBorderStyle(vcl::bsNone);
    SetPosition(vcl::poScreenCenter);
    auto* lay = new QVBoxLayout(this);
    const std::tuple<QPushButton**, const char*, QString, int> botoes[] = {
        {&BtnVenda, "BtnVenda", QStringLiteral("Venda"), 3},
        {&BtnAdministrativo, "BtnAdministrativo", QStringLiteral("Administrativo"), 2},
        {&BtnSaldo, "BtnSaldo", QStringLiteral("Saldo Refeisul"), 4},
        {&BtnVoltar, "BtnVoltar", QStringLiteral("Voltar"), 99},
    };
    for (const auto& [botao, nome, texto, opcao] : botoes) {
        *botao = new QPushButton(texto, this);
        (*botao)->setObjectName(QLatin1String(nome));
        (*botao)->setAutoDefault(false);
        lay->addWidget(*botao);
        // The number is copied into the lambda because the table dies with the constructor. Voltar
        // ends with mrOk too, leaving 99.
        connect(*botao, &QPushButton::clicked, this, [this, o = opcao] {
            OpcaoTEF = o;
            SetModalResult(vcl::mrOk);
            if (isVisible()) Close();
        });
    }
}

} // namespace counter
