// Lookup combos and lookup dialogs, used as the operator uses them: F2, a few letters, the list or the
// search window, Enter or Esc; then the bound field is checked.
#include "platform/vcl/DBGridModel.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/LookupDialog.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace vcl;
using bde::Collation;
using bde::DataSetState;
using bde::FieldType;
using testsupport::typeKeys;

bde::TableDef pessoas(const char* name) {
    bde::TableDef d;
    d.name = QString::fromLatin1(name);
    d.fields = {{"CODIGO", FieldType::Alpha, 6}, {"NOME", FieldType::Alpha, 30}};
    d.primaryKey = {"CODIGO"};
    d.indexes = {{"NOME", {"NOME"}, Collation::NoCase, false}};
    return d;
}

bde::TableDef vendas() {
    bde::TableDef d;
    d.name = QStringLiteral("VENDAS");
    d.fields = {{"CONTROLE", FieldType::LongInt, 0}, {"VENDEDOR", FieldType::Alpha, 6}};
    d.primaryKey = {"CONTROLE"};
    return d;
}

void fill(bde::Table& t, const QList<QPair<QString, QString>>& rows) {
    for (const auto& [codigo, nome] : rows) {
        t.Append();
        t.FieldByName("CODIGO").SetAsString(codigo);
        t.FieldByName("NOME").SetAsString(nome);
        t.Post();
    }
}

// A screen with a seller combo between two edits, as the counter sale's closing page has it.
class TFecha : public TForm {
public:
    explicit TFecha(QWidget* owner) : TForm(owner) {
        auto* layout = new QVBoxLayout(this);
        Edit_Antes = new QLineEdit(this);
        Edit_Antes->setObjectName(QStringLiteral("Edit_Antes"));
        wwDBLCD_vendedor = new TwwDBLookupCombo(this);
        wwDBLCD_vendedor->setObjectName(QStringLiteral("wwDBLCD_vendedor"));
        Edit_Depois = new QLineEdit(this);
        Edit_Depois->setObjectName(QStringLiteral("Edit_Depois"));
        layout->addWidget(Edit_Antes);
        layout->addWidget(wwDBLCD_vendedor);
        layout->addWidget(Edit_Depois);
    }
    QLineEdit* Edit_Antes;
    TwwDBLookupCombo* wwDBLCD_vendedor;
    QLineEdit* Edit_Depois;
};

class LookupTest : public testsupport::RootTest {
protected:
    void SetUp() override {
        auto& session = bde::Session::instance();
        session.declare(pessoas("VENDEDOR"));
        session.declare(pessoas("FORNEC"));
        session.declare(vendas());
        vendedor.SetTableName(QStringLiteral("VENDEDOR.DB"));
        vendedor.Open();
        fill(vendedor, {{"000001", "JOAO"},
                        {"000002", "MARIA"},
                        {"000003", "ANTONIO"},
                        {"000004", "MARCOS"},
                        {"000005", "BEATRIZ"}});
        vendedor.SetIndexName(QStringLiteral("NOME"));
        fornec.SetTableName(QStringLiteral("FORNEC.DB"));
        fornec.Open();
        fill(fornec, {{"000010", "METALURGICA"}, {"000011", "ATACADO"}});
        fornec.SetIndexName(QStringLiteral("NOME"));
        venda.SetTableName(QStringLiteral("VENDAS"));
        venda.Open();
        for (int controle : {1, 2}) {
            venda.Append();
            venda.FieldByName("CONTROLE").SetAsInteger(controle);
            venda.FieldByName("VENDEDOR").SetAsString(controle == 1 ? "000001" : "000003");
            venda.Post();
        }
        venda.First();
        vendaSource.SetDataSet(&venda);
    }

    void TearDown() override { delete form.data(); }

