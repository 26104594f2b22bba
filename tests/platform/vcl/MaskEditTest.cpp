#include "platform/vcl/MaskEdit.h"

#include "support/FormDriver.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::typeKeys;
using vcl::EditMask;
using vcl::TMaskEdit;

struct TypedCase {
    const char* mask;
    const char* keys;
    const char* text;     // what the screens read and compare
    const char* editText; // what the user sees
};

// Every mask the screens use, typed key by key: literals are skipped, refused keys leave the field as it was,
// and Text carries spaces where the edit shows the blank character.
TEST(TMaskEdit, TypedKeysGiveTheTextTheScreensCompare) {
    const TypedCase cases[] = {
        {"!99/99/0000;1;_", "", "  /  /    ", "__/__/____"},
        {"!99/99/0000;1;_", "25122026", "25/12/2026", "25/12/2026"},
        {"!99/99/0000;1;_", "25/12/2026", "25/12/2026", "25/12/2026"},
        {"!99/99/0000;1;_", "2512", "25/12/    ", "25/12/____"},
        {"!99/99/0000;1;_", "2x5a1", "25/1 /    ", "25/1_/____"},
        {"!99/99/9999;1;_", "01032027", "01/03/2027", "01/03/2027"},
        {"999.999.999-99", "12345678901", "123.456.789-01", "123.456.789-01"},
        {"999.999.999-99", "", "   .   .   -  ", "___.___.___-__"},
        {"99.999.999/9999-99;1;_", "12345678000195", "12.345.678/0001-95", "12.345.678/0001-95"},
        {"99.999.999/9999-99;1;_", "", "  .   .   /    -  ", "__.___.___/____-__"},
        {"99999-999", "01310100", "01310-100", "01310-100"},
        {"999999", "12a3", "123   ", "123___"},
        {"999999", "1234567", "123456", "123456"},
        {">aaa", "ab1", "AB1", "AB1"},
        {">aaa", "a-b", "AB ", "AB_"},
        {"9.99.9;1;_", "1234", "1.23.4", "1.23.4"},
        {"9.99.999", "123", "1.23.   ", "1.23.___"},
        {"(99)9999-9999", "1133334444", "(11)3333-4444", "(11)3333-4444"},
        {"AAA-9999", "abc1234", "abc-1234", "abc-1234"},
        {">aaa-9999", "abc1234", "ABC-1234", "ABC-1234"},
        {"AAA-9999", "", "   -    ", "___-____"},
        {"lll-9999;1;_", "a1bc12", "abc-12  ", "abc-12__"},
        {"00;1; ", "7", "7 ", "7 "},
        {"00,00;0; ", "1234", "1234", "12,34"},
        {"00,00;0; ", "", "", "  ,  "},
        {"#.##.#", "-123", "-.12.3", "-.12.3"},
        {"<ll>ll<>ll", "AbCdEf", "abCDEf", "abCDEf"},
        {"\\999", "12", "912", "912"},
        {"!99/99/0000;1;_", "2512{Bs}{Bs}", "25/  /    ", "25/__/____"},
        {"!99/99/0000;1;_", "25122026{Home}{Del}", " 5/12/2026", "_5/12/2026"},
        {"!99/99/0000;1;_", "25122026{Home}{Right}{Right}{Right}31", "25/31/2026", "25/31/2026"},
        {"99999-999", "01310100{Bs}{Bs}{Bs}{Bs}", "0131 -   ", "0131_-___"},
        // Typed with the cursor past the last position (a click right of the text): into the first blank.
        {">aaa", "{End}m1", "M1 ", "M1_"},
        {"!99/99/0000;1;_", "25{End}12", "25/12/    ", "25/12/____"},
        {">aaa", "abc{End}d", "ABC", "ABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("mask %1 keys %2").arg(c.mask, c.keys).toStdString());
        TMaskEdit edit;
        edit.SetEditMask(QString::fromUtf8(c.mask));
        typeKeys(&edit, QString::fromUtf8(c.keys));
        EXPECT_EQ(edit.Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(edit.EditText(), QString::fromUtf8(c.editText));
    }
}

// A click in the middle of an empty masked field (where a person clicks a postal code or a company
// number) puts the cursor at its start, so what is typed next fills it from there; in a field partly
// filled, a click past what is filled goes to the first blank position.
TEST(TMaskEdit, ClickOnAnEmptyFieldTypesFromItsStart) {
    const TypedCase cases[] = {
        {"99999-999", "13010000", "13010-000", "13010-000"},
        {"99.999.999/9999-99;1;_", "12345678000195", "12.345.678/0001-95", "12.345.678/0001-95"},
        {"(99)9999-9999", "1133334444", "(11)3333-4444", "(11)3333-4444"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        TMaskEdit edit;
        edit.SetEditMask(QString::fromUtf8(c.mask));
        edit.resize(200, edit.sizeHint().height());
        ASSERT_TRUE(testsupport::showActive(&edit));
        edit.clearFocus();
        QTest::mouseClick(&edit, Qt::LeftButton, {}, edit.rect().center());
        typeKeys(&edit, QString::fromUtf8(c.keys));
        EXPECT_EQ(edit.Text(), QString::fromUtf8(c.text));
    }
    TMaskEdit parcial;
    parcial.SetEditMask(QStringLiteral("99999-999"));
    parcial.resize(200, parcial.sizeHint().height());
    ASSERT_TRUE(testsupport::showActive(&parcial));
    typeKeys(&parcial, QStringLiteral("130"));
    QTest::mouseClick(&parcial, Qt::LeftButton, {}, QPoint(parcial.width() - 4, parcial.height() / 2));
    typeKeys(&parcial, QStringLiteral("10000"));
    EXPECT_EQ(parcial.Text(), QStringLiteral("13010-000"));
}

// The 1 or 0 after the mask decides whether the punctuation is part of the value; the last field is the
// blank character, which may itself be a space.
TEST(EditMask, ReadsSaveLiteralsAndBlankCharacter) {
    EXPECT_TRUE(EditMask("!99/99/0000;1;_").saveLiterals());
    EXPECT_EQ(EditMask("!99/99/0000;1;_").blankChar(), QLatin1Char('_'));
    EXPECT_TRUE(EditMask("999.999.999-99").saveLiterals());
    EXPECT_EQ(EditMask("999.999.999-99").blankChar(), QLatin1Char('_'));
    EXPECT_FALSE(EditMask("00,00;0; ").saveLiterals());
    EXPECT_EQ(EditMask("00,00;0; ").blankChar(), QLatin1Char(' '));
    EXPECT_EQ(EditMask("!99/99/0000;1;_").length(), 10);
    EXPECT_TRUE(EditMask("!99/99/0000;1;_").keepLeadingBlanks());
    EXPECT_EQ(EditMask("\\;99;1;_").length(), 3); // an escaped ';' is a literal, not the separator
}

// A stored value comes back either with its punctuation or bare; both fill the same positions, and
// characters a position refuses are left blank.
TEST(EditMask, SetTextTakesPunctuatedOrBareValues) {
    EditMask m("99.999.999/9999-99;1;_");
    m.setText(QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(m.text(), QStringLiteral("12.345.678/0001-95"));
    m.setText(QStringLiteral("12345678000195"));
    EXPECT_EQ(m.text(), QStringLiteral("12.345.678/0001-95"));
    m.setText(QStringLiteral("  .   .   /    -")); // a stored blank whose trailing blanks were cut
    EXPECT_TRUE(m.isBlank());

    EditMask date("!99/99/0000;1;_");
    date.setText(QStringLiteral("3x/12/2026"));
    EXPECT_EQ(date.text(), QStringLiteral("3 /12/2026"));
}

// "A mask holding only blanks counts as empty": the check works on the edit and on stored texts.
TEST(EditMask, BlankMeansOnlyLiteralsAndBlanks) {
    EditMask cnpj("99.999.999/9999-99;1;_");
    EXPECT_TRUE(cnpj.isBlank());
    EXPECT_TRUE(cnpj.isBlank(QStringLiteral("  .   .   /    -")));
    EXPECT_TRUE(cnpj.isBlank(QStringLiteral("__.___.___/____-__")));
    EXPECT_TRUE(cnpj.isBlank(QString()));
    EXPECT_FALSE(cnpj.isBlank(QStringLiteral("  .   .   /    -1")));
    EXPECT_FALSE(cnpj.isBlank(QStringLiteral("1")));

    EditMask date("!99/99/0000;1;_");
    EXPECT_EQ(date.type(0, QLatin1Char('1')), 1);
    EXPECT_FALSE(date.isBlank());
    EXPECT_FALSE(date.isBlank(QStringLiteral(" 1/  /    ")));
}

// Required positions (0, L, A, C) must be filled for the value to be complete; optional ones (9, l, a, c)
// not.
TEST(EditMask, CompleteOnlyWhenRequiredPositionsAreFilled) {
    EditMask m("99/99/0000;1;_");
    m.setText(QStringLiteral("  /  /2026"));
    EXPECT_TRUE(m.isComplete());
    m.setText(QStringLiteral("01/01/26"));
    EXPECT_FALSE(m.isComplete());
    EditMask l("L0");
    EXPECT_EQ(l.type(0, QLatin1Char('1')), -1);
    EXPECT_EQ(l.type(0, QLatin1Char('x')), 1);
    EXPECT_EQ(l.type(1, QLatin1Char(' ')), -1); // a space cannot fill a required position
}

// Changing the mask keeps the value; removing it turns the edit into a plain one.
TEST(TMaskEdit, WithoutMaskIsAPlainEdit) {
    TMaskEdit edit;
    typeKeys(&edit, QStringLiteral("abc.1"));
    EXPECT_EQ(edit.Text(), QStringLiteral("abc.1"));
    edit.SetText(QStringLiteral("12345"));
    edit.SetEditMask(QStringLiteral("99999-999"));
    EXPECT_EQ(edit.Text(), QStringLiteral("12345-   "));
    EXPECT_FALSE(edit.IsBlank());
    edit.SetText(QString());
    EXPECT_TRUE(edit.IsBlank());
    EXPECT_EQ(edit.Text(), QStringLiteral("     -   "));
}

} // namespace
