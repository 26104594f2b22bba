// The date edit: partial dates typed by the user and the dates they complete to, and the bound edit
// writing, clearing and refusing dates as a user types them.
#include "core/controls/DBDate.h"
#include "support/CaseName.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using core::TDBDateEdit;

namespace {

const QDate march2005(2005, 3, 15);
const QChar sep = QLatin1Char('/');

struct TypedCase {
    const char* typed;
    const char* completed; // empty: the text is empty and clears the field
    bool valid;            // already a real day before completion
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << '"' << c.typed << "\" -> \"" << c.completed << '"';
}

class DateCompletion : public ::testing::TestWithParam<TypedCase> {};

} // namespace

// Typed texts (as the mask shows them) and the dates they complete to, on 15/03/2005.
TEST_P(DateCompletion, CompletesFromToday) {
    const TypedCase c = GetParam();
    const QString normalized = TDBDateEdit::Normalize(QString::fromUtf8(c.typed), sep, march2005);
    if (QByteArray(c.completed).isEmpty()) {
        EXPECT_TRUE(TDBDateEdit::IsEmptyText(normalized)) << c.typed;
        return;
    }
    EXPECT_FALSE(TDBDateEdit::IsEmptyText(normalized)) << c.typed;
    EXPECT_EQ(TDBDateEdit::IsValidDate(normalized, sep), c.valid) << c.typed;
    EXPECT_EQ(TDBDateEdit::Complete(normalized, sep, march2005, true).toStdString(), c.completed) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateCompletion,
    ::testing::Values(TypedCase{"3_/2_/____", "03/02/2005", false}, // day and month: this year
                      TypedCase{"31/02/2004", "29/02/2004", false}, // past the month's end: its last day
                      TypedCase{"31/02/2005", "28/02/2005", false},
                      TypedCase{"29/02/2000", "29/02/2000", true},  // divisible by 400: leap
                      TypedCase{"29/02/1900", "28/02/1900", false}, // divisible by 100: not leap
                      TypedCase{"15/13/2005", "15/12/2005", false}, // month 13: December
                      TypedCase{"00/06/2005", "15/06/2005", false}, // day 0: today's day
                      TypedCase{"5_/__/____", "05/03/2005", false}, // month 0: this month
                      TypedCase{"01/01/5___", "01/01/2005", true},  // one-digit year
                      TypedCase{"01/01/05__", "01/01/2005", true},  // two-digit year
                      TypedCase{"31/04/2005", "30/04/2005", false},
                      TypedCase{"07/09/1822", "07/09/1822", true},
                      TypedCase{"00/00/0000", "", false}, // no digit 1-9: empty
                      TypedCase{"__/__/____", "", false}),
    testsupport::numberedCaseNames([](const TypedCase& c) { return c.typed; }));

TEST(DateCompletion, TwoDigitYearDisplay) {
    const QString normalized = TDBDateEdit::Normalize(QStringLiteral("3/2/"), sep, march2005);
    EXPECT_EQ(normalized, QStringLiteral("03/02/0000")); // an empty year stays 0 until completed
    EXPECT_EQ(TDBDateEdit::Complete(normalized, sep, march2005, false), QStringLiteral("03/02/05"));
}

namespace {

class DateEditTest : public testsupport::RootTest {
protected:
    void SetUp() override {
        bde::TableDef d;
        d.name = QStringLiteral("INDICES");
        d.fields = {{"CODIGO", bde::FieldType::Alpha, 6}, {"DATA", bde::FieldType::Date, 0}};
        d.primaryKey = {"CODIGO"};
        bde::Session::instance().declare(d);
        table.SetTableName(QStringLiteral("INDICES"));
        table.Open();
        table.Append();
        table.FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("000001"));
        table.FieldByName(QStringLiteral("DATA")).SetAsDate(QDate(2004, 12, 1));
        table.Post();
        source.SetDataSet(&table);

        auto* layout = new QVBoxLayout(&window);
        edit = new TDBDateEdit(&window);
        edit->setObjectName(QStringLiteral("DATA"));
        edit->SetToday(march2005);
        edit->SetDataSource(&source);
        edit->SetDataField(QStringLiteral("DATA"));
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        ASSERT_TRUE(testsupport::showActive(&window));
        edit->setFocus();
        QApplication::processEvents();
    }

    void typeAndLeave(const QString& keys) {
        testsupport::typeKeys(edit, keys);
        other->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    QDate stored() { return table.FieldByName(QStringLiteral("DATA")).AsDate(); }

    bde::Table table;
    bde::DataSource source;
    QWidget window;
    TDBDateEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

TEST_F(DateEditTest, ShowsTheFieldAndStartsReadOnlyWithoutAField) {
    EXPECT_EQ(edit->Text(), QStringLiteral("01/12/2004"));
    EXPECT_EQ(edit->EditMask(), QStringLiteral("!99/99/9999;1;_"));
    TDBDateEdit unbound;
    EXPECT_TRUE(unbound.isReadOnly());
}

// Typing 3, a full stop and 2 and leaving, in March 2005, gives 03/02/2005.
TEST_F(DateEditTest, FullStopSeparatesAndLeavingCompletes) {
    table.Edit();
    table.FieldByName(QStringLiteral("DATA")).Clear();
    table.Post();
    EXPECT_EQ(edit->EditText(), QStringLiteral("__/__/____"));
    edit->setCursorPosition(0);
    typeAndLeave(QStringLiteral("3.2"));
    EXPECT_EQ(edit->Text(), QStringLiteral("03/02/2005"));
    EXPECT_EQ(table.State(), bde::DataSetState::Edit);
    EXPECT_EQ(stored(), QDate(2005, 2, 3));
}

TEST_F(DateEditTest, ZerosClearTheField) {
    edit->setCursorPosition(0);
    typeAndLeave(QStringLiteral("00000000"));
    EXPECT_TRUE(table.FieldByName(QStringLiteral("DATA")).IsNull());
}

TEST_F(DateEditTest, ImpossibleDayCompletesWhenAssumingDefault) {
    edit->setCursorPosition(0);
    typeAndLeave(QStringLiteral("31022004"));
    EXPECT_EQ(stored(), QDate(2004, 2, 29));
}

// Without AssumeDefault the date is refused: the handler is told, the focus stays and the field keeps its
// date.
TEST_F(DateEditTest, ImpossibleDayIsRejectedOtherwise) {
    edit->SetAssumeDefault(false);
    int errors = 0;
    edit->OnDateError = [&](TDBDateEdit* sender) {
        EXPECT_EQ(sender, edit);
        ++errors;
    };
    edit->setCursorPosition(0);
    typeAndLeave(QStringLiteral("31022004"));
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->EditText());
    EXPECT_EQ(stored(), QDate(2004, 12, 1));
    EXPECT_FALSE(edit->CanExit());
    EXPECT_EQ(errors, 2);
}

TEST_F(DateEditTest, EscapeUndoesTheTyping) {
    edit->setCursorPosition(0);
    testsupport::typeKeys(edit, QStringLiteral("0505{Esc}"));
    EXPECT_EQ(edit->Text(), QStringLiteral("01/12/2004"));
    EXPECT_EQ(edit->selectedText(), edit->EditText());
}
