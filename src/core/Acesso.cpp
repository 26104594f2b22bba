/*
 * Asks for the user's name and password before the main form is used, and afterwards offers one
 * workstation the day's birthdays. InstalaAcesso hangs both steps on the main form's Login and
 * AfterLogin hooks. The dialog checks what was typed against the main form's users table, reached
 * through a data source, and leaves its answer in the globals Logado, NivelUsuario and
 * NomeUsuario, which outlive it. The birthday step refills a work table from the customers and
 * then opens the screen that lists it.
 */
#include "Acesso.h"

#include "Auto0000.h"
#include "CampoSenha.h"
#include "PrimeiroAcesso.h"
#include "Registry.h"
#include "Senhas.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace core {

namespace {

const QString kDica = QStringLiteral("Digite sua Senha de Acesso e Clique em OK");

// A name nobody has still costs one hash check, so the time of a refusal does not tell which names exist.
const QString& hashDeEspera() {
    // Built on the first call and kept while the program runs. OKBtnClick ignores the result of
    // checking against it, so even a password of "-" lets nobody in.
    static const QString hash = HashSenha(QStringLiteral("-"));
    return hash;
}

} // namespace

// Builds the widgets first, then the layout and tab order, and connects the events last, so no
// handler can run on a widget that does not exist yet.
TT_Acesso::TT_Acesso(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("T_Acesso"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    SetCaption(QStringLiteral("Acesso ao Sistema "));
    SetPosition(vcl::poScreenCenter);

    Edit_usuario = new QLineEdit(this);
    Edit_usuario->setObjectName(QStringLiteral("Edit_usuario"));
    Edit_usuario->setToolTip(kDica);
    Edit_acesso = new QLineEdit(this);
    Edit_acesso->setObjectName(QStringLiteral("Edit_acesso"));
    Edit_acesso->setToolTip(kDica);
    // Name and password taken as the first start and the user register take them.
    NomeDeUsuario(Edit_usuario);
    SenhaDeUsuario(Edit_acesso, QLatin1Char('*'));
    Label1 = new QLabel(QStringLiteral("&Nome do Usuário"), this);
    Label1->setBuddy(Edit_usuario);
    Label2 = new QLabel(QStringLiteral("Senha de Acesso"), this);
    Label2->setBuddy(Edit_acesso);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("&Cancela"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    // Starts without a table; InstalaAcesso sets it before showing the dialog. While it has none,
    // OKBtnClick refuses every name.
    wwsrc_usuarios = new bde::DataSource(nullptr, this);
    // Room for a whole name of capitals, and for the window's title.
    for (QLineEdit* e : {Edit_usuario, Edit_acesso})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('N'))) + 12);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit_usuario, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit_acesso, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // The window keeps the size the layout asks for, so the minimum widths set above decide how
    // wide it is.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(Edit_usuario, Edit_acesso);
    setTabOrder(Edit_acesso, OKBtn);
    setTabOrder(OKBtn, CancelBtn);

    // Entering either field empties it, so a second try is typed from the start and not added to
    // the old text.
    OnEnter(Edit_usuario, [this] { Edit_usuario->clear(); });
    OnEnter(Edit_acesso, [this] { Edit_acesso->clear(); });
    OnExit(Edit_acesso, [this] { OKBtn->setFocus(); });
    OnKeyDown(Edit_acesso, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // A zeroed key counts as handled, as in VCL, so the same Enter does not go on to act
        // elsewhere.
        key = 0;
        // Leaving the password for the button first, as a click does.
        OKBtn->setFocus();
        OKBtnClick();
    });
    connect(OKBtn, &QPushButton::clicked, this, &TT_Acesso::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TT_Acesso::CancelBtnClick);
    SetCancelButton(CancelBtn);
}

void TT_Acesso::FormShow() {
    m_logado = false;
    Edit_usuario->setFocus();
}

// Reached however the window closes. Unless OKBtnClick has set m_logado, the login counts as
// refused, which covers closing by the title bar. With caFree the form goes away after closing, so
// the caller must read Logado and not the form.
void TT_Acesso::FormClose(vcl::TCloseAction& action) {
    if (!m_logado) Logado = false;
    action = vcl::caFree;
}

void TT_Acesso::OKBtnClick() {
    m_logado = false;
    // In capitals as the register keeps them, however they reached the fields.
    const QString nome = Edit_usuario->text().toUpper();
    const QString senha = Edit_acesso->text().toUpper();
    // This is the main form's own table, not a copy: Locate moves its current record, and the
    // reads of NIVEL and NOME below depend on it staying there.
    bde::Table* usuarios = wwsrc_usuarios->DataSet();
    bool confere = false;
    // A database error shows its own message and then falls into the ordinary refusal below, so a
    // table that fails never lets a user in.
    try {
        if (usuarios && !nome.isEmpty() && usuarios->Locate(QStringLiteral("NOME"), {nome}))
            confere = ConfereSenha(senha, usuarios->FieldByName(QStringLiteral("SENHA")).AsString());
        else
            ConfereSenha(senha.isEmpty() ? QStringLiteral("-") : senha, hashDeEspera());
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        confere = false;
    }
    // One message for an unknown name, an empty name and a wrong password alike. The dialog stays
    // open for another try.
    if (!confere) {
        vcl::MessageDlg(QStringLiteral("Usuário ou Senha não Cadastrada. Acesso negado"), vcl::mtWarning,
                        vcl::mbOK);
        // Back from the message the focus lands in the name as an entry into it, which clears it.
        Edit_usuario->setFocus();
        Edit_usuario->clear();
        return;
    }
    // From here usuarios cannot be null, since confere only becomes true through the branch that
    // tested it.
    Logado = true;
    NivelUsuario = usuarios->FieldByName(QStringLiteral("NIVEL")).AsInteger();
    NomeUsuario = usuarios->FieldByName(QStringLiteral("NOME")).AsString();
    // Set before the modal result, because FormClose would otherwise turn Logado back to false.
    m_logado = true;
    SetModalResult(vcl::mrOk);
}

