// The Urano tools: every library result other than 0 is shown with its code; the screen goes on.
#include "ConfUrano.h"

#include "Mapa.h"

#include "core/Auto0000.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/Imp32.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "printers/Impfisc.h"
#include "reports/SelecaoRelatorio.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace printer_tools {

namespace conf_urano {

// True for 0; any other result is shown.
bool ok(int retorno) {
    if (retorno == 0) return true;
    printers::MostraErroUrano(retorno);
    return false;
}

// The library calls take byte strings, so Unicode text from the forms and the clock is converted
// to the Western code page here first.
QByteArray bytes(const QString& texto) {
    return win::toWestern(texto);
}

QPushButton* botaoUrano(QWidget* pai, QBoxLayout* layout, const char* nome, const QString& caption) {
    auto* b = new QPushButton(caption, pai);
    b->setObjectName(QLatin1String(nome));
    layout->addWidget(b);
    return b;
}

} // namespace conf_urano

using namespace conf_urano;

// Returns a reference, so imp32 has to be set before any action of the Urano screens runs.
ecf::Imp32& Imp32DoPrograma() {
    return *ecf::BibliotecasDoPrograma().imp32;
}

TConfig_Urano::TConfig_Urano(QWidget* owner) : TConfigBase(owner) {
    setObjectName(QStringLiteral("Config_Urano"));
    // The list is positional and follows AcoesComuns: daylight saving in, daylight saving out, X
    // reading, Z reduction, fiscal memory, port. All six have the same type, so two swapped
    // entries would still compile and could put the Z reduction under another button.
    botoesComuns({[this] { BitBtn3Click(); }, [this] { BitBtn10Click(); }, [this] { BitBtn7Click(); },
                  [this] { BitBtn6Click(); }, [this] { AbreDialogo<TUrano_ConsMemFiscal>(this); },
                  [this] { AbreDialogo<TUrano_ConfPorta>(this); }});
    const QString impressora = QStringLiteral("Impressora");
    BitBtn4 = botao(impressora, QStringLiteral("BitBtn4"), QStringLiteral("A&líquotas"));
    BitBtn2 = botao(impressora, QStringLiteral("BitBtn2"), QStringLiteral("Cadastro de &Moeda"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();
    liga(BitBtn4, [this] { AbreDialogo<TUrano_ConsAliq>(this); });
    liga(BitBtn2, [this] { AbreDialogo<TBema_CadMoeda>(this); });
}

void TConfig_Urano::FormCreate() {
    Panel1->setText(QStringLiteral("Urano"));
    // The port number this returns is not used: the Urano dialogs keep the port in use in
    // core::PortaUrano.
    preparaParametros();
}

// Code "1" goes with entering daylight saving and "2", in BitBtn10Click, with leaving it. The
// computer's time is sent as it stands, with no hour added or taken off. The clock is read once,
// so date and time belong to the same instant even around midnight.
void TConfig_Urano::BitBtn3Click() {
    const QDateTime agora = win::Clock::now();
    ok(Imp32DoPrograma().ProgramaRelogio("1", bytes(rtl::DateToStr(agora.date())),
                                         bytes(rtl::TimeToStr(agora.time()))));
}

void TConfig_Urano::BitBtn10Click() {
    const QDateTime agora = win::Clock::now();
    ok(Imp32DoPrograma().ProgramaRelogio("2", bytes(rtl::DateToStr(agora.date())),
                                         bytes(rtl::TimeToStr(agora.time()))));
}

// An X reading takes two calls, started with "0" and then ended with the text of Edit1. A refused
// start has already been shown by ok, and the reading is not ended.
void TConfig_Urano::BitBtn7Click() {
    if (!ok(Imp32DoPrograma().IniciaXZ("0"))) return;
    ok(Imp32DoPrograma().FinalizaXZ(bytes(Edit1->text())));
}

// True only when both the start and the end return 0; the && keeps the end from being sent after a
// refused start. GravaMapaComReducao decides by this result whether the mapa row is kept.
bool TConfig_Urano::reducaoZ() {
    return ok(Imp32DoPrograma().IniciaXZ("1")) && ok(Imp32DoPrograma().FinalizaXZ("1"));
}

void TConfig_Urano::BitBtn6Click() {
    if (vcl::MessageDlg(QStringLiteral("Confirma execução de Redução Z ?"), vcl::mtWarning,
                        vcl::mbYes | vcl::mbNo) != vcl::mrYes)
        return;
    // The last coupon before the reduction closes this mapa and opens the next one's range.
    QByteArray registrador(100, ' ');
    // The reply is read from this 100-character buffer. If the read is refused, the method stops
    // before any reduction, since the mapa could not be given its last coupon.
    if (!ok(Imp32DoPrograma().LeRegistradores("40", registrador))) return;
    // Takes the six characters from offset 15 of the reply: "001234" there becomes 1234. Text that
    // is not a number becomes 0.
    COOReducaoUrano = win::fromWestern(registrador).mid(15, 6).trimmed().toInt();
    bde::Table* ajuste = core::T_Inicial->T_AjusteSist;
    if (!ajuste->Active()) ajuste->Open();
    // The mapa is written only when the settings row exists and has its Mapa flag on; otherwise
    // the reduction runs alone. IsEmpty is tested first so that no field is read from an empty
    // table.
    if (!ajuste->IsEmpty() && ajuste->FieldByName(QStringLiteral("Mapa")).AsBoolean())
        FazMapa();
    else
        reducaoZ();
}

// Needs COOReducaoUrano, which BitBtn6Click reads from the printer just before. The day is summed
// before the reduction, and the reduction itself runs inside GravaMapaComReducao, so it must not
// be called here as well.
void TConfig_Urano::FazMapa() {
    bde::Table* par = core::T_Inicial->wwtbl_parametros;
    const TotaisMapa totais = SomaMapaDoDia(RegraMapa::Urano, win::Clock::today(),
                                            par->FieldByName(QStringLiteral("UF")).AsString());
    LinhaMapa linha;
    linha.maquina = QStringLiteral("MAQ. 1");
    linha.data = win::Clock::today();
    linha.cooFinal = COOReducaoUrano;
    // 0 means the reduction was refused. ok has already shown the library's code, and this message
    // adds that the row was not kept.
    if (GravaMapaComReducao(totais, linha, [this] { return reducaoZ(); }) == 0)
        vcl::MessageDlg(
            QStringLiteral("A Redução Z não foi executada; o Mapa Resumo do dia não foi gravado."),
            vcl::mtWarning, vcl::mbOK);
}

// ---- TUrano_ConfPorta

TUrano_ConfPorta::TUrano_ConfPorta(QWidget* owner) : vcl::TForm(owner) {
    SetCaption(QStringLiteral("Configura Porta - Urano"));
    SetPosition(vcl::poOwnerFormCenter);
    auto* layout = new QVBoxLayout(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The position in this list is the value kept in core::PortaUrano: 0 none, 1 COM 1, 2 COM 2.
    // FormShow and BitBtn1Click rely on this order.
    ComboBox1->addItems({QStringLiteral("NENHUMA"), QStringLiteral("COM 1"), QStringLiteral("COM 2")});
    layout->addWidget(ComboBox1);
    auto* botoes = new QHBoxLayout;
    BitBtn1 = botaoUrano(this, botoes, "BitBtn1", QStringLiteral("OK"));
    BitBtn2 = botaoUrano(this, botoes, "BitBtn2", QStringLiteral("Cancelar"));
    SetCancelButton(BitBtn2);
    layout->addLayout(botoes);
    // The dialog closes whatever the outcome; a refusal has been shown by then, and
    // core::PortaUrano tells what is in use when it is opened again.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        BitBtn1Click();
        Close();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Close(); });
}

void TUrano_ConfPorta::FormShow() {
    // The clamp keeps the index inside the three entries: a stored 5 would select COM 2.
    ComboBox1->setCurrentIndex(std::clamp(core::PortaUrano, 0, 2));
}

void TUrano_ConfPorta::BitBtn1Click() {
    const int escolhida = ComboBox1->currentIndex();
    const int atual = core::PortaUrano;
    // Choosing the port already in use makes no library call, so an open printer is not started
    // twice.
    if (escolhida == atual) return;
    ecf::Imp32& imp = Imp32DoPrograma();
    if (escolhida == 0) {
        if (ok(imp.FinalizaImpressora())) core::PortaUrano = 0;
        return;
    }
    // The port in use is closed before another is opened. Going from COM 1 to COM 2 calls
    // FinalizaImpressora, then IniciaImpressora("COM2"), and leaves PortaUrano at 2.
    if (atual != 0 && !ok(imp.FinalizaImpressora())) {
        core::PortaUrano = 0;
        return;
    }
    // The new port is recorded only if the library opened it; after a refusal the value is 0, no
    // port.
    core::PortaUrano = ok(imp.IniciaImpressora(escolhida == 1 ? "COM1" : "COM2")) ? escolhida : 0;
}

// ---- TUrano_ConsAliq

TUrano_ConsAliq::TUrano_ConsAliq(QWidget* owner) : vcl::TForm(owner) {
    SetCaption(QStringLiteral("Consulta de Alíquotas - Urano"));
    SetPosition(vcl::poOwnerFormCenter);
    auto* layout = new QVBoxLayout(this);
    auto* campos = new QHBoxLayout;
    campos->addWidget(new QLabel(QStringLiteral("Alíquota"), this));
    MaskEdit1 = new vcl::TMaskEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->SetEditMask(QStringLiteral("00;1; "));
    campos->addWidget(MaskEdit1);
    campos->addWidget(new QLabel(QStringLiteral("Valor"), this));
    MaskEdit2 = new vcl::TMaskEdit(this);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    // The 0 in the second part of the mask keeps the comma out of Text, so a typed 17,00 is sent
    // as 1700. The mask of MaskEdit1 has 1 there.
    MaskEdit2->SetEditMask(QStringLiteral("00,00;0; "));
    campos->addWidget(MaskEdit2);
    layout->addLayout(campos);
    auto* botoes = new QHBoxLayout;
    BitBtn1 = botaoUrano(this, botoes, "BitBtn1", QStringLiteral("OK"));
    BitBtn2 = botaoUrano(this, botoes, "BitBtn2", QStringLiteral("Cancelar"));
    SetCancelButton(BitBtn2);
    layout->addLayout(botoes);
    // Unlike the port dialog, OK leaves this one open, so several rates can be loaded one after
    // another.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Close(); });
}

void TUrano_ConsAliq::BitBtn1Click() {
    ok(Imp32DoPrograma().CarregaTabAliq(bytes(MaskEdit1->Text()), bytes(MaskEdit2->Text())));
}

// ---- TUrano_ConsMemFiscal

TUrano_ConsMemFiscal::TUrano_ConsMemFiscal(QWidget* owner)
    : TConsMemFiscalBase(owner, {QStringLiteral("MaskEdit1"), QStringLiteral("MaskEdit2"),
                                 QStringLiteral("MaskEdit3"), QStringLiteral("MaskEdit4")}) {}

// The second option of the group sends "1" and anything else "0". All four limits, dates and
// reductions, go in the call whichever option is chosen.
void TUrano_ConsMemFiscal::bbtn_ImprimeClick() {
    ok(Imp32DoPrograma().LeituraMemFiscal(RadioGroup1->ItemIndex() == 1 ? "1" : "0", bytes(DataI->Text()),
                                          bytes(DataF->Text()), bytes(RedI->Text()), bytes(RedF->Text())));
}

} // namespace printer_tools
