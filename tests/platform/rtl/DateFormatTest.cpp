/*
 * Pins down how dates and times become text through pictures, how typed text becomes a date, and
 * which century a two-digit year falls in. The formatting tests mostly share one fixed moment and
 * compare UTF-8 text, since day and month names are Portuguese and some have accents. The parsing
 * tests take their expected two-digit years from ExpandTwoDigitYear, which has its own test with
 * the current year passed in.
 */
#include "platform/rtl/Format.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char* pattern;
    const char* text;
};

// Friday, 5 March 2004, 14:07:09.045.
const QDate Friday(2004, 3, 5);
// Minute and second have one digit and the milliseconds two, so missing zero padding shows. The
// hour is past noon, which separates the 12-hour clock from the 24-hour one.
const QTime Afternoon(14, 7, 9, 45);

TEST(FormatDateTime, PicturesOfTheSystem) {
    const DateCase cases[] = {
        {"dd/mm/yyyy", "05/03/2004"},
        {"dd/mm/yy", "05/03/04"},
        {"d/m/yy", "5/3/04"},
        {"ddmmyyyy", "05032004"},
        {"yyyymmdd", "20040305"},
        {"ddmm", "0503"},
        {"dd/mm", "05/03"},
        {"mm/yyyy", "03/2004"},
        {"hh:mm:ss", "14:07:09"},
        {"hh:mm", "14:07"},
        {"hh:nn", "14:07"},
        {"h:n:s", "14:7:9"},
        {"DD/MM/YYYY", "05/03/2004"},
        {"dd/mm/yy hh:mm", "05/03/04 14:07"},
        {"z", "45"},
        {"zzz", "045"},
    };
    // The same letters serve twice: in "dd/mm/yy hh:mm" the first mm gives 03 and the second 07.
    // One z prints 45 and three print 045, and capitals mean the same as small letters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Passes a QDateTime where the tests below pass date and time separately, so both forms of
        // the call are covered.
        EXPECT_EQ(
            rtl::FormatDateTime(QString::fromUtf8(c.pattern), QDateTime(Friday, Afternoon)).toStdString(),
            c.text);
    }
}

// "m" is the month unless it comes right after an hour, where it is the minutes; literal text in between
// does not break the link.
TEST(FormatDateTime, MAfterAnHourIsMinutes) {
    const DateCase cases[] = {
        {"mm hh:mm", "03 14:07"},       {"hh'h'mm", "14h07"}, {"h m", "14 7"},
        {"hh:mm dd/mm", "14:07 05/03"}, {"hh mmm", "14 mar"}, {"hh:ss:mm", "14:09:03"},
    };
    // In "hh:mm dd/mm" the day comes between, so the last mm is the month again, and in "hh:ss:mm"
    // the seconds do the same. Three letters are the month's name even right after an hour.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(rtl::FormatDateTime(QString::fromUtf8(c.pattern), Friday, Afternoon).toStdString(), c.text);
    }
}

TEST(FormatDateTime, PortugueseNamesAndCompositePictures) {
    const DateCase cases[] = {
        {"ddd", "sex"},
        {"dddd", "sexta-feira"},
        {"mmm", "mar"},
        {"mmmm", "março"},
        {"d 'de' mmmm 'de' yyyy", "5 de março de 2004"},
        {"\"Data: \"dd/mm/yyyy", "Data: 05/03/2004"},
        {"ddddd", "05/03/2004"},
        {"dddddd", "sexta-feira, 5 de março de 2004"},
        {"c", "05/03/2004 14:07:09"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
    };
    // The words "de" stand in quotes because a bare d would print the day. Five d's give the short
    // date and six the long one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(rtl::FormatDateTime(QString::fromUtf8(c.pattern), Friday, Afternoon).toStdString(), c.text);
    }
}

TEST(FormatDateTime, EveryDayAndMonthName) {
    // Each entry joins the short and the long name, so one picture checks both.
    const char* days[] = {"seg segunda-feira", "ter terça-feira", "qua quarta-feira", "qui quinta-feira",
                          "sex sexta-feira",   "sáb sábado",      "dom domingo"};
    for (int i = 0; i < 7; ++i) // 1 March 2004 was a Monday
        EXPECT_EQ(rtl::FormatDateTime(QStringLiteral("ddd dddd"), QDate(2004, 3, 1 + i)).toStdString(),
                  days[i]);
    const char* months[] = {"jan janeiro",  "fev fevereiro", "mar março",    "abr abril",
                            "mai maio",     "jun junho",     "jul julho",    "ago agosto",
                            "set setembro", "out outubro",   "nov novembro", "dez dezembro"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(rtl::FormatDateTime(QStringLiteral("mmm mmmm"), QDate(2004, m, 1)).toStdString(),
                  months[m - 1]);
}

TEST(FormatDateTime, TwelveHourClockWithAmPm) {
    const struct {
        const char* pattern;
        QTime time;
        const char* text;
    } cases[] = {
        {"hh:mm am/pm", QTime(14, 7), "02:07 pm"},
        {"h AM/PM", QTime(14, 7), "2 PM"},
        {"h am/pm", QTime(0, 30), "12 am"},
        {"h am/pm", QTime(12, 0), "12 pm"},
        {"h a/p", QTime(9, 0), "9 a"},
        {"h ampm", QTime(23, 0), "11 PM"},
        {"hh:nn", QTime(23, 0), "23:00"},
    };
    // Hour 0 shows as 12 am and hour 12 as 12 pm. The marker follows the case written in the
    // picture, except that "ampm" gives capitals here. Without a marker the hour stays on the
    // 24-hour clock.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(rtl::FormatDateTime(QString::fromUtf8(c.pattern), Friday, c.time).toStdString(), c.text);
    }
}

