#include "window/status_tick.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A locale's long time format as the clock shows it: without the time-zone field, whose
// brackets and the blanks or comma that joined it to the time go with it; the day period
// "B" of the locale data, which Qt does not know and would print as a letter, becomes
// Qt's AM/PM text, which says the same with the 12-hour clock it stands beside.
QString timeFormatWithoutZone(const QString& format) {
    static const QString separators = u" ,"_s;
    QString kept;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype end = i + 1;
        if (c == u'\'') {
            // Quoted text is printed as it stands.
            const qsizetype close = format.indexOf(u'\'', end);
            end = close < 0 ? format.size() : close + 1;
            kept += format.sliced(i, end - i);
        } else {
            while (end < format.size() && format[end] == c) ++end;
            if (c == u't') {
                const QChar open = kept.isEmpty() ? QChar() : kept.back();
                const QChar close = open == u'(' ? u')' : open == u'[' ? u']' : QChar();
                if (!close.isNull() && end < format.size() && format[end] == close) {
                    kept.chop(1);
                    ++end;
                }
            } else {
                kept += c == u'B' ? u"AP"_s : format.sliced(i, end - i);
            }
        }
        i = end;
    }
    qsizetype first = 0, last = kept.size();
    while (first < last && separators.contains(kept[first])) ++first;
    while (last > first && separators.contains(kept[last - 1])) --last;
    return kept.sliced(first, last - first);
}

} // namespace

QString clockText(const QDateTime& now, const QLocale& userLocale) {
    // The interface is Chinese: where the user has no locale of their own (C or POSIX) the
    // clock takes the Chinese formats too.
    const QLocale locale = userLocale.language() == QLocale::C ? QLocale(QLocale::Chinese, QLocale::China)
                                                                : userLocale;
    QString text = locale.toString(now.date(), QLocale::ShortFormat);
    if (now.time() != QTime(0, 0)) {
        // The long format may name the time zone; the clock shows the time alone.
        text += u' ' + locale.toString(now.time(), timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
    }
    return text;
}

bool UptimeClock::tick() {
    ++seconds;
    const bool trim = seconds % 5 == 0;
    if (seconds >= 60) {
        ++minutes;
        seconds = 0;
        if (minutes >= 60) {
            ++hours;
            minutes = 0;
        }
    }
    return trim;
}

QString UptimeClock::text() const {
    return u"Vantrel已运行%1h %2m %3s   "_s.arg(hours).arg(minutes).arg(seconds);
}

std::optional<int> FadeIn::step(qint32 target) {
    if (fadeLevel >= target) return std::nullopt;
    fadeLevel += 3;
    return windowAlpha(fadeLevel >= target ? target : fadeLevel);
}
