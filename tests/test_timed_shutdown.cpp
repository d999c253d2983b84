// The timed shutdown or restart: its box on the fakes (questions, requests, lock, cancel,
// refusals, waiting for the system's answer, what the system holds), and the once-a-second
// watch for a time of day on an injected clock, also across a change of daylight saving time.

#include "support/window_fixture.h"
#include "tools/shutdown_box.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeZone>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Prints texts in failure messages readably, quoted.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// A local wall-clock time on a day of December 2026, the 11th unless told otherwise.
QDateTime at(int hour, int minute, int second, int day = 11) {
    return {QDate(2026, 12, day), QTime(hour, minute, second)};
}

// In Berlin on 2026-03-29 the clock goes from 01:59:59 to 03:00:00; on 2026-10-25 from
// 02:59:59 back to 02:00:00. `summer` picks the first of the two 02:xx hours of October.
QDateTime berlin(int month, int day, int hour, int minute, int second, bool summer = false) {
    // Without time zone data the zone is invalid and so is this date-time, which expectWatch stops
    // at.
    QDateTime time(QDate(2026, month, day), QTime(hour, minute, second), QTimeZone("Europe/Berlin"));
    if (summer && month == 10 && hour == 2) time = time.addSecs(-3600);
    return time;
}

// A tick of the watch after the tick before, for a target that it reaches or not.
struct WatchCase {
    const char* what;
    QDateTime previous, now;
    int hour, minute, second;
    bool reached;
};

// Each case starts a fresh watch at its previous tick and asks once at its now, so cases cannot
// affect each other.
void expectWatch(const WatchCase& c) {
    SCOPED_TRACE(c.what);
    // Stops a case built from invalid date-times, such as Berlin times without zone data.
    ASSERT_TRUE(c.previous.isValid() && c.now.isValid());
    TimeOfDayWatch watch;
    watch.start(c.previous);
    EXPECT_EQ(watch.reached(c.now, c.hour, c.minute, c.second), c.reached);
}

// Skips from inside the test body, before the Berlin times after it are built.
#define REQUIRE_BERLIN()                                                                       \
    if (!QTimeZone("Europe/Berlin").isValid()) GTEST_SKIP() << "no time zone data (package tzdata)"

} // namespace

// The target counts as reached when it lies after the previous tick and at or before this one,
// with the ticks at most 60 seconds apart: 7:59:31 to 8:00:31 reaches 8:00:05, 7:59:30 to 8:00:31
// does not; a tick earlier than the previous one, two ticks both past the target's second, and an
// hour, minute or second out of range never reach it.
TEST(TimeOfDayWatch, ReachesTheTargetAfterThePreviousTickAndNoLaterThanThisOne) {
    const WatchCase cases[] = {
        {"on its second", at(23, 59, 58), at(23, 59, 59), 23, 59, 59, true},
        {"late tick", at(8, 0, 3), at(8, 0, 7), 8, 0, 5, true},
        {"not yet", at(8, 0, 1), at(8, 0, 2), 8, 0, 5, false},
        {"on the previous tick", at(8, 0, 5), at(8, 0, 6), 8, 0, 5, false},
        {"two ticks in one second", at(8, 0, 5).addMSecs(200), at(8, 0, 5).addMSecs(900), 8, 0, 5, false},
        {"sixty seconds apart", at(7, 59, 31), at(8, 0, 31), 8, 0, 5, true},
        {"more than a minute apart", at(7, 59, 30), at(8, 0, 31), 8, 0, 5, false},
        {"over midnight", at(23, 59, 59, 11), at(0, 0, 2, 12), 0, 0, 0, true},
        {"clock set back", at(8, 0, 10), at(8, 0, 4), 8, 0, 5, false},
        {"hour 24", at(23, 59, 59, 11), at(0, 0, 1, 12), 24, 0, 0, false},
        {"minute 60", at(8, 59, 59), at(9, 0, 1), 8, 60, 0, false},
        {"negative second", at(8, 0, 58), at(8, 1, 1), 8, 1, -1, false},
    };
    for (const WatchCase& c : cases) expectWatch(c);
}

