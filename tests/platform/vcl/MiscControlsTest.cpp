// The smaller pieces of the widget layer used as the operator uses them: window settings of forms, the memo
// of maintenance pages, the calendar dialog and button, spins, string grids, the text viewer, file and find
// dialogs, focus colours and status-bar hints.
#include "platform/vcl/Calendar.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/FocusPaint.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/RichView.h"
#include "platform/vcl/SpinEdit.h"
#include "platform/vcl/StringGrid.h"

#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

using namespace vcl;
using testsupport::focusName;
using testsupport::typeKeys;

template <class W> W* addTo(QWidget* form, const char* name) {
    auto* w = new W(form);
    w->setObjectName(QString::fromLatin1(name));
    if (!form->layout()) new QVBoxLayout(form);
    form->layout()->addWidget(w);
    return w;
}

// Runs `act` on the modal window once it is up (ShowModal blocks the test until the window closes).
void whenModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) modal = QApplication::activeWindow();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

class MiscTest : public testsupport::RootTest {
protected:
    void TearDown() override { delete form.data(); }
    TForm* newForm() {
        form = new TForm(nullptr);
        return form;
    }
    QPointer<TForm> form;
    testsupport::ScriptedDialogs dialogs;
};

// ---- Form window settings ----

// Border styles and icons as window flags: what each combination must and must not show.
TEST(BorderFlags, StylesAndIconsMapToWindowFlags) {
    struct Case {
        TFormBorderStyle style;
        int icons;
        Qt::WindowFlags has;
        Qt::WindowFlags hasNot;
    };
    const Case cases[] = {
        {bsSizeable, biAllIcons, Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint,
         Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint},
        {bsSingle, biAllIcons, Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint, {}},
        {bsSingle, biSystemMenu, Qt::WindowCloseButtonHint, Qt::WindowMinMaxButtonsHint},
        {bsDialog, biAllIcons, Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint,
         Qt::WindowMinMaxButtonsHint},
        {bsNone, biAllIcons, Qt::FramelessWindowHint, Qt::WindowCloseButtonHint},
        {bsSizeable, 0, Qt::WindowTitleHint, Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint},
        {bsToolWindow, biAllIcons, Qt::WindowCloseButtonHint, Qt::WindowMinMaxButtonsHint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " icons " << c.icons);
        const Qt::WindowFlags f = BorderWindowFlags(c.style, c.icons);
        EXPECT_EQ(f & c.has, c.has);
        EXPECT_EQ(f & c.hasNot, Qt::WindowFlags{});
    }
    EXPECT_EQ(BorderWindowFlags(bsToolWindow, biAllIcons) & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(BorderWindowFlags(bsDialog, biAllIcons) & Qt::WindowType_Mask, Qt::Window);
}

// A maximised state set before showing applies when the form appears, and may change while it shows
// (the counter screen minimises itself and is maximised again).
TEST_F(MiscTest, WindowStateAppliesOnShowAndAtRunTime) {
    TForm* f = newForm();
    f->SetWindowState(wsMaximized);
    EXPECT_FALSE(f->isVisible());
    f->Show();
    EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(f->WindowState(), wsMaximized);
    f->SetWindowState(wsMinimized);
    EXPECT_EQ(f->WindowState(), wsMinimized);
    f->SetWindowState(wsMaximized);
    EXPECT_EQ(f->WindowState(), wsMaximized);
}

// In an MDI frame the state goes to the child's sub-window, not to the form inside it.
TEST_F(MiscTest, WindowStateOfAnMdiChildGoesToItsSubWindow) {
    TForm* frame = newForm();
    frame->SetFormStyle(fsMDIForm);
    new QVBoxLayout(frame);
    frame->layout()->addWidget(frame->MdiArea());
    frame->resize(800, 600);
    ASSERT_TRUE(testsupport::showActive(frame));
    auto* child = new TForm(frame);
    child->SetWindowState(wsMaximized);
    child->Show();
    ASSERT_NE(child->MdiWindow(), nullptr);
    EXPECT_TRUE(child->MdiWindow()->isMaximized());
    child->SetWindowState(wsMinimized);
    EXPECT_TRUE(child->MdiWindow()->isMinimized());
    EXPECT_EQ(child->WindowState(), wsMinimized);
}

// A dialog border keeps the form at the size it was shown with; a frameless one has no title bar.
TEST_F(MiscTest, FixedBordersKeepTheirSizeAndFlagsReachTheWindow) {
    TForm* f = newForm();
    f->resize(300, 200);
    f->SetBorderStyle(bsDialog);
    f->Show();
    EXPECT_EQ(f->minimumSize(), QSize(300, 200));
    EXPECT_EQ(f->maximumSize(), QSize(300, 200));
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMinimizeButtonHint);
    f->SetBorderStyle(bsNone); // at run time the window is shown again with the new flags
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
}