void TT_Acesso::CancelBtnClick() {
    Logado = false;
    SetModalResult(vcl::mrCancel);
}

// Only stores the two hooks; no table is opened and no dialog shown until they are called.
void InstalaAcesso() {
    TT_Inicial::Login = [](TT_Inicial& main) {
        // Cleared first, so that leaving early, when PrimeiroAcesso returns false, also leaves
        // nobody logged in.
        Logado = false;
        // This use is never given back: the users table stays open while the program runs.
        AbreUso(main.wwtbl_usuarios);
        if (!PrimeiroAcesso(main)) return false;
        QPointer<TT_Acesso> dialogo = vcl::CreateForm<TT_Acesso>(&main);
        dialogo->wwsrc_usuarios->SetDataSet(main.wwtbl_usuarios);
        dialogo->ShowModal();
        return Logado;
    };
    TT_Inicial::AfterLogin = [](TT_Inicial& main) { OfereceAniversariantes(main); };
}

// Goes on only if the Maquina table is open, has a record and names "Máquina 02"; other
// workstations are not asked. Niver must already be open, as only the customers table is opened
// here.
void OfereceAniversariantes(TT_Inicial& main) {
    bde::Table* maquina = main.Maquina;
    if (!maquina->Active() || maquina->IsEmpty()) return;
    if (maquina->FieldByName(QStringLiteral("Maquina")).AsString() != QStringLiteral("Máquina 02")) return;
    if (vcl::MessageDlg(QStringLiteral("Deseja Verificar Aniversariantes do Dia ?"), vcl::mtWarning,
                        vcl::mbYesNo) != vcl::mrYes)
        return;

    bde::Table* clientes = main.wwtbl_clientes;
    bde::Table* niver = main.Niver;
    // Dates are compared as dd/mm/yyyy text: "05/03/2026" gives "05/03" for the day and month and
    // 2026 for the year. Someone born on 29/02 is therefore listed only in leap years.
    const QString hoje = rtl::DateToStr(win::Clock::today());
    const QString diaMes = hoje.left(5);
    const int anoHoje = hoje.mid(6, 4).toInt();
    try {
        if (!clientes->Active()) clientes->Open();
        // Empties the previous list. Each Delete leaves the cursor on a remaining record, so the
        // loop needs no Next.
        niver->First();
        while (!niver->IsEmpty())
            niver->Delete();

        // Walks the shared customers table itself, so its current record ends up past the last
        // customer.
        for (clientes->First(); !clientes->Eof(); clientes->Next()) {
            const bde::Field& nasc = clientes->FieldByName(QStringLiteral("DATA_NASC"));
            const bde::Field& nasc2 = clientes->FieldByName(QStringLiteral("DT_NASC2"));
            const bool primeira = nasc.AsString().left(5) == diaMes;
            const bool segunda = nasc2.AsString().left(5) == diaMes;
            // An empty date gives an empty text, which never equals diaMes, so customers without
            // dates are passed over.
            if (!primeira && !segunda) continue;
            niver->Append();
            for (const QString& campo : {QStringLiteral("CODIGO"), QStringLiteral("NOME")})
                niver->FieldByName(campo).SetAsString(clientes->FieldByName(campo).AsString());
            bde::Field& data = niver->FieldByName(QStringLiteral("DATA"));
            // The second date wins when both match, so the first is not read then.
            if (segunda)
                data.SetAsDate(nasc2.AsDate());
            else
                data.SetAsString(nasc.AsString());
            // Read back from DATA, so the age follows whichever date was stored: "05/03/1980" seen
            // in 2026 gives 46.
            const int anoNasc = data.AsString().mid(6, 4).toInt();
            niver->FieldByName(QStringLiteral("ANOS")).SetAsInteger(anoHoje - anoNasc);
            niver->Post();
        }
    } catch (const bde::EDatabaseError& e) {
        // A date of birth that is no date stops the list; the rows already made stay.
        if (niver->State() == bde::DataSetState::Insert) niver->Cancel();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }

    if (niver->IsEmpty()) {
        vcl::ShowMessage(QStringLiteral("Não Há Aniversariantes!"));
        return;
    }
    // The list screen is created by its registered name; if none comes back, the step ends quietly
    // with the rows already stored.
    if (vcl::TForm* lista = CreateRegisteredForm(QStringLiteral("TMostraNiver"), &main)) lista->ShowModal();
}

} // namespace core
