// The perpetual calendar's readings: every lunar date of the offered years against a reference
// table from an independent library, leap months, solar terms, festivals, the days outside the
// offered years, and the window's days as assistive technology reads them.
#include "calendar_window.h"
#include "lunar_calendar.h"

#include <QAccessible>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString reading(const LunarDate& d) {
    return cycleYearName(d.cycleYear) + zodiacAnimal(d.cycleYear) + u" "_s + lunarMonthName(d) +
           lunarDayName(d.day);
}

struct ReferenceYear {
    int year, month, day;  // the lunar year and the Gregorian day of its 正月初一
    int leapMonth;         // 0 when the year has none
    const char* lengths;   // its months in order: '1' for 30 days, '0' for 29
};

constexpr ReferenceYear kReference[] = {
#include "lunar_reference/lunar_years.inc"
};

TEST(LunarCalendar, EveryOfferedDayMatchesTheReferenceTable) {
    const QDate first(kFirstLunarYear, 1, 1), last(kLastLunarYear, 12, 31);
    QDate day(kReference[0].year, kReference[0].month, kReference[0].day);
    QStringList wrong;
    for (const ReferenceYear& year : kReference) {
        ASSERT_EQ(day, QDate(year.year, year.month, year.day)) << "the table's years follow each other";
        const int cycleYear = (year.year - 4) % 60 + 1;
        for (int i = 0; year.lengths[i]; ++i) {
            const bool leap = year.leapMonth != 0 && i == year.leapMonth;
            const int month = year.leapMonth != 0 && i >= year.leapMonth ? i : i + 1;
            const int length = year.lengths[i] == '1' ? 30 : 29;
            for (int d = 1; d <= length; ++d, day = day.addDays(1)) {
                if (day < first || day > last) continue;
                const LunarDate expected{cycleYear, month, leap, d};
                const LunarDate got = lunarDate(day);
                if (reading(got) != reading(expected))
                    wrong << day.toString(Qt::ISODate) + u": "_s + reading(got) + u" for "_s + reading(expected);
            }
        }
    }
    EXPECT_GT(day, last) << "the table reaches past the last offered day";
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " days differ:\n"
                                 << wrong.mid(0, 20).join(u'\n').toStdString();
}

