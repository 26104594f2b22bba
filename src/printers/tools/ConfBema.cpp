// The fiscal printer tools screen and its dialogs. Every printer action goes through the main form's
// component, which reports its own refusals.
#include "ConfBema.h"

#include "Mapa.h"

#include "core/Auto0000.h"
#include "core/Validac.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/ecf/Emulador.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/Memo.h"
#include "platform/win/Clock.h"
#include "printers/Impfisc.h"
#include "reports/SelecaoRelatorio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace printer_tools {

namespace conf_bema {

// Opens the main form's parameters table on first use and returns that same table each time. Its
// current row and edit state are therefore shared by the configuration screen and its dialogs, so
// an edit begun in one is visible to the others.
bde::Table* parametros() {
    bde::Table* t = core::T_Inicial->wwtbl_parametros;
    if (!t->Active()) t->Open();
    return t;
}

// The component belongs to the main form, which must exist before any dialog here calls this. The
// reference must not be kept beyond that form's life.
printers::TPrgFisc& prg() {
    return *core::T_Inicial->PrgFisc1;
}

// Read again from the parameters row at each call, so a model changed there is noticed at the next
// click without reopening the screen.
QString impressora() {
    return parametros()->FieldByName(QStringLiteral("IMPRESSORA")).AsString();
}

// Edits the one parameters row, adding it when the table is empty.
void editaParametros() {
    bde::Table* t = parametros();
    // An edit or insert already under way is left as it is, so what the operator has typed
    // survives and the call can be repeated. The caller must still call Post.
    if (t->State() != bde::DataSetState::Browse) return;
    if (t->IsEmpty())
        t->Append();
    else
        t->Edit();
}

// The component refuses what a model does not offer with an exception; the operator reads its text.
template <class F> void executa(F acao) {
    // Only EInvalidEntry is caught; other exceptions pass through. A refusal also abandons the
    // rest of the action, so a Close placed after a printer call is not reached and the window
    // stays open.
    try {
        acao();
    } catch (const printers::EInvalidEntry& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

// Any answer other than Yes counts as a refusal, so the printer action behind it does not run.
bool confirma(const QString& texto) {
    return vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbYes | vcl::mbNo) == vcl::mrYes;
}

// For dialogs with nothing to save: the button closes the form directly and also serves as its
// cancel button. Windows that must post the parameters first build their exit button with botaoEm
// and connect their own handler.
QPushButton* botaoSair(vcl::TForm* form, QBoxLayout* layout) {
    auto* b = new QPushButton(QStringLiteral("&Sair"), form);
    b->setObjectName(QStringLiteral("bbtn_sair"));
    layout->addWidget(b);
    form->SetCancelButton(b);
    QObject::connect(b, &QPushButton::clicked, form, [form] { form->Close(); });
    return b;
}

// Creates and places the button but connects nothing; the caller does that. The parent widget owns
// it, so no one deletes it by hand.
QPushButton* botaoEm(QWidget* pai, QBoxLayout* layout, const QString& nome, const QString& caption) {
    auto* b = new QPushButton(caption, pai);
    b->setObjectName(nome);
    layout->addWidget(b);
    return b;
}

// The edit is returned without being placed in a layout, which lets the caller create several and
// add them together in the order it wants.
vcl::TMaskEdit* mascara(QWidget* pai, const QString& nome, const QString& mask) {
    auto* e = new vcl::TMaskEdit(pai);
    e->setObjectName(nome);
    e->SetEditMask(mask);
    return e;
}

} // namespace conf_bema

using namespace conf_bema;

// ---- TConfigBase

TConfigBase::TConfigBase(QWidget* owner) : vcl::TForm(owner) {
    SetCaption(QStringLiteral("Configura Impressora Fiscal"));
    SetPosition(vcl::poMainFormCenter);
    SetBorderStyle(vcl::bsDialog);
    auto* layout = new QVBoxLayout(this);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; font-size: 14pt; padding: 4px;"));
    layout->addWidget(Panel1);

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Mensagem Promocional"), this), 0, 0);
    DBEdit_msg = new vcl::TDBEdit(this);
    DBEdit_msg->setObjectName(QStringLiteral("DBEdit_msg"));
    campos->addWidget(DBEdit_msg, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Código Fiscal da Venda Balcão"), this), 1, 0);
    wwDBCLD_cfop = new vcl::TwwDBLookupCombo(this);
    wwDBCLD_cfop->setObjectName(QStringLiteral("wwDBCLD_cfop"));
    wwDBCLD_cfop->SetLookupField(QStringLiteral("CODIGO"));
    wwDBCLD_cfop->SetColumns({vcl::GridColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 6),
                              vcl::GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 30)});
    campos->addWidget(wwDBCLD_cfop, 1, 1);
    layout->addLayout(campos);