// The gap between ticks is measured in elapsed time, not on the wall clock: 1:59:59 to 3:00:00 on
// the spring day is one second, so both 3:00:00 and the skipped 2:30:00 are reached then, while
// 1:59:30 to 3:00:31 is 61 seconds and reaches nothing; on the autumn day the clock going back
// from 2:59:59 to 2:00:00 does not reach 2:30:00.
TEST(TimeOfDayWatch, ClockJumpingForAnHourNeitherSkipsNorRepeatsTheTarget) {
    REQUIRE_BERLIN();
    const WatchCase cases[] = {
        {"first second after the jump", berlin(3, 29, 1, 59, 59), berlin(3, 29, 3, 0, 0), 3, 0, 0, true},
        {"a second the clock skips", berlin(3, 29, 1, 59, 59), berlin(3, 29, 3, 0, 0), 2, 30, 0, true},
        {"late tick after the jump", berlin(3, 29, 1, 59, 58), berlin(3, 29, 3, 0, 2), 3, 0, 1, true},
        {"before the jump", berlin(3, 29, 1, 59, 58), berlin(3, 29, 1, 59, 59), 3, 0, 0, false},
        {"a minute past the jump", berlin(3, 29, 1, 59, 30), berlin(3, 29, 3, 0, 31), 3, 0, 0, false},
        {"clock falls back", berlin(10, 25, 2, 59, 59, true), berlin(10, 25, 2, 0, 0), 2, 30, 0, false},
        {"in the hour told twice", berlin(10, 25, 2, 29, 59), berlin(10, 25, 2, 30, 0), 2, 30, 0, true},
    };
    for (const WatchCase& c : cases) expectWatch(c);
}

// Each call to reached makes its tick the previous one, so a target is reported once: true at
// 8:00:06, false again at 8:00:07.
TEST(TimeOfDayWatch, EachTickBecomesThePreviousOne) {
    TimeOfDayWatch watch;
    watch.start(at(8, 0, 0));
    EXPECT_FALSE(watch.reached(at(8, 0, 4), 8, 0, 5));
    EXPECT_TRUE(watch.reached(at(8, 0, 6), 8, 0, 5));
    EXPECT_FALSE(watch.reached(at(8, 0, 7), 8, 0, 5));
    // After a long gap that skipped it, the target comes round again the next day.
    watch.start(at(8, 0, 0));
    // From 8:00:00 to 8:02:00 is 120 seconds, too long a gap, so 8:00:05 is missed that day.
    EXPECT_FALSE(watch.reached(at(8, 2, 0), 8, 0, 5));
    // Restarted just before the target on the 12th, the next tick reaches it.
    watch.start(at(8, 0, 4, 12));
    EXPECT_TRUE(watch.reached(at(8, 0, 5, 12), 8, 0, 5));
}

class ShutdownBoxTest : public testing::Test {
protected:
    // Finds a control of the box by type and object name.
    template <typename T>
    T* get(const QString& name) { return control<T>(box, name); }
    QLineEdit* edit(int n) { return get<QLineEdit>(u"Edit%1"_s.arg(n)); }
    // The once-a-second watch timer of the box, named shutdown.
    QTimer* timer() { return get<QTimer>(u"shutdown"_s); }