// ---- Memo ----

// Enter leaves an untouched memo; after typing, Enter breaks the line; on coming back, it leaves again.
TEST_F(MiscTest, MemoEnterMovesOnOnlyWhileUnchanged) {
    TForm* f = newForm();
    auto* before = addTo<QLineEdit>(f, "Edit_Antes");
    auto* memo = addTo<TMemo>(f, "Memo_Obs");
    addTo<QLineEdit>(f, "Edit_Depois");
    memo->SetText(QStringLiteral("linha"));
    ASSERT_TRUE(testsupport::showActive(f));
    before->setFocus();

    typeKeys(before, QStringLiteral("{Enter}"));
    EXPECT_EQ(focusName(), "Memo_Obs");
    typeKeys(memo, QStringLiteral("{Enter}"));
    EXPECT_EQ(focusName(), "Edit_Depois");
    EXPECT_EQ(memo->Text(), "linha");

    memo->setFocus(Qt::TabFocusReason);
    memo->moveCursor(QTextCursor::End);
    typeKeys(memo, QStringLiteral(" um{Enter}dois{Enter}"));
    EXPECT_EQ(focusName(), "Memo_Obs");
    EXPECT_EQ(memo->Lines(), (QStringList{"linha um", "dois", ""}));

    typeKeys(memo, QStringLiteral("{Tab}"));
    EXPECT_EQ(focusName(), "Edit_Depois");
    memo->setFocus(Qt::BacktabFocusReason);
    typeKeys(memo, QStringLiteral("{Enter}"));
    EXPECT_EQ(focusName(), "Edit_Depois");
}

// Typing and pasting stop at MaxLength; a read-only memo takes no typing but still moves on with Enter.
TEST_F(MiscTest, MemoMaxLengthAndReadOnly) {
    TForm* f = newForm();
    auto* memo = addTo<TMemo>(f, "Memo_Obs");
    addTo<QLineEdit>(f, "Edit_Depois");
    memo->SetMaxLength(5);
    memo->SetEnterMovesWhileUnchanged(false);
    ASSERT_TRUE(testsupport::showActive(f));
    memo->setFocus();
    typeKeys(memo, QStringLiteral("abc{Enter}defg"));
    EXPECT_EQ(memo->Text(), "abc\nd");
    memo->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("123456789"));
    memo->paste();
    EXPECT_EQ(memo->Text(), "12345");

    memo->SetReadOnly(true);
    memo->SetEnterMovesWhileUnchanged(true);
    memo->clearFocus();
    memo->setFocus();
    typeKeys(memo, QStringLiteral("x"));
    EXPECT_EQ(memo->Text(), "12345");
    typeKeys(memo, QStringLiteral("{Enter}"));
    EXPECT_EQ(focusName(), "Edit_Depois");
}

// ---- Calendar ----

// The dialog opens on the given day; arrows move the day and Enter chooses it; Esc gives nothing.
TEST_F(MiscTest, CalendarDialogReturnsTheChosenDateOrNothing) {
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<TFCalendario*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Caption(), "Selecione a Data");
        EXPECT_EQ(dlg->Date(), QDate(2026, 12, 14));
        QWidget* view = dlg->Calendar->focusProxy() ? dlg->Calendar->focusProxy() : dlg->Calendar;
        view->setFocus();
        typeKeys(view, QStringLiteral("{Right}{Right}{Enter}"));
    });
    EXPECT_EQ(SelectDate(nullptr, QDate(2026, 12, 14)), QDate(2026, 12, 16));

    whenModal([](QWidget* w) { typeKeys(w, QStringLiteral("{Esc}")); });
    EXPECT_EQ(SelectDate(nullptr, QDate(2026, 12, 14)), std::nullopt);

    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<TFCalendario*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Date(), QDate::currentDate()); // no valid date: today
        QTest::mouseClick(dlg->BT_Ok, Qt::LeftButton);
    });
    EXPECT_EQ(SelectDate(nullptr, QDate()), QDate::currentDate());
}

