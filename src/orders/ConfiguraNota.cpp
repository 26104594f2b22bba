/*
 * Collects five values through a modal dialog and leaves them in public strings for the caller.
 * FormActivate proposes today's date and the current time; the user edits them and picks from two
 * lists that look into one shared table. BitBtn1Click is the only path that delivers: it checks
 * the three masked fields, copies everything into the result strings, and then sets Entregue and
 * the modal result together. Closing in another way copies nothing, so the caller should look at
 * Entregue or the modal result before using the strings.
 */
#include "ConfiguraNota.h"

#include "core/Auto0000.h"
#include "counter/Balcao.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace orders {

namespace {

vcl::TMaskEdit* mascara(QWidget* pai, const char* nome, const QString& mascara, int caracteres) {
    auto* e = new vcl::TMaskEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->SetEditMask(mascara);
    e->setFixedWidth(e->fontMetrics().averageCharWidth() * caracteres + 18);
    return e;
}

vcl::TwwDBLookupCombo* transportadores(QWidget* pai, const char* nome, const QStringList& colunas,
                                       const QString& campo) {
    auto* c = new vcl::TwwDBLookupCombo(pai);
    c->setObjectName(QLatin1String(nome));
    c->SetSelected(colunas);
    c->SetLookupField(campo);
    c->setToolTip(QStringLiteral("Entregadores"));
    c->setFixedWidth(c->fontMetrics().averageCharWidth() * 30 + 18);
    return c;
}

// A date as typed, or "" when nothing was typed into it.
QString digitado(const vcl::TMaskEdit* e) {
    // The mask keeps its slashes even when nothing was typed, so testing the text for emptiness
    // would not detect a blank field.
    return e->IsBlank() ? QString() : e->EditText();
}

} // namespace

TConfNota::TConfNota(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("ConfNota"));
    SetCaption(QStringLiteral("Configurações da Nota"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);

    auto* grupo = new QGroupBox(QStringLiteral("Dados da Nota"), this);
    // The second part of the mask, 1, keeps the literals in the text, and the third is the filler
    // character. A complete entry therefore has the dd/MM/yyyy shape that BitBtn1Click parses.
    DataEmissao = mascara(grupo, "DataEmissao", QStringLiteral("99/99/9999;1;_"), 10);
    DataSaida = mascara(grupo, "DataSaida", QStringLiteral("99/99/9999;1;_"), 10);
    HoraSaida = mascara(grupo, "HoraSaida", QStringLiteral("99:99;1;_"), 5);
    Entregador = transportadores(grupo, "Entregador",
                                 {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("NOME\t30\tNome")},
                                 QStringLiteral("CODIGO"));
    Veiculo =
        transportadores(grupo, "Veiculo", {QStringLiteral("NOME\t30\tVeículo")}, QStringLiteral("NOME"));
    // T_Inicial may be null, in which case the form still builds but its two combos have no table
    // to list.
    if (core::T_Inicial) {
        Entregador->SetLookupTable(core::T_Inicial->wwTbl_trans);
        Veiculo->SetLookupTable(core::T_Inicial->wwTbl_trans);
    }
    BitBtn1 = counter::BotaoDaTela(this, "BitBtn1", QStringLiteral("&Importar Carga"));

    auto* g = new QGridLayout(grupo);
    int l = 0;
    // The order of this list is the row order. The label takes row l first, and l++ moves on only
    // when its field is added beside it.
    for (auto [texto, campo] : {std::pair<const char*, QWidget*>{"Data Emissão", DataEmissao},
                                {"Data Saída", DataSaida},
                                {"Hora Saida", HoraSaida},
                                {"Entregador", Entregador},
                                {"Veículo", Veiculo}}) {
        auto* rotulo = new QLabel(QString::fromUtf8(texto), grupo);
        rotulo->setBuddy(campo);
        g->addWidget(rotulo, l, 0);
        g->addWidget(campo, l++, 1);
    }
    g->setColumnStretch(1, 1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addWidget(BitBtn1, 0, Qt::AlignRight);

    // Enter and Down to the next field, Up to the previous one; F2 drops a list down.
    for (QWidget* w : std::initializer_list<QWidget*>{DataEmissao, DataSaida, HoraSaida, Entregador, Veiculo})
        SetArrowsMove(w, true);
    // The handler captures c by value because it outlives the loop variable. Zeroing the key marks
    // F2 as handled before the list opens.
    for (vcl::TwwDBLookupCombo* c : {Entregador, Veiculo})
        OnKeyDown(c, [c](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F2) return;
            key = 0;
            c->DropDown();
        });
    setTabOrder(DataEmissao, DataSaida);
    setTabOrder(DataSaida, HoraSaida);
    setTabOrder(HoraSaida, Entregador);
    setTabOrder(Entregador, Veiculo);
    setTabOrder(Veiculo, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TConfNota::FormActivate() {
    const QDate hoje = win::Clock::today();
    DataEmissao->SetText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    DataSaida->SetText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    HoraSaida->SetText(win::Clock::now().time().toString(QStringLiteral("hh:mm")));
    DataEmissao->setFocus(Qt::TabFocusReason);
}

void TConfNota::BitBtn1Click() {
    // A date or hour typed in part or out of the calendar would reach no nota: it is asked again.
    for (vcl::TMaskEdit* e : {DataEmissao, DataSaida, HoraSaida}) {
        const bool hora = e == HoraSaida;
        // Parsing is strict: 25:00, an hour with a digit missing or day 31 of month 02 all come
        // out invalid. Blank fields are let through by the next test, so each of the three may be
        // left empty.
        const bool valido = hora ? QTime::fromString(e->EditText(), QStringLiteral("hh:mm")).isValid()
                                 : QDate::fromString(e->EditText(), QStringLiteral("dd/MM/yyyy")).isValid();
        if (e->IsBlank() || valido) continue;
        vcl::MessageDlg(hora ? QStringLiteral("Hora Inválida !!!") : QStringLiteral("Data Inválida !!!"),
                        vcl::mtWarning, vcl::mbOK);
        e->setFocus(Qt::TabFocusReason);
        return;
    }
    // Copying starts only after all three fields have passed, so a refused entry leaves the result
    // strings as they were.
    Emissao = digitado(DataEmissao);
    Saida = digitado(DataSaida);
    Hora = HoraSaida->IsBlank() ? QString() : HoraSaida->EditText();
    CodEntregador = Entregador->text().trimmed();
    NomeVeiculo = Veiculo->text().trimmed();
    Entregue = true;
    SetModalResult(vcl::mrOk);
}

} // namespace orders