    // The screen with its combo set up and focused.
    TwwDBLookupCombo* showCombo() {
        form = CreateForm<TFecha>(nullptr);
        TwwDBLookupCombo* combo = form->wwDBLCD_vendedor;
        combo->SetDataSource(&vendaSource);
        combo->SetDataField(QStringLiteral("VENDEDOR"));
        combo->SetLookupTable(&vendedor);
        combo->SetLookupField(QStringLiteral("CODIGO"));
        combo->SetSelected({QStringLiteral("CODIGO\t6\tCódigo"), QStringLiteral("NOME\t30\tNome")});
        combo->OnCloseUp = [this](bool modified) { closeUps << modified; };
        EXPECT_TRUE(testsupport::showActive(form));
        combo->setFocus();
        combo->selectAll(); // as entering the field does
        QApplication::processEvents();
        return combo;
    }

    QString vendedorDaVenda() const { return venda.FieldByName("VENDEDOR").AsString(); }
    QString vendedorAtual() const { return vendedor.FieldByName("NOME").AsString(); }

    bde::Table vendedor, fornec, venda;
    bde::DataSource vendaSource;
    QPointer<TFecha> form;
    QList<bool> closeUps;
    testsupport::ScriptedDialogs dialogs;
};

// F2 arms the list; the first letter opens it on the nearest name, typing goes on searching, Down moves,
// Enter writes the code into the bound field (the sale goes into edit state) and the list stays closed
// for the next letters.
TEST_F(LookupTest, ComboF2TypeAndEnterWritesTheCode) {
    TwwDBLookupCombo* combo = showCombo();
    EXPECT_EQ(combo->text(), "000001");

    typeKeys(combo, QStringLiteral("{F2}"));
    EXPECT_TRUE(combo->AutoDropDown());
    EXPECT_FALSE(combo->DroppedDown());

    typeKeys(combo, QStringLiteral("m"));
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_TRUE(combo->Grid()->isVisible());
    EXPECT_EQ(vendedorAtual(), "MARCOS");
    typeKeys(combo, QStringLiteral("ari"));
    EXPECT_EQ(vendedorAtual(), "MARIA");
    // The list shows the current row selected, with the columns asked for.
    const QModelIndex cur = combo->Grid()->currentIndex();
    EXPECT_EQ(combo->Grid()->model()->data(cur.siblingAtColumn(1)).toString(), "MARIA");
    EXPECT_EQ(combo->Grid()->model()->headerData(0, Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(venda.State(), DataSetState::Browse); // nothing written while searching

    typeKeys(combo, QStringLiteral("{Up}{Enter}"));
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(combo->Grid()->isVisible());
    EXPECT_EQ(combo->text(), "000004"); // MARCOS, the row before MARIA
    EXPECT_EQ(venda.State(), DataSetState::Edit);
    EXPECT_EQ(vendedorDaVenda(), "000004");
    EXPECT_EQ(closeUps, QList<bool>{true});
    EXPECT_FALSE(combo->AutoDropDown());
    EXPECT_EQ(testsupport::focusName(), "wwDBLCD_vendedor");

    combo->selectAll();
    typeKeys(combo, QStringLiteral("j"));
    EXPECT_FALSE(combo->DroppedDown());
}

// A closed list reads nothing when its table moves (a screen locates a code in it on every item); it reads
// the rows around the current one when it opens, and lets go of them when it closes.
TEST_F(LookupTest, ComboClosedListReadsNothing) {
    TwwDBLookupCombo* combo = showCombo();
    DBGridModel* lista = combo->Grid()->GridModel();
    lista->ResetRowsFetched();
    for (const char* codigo : {"000003", "000004", "000001"})
        ASSERT_TRUE(vendedor.Locate("CODIGO", {codigo}));
    EXPECT_EQ(lista->RowsFetched(), 0);
    EXPECT_EQ(lista->rowCount(), 0);

    typeKeys(combo, QStringLiteral("{F2}m"));
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_GT(lista->RowsFetched(), 0);
    EXPECT_EQ(combo->Grid()->model()->data(combo->Grid()->currentIndex().siblingAtColumn(1)).toString(),
              "MARCOS");
    typeKeys(combo, QStringLiteral("{Enter}"));
    EXPECT_EQ(combo->text(), "000004");

    lista->ResetRowsFetched();
    ASSERT_TRUE(vendedor.Locate("CODIGO", {"000003"}));
    EXPECT_EQ(lista->RowsFetched(), 0);
    // Opened again, it stands on the table's row as it is now.
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->Grid()->model()->data(combo->Grid()->currentIndex().siblingAtColumn(1)).toString(),
              vendedorAtual());
    typeKeys(combo->Grid(), QStringLiteral("{Esc}"));
}

// Keys the operator types reach the open list's window; they search and close as typed into the edit.
TEST_F(LookupTest, ComboKeysTypedIntoTheOpenListWork) {
    TwwDBLookupCombo* combo = showCombo();
    typeKeys(combo, QStringLiteral("{F2}b"));
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_EQ(QApplication::focusWidget(), combo->Grid()); // the form's key routing stays out
    typeKeys(combo->Grid(), QStringLiteral("{Bs}j{Down}"));
    EXPECT_EQ(vendedorAtual(), "MARCOS"); // "j" found JOAO, Down the next name
    typeKeys(combo->Grid(), QStringLiteral("{Enter}"));
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(vendedorDaVenda(), "000004");
    EXPECT_EQ(QApplication::focusWidget(), combo);
}

// Esc closes the list without a change: the field, the dataset state and the text stay as they were.
// The screen's Esc button ("&Sair") is not pressed by the Esc that closes the list.
TEST_F(LookupTest, ComboEscLeavesTheFieldUnchanged) {
    TwwDBLookupCombo* combo = showCombo();
    auto* sair = new QPushButton(QStringLiteral("&Sair"), form);
    int sairClicks = 0;
    QObject::connect(sair, &QPushButton::clicked, [&] { ++sairClicks; });
    form->SetCancelButton(sair);
    sair->show();
    typeKeys(combo, QStringLiteral("{F2}an"));
    ASSERT_TRUE(combo->DroppedDown());
    typeKeys(combo->Grid(), QStringLiteral("{Esc}"));
    EXPECT_EQ(sairClicks, 0);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->text(), "000001");
    EXPECT_EQ(vendedorDaVenda(), "000001");
    EXPECT_EQ(venda.State(), DataSetState::Browse);
    EXPECT_EQ(closeUps, QList<bool>{false});
    EXPECT_FALSE(combo->AutoDropDown());
    EXPECT_EQ(testsupport::focusName(), "wwDBLCD_vendedor");
}

