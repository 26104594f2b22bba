#include "platform/vcl/Form.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "support/FormDriver.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vcl;
using testsupport::focusName;
using testsupport::typeKeys;

// A small data-entry screen built the way the screens are: members named as components, handlers as methods.
class TEntrada : public TForm {
public:
    explicit TEntrada(QWidget* owner) : TForm(owner) {
        auto* layout = new QVBoxLayout(this);
        Edit_Codigo = add<QLineEdit>(layout, "Edit_Codigo");
        Edit_Desligado = add<QLineEdit>(layout, "Edit_Desligado");
        Edit_Oculto = add<QLineEdit>(layout, "Edit_Oculto");
        MEdit_Data = add<TMaskEdit>(layout, "MEdit_Data");
        Edit_Valor = add<QLineEdit>(layout, "Edit_Valor");
        Bbtn_exclui = add<QPushButton>(layout, "Bbtn_exclui");
        Bbtn_exclui->setText(QStringLiteral("&Exclui"));
        Edit_Desligado->setEnabled(false);
        Edit_Oculto->setVisible(false);
        MEdit_Data->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
        SetDecimalComma(Edit_Valor, true);
        OnExit(MEdit_Data, [this] { MEdit_DataExit(); });
        OnEnter(Edit_Valor, [this] { log << QStringLiteral("Edit_ValorEnter"); });
        OnExit(Edit_Valor, [this] { log << QStringLiteral("Edit_ValorExit"); });
        connect(Bbtn_exclui, &QPushButton::clicked, this, [this] { Bbtn_excluiClick(); });
        connect(Edit_Codigo, &QLineEdit::returnPressed, this,
                [this] { log << QStringLiteral("returnPressed"); });
    }

    void FormCreate() override { log << QStringLiteral("FormCreate"); }
    void FormShow() override { log << QStringLiteral("FormShow"); }
    void FormActivate() override { log << QStringLiteral("FormActivate"); }
    void FormClose(TCloseAction& action) override {
        log << QStringLiteral("FormClose");
        if (closeAction) action = *closeAction;
    }
    void FormKeyDown(int& key, Qt::KeyboardModifiers) override {
        if (key == Qt::Key_F5) {
            log << QStringLiteral("F5");
            key = 0;
        }
    }

    void MEdit_DataExit() {
        log << QStringLiteral("MEdit_DataExit");
        if (MEdit_Data->IsBlank()) return;
        if (!QDate::fromString(MEdit_Data->Text(), QStringLiteral("dd/MM/yyyy")).isValid()) {
            MessageDlg(QStringLiteral("Data Inválida"), MsgDlgType::mtWarning, mbOK);
            MEdit_Data->setFocus();
        }
    }
    void Bbtn_excluiClick() {
        if (MessageDlg(QStringLiteral("Confirma Exclusão ?"), MsgDlgType::mtConfirmation, mbYesNo) == mrYes)
            ++excluidos;
    }

    QLineEdit* Edit_Codigo;
    QLineEdit* Edit_Desligado;
    QLineEdit* Edit_Oculto;
    TMaskEdit* MEdit_Data;
    QLineEdit* Edit_Valor;
    QPushButton* Bbtn_exclui;
    QStringList log;
    int excluidos = 0;
    std::optional<TCloseAction> closeAction;

private:
    template <class W> W* add(QVBoxLayout* layout, const char* name) {
        auto* w = new W(this);
        w->setObjectName(QString::fromLatin1(name));
        layout->addWidget(w);
        return w;
    }
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = CreateForm<TEntrada>(nullptr);
        ASSERT_TRUE(testsupport::showActive(form));
        form->Edit_Codigo->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { delete form.data(); }

    QPointer<TEntrada> form;
    testsupport::ScriptedDialogs dialogs;
};

