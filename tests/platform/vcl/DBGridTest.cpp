// The data grid as a user drives it: a window over a large table, the current row kept in step with the
// dataset, editing in place (post on row change, Esc, Enter between cells, decimal comma, check boxes),
// the row colour hook, the insert and delete flags, and the handlers.
#include "platform/vcl/DBGrid.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/RotulosCampos.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

using namespace bde;
using vcl::GridColumn;
using vcl::GridEditor;
using vcl::TwwDBGrid;

namespace {

TableDef grandeDef() {
    TableDef d;
    d.name = QStringLiteral("GRANDE");
    d.fields = {
        {"CODIGO", FieldType::LongInt, 0}, {"NOME", FieldType::Alpha, 20}, {"VALOR", FieldType::Number, 0}};
    d.primaryKey = {"CODIGO"};
    return d;
}

TableDef itensDef() {
    TableDef d;
    d.name = QStringLiteral("ITENS");
    d.fields = {{"CODIGO", FieldType::LongInt, 0},
                {"NOME", FieldType::Alpha, 20},
                {"VALOR", FieldType::Number, 0},
                {"ATIVO", FieldType::Alpha, 3}};
    d.primaryKey = {"CODIGO"};
    return d;
}

// A window with a grid (and an edit to leave it for), shown offscreen and active.
class GridTest : public testsupport::RootTest {
protected:
    void SetUp() override {
        Session::instance().declare(grandeDef());
        Session::instance().declare(itensDef());
    }

    void openItens(int rows) {
        table = std::make_unique<Table>();
        table->SetTableName(QStringLiteral("ITENS"));
        table->Open();
        for (int i = 1; i <= rows; ++i) {
            table->Append();
            table->FieldByName("CODIGO").SetAsInteger(i);
            table->FieldByName("NOME").SetAsString(QStringLiteral("ITEM %1").arg(i));
            table->FieldByName("VALOR").SetAsFloat(i * 10);
            table->FieldByName("ATIVO").SetAsString(QStringLiteral("Não"));
            table->Post();
        }
        table->First();
    }

    void makeGrid(std::vector<GridColumn> columns = {}) {
        window = std::make_unique<QWidget>();
        window->resize(500, 300);
        auto* layout = new QVBoxLayout(window.get());
        grid = new TwwDBGrid(window.get());
        grid->setObjectName(QStringLiteral("grid"));
        other = new QLineEdit(window.get());
        other->setObjectName(QStringLiteral("other"));
        layout->addWidget(grid);
        layout->addWidget(other);
        source = std::make_unique<DataSource>(table.get());
        grid->SetColumns(std::move(columns));
        grid->SetDataSource(source.get());
        ASSERT_TRUE(testsupport::showActive(window.get()));
        grid->setFocus();
        QApplication::processEvents();
    }

    // The text the grid shows in its current row, for a column.
    QString currentText(int column) const {
        return grid->model()->index(grid->currentIndex().row(), column).data().toString();
    }

    // The stored text of a row, read by a dataset of its own.
    static QString stored(int codigo, const char* field) {
        Table t;
        t.SetTableName(QStringLiteral("ITENS"));
        t.Open();
        if (!t.FindKey({codigo})) return QStringLiteral("<none>");
        return t.FieldByName(field).AsString();
    }

    void focusColumn(int column) {
        grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), column));
    }

    testsupport::ScriptedDialogs noBoxes; // a message the test did not expect fails it
    std::unique_ptr<Table> table;
    std::unique_ptr<DataSource> source;
    std::unique_ptr<QWidget> window;
    TwwDBGrid* grid = nullptr;
    QLineEdit* other = nullptr;
};

const std::vector<GridColumn> kItemColumns = {
    {"CODIGO", "Código", 6, {}, true},
    {"NOME", "Descrição", 20},
    {"VALOR", "Valor", 10, "###,##0.00"},
};

// Scale: the grid reads one screen of rows per move, never the table, so a million rows cost no more
// than ten.
TEST_F(GridTest, MillionRowTableOpensAndScrollsWithoutReadingTheTable) {
    constexpr int kRows = 1000000;
    Database& db = Session::instance().dataDatabase();
    db.ensureTable(grandeDef());
    {
        Transaction tx(db);
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "INSERT INTO \"GRANDE\" (\"CODIGO\", \"NOME\", \"VALOR\") "
                               "SELECT i, 'NOME ' || i, i * 0.5 FROM n"),
                {kRows})
            .finish();
        tx.commit();
    }
    table = std::make_unique<Table>();
    table->SetTableName(QStringLiteral("GRANDE"));
    table->Open();
    makeGrid();
    const int visible = grid->VisibleRowCount();
    ASSERT_GT(visible, 3);
    EXPECT_EQ(grid->model()->rowCount(), visible);
    EXPECT_EQ(currentText(0), "1");

    constexpr int kPages = 40;
    for (int i = 0; i < kPages; ++i)
        QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(table->FieldByName("CODIGO").AsInteger(), 1 + kPages * (visible - 1));
    EXPECT_EQ(currentText(0), QString::number(1 + kPages * (visible - 1)));
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table->FieldByName("CODIGO").AsInteger(), kRows);
    EXPECT_EQ(currentText(0), QString::number(kRows));
    EXPECT_EQ(grid->currentIndex().row(), grid->model()->rowCount() - 1); // the last row sits at the bottom
    EXPECT_EQ(grid->RowScrollBar()->value(), grid->RowScrollBar()->maximum());
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(currentText(0), "1");
    EXPECT_EQ(grid->RowScrollBar()->value(), grid->RowScrollBar()->minimum());

    // About two screens per move; a thousandth of the table all told.
    EXPECT_LT(grid->GridModel()->RowsFetched(), (kPages + 5) * 2 * visible);
    EXPECT_LT(grid->GridModel()->RowsFetched(), kRows / 100);
}