// The screen's own F2 handler runs first (here it orders the sellers by code, as some screens do) and the
// list then searches in that order.
TEST_F(LookupTest, ComboScreenF2HandlerRunsFirst) {
    TwwDBLookupCombo* combo = showCombo();
    QStringList keys;
    form->OnKeyDown(combo, [&](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2) {
            keys << QStringLiteral("F2");
            vendedor.SetIndexName(QString());
        }
    });
    typeKeys(combo, QStringLiteral("{F2}000003"));
    EXPECT_EQ(keys, QStringList{"F2"});
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_EQ(vendedorAtual(), "ANTONIO");
    typeKeys(combo, QStringLiteral("{Enter}"));
    EXPECT_EQ(vendedorDaVenda(), "000003");
}

// An empty lookup table gives an empty list, and Enter on it chooses nothing.
TEST_F(LookupTest, ComboEnterOnAnEmptyListChoosesNothing) {
    TwwDBLookupCombo* combo = showCombo();
    vendedor.EmptyTable();
    typeKeys(combo, QStringLiteral("{F2}m"));
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_EQ(combo->Grid()->model()->rowCount(), 0);
    typeKeys(combo, QStringLiteral("{Enter}"));
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(vendedorDaVenda(), "000001");
    EXPECT_EQ(venda.State(), DataSetState::Browse);
    EXPECT_EQ(closeUps, QList<bool>{false});
}