    // This grid starts empty and is filled by botao, one box per group, as derived screens ask for
    // buttons.
    m_grupos = new QGridLayout;
    layout->addLayout(m_grupos);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    bbtn_sair = botaoEm(this, rodape, QStringLiteral("bbtn_sair"), QStringLiteral("&Sair"));
    SetCancelButton(bbtn_sair);
    layout->addLayout(rodape);
    connect(bbtn_sair, &QPushButton::clicked, this, [this] { executa([this] { bbtn_sairClick(); }); });

    // No dataset is attached yet. preparaParametros does that, so the two data-aware controls
    // above have nothing to show until it runs.
    DataSource1 = new bde::DataSource(this);
}

QPushButton* TConfigBase::botao(const QString& grupo, const QString& nome, const QString& caption) {
    // Taking the reference inserts a null entry for a new group, so the lookup and the later
    // assignment use the same slot. Nothing may be inserted in m_caixas between the two, or the
    // reference could become stale.
    QWidget*& caixa = m_caixas[grupo];
    if (!caixa) {
        auto* g = new QGroupBox(grupo, this);
        new QVBoxLayout(g);
        // The new group is already counted in size(), hence the minus one. Boxes fill three to a
        // row: the first group gives n = 0 and lands at row 0, column 0; the fourth gives n = 3
        // and lands at row 1, column 0.
        const int n = m_caixas.size() - 1;
        m_grupos->addWidget(g, n / 3, n % 3);
        caixa = g;
    }
    // The cast holds because every box in the map received a QVBoxLayout when it was created
    // above.
    return botaoEm(caixa, static_cast<QBoxLayout*>(caixa->layout()), nome, caption);
}

void TConfigBase::liga(QPushButton* b, std::function<void()> acao) {
    // The action is moved into the connection, which ends with this form. It must not be empty:
    // calling an empty std::function throws std::bad_function_call, which executa does not catch.
    connect(b, &QPushButton::clicked, this, [acao = std::move(acao)] { executa(acao); });
}

// The order of these calls fixes the screen layout, because a group takes its place when its first
// button is made. The three groups here fill the first row, and groups added later by a derived
// screen start the second. Every action in the structure must be set, since each is passed to
// liga.
void TConfigBase::botoesComuns(const AcoesComuns& acoes) {
    const QString verao = QStringLiteral("Horário de Verão");
    const QString leituras = QStringLiteral("Leituras");
    BitBtn3 = botao(verao, QStringLiteral("BitBtn3"), QStringLiteral("&Entra"));
    BitBtn10 = botao(verao, QStringLiteral("BitBtn10"), QStringLiteral("Sa&i"));
    BitBtn7 = botao(leituras, QStringLiteral("BitBtn7"), QStringLiteral("Leitura &X"));
    BitBtn6 = botao(leituras, QStringLiteral("BitBtn6"), QStringLiteral("Redução &Z"));
    BitBtn8 = botao(leituras, QStringLiteral("BitBtn8"), QStringLiteral("&Memória Fiscal"));
    BitBtn9 = botao(QStringLiteral("Impressora"), QStringLiteral("BitBtn9"), QStringLiteral("&Configura"));
    liga(BitBtn3, acoes.entra);
    liga(BitBtn10, acoes.sai);
    liga(BitBtn7, acoes.leituraX);
    liga(BitBtn6, acoes.reducaoZ);
    liga(BitBtn8, acoes.memoriaFiscal);
    liga(BitBtn9, acoes.configura);
}