// The hourglass stays while any of the nested steps runs and goes with the last one.
TEST(Form, HourglassNestsAndRestores) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        Hourglass outer;
        {
            Hourglass inner;
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The status line shows its text before the long step that follows, which lets no event run.
TEST(Form, StatusTextShowsAtOnce) {
    QStatusBar bar;
    bar.show();
    SetStatusText(&bar, QStringLiteral("Gerando Relatório!!!       Aguarde...."));
    EXPECT_EQ(bar.currentMessage(), QStringLiteral("Gerando Relatório!!!       Aguarde...."));
    SetStatusText(nullptr, QStringLiteral("x")); // a screen without a status line
}

// Pending events run inside a long loop.
TEST(Form, ProcessMessagesRunsPendingEvents) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    ProcessMessages();
    EXPECT_TRUE(ran);
}

// Handlers are plain methods: a form can be created and its FormShow run without ever showing it.
TEST(Form, HandlersRunWithoutShowing) {
    std::unique_ptr<TEntrada> f(CreateForm<TEntrada>(nullptr));
    f->FormShow();
    EXPECT_EQ(f->log, (QStringList{QStringLiteral("FormCreate"), QStringLiteral("FormShow")}));
    EXPECT_FALSE(f->isVisible());
}

// Enter moves to the next control in tab order, skipping the disabled and the hidden one, and the control
// never sees the key.
TEST_F(FormTest, EnterMovesToTheNextControlAndIsConsumed) {
    EXPECT_EQ(focusName(), QStringLiteral("Edit_Codigo"));
    typeKeys(form, QStringLiteral("12{Enter}"));
    EXPECT_EQ(focusName(), QStringLiteral("MEdit_Data"));
    EXPECT_EQ(form->Edit_Codigo->text(), QStringLiteral("12"));
    EXPECT_FALSE(form->log.contains(QStringLiteral("returnPressed")));
}