// The list closed from outside (a click elsewhere closes a popup) is a close without a choice; a screen
// closed while its list is open goes away cleanly.
TEST_F(LookupTest, ComboListClosedFromOutsideOrWithTheScreen) {
    TwwDBLookupCombo* combo = showCombo();
    typeKeys(combo, QStringLiteral("{F2}ma"));
    ASSERT_TRUE(combo->DroppedDown());
    combo->Grid()->close();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(combo->AutoDropDown());
    EXPECT_EQ(vendedorDaVenda(), "000001");
    EXPECT_EQ(closeUps, QList<bool>{false});

    combo->selectAll();
    typeKeys(combo, QStringLiteral("{F2}b"));
    ASSERT_TRUE(combo->DroppedDown());
    delete form.data();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Without F2 the typed code stays a code: Enter moves on, and the field holds the code before the
// screen's Exit handler reads it.
TEST_F(LookupTest, ComboTypedCodeIsWrittenBeforeTheExitHandler) {
    TwwDBLookupCombo* combo = showCombo();
    QString seenOnExit;
    form->OnExit(combo, [&] { seenOnExit = vendedorDaVenda(); });
    combo->selectAll();
    typeKeys(combo, QStringLiteral("5{Enter}"));
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(testsupport::focusName(), "Edit_Depois");
    EXPECT_EQ(seenOnExit, "5");
    EXPECT_EQ(vendedorDaVenda(), "5");
    EXPECT_TRUE(closeUps.isEmpty());
}

// A code the screen's Exit check refuses is taken back: the field holds what it held before the typing,
// the edit still shows the code typed; a code not typed as the focus left is no typing to take back.
TEST_F(LookupTest, ComboCodeRefusedByTheExitCheckIsTakenBack) {
    TwwDBLookupCombo* combo = showCombo();
    form->OnExit(combo, [&] { combo->TakeBackTyped(); });
    combo->selectAll();
    typeKeys(combo, QStringLiteral("99{Enter}"));
    EXPECT_EQ(vendedorDaVenda(), "000001");
    EXPECT_EQ(combo->text(), "99");

    venda.FieldByName("VENDEDOR").SetAsString(QStringLiteral("000002"));
    combo->setFocus();
    typeKeys(combo, QStringLiteral("{Enter}"));
    EXPECT_EQ(vendedorDaVenda(), "000002");
}

// A click on a row of the dropped list chooses it; the drop button and Alt+Down open the list.
TEST_F(LookupTest, ComboClickOnARowChoosesIt) {
    TwwDBLookupCombo* combo = showCombo();
    typeKeys(combo, QStringLiteral("{F2}a")); // ANTONIO first
    ASSERT_TRUE(combo->DroppedDown());
    TLookupGrid* grid = combo->Grid();
    const int row = grid->currentIndex().row();
    const QRect below = grid->visualRect(grid->model()->index(row + 1, 1));
    ASSERT_TRUE(below.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, below.center());
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(vendedorDaVenda(), "000005"); // BEATRIZ follows ANTONIO
    EXPECT_EQ(closeUps, QList<bool>{true});

    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(combo->DroppedDown());
    typeKeys(combo, QStringLiteral("{Esc}"));
    EXPECT_EQ(vendedorDaVenda(), "000005");
}

// The open list shows each code whole on one line (an account code such as "1.01.001" was broken in two):
// a column of six characters holds six digits, and its caption.
TEST_F(LookupTest, ComboListShowsCodesWholeOnOneLine) {
    TwwDBLookupCombo* combo = showCombo();
    typeKeys(combo, QStringLiteral("{F2}a"));
    ASSERT_TRUE(combo->DroppedDown());
    TLookupGrid* grid = combo->Grid();
    EXPECT_FALSE(grid->wordWrap());
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(QStringLiteral("000001")) + 4);
    EXPECT_GE(grid->columnWidth(0), grid->horizontalHeader()->fontMetrics().horizontalAdvance("Código"));
    typeKeys(combo, QStringLiteral("{Esc}"));
}