// Moving the dataset from code moves the grid's selection, and a click moves the dataset.
TEST_F(GridTest, CurrentRowFollowsTheDatasetBothWays) {
    openItens(8);
    makeGrid(kItemColumns);
    for (int i = 0; i < 3; ++i)
        table->Next();
    EXPECT_EQ(currentText(0), "4");
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(grid->currentIndex().row(), {}));
    table->Last();
    EXPECT_EQ(currentText(0), "8");
    table->First();
    EXPECT_EQ(currentText(0), "1");

    const QModelIndex sixth = grid->model()->index(5, 1);
    ASSERT_EQ(sixth.siblingAtColumn(0).data().toString(), "6");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(sixth).center());
    EXPECT_EQ(table->FieldByName("CODIGO").AsInteger(), 6);
    EXPECT_EQ(grid->currentIndex().row(), 5);
}

// Repainting waits while code walks the rows with the controls disabled.
TEST_F(GridTest, DisabledControlsAreNotRereadUntilEnabled) {
    openItens(8);
    makeGrid(kItemColumns);
    grid->GridModel()->ResetRowsFetched();
    table->DisableControls();
    table->Next();
    table->Next();
    EXPECT_EQ(currentText(0), "1");
    EXPECT_EQ(grid->GridModel()->RowsFetched(), 0);
    table->EnableControls();
    EXPECT_EQ(currentText(0), "3");
}

TEST_F(GridTest, EditedRowPostsWhenTheGridMovesToAnotherRow) {
    openItens(3);
    makeGrid(kItemColumns);
    focusColumn(1);
    testsupport::typeKeys(grid, "NOVO NOME");
    EXPECT_EQ(table->State(), DataSetState::Browse); // nothing written before the cell is left
    testsupport::typeKeys(grid, "{Down}");
    EXPECT_EQ(table->State(), DataSetState::Browse);
    EXPECT_EQ(stored(1, "NOME"), "NOVO NOME");
    EXPECT_EQ(table->FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "NOVO NOME");
}

TEST_F(GridTest, EnterMovesToTheNextCellAndDotBecomesComma) {
    openItens(3);
    makeGrid(kItemColumns);
    focusColumn(1);
    testsupport::typeKeys(grid, "MESA{Enter}");
    EXPECT_EQ(grid->currentIndex().column(), 2);
    EXPECT_EQ(table->State(), DataSetState::Edit);
    testsupport::typeKeys(grid, "2.5{Enter}");
    // Past the last column the next row's first editable cell: the row is posted.
    EXPECT_EQ(table->State(), DataSetState::Browse);
    EXPECT_EQ(table->FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    EXPECT_EQ(stored(1, "NOME"), "MESA");
    EXPECT_EQ(stored(1, "VALOR"), "2,5");
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "2,50"); // the column's display format
}

TEST_F(GridTest, EscCancelsTheRowBeingEdited) {
    openItens(3);
    makeGrid(kItemColumns);
    focusColumn(1);
    testsupport::typeKeys(grid, "PRIMEIRO{Enter}");
    ASSERT_EQ(table->State(), DataSetState::Edit);
    testsupport::typeKeys(grid, "9{Esc}"); // Esc in an open cell editor
    EXPECT_EQ(table->State(), DataSetState::Browse);
    EXPECT_EQ(stored(1, "NOME"), "ITEM 1");
    EXPECT_EQ(currentText(1), "ITEM 1");

    focusColumn(1);
    testsupport::typeKeys(grid, "SEGUNDO{Enter}{Esc}"); // Esc on the grid itself
    EXPECT_EQ(table->State(), DataSetState::Browse);
    EXPECT_EQ(stored(1, "NOME"), "ITEM 1");
}

TEST_F(GridTest, ReadOnlyColumnsAndGridsRefuseEditing) {
    openItens(2);
    makeGrid(kItemColumns);
    focusColumn(0); // CODIGO is a read-only column
    testsupport::typeKeys(grid, "7{Down}");
    EXPECT_EQ(stored(1, "CODIGO"), "1");
    grid->SetFixedCols(2); // fixed columns are labels
    table->First();
    focusColumn(1);
    testsupport::typeKeys(grid, "X{Down}");
    EXPECT_EQ(stored(1, "NOME"), "ITEM 1");
    grid->SetFixedCols(0);
    grid->SetReadOnly(true);
    table->First();
    focusColumn(1);
    testsupport::typeKeys(grid, "X{Down}");
    EXPECT_EQ(stored(1, "NOME"), "ITEM 1");
    EXPECT_EQ(table->State(), DataSetState::Browse);
    // A row the hook refuses keeps what is typed over it; the next one is edited.
    grid->SetReadOnly(false);
    grid->OnRowReadOnly = [this](const bde::RowView& row) {
        return row.values.value(table->FieldByName("CODIGO").column()).toInt() == 1;
    };
    table->First();
    focusColumn(1);
    testsupport::typeKeys(grid, "X{Down}");
    EXPECT_EQ(stored(1, "NOME"), "ITEM 1");
    testsupport::typeKeys(grid, "Y{Up}");
    EXPECT_EQ(stored(2, "NOME"), "Y");
    EXPECT_EQ(table->State(), DataSetState::Browse);
}