// Binds the controls, makes sure a port is stored, and hands port and heading to the printer side.
// Returns the port number, or -1 after telling the operator that the stored text is not a number.
// The binding comes first, so the fields and the Configura button still work after a bad port.
int TConfigBase::preparaParametros() {
    vcl::Hourglass ampulheta;
    bde::Table* t = parametros();
    DataSource1->SetDataSet(t);
    DBEdit_msg->SetDataSource(DataSource1);
    DBEdit_msg->SetDataField(QStringLiteral("MENS_PROM"));
    core::AbreUso(core::T_Inicial->wwTbl_cfop);
    // Remembers that this form took a use of the CFOP table, so FormClose gives back exactly that
    // one. It is set after AbreUso, so if that call throws nothing is released later.
    m_usaCfop = true;
    wwDBCLD_cfop->SetLookupTable(core::T_Inicial->wwTbl_cfop);
    wwDBCLD_cfop->SetDataSource(DataSource1);
    wwDBCLD_cfop->SetDataField(QStringLiteral("IMPF_CFOP"));
    // An empty table or an empty port gets the default "1", posted at once so that the row exists
    // for the reads below. A port holding only blanks is not empty here; it is trimmed and then
    // fails the conversion.
    if (t->IsEmpty() || t->FieldByName(QStringLiteral("IF_PORTA")).AsString().isEmpty()) {
        editaParametros();
        t->FieldByName(QStringLiteral("IF_PORTA")).SetAsString(QStringLiteral("1"));
        t->Post();
    }
    const QString texto = t->FieldByName(QStringLiteral("IF_PORTA")).AsString().trimmed();
    bool ok = false;
    // For example " 2 " is trimmed and gives 2, while "COM2" leaves ok false and ends in the
    // message and -1.
    const int porta = texto.toInt(&ok);
    if (!ok) {
        vcl::MessageDlg(QStringLiteral("A porta da impressora fiscal nos parâmetros (\"") + texto +
                            QStringLiteral("\") não é um número. Escolha a porta em \"Configura\"."),
                        vcl::mtError, vcl::mbOK);
        return -1;
    }
    prg().SetNumPorta(porta);
    // The readings are headed by the firm, as the coupons are.
    ecf::defineCabecalhoDaLoja(ecf::CabecalhoDaLoja(t->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                                                    t->FieldByName(QStringLiteral("CGC")).AsString(),
                                                    t->FieldByName(QStringLiteral("INSCRICAO")).AsString()));
    return porta;
}

void TConfigBase::FormClose(vcl::TCloseAction& action) {
    // Releases the CFOP table only if preparaParametros took it; clearing the flag keeps a second
    // close from releasing it twice. With caFree the form is destroyed after closing, so callers
    // must not keep a pointer to it.
    if (m_usaCfop) core::FechaUso(core::T_Inicial->wwTbl_cfop);
    m_usaCfop = false;
    action = vcl::caFree;
}

void TConfigBase::bbtn_sairClick() {
    // Post needs the table in edit or insert state. If typing in a field has already begun an
    // edit, this call changes nothing and that edit is what gets posted. Should Post throw, Close
    // is skipped and the window stays open.
    editaParametros();
    parametros()->Post();
    Close();
}

// ---- TConfig_Bematech

TConfig_Bematech::TConfig_Bematech(QWidget* owner) : TConfigBase(owner) {
    setObjectName(QStringLiteral("Config_Bematech"));
    // The braces fill AcoesComuns by position, so the order must match its declaration: a swapped
    // pair would compile and put an action under the wrong button.
    botoesComuns({[this] { BitBtn3Click(); }, [this] { BitBtn10Click(); }, [this] { BitBtn7Click(); },
                  [this] { BitBtn6Click(); }, [this] { AbreDialogo<TBema_ConsMemFiscal>(this); },
                  [this] { AbreDialogo<TBema_ConfPorta>(this); }});
    const QString impressora = QStringLiteral("Impressora");
    // These two join the box that botoesComuns already made for BitBtn9, because the group text is
    // the same. "Consultas" and "Cadastros" are new groups, the fourth and fifth, and go to row 1,
    // columns 0 and 1.
    BitBtn5 = botao(impressora, QStringLiteral("BitBtn5"), QStringLiteral("&Totalizadores Parciais"));
    BitBtn2 = botao(impressora, QStringLiteral("BitBtn2"), QStringLiteral("&Moeda"));
    BitBtn4 = botao(QStringLiteral("Consultas"), QStringLiteral("BitBtn4"), QStringLiteral("A&líquotas"));
    BitBtn1 = botao(QStringLiteral("Cadastros"), QStringLiteral("BitBtn1"), QStringLiteral("&Alíquotas"));
    liga(BitBtn5, [this] { AbreDialogo<TBema_ConsTotais>(this); });
    liga(BitBtn2, [this] { AbreDialogo<TBema_CadMoeda>(this); });
    liga(BitBtn4, [this] { AbreDialogo<TBema_ConsAliq>(this); });
    liga(BitBtn1, [this] { AbreDialogo<TBema_CadAliq>(this); });
}