// The edit follows the bound row, and the combo can be pointed at another table at run time (customers
// or suppliers).
TEST_F(LookupTest, ComboFollowsTheRowAndCanBeRebound) {
    TwwDBLookupCombo* combo = showCombo();
    venda.Next();
    EXPECT_EQ(combo->text(), "000003");

    combo->SetLookupTable(&fornec);
    combo->selectAll();
    typeKeys(combo, QStringLiteral("{F2}me{Enter}"));
    EXPECT_EQ(vendedorDaVenda(), "000010");
    EXPECT_EQ(combo->text(), "000010");
    venda.Cancel();
    EXPECT_EQ(combo->text(), "000003");
}

// Without a data field the edit's text is the code.
TEST_F(LookupTest, UnboundComboTextIsTheCode) {
    TwwDBLookupCombo* combo = showCombo();
    combo->SetDataSource(nullptr);
    combo->clear();
    typeKeys(combo, QStringLiteral("{F2}bea{Enter}"));
    EXPECT_EQ(combo->text(), "000005");
    EXPECT_EQ(venda.State(), DataSetState::Browse);
}

// Runs `drive` on the search window once it is the modal window.
void whenModal(std::function<void(TwwLookupForm*)> drive) {
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [=] {
        if (auto* form = qobject_cast<TwwLookupForm*>(QApplication::activeModalWidget())) {
            drive(form);
        } else if (++*tries < 200) {
            QTimer::singleShot(5, *poll);
        } else {
            ADD_FAILURE() << "the search window did not open";
        }
    };
    QTimer::singleShot(0, *poll);
}

// A combo given a caption searches in a window of that caption instead of its drop-down: F2 and a letter
// open it with the letter searched, the focus leaving for it closes nothing, OK writes the code as the list
// would and the focus comes back to the combo; Esc in the window changes nothing, the letter that opened it
// included.
TEST_F(LookupTest, ComboWithACaptionSearchesInAWindow) {
    TwwDBLookupCombo* combo = showCombo();
    combo->SetCaption(QStringLiteral("Consulta P&rodutos"));
    QString caption, searched;
    bool droppedMeanwhile = false;
    whenModal([&](TwwLookupForm* w) {
        caption = w->windowTitle();
        searched = w->SearchEdit->text();
        droppedMeanwhile = combo->DroppedDown();
        typeKeys(w->SearchEdit, QStringLiteral("ari{Enter}"));
    });
    typeKeys(combo, QStringLiteral("{F2}m"));
    EXPECT_EQ(caption, "Consulta P&rodutos");
    EXPECT_EQ(searched, "m");
    EXPECT_TRUE(droppedMeanwhile);
    EXPECT_FALSE(combo->Grid()->isVisible());
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(combo->AutoDropDown());
    EXPECT_EQ(combo->text(), "000002"); // MARIA
    EXPECT_EQ(vendedorDaVenda(), "000002");
    EXPECT_EQ(closeUps, QList<bool>{true});
    // The screen's focus back on the combo, for when its window is active again.
    EXPECT_EQ(form->focusWidget(), combo);
    venda.Post();

    whenModal([&](TwwLookupForm* w) { typeKeys(w->SearchEdit, QStringLiteral("nt{Esc}")); });
    combo->selectAll();
    typeKeys(combo, QStringLiteral("{F2}a"));
    EXPECT_EQ(combo->text(), "000002");
    EXPECT_EQ(vendedorDaVenda(), "000002");
    EXPECT_EQ(venda.State(), DataSetState::Browse);
    EXPECT_EQ(closeUps, (QList<bool>{true, false}));
}