TEST_F(GridTest, CheckBoxColumnStoresItsValueTexts) {
    openItens(2);
    GridColumn ativo{"ATIVO", "Ativo", 5};
    ativo.Editor = GridEditor::CheckBox;
    makeGrid({{"NOME", "Descrição", 20}, ativo});
    const QModelIndex cell = grid->model()->index(0, 1);
    EXPECT_EQ(cell.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    focusColumn(1);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(cell.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    testsupport::typeKeys(grid, "{Down}");
    EXPECT_EQ(stored(1, "ATIVO"), "Sim");
    table->First();
    focusColumn(1);
    QTest::keyClick(grid, Qt::Key_Space);
    table->Post();
    EXPECT_EQ(stored(1, "ATIVO"), "Não");
}

// A column titled by its field's internal name (or untitled) shows the field as the staff call it; a
// title of words stays as given.
TEST_F(GridTest, ColumnTitledByTheFieldsNameShowsItInWords) {
    openItens(1);
    makeGrid({{"CODIGO", "CODIGO", 6}, {"NOME", "Produto", 20}, {"VALOR", {}, 10}});
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Produto");
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "Valor");
    const struct {
        const char* campo;
        const char* rotulo;
    } rotulos[] = {{"MST_DESC", "Descrição"}, {"COD_CLIENTE", "Cliente"}, {"VLR_TOTAL", "Valor Total"},
                   {"DT_VENCTO", "Data Vencimento"}, {"UF", "UF"}, {"CFOP", "CFOP"}};
    for (const auto& r : rotulos)
        EXPECT_EQ(vcl::RotuloDoCampo(QLatin1String(r.campo)), QString::fromUtf8(r.rotulo)) << r.campo;
}

TEST_F(GridTest, ColumnsTakeTitleWidthAndFormatFromTheList) {
    openItens(2);
    makeGrid(kItemColumns);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Descrição");
    // Twenty characters hold twenty digits; a column narrower than its caption is widened to it.
    const QFontMetrics fm = grid->fontMetrics();
    const int digitos = std::max(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0'))) * 20;
    EXPECT_GE(grid->columnWidth(1), digitos);
    EXPECT_LT(grid->columnWidth(1), digitos + 12);
    EXPECT_GE(grid->columnWidth(0), grid->horizontalHeader()->fontMetrics().horizontalAdvance("Código"));
    EXPECT_EQ(grid->model()->index(1, 2).data().toString(), "20,00");
    grid->SetColumnDisplayFormat("VALOR", "###,##0.000");
    EXPECT_EQ(grid->model()->index(1, 2).data().toString(), "20,000");
    EXPECT_EQ(grid->model()->index(1, 2).data(Qt::EditRole).toString(), "20");
}

// Row colours come from the hook, row by row.
TEST_F(GridTest, ColourHookColoursTheRows) {
    openItens(4);
    makeGrid(kItemColumns);
    Field* valor = table->FindField("VALOR");
    grid->OnCalcRowColors = [valor](const RowView& row, QColor& bg, QColor& fg) {
        if (row.values.value(valor->column()).toDouble() > 25) {
            bg = Qt::red;
            fg = Qt::white;
        }
    };
    grid->viewport()->update();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            const QModelIndex i = grid->model()->index(r, c);
            SCOPED_TRACE(QStringLiteral("row %1 col %2").arg(r).arg(c).toStdString());
            if (r >= 2) {
                EXPECT_EQ(i.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
                EXPECT_EQ(i.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
            } else {
                EXPECT_FALSE(i.data(Qt::BackgroundRole).isValid());
            }
        }
    }
    // What is painted, not only what the model says.
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect third = grid->visualRect(grid->model()->index(2, 1));
    EXPECT_EQ(QColor(shot.pixel(third.left() + 2, third.top() + 2)), QColor(Qt::red));
}

struct FlagCase {
    const char* name;
    bool readOnly, allowInsert, allowDelete;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool expectInsert; // the dataset is inserting afterwards
    int expectRows;    // rows stored afterwards
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

class GridFlagsTest : public GridTest, public ::testing::WithParamInterface<FlagCase> {};

// Insert and Ctrl+Del act only when the grid's flags allow them.
TEST_P(GridFlagsTest, InsertAndDeleteKeysFollowTheFlags) {
    const FlagCase& c = GetParam();
    openItens(3);
    makeGrid(kItemColumns);
    grid->SetReadOnly(c.readOnly);
    grid->AllowInsert = c.allowInsert;
    grid->AllowDelete = c.allowDelete;
    testsupport::ScriptedDialogs dialogs;
    if (c.key == Qt::Key_Delete && c.expectRows < 3) dialogs.answer(grid->DeleteConfirmation, vcl::mrYes);
    QTest::keyClick(grid, c.key, c.mods);
    EXPECT_EQ(table->State() == DataSetState::Insert, c.expectInsert);
    table->Cancel();
    EXPECT_EQ(table->RecordCount(), c.expectRows);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.shown().size(), c.expectRows < 3 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, GridFlagsTest,
    ::testing::Values(
        FlagCase{"InsertAllowed", false, true, true, Qt::Key_Insert, {}, true, 3},
        FlagCase{"InsertRefused", false, false, true, Qt::Key_Insert, {}, false, 3},
        FlagCase{"InsertOnReadOnly", true, true, true, Qt::Key_Insert, {}, false, 3},
        FlagCase{"DeleteAllowed", false, true, true, Qt::Key_Delete, Qt::ControlModifier, false, 2},
        FlagCase{"DeleteRefused", false, true, false, Qt::Key_Delete, Qt::ControlModifier, false, 3},
        FlagCase{"DeleteOnReadOnly", true, true, true, Qt::Key_Delete, Qt::ControlModifier, false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A row typed into a new line is stored when the grid moves on; an untouched new line is dropped.
TEST_F(GridTest, DownOnTheLastRowAppendsAndPostsTheNewRow) {
    openItens(2);
    makeGrid(kItemColumns);
    table->Last();
    testsupport::typeKeys(grid, "{Down}");
    ASSERT_EQ(table->State(), DataSetState::Insert);
    testsupport::typeKeys(grid, "{Up}");
    EXPECT_EQ(table->State(), DataSetState::Browse);
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(table->FieldByName("CODIGO").AsInteger(), 2);

    testsupport::typeKeys(grid, "{Down}");
    ASSERT_EQ(table->State(), DataSetState::Insert);
    table->FieldByName("CODIGO").SetAsInteger(3);
    focusColumn(1);
    testsupport::typeKeys(grid, "TERCEIRO{Enter}5{Up}");
    EXPECT_EQ(table->State(), DataSetState::Browse);
    EXPECT_EQ(stored(3, "NOME"), "TERCEIRO");
    EXPECT_EQ(stored(3, "VALOR"), "5");
}

// An empty list takes typing as a list with rows does: the first character starts its first row, and
// Enter on the blank row that the last Enter began leaves it there, never stored.
TEST_F(GridTest, TypingIntoAnEmptyListStartsItsFirstRow) {
    openItens(0);
    makeGrid({{"VALOR", "Valor", 10}});
    table->BeforePost = [](Table& t) {
        if (t.FieldByName("CODIGO").IsNull())
            t.FieldByName("CODIGO").SetAsInteger(int(t.FieldByName("VALOR").AsFloat()));
    };
    testsupport::typeKeys(grid, "30{Enter}60{Enter}");
    EXPECT_EQ(table->State(), DataSetState::Insert);
    testsupport::typeKeys(grid, "{Enter}");
    EXPECT_EQ(table->State(), DataSetState::Insert);
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(stored(30, "VALOR"), "30");
    EXPECT_EQ(stored(60, "VALOR"), "60");
}

TEST_F(GridTest, HandlersRun) {
    openItens(3);
    makeGrid(kItemColumns);
    grid->SetReadOnly(true);
    int dbl = 0, enter = 0, exit = 0;
    QString pressed;
    qint64 openedCodigo = 0;
    grid->OnDblClick = [&] {
        ++dbl;
        openedCodigo = table->FieldByName("CODIGO").AsInteger();
    };
    grid->OnEnter = [&] { ++enter; };
    grid->OnExit = [&] { ++exit; };
    grid->OnKeyPress = [&](QChar& k) {
        pressed += k;
        if (k == QLatin1Char('x')) k = QChar(); // swallowed
    };
    grid->OnKeyDown = [&](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Down) key = 0; // the screen keeps the row
    };
    const QRect second = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(openedCodigo, 2);

    QTest::keyClicks(grid, "ax");
    EXPECT_EQ(pressed, "ax");
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(table->FieldByName("CODIGO").AsInteger(), 2);

    other->setFocus();
    EXPECT_EQ(exit, 1);
    grid->setFocus();
    EXPECT_EQ(enter, 1);
}

} // namespace

namespace {

// The scroll bar and the wheel move the dataset's cursor; the view's own bar stays out of sight.
TEST_F(GridTest, WheelAndApproximateScrollBarMoveTheCursor) {
    openItens(30);
    makeGrid(kItemColumns);
    QScrollBar* bar = grid->RowScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_EQ(bar->value(), bar->minimum());

    QWheelEvent wheel(QPointF(20, 20), grid->viewport()->mapToGlobal(QPointF(20, 20)), {}, {0, -240},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    EXPECT_EQ(table->FieldByName("CODIGO").AsInteger(), 3);
    EXPECT_EQ(currentText(0), "3");
    EXPECT_EQ(bar->value(), 1); // somewhere in the middle

    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(table->FieldByName("CODIGO").AsInteger(), 30);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(table->FieldByName("CODIGO").AsInteger(), 29);
}

// Editors come from the field's mask and the column's pick list.
TEST_F(GridTest, MaskAndComboEditorsWriteTheField) {
    openItens(2);
    table->FieldByName("NOME").EditMask = QStringLiteral(">llll;0;_");
    GridColumn ativo{"ATIVO", "Ativo", 5};
    ativo.Editor = GridEditor::ComboBox;
    ativo.PickList = {QStringLiteral("Sim"), QStringLiteral("Não")};
    makeGrid({{"NOME", "Descrição", 20}, ativo});
    focusColumn(0);
    testsupport::typeKeys(grid, "mesa{Enter}Sim{Enter}");
    QApplication::processEvents(); // the combo hands its Enter on through the event loop
    EXPECT_EQ(stored(1, "NOME"), "MESA");
    EXPECT_EQ(stored(1, "ATIVO"), "Sim");
}

// Tab walks the cells row after row (posting each row it leaves) and leaves the grid after the last one.
TEST_F(GridTest, TabWalksTheCellsThenLeavesTheGrid) {
    openItens(2);
    makeGrid(kItemColumns);
    focusColumn(1);
    testsupport::typeKeys(grid, "MESA{Tab}");
    EXPECT_EQ(grid->currentIndex().column(), 2);
    testsupport::typeKeys(grid, "{Tab}");
    EXPECT_EQ(table->FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_EQ(stored(1, "NOME"), "MESA");
    testsupport::typeKeys(grid, "{BackTab}");
    EXPECT_EQ(table->FieldByName("CODIGO").AsInteger(), 1);
    EXPECT_EQ(grid->currentIndex().column(), 2);
    table->Last();
    focusColumn(2);
    testsupport::typeKeys(grid, "{Tab}");
    EXPECT_EQ(testsupport::focusName(), "other");
}

// The handlers see the keys typed into an open cell editor too, and can swallow or change them.
TEST_F(GridTest, KeyHandlersSeeKeysTypedInACellEditor) {
    openItens(2);
    makeGrid(kItemColumns);
    QString seen;
    int enters = 0;
    grid->OnKeyPress = [&](QChar& k) {
        seen += k;
        if (k == QLatin1Char('#')) k = QChar();
        if (k == QLatin1Char('a')) k = QLatin1Char('A');
    };
    grid->OnKeyDown = [&](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return) ++enters;
    };
    focusColumn(1);
    testsupport::typeKeys(grid, "ca#sa{Enter}");
    EXPECT_EQ(seen, "ca#sa");
    EXPECT_EQ(enters, 1); // once, though the editor hands Enter on to the grid
    EXPECT_EQ(grid->currentIndex().column(), 2);
    EXPECT_EQ(table->FieldByName("NOME").AsString(), "cAsA");
}

// A control of the screen stands in as the cell editor; the grid puts it away rather than freeing it.
TEST_F(GridTest, AttachedControlEditsItsColumn) {
    openItens(2);
    QLineEdit parcela;
    parcela.setObjectName(QStringLiteral("parcela"));
    GridColumn valor{"VALOR", "Valor", 10};
    valor.Editor = GridEditor::Control;
    valor.Control = &parcela;
    makeGrid({{"NOME", "Descrição", 20}, valor});
    focusColumn(1);
    testsupport::typeKeys(grid, "7");
    EXPECT_EQ(testsupport::focusName(), "parcela");
    testsupport::typeKeys(grid, "5{Down}");
    EXPECT_EQ(stored(1, "VALOR"), "75");
    EXPECT_FALSE(parcela.isVisible());
    window.reset(); // the grid goes first; the control is still the screen's
    EXPECT_EQ(parcela.text(), "75");
}

TableDef pedidosDef() {
    TableDef d;
    d.name = QStringLiteral("PEDIDOS");
    d.fields = {{"CONTROLE", FieldType::LongInt, 0}};
    d.primaryKey = {"CONTROLE"};
    return d;
}

TableDef pedItensDef() {
    TableDef d;
    d.name = QStringLiteral("PEDITENS");
    d.fields = {{"CONTROLE", FieldType::LongInt, 0},
                {"SEQ", FieldType::LongInt, 0},
                {"PRODUTO", FieldType::Alpha, 13}};
    d.primaryKey = {"CONTROLE", "SEQ"};
    return d;
}

// A row typed into a detail grid gets the master's key through the link, and Esc drops the spare new row
// that Enter opened after it.
TEST_F(GridTest, NewDetailRowGetsTheMasterKey) {
    Session::instance().declare(pedidosDef());
    Session::instance().declare(pedItensDef());
    Table pedidos;
    pedidos.SetTableName(QStringLiteral("PEDIDOS"));
    pedidos.Open();
    for (int c : {5, 7}) {
        pedidos.Append();
        pedidos.FieldByName("CONTROLE").SetAsInteger(c);
        pedidos.Post();
    }
    ASSERT_TRUE(pedidos.FindKey({7}));
    DataSource master(&pedidos);
    table = std::make_unique<Table>();
    table->SetTableName(QStringLiteral("PEDITENS"));
    table->SetMasterSource(&master);
    table->SetMasterFields(QStringLiteral("CONTROLE"));
    table->Open();
    makeGrid({{"SEQ", "Seq", 4}, {"PRODUTO", "Produto", 13}});
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(table->State(), DataSetState::Insert);
    focusColumn(0);
    testsupport::typeKeys(grid, "1{Enter}ABC{Enter}");
    EXPECT_EQ(table->State(), DataSetState::Insert); // the next new row
    testsupport::typeKeys(grid, "{Esc}");
    EXPECT_EQ(table->State(), DataSetState::Browse);
    EXPECT_EQ(table->RecordCount(), 1);
    Table check;
    check.SetTableName(QStringLiteral("PEDITENS"));
    check.Open();
    ASSERT_TRUE(check.FindKey({7, 1}));
    EXPECT_EQ(check.FieldByName("PRODUTO").AsString(), "ABC");
}

// On a screen with a Cancel button, Esc first cancels the row the grid edits; only then does it reach the
// button.
TEST_F(GridTest, EscCancelsTheEditedRowBeforeTheFormsCancelButton) {
    openItens(2);
    vcl::TForm form;
    auto* layout = new QVBoxLayout(&form);
    auto* formGrid = new TwwDBGrid(&form);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), &form);
    layout->addWidget(formGrid);
    layout->addWidget(sair);
    form.SetCancelButton(sair);
    int clicks = 0;
    QObject::connect(sair, &QPushButton::clicked, [&] { ++clicks; });
    source = std::make_unique<DataSource>(table.get());
    formGrid->SetColumns(kItemColumns);
    formGrid->SetDataSource(source.get());
    ASSERT_TRUE(testsupport::showActive(&form));
    formGrid->setFocus();
    formGrid->setCurrentIndex(formGrid->model()->index(formGrid->currentIndex().row(), 1));
    testsupport::typeKeys(formGrid, "NOVO{Enter}");
    ASSERT_EQ(table->State(), DataSetState::Edit);
    testsupport::typeKeys(formGrid, "{Esc}");
    EXPECT_EQ(table->State(), DataSetState::Browse);
    EXPECT_EQ(clicks, 0);
    testsupport::typeKeys(formGrid, "{Esc}");
    EXPECT_EQ(clicks, 1);
}

} // namespace

namespace {

// A page of a tab control holding the grid, and another page to switch to, as the screens lay them out.
struct GridOnAPage {
    QTabWidget tabs;
    TwwDBGrid* grid = new TwwDBGrid;
    GridOnAPage(DataSource* source, std::vector<GridColumn> columns) {
        tabs.resize(500, 300);
        tabs.addTab(grid, QStringLiteral("Itens"));
        tabs.addTab(new QLineEdit, QStringLiteral("Outra"));
        grid->SetColumns(std::move(columns));
        grid->SetDataSource(source);
    }
    void clickTab(int index) {
        QTabBar* bar = tabs.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }
    QStringList shownCodes() const {
        QStringList codes;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            codes << grid->model()->index(r, 0).data().toString();
        return codes;
    }
    QString currentCode() const {
        return grid->model()->index(grid->currentIndex().row(), 0).data().toString();
    }
};

// Another workstation's write, through a connection of its own to the same file.
void writeFromAnotherConnection(const QString& sql) {
    const QString name = QStringLiteral("outra-estacao");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(Session::instance().dataDatabase().filePath());
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

// A grid on a page not shown reads no row while its dataset moves and takes rows; shown again, it shows
// the rows around the current one as a grid that saw every step would.
TEST_F(GridTest, GridOnAHiddenPageReadsNothingUntilShown) {
    openItens(30);
    GridOnAPage page(nullptr, kItemColumns);
    source = std::make_unique<DataSource>(table.get());
    page.grid->SetDataSource(source.get());
    ASSERT_TRUE(testsupport::showActive(&page.tabs));
    page.clickTab(1);
    ASSERT_FALSE(page.grid->isVisible());
    page.grid->GridModel()->ResetRowsFetched();
    for (int i = 0; i < 12; ++i)
        table->Next();
    table->Append();
    table->FieldByName("CODIGO").SetAsInteger(31);
    table->Post();
    table->Prior();
    EXPECT_EQ(page.grid->GridModel()->RowsFetched(), 0);

    page.clickTab(0);
    EXPECT_EQ(page.currentCode(), "30");
    // The same rows a grid shown all along gives.
    GridOnAPage witness(source.get(), kItemColumns);
    ASSERT_TRUE(testsupport::showActive(&witness.tabs));
    EXPECT_EQ(page.shownCodes(), witness.shownCodes());
    EXPECT_EQ(page.shownCodes().size(), page.grid->VisibleRowCount());
}

// Rows the dataset had read ahead are not shown as they were once another workstation changed them: a
// grid's look at them asks whether the database changed.
TEST_F(GridTest, RowsReadAheadShowAnotherWorkstationsChange) {
    openItens(30);
    makeGrid(kItemColumns);
    table->Next(); // the rows after the second are read ahead
    writeFromAnotherConnection(
        QStringLiteral("UPDATE \"ITENS\" SET \"NOME\" = 'MUDOU' WHERE \"CODIGO\" = 4"));
    grid->GridModel()->Refresh();
    const QModelIndex fourth = grid->model()->index(grid->currentIndex().row() + 2, 1);
    ASSERT_EQ(fourth.siblingAtColumn(0).data().toString(), "4");
    EXPECT_EQ(fourth.data().toString(), "MUDOU");
    // And a refresh, with no event loop in between, no longer shows a row another workstation removed.
    writeFromAnotherConnection(QStringLiteral("DELETE FROM \"ITENS\" WHERE \"CODIGO\" = 3"));
    table->Refresh();
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row() + 1, 0).data().toString(), "4");
}

namespace {

// The text of every cell the grid shows, row by row; the last `last` rows when given (a witness grid may be
// taller).
QStringList shownCells(const TwwDBGrid& g, int last = -1) {
    QStringList cells;
    const int rows = g.model()->rowCount();
    for (int r = last < 0 ? 0 : std::max(0, rows - last); r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < g.model()->columnCount(); ++c)
            row << g.model()->index(r, c).data().toString();
        cells << row.join(QLatin1Char('|'));
    }
    return cells;
}

struct ChangeBeforeAppend {
    const char* name;
    std::function<void(Table& table, TwwDBGrid& grid)> meanwhile;
    bool rowsRead; // whether the grid must read its rows again
};

// A row appended and posted with the controls disabled, as a sale adds an item; inside a posting of its
// own when asked, as the sale does.
void appendWithControlsDisabled(Table& t, int codigo, const QString& nome = {}, bool inPosting = false) {
    t.DisableControls();
    std::optional<bde::Transaction> posting;
    if (inPosting) posting.emplace(*t.database());
    t.Append();
    t.FieldByName("CODIGO").SetAsInteger(codigo);
    if (!nome.isEmpty()) t.FieldByName("NOME").SetAsString(nome);
    t.Post();
    if (posting) posting->commit();
    t.EnableControls();
}

// A row another cursor of this program writes, through a table of its own.
void renameFromAnotherCursor(int codigo, const QString& nome) {
    Table t;
    t.SetTableName(QStringLiteral("ITENS"));
    t.Open();
    ASSERT_TRUE(t.FindKey({codigo}));
    t.Edit();
    t.FieldByName("NOME").SetAsString(nome);
    t.Post();
}

} // namespace

// A grid standing on the last row shows a row its dataset appends at the end (as a sale adds its items with
// the controls disabled) as a grid built afresh shows it: without reading its rows again when that post is
// the only change, and with every other change seen, wherever it came from.
TEST_F(GridTest, RowAppendedAtTheEndShowsWithEveryOtherChange) {
    const std::vector<ChangeBeforeAppend> cases = {
        {"nothing else", [](Table&, TwwDBGrid&) {}, false},
        {"another workstation renames a row shown",
         [](Table&, TwwDBGrid&) {
             writeFromAnotherConnection(
                 QStringLiteral("UPDATE \"ITENS\" SET \"NOME\" = 'MUDOU' WHERE \"CODIGO\" = 28"));
         },
         true},
        {"another workstation removes a row shown",
         [](Table&, TwwDBGrid&) {
             writeFromAnotherConnection(QStringLiteral("DELETE FROM \"ITENS\" WHERE \"CODIGO\" = 27"));
         },
         true},
        {"another cursor of the program renames a row shown",
         [](Table&, TwwDBGrid&) { renameFromAnotherCursor(29, QStringLiteral("OUTRO CURSOR")); }, true},
        {"the program's own SQL changes a row shown",
         [](Table&, TwwDBGrid&) {
             Session::instance()
                 .dataDatabase()
                 .exec(QStringLiteral("UPDATE \"ITENS\" SET \"VALOR\" = 1 WHERE \"CODIGO\" = 26"))
                 .finish();
         },
         true},
        {"the program's SQL in another form changes a row shown",
         [](Table&, TwwDBGrid&) {
             Session::instance()
                 .dataDatabase()
                 .exec(
                     QStringLiteral("WITH n(c) AS (SELECT 25) UPDATE \"ITENS\" SET \"NOME\" = 'OUTRA FORMA' "
                                    "WHERE \"CODIGO\" IN (SELECT c FROM n)"))
                 .finish();
         },
         true},
        {"the last row was read before another workstation changed it",
         [](Table&, TwwDBGrid& g) {
             writeFromAnotherConnection(
                 QStringLiteral("UPDATE \"ITENS\" SET \"NOME\" = 'LIDA ANTES' WHERE \"CODIGO\" = 30"));
             g.GridModel()->Refresh();
         },
         true},
    };
    Session::instance().dataDatabase().ensureTable(itensDef());
    // Each case twice: each row posted alone, then inside a transaction of its own as a sale posts it.
    for (std::size_t round = 0; round < 2 * cases.size(); ++round) {
        const ChangeBeforeAppend& c = cases[round % cases.size()];
        const bool inPosting = round >= cases.size();
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(inPosting ? "each row posted in a transaction" : "each row posted alone");
        Session::instance().dataDatabase().exec(QStringLiteral("DELETE FROM \"ITENS\"")).finish();
        openItens(30);
        makeGrid(kItemColumns);
        table->Last();
        ASSERT_EQ(currentText(0), "30");
        c.meanwhile(*table, *grid);
        grid->GridModel()->ResetRowsFetched();

        appendWithControlsDisabled(*table, 31, QStringLiteral("NOVO"), inPosting);

        EXPECT_EQ(currentText(0), "31");
        EXPECT_EQ(grid->currentIndex().row(), grid->model()->rowCount() - 1);
        EXPECT_EQ(grid->model()->headerData(grid->currentIndex().row(), Qt::Vertical).toString(), "\u25B6");
        EXPECT_EQ(grid->RowScrollBar()->value(), grid->RowScrollBar()->maximum());
        EXPECT_EQ(grid->GridModel()->RowsFetched() > 0, c.rowsRead);
        GridOnAPage witness(source.get(), kItemColumns);
        ASSERT_TRUE(testsupport::showActive(&witness.tabs));
        EXPECT_EQ(shownCells(*grid), shownCells(*witness.grid, grid->model()->rowCount()));
        // And the next row too, as the sale's next item.
        appendWithControlsDisabled(*table, 32, {}, inPosting);
        EXPECT_EQ(currentText(0), "32");
        GridOnAPage second(source.get(), kItemColumns);
        ASSERT_TRUE(testsupport::showActive(&second.tabs));
        EXPECT_EQ(shownCells(*grid), shownCells(*second.grid, grid->model()->rowCount()));
        window.reset();
    }
}

// The first row posted on an empty list (a coupon's first item) shows without reading the list when it is
// the only change, and with a row another workstation added meanwhile when there is one.
TEST_F(GridTest, FirstRowOfAnEmptyListShowsWithEveryOtherChange) {
    Session::instance().dataDatabase().ensureTable(itensDef());
    for (const bool outra : {false, true}) {
        SCOPED_TRACE(outra ? "another workstation adds a row" : "nothing else");
        Session::instance().dataDatabase().exec(QStringLiteral("DELETE FROM \"ITENS\"")).finish();
        openItens(0);
        makeGrid(kItemColumns);
        ASSERT_EQ(grid->model()->rowCount(), 0);
        if (outra)
            writeFromAnotherConnection(
                QStringLiteral("INSERT INTO \"ITENS\" (\"CODIGO\", \"NOME\") VALUES (5, 'DE FORA')"));
        grid->GridModel()->ResetRowsFetched();

        appendWithControlsDisabled(*table, 31, QStringLiteral("NOVO"));

        EXPECT_EQ(currentText(0), "31");
        EXPECT_EQ(grid->model()->rowCount(), outra ? 2 : 1);
        EXPECT_EQ(grid->currentIndex().row(), grid->model()->rowCount() - 1);
        EXPECT_EQ(grid->GridModel()->RowsFetched() > 0, outra);
        GridOnAPage witness(source.get(), kItemColumns);
        ASSERT_TRUE(testsupport::showActive(&witness.tabs));
        EXPECT_EQ(shownCells(*grid), shownCells(*witness.grid, grid->model()->rowCount()));
        window.reset();
    }
}

// Rows posted one after another on an empty list, as a coupon's items, fill the view and then scroll it:
// each joins the rows shown unread, current on the last line, and the grid shows what one opened afresh
// shows.
TEST_F(GridTest, RowsPostedOneByOneFillTheViewThenScrollIt) {
    Session::instance().dataDatabase().ensureTable(itensDef());
    Session::instance().dataDatabase().exec(QStringLiteral("DELETE FROM \"ITENS\"")).finish();
    openItens(0);
    makeGrid(kItemColumns);
    const int visible = grid->GridModel()->VisibleRows();
    ASSERT_GT(visible, 1);
    for (int codigo = 1; codigo <= visible + 2; ++codigo) {
        SCOPED_TRACE(codigo);
        grid->GridModel()->ResetRowsFetched();
        appendWithControlsDisabled(*table, codigo, QStringLiteral("ITEM %1").arg(codigo), codigo % 2 == 0);
        EXPECT_EQ(grid->GridModel()->RowsFetched(), 0);
        QStringList codes, expected;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            codes << grid->model()->index(r, 0).data().toString();
        for (int c = std::max(1, codigo - visible + 1); c <= codigo; ++c)
            expected << QString::number(c);
        EXPECT_EQ(codes, expected);
        EXPECT_EQ(grid->currentIndex().row(), grid->model()->rowCount() - 1);
        EXPECT_EQ(grid->model()->headerData(grid->currentIndex().row(), Qt::Vertical).toString(), "\u25B6");
        EXPECT_EQ(grid->RowScrollBar()->isEnabled(), codigo > 1);
    }
    GridOnAPage witness(source.get(), kItemColumns);
    ASSERT_TRUE(testsupport::showActive(&witness.tabs));
    EXPECT_EQ(shownCells(*grid), shownCells(*witness.grid, grid->model()->rowCount()));
}

// A row posted in the middle of the order, or one the dataset edited, is placed by reading the rows again.
TEST_F(GridTest, RowPostedElsewhereInTheOrderTakesItsPlace) {
    openItens(30);
    makeGrid(kItemColumns);
    table->Last();
    appendWithControlsDisabled(*table, 0);
    EXPECT_EQ(currentText(0), "0");
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row() + 1, 0).data().toString(), "1");
    table->Last();
    table->DisableControls();
    table->Edit();
    table->FieldByName("CODIGO").SetAsInteger(-1);
    table->Post();
    table->EnableControls();
    EXPECT_EQ(currentText(0), "-1");
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row() + 1, 0).data().toString(), "0");
    EXPECT_TRUE(grid->GridModel()->AtFirst());
    EXPECT_FALSE(grid->GridModel()->AtLast());
}

