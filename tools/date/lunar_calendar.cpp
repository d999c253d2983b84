#include "lunar_calendar.h"

#include <libnova/dynamical_time.h>
#include <libnova/nutation.h>
#include <libnova/solar.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double kJ2000 = 2451545.0;
// The calendar's days are those of China Standard Time, UTC+8, but for the new moons of 1912
// to 1928: the Republic's observatory reckoned the months of those years for the mean solar
// time of Beijing, 116°25' east, UTC+7:45:40, which moves three of them a day earlier. (The
// Qing calendar before, reckoned with older tables, agrees with UTC+8 at its one new moon near
// midnight, 00:06 on 1906-04-24.)
constexpr double kChinaOffsetDays = 8.0 / 24.0;
constexpr double kBeijingOffsetDays = (7 * 3600 + 45 * 60 + 40) / 86400.0;
const qint64 kBeijingTimeFrom = QDate(1912, 1, 1).toJulianDay();
const qint64 kBeijingTimeUntil = QDate(1929, 1, 1).toJulianDay();
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

const QString kDigits = u"一二三四五六七八九十"_s;

// Terrestrial minus universal time in seconds. libnova's table holds the measured values up
// to the early 2000s, but runs a minute high after them; later years take the polynomials
// of Espenak and Meeus.
double deltaT(double jd) {
    const double year = 2000.0 + (jd - kJ2000) / 365.25;
    if (year < 2005) return ln_get_dynamical_time_diff(jd);
    const double t = year - 2000;
    if (year < 2050) return 62.92 + 0.32217 * t + 0.005589 * t * t;
    const double u = (year - 1820) / 100;
    if (year < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - year);
    return -20 + 32 * u * u;
}

// The Julian day number of the day, on a clock `offset` days ahead of universal time, in
// which a Julian ephemeris day falls.
qint64 dayOf(double jde, double offset = kChinaOffsetDays) {
    return qint64(std::floor(jde - deltaT(jde) / 86400 + offset + 0.5));
}

// The Julian ephemeris day near `jde` at which the sun's apparent ecliptic longitude is
// `target` degrees: libnova's geometric position (of the J2000 equinox) carried to the equinox
// of date, with nutation and aberration. Each step divides the angle left by the sun's motion,
// 0.98551 degrees a day at 1 AU and inversely as the square of its distance, so that a few
// steps come within a thousandth of a second.
double solarLongitudeInstant(double target, double jde) {
    for (int i = 0; i < 12; ++i) {
        ln_helio_posn sun;
        ln_get_solar_geom_coords(jde, &sun);
        ln_nutation nutation;
        ln_get_nutation(jde, &nutation);
        const double t = (jde - kJ2000) / 36525.0;
        const double precession = (5028.796195 * t + 1.1054348 * t * t) / 3600.0;
        const double aberration = -20.4898 / 3600.0 / sun.R;
        const double off =
            std::remainder(target - (sun.L + precession + nutation.longitude + aberration), 360.0);
        jde += off * sun.R * sun.R / 0.98551;
        if (std::abs(off) < 1e-8) break;
    }
    return jde;
}

// In the order they fall in a Gregorian year, from 285 degrees in steps of 15. The major
// terms, at multiples of 30 degrees, are those of odd index, from 大寒 to 冬至.
const std::array<QString, 24> kTermNames = {
    u"小寒"_s, u"大寒"_s, u"立春"_s, u"雨水"_s, u"惊蛰"_s, u"春分"_s, u"清明"_s, u"谷雨"_s,
    u"立夏"_s, u"小满"_s, u"芒种"_s, u"夏至"_s, u"小暑"_s, u"大暑"_s, u"立秋"_s, u"处暑"_s,
    u"白露"_s, u"秋分"_s, u"寒露"_s, u"霜降"_s, u"立冬"_s, u"小雪"_s, u"大雪"_s, u"冬至"_s};
constexpr int kWinterSolstice = 23;