// The search window shows its caption and columns; "&Localizar:" moves the grid as the user types, Down
// moves it on, Enter is OK and hands back the code; Cancel hands back nothing.
TEST_F(LookupTest, LookupDialogSearchAndOkReturnTheCode) {
    TwwLookupDialog dialog;
    dialog.SetCaption(QStringLiteral("Consulta Vendedores"));
    dialog.SetLookupTable(&vendedor);
    dialog.SetLookupField(QStringLiteral("CODIGO"));
    dialog.SetSelected({QStringLiteral("CODIGO\t6\tCódigo"), QStringLiteral("NOME\t30\tNome")});

    QString caption, label, header;
    whenModal([&](TwwLookupForm* w) {
        caption = w->windowTitle();
        label = w->SearchLabel->text();
        header = w->Grid->model()->headerData(1, Qt::Horizontal).toString();
        typeKeys(w->SearchEdit, QStringLiteral("bea"));
        EXPECT_EQ(vendedorAtual(), "BEATRIZ");
        typeKeys(w->SearchEdit, QStringLiteral("{Down}{Enter}"));
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(caption, "Consulta Vendedores");
    EXPECT_EQ(label, "&Localizar:");
    EXPECT_EQ(header, "Nome");
    EXPECT_EQ(dialog.LookupValue(), "000001"); // JOAO follows BEATRIZ

    whenModal([&](TwwLookupForm* w) {
        EXPECT_EQ(w->CancelBtn->text(), "Cancelar");
        EXPECT_EQ(w->OKBtn->text(), "OK");
        typeKeys(w->SearchEdit, QStringLiteral("ma"));
        QTest::mouseClick(w->CancelBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(dialog.Execute());

    // A double click on a row is OK on that row.
    whenModal([&](TwwLookupForm* w) {
        QAbstractItemModel* m = w->Grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, 1)).toString() == "JOAO")
                QTest::mouseDClick(w->Grid->viewport(), Qt::LeftButton, {},
                                   w->Grid->visualRect(m->index(r, 1)).center());
    });
    vendedor.Last();
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.LookupValue(), "000001");
}

// The code edit with its search window: F2 and a letter open the window with that letter searched; OK
// writes the chosen code into the field and switches the automatic opening off; Cancel changes nothing.
TEST_F(LookupTest, LookupComboDlgOkWritesTheCodeCancelDoesNot) {
    TForm screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* combo = new TwwDBLookupComboDlg(&screen);
    combo->setObjectName(QStringLiteral("wwDBLCD_formapagto"));
    layout->addWidget(combo);
    combo->SetCaption(QStringLiteral("Consulta Vendedores"));
    combo->SetDataSource(&vendaSource);
    combo->SetDataField(QStringLiteral("VENDEDOR"));
    combo->SetLookupTable(&vendedor);
    combo->SetLookupField(QStringLiteral("CODIGO"));
    combo->SetSelected({QStringLiteral("CODIGO\t6\tCódigo"), QStringLiteral("NOME\t30\tNome")});
    combo->OnCloseUp = [this](bool modified) { closeUps << modified; };
    ASSERT_TRUE(testsupport::showActive(&screen));
    combo->setFocus();
    combo->selectAll();

    QString searched, caption;
    whenModal([&](TwwLookupForm* w) {
        caption = w->windowTitle();
        searched = w->SearchEdit->text();
        typeKeys(w->SearchEdit, QStringLiteral("ari"));
        EXPECT_EQ(w->SearchEdit->text(), "mari");
        EXPECT_EQ(vendedorAtual(), "MARIA");
        typeKeys(w->SearchEdit, QStringLiteral("{Enter}"));
    });
    typeKeys(combo, QStringLiteral("{F2}m"));
    EXPECT_EQ(caption, "Consulta Vendedores");
    EXPECT_EQ(searched, "m");
    EXPECT_EQ(combo->text(), "000002");
    EXPECT_EQ(vendedorDaVenda(), "000002");
    EXPECT_EQ(venda.State(), DataSetState::Edit);
    EXPECT_FALSE(combo->AutoDropDown());
    venda.Post();

    whenModal([&](TwwLookupForm* w) {
        typeKeys(w->SearchEdit, QStringLiteral("ant"));
        QTest::mouseClick(w->CancelBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(combo->Execute());
    EXPECT_EQ(combo->text(), "000002");
    EXPECT_EQ(vendedorDaVenda(), "000002");
    EXPECT_EQ(venda.State(), DataSetState::Browse);
    EXPECT_EQ(closeUps, (QList<bool>{true, false}));
}

} // namespace