namespace {

// A screen's form with an editable grid on the second of two pages, a tab set over the pages (changing
// the tab shows its page and enters its first field, as the nota screens do), a button beside them, and the
// form's own Enter and
// Exit of the grid. Its Exit refuses values that do not add up to 60 and goes back to the grid's page.
class TelaComGrade : public vcl::TForm {
public:
    TelaComGrade(DataSource* source, std::vector<GridColumn> columns) : vcl::TForm(nullptr) {
        auto* layout = new QVBoxLayout(this);
        abas = new QTabBar(this);
        abas->setFocusPolicy(Qt::NoFocus);
        abas->addTab(QStringLiteral("&1 Principal"));
        abas->addTab(QStringLiteral("&2 Valores"));
        paginas = new QStackedWidget(this);
        primeiro = new QLineEdit;
        primeiro->setObjectName(QStringLiteral("primeiro"));
        paginas->addWidget(primeiro);
        grade = new TwwDBGrid;
        grade->setObjectName(QStringLiteral("grade"));
        grade->SetColumns(std::move(columns));
        grade->SetDataSource(source);
        auto* pagina = new QWidget; // the grid on a page of its own, as on the screens
        (new QVBoxLayout(pagina))->addWidget(grade);
        paginas->addWidget(pagina);
        layout->addWidget(abas);
        layout->addWidget(paginas);
        // A button beside the pages, as the screens have: hiding a page moves the focus there first.
        auto* grava = new QPushButton(QStringLiteral("&Grava"));
        grava->setObjectName(QStringLiteral("grava"));
        layout->addWidget(grava);
        connect(abas, &QTabBar::currentChanged, this, [this](int aba) {
            if (trocando) return;
            paginas->setCurrentIndex(aba);
            (aba == 0 ? static_cast<QWidget*>(primeiro) : grade)->setFocus();
        });
        OnEnter(grade, [this] { log << QStringLiteral("Enter"); });
        OnExit(grade, [this] { gradeExit(); });
    }