void TConfig_Bematech::FormCreate() {
    core::T_Inicial->PegaTImpFisc();
    const int porta = preparaParametros();
    const QString modelo = impressora();
    // The model name is shown before the port is tested, so the operator sees which printer is
    // configured even when no port can be opened.
    Panel1->setText(modelo);
    if (porta < 0) return;
    // The opening call depends on the exact model text. A model that matches none of these names
    // has no port opened here and just keeps the number given by preparaParametros.
    if (modelo == QLatin1String("Urano"))
        prg().IniciaDriver(porta);
    else if (modelo == QLatin1String("Sweda") || modelo == QLatin1String("Sweda ST120") ||
             modelo == QLatin1String("Sweda S7000"))
        prg().AbrePortaSerial(porta);
    else if (modelo == QLatin1String("Daruma"))
        prg().AbrePortaDaruma(porta);
}

void TConfig_Bematech::BitBtn3Click() {
    // "S" enters daylight saving time and "N", in the next handler, leaves it; nothing is sent
    // unless the operator confirms.
    if (confirma(QStringLiteral("Confirma Entrada do Horário de Verao ?")))
        prg().HorarioVerao(QStringLiteral("S"));
}

void TConfig_Bematech::BitBtn10Click() {
    if (confirma(QStringLiteral("Confirma Saída do Horário de Verao ?")))
        prg().HorarioVerao(QStringLiteral("N"));
}

// A model no driver serves prints nothing: the reading says so instead of doing nothing in silence.
static bool temDriverParaLeitura(const QString& modelo) {
    // The match is exact, including case and spaces, against the names the printer unit lists.
    // Both failures return false and differ just in the message: no model chosen, or a chosen
    // model without a driver, for which the usable names are listed.
    const QStringList comDriver = printers::TextosDeModelo();
    if (comDriver.contains(modelo)) return true;
    if (modelo.trimmed().isEmpty()) {
        vcl::MessageDlg(
            QStringLiteral("Nenhuma impressora fiscal foi escolhida nos Parâmetros: nenhuma leitura "
                           "pode ser feita."),
            vcl::mtWarning, vcl::mbOK);
        return false;
    }
    vcl::MessageDlg(
        QStringLiteral("A impressora fiscal \"%1\", escolhida nos Parâmetros, não tem driver neste "
                       "sistema: nenhuma leitura pode ser feita nela. Escolha nos Parâmetros um dos "
                       "modelos que têm: %2.")
            .arg(modelo, comDriver.join(QStringLiteral(", "))),
        vcl::mtWarning, vcl::mbOK);
    return false;
}

void TConfig_Bematech::BitBtn7Click() {
    // The question comes first; the driver check, which may show a message of its own, runs only
    // after a Yes.
    if (confirma(QStringLiteral("Confirma execução de Leitura X ?")) && temDriverParaLeitura(impressora()))
        prg().LeituraX();
}

void TConfig_Bematech::BitBtn6Click() {
    if (!confirma(QStringLiteral("Confirma execução de Redução Z ?")) || !temDriverParaLeitura(impressora()))
        return;
    // The coupon number is taken before the reduction is issued, because FazMapa records it as the
    // day's final COO.
    prg().NumeroCupom(COOReducao);
    bde::Table* ajuste = core::T_Inicial->T_AjusteSist;
    if (!ajuste->Active()) ajuste->Open();
    // With the Mapa setting on, FazMapa issues the reduction itself, so the two branches must stay
    // exclusive or one click would ask for two. An empty settings table counts as off.
    if (!ajuste->IsEmpty() && ajuste->FieldByName(QStringLiteral("Mapa")).AsBoolean())
        FazMapa();
    else
        prg().ReducaoZ();
}

