// One small registration form built on the widget layer and used as the operator uses it: a bound name,
// a date and a CPF in masked edits, a seller chosen from a lookup combo and a delete button that asks first.
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace vcl;
using bde::DataSetState;
using bde::FieldType;
using testsupport::focusName;
using testsupport::typeKeys;

// The screen under test. Its handlers are written as a screen's would be.
class TFCliente : public TForm {
public:
    // The form keeps plain pointers to objects it does not own: the delete handler captures
    // clientes, so the data source and both tables must outlive the form.
    TFCliente(QWidget* owner, bde::DataSource* clientes, bde::Table* vendedores) : TForm(owner) {
        // Creation order matters here: Qt's default tab order follows it, and the Enter test
        // expects name, date, CPF, combo.
        auto* layout = new QVBoxLayout(this);
        DBEdit_Nome = add<TDBEdit>(layout, "DBEdit_Nome");
        MEdit_Nascimento = add<TMaskEdit>(layout, "MEdit_Nascimento");
        MEdit_Cpf = add<TMaskEdit>(layout, "MEdit_Cpf");
        wwDBLCD_vendedor = add<TwwDBLookupCombo>(layout, "wwDBLCD_vendedor");
        BT_Exclui = new QPushButton(QStringLiteral("&Exclui"), this);
        BT_Exclui->setObjectName(QStringLiteral("BT_Exclui"));
        layout->addWidget(BT_Exclui);

        DBEdit_Nome->SetDataSource(clientes);
        DBEdit_Nome->SetDataField(QStringLiteral("NOME"));
        // The literals stay in Text(), so 14122026 reads back as 14/12/2026, the shape the exit
        // check parses with dd/MM/yyyy.
        MEdit_Nascimento->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
        MEdit_Cpf->SetEditMask(QStringLiteral("999.999.999-99"));
        wwDBLCD_vendedor->SetDataSource(clientes);
        wwDBLCD_vendedor->SetDataField(QStringLiteral("VENDEDOR"));
        wwDBLCD_vendedor->SetLookupTable(vendedores);
        // CODIGO is the value copied into the customer's VENDEDOR field; both are Alpha fields of
        // size 6, so a code fits unchanged.
        wwDBLCD_vendedor->SetLookupField(QStringLiteral("CODIGO"));
        wwDBLCD_vendedor->SetSelected(
            {QStringLiteral("CODIGO\t6\tCódigo"), QStringLiteral("NOME\t30\tNome")});

        OnExit(MEdit_Nascimento, [this] { MEdit_NascimentoExit(); });
        // With this as context object, Qt drops the connection when the form dies. The dataset is
        // asked for at click time, and Delete acts on whichever record is current then; any answer
        // but mrYes leaves it alone.
        QObject::connect(BT_Exclui, &QPushButton::clicked, this, [this, clientes] {
            const QString pergunta = QStringLiteral("Confirma Exclusão do Cliente ?");
            if (MessageDlg(pergunta, mtConfirmation, mbYesNo) == mrYes) clientes->DataSet()->Delete();
        });
    }

    void MEdit_NascimentoExit() {
        // An untouched date must be let through first: its text is only blanks and slashes, which
        // would fail the parse below and hold the user in an optional field.
        if (MEdit_Nascimento->IsBlank()) return;
        if (!QDate::fromString(MEdit_Nascimento->Text(), QStringLiteral("dd/MM/yyyy")).isValid()) {
            MessageDlg(QStringLiteral("Data Inválida!"), mtWarning, mbOK);
            // Focus goes back only after the message has been answered, so the user lands in the
            // date again with the bad text still there to correct.
            MEdit_Nascimento->setFocus();
        }
    }

    // These are children of the form, which deletes them; the pointers are public so that the
    // tests can drive the controls directly.
    TDBEdit* DBEdit_Nome;
    TMaskEdit* MEdit_Nascimento;
    TMaskEdit* MEdit_Cpf;
    TwwDBLookupCombo* wwDBLCD_vendedor;
    QPushButton* BT_Exclui;

private:
    // Gives the form ownership through Qt's parent link and sets the object name, which is what
    // the focusName() checks compare with.
    template <class W> W* add(QVBoxLayout* layout, const char* name) {
        auto* w = new W(this);
        w->setObjectName(QString::fromLatin1(name));
        layout->addWidget(w);
        return w;
    }
};

// Counts the Enter keys a control receives.
class EnterCounter : public QObject {
public:
    int enters = 0;

protected:
    // Runs before the watched control handles the event. It returns false so that the key still
    // goes on to the control; true would swallow it and change what is being observed.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            // Qt reports the main key as Key_Return and the keypad one as Key_Enter.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) ++enters;
        }
        return false;
    }
};