// A date the exit check refuses shows its message once and keeps the focus; the next control's Enter
// handler does not run, nor its Exit when the focus is sent back. A good date then lets the focus go on.
TEST_F(FormTest, ExitCheckRefusesWithMessageAndKeepsFocus) {
    dialogs.answer(QStringLiteral("Data Inválida"), mrOk);
    typeKeys(form, QStringLiteral("{Enter}31022026{Enter}"));
    EXPECT_EQ(focusName(), QStringLiteral("MEdit_Data"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Data Inválida")});
    EXPECT_EQ(form->log.count(QStringLiteral("MEdit_DataExit")), 1);
    EXPECT_FALSE(form->log.contains(QStringLiteral("Edit_ValorEnter")));
    EXPECT_FALSE(form->log.contains(QStringLiteral("Edit_ValorExit")));

    typeKeys(form, QStringLiteral("{Home}28{Enter}"));
    EXPECT_EQ(form->MEdit_Data->Text(), QStringLiteral("28/02/2026"));
    EXPECT_EQ(focusName(), QStringLiteral("Edit_Valor"));
    EXPECT_EQ(form->log.count(QStringLiteral("MEdit_DataExit")), 2);
    EXPECT_TRUE(form->log.contains(QStringLiteral("Edit_ValorEnter")));
    EXPECT_EQ(dialogs.texts().size(), 1);
}

// The exit check runs once however the focus leaves: Tab, a click on another field, or code moving it.
TEST_F(FormTest, ExitCheckRunsOnceWhateverMovesTheFocus) {
    const std::function<void(TEntrada*)> leave[] = {
        [](TEntrada* f) { typeKeys(f, QStringLiteral("{Tab}")); },
        [](TEntrada* f) { QTest::mouseClick(f->Edit_Valor, Qt::LeftButton); },
        [](TEntrada* f) { f->Edit_Codigo->setFocus(); },
    };
    for (const auto& how : leave) {
        form->log.clear();
        form->MEdit_Data->setFocus();
        form->MEdit_Data->SetText(QStringLiteral("99/99/2026"));
        dialogs.answer(QStringLiteral("Data Inválida"), mrOk);
        how(form);
        EXPECT_EQ(focusName(), QStringLiteral("MEdit_Data"));
        EXPECT_EQ(form->log.count(QStringLiteral("MEdit_DataExit")), 1);
    }
    EXPECT_EQ(dialogs.texts().size(), 3);
}

// With a real message box the focus goes to the box and comes back: neither move runs Exit again.
TEST_F(FormTest, RealMessageBoxDoesNotRerunTheExitCheck) {
    SetDialogHandler(nullptr); // the fixture's script steps aside for the real box
    QTimer::singleShot(50, [] {
        if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
    });
    form->MEdit_Data->setFocus();
    form->MEdit_Data->SetText(QStringLiteral("99/99/2026"));
    typeKeys(form, QStringLiteral("{Enter}"));
    QApplication::processEvents();
    SetDialogHandler(&dialogs);
    EXPECT_EQ(form->focusWidget(), form->MEdit_Data);
    ASSERT_TRUE(testsupport::showActive(form)); // the window manager hands the focus back
    EXPECT_EQ(focusName(), QStringLiteral("MEdit_Data"));
    EXPECT_EQ(form->log.count(QStringLiteral("MEdit_DataExit")), 1);
}

// A control's Enter runs each time it takes the focus, however it comes: sent there by another control's
// Exit (the counter moves the focus field by field so), or given back to it by the window when a box has
// closed or another window was in front, after a handler chose it meanwhile (a window manager activates the
// window after the handler ran). The focus coming back to the control that had it runs neither handler.
TEST_F(FormTest, EnterRunsWheneverAControlTakesTheFocus) {
    // What the controls' handlers ran (the form's own events aside).
    const auto campos = [f = form.data()] { return f->log.filter(QStringLiteral("Edit_")); };
    form->OnExit(form->Edit_Codigo, [f = form.data()] {
        f->log << QStringLiteral("Edit_CodigoExit");
        f->Edit_Valor->setFocus();
    });
    form->log.clear();
    typeKeys(form, QStringLiteral("{Enter}"));
    EXPECT_EQ(focusName(), QStringLiteral("Edit_Valor"));
    EXPECT_EQ(campos(), (QStringList{QStringLiteral("Edit_CodigoExit"), QStringLiteral("Edit_ValorEnter")}));

    QWidget outra;
    form->Bbtn_exclui->setFocus();
    form->log.clear();
    ASSERT_TRUE(testsupport::showActive(&outra));
    form->Edit_Valor->setFocus(); // the form's window is not active: no focus change yet
    EXPECT_TRUE(campos().isEmpty());
    ASSERT_TRUE(testsupport::showActive(form));
    EXPECT_EQ(focusName(), QStringLiteral("Edit_Valor"));
    EXPECT_EQ(campos(), QStringList{QStringLiteral("Edit_ValorEnter")});

    ASSERT_TRUE(testsupport::showActive(&outra));
    ASSERT_TRUE(testsupport::showActive(form));
    EXPECT_EQ(campos(), QStringList{QStringLiteral("Edit_ValorEnter")});
}

// A control that is not shown (on a page turned away) never holds the focus nor takes the keys, however the
// focus is sent to it (by the program, by the Exit of the control left) and also when the keys come before
// the focus has been moved back: what is typed goes to the control shown that took the focus last.
TEST_F(FormTest, HiddenControlNeverHoldsTheFocusNorTakesKeys) {
    auto* paginas = new QStackedWidget(form);
    form->layout()->addWidget(paginas);
    paginas->addWidget(new QWidget(paginas));
    auto* pagina = new QWidget(paginas);
    auto* escondido = new QLineEdit(pagina);
    escondido->setObjectName(QStringLiteral("Edit_Escondido"));
    paginas->addWidget(pagina);
    // Its page shown once, then turned away.
    paginas->setCurrentIndex(1);
    QApplication::processEvents();
    paginas->setCurrentIndex(0);
    TEntrada* f = form;
    const struct {
        const char* caso;
        std::function<void()> envia;
        bool antesDasTeclas; // the queued events run before the keys come
        QString foco;
    } casos[] = {
        {"by the program", [escondido] { escondido->setFocus(); }, true, QStringLiteral("Edit_Codigo")},
        {"keys at once", [escondido] { escondido->setFocus(); }, false, QStringLiteral("Edit_Codigo")},
        {"by an Exit handler",
         [f, escondido] {
             f->OnExit(f->Edit_Codigo, [escondido] { escondido->setFocus(); });
             f->Edit_Valor->setFocus();
         },
         true, QStringLiteral("Edit_Valor")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        form->OnExit(form->Edit_Codigo, [] {});
        form->Edit_Codigo->setFocus();
        QApplication::processEvents();
        for (QLineEdit* e : {form->Edit_Codigo, escondido, form->Edit_Valor})
            e->clear();
        c.envia();
        if (c.antesDasTeclas) QApplication::processEvents();
        typeKeys(form, QStringLiteral("37"));
        QApplication::processEvents();
        EXPECT_EQ(focusName(), c.foco);
        EXPECT_EQ(escondido->text(), QString());
        EXPECT_EQ(form->findChild<QLineEdit*>(c.foco)->text(), QStringLiteral("37"));
    }
}

// A blank date passes the exit check; the masked edit reads back exactly what the screens compare.
TEST_F(FormTest, MaskedEditReturnsTheExactText) {
    form->MEdit_Data->setFocus();
    EXPECT_EQ(form->MEdit_Data->Text(), QStringLiteral("  /  /    "));
    typeKeys(form, QStringLiteral("{Enter}"));
    EXPECT_EQ(focusName(), QStringLiteral("Edit_Valor"));
    form->MEdit_Data->setFocus();
    typeKeys(form, QStringLiteral("01122026"));
    EXPECT_EQ(form->MEdit_Data->Text(), QStringLiteral("01/12/2026"));
}

// "." typed in an amount is entered as ",".
TEST_F(FormTest, DotTypedInAmountBecomesComma) {
    form->Edit_Valor->setFocus();
    typeKeys(form, QStringLiteral("12.50"));
    EXPECT_EQ(form->Edit_Valor->text(), QStringLiteral("12,50"));
    form->Edit_Codigo->setFocus();
    typeKeys(form, QStringLiteral("1.5"));
    EXPECT_EQ(form->Edit_Codigo->text(), QStringLiteral("1.5"));
}

// The scripted Yes or No of the confirmation reaches the click handler.
TEST_F(FormTest, ScriptedYesNoReachesTheHandler) {
    dialogs.answer(QStringLiteral("Confirma Exclusão ?"), mrNo)
        .answer(QStringLiteral("Confirma Exclusão ?"), mrYes);
    QTest::mouseClick(form->Bbtn_exclui, Qt::LeftButton);
    EXPECT_EQ(form->excluidos, 0);
    QTest::mouseClick(form->Bbtn_exclui, Qt::LeftButton);
    EXPECT_EQ(form->excluidos, 1);
}

// With KeyPreview the form sees the key first and a zeroed key never reaches the control; without it the
// control has the key alone.
TEST_F(FormTest, KeyPreviewSeesKeysFirstAndCanSwallowThem) {
    int seenByControl = 0;
    form->OnKeyDown(form->Edit_Codigo, [&](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F5) ++seenByControl;
    });
    typeKeys(form, QStringLiteral("{F5}"));
    EXPECT_EQ(seenByControl, 1);
    EXPECT_FALSE(form->log.contains(QStringLiteral("F5")));

    form->SetKeyPreview(true);
    typeKeys(form, QStringLiteral("{F5}"));
    EXPECT_EQ(seenByControl, 1);
    EXPECT_EQ(form->log.count(QStringLiteral("F5")), 1);
}

// A control's key handler may swallow a key or replace it; only the S/N keys get into this field.
TEST_F(FormTest, ControlKeyPressSwallowsOrReplacesKeys) {
    form->OnKeyPress(form->Edit_Codigo, [](QChar& key) {
        key = key.toUpper();
        if (key != QLatin1Char('S') && key != QLatin1Char('N') && key != QLatin1Char('\r')) key = QChar();
    });
    typeKeys(form, QStringLiteral("xs1n"));
    EXPECT_EQ(form->Edit_Codigo->text(), QStringLiteral("SN"));
}

// Esc clicks the Cancel button from any control; Enter clicks a focused push button instead of moving on,
// and the default button from a control that does not move on with Enter.
TEST_F(FormTest, EscAndEnterReachTheFormsButtons) {
    auto* sair = new QPushButton(QStringLiteral("&Sair"), form);
    auto* ok = new QPushButton(QStringLiteral("OK"), form);
    sair->show();
    ok->show();
    int saiu = 0, confirmou = 0;
    QObject::connect(sair, &QPushButton::clicked, [&] { ++saiu; });
    QObject::connect(ok, &QPushButton::clicked, [&] { ++confirmou; });
    form->SetCancelButton(sair);
    form->SetDefaultButton(ok);

    typeKeys(form, QStringLiteral("{Esc}"));
    EXPECT_EQ(saiu, 1);
    typeKeys(form, QStringLiteral("{Enter}"));
    EXPECT_EQ(confirmou, 0); // Edit_Codigo moves on with Enter
    EXPECT_EQ(focusName(), QStringLiteral("MEdit_Data"));
    form->SetEnterMovesNext(form->MEdit_Data, false);
    typeKeys(form, QStringLiteral("{Enter}"));
    EXPECT_EQ(confirmou, 1);
    dialogs.answer(QStringLiteral("Confirma Exclusão ?"), mrYes);
    form->Bbtn_exclui->setFocus();
    typeKeys(form, QStringLiteral("{Enter}"));
    EXPECT_EQ(form->excluidos, 1);
    EXPECT_EQ(confirmou, 1);
}

// Up and Down move between controls only where the form asks for it.
TEST_F(FormTest, ArrowsMoveWhereAsked) {
    typeKeys(form, QStringLiteral("{Down}"));
    EXPECT_EQ(focusName(), QStringLiteral("Edit_Codigo"));
    form->SetArrowsMove(true);
    typeKeys(form, QStringLiteral("{Down}"));
    EXPECT_EQ(focusName(), QStringLiteral("MEdit_Data"));
    typeKeys(form, QStringLiteral("{Up}"));
    EXPECT_EQ(focusName(), QStringLiteral("Edit_Codigo"));
}

// Closing frees the form by default; FormClose may hide it instead or refuse.
TEST(Form, CloseActionFreesHidesOrKeeps) {
    const struct {
        std::optional<TCloseAction> action;
        bool alive;
        bool visible;
    } cases[] = {
        {std::nullopt, false, false}, {caFree, false, false}, {caHide, true, false}, {caNone, true, true}};
    for (const auto& c : cases) {
        QPointer<TEntrada> f = CreateForm<TEntrada>(nullptr);
        f->closeAction = c.action;
        f->Show();
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!f.isNull(), c.alive);
        if (f) {
            EXPECT_EQ(f->isVisible(), c.visible);
            EXPECT_TRUE(f->log.contains(QStringLiteral("FormClose")));
            delete f.data();
        }
    }
}

// A button's modal result ends ShowModal with that result; closing without one answers mrCancel.
TEST(Form, ShowModalReturnsTheButtonsResult) {
    std::unique_ptr<TEntrada> f(CreateForm<TEntrada>(nullptr));
    f->closeAction = caHide;
    auto* ok = new QPushButton(QStringLiteral("OK"), f.get());
    f->SetButtonModalResult(ok, mrOk);
    QTimer::singleShot(0, ok, [ok] { ok->click(); });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->log.contains(QStringLiteral("FormShow")));

    QTimer::singleShot(0, f.get(), [&f] { f->Close(); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
}

// Shown with an MDI frame as owner the form becomes a sub-window of the frame; with any other owner it is a
// window of its own. Either way it goes when its owner goes.
TEST(Form, ShowIsMdiChildOnlyUnderAnMdiFrame) {
    auto frame = std::make_unique<TForm>();
    frame->SetFormStyle(fsMDIForm);
    frame->MdiArea()->resize(800, 600);
    frame->resize(800, 600);
    frame->show();
    QPointer<TEntrada> child = CreateForm<TEntrada>(frame.get());
    child->Show();
    ASSERT_NE(child->MdiWindow(), nullptr);
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    child->SetCaption(QStringLiteral("Cadastro de Clientes"));
    EXPECT_EQ(child->MdiWindow()->windowTitle(), QStringLiteral("Cadastro de Clientes"));

    QPointer<TEntrada> dialog = CreateForm<TEntrada>(child.data());
    dialog->Show();
    EXPECT_EQ(dialog->MdiWindow(), nullptr);
    EXPECT_TRUE(dialog->isWindow());

    frame.reset();
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(dialog.isNull());
}

// FormActivate runs at every activation: of a window of its own, and of an MDI child's sub-window.
TEST(Form, FormActivateRunsAtEveryActivation) {
    std::unique_ptr<TEntrada> a(CreateForm<TEntrada>(nullptr));
    std::unique_ptr<TEntrada> b(CreateForm<TEntrada>(nullptr));
    ASSERT_TRUE(testsupport::showActive(a.get()));
    ASSERT_TRUE(testsupport::showActive(b.get()));
    ASSERT_TRUE(testsupport::showActive(a.get()));
    EXPECT_EQ(a->log.count(QStringLiteral("FormActivate")), 2);

    TForm frame;
    frame.SetFormStyle(fsMDIForm);
    frame.resize(800, 600);
    frame.MdiArea()->resize(800, 600);
    ASSERT_TRUE(testsupport::showActive(&frame));
    auto* c1 = CreateForm<TEntrada>(&frame);
    auto* c2 = CreateForm<TEntrada>(&frame);
    c1->Show();
    c2->Show();
    frame.MdiArea()->setActiveSubWindow(c1->MdiWindow());
    EXPECT_EQ(c1->log.count(QStringLiteral("FormActivate")), 2);
    EXPECT_EQ(c2->log.count(QStringLiteral("FormActivate")), 1);
    // A child is shown before it is activated, though its sub-window activates as it appears.
    for (TEntrada* c : {c1, c2})
        EXPECT_LT(c->log.indexOf(QStringLiteral("FormShow")), c->log.indexOf(QStringLiteral("FormActivate")))
            << c->log.join(' ').toStdString();
}

// Centred on the screen, or over the owner's window, when shown.
TEST(Form, PositionCentresTheForm) {
    TForm owner;
    owner.setGeometry(100, 50, 600, 400);
    owner.show();
    const struct {
        TPosition position;
        QPoint centre;
    } cases[] = {{poScreenCenter, QGuiApplication::primaryScreen()->availableGeometry().center()},
                 {poMainFormCenter, owner.frameGeometry().center()},
                 {poOwnerFormCenter, owner.frameGeometry().center()}};
    for (const auto& c : cases) {
        auto* f = CreateForm<TEntrada>(&owner);
        f->resize(200, 100);
        f->SetPosition(c.position);
        f->Show();
        EXPECT_LE((f->frameGeometry().center() - c.centre).manhattanLength(), 2) << c.position;
        delete f;
    }
}

// Top 0 and centred in the frame's client area, as the registration screens place themselves.
TEST(Form, PlaceTopCenteredInTheFrame) {
    TForm frame;
    frame.SetFormStyle(fsMDIForm);
    frame.resize(1000, 700);
    frame.MdiArea()->setGeometry(0, 0, 1000, 700);
    frame.show();
    auto* child = CreateForm<TEntrada>(&frame);
    child->Show();
    child->MdiWindow()->resize(400, 300);
    child->PlaceTopCentered();
    const int client = frame.MdiArea()->viewport()->width();
    EXPECT_EQ(child->MdiWindow()->pos(), QPoint((client - 400) / 2, 0));
}

// A screen opened over a maximised one (the coupon screen over the frame) keeps its own size and place: it
// is not maximised with an empty band around its fixed contents. The maximised one stays maximised.
TEST(Form, ScreenOpenedOverAMaximisedOneKeepsItsSize) {
    TForm frame;
    frame.SetFormStyle(fsMDIForm);
    frame.resize(1000, 700);
    frame.MdiArea()->setGeometry(0, 0, 1000, 700);
    ASSERT_TRUE(testsupport::showActive(&frame));
    auto* cupom = CreateForm<TEntrada>(&frame);
    cupom->SetWindowState(wsMaximized);
    cupom->Show();
    ASSERT_TRUE(cupom->MdiWindow()->isMaximized());
    auto* cadastro = CreateForm<TEntrada>(&frame);
    cadastro->SetBorderStyle(bsSingle);
    cadastro->Show();
    EXPECT_FALSE(cadastro->MdiWindow()->isMaximized());
    EXPECT_EQ(frame.MdiArea()->activeSubWindow(), cadastro->MdiWindow());
    EXPECT_TRUE(cupom->MdiWindow()->isMaximized());
}

// A fixed window is never narrower than its title, which its title bar would cut.
TEST(Form, FixedWindowIsAsWideAsItsTitle) {
    auto* f = CreateForm<TForm>(nullptr);
    f->SetCaption(QStringLiteral("Alteração Estoque de um Produto do Cadastro"));
    f->SetBorderStyle(bsDialog);
    f->resize(60, 40);
    f->Show();
    EXPECT_GE(f->width(), LarguraDoTitulo(f));
    EXPECT_GT(LarguraDoTitulo(f), f->fontMetrics().horizontalAdvance(f->windowTitle()));
    delete f;
}

} // namespace

// A field of a work-area screen whose Exit refuses what was typed keeps the cursor: its message box takes the
// window's focus, and when the window gets it back (the window system's activation, after the handler sent
// the focus back) the field has it, not the control the Enter key was moving to, and neither the field's
// Enter nor the other control's Exit runs.
TEST(Form, RefusedFieldOfAWorkAreaScreenKeepsTheCursorAfterItsBox) {
    TForm frame;
    frame.SetFormStyle(fsMDIForm);
    frame.resize(800, 600);
    frame.MdiArea()->resize(800, 600);
    ASSERT_TRUE(testsupport::showActive(&frame));
    auto* c = CreateForm<TEntrada>(&frame);
    c->Show();
    c->Edit_Codigo->setFocus();
    QApplication::processEvents();
    int entradas = 0;
    c->OnEnter(c->Edit_Codigo, [&entradas] { ++entradas; });
    c->OnExit(c->Edit_Codigo, [c] {
        if (c->Edit_Codigo->text() == QLatin1String("1")) return;
        MessageDlg(QStringLiteral("Cliente não Cadastrado !!"), MsgDlgType::mtWarning, mbOK);
        c->Edit_Codigo->setFocus(Qt::TabFocusReason);
    });
    c->OnExit(c->MEdit_Data, [c] { c->log << QStringLiteral("MEdit_DataExit"); });
    SetDialogHandler(nullptr); // real boxes, answered as a user answers them
    int caixas = 0;
    QTimer responde;
    QObject::connect(&responde, &QTimer::timeout, [&caixas] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ++caixas;
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    responde.start(20);
    testsupport::typeKeys(c, QStringLiteral("99{Enter}"));
    // The window system gives the window back as it pleases, after the box has gone.
    frame.windowHandle()->requestActivate();
    QTRY_COMPARE(testsupport::focusName(), QStringLiteral("Edit_Codigo"));
    QTest::qWait(50);
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("Edit_Codigo"));
    EXPECT_EQ(entradas, 0);
    EXPECT_FALSE(c->log.contains(QStringLiteral("MEdit_DataExit")));
    EXPECT_EQ(caixas, 1);
    // Corrected, Enter goes on.
    testsupport::typeKeys(c, QStringLiteral("{End}{Bs}{Bs}1{Enter}"));
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("MEdit_Data"));
}