    void gradeExit() {
        log << QStringLiteral("Exit");
        bde::Table& t = *grade->DataSet();
        double soma = 0;
        for (t.First(); !t.Eof(); t.Next())
            soma += t.FieldByName("VALOR").AsFloat();
        t.First();
        if (soma == 60) return;
        vcl::MessageDlg(QStringLiteral("Valores não conferem"), vcl::mtWarning, vcl::mbOK);
        trocando = true;
        abas->setCurrentIndex(1);
        trocando = false;
        paginas->setCurrentIndex(1);
        grade->setFocus();
    }

    QTabBar* abas;
    QStackedWidget* paginas;
    QLineEdit* primeiro;
    TwwDBGrid* grade;
    QStringList log;
    bool trocando = false;
};

} // namespace

// The form's Exit of a grid runs when the focus leaves the grid, not when it goes into the grid's own cell
// editor; coming back from the editor to the grid is no Enter.
TEST_F(GridTest, FormsExitOfAGridRunsOnlyWhenTheFocusLeavesTheGrid) {
    openItens(3);
    source = std::make_unique<DataSource>(table.get());
    TelaComGrade tela(source.get(), kItemColumns);
    tela.abas->setCurrentIndex(1);
    ASSERT_TRUE(testsupport::showActive(&tela));
    ASSERT_EQ(testsupport::focusName(), "grade");
    tela.log.clear();
    tela.grade->setCurrentIndex(tela.grade->model()->index(0, 2));
    testsupport::typeKeys(tela.grade, "5");
    ASSERT_NE(QApplication::focusWidget(), tela.grade); // the cell editor has it
    EXPECT_TRUE(tela.log.isEmpty()) << tela.log.join(' ').toStdString();
    testsupport::typeKeys(QApplication::focusWidget(), "{Enter}");
    EXPECT_EQ(testsupport::focusName(), "grade");
    EXPECT_TRUE(tela.log.isEmpty()) << tela.log.join(' ').toStdString();

    // 5 + 2 + 30 do not add up to 60: leaving by the tab is refused once, and the grid is back.
    tela.grade->setCurrentIndex(tela.grade->model()->index(1, 2));
    testsupport::typeKeys(tela.grade, "2");
    testsupport::ScriptedDialogs caixas;
    caixas.answer(QStringLiteral("Valores não conferem"), vcl::mrOk);
    QTest::mouseClick(tela.abas, Qt::LeftButton, {}, tela.abas->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_EQ(tela.log, QStringList{QStringLiteral("Exit")});
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Valores não conferem")});
    EXPECT_EQ(testsupport::focusName(), "grade");
    EXPECT_EQ(table->FieldByName("VALOR").AsFloat(), 5);
    EXPECT_EQ(stored(2, "VALOR"), "2");
}

// An Exit that turns the page back while the page change that took the focus away is under way: the page
// shown and the tab selected agree, on the grid's page.
TEST_F(GridTest, PageTurnedBackByAnExitShowsUnderItsTab) {
    openItens(3);
    table->Edit();
    table->FieldByName("VALOR").SetAsFloat(15); // 15 + 20 + 30
    table->Post();
    source = std::make_unique<DataSource>(table.get());
    TelaComGrade tela(source.get(), kItemColumns);
    tela.abas->setCurrentIndex(1);
    ASSERT_TRUE(testsupport::showActive(&tela));
    ASSERT_EQ(testsupport::focusName(), "grade");
    testsupport::ScriptedDialogs caixas;
    caixas.answer(QStringLiteral("Valores não conferem"), vcl::mrOk);
    QTest::mouseClick(tela.abas, Qt::LeftButton, {}, tela.abas->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(tela.abas->currentIndex(), 1);
    EXPECT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(testsupport::focusName(), "grade");

    // Adding up, the page changes as asked and the grid is left once.
    table->First();
    table->Edit();
    table->FieldByName("VALOR").SetAsFloat(10);
    table->Post();
    tela.log.clear();
    QTest::mouseClick(tela.abas, Qt::LeftButton, {}, tela.abas->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_EQ(tela.abas->currentIndex(), 0);
    EXPECT_EQ(tela.paginas->currentIndex(), 0);
    EXPECT_EQ(testsupport::focusName(), "primeiro");
    EXPECT_EQ(tela.log, QStringList{QStringLiteral("Exit")});
}