// The calendar button opens on the edit's date, writes the chosen one as "dd/mm/yyyy" and gives the
// focus back to the edit; Cancel leaves the edit as it was.
TEST_F(MiscTest, CalendarButtonFillsTheMaskedDateEdit) {
    TForm* f = newForm();
    auto* data = addTo<TMaskEdit>(f, "MEdit_Data");
    auto* botao = addTo<QPushButton>(f, "Calendar_data");
    data->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    data->SetText(QStringLiteral("28/02/2026"));
    int chosen = 0;
    AttachCalendar(botao, data, [&] { ++chosen; });
    ASSERT_TRUE(testsupport::showActive(f));

    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<TFCalendario*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Date(), QDate(2026, 2, 28));
        dlg->Calendar->setSelectedDate(QDate(2026, 3, 5));
        QTest::mouseClick(dlg->BT_Ok, Qt::LeftButton);
    });
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(data->Text(), "05/03/2026");
    EXPECT_EQ(chosen, 1);
    QApplication::processEvents();
    EXPECT_EQ(focusName(), "MEdit_Data");

    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<TFCalendario*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->BT_Cancela, Qt::LeftButton);
    });
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(data->Text(), "05/03/2026");
    EXPECT_EQ(chosen, 1);
}

// ---- Spin edit ----

// Typed and stepped values stay within the limits; Enter moves on as in an edit.
TEST_F(MiscTest, SpinEditKeepsItsValueWithinTheLimits) {
    TForm* f = newForm();
    auto* vias = addTo<TSpinEdit>(f, "SpinVias");
    addTo<QLineEdit>(f, "Edit_Depois");
    vias->SetMinValue(1);
    vias->SetMaxValue(99);
    vias->SetValue(1);
    ASSERT_TRUE(testsupport::showActive(f));
    vias->setFocus();
    typeKeys(vias, QStringLiteral("{Down}"));
    EXPECT_EQ(vias->Value(), 1);
    typeKeys(vias, QStringLiteral("{Up}{Up}"));
    EXPECT_EQ(vias->Value(), 3);
    vias->selectAll();
    typeKeys(vias, QStringLiteral("250"));
    typeKeys(vias, QStringLiteral("{Enter}"));
    EXPECT_LE(vias->Value(), 99);
    EXPECT_GE(vias->Value(), 1);
    EXPECT_EQ(focusName(), "Edit_Depois");
    vias->SetValue(500);
    EXPECT_EQ(vias->Value(), 99);
}

// ---- String grid ----