TEST(LunarCalendar, KnownDaysReadAsTheirLunarDates) {
    const struct {
        QDate day;
        QString expected;
    } cases[] = {
        {QDate(2026, 2, 17), u"丙午马 正月初一"_s},
        {QDate(2026, 2, 16), u"乙巳蛇 腊月廿九"_s},   // a twelfth month of 29 days
        {QDate(2000, 2, 5), u"庚辰龙 正月初一"_s},
        {QDate(1901, 1, 1), u"庚子鼠 冬月十一"_s},    // the first offered day
        {QDate(2099, 12, 31), u"己未羊 冬月二十"_s},  // the last
        {QDate(2023, 3, 22), u"癸卯兔 闰二月初一"_s},  // 2023 repeats its second month
        {QDate(2033, 12, 22), u"癸丑牛 闰冬月初一"_s}, // a leap month before the new year
        // New moons within minutes of midnight China time.
        {QDate(2027, 2, 6), u"丁未羊 正月初一"_s},     // 23:56
        {QDate(2030, 2, 3), u"庚戌狗 正月初一"_s},
        {QDate(1987, 7, 26), u"丁卯兔 闰六月初一"_s},
        {QDate(1987, 8, 24), u"丁卯兔 七月初一"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(reading(lunarDate(c.day)), c.expected);
    }
}

TEST(LunarCalendar, NamesOfDaysAndMonths) {
    const std::pair<int, QString> days[] = {{1, u"初一"_s},  {10, u"初十"_s}, {11, u"十一"_s}, {19, u"十九"_s},
                                            {20, u"二十"_s}, {21, u"廿一"_s}, {29, u"廿九"_s}, {30, u"三十"_s}};
    for (const auto& [day, name] : days) EXPECT_EQ(lunarDayName(day), name) << day;

    const std::pair<LunarDate, QString> months[] = {{{1, 1, false, 1}, u"正月"_s},
                                                    {{1, 10, false, 1}, u"十月"_s},
                                                    {{1, 11, false, 1}, u"冬月"_s},
                                                    {{1, 12, false, 1}, u"腊月"_s},
                                                    {{1, 6, true, 1}, u"闰六月"_s}};
    for (const auto& [date, name] : months) EXPECT_EQ(lunarMonthName(date), name) << date.month;
}

// Terms falling within minutes of midnight China time show the precision the days need.
TEST(LunarCalendar, SolarTermsBeginOnTheirChinaDays) {
    const struct {
        QDate day;
        QString term;
    } cases[] = {
        {QDate(2021, 12, 21), u"冬至"_s},  // 23:59 China time
        {QDate(2021, 12, 22), QString()},
        {QDate(2023, 1, 5), u"小寒"_s},   // 23:05
        {QDate(2025, 12, 21), u"冬至"_s},  // 23:03
        {QDate(2024, 2, 4), u"立春"_s},
        {QDate(2024, 2, 5), QString()},
        {QDate(2024, 3, 20), u"春分"_s},
        {QDate(2024, 4, 4), u"清明"_s},
        {QDate(2024, 6, 21), u"夏至"_s},   // 04:51, the 20th in UTC
        {QDate(2026, 2, 4), u"立春"_s},
        {QDate(2026, 3, 20), u"春分"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(solarTerm(c.day), c.term);
    }
}

TEST(LunarCalendar, EachYearHasTwentyFourTermsOnDistinctDays) {
    for (int year : {1901, 2024, 2099}) {
        SCOPED_TRACE(year);
        QStringList seen;
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
            if (const QString term = solarTerm(d); !term.isEmpty()) seen << term;
        EXPECT_EQ(seen.size(), 24);
        EXPECT_EQ(seen.first(), u"小寒"_s);
        EXPECT_EQ(seen.last(), u"冬至"_s);
        seen.removeDuplicates();
        EXPECT_EQ(seen.size(), 24);
    }
}

TEST(LunarCalendar, FestivalsOfBothYears) {
    const struct {
        QDate day;
        QStringList names;
    } cases[] = {
        {QDate(2027, 2, 5), {u"除夕"_s}},                 // the 29th, the year's last day
        {QDate(2024, 2, 9), {u"除夕"_s}},                 // the 30th
        {QDate(2024, 2, 8), {}},
        {QDate(2027, 2, 20), {u"元宵节"_s}},
        {QDate(2024, 6, 10), {u"端午节"_s}},
        {QDate(2009, 5, 28), {u"端午节"_s}},
        {QDate(2009, 6, 27), {}},                        // the fifth of a leap fifth month
        {QDate(2026, 1, 26), {u"腊八节"_s}},
        {QDate(2026, 1, 1), {u"元旦"_s}},
        {QDate(2026, 5, 1), {u"劳动节"_s}},
        {QDate(2020, 10, 1), {u"国庆节"_s, u"中秋节"_s}},
        {QDate(1949, 10, 1), {}},                        // before the public holidays were set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(festivals(c.day), c.names);
    }
}

TEST(LunarCalendar, CellsShowFestivalThenTermThenLunarDay) {
    const struct {
        QDate day;
        QString text;
    } cases[] = {
        {QDate(2026, 2, 17), u"春节"_s},
        {QDate(2020, 10, 1), u"国庆节"_s},
        {QDate(2023, 4, 5), u"清明"_s},
        {QDate(2026, 3, 19), u"二月"_s},     // a month's first day shows its name
        {QDate(2025, 7, 25), u"闰六月"_s},
        {QDate(2026, 3, 21), u"初三"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(cellText(c.day), c.text);
    }
}

TEST(LunarCalendar, DayDescriptionReadsInFull) {
    EXPECT_EQ(dayDescription(QDate(2026, 2, 17)), u"2026年2月17日 星期二  农历丙午年(马年) 正月初一  春节"_s);
    EXPECT_EQ(dayDescription(QDate(2024, 4, 4)), u"2024年4月4日 星期四  农历甲辰年(龙年) 二月廿六  清明"_s);
    EXPECT_EQ(dayDescription(QDate(2020, 10, 1)), u"2020年10月1日 星期四  农历庚子年(鼠年) 八月十五  国庆节  中秋节"_s);
}

TEST(LunarCalendar, OutsideTheOfferedYearsNothingIsGuessed) {
    for (const QDate day : {QDate(1900, 12, 31), QDate(2100, 1, 1), QDate(1800, 2, 14)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(lunarDate(day).day, 0);
        EXPECT_EQ(cellText(day), QString());
        EXPECT_EQ(festivals(day), QStringList());
        EXPECT_TRUE(dayDescription(day).endsWith(u"  农历仅限1901年至2099年"_s)) << dayDescription(day).toStdString();
    }
    EXPECT_EQ(solarTerm(QDate(2100, 3, 20)), QString());
}

// The window's table of days as assistive technology reads it: every day cell, in the
// numbering of Qt's focus events, names the day Qt's model shows there with its whole reading.
TEST(LunarCalendarWindow, DayCellsGiveAssistiveTechnologyTheirReading) {
    CalendarWindow window(QDate(2026, 2, 17));
    auto* grid = window.findChild<LunarMonthGrid*>();
    auto* view = grid->findChild<QTableView*>();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(table, nullptr);
    const QAbstractItemModel* model = view->model();
    const struct {
        QDate day;
        QString lunar;
    } cases[] = {
        {QDate(2026, 2, 17), u"农历丙午年(马年) 正月初一  春节"_s},
        {QDate(2026, 6, 1), u"农历丙午年(马年) 四月十六"_s},  // a first of the month on Monday, the first column
        {QDate(2027, 2, 6), u"农历丁未年(羊年) 正月初一  春节"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        grid->setSelectedDate(c.day);
        QString selected;
        for (int row = 1; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QAccessibleInterface* cell = table->child((row + 1) * (model->columnCount() + 1) + column + 1);
                ASSERT_NE(cell, nullptr);
                const QString name = cell->text(QAccessible::Name);
                EXPECT_TRUE(name.contains(u"月%1日 "_s.arg(model->index(row, column).data().toInt())))
                    << name.toStdString();
                if (cell->state().selected) selected = name;
            }
        EXPECT_TRUE(selected.startsWith(u"%1年%2月%3日 "_s.arg(c.day.year()).arg(c.day.month()).arg(c.day.day())))
            << selected.toStdString();
        EXPECT_TRUE(selected.contains(c.lunar)) << selected.toStdString();
        EXPECT_EQ(table->focusChild()->text(QAccessible::Name), selected);
    }
}

} // namespace