// The China day (Julian day number) on which the term `index` of a Gregorian year begins,
// worked out once.
qint64 termDay(int year, int index) {
    static std::map<int, qint64> cache;
    auto [slot, fresh] = cache.try_emplace(year * 24 + index);
    if (fresh) {
        const double estimate = QDate(year, 1, 6).toJulianDay() - 0.5 + index * 365.2422 / 24;
        slot->second = dayOf(solarLongitudeInstant(std::fmod(285.0 + 15 * index, 360.0), estimate));
    }
    return slot->second;
}

// The periodic terms of the time of a new moon (Meeus, Astronomical Algorithms, chapter 49):
// amplitude in days, the power of the eccentricity factor E, and the multiples of the moon's
// mean anomaly M', the sun's mean anomaly M, the moon's argument of latitude F and the
// longitude of the ascending node Ω.
struct NewMoonTerm {
    double amplitude;
    int powerOfE, moonAnomaly, sunAnomaly, latitude, node;
};
constexpr NewMoonTerm kNewMoonTerms[] = {
    {-0.40720, 0, 1, 0, 0, 0},  {0.17241, 1, 0, 1, 0, 0},   {0.01608, 0, 2, 0, 0, 0},
    {0.01039, 0, 0, 0, 2, 0},   {0.00739, 1, 1, -1, 0, 0},  {-0.00514, 1, 1, 1, 0, 0},
    {0.00208, 2, 0, 2, 0, 0},   {-0.00111, 0, 1, 0, -2, 0}, {-0.00057, 0, 1, 0, 2, 0},
    {0.00056, 1, 2, 1, 0, 0},   {-0.00042, 0, 3, 0, 0, 0},  {0.00042, 1, 0, 1, 2, 0},
    {0.00038, 1, 0, 1, -2, 0},  {-0.00024, 1, 2, -1, 0, 0}, {-0.00017, 0, 0, 0, 0, 1},
    {-0.00007, 0, 1, 2, 0, 0},  {0.00004, 0, 2, 0, -2, 0},  {0.00004, 0, 0, 3, 0, 0},
    {0.00003, 0, 1, 1, -2, 0},  {0.00003, 0, 2, 0, 2, 0},   {-0.00003, 0, 1, 1, 2, 0},
    {0.00003, 0, 1, -1, 2, 0},  {-0.00002, 0, 1, -1, -2, 0}, {-0.00002, 0, 3, 1, 0, 0},
    {0.00002, 0, 4, 0, 0, 0}};

// The planetary arguments A1 .. A14 of the same chapter: degrees at k = 0, degrees per
// lunation and per squared Julian century, and the amplitude in days.
struct PlanetaryTerm {
    double start, perLunation, perCenturySquared, amplitude;
};
constexpr PlanetaryTerm kPlanetaryTerms[] = {
    {299.77, 0.107408, -0.009173, 0.000325}, {251.88, 0.016321, 0, 0.000165},
    {251.83, 26.651886, 0, 0.000164},        {349.42, 36.412478, 0, 0.000126},
    {84.66, 18.206239, 0, 0.000110},         {141.74, 53.303771, 0, 0.000062},
    {207.14, 2.453732, 0, 0.000060},         {154.84, 7.306860, 0, 0.000056},
    {34.52, 27.261239, 0, 0.000047},         {207.19, 0.121824, 0, 0.000042},
    {291.34, 1.844379, 0, 0.000040},         {161.72, 24.198154, 0, 0.000037},
    {239.56, 25.513099, 0, 0.000035},        {331.55, 3.592518, 0, 0.000023}};

// The Julian ephemeris day of new moon number k, counted from the one of 2000-01-06. Within
// 1900..2100 it agrees with the full ELP-2000/82 lunar theory to 5 seconds on average and
// 21 seconds at most.
double newMoon(int k) {
    const double t = k / 1236.85;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double sunAnomaly = (2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3) * kRadiansPerDegree;
    const double moonAnomaly =
        (201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4) * kRadiansPerDegree;
    const double latitude =
        (160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4) * kRadiansPerDegree;
    const double node = (124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3) * kRadiansPerDegree;
    for (const NewMoonTerm& term : kNewMoonTerms)
        jde += term.amplitude * std::pow(e, term.powerOfE) *
               std::sin(term.moonAnomaly * moonAnomaly + term.sunAnomaly * sunAnomaly +
                        term.latitude * latitude + term.node * node);
    for (const PlanetaryTerm& term : kPlanetaryTerms)
        jde += term.amplitude *
               std::sin((term.start + term.perLunation * k + term.perCenturySquared * t2) * kRadiansPerDegree);
    return jde;
}