class SmallFormTest : public testsupport::RootTest {
protected:
    // The order counts: tables are declared before they are opened, and the rows and the data
    // source are ready before the form binds to them.
    void SetUp() override {
        auto& session = bde::Session::instance();
        bde::TableDef v;
        v.name = QStringLiteral("VENDEDOR");
        v.fields = {{"CODIGO", FieldType::Alpha, 6}, {"NOME", FieldType::Alpha, 30}};
        v.primaryKey = {"CODIGO"};
        // The name index ignores case; the lookup test types a lower-case "pe" and gets PEDRO.
        v.indexes = {{"NOME", {"NOME"}, bde::Collation::NoCase, false}};
        session.declare(v);
        bde::TableDef c;
        c.name = QStringLiteral("CLIENTES");
        c.fields = {{"CODIGO", FieldType::LongInt, 0},
                    {"NOME", FieldType::Alpha, 30},
                    {"VENDEDOR", FieldType::Alpha, 6}};
        c.primaryKey = {"CODIGO"};
        session.declare(c);

        vendedores.SetTableName(QStringLiteral("VENDEDOR"));
        vendedores.Open();
        const std::pair<const char*, const char*> rows[] = {{"000001", "JOAO"}, {"000002", "MARIA"},
                                                            {"000003", "PEDRO"}};
        for (const auto& [codigo, nome] : rows) {
            vendedores.Append();
            vendedores.FieldByName("CODIGO").SetAsString(QString::fromLatin1(codigo));
            vendedores.FieldByName("NOME").SetAsString(QString::fromLatin1(nome));
            vendedores.Post();
        }
        vendedores.SetIndexName(QStringLiteral("NOME"));
        clientes.SetTableName(QStringLiteral("CLIENTES"));
        clientes.Open();
        for (int codigo : {1, 2}) {
            clientes.Append();
            clientes.FieldByName("CODIGO").SetAsInteger(codigo);
            clientes.FieldByName("NOME").SetAsString(codigo == 1 ? "ANA" : "BRUNO");
            // Both customers start with seller 000001, so choosing 000003 later is a visible
            // change.
            clientes.FieldByName("VENDEDOR").SetAsString("000001");
            clientes.Post();
        }
        // Appending ends on BRUNO; going back to ANA makes her the record the form shows, edits
        // and deletes in the tests.
        clientes.First();
        source.SetDataSet(&clientes);

        form = CreateForm<TFCliente>(nullptr, &source, &vendedores);
        ASSERT_TRUE(testsupport::showActive(form));
    }

    // The form has no owner, so it is deleted here, while the tables and source it is bound to
    // still exist. If SetUp stopped before creating it, the pointer is null and delete does
    // nothing.
    void TearDown() override { delete form.data(); }

    void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the source goes before the datasets it refers to.
    bde::Table vendedores, clientes;
    bde::DataSource source;
    QPointer<TFCliente> form;
    testsupport::ScriptedDialogs dialogs;
};