void TConfig_Bematech::FazMapa() {
    bde::Table* par = parametros();
    // The day's totals are summed before the reduction is requested, and are handed over together
    // with it.
    const TotaisMapa totais = SomaMapaDoDia(RegraMapa::Bematech, win::Clock::today(),
                                            par->FieldByName(QStringLiteral("UF")).AsString());
    LinhaMapa linha;
    bde::Table* maquina = core::T_Inicial->Maquina;
    if (!maquina->Active()) maquina->Open();
    // An empty machine table gives an empty machine name instead of stopping the reduction.
    linha.maquina =
        maquina->IsEmpty() ? QString() : maquina->FieldByName(QStringLiteral("Maquina")).AsString();
    linha.data = win::Clock::today();
    // Text that is not a number becomes 0. The correction below skips 0, so an unread coupon
    // number does not turn into -1. On a teSchalterSP printer, "001235" becomes 1235 and is
    // recorded as 1234.
    linha.cooFinal = COOReducao.trimmed().toLongLong();
    // That model reports the number the next coupon will take.
    if (prg().ECFModel() == printers::teSchalterSP && linha.cooFinal > 0) --linha.cooFinal;
    // The reduction is passed as a callback, so GravaMapaComReducao decides when it runs. Success
    // needs both a true return and Executed(), which is asked after the command so that it speaks
    // of this reduction. A result of 0 is reported as nothing recorded.
    const qint64 nmapa =
        GravaMapaComReducao(totais, linha, [] { return prg().ReducaoZ() && prg().Executed(); });
    if (nmapa == 0)
        vcl::MessageDlg(
            QStringLiteral("A Redução Z não foi executada; o Mapa Resumo do dia não foi gravado."),
            vcl::mtWarning, vcl::mbOK);
}

// ---- TBema_ConfPorta