// New moons whose day the uncertainty of the earth's rotation decides: the one of
// 2057-09-28 falls 2 seconds before midnight by this reckoning, with ΔT 109 seconds that may
// well be a minute off so far ahead. The Chinese calendar tables in use put it on 09-29.
const std::pair<QDate, QDate> kNewMoonsOnTheNextDay[] = {{QDate(2057, 9, 28), QDate(2057, 9, 29)}};

qint64 newMoonDay(int k) {
    const double jde = newMoon(k);
    qint64 day = dayOf(jde);
    if (day >= kBeijingTimeFrom && day < kBeijingTimeUntil) day = dayOf(jde, kBeijingOffsetDays);
    for (const auto& [reckoned, held] : kNewMoonsOnTheNextDay)
        if (day == reckoned.toJulianDay()) return held.toJulianDay();
    return day;
}

// The number of the last new moon whose China day is on or before `day`.
int lastNewMoonBy(qint64 day) {
    int k = int(std::floor((day - 2451550.09766) / 29.530588861));
    while (newMoonDay(k + 1) <= day) ++k;
    while (newMoonDay(k) > day) --k;
    return k;
}

// The lunar months from the eleventh month of one Gregorian year, the month holding its
// winter solstice, to the eleventh month of the next.
struct SolsticeYear {
    int year = 0;                      // the Gregorian year of the second solstice
    std::array<qint64, 15> starts{};   // the first days of the months, then of the next eleventh
    int months = 0;                    // 12, or 13 with a leap month
    int leap = -1;                     // the index of the leap month, if any
};

const SolsticeYear& solsticeYear(int year) {
    static std::map<int, SolsticeYear> cache;
    auto [slot, fresh] = cache.try_emplace(year);
    SolsticeYear& span = slot->second;
    if (!fresh) return span;
    span.year = year;
    const qint64 solstice = termDay(year, kWinterSolstice);
    const int first = lastNewMoonBy(termDay(year - 1, kWinterSolstice));
    span.starts[0] = newMoonDay(first);
    while (span.starts[span.months] <= solstice) {
        ++span.months;
        span.starts[span.months] = newMoonDay(first + span.months);
    }
    // The loop went one month past the one holding the second solstice.
    --span.months;
    if (span.months == 13) {
        const auto holdsMajorTerm = [&](int month) {
            for (int i = 1; i < kWinterSolstice; i += 2) {
                const qint64 term = termDay(year, i);
                if (term >= span.starts[month] && term < span.starts[month + 1]) return true;
            }
            return false;
        };
        // The first month holds the first solstice, a major term of the year before.
        span.leap = 1;
        while (holdsMajorTerm(span.leap)) ++span.leap;
    }
    return span;
}

struct Festival {
    int month, day;
    QString name;
};

const Festival kLunarFestivals[] = {
    {1, 1, u"春节"_s},   {1, 15, u"元宵节"_s}, {5, 5, u"端午节"_s}, {7, 7, u"七夕节"_s},
    {7, 15, u"中元节"_s}, {8, 15, u"中秋节"_s}, {9, 9, u"重阳节"_s}, {12, 8, u"腊八节"_s}};

// The public holidays of the Gregorian year, kept since they were set at the end of 1949.
constexpr int kPublicHolidaysSince = 1950;
const Festival kPublicHolidays[] = {{1, 1, u"元旦"_s}, {5, 1, u"劳动节"_s}, {10, 1, u"国庆节"_s}};

} // namespace

bool hasLunarReading(QDate date) {
    return date.isValid() && date.year() >= kFirstLunarYear && date.year() <= kLastLunarYear;
}

QString lunarRangeNote() {
    return u"农历仅限%1年至%2年"_s.arg(kFirstLunarYear).arg(kLastLunarYear);
}

