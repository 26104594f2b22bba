/*
 * Runs a modal dialog that collects a receipt number and three free texts and hands them back once
 * OK accepts the number. The constructor lays out the edits around the proposed number, and
 * BitBtn1Click is the one place that stores a number and closes with mrOk. The texts are read live
 * from the edits, so the caller has to fetch them while the dialog still exists. The check against
 * other payments comes in as a function, which keeps database access out of the dialog.
 */
#include "Recibo.h"

#include "TelaFinanceira.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace finance {

namespace recibodialogo {

// The two sizes are independent: `caracteres` sets only the minimum width on screen, while
// `maximo` limits what can be typed. The receipt number, for example, is 12 characters wide but
// takes 10.
vcl::TMaskEdit* campoDoRecibo(QWidget* pai, const char* nome, int caracteres, int maximo) {
    auto* e = new vcl::TMaskEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(maximo);
    e->setMinimumWidth(tela::largura(e, caracteres));
    return e;
}

} // namespace recibodialogo

using recibodialogo::campoDoRecibo;

TFRecibo::TFRecibo(QWidget* owner, qint64 proposto, std::function<QString(qint64)> emUso)
    : vcl::TForm(owner), m_emUso(std::move(emUso)), m_proposto(proposto) {
    setObjectName(QStringLiteral("TFRecibo"));
    SetCaption(QStringLiteral("Emissão de Recibos"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);

    auto* numero = new QGroupBox(QStringLiteral("Nro do Recibo à Emitir"), this);
    numero->setObjectName(QStringLiteral("GroupBox1"));
    // The payment row keeps the number in ten characters.
    Edit_recibo = campoDoRecibo(numero, "Edit_recibo", 12, 10);
    Edit_recibo->SetText(QString::number(proposto));
    Edit_recibo->setAlignment(Qt::AlignRight);
    auto* n = new QHBoxLayout(numero);
    n->addWidget(Edit_recibo);
    n->addStretch();

    auto* dados = new QGroupBox(QStringLiteral("Dados Complementares"), this);
    dados->setObjectName(QStringLiteral("GroupBox2"));
    Edit_referente = campoDoRecibo(dados, "Edit_referente", 50, 120);
    Edit_cheque = campoDoRecibo(dados, "Edit_cheque", 15, 20);
    Edit_banco = campoDoRecibo(dados, "Edit_banco", 30, 40);
    auto* f = new QFormLayout(dados);
    f->addRow(tela::rotulo(dados, QStringLiteral("Referente"), Edit_referente), Edit_referente);
    f->addRow(tela::rotulo(dados, QStringLiteral("Cheque"), Edit_cheque), Edit_cheque);
    f->addRow(tela::rotulo(dados, QStringLiteral("Banco"), Edit_banco), Edit_banco);

    BitBtn1 = tela::botao(this, "BitBtn1", QStringLiteral("OK"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(numero);
    v->addWidget(dados);
    v->addLayout(botoes);
    // Each call puts its second widget right after its first, so the chain is built from the
    // number down to OK, in that order.
    setTabOrder(Edit_recibo, Edit_referente);
    setTabOrder(Edit_referente, Edit_cheque);
    setTabOrder(Edit_cheque, Edit_banco);
    setTabOrder(Edit_banco, BitBtn1);
    // Esc gives the receipt up, as closing the window does.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { SetModalResult(vcl::mrCancel); });
    Edit_recibo->setFocus();
    Edit_recibo->selectAll();
}

QString TFRecibo::Referente() const {
    return Edit_referente->Text().trimmed();
}

QString TFRecibo::Cheque() const {
    return Edit_cheque->Text().trimmed();
}

QString TFRecibo::Banco() const {
    return Edit_banco->Text().trimmed();
}

void TFRecibo::BitBtn1Click() {
    bool ok = false;
    const qint64 numero = Edit_recibo->Text().trimmed().toLongLong(&ok);
    // Blank text and letters fail the conversion; zero and negatives fail the range test. A
    // proposed 0 is therefore refused too, and the user has to type a number.
    if (!ok || numero < 1) {
        vcl::MessageDlg(QStringLiteral("Número do Recibo inválido."), vcl::mtWarning, vcl::mbOK);
        Edit_recibo->setFocus();
        return;
    }
    // The counter's own number is checked when it is taken.
    if (m_emUso && numero != m_proposto) {
        const QString motivo = m_emUso(numero);
        if (!motivo.isEmpty()) {
            vcl::MessageDlg(motivo, vcl::mtWarning, vcl::mbOK);
            Edit_recibo->setFocus();
            return;
        }
    }
    // Stored before the modal result is set, since the caller reads Numero() as soon as ShowModal
    // returns. Until then it stays 0.
    m_numero = numero;
    SetModalResult(vcl::mrOk);
}

} // namespace finance