// Titles sit in the fixed row, which takes no editing; a masked column keeps only what its mask allows.
TEST_F(MiscTest, StringGridCellsFixedRowsAndColumnMasks) {
    TForm* f = newForm();
    auto* grid = addTo<TStringGrid>(f, "Grade");
    grid->SetColCount(2);
    grid->SetRowCount(7);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    grid->SetEditing(true);
    grid->SetCells(0, 0, QStringLiteral("Código"));
    grid->SetCells(1, 0, QStringLiteral("Série"));
    grid->SetColumnEditMask(0, QStringLiteral("999999"));
    grid->SetColumnEditMask(1, QStringLiteral(">aaa"));
    ASSERT_TRUE(testsupport::showActive(f));
    grid->setFocus();

    EXPECT_EQ(grid->Row(), 1); // the current cell starts below the titles
    EXPECT_EQ(grid->Cells(0, 0), "Código");
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);

    grid->SetCell(0, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    typeKeys(editor, QStringLiteral("12ab34{Enter}"));
    QApplication::processEvents(); // the cell is written once the editor has seen the key
    EXPECT_EQ(grid->Cells(0, 1), "1234  ");

    grid->SetCell(1, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    typeKeys(editor, QStringLiteral("u-n{Enter}")); // "-" is no letter or digit
    QApplication::processEvents();
    EXPECT_EQ(grid->Cells(1, 1), "UN ");
    EXPECT_EQ(grid->Rows(1), (QStringList{"1234  ", "UN "}));

    grid->SetCells(5, 5, QStringLiteral("fora")); // outside the grid: ignored
    EXPECT_EQ(grid->ColCount(), 2);
}

// ---- Text viewer ----

TEST_F(MiscTest, RichViewIsAFixedFontViewerWithoutWrap) {
    TRichView view;
    EXPECT_EQ(view.font().pixelSize(), 13);
    EXPECT_EQ(view.font().family(), "Courier New");
    EXPECT_EQ(view.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(view.ReadOnly());

    // The files are in the Western code page with CR LF ends.
    root.touch(QStringLiteral("rel.txt"), QByteArray("RELAT\xd3RIO\r\nlinha 2\r\n"));
    ASSERT_TRUE(view.LoadFromFile(root.path() + QStringLiteral("/rel.txt")));
    EXPECT_EQ(view.Text(), QStringLiteral("RELATÓRIO\nlinha 2"));
    EXPECT_FALSE(view.LoadFromFile(root.path() + QStringLiteral("/nada.txt")));
    EXPECT_EQ(view.Text(), QStringLiteral("RELATÓRIO\nlinha 2"));
}

// ---- File dialogs ----

class FileAnswers : public FileDialogHandler {
public:
    FileAnswers() : m_previous(SetFileDialogHandler(this)) {}
    ~FileAnswers() override { SetFileDialogHandler(m_previous); }
    std::optional<QString> choose(const FileDialogRequest& r) override {
        asked << r;
        if (answers.isEmpty()) return std::nullopt;
        return answers.takeFirst();
    }
    QList<FileDialogRequest> asked;
    QList<std::optional<QString>> answers;

private:
    FileDialogHandler* m_previous;
};

TEST(FileFilters, ScreenFiltersBecomeNameFilters) {
    EXPECT_EQ(NameFilters(QStringLiteral("Bitmaps|*.bmp")), QStringList{"Bitmaps (*.bmp)"});
    EXPECT_EQ(NameFilters(QStringLiteral("Arquivo Texto|*.txt|Documento Word|*.doc")),
              (QStringList{"Arquivo Texto (*.txt)", "Documento Word (*.doc)"}));
    EXPECT_EQ(NameFilters(QStringLiteral("Imagens|*.bmp;*.ico")), QStringList{"Imagens (*.bmp *.ico)"});
    EXPECT_TRUE(NameFilters(QString()).isEmpty());
}

// The save dialog gets the folder below the system's root and the bare default extension; a name without
// extension gets it; Cancel leaves FileName alone.
TEST_F(MiscTest, SaveDialogMapsTheFolderAndAddsTheDefaultExtension) {
    FileAnswers answers;
    TSaveDialog save;
    save.Filter = QStringLiteral("Arquivo Texto|*.txt|Documento Word|*.doc");
    save.DefaultExt = QStringLiteral("*.txt");
    save.InitialDir = QStringLiteral("c:\\");
    answers.answers = {root.path() + QStringLiteral("/c/relatorio"), std::nullopt};

    ASSERT_TRUE(save.Execute());
    ASSERT_EQ(answers.asked.size(), 1);
    const FileDialogRequest& r = answers.asked.first();
    EXPECT_EQ(r.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(QDir::cleanPath(r.initialDir), root.path() + QStringLiteral("/c"));
    EXPECT_EQ(r.defaultExt, "txt");
    EXPECT_EQ(r.filter, save.Filter);
    EXPECT_EQ(save.FileName, root.path() + QStringLiteral("/c/relatorio.txt"));

    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName, root.path() + QStringLiteral("/c/relatorio.txt"));
}

TEST_F(MiscTest, OpenDialogKeepsAnExtensionGivenByTheUser) {
    FileAnswers answers;
    TOpenDialog open;
    open.Filter = QStringLiteral("Bitmaps|*.bmp");
    open.DefaultExt = QStringLiteral("BMP");
    answers.answers = {root.path() + QStringLiteral("/logo.png")};
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(answers.asked.first().kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(answers.asked.first().defaultExt, "BMP");
    EXPECT_EQ(open.FileName, root.path() + QStringLiteral("/logo.png"));
}

// ---- Find ----

// Find next walks the occurrences downwards (letter case ignored) and selects each; past the last one
// nothing changes; a new text starts again from the top.
TEST_F(MiscTest, FindDialogFindsDownwardsAndNext) {
    TForm* f = newForm();
    auto* view = addTo<TRichView>(f, "RichEdit1");
    view->SetText(QStringLiteral("Total da venda\nsubtotal\nTOTAL geral\nfim"));
    ASSERT_TRUE(testsupport::showActive(f));
    TFindDialog find(view);
    find.Execute();
    ASSERT_TRUE(testsupport::showActive(&find));
    typeKeys(find.Edit_Texto, QStringLiteral("total{Enter}"));
    EXPECT_EQ(view->textCursor().selectionStart(), 0);
    EXPECT_EQ(view->textCursor().selectedText(), "Total");

    QTest::mouseClick(find.BT_Proxima, Qt::LeftButton);
    EXPECT_EQ(view->textCursor().selectionStart(), 18); // in "subtotal"
    EXPECT_TRUE(find.FindNext());
    EXPECT_EQ(view->textCursor().selectedText(), "TOTAL");
    const int last = view->textCursor().selectionStart();
    EXPECT_FALSE(find.FindNext());
    EXPECT_EQ(view->textCursor().selectionStart(), last);

    find.Edit_Texto->setFocus();
    find.Edit_Texto->selectAll();
    typeKeys(find.Edit_Texto, QStringLiteral("venda{Enter}"));
    EXPECT_EQ(view->textCursor().selectedText(), "venda");
    EXPECT_FALSE(FindText(view, QStringLiteral("inexistente"), true));
    EXPECT_EQ(view->textCursor().selectedText(), "venda");
}

// ---- Focus colours and hints ----

// Light yellow on entry and the exit colour after; without an exit colour the old background comes back.
// The status bar shows each control's hint as it gets the focus.
TEST_F(MiscTest, EnterPaintAndStatusHints) {
    EXPECT_EQ(BgrColor(0x0080FFFF), QColor(255, 255, 128));
    EXPECT_EQ(BgrColor(0x00EAFFFF), QColor(255, 255, 234));

    TForm* f = newForm();
    auto* codigo = addTo<QLineEdit>(f, "Edit_Codigo");
    auto* qtde = addTo<QLineEdit>(f, "Edit_Qtde");
    auto* bar = addTo<QStatusBar>(f, "Bar");
    const QColor original = qtde->palette().color(QPalette::Base);
    EnterPaint(codigo, BgrColor(0x0080FFFF), BgrColor(0x00EAFFFF));
    EnterPaint(qtde, Qt::cyan);
    StatusHint(codigo, bar, QStringLiteral("Digite o Código do Produto"));
    StatusHint(qtde, bar, QStringLiteral("Digite a Quantidade"));
    ASSERT_TRUE(testsupport::showActive(f));

    codigo->setFocus();
    EXPECT_EQ(codigo->palette().color(QPalette::Base), QColor(255, 255, 128));
    EXPECT_EQ(bar->currentMessage(), "Digite o Código do Produto");
    typeKeys(codigo, QStringLiteral("{Enter}"));
    EXPECT_EQ(focusName(), "Edit_Qtde");
    EXPECT_EQ(codigo->palette().color(QPalette::Base), QColor(255, 255, 234));
    EXPECT_EQ(qtde->palette().color(QPalette::Base), QColor(Qt::cyan));
    EXPECT_EQ(bar->currentMessage(), "Digite a Quantidade");
    codigo->setFocus();
    EXPECT_EQ(qtde->palette().color(QPalette::Base), original);
}

} // namespace
