/*
 * Runs the dialog that turns one bank's receivables of an issue-date range into remittance rows
 * and then starts the program that takes them. FormShow claims the bank table shared through
 * core::T_Inicial and binds it to the bank box; FormClose unbinds it and gives the claim back,
 * with m_usaBancos keeping the two in step. Bbtn_gerarClick checks the bank and the period, writes
 * the rows with GeraBoletos and starts the remittance, stopping at the first step that fails or
 * finds nothing. The shared table's row can be moved from elsewhere, so the click settles the bank
 * again before reading its code.
 */
#include "Cobranca.h"
#include "Moldura.h"

#include "core/Auto0000.h"
#include "notas/IntegracaoBoletos.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "platform/win/Process.h"
#include "reports/TabelasTrabalho.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace finance {

namespace {

vcl::TMaskEdit* dataCobranca(QWidget* pai, const char* nome) {
    auto* e = new vcl::TMaskEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // The "1" keeps the slashes in the text, so what Text() returns can go to StrToDate as it is.
    e->SetEditMask(QStringLiteral("99/99/9999;1;_"));
    // Measured with one digit more than the ten characters of the mask, plus 16 pixels for the
    // frame.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return e;
}

// A closed or empty table gives an empty name, which never equals the non-empty name
// Bbtn_gerarClick compares it with.
QString nomeDoBanco(const bde::Table& bancos) {
    return bancos.Active() && !bancos.IsEmpty() ? bancos.FieldByName(QStringLiteral("NOME")).AsString()
                                                : QString();
}

} // namespace

TFCobranca::TFCobranca(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FCobranca"));
    SetCaption(QStringLiteral("Cobrança Eletrônica - Envio Arquivo"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);

    notas::DeclaraIntegracaoBoletos();
    tbl_receber = new bde::Table(this);
    tbl_receber->SetDatabaseName(QStringLiteral("KALMIRO1"));
    tbl_receber->SetTableName(QStringLiteral("CTARECEB.DB"));

    MaskEdit_emissao = dataCobranca(this, "MaskEdit_emissao");
    MaskEdit_ate = dataCobranca(this, "MaskEdit_ate");
    wwDBLookupCombo_banco = new vcl::TwwDBLookupCombo(this);
    wwDBLookupCombo_banco->setObjectName(QStringLiteral("wwDBLookupCombo_banco"));
    wwDBLookupCombo_banco->SetColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 30}});
    wwDBLookupCombo_banco->SetLookupField(QStringLiteral("NOME"));
    wwDBLookupCombo_banco->setMinimumWidth(wwDBLookupCombo_banco->fontMetrics().averageCharWidth() * 32);
    Bbtn_gerar = botaoTela(this, "Bbtn_gerar", QStringLiteral("Gerar"));
    Bbtn_cancelar = botaoTela(this, "Bbtn_cancelar", QStringLiteral("Cancelar"));

    auto* layout = new QVBoxLayout(this);
    auto* campos = new QGridLayout;
    auto* rotuloEmissao = new QLabel(QStringLiteral("Data de Emissão"), this);
    rotuloEmissao->setBuddy(MaskEdit_emissao);
    campos->addWidget(rotuloEmissao, 0, 0);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(MaskEdit_emissao);
    auto* rotuloAte = new QLabel(QStringLiteral("até"), this);
    rotuloAte->setBuddy(MaskEdit_ate);
    periodo->addWidget(rotuloAte);
    periodo->addWidget(MaskEdit_ate);
    periodo->addStretch();
    campos->addLayout(periodo, 0, 1);
    auto* rotuloBanco = new QLabel(QStringLiteral("Banco"), this);
    rotuloBanco->setBuddy(wwDBLookupCombo_banco);
    campos->addWidget(rotuloBanco, 1, 0);
    campos->addWidget(wwDBLookupCombo_banco, 1, 1);
    layout->addLayout(campos);
    layout->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Bbtn_gerar);
    botoes->addWidget(Bbtn_cancelar);
    layout->addLayout(botoes);
    // Wide enough for the whole caption in the title bar.
    setMinimumWidth(fontMetrics().horizontalAdvance(Caption()) * 3 / 2 + 140);

    // Enter or Down to the next field, Up to the one before; in the bank box only while its list is shut,
    // as the open list takes the arrows.
    SetArrowsMove(MaskEdit_emissao, true);
    SetArrowsMove(MaskEdit_ate, true);
    // Arrows with Ctrl, Alt or Shift are left to the box, as is every key other than plain Up and
    // Down.
    OnKeyDown(wwDBLookupCombo_banco, [this](int& key, Qt::KeyboardModifiers shift) {
        if (wwDBLookupCombo_banco->DroppedDown() ||
            (shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)))
            return;
        if (key != Qt::Key_Down && key != Qt::Key_Up) return;
        SelectNext(wwDBLookupCombo_banco, key == Qt::Key_Down);
        // Zero marks the key as used, so the arrow that moved the focus does not change the chosen
        // bank as well.
        key = 0;
    });
    connect(Bbtn_gerar, &QPushButton::clicked, this, [this] { Bbtn_gerarClick(); });
    connect(Bbtn_cancelar, &QPushButton::clicked, this, [this] { Bbtn_cancelarClick(); });
}