LunarDate lunarDate(QDate date) {
    if (!hasLunarReading(date)) return {};
    const qint64 day = date.toJulianDay();
    const SolsticeYear* span = &solsticeYear(date.year());
    if (day >= span->starts[span->months]) span = &solsticeYear(date.year() + 1);
    const int index = int(std::upper_bound(span->starts.begin(), span->starts.begin() + span->months, day) -
                          span->starts.begin()) - 1;
    // Counted from the eleventh month, the leap month taking the number of the one before.
    const int count = index - (span->leap >= 0 && index >= span->leap ? 1 : 0);
    const int lunarYear = count < 2 ? span->year - 1 : span->year;
    return {(lunarYear - 4) % 60 + 1, (count + 10) % 12 + 1, index == span->leap, int(day - span->starts[index]) + 1};
}
QString cycleYearName(int cycleYear) {
    const int index = cycleYear - 1;
    return u"甲乙丙丁戊己庚辛壬癸"_s.mid(index % 10, 1) + u"子丑寅卯辰巳午未申酉戌亥"_s.mid(index % 12, 1);
}

QString zodiacAnimal(int cycleYear) {
    return u"鼠牛虎兔龙蛇马羊猴鸡狗猪"_s.mid((cycleYear - 1) % 12, 1);
}

QString lunarMonthName(const LunarDate& date) {
    const QString number = date.month == 1    ? u"正"_s
                           : date.month == 11 ? u"冬"_s
                           : date.month == 12 ? u"腊"_s
                                              : kDigits.mid(date.month - 1, 1);
    return (date.leap ? u"闰"_s : QString()) + number + u"月"_s;
}

QString lunarDayName(int day) {
    if (day <= 10) return u"初"_s + kDigits.mid(day - 1, 1);
    if (day < 20) return u"十"_s + kDigits.mid(day - 11, 1);
    if (day == 20) return u"二十"_s;
    if (day < 30) return u"廿"_s + kDigits.mid(day - 21, 1);
    return u"三十"_s;
}

QString solarTerm(QDate date) {
    if (!hasLunarReading(date)) return {};
    for (int i = 0; i < int(kTermNames.size()); ++i)
        if (termDay(date.year(), i) == date.toJulianDay()) return kTermNames[i];
    return {};
}

QStringList festivals(QDate date) {
    const LunarDate lunar = lunarDate(date);
    if (lunar.day == 0) return {};
    QStringList names;
    if (date.year() >= kPublicHolidaysSince)
        for (const auto& holiday : kPublicHolidays)
            if (holiday.month == date.month() && holiday.day == date.day()) names << holiday.name;
    for (const auto& f : kLunarFestivals)
        if (!lunar.leap && f.month == lunar.month && f.day == lunar.day) names << f.name;
    // New Year's Eve is the last day of the year, the 29th or the 30th of its last month.
    if (lunar.day >= 29) {
        const LunarDate next = lunarDate(date.addDays(1));
        if (next.month == 1 && next.day == 1 && !next.leap) names << u"除夕"_s;
    }
    return names;
}

QString cellText(QDate date) {
    if (const QStringList names = festivals(date); !names.isEmpty()) return names.first();
    if (QString term = solarTerm(date); !term.isEmpty()) return term;
    const LunarDate lunar = lunarDate(date);
    if (lunar.day == 0) return {};
    return lunar.day == 1 ? lunarMonthName(lunar) : lunarDayName(lunar.day);
}

QString dayDescription(QDate date) {
    QString text = u"%1年%2月%3日 星期%4"_s.arg(date.year()).arg(date.month()).arg(date.day())
                       .arg(u"一二三四五六日"_s.mid(date.dayOfWeek() - 1, 1));
    const LunarDate lunar = lunarDate(date);
    if (lunar.day == 0)
        return text + u"  "_s + lunarRangeNote();
    text += u"  农历%1年(%2年) %3%4"_s.arg(cycleYearName(lunar.cycleYear), zodiacAnimal(lunar.cycleYear),
                                         lunarMonthName(lunar), lunarDayName(lunar.day));
    QStringList extras = festivals(date);
    if (QString term = solarTerm(date); !term.isEmpty()) extras << term;
    for (const QString& extra : extras) text += u"  "_s + extra;
    return text;
}