    // Types the three edits of a mode, picks mode and action, and clicks "启动".
    void start(bool timeOfDay, const QStringList& edits, bool restart) {
        // Radios 1 and 2 choose countdown or time of day, 3 and 4 power-off or restart.
        get<QRadioButton>(timeOfDay ? u"FlatRadioButton2"_s : u"FlatRadioButton1"_s)->setChecked(true);
        get<QRadioButton>(restart ? u"FlatRadioButton4"_s : u"FlatRadioButton3"_s)->setChecked(true);
        // Edits 21 to 23 hold hours, minutes and seconds of the countdown, 24 to 26 those of the
        // time of day.
        for (int k = 0; k < 3; ++k) edit((timeOfDay ? 24 : 21) + k)->setText(edits[k]);
        get<QPushButton>(u"Button34"_s)->click();
    }
    // One tick of the running watch; a stopped watch does not tick.
    void tick() {
        // Emits the timer's timeout at once instead of waiting a second; the fake clock decides
        // what time the tick sees.
        if (timer()->isActive()) QMetaObject::invokeMethod(timer(), "timeout");
    }
    QString status() { return get<QLabel>(u"shutdownStatus"_s)->text(); }
    QPushButton* cancel() { return get<QPushButton>(u"Button35"_s); }

    // Every control but "取消" is disabled, and "取消" enabled, exactly when locked; while
    // the box waits for the system, "取消" is disabled too.
    void expectLocked(bool locked, bool waiting = false) {
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(get<QRadioButton>(u"FlatRadioButton%1"_s.arg(n))->isEnabled(), !locked) << n;
        for (int n = 21; n <= 26; ++n) EXPECT_EQ(edit(n)->isEnabled(), !locked) << n;
        EXPECT_EQ(get<QPushButton>(u"Button34"_s)->isEnabled(), !locked);
        EXPECT_EQ(cancel()->isEnabled(), locked && !waiting);
        // The waiting text, kWaitingForSystem, shows exactly while an answer from the system is
        // awaited.
        EXPECT_EQ(status() == kWaitingForSystem, waiting);
    }

    // Members are built in this order, so the fakes exist before the box gets the bundle.
    FakePlatform fake;
    Platform platform = fake.bundle();
    ShutdownBox box{platform, nullptr};
};

TEST_F(ShutdownBoxTest, StartsIdleWithCountdownAndPowerOffChosen) {
    EXPECT_EQ(box.objectName(), u"FlatGroupBox5"_s);
    EXPECT_EQ(box.title(), u"定时关机/重启计算机"_s);
    const QString captions[] = {u"方式一 倒计时"_s, u"方式二 定时"_s, u"关闭"_s, u"重启"_s};
    for (int n = 1; n <= 4; ++n) {
        auto* radio = get<QRadioButton>(u"FlatRadioButton%1"_s.arg(n));
        EXPECT_EQ(radio->text(), captions[n - 1]);
        EXPECT_EQ(radio->isChecked(), n == 1 || n == 3);
    }
    // The unit labels are the box's only unnamed labels, listed in child order.
    QStringList units;
    for (const QLabel* label : box.findChildren<QLabel*>())
        if (label->objectName().isEmpty()) units << label->text();
    EXPECT_EQ(units, (QStringList{u"小时  "_s, u"分钟  "_s, u"秒后  "_s, u"点  "_s, u"分  "_s, u"秒时  "_s}));
    EXPECT_TRUE(status().isEmpty());
    EXPECT_EQ(get<QPushButton>(u"Button34"_s)->text(), u"启动"_s);
    EXPECT_EQ(get<QPushButton>(u"Button35"_s)->text(), u"取消"_s);
    expectLocked(false);
    EXPECT_FALSE(timer()->isActive());
    // The watch ticks every 1000 ms but is off until a time of day is started.
    EXPECT_EQ(timer()->interval(), 1000);

    // The two pairs choose independently.
    get<QRadioButton>(u"FlatRadioButton4"_s)->click();
    // Clicking 4 and then 2 shows each pair is exclusive only within itself.
    get<QRadioButton>(u"FlatRadioButton2"_s)->click();
    EXPECT_TRUE(get<QRadioButton>(u"FlatRadioButton2"_s)->isChecked());
    EXPECT_TRUE(get<QRadioButton>(u"FlatRadioButton4"_s)->isChecked());
    EXPECT_FALSE(get<QRadioButton>(u"FlatRadioButton1"_s)->isChecked());
    EXPECT_FALSE(get<QRadioButton>(u"FlatRadioButton3"_s)->isChecked());
}