// With no time passed, "c" prints the date alone, as for midnight. One second later the whole time
// appears.
TEST(FormatDateTime, MidnightLeavesTheTimeOutOfC) {
    EXPECT_EQ(rtl::FormatDateTime(QStringLiteral("c"), Friday), QStringLiteral("05/03/2004"));
    EXPECT_EQ(rtl::FormatDateTime(QStringLiteral("c"), Friday, QTime(0, 0, 1)),
              QStringLiteral("05/03/2004 00:00:01"));
}

// An empty date field formats as nothing rather than as some made-up day.
TEST(FormatDateTime, InvalidDateLeavesTheDatePartsEmpty) {
    // Only the date parts vanish; the separators of the picture stay. DateToStr returns an empty
    // string instead.
    EXPECT_EQ(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDate()), QStringLiteral("//"));
    EXPECT_EQ(rtl::DateToStr(QDate()), QString());
    EXPECT_EQ(rtl::TimeToStr(QTime()), QString());
}

TEST(DateToStr, DayMonthYearWithSlashes) {
    EXPECT_EQ(rtl::DateToStr(Friday), QStringLiteral("05/03/2004"));
    EXPECT_EQ(rtl::DateToStr(QDate(1999, 12, 31)), QStringLiteral("31/12/1999"));
    // Every year reads as the date pattern writes it, the four-digit ones and those around them.
    for (const QDate& d : {QDate(1, 1, 1), QDate(999, 9, 9), QDate(1000, 1, 1), QDate(1800, 1, 1),
                           QDate(2026, 10, 29), QDate(9999, 12, 31), QDate(10000, 1, 2), QDate(-5, 6, 7)})
        EXPECT_EQ(rtl::DateToStr(d), rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d)) << d.year();
    // Years below 1000 are padded to four digits.
    EXPECT_EQ(rtl::DateToStr(QDate(7, 2, 3)), QStringLiteral("03/02/0007"));
    EXPECT_EQ(rtl::TimeToStr(QTime(9, 5, 3)), QStringLiteral("09:05:03"));
    EXPECT_EQ(rtl::TimeToStr(Afternoon), QStringLiteral("14:07:09"));
}

TEST(StrToDate, AcceptsDayMonthYear) {
    // The century chosen for "05/03/04" depends on the day the test runs, so the expected date is
    // worked out from today's year.
    const int thisYear = QDate::currentDate().year();
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"05/03/2004", QDate(2004, 3, 5)},
        {"5/3/2004", QDate(2004, 3, 5)},
        {" 05/03/2004 ", QDate(2004, 3, 5)},
        {"29/02/2004", QDate(2004, 2, 29)},
        {"31/12/1899", QDate(1899, 12, 31)},
        {"05/03/04", QDate(rtl::ExpandTwoDigitYear(4, thisYear), 3, 5)},
        {"1/1/99", QDate(rtl::ExpandTwoDigitYear(99, thisYear), 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at the opposite of the expected result, so the call has to set the flag itself.
        bool ok = false;
        EXPECT_EQ(rtl::StrToDate(QString::fromUtf8(c.text), &ok), c.date);
        EXPECT_TRUE(ok);
    }
}

// Covers an untouched input mask, days and months that do not exist, other separators, a sign, a
// trailing time, and parts with too many digits. A year needs two or four digits, and 0000 is
// refused.
TEST(StrToDate, RejectsWhatIsNoDate) {
    for (const char* text :
         {"", "  /  /    ", "31/04/2004", "29/02/2003", "00/03/2004", "05/13/2004", "05/00/2004",
          "05-03-2004", "05.03.2004", "05/03", "05/03/2004/1", "5/3/204", "05/03/20045", "aa/bb/cccc",
          "05/03/2004 10:00", "005/03/2004", "+5/03/2004", "05/03/0000", "05032004"}) {
        SCOPED_TRACE(text);
        bool ok = true;
        EXPECT_FALSE(rtl::StrToDate(QString::fromUtf8(text), &ok).isValid());
        EXPECT_FALSE(ok);
    }
}

// Two-digit years fall within fifty years either side of the current year.
TEST(ExpandTwoDigitYear, CenturyWindowAroundTheCurrentYear) {
    const struct {
        int yy, currentYear, year;
    } cases[] = {
        {4, 2025, 2004},  {74, 2025, 2074}, {75, 2025, 1975}, {99, 2025, 1999},
        {0, 2025, 2000},  {50, 2000, 1950}, {49, 2000, 2049}, {0, 2000, 2000},
        {99, 2060, 2099}, {9, 2060, 2109},  {10, 2060, 2010},
    };
    // The window runs from fifty years back to forty-nine ahead. In 2025, 74 is 2074, but 75 would
    // be fifty ahead and so becomes 1975. It can cross into the next century: in 2060, 9 is 2109.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yy << " in " << c.currentYear);
        EXPECT_EQ(rtl::ExpandTwoDigitYear(c.yy, c.currentYear), c.year);
    }
}

} // namespace