// Enter moves along the tab order and is consumed: the next control never sees it, the text stays as typed.
TEST_F(SmallFormTest, EnterMovesToTheNextControlAndIsConsumed) {
    // Each watched edit is also sent an Enter of its own below, so a count of zero shows the key
    // is taken before the focused control's event filters run.
    EnterCounter counter;
    form->MEdit_Nascimento->installEventFilter(&counter);
    form->MEdit_Cpf->installEventFilter(&counter);
    focus(form->DBEdit_Nome);

    typeKeys(form->DBEdit_Nome, QStringLiteral("{Enter}"));
    EXPECT_EQ(focusName(), "MEdit_Nascimento");
    typeKeys(form->MEdit_Nascimento, QStringLiteral("{Enter}"));
    EXPECT_EQ(focusName(), "MEdit_Cpf");
    typeKeys(form->MEdit_Cpf, QStringLiteral("{Enter}"));
    EXPECT_EQ(focusName(), "wwDBLCD_vendedor");
    EXPECT_EQ(counter.enters, 0);
    EXPECT_EQ(form->DBEdit_Nome->text(), "ANA");
    EXPECT_EQ(clientes.State(), DataSetState::Browse); // passing through writes nothing
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The date's exit check refuses an impossible date with a message and keeps the focus; once corrected, Enter
// moves on without a second message.
TEST_F(SmallFormTest, ExitCheckRefusesAnImpossibleDateAndKeepsTheFocus) {
    focus(form->MEdit_Nascimento);
    // The answer has to be queued before typing, because the message opens while the Enter is
    // still being handled.
    dialogs.answer(QStringLiteral("Data Inválida!"), mrOk);
    // The mask turns this into 31/02/2026, which QDate rejects.
    typeKeys(form->MEdit_Nascimento, QStringLiteral("31022026{Enter}"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Data Inválida!")});
    EXPECT_EQ(focusName(), "MEdit_Nascimento");

    form->MEdit_Nascimento->selectAll();
    typeKeys(form->MEdit_Nascimento, QStringLiteral("28022026{Enter}"));
    // shown() accumulates over the test, so 1 is still the first message.
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(focusName(), "MEdit_Cpf");
    EXPECT_EQ(dialogs.pending(), 0);
}

// The masked edits hand back exactly the literals and blanks the screens compare with.
TEST_F(SmallFormTest, MaskedEditsReturnExactTexts) {
    EXPECT_EQ(form->MEdit_Nascimento->Text(), "  /  /    ");
    // This mask has no part after a semicolon, yet literals and blanks are kept: 3+1+3+1+3+1+2 =
    // 14 characters.
    EXPECT_EQ(form->MEdit_Cpf->Text(), "   .   .   -  ");
    EXPECT_TRUE(form->MEdit_Nascimento->IsBlank());

    focus(form->MEdit_Nascimento);
    typeKeys(form->MEdit_Nascimento, QStringLiteral("14122026{Enter}"));
    EXPECT_EQ(form->MEdit_Nascimento->Text(), "14/12/2026");
    EXPECT_EQ(focusName(), "MEdit_Cpf");
    typeKeys(form->MEdit_Cpf, QStringLiteral("12345678901{Enter}"));
    EXPECT_EQ(form->MEdit_Cpf->Text(), "123.456.789-01");
    EXPECT_EQ(focusName(), "wwDBLCD_vendedor");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Typing in the bound edit puts the dataset into edit state and, on leaving, the field holds the text.
TEST_F(SmallFormTest, BoundEditWritesItsFieldInEditState) {
    focus(form->DBEdit_Nome);
    form->DBEdit_Nome->selectAll();
    typeKeys(form->DBEdit_Nome, QStringLiteral("CARLA"));
    EXPECT_EQ(clientes.State(), DataSetState::Edit);
    typeKeys(form->DBEdit_Nome, QStringLiteral("{Enter}"));
    EXPECT_EQ(clientes.FieldByName("NOME").AsString(), "CARLA");
    // Posting and returning to the first record checks the stored row, not just the edit buffer;
    // the rename leaves key 1 first.
    clientes.Post();
    clientes.First();
    EXPECT_EQ(clientes.FieldByName("NOME").AsString(), "CARLA");
}

// F2 and a few letters open the seller list; Enter writes the chosen code into the customer's field.
TEST_F(SmallFormTest, LookupComboReturnsTheChosenCode) {
    focus(form->wwDBLCD_vendedor);
    EXPECT_EQ(form->wwDBLCD_vendedor->text(), "000001");
    // Selecting everything lets the typed letters replace 000001 instead of being added to it.
    form->wwDBLCD_vendedor->selectAll();
    typeKeys(form->wwDBLCD_vendedor, QStringLiteral("{F2}pe"));
    ASSERT_TRUE(form->wwDBLCD_vendedor->DroppedDown());
    // Once the list is open the key goes to its grid, not to the edit.
    typeKeys(form->wwDBLCD_vendedor->Grid(), QStringLiteral("{Enter}"));
    EXPECT_FALSE(form->wwDBLCD_vendedor->DroppedDown());
    EXPECT_EQ(form->wwDBLCD_vendedor->text(), "000003");
    // The code is written as soon as it is chosen, without leaving the combo, and the record stays
    // unposted.
    EXPECT_EQ(clientes.State(), DataSetState::Edit);
    EXPECT_EQ(clientes.FieldByName("VENDEDOR").AsString(), "000003");
}

// The delete button's question: No keeps the customer, Yes deletes it.
TEST_F(SmallFormTest, YesNoAnswerReachesTheButtonHandler) {
    focus(form->BT_Exclui);
    dialogs.answer(QStringLiteral("Confirma Exclusão do Cliente ?"), mrNo);
    // On the button Enter presses it, whereas on the edits it moves the focus.
    typeKeys(form->BT_Exclui, QStringLiteral("{Enter}"));
    EXPECT_EQ(clientes.RecordCount(), 2);

    dialogs.answer(QStringLiteral("Confirma Exclusão do Cliente ?"), mrYes);
    QTest::mouseClick(form->BT_Exclui, Qt::LeftButton);
    EXPECT_EQ(clientes.RecordCount(), 1);
    // ANA was current, so she is the one removed and BRUNO becomes the current record.
    EXPECT_EQ(clientes.FieldByName("NOME").AsString(), "BRUNO");
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).type, mtConfirmation);
    EXPECT_EQ(dialogs.shown().at(0).buttons, mbYesNo);
}

} // namespace