// A countdown is hours × 3600 + minutes × 60 + seconds, an empty edit counting as 0 and a leading
// zero ignored: 1 h 30 min is 5400, 5 h − 1 min is 17940, and 87600 h, 315360000 seconds, is still
// accepted; a time of day hands nothing to the system at start, only the watch runs.
TEST_F(ShutdownBoxTest, ConfirmedStartAsksLocksAndCancelAlwaysAborts) {
    const struct {
        bool timeOfDay;
        QStringList edits;
        bool restart;
        QString question;
        QStringList requests;
    } cases[] = {
        {false, {u"1"_s, u"30"_s, u""_s}, false, u"确定要在1小时30分钟0秒后关闭计算机吗？"_s, {u"poweroff 5400"_s}},
        {false, {u""_s, u""_s, u""_s}, false, u"确定要在0小时0分钟0秒后关闭计算机吗？"_s, {u"poweroff 0"_s}},
        {false, {u"1"_s, u""_s, u"30"_s}, true, u"确定要在1小时0分钟30秒后重启计算机吗？"_s, {u"reboot 3630"_s}},
        {false, {u"05"_s, u"-1"_s, u"0"_s}, false, u"确定要在5小时-1分钟0秒后关闭计算机吗？"_s, {u"poweroff 17940"_s}},
        {false, {u"87600"_s, u""_s, u""_s}, true, u"确定要在87600小时0分钟0秒后重启计算机吗？"_s, {u"reboot 315360000"_s}},
        {true, {u"23"_s, u""_s, u""_s}, true, u"确定要在23点0分0秒时重启计算机吗？"_s, {}},
        {true, {u"7"_s, u"05"_s, u"99"_s}, false, u"确定要在7点5分99秒时关闭计算机吗？"_s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        // Records of the previous case are cleared so each case sees only its own question and
        // requests.
        fake.dialogs.calls.clear();
        fake.shutdown.requests.clear();
        // A single Yes answers the single question.
        fake.dialogs.yesNoAnswers = {true};
        start(c.timeOfDay, c.edits, c.restart);

        ASSERT_EQ(fake.dialogs.calls.size(), 1);
        EXPECT_EQ(fake.dialogs.calls[0].kind, u"yesNo"_s);
        EXPECT_EQ(fake.dialogs.calls[0].text, c.question);
        EXPECT_EQ(fake.dialogs.calls[0].caption, u"提示"_s);
        EXPECT_EQ(fake.shutdown.requests, c.requests);
        EXPECT_EQ(timer()->isActive(), c.timeOfDay);
        expectLocked(true);

        // "取消" calls off whatever may be pending, also when nothing was handed over.
        get<QPushButton>(u"Button35"_s)->click();
        EXPECT_EQ(fake.shutdown.requests, c.requests + QStringList{u"cancel"_s});
        EXPECT_FALSE(timer()->isActive());
        expectLocked(false);
    }
}

// Input that is not an integer shows the conversion error and asks nothing, in either mode; a
// countdown below zero or above 315360000 seconds gets the refusal message instead of the
// question, also where the three values would not fit in 32 bits when added, in either direction.
TEST_F(ShutdownBoxTest, NoBadInputOrRefusedQuestionStartsAnything) {
    const struct {
        const char* what;
        bool timeOfDay;
        QStringList edits;
        QStringList dialogs;  // kinds of the boxes shown
        QString text;         // of the last box
    } cases[] = {
        {"answered No", false, {u"1"_s, u""_s, u""_s}, {u"yesNo"_s}, u"确定要在1小时0分钟0秒后关闭计算机吗？"_s},
        {"answered No at a time", true, {u"1"_s, u""_s, u""_s}, {u"yesNo"_s}, u"确定要在1点0分0秒时关闭计算机吗？"_s},
        {"not a number", false, {u"1"_s, u"x"_s, u""_s}, {u"error"_s}, u"'x' is not a valid integer value"_s},
        {"not a number at a time", true, {u"7"_s, u"8"_s, u"9s"_s}, {u"error"_s}, u"'9s' is not a valid integer value"_s},
        {"negative countdown", false, {u""_s, u""_s, u"-1"_s}, {u"message"_s}, kCountdownRefused},
        {"beyond ten years", false, {u"87600"_s, u""_s, u"1"_s}, {u"message"_s}, kCountdownRefused},
        {"wraps in 32 bits", false, {u"2147483647"_s, u"2147483647"_s, u"2147483647"_s}, {u"message"_s}, kCountdownRefused},
        {"wraps below zero", false, {u"-2147483648"_s, u"-2147483648"_s, u""_s}, {u"message"_s}, kCountdownRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake.dialogs.calls.clear();
        // Each case uses power-off; the action plays no part in these checks.
        start(c.timeOfDay, c.edits, false);
        EXPECT_EQ(fake.dialogs.kinds(), c.dialogs);
        EXPECT_EQ(fake.dialogs.calls.last().text, c.text);
        EXPECT_TRUE(fake.shutdown.requests.isEmpty());
        EXPECT_FALSE(timer()->isActive());
        expectLocked(false);
    }
}

// A refusal shows one error box of at least three lines: the first names the failure and a remedy
// fitting the kind of refusal, the last ends with the system's own message, and the box opens
// again with no status.
TEST_F(ShutdownBoxTest, RefusalSaysWhatFailedAndWhatToDoAboveTheSystemsWords) {
    using Outcome = SystemAnswer::Outcome;
    const struct {
        SystemAnswer answer;
        QString advice;  // a word of what the user can do
    } cases[] = {
        {{Outcome::NotPermitted, u"Interactive authentication required."_s}, u"管理员"_s},
        {{Outcome::NoService, u"The name org.freedesktop.login1 was not provided by any .service files"_s},
         u"systemd"_s},
        {{Outcome::Failed, u"Did not receive a reply."_s}, u"稍后再试"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.message.toStdString());
        fake.dialogs.calls.clear();
        fake.shutdown.answer = c.answer;
        fake.dialogs.yesNoAnswers = {true};
        start(false, {u""_s, u"5"_s, u""_s}, true);
        EXPECT_EQ(fake.dialogs.kinds(), (QStringList{u"yesNo"_s, u"error"_s}));
        const QStringList lines = fake.dialogs.errors().value(0).split(u'\n');
        ASSERT_GE(lines.size(), 3);
        EXPECT_TRUE(lines[0].startsWith(u"未能安排关机或重启。"_s));
        EXPECT_TRUE(lines[0].contains(c.advice));
        EXPECT_TRUE(lines.last().endsWith(c.answer.message));
        expectLocked(false);
        EXPECT_TRUE(status().isEmpty());

        // The same at the time of day: the watch ends, and nothing is left pending.
        fake.clock.time = at(6, 59, 59);
        fake.dialogs.yesNoAnswers = {true};
        start(true, {u"7"_s, u""_s, u""_s}, false);
        expectLocked(true);
        // The tick at 7:00 sends the request, which the system refuses as before: a second error,
        // the watch stops and the box opens.
        fake.clock.time = at(7, 0, 0);
        tick();
        EXPECT_EQ(fake.dialogs.errors().size(), 2);
        EXPECT_FALSE(timer()->isActive());
        expectLocked(false);
    }
}

TEST_F(ShutdownBoxTest, WaitsForTheSystemsAnswerWithNothingToClick) {
    // With late answers the request is sent but not yet answered, so every control, cancel
    // included, is disabled and the waiting text shows until answerNext delivers the answer.
    fake.shutdown.late = true;
    fake.dialogs.yesNoAnswers = {true};
    start(false, {u"1"_s, u""_s, u""_s}, false);
    EXPECT_EQ(fake.shutdown.requests, QStringList{u"poweroff 3600"_s});
    expectLocked(true, true);
    ASSERT_TRUE(fake.shutdown.answerNext());
    expectLocked(true);
    // The answered request shows when it will happen, month and day first.
    EXPECT_EQ(status(), u"将于12-11 10:30:15关机"_s);

    // The cancel waits as well.
    cancel()->click();
    expectLocked(true, true);
    ASSERT_TRUE(fake.shutdown.answerNext());
    expectLocked(false);
    EXPECT_TRUE(status().isEmpty());

    // A refusal arrives in the group as late as the answer would have.
    fake.shutdown.answer = {SystemAnswer::Outcome::NotPermitted, u"Access denied"_s};
    fake.dialogs.yesNoAnswers = {true};
    start(false, {u"1"_s, u""_s, u""_s}, true);
    EXPECT_TRUE(fake.dialogs.errors().isEmpty());
    ASSERT_TRUE(fake.shutdown.answerNext());
    EXPECT_EQ(fake.dialogs.errors().size(), 1);
    expectLocked(false);
}

TEST_F(ShutdownBoxTest, ShowsWhatTheSystemHolds) {
    // showPending asks the system once and shows what it holds: its action chosen, its time with
    // month and day for this 2026 date or with the year and no seconds for the 2027 one below, and
    // the box locked so only cancel works.
    fake.shutdown.held = PendingShutdown{PowerAction::Reboot, at(7, 0, 0, 12)};
    box.showPending();
    EXPECT_EQ(fake.shutdown.queries, 1);
    EXPECT_EQ(status(), u"将于12-12 07:00:00重启"_s);
    EXPECT_TRUE(get<QRadioButton>(u"FlatRadioButton4"_s)->isChecked());
    expectLocked(true);

    // Read again, it shows what the system holds then: a power-off in another year, then
    // nothing, as when it was called off elsewhere.
    fake.shutdown.held = PendingShutdown{PowerAction::PowerOff, QDateTime(QDate(2027, 1, 2), QTime(7, 0, 0))};
    box.showPending();
    expectLocked(true);
    EXPECT_TRUE(get<QRadioButton>(u"FlatRadioButton3"_s)->isChecked());
    EXPECT_EQ(status(), u"将于2027-01-02 07:00关机"_s);
    // Nothing held, as when it was cancelled elsewhere, opens the box and clears the status.
    fake.shutdown.held.reset();
    box.showPending();
    expectLocked(false);
    EXPECT_TRUE(status().isEmpty());

    // "取消" calls off what the system holds.
    fake.shutdown.held = PendingShutdown{PowerAction::PowerOff, at(23, 0, 0)};
    box.showPending();
    cancel()->click();
    EXPECT_EQ(fake.shutdown.requests, QStringList{u"cancel"_s});
    EXPECT_FALSE(fake.shutdown.held);
    expectLocked(false);
}

TEST_F(ShutdownBoxTest, NeitherAWatchNorARequestOnItsWayIsOverwrittenByWhatTheSystemHolds) {
    // A running watch is not replaced by what the system holds: showPending then does not even
    // ask, and the status keeps the watch's target.
    fake.shutdown.held = PendingShutdown{PowerAction::PowerOff, at(23, 0, 0)};
    fake.dialogs.yesNoAnswers = {true};
    start(true, {u"22"_s, u""_s, u""_s}, true);
    box.showPending();
    EXPECT_EQ(fake.shutdown.queries, 0);
    EXPECT_EQ(status(), u"到22点0分0秒时重启"_s);
    EXPECT_TRUE(timer()->isActive());
    cancel()->click();

    // A query answered while a request waits is let go: the request decides.
    fake.shutdown.held.reset();
    // With late answers the first answerNext answers the query and the box still waits; only the
    // second, the request's answer, enables cancel.
    fake.shutdown.late = true;
    box.showPending();
    fake.dialogs.yesNoAnswers = {true};
    start(false, {u"1"_s, u""_s, u""_s}, false);
    ASSERT_TRUE(fake.shutdown.answerNext());
    expectLocked(true, true);
    ASSERT_TRUE(fake.shutdown.answerNext());
    expectLocked(true);
}

TEST_F(ShutdownBoxTest, CancelTheSystemRefusesLeavesTheRequestShown) {
    using Outcome = SystemAnswer::Outcome;
    // A refused cancel names the failure, keeps the status and stays locked, since the system
    // still holds the reboot.
    fake.shutdown.held = PendingShutdown{PowerAction::Reboot, at(23, 0, 0)};
    box.showPending();
    fake.shutdown.answer = {Outcome::NotPermitted, u"Interactive authentication required."_s};
    cancel()->click();
    ASSERT_EQ(fake.dialogs.errors().size(), 1);
    EXPECT_TRUE(fake.dialogs.errors()[0].startsWith(u"未能取消定时关机或重启。"_s));
    EXPECT_EQ(status(), u"将于12-11 23:00:00重启"_s);
    expectLocked(true);

    // Where there is no logind, nothing can be pending with it: the group opens quietly.
    fake.shutdown.answer = {Outcome::NoService, u"Not connected to D-Bus server"_s};
    fake.dialogs.yesNoAnswers = {true};
    start(true, {u"22"_s, u""_s, u""_s}, false);
    cancel()->click();
    EXPECT_EQ(fake.dialogs.errors().size(), 1);
    EXPECT_FALSE(timer()->isActive());
    expectLocked(false);
}

TEST_F(ShutdownBoxTest, TimeAfterTheClockJumpsForwardIsReached) {
    REQUIRE_BERLIN();
    // Started at 1:59:58, the watch reaches 3:00 on the first tick after the spring jump, sends
    // poweroff with no delay and stops.
    fake.clock.time = berlin(3, 29, 1, 59, 58);
    fake.dialogs.yesNoAnswers = {true};
    start(true, {u"3"_s, u""_s, u""_s}, false);
    fake.clock.time = berlin(3, 29, 1, 59, 59);
    tick();
    EXPECT_TRUE(fake.shutdown.requests.isEmpty());
    fake.clock.time = berlin(3, 29, 3, 0, 0);
    tick();
    EXPECT_EQ(fake.shutdown.requests, QStringList{u"poweroff 0"_s});
    EXPECT_FALSE(timer()->isActive());
}

TEST_F(ShutdownBoxTest, WatchFiresOnceAtTheTargetAndStaysLocked) {
    // The target is 23:59:59 with the clock at 23:59:50 at the start; the ticks come in order, and
    // the count of requests must rise to one at the firing tick and stay there.
    const struct {
        bool restart;
        QList<QTime> ticks;
        int firingTick;  // index into ticks, -1 for none
        QString request;
    } cases[] = {
        {false, {{23, 59, 59}}, 0, u"poweroff 0"_s},
        {true, {{23, 59, 58}, {23, 59, 59}, {0, 0, 0}}, 1, u"reboot 0"_s},
        // A tick that comes late still fires.
        {false, {{23, 59, 55}, {23, 59, 57}, {0, 0, 3}}, 2, u"poweroff 0"_s},
        // After a gap of more than a minute nothing fires that day.
        {false, {{23, 59, 55}, {0, 1, 0}, {0, 1, 1}}, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.toStdString());
        fake.shutdown.requests.clear();
        fake.clock.time = at(23, 59, 50);
        fake.dialogs.yesNoAnswers = {true};
        start(true, {u"23"_s, u"59"_s, u"59"_s}, c.restart);
        ASSERT_TRUE(timer()->isActive());
        for (int k = 0; k < c.ticks.size(); ++k) {
            // Ticks at hour 0 fall on the next day, the 12th.
            fake.clock.time = QDateTime(QDate(2026, 12, c.ticks[k].hour() == 0 ? 12 : 11), c.ticks[k]);
            tick();
            EXPECT_EQ(fake.shutdown.requests.size(), c.firingTick >= 0 && k >= c.firingTick ? 1 : 0) << k;
        }
        // The watch stops once it has fired and runs on when nothing fired; either way the box
        // stays locked until the cancel that ends the case.
        EXPECT_EQ(timer()->isActive(), c.firingTick < 0);
        EXPECT_EQ(fake.shutdown.requests, c.firingTick < 0 ? QStringList() : QStringList{c.request});
        expectLocked(true);
        get<QPushButton>(u"Button35"_s)->click();
    }
}

// Both boxes sit on the tools sheet, each with its own 1000 ms watch, both idle at start.
TEST_F(MainWindowTest, ToolsPageHoldsBothBoxesWithTheirIdleWatches) {
    start();
    EXPECT_EQ(find<QGroupBox>(u"FlatGroupBox5"_s)->parent()->objectName(), u"TabSheet19"_s);
    EXPECT_EQ(find<QGroupBox>(u"FlatGroupBox6"_s)->parent()->objectName(), u"TabSheet19"_s);
    for (const QString& watch : {u"shutdown"_s, u"tishi"_s}) {
        EXPECT_EQ(find<QTimer>(watch)->interval(), 1000);
        EXPECT_FALSE(find<QTimer>(watch)->isActive());
    }
}

// What the system holds is read only when tab index 3 is entered, not at launch or show; cancel is
// then enabled.
TEST_F(MainWindowTest, EnteringTheToolsPageShowsWhatTheSystemHolds) {
    fake.shutdown.held = PendingShutdown{PowerAction::PowerOff, at(22, 30, 0)};
    launch();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.shutdown.queries, 0);
    find<QTabWidget>(u"PageControl2"_s)->setCurrentIndex(3);
    EXPECT_EQ(fake.shutdown.queries, 1);
    EXPECT_EQ(text(u"shutdownStatus"_s), u"将于12-11 22:30:00关机"_s);
    EXPECT_TRUE(find<QPushButton>(u"Button35"_s)->isEnabled());

    // The three boxes, the shutdown's grown by its status line, stay apart and inside the page.
    QWidget* sheet = find(u"TabSheet19"_s);
    // A default QRect has bottom −1, so the first box need only start at or below the sheet's top;
    // each later box must start below the one before.
    QRect above;
    for (const QString& name : {u"FlatGroupBox5"_s, u"FlatGroupBox6"_s, u"FlatGroupBox7"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QRect box = find(name)->geometry();
        EXPECT_TRUE(sheet->rect().contains(box));
        EXPECT_GT(box.top(), above.bottom());
        above = box;
    }
    // The box's rect is in its own coordinates, the ones the status line's geometry uses when it
    // is a direct child of the box.
    EXPECT_TRUE(find(u"FlatGroupBox5"_s)->rect().contains(find(u"shutdownStatus"_s)->geometry()));
}

TEST_F(MainWindowTest, ClosingWhileWatchingForATimeAsksFirst) {
    start();
    // With no watch running, closing asks nothing.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(fake.dialogs.calls.isEmpty());

    start();
    find<QRadioButton>(u"FlatRadioButton2"_s)->setChecked(true);
    find<QLineEdit>(u"Edit24"_s)->setText(u"23"_s);
    // The Yes answers the start question and the No the close question, so the window stays open
    // and the watch runs on.
    fake.dialogs.yesNoAnswers = {true, false};
    click(u"Button34"_s);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(fake.dialogs.calls.last().text, u"定时关机将被取消：凡特睿退出后，不会在23点0分0秒时关机。\n确定要退出吗？"_s);
    EXPECT_TRUE(find<QTimer>(u"shutdown"_s)->isActive());
    // A Yes to the close question lets the window close.
    fake.dialogs.yesNoAnswers = {true};
    EXPECT_TRUE(window->close());

    // Once the watch is called off, closing asks nothing.
    start();
    // The time edits stay empty, so the watch targets 0:00:00.
    find<QRadioButton>(u"FlatRadioButton2"_s)->setChecked(true);
    fake.dialogs.yesNoAnswers = {true};
    click(u"Button34"_s);
    click(u"Button35"_s);
    fake.dialogs.calls.clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(fake.dialogs.calls.isEmpty());
}
