#pragma once
// The Chinese calendar of a Gregorian day: its lunar date, the solar term that begins on it
// and its festivals. Days are those of China Standard Time (UTC+8). The lunar months follow
// the rules of the Chinese calendar: a month begins on the day of a new moon, the month
// holding the winter solstice is the eleventh, and in a year of thirteen months between two
// solstices the first month without a major solar term is the leap month.
//
// The readings are verified day by day for 1901-01-01 .. 2099-12-31 only; outside these days
// there is no lunar date, no solar term and no festival.

#include <QDate>
#include <QString>
#include <QStringList>

inline constexpr int kFirstLunarYear = 1901;
inline constexpr int kLastLunarYear = 2099;

struct LunarDate {
    int cycleYear = 0;  // 1 .. 60 within the sixty-year cycle; 0 when the date is unknown
    int month = 0;      // 1 .. 12
    bool leap = false;  // a leap month repeats the month before it
    int day = 0;        // 1 .. 30
};

// Whether the day lies in the years the calendar offers, and the line said outside them.
bool hasLunarReading(QDate date);
QString lunarRangeNote();
LunarDate lunarDate(QDate date);

// "甲子" .. "癸亥", the name of a cycle year, and its animal "鼠" .. "猪".
QString cycleYearName(int cycleYear);
QString zodiacAnimal(int cycleYear);
// "正月", "二月" .. "冬月", "腊月"; a leap month with "闰" before it.
QString lunarMonthName(const LunarDate& date);
// "初一" .. "初十", "十一" .. "二十", "廿一" .. "廿九", "三十".
QString lunarDayName(int day);

// The solar term ("立春", "冬至"...) beginning on the day, or an empty text.
QString solarTerm(QDate date);
// The festivals of the day: the public holiday of the Gregorian year ("元旦", "劳动节",
// "国庆节"), then the traditional festival of the lunar year ("春节", "中秋节", "除夕"...).
QStringList festivals(QDate date);

// The short line under a day of the month grid: the first festival, else the solar term,
// else the lunar day, with the month's name on its first day.
QString cellText(QDate date);
// The whole reading of a day, such as "2026年2月17日 星期二  农历丙午年(马年) 正月初一  春节";
// outside the offered years the lunar part says that there is none.
QString dayDescription(QDate date);
