/*
 * Builds a dialog for typing the figures of one duplicata and prints it without touching a nota or
 * a receivable. Values flow from the edits through numero, which turns text into a number or
 * reports it, into a DuplicataTexto that ImprimeDuplicataUnica receives. The exit handlers only
 * tidy or check a field as the user leaves it; BitBtn1Click reads and validates the numeric fields
 * again, so printing does not depend on those handlers having run. FormShow takes a use of the
 * shared customers table for the lookup, and FormClose gives it back, with m_usaClientes keeping
 * the two paired.
 */
#include "RelatorioDuplicata1.h"

#include "DuplicataTexto.h"

#include "core/Auto0000.h"
#include "core/ValorPorExtenso.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "printers/printfast.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace notas {

namespace {

QLineEdit* editDuplicata1(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

vcl::TMaskEdit* dataDuplicata1(QWidget* pai, const char* nome) {
    auto* e = new vcl::TMaskEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->SetEditMask(QStringLiteral("99/99/9999"));
    return e;
}

// An untouched mask yields an empty string instead of whatever Text() holds for it, so the form's
// data can tell a missing date from a typed one.
QString textoDaData(const vcl::TMaskEdit* e) {
    return e->IsBlank() ? QString() : e->Text();
}

} // namespace

TRelDuplicata1::TRelDuplicata1(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TRelDuplicata1"));
    SetCaption(QStringLiteral("Relatório de Duplicatas - Personalizado"));
    SetPosition(vcl::poMainFormCenter);
    SetBorderStyle(vcl::bsDialog);

    // BitBtn1Click dereferences the three members passed here, so this call has to come before any
    // printing.
    CriaComponentesDuplicata(this, ValorPorExtenso1, Label1, PF1);

    const auto rotulo = [](const QString& texto, QWidget* buddy, QWidget* pai) {
        auto* l = new QLabel(texto, pai);
        l->setBuddy(buddy);
        return l;
    };
    // Creates one titled group with its value and number inputs. The new edits are handed back
    // through the reference parameters, which sets the members that the exit handlers and the tab
    // order below rely on.
    const auto painel = [&](const QString& titulo, const char* nome, QLineEdit*& valor, const char* nomeValor,
                            QLineEdit*& numero, const char* nomeNumero) {
        auto* p = new QGroupBox(titulo, this);
        p->setObjectName(QLatin1String(nome));
        valor = editDuplicata1(p, nomeValor);
        numero = editDuplicata1(p, nomeNumero);
        auto* g = new QGridLayout(p);
        g->addWidget(rotulo(QStringLiteral("Valor"), valor, p), 0, 0);
        g->addWidget(valor, 0, 1);
        g->addWidget(rotulo(QStringLiteral("Número"), numero, p), 1, 0);
        g->addWidget(numero, 1, 1);
        return p;
    };
    Panel_fatura = painel(QStringLiteral("Fatura"), "Panel_fatura", Edit_FatValor, "Edit_FatValor",
                          Edit_FatNumero, "Edit_FatNumero");
    Panel_duplicata = painel(QStringLiteral("Duplicata"), "Panel_duplicata", Edit_DupValor, "Edit_DupValor",
                             Edit_DupNumero, "Edit_DupNumero");
    MaskEdit_Emissao = dataDuplicata1(this, "MaskEdit_Emissao");
    MaskEdit_Vencimento = dataDuplicata1(this, "MaskEdit_Vencimento");
    Cliente = new vcl::TwwDBLookupComboDlg(this);
    Cliente->setObjectName(QStringLiteral("Cliente"));
    Cliente->SetCaption(QStringLiteral("Clientes"));
    Cliente->SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                         {QStringLiteral("NOME"), QStringLiteral("Nome"), 40}});
    Cliente->SetLookupField(QStringLiteral("CODIGO"));
    Cliente->setMaxLength(6);
    BitBtn1 = new QPushButton(QStringLiteral("Imprime"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("Cancela"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Close(); });

    for (QWidget* w :
         std::initializer_list<QWidget*>{Edit_FatValor, Edit_FatNumero, Edit_DupValor, Edit_DupNumero,
                                         MaskEdit_Emissao, MaskEdit_Vencimento, Cliente})
        SetDecimalComma(w, true);
    OnExit(Edit_FatValor, [this] { saiValor(Edit_FatValor); });
    OnExit(Edit_DupValor, [this] { saiValor(Edit_DupValor); });
    // An empty number may be left behind, but a text that is not a number stops here, because
    // numero has already put the focus back on this edit and moving on to the date would undo
    // that.
    OnExit(Edit_DupNumero, [this] {
        double n = 0;
        if (!Edit_DupNumero->text().trimmed().isEmpty() && !numero(Edit_DupNumero, &n)) return;
        MaskEdit_Emissao->setFocus();
    });
    // Pads the typed code with zeros to the six characters the lookup uses, so "42" becomes
    // "000042". An empty code stays empty instead of turning into "000000".
    OnExit(Cliente, [this] {
        const QString codigo = Cliente->text().trimmed();
        if (!codigo.isEmpty()) Cliente->setText(codigo.rightJustified(6, QLatin1Char('0')));
    });

    auto* dados = new QGridLayout;
    dados->addWidget(rotulo(QStringLiteral("Dt. Emissão"), MaskEdit_Emissao, this), 0, 0);
    dados->addWidget(MaskEdit_Emissao, 0, 1);
    dados->addWidget(rotulo(QStringLiteral("Vencimento"), MaskEdit_Vencimento, this), 1, 0);
    dados->addWidget(MaskEdit_Vencimento, 1, 1);
    dados->addWidget(rotulo(QStringLiteral("Cliente"), Cliente, this), 2, 0);
    dados->addWidget(Cliente, 2, 1);
    auto* paineis = new QHBoxLayout;
    paineis->addWidget(Panel_fatura);
    paineis->addWidget(Panel_duplicata);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(paineis);
    tudo->addLayout(dados);
    tudo->addLayout(botoes);
    setTabOrder(Edit_FatValor, Edit_FatNumero);
    setTabOrder(Edit_FatNumero, Edit_DupValor);
    setTabOrder(Edit_DupValor, Edit_DupNumero);
    setTabOrder(Edit_DupNumero, MaskEdit_Emissao);
    setTabOrder(MaskEdit_Emissao, MaskEdit_Vencimento);
    setTabOrder(MaskEdit_Vencimento, Cliente);
    setTabOrder(Cliente, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    resize(520, 260);
}

TRelDuplicata1::~TRelDuplicata1() = default;

// The flag makes a second show reuse the table already taken; without it AbreUso would run twice
// against a single FechaUso in FormClose.
void TRelDuplicata1::FormShow() {
    core::TT_Inicial* f = core::T_Inicial;
    if (f && !m_usaClientes) {
        core::AbreUso(f->wwtbl_clientes);
        m_usaClientes = true;
        Cliente->SetLookupTable(f->wwtbl_clientes);
    }
    Edit_FatValor->setFocus();
}

// Gives back the customers table only if FormShow took it and T_Inicial still exists. Clearing the
// flag keeps a repeated close from releasing it twice. caFree destroys the form once closed, so
// the owner must not keep using its pointer.
void TRelDuplicata1::FormClose(vcl::TCloseAction& action) {
    if (m_usaClientes && core::T_Inicial) core::FechaUso(core::T_Inicial->wwtbl_clientes);
    m_usaClientes = false;
    action = vcl::caFree;
}

// Infinity and NaN are refused along with unreadable text. On failure *valor may already have been
// overwritten, so callers must go by the returned bool and not by the number.
bool TRelDuplicata1::numero(QLineEdit* edit, double* valor) {
    bool ok = false;
    *valor = rtl::StrToFloat(edit->text().trimmed(), &ok);
    if (ok && std::isfinite(*valor)) return true;
    vcl::MessageDlg(QStringLiteral("'%1' não é um valor numérico válido.").arg(edit->text()), vcl::mtError,
                    vcl::mbOK);
    edit->setFocus();
    return false;
}

// Rewrites a valid value with two decimals, so 7 gains two zeros and 2.345 is cut to hundredths.
// The mask has no thousands separator, which keeps the text readable by numero when BitBtn1Click
// parses it again.
void TRelDuplicata1::saiValor(QLineEdit* edit) {
    // Nothing typed yet: the user may still move on.
    if (edit->text().trimmed().isEmpty()) return;
    double v = 0;
    if (numero(edit, &v)) edit->setText(rtl::FormatFloat(QStringLiteral("#####0.00"), v));
}

void TRelDuplicata1::BitBtn1Click() {
    DuplicataTexto d;
    d.variante = VarianteDuplicata::E;
    double numeroDup = 0;
    // The || chain stops at the first field that fails, so the user sees one message and the focus
    // stays on that field.
    if (!numero(Edit_FatValor, &d.valorFatura) || !numero(Edit_DupValor, &d.valorDuplicata) ||
        !numero(Edit_DupNumero, &numeroDup))
        return;
    d.numeroFatura = Edit_FatNumero->text();
    // The duplicata number is parsed as a floating value and rounded to the nearest whole, so 12.6
    // prints as 13. The fatura number is passed on as the text typed.
    d.numeroDuplicata = std::llround(numeroDup);
    d.emissao = textoDaData(MaskEdit_Emissao);
    d.vencimento = textoDaData(MaskEdit_Vencimento);
    d.cliente = Cliente->text().trimmed();
    if (!ImprimeDuplicataUnica(*PF1, *ValorPorExtenso1, *Label1, d, Caption())) Edit_DupValor->setFocus();
}

} // namespace notas