TBema_ConfPorta::TBema_ConfPorta(QWidget* owner) : vcl::TForm(owner) {
    SetCaption(QStringLiteral("Configura Porta"));
    SetPosition(vcl::poOwnerFormCenter);
    auto* layout = new QVBoxLayout(this);
    DBRadioGroup1 = new vcl::TDBRadioGroup(this);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    DBRadioGroup1->setTitle(QStringLiteral("Porta de Comunicação"));
    DBRadioGroup1->SetItems(
        {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4")});
    // Paired with the captions above by position: the stored text is one less than the COM number,
    // so the default "1" set by preparaParametros appears as COM2. Both lists must change
    // together.
    DBRadioGroup1->SetValues(
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    layout->addWidget(DBRadioGroup1);
    auto* botoes = new QHBoxLayout;
    bbtn_sair = botaoEm(this, botoes, QStringLiteral("bbtn_sair"), QStringLiteral("&Sair"));
    SetCancelButton(bbtn_sair);
    layout->addLayout(botoes);
    connect(bbtn_sair, &QPushButton::clicked, this, [this] { executa([this] { bbtn_sairClick(); }); });
    m_fonte = new bde::DataSource(this);
}

void TBema_ConfPorta::FormCreate() {
    m_fonte->SetDataSet(parametros());
    DBRadioGroup1->SetDataSource(m_fonte);
    DBRadioGroup1->SetDataField(QStringLiteral("IF_PORTA"));
    // Starts the edit on opening so that a choice can be written to the row. If the configuration
    // screen was already editing, this dialog joins that same edit.
    editaParametros();
}

void TBema_ConfPorta::bbtn_sairClick() {
    bde::Table* t = parametros();
    // Posts whatever is pending in the shared row, including a message or CFOP typed in the
    // configuration screen. The state test avoids a Post with no edit open.
    if (t->State() != bde::DataSetState::Browse) t->Post();
    bool ok = false;
    const int porta = t->FieldByName(QStringLiteral("IF_PORTA")).AsString().toInt(&ok);
    // Without a readable number the printer is left alone and the dialog simply closes. Otherwise
    // the new port is set before the status is asked, so the question goes out through it. If the
    // printer call is refused, the row is already posted but the window stays open.
    if (ok) {
        prg().SetNumPorta(porta);
        prg().StatusImpressora();
    }
    Close();
}

// ---- TBema_ConsTotais

TBema_ConsTotais::TBema_ConsTotais(QWidget* owner) : vcl::TForm(owner) {
    SetCaption(QStringLiteral("Totalizadores Parciais"));
    SetPosition(vcl::poOwnerFormCenter);
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    Memo_ttparc = new vcl::TMemo(this);
    Memo_ttparc->setObjectName(QStringLiteral("Memo_ttparc"));
    Memo_ttparc->SetReadOnly(true);
    Memo_ttparc->SetWordWrap(false);
    Memo_ttparc->setFont(QFont(QStringLiteral("Monospace"), 9));
    layout->addWidget(Memo_ttparc);
    auto* botoes = new QHBoxLayout;
    Btn_carregar = botaoEm(this, botoes, QStringLiteral("Btn_carregar"), QStringLiteral("&Carregar"));
    bbtn_sair = botaoSair(this, botoes);
    layout->addLayout(botoes);
    connect(Btn_carregar, &QPushButton::clicked, this, [this] { executa([this] { Btn_carregarClick(); }); });
}

void TBema_ConsTotais::Btn_carregarClick() {
    vcl::Hourglass ampulheta;
    printers::TTotalizadores totais;
    // The totals are read before any line is built, so a refusal leaves the memo as it was.
    prg().LeTotalizadores(totais);
    auto valor = [&totais](int posicao) {
        return core::PreencheZeros(totais.Posicao(posicao).toDouble(), 12, 2);
    };
    auto numero = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Position in the reading and number on the screen are separate arguments, because past the
    // first block they no longer agree.
    auto par = [&](int a, int na, int b, int nb) {
        return numero(na) + QStringLiteral(" - ") + valor(a) + QStringLiteral("  |  ") + numero(nb) +
               QStringLiteral(" - ") + valor(b);
    };
    const QString regra(74, QLatin1Char('-'));
    QStringList l;
    l << QStringLiteral("                          TRIBUTADOS");
    // Sixteen positions, two to a line, make eight lines; here the number shown equals the
    // position.
    for (int p = 1; p <= 16; p += 2)
        l << par(p, p, p + 1, p + 1);
    l << regra;
    l << QStringLiteral("ISENÇÃO        - ") + valor(17) << QStringLiteral("NÃO INCIDÊNCIA - ") + valor(18)
      << QStringLiteral("SUBSTITUIÇÃO   - ") + valor(19);
    l << regra << QStringLiteral("                NÃO SUJEITOS AO ICMS");
    // Numbering restarts at 1 in this block: position 20 is shown as 01 and 21 as 02, up to 26 and
    // 27 as 07 and 08. Position 28 has no partner, so it is added alone as 09 after the loop.
    for (int p = 20; p <= 26; p += 2)
        l << par(p, p - 19, p + 1, p - 18);
    l << numero(9) + QStringLiteral(" - ") + valor(28);
    l << regra;
    l << QStringLiteral("SANGRIA      - ") + valor(29) << QStringLiteral("SUPRIMENTO   - ") + valor(30)
      << QStringLiteral("GRANDE TOTAL - ") + valor(31);
    for (const QString& linha : l)
        Memo_ttparc->appendPlainText(linha);
}

// ---- TBema_CadMoeda

TBema_CadMoeda::TBema_CadMoeda(QWidget* owner) : vcl::TForm(owner) {
    SetCaption(QStringLiteral("Programa Moeda"));
    SetPosition(vcl::poOwnerFormCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Símbolo da Moeda"), this));
    Edit_moeda = new QLineEdit(this);
    Edit_moeda->setObjectName(QStringLiteral("Edit_moeda"));
    layout->addWidget(Edit_moeda);
    auto* botoes = new QHBoxLayout;
    bbtn_grava = botaoEm(this, botoes, QStringLiteral("bbtn_grava"), QStringLiteral("&Grava"));
    bbtn_sair = botaoSair(this, botoes);
    layout->addLayout(botoes);
    connect(bbtn_grava, &QPushButton::clicked, this, [this] { executa([this] { bbtn_gravaClick(); }); });
}

void TBema_CadMoeda::bbtn_gravaClick() {
    // Two characters such as "R$" pass and three are refused, with the focus put back for
    // correction. An empty text is not stopped here and goes on to the printer component.
    if (Edit_moeda->text().size() > 2) {
        vcl::MessageDlg(QStringLiteral("Moeda Deve possuir no Máximo 2 Dígitos"), vcl::mtWarning, vcl::mbOK);
        Edit_moeda->setFocus();
        return;
    }
    prg().ProgramaMoeda(Edit_moeda->text());
}

// ---- fiscal memory reading

TConsMemFiscalBase::TConsMemFiscalBase(QWidget* owner, const QStringList& nomes) : vcl::TForm(owner) {
    SetCaption(QStringLiteral("Leitura Memória Fiscal"));
    SetPosition(vcl::poOwnerFormCenter);
    auto* layout = new QVBoxLayout(this);
    RadioGroup1 = new reports::TRadioGroup(QStringLiteral(" Intervalo "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItems({QStringLiteral("Por &Datas"), QStringLiteral("Por &Reduções")}, 2);
    RadioGroup1->SetItemIndex(0);
    layout->addWidget(RadioGroup1);
    auto* linha = new QHBoxLayout;
    // The names arrive by position: first date, last date, first reduction, last reduction. A
    // missing one becomes an empty object name, not an error. The 1 in each mask keeps the literal
    // characters in the text, so the dates are passed on with their slashes.
    DataI = mascara(this, nomes.value(0), QStringLiteral("!99/99/9999;1;_"));
    DataF = mascara(this, nomes.value(1), QStringLiteral("!99/99/9999;1;_"));
    RedI = mascara(this, nomes.value(2), QStringLiteral("9999;1;_"));
    RedF = mascara(this, nomes.value(3), QStringLiteral("9999;1;_"));
    for (QWidget* w : {static_cast<QWidget*>(DataI), static_cast<QWidget*>(DataF),
                       static_cast<QWidget*>(RedI), static_cast<QWidget*>(RedF)})
        linha->addWidget(w);
    // Hidden to agree with the first option, selected above; mostraIntervalo swaps the pairs
    // afterwards.
    RedI->hide();
    RedF->hide();
    layout->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    bbtn_Imprime = botaoEm(this, botoes, QStringLiteral("bbtn_Imprime"), QStringLiteral("&Imprime"));
    bbtn_sair = botaoSair(this, botoes);
    layout->addLayout(botoes);
    connect(bbtn_Imprime, &QPushButton::clicked, this, [this] { executa([this] { bbtn_ImprimeClick(); }); });
    // Choosing the interval shows its pair at once (leaving the group does the same).
    connect(RadioGroup1, &reports::TRadioGroup::clicked, this, [this] { mostraIntervalo(); });
    // Focus may rest on the group or on either radio button, so leaving any of the three refreshes
    // the fields. Repeating it does no harm, as the visible pair follows from the selected option
    // alone.
    OnExit(RadioGroup1, [this] { mostraIntervalo(); });
    for (QRadioButton* b : {RadioGroup1->Buttons(0), RadioGroup1->Buttons(1)})
        OnExit(b, [this] { mostraIntervalo(); });
    // A hidden date is not checked, so a half-typed one does not hold back an operator who has
    // switched to reductions. An invalid visible date brings the focus back. The handlers below
    // copy this lambda, since they outlive the constructor.
    auto checaData = [this](vcl::TMaskEdit* e, const QString& texto) {
        if (!e->isVisible() || core::ValidaData(e->Text())) return;
        vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
        e->setFocus();
    };
    OnExit(DataI, [this, checaData] { checaData(DataI, QStringLiteral("Data Inicial Inválida")); });
    OnExit(DataF, [this, checaData] { checaData(DataF, QStringLiteral("Data Final Inválida")); });
}

void TConsMemFiscalBase::mostraIntervalo() {
    // Anything other than the second option, even no selection, shows the dates. The focus then
    // goes to the first field of the visible pair.
    const bool datas = RadioGroup1->ItemIndex() != 1;
    DataI->setVisible(datas);
    DataF->setVisible(datas);
    RedI->setVisible(!datas);
    RedF->setVisible(!datas);
    (datas ? DataI : RedI)->setFocus();
}

TBema_ConsMemFiscal::TBema_ConsMemFiscal(QWidget* owner)
    : TConsMemFiscalBase(owner, {QStringLiteral("MEdit_DataI"), QStringLiteral("MEdit_DataF"),
                                 QStringLiteral("MEdit_RedI"), QStringLiteral("MEdit_RedF")}) {}

void TBema_ConsMemFiscal::bbtn_ImprimeClick() {
    // The third argument tells the printer component how to read the limits: 1 for reduction
    // numbers, 0 for dates. Reduction numbers are stripped of the blanks the mask leaves in
    // unfilled places; dates go as typed.
    if (RadioGroup1->ItemIndex() == 1)
        prg().LeituraMemoriaFiscal(core::TiraBrancos(RedI->Text()), core::TiraBrancos(RedF->Text()), 1,
                                   QLatin1Char('I'));
    else
        prg().LeituraMemoriaFiscal(DataI->Text(), DataF->Text(), 0, QLatin1Char('I'));
}

// ---- TBema_ConsAliq

TBema_ConsAliq::TBema_ConsAliq(QWidget* owner) : vcl::TForm(owner) {
    SetCaption(QStringLiteral("Consulta de Alíquotas"));
    SetPosition(vcl::poOwnerFormCenter);
    auto* layout = new QVBoxLayout(this);
    Memo_aliq = new vcl::TMemo(this);
    Memo_aliq->setObjectName(QStringLiteral("Memo_aliq"));
    Memo_aliq->SetReadOnly(true);
    layout->addWidget(Memo_aliq);
    auto* botoes = new QHBoxLayout;
    bbtn_sair = botaoSair(this, botoes);
    layout->addLayout(botoes);
}

void TBema_ConsAliq::FormActivate() {
    vcl::Hourglass ampulheta;
    // Zeroed so that a refused reading leaves no rates. executa is called here directly because
    // this hook is not reached through a wrapped button click.
    printers::TTabelaAliquotas tabela{};
    executa([&tabela] { prg().LeAliquotas(tabela); });
    // The form can be activated more than once, and clearing first keeps the list from being
    // repeated.
    Memo_aliq->clear();
    // The table is used from index 1 to 16. Empty positions are skipped but the others keep their
    // numbers: rates in positions 1 and 3 are listed as 01 and 03.
    for (int i = 1; i <= 16; ++i) {
        if (tabela[i] <= 0) continue;
        Memo_aliq->appendPlainText(
            QStringLiteral("Aliquota : ") + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) +
            QStringLiteral(" - ") + rtl::FormatFloat(QStringLiteral("#,##0.00"), tabela[i]) +
            QStringLiteral(" %"));
    }
}

// ---- TBema_CadAliq

TBema_CadAliq::TBema_CadAliq(QWidget* owner) : vcl::TForm(owner) {
    SetCaption(QStringLiteral("Inclusão de Alíquota"));
    SetPosition(vcl::poOwnerFormCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Alíquota"), this));
    Edit_Aliq = new QLineEdit(this);
    Edit_Aliq->setObjectName(QStringLiteral("DBEdit_Aliq"));
    layout->addWidget(Edit_Aliq);
    SetDecimalComma(Edit_Aliq, true);
    auto* botoes = new QHBoxLayout;
    bbtn_grava = botaoEm(this, botoes, QStringLiteral("bbtn_grava"), QStringLiteral("&Grava"));
    bbtn_sair = botaoSair(this, botoes);
    layout->addLayout(botoes);
    connect(bbtn_grava, &QPushButton::clicked, this, [this] { executa([this] { bbtn_gravaClick(); }); });
}

void TBema_CadAliq::bbtn_gravaClick() {
    const double taxa = ValorDoTexto(Edit_Aliq->text());
    // Zero is refused and 100 accepted, so 0.01 and 100 pass while 100.01 does not. The test is
    // made on the double, before the narrowing to float below.
    if (taxa <= 0 || taxa > 100) {
        vcl::MessageDlg(QStringLiteral("Alíquota deve ser Maior que Zero(0) e Menor ou Igual que Cem(100)"),
                        vcl::mtWarning, vcl::mbOK);
        Edit_Aliq->setFocus();
        return;
    }
    // The model text must be exactly "Schalter" to take its own command; any other model uses the
    // general one. A refusal by the printer component is shown by the executa around this handler,
    // and the dialog stays open for another rate.
    if (impressora() == QLatin1String("Schalter"))
        prg().CadAliqSchalter(5, float(taxa));
    else
        prg().ProgramaAliquota(float(taxa));
}

} // namespace printer_tools
