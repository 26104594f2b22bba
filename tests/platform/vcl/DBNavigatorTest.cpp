// The navigator moves the cursor, enables its buttons by the cursor's position and the dataset's state,
// posts a pending edit when it moves, and runs its click handler after the move.
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBNavigator.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace vcl;

class DBNavigatorTest : public testsupport::RootTest {
protected:
    void SetUp() override {
        bde::TableDef d;
        d.name = QStringLiteral("CIDADES");
        d.fields = {{"CODIGO", bde::FieldType::LongInt, 0}, {"NOME", bde::FieldType::Alpha, 20}};
        d.primaryKey = {"CODIGO"};
        bde::Session::instance().declare(d);
        table.SetTableName(QStringLiteral("CIDADES"));
        table.Open();
        for (int i = 1; i <= 3; ++i) {
            table.Append();
            table.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(i);
            table.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("CIDADE %1").arg(i));
            table.Post();
        }
        table.First();
        source.SetDataSet(&table);
        nav.SetDataSource(&source);
        nav.OnClick = [this](TNavigateBtn b) { clicks << b; };
    }

    // Which buttons can be clicked, in the order first, prior, next, last.
    QString enabled() const {
        QString s;
        for (TNavigateBtn b : {nbFirst, nbPrior, nbNext, nbLast})
            s += nav.Buttons(b)->isEnabled() ? '1' : '0';
        return s;
    }
    void click(TNavigateBtn b) { QTest::mouseClick(nav.Buttons(b), Qt::LeftButton); }
    int codigo() const { return table.FieldByName(QStringLiteral("CODIGO")).AsInteger(); }

    bde::Table table;
    bde::DataSource source;
    TDBNavigator nav;
    QList<TNavigateBtn> clicks;
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(DBNavigatorTest, HintsAreThePortugueseOnes) {
    EXPECT_EQ(nav.Buttons(nbFirst)->toolTip(), QStringLiteral("Início do Arquivo"));
    EXPECT_EQ(nav.Buttons(nbPrior)->toolTip(), QStringLiteral("Registro Anterior"));
    EXPECT_EQ(nav.Buttons(nbNext)->toolTip(), QStringLiteral("Próximo Registro"));
    EXPECT_EQ(nav.Buttons(nbLast)->toolTip(), QStringLiteral("Final do Arquivo"));
}

// Walking the three rows with the buttons, and which buttons each position leaves usable.
TEST_F(DBNavigatorTest, ButtonsMoveAndFollowTheEnds) {
    nav.show();
    EXPECT_EQ(enabled(), QStringLiteral("0011"));
    struct Step {
        TNavigateBtn button;
        int codigo;
        const char* enabled;
    };
    const Step steps[] = {
        {nbNext, 2, "1111"}, {nbNext, 3, "1111"}, {nbNext, 3, "1100"},  // past the last row: at the end
        {nbPrior, 2, "1111"}, {nbFirst, 1, "0011"}, {nbLast, 3, "1100"},
    };
    for (const Step& s : steps) {
        click(s.button);
        EXPECT_EQ(codigo(), s.codigo);
        EXPECT_EQ(enabled(), QString::fromLatin1(s.enabled)) << "after button " << s.button;
    }
    EXPECT_EQ(clicks, QList<TNavigateBtn>({nbNext, nbNext, nbNext, nbPrior, nbFirst, nbLast}));
    // Moves made by code update the buttons too.
    table.First();
    EXPECT_EQ(enabled(), QStringLiteral("0011"));
}

// A closed or empty dataset, a disabled navigator and a source without a dataset leave nothing to click.
TEST_F(DBNavigatorTest, NothingToClickWithoutRows) {
    nav.setEnabled(false);
    EXPECT_EQ(enabled(), QStringLiteral("0000"));
    nav.setEnabled(true);
    EXPECT_EQ(enabled(), QStringLiteral("0011"));
    table.Close();
    EXPECT_EQ(enabled(), QStringLiteral("0000"));
    table.Open();
    table.EmptyTable();
    table.First();
    EXPECT_EQ(enabled(), QStringLiteral("0000"));
    source.SetDataSet(nullptr);
    EXPECT_EQ(enabled(), QStringLiteral("0000"));
}

// Moving posts the pending edit; a refused post is shown with the engine's message and the cursor stays.
TEST_F(DBNavigatorTest, MovingPostsAndShowsARefusedPost) {
    table.Edit();
    table.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("NOVA"));
    click(nbNext);
    EXPECT_EQ(table.State(), bde::DataSetState::Browse);
    EXPECT_EQ(codigo(), 2);
    table.First();
    EXPECT_EQ(table.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("NOVA"));

    table.Edit();
    table.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(2);
    // The engine's "Key violation.", as the user reads it.
    dialogs.answer(QStringLiteral("Registro repetido: já existe um registro com o mesmo código (chave). Use "
                                  "outro código, ou altere o registro que já existe."),
                   mrOk);
    clicks.clear();
    click(nbLast);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(table.State(), bde::DataSetState::Edit);
    EXPECT_TRUE(clicks.isEmpty());
    table.Cancel();
    EXPECT_EQ(codigo(), 1);
}

}  // namespace
