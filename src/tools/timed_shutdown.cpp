/*
 * Implements the timed-shutdown rules: parsing the number edits, the countdown arithmetic and its
 * bound, the sentences shown to the user, and the time-of-day check. The text functions build
 * their sentences only from their arguments and read no state. TimeOfDayWatch keeps just the
 * previous tick, which reached() replaces on every call, so start() gives it its first reading.
 */
#include "tools/timed_shutdown.h"

#include "core/integer_text.h"

using namespace Qt::Literals::StringLiterals;

const QString kCountdownRefused = u"倒计时只能在0秒到10年(315360000秒)之间!"_s;

qint32 readNumberEdit(const QString& text) { return text.isEmpty() ? 0 : toInteger(text); }

QString shutdownQuestion(ShutdownMode mode, qint32 hour, qint32 minute, qint32 second, bool restart) {
    const bool countdown = mode == ShutdownMode::Countdown;
    return u"确定要在"_s + QString::number(hour) + (countdown ? u"小时"_s : u"点"_s) +
           QString::number(minute) + (countdown ? u"分钟"_s : u"分"_s) + QString::number(second) +
           (countdown ? u"秒后"_s : u"秒时"_s) + (restart ? u"重启"_s : u"关闭"_s) + u"计算机吗？"_s;
}

qint64 countdownSeconds(qint32 hours, qint32 minutes, qint32 seconds) {
    // Each term is widened to 64 bits before it is multiplied. An hours value of 2147483647
    // becomes about 7.7e12 seconds instead of wrapping, and countdownAllowed then refuses it.
    return qint64(hours) * 3600 + qint64(minutes) * 60 + seconds;
}

// Both ends are inclusive: 0 and 315360000 pass; -1 and 315360001 do not.
bool countdownAllowed(qint64 seconds) { return seconds >= 0 && seconds <= kLongestCountdown; }

const QString kWaitingForSystem = u"正在等待系统答复…"_s;

namespace {

QString actionWord(bool restart) { return restart ? u"重启"_s : u"关机"_s; }

// "23点0分0秒时关机"
QString targetText(const ShutdownTarget& target) {
    return u"%1点%2分%3秒时"_s.arg(target.hour).arg(target.minute).arg(target.second) + actionWord(target.restart);
}

} // namespace

QString watchedText(const ShutdownTarget& target) { return u"到"_s + targetText(target); }

QString pendingText(const PendingShutdown& pending, const QDateTime& now) {
    const QDateTime at = pending.at.toLocalTime();
    // Within now's year, the month and day are shown with seconds. In another year, the year is
    // shown and the seconds are dropped.
    const QString format = at.date().year() == now.date().year() ? u"MM-dd HH:mm:ss"_s : u"yyyy-MM-dd HH:mm"_s;
    return u"将于"_s + at.toString(format) + actionWord(pending.action == PowerAction::Reboot);
}

QString refusalText(const SystemAnswer& answer, bool cancelling) {
    QString what = cancelling ? u"未能取消定时关机或重启。"_s : u"未能安排关机或重启。"_s;
    switch (answer.outcome) {
    case SystemAnswer::Outcome::NoService:
        what += u"本系统没有 systemd 的登录管理服务（logind），凡特睿无法经它关机或重启；请使用系统自己的关机方式。"_s;
        break;
    case SystemAnswer::Outcome::NotPermitted:
        what += u"系统要求管理员授权：请在系统询问时输入管理员密码，或请管理员允许此用户关机和重启。"_s;
        break;
    case SystemAnswer::Outcome::Failed:
    case SystemAnswer::Outcome::Done:
        what += u"系统没有接受请求，请稍后再试。"_s;
        break;
    }
    return what + u"\n\n系统的答复："_s + answer.message;
}

QString closingQuestion(const ShutdownTarget& target) {
    return u"定时%1将被取消：凡特睿退出后，不会在%2。\n确定要退出吗？"_s.arg(actionWord(target.restart),
                                                                        targetText(target));
}

bool TimeOfDayWatch::reached(const QDateTime& now, qint32 hour, qint32 minute, qint32 second) {
    constexpr qint64 day = 24 * 3600;
    // The clock's readings as wall-clock seconds: what the user set is a time on the clock.
    const auto wall = [](const QDateTime& t) {
        return t.date().toJulianDay() * day + t.time().msecsSinceStartOfDay() / 1000;
    };
    const qint64 before = wall(previous_);
    const qint64 onClock = wall(now) - before;
    // The time that really passed, which a change of daylight saving time does not alter.
    const qint64 passed = previous_.msecsTo(now);
    // Stored before the range check, so even an out-of-range target moves the previous tick
    // forward.
    previous_ = now;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    // onClock below 1 means the clock did not advance a whole second, or went back. A gap of more
    // than 60000 ms lets the target go.
    if (onClock < 1 || passed > 60 * 1000) return false;
    const qint64 target = hour * 3600 + minute * 60 + second;
    // Seconds forward from the previous reading's time of day to the target, kept in 0..86399 by
    // the double modulo. Previous 22:59:59 (82799) and target 23:00:00 (82800) give 1. Across a
    // jump from 01:59:59 to 03:00:00, onClock is 3601, and a 02:30:00 target gives 1801, which is
    // reached.
    const qint64 afterBefore = ((target - before % day) % day + day) % day;
    // 0 is excluded: the target then equals the previous reading, which that tick already judged.
    return afterBefore >= 1 && afterBefore <= onClock;
}