TFCobranca::~TFCobranca() = default;

void TFCobranca::FormShow() {
    const QString hoje = rtl::DateToStr(win::Clock::today());
    MaskEdit_emissao->SetText(hoje);
    MaskEdit_ate->SetText(hoje);
    bde::Table* bancos = core::T_Inicial->wwtbl_bancos;
    // The flag keeps a second FormShow without a FormClose between from claiming the table twice,
    // which the single FechaUso would not balance.
    if (!m_usaBancos) {
        core::AbreUso(bancos);
        m_usaBancos = true;
    }
    wwDBLookupCombo_banco->SetLookupTable(bancos);
    // The box starts on the bank the shared table stands on; with no banks it stays blank and
    // Gerar asks for one.
    wwDBLookupCombo_banco->setText(nomeDoBanco(*bancos));
    MaskEdit_emissao->setFocus();
}

void TFCobranca::FormClose(vcl::TCloseAction&) {
    // Unbound before the claim is given up, so the box no longer reads the table once this screen
    // has let it go.
    wwDBLookupCombo_banco->SetLookupTable(nullptr);
    if (m_usaBancos) core::FechaUso(core::T_Inicial->wwtbl_bancos);
    m_usaBancos = false;
    tbl_receber->Close();
}

void TFCobranca::Bbtn_cancelarClick() {
    Close();
}

void TFCobranca::Bbtn_gerarClick() {
    auto recusa = [](QWidget* campo, const QString& texto) {
        vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
        campo->setFocus();
    };
    const QString nome = wwDBLookupCombo_banco->text().trimmed();
    if (nome.isEmpty()) return recusa(wwDBLookupCombo_banco, QStringLiteral("Informe o Banco!"));
    if (!reports::ConfirmaPeriodo(MaskEdit_emissao, MaskEdit_ate)) return;

    // The bank whose name the box shows: another screen may have moved the shared table since.
    bde::Table& bancos = *core::T_Inicial->wwtbl_bancos;
    // Locate is tried only when the current row has another name, and it moves the shared row.
    // With "Banco A" in the box and the table on "Banco B", the table goes to "Banco A" before
    // CODIGO is read.
    if (nomeDoBanco(bancos).trimmed() != nome && !bancos.Locate(QStringLiteral("NOME"), {nome}))
        return recusa(wwDBLookupCombo_banco, QStringLiteral("Banco Não Cadastrado!"));
    // Kept as a copy, because after the Refresh further down the row has to be found again by this
    // code.
    const QString banco = bancos.FieldByName(QStringLiteral("CODIGO")).AsString();

    notas::OpcoesBoleto opcoes;
    opcoes.tipo = QStringLiteral("C");
    opcoes.cnpjEmpresaSoDigitos = true;
    opcoes.instrucoesTerminadas = true;
    // StrToDate relies on ConfirmaPeriodo having accepted both boxes above; do not move this
    // before that check.
    opcoes.emissao = notas::OpcoesBoleto::Emissao{rtl::StrToDate(MaskEdit_emissao->Text()),
                                                  rtl::StrToDate(MaskEdit_ate->Text())};
    int linhas = 0;
    try {
        // Opened inside the try, so a failure to open is reported like a failed run. The table
        // then stays open for further clicks until FormClose.
        if (!tbl_receber->Active()) tbl_receber->Open();
        linhas = notas::GeraBoletos(*tbl_receber, banco, opcoes);
    } catch (const bde::EDatabaseError& e) {
        // The run was one transaction: nothing of it stayed, and nothing is started.
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    // The bank's next number moved on.
    bancos.Refresh();
    // Puts the shared table back on the bank just used, whatever row the Refresh left it on.
    bancos.Locate(QStringLiteral("CODIGO"), {banco});
    // With no row written there is nothing to send, so the outside program is not started.
    if (linhas == 0) return;
    const win::StartResult r = notas::IniciaRemessaBoletos();
    // The rows are already written here: a failed start is only reported, and nothing in this
    // method takes them back.
    if (!r.ok) vcl::MessageDlg(r.message, vcl::mtWarning, vcl::mbOK);
}

} // namespace finance
