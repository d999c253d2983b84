// The logind backend of the timed shutdown, against a stand-in login1 manager on a private
// bus that this test starts. The system-bus address points at that bus before anything
// connects, and every test first makes sure that the system bus really is the private one:
// nothing here may ever reach the machine's own logind.

#include "platform/linux_shutdown.h"
#include "support/fakes.h"
#include "support/private_bus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Lets gtest show QString values as quoted text in failure messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const QString kService = u"org.freedesktop.login1"_s;
const QString kPath = u"/org/freedesktop/login1"_s;
const QString kManager = u"org.freedesktop.login1.Manager"_s;

// One method call as the fake received it, for the tests to inspect.
struct Call {
    QString member, signature;
    QVariantList arguments;
    bool interactive = false;  // whether logind may ask the user for a password
};

// login1's manager as far as the timed shutdown uses it: it records each call and answers
// it, or refuses it with a set error; it holds a ScheduledShutdown. It runs on a thread of
// its own, so that it answers while the code under test waits. While held, its answers wait
// until release().
class FakeLogin1 : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // The lock guards all state: this runs on the fake's own thread while the tests call
        // refuse, schedule, hold and takeCalls from theirs.
        QMutexLocker lock(&mutex_);
        // A read of ScheduledShutdown gets a (string, uint64) structure inside a variant, the form
        // Properties.Get returns. It is answered before the recording below, so reads never show
        // up in takeCalls.
        if (message.interface() == u"org.freedesktop.DBus.Properties"_s && message.member() == u"Get"_s &&
            message.arguments() == QVariantList{kManager, u"ScheduledShutdown"_s}) {
            QDBusArgument held;
            held.beginStructure();
            held << scheduled_.first << scheduled_.second;
            held.endStructure();
            answer(connection, message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(held)))));
            return true;
        }
        if (message.interface() != kManager) return false;
        calls_.push_back({message.member(), message.signature(), message.arguments(),
                          message.isInteractiveAuthorizationAllowed()});
        // A set refusal applies to every Manager method, cancel included.
        if (!refusal_.first.isEmpty())
            answer(connection, message.createErrorReply(refusal_.first, refusal_.second));
        else if (message.member() == u"CancelScheduledShutdown"_s)
            answer(connection, message.createReply(true));
        else
            answer(connection, message.createReply());
        return true;
    }
    QList<Call> takeCalls() {
        QMutexLocker lock(&mutex_);
        // std::exchange hands back the calls so far and empties the list in one locked step.
        return std::exchange(calls_, {});
    }
    void refuse(const QString& error, const QString& message) {
        QMutexLocker lock(&mutex_);
        refusal_ = {error, message};
    }
    void schedule(const QString& type, qulonglong usec) {
        QMutexLocker lock(&mutex_);
        scheduled_ = {type, usec};
    }
    void hold() {
        QMutexLocker lock(&mutex_);
        holding_ = true;
    }
    // Sends the answers held back and answers at once again.
    void release() {
        QMutexLocker lock(&mutex_);
        holding_ = false;
        for (const auto& [connection, reply] : std::as_const(held_)) connection.send(reply);
        held_.clear();
    }

private:
    // Called only from handleMessage, which already holds the lock.
    void answer(const QDBusConnection& connection, const QDBusMessage& reply) {
        if (holding_)
            held_.push_back({connection, reply});
        else
            connection.send(reply);
    }

    QMutex mutex_;
    QList<Call> calls_;
    std::pair<QString, QString> refusal_;
    // The type and the absolute realtime microseconds that the property read returns.
    std::pair<QString, qulonglong> scheduled_{QString(), 0};
    bool holding_ = false;
    QList<std::pair<QDBusConnection, QDBusMessage>> held_;
};

QString busId(const QDBusConnection& bus) {
    // Asks the bus daemon for its id; two connections to the same bus get the same id, which lets
    // the tests compare buses. An error reply yields an empty id.
    const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
        u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus"_s, u"GetId"_s));
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString() : QString();
}

} // namespace

class LogindTest : public testing::Test {
protected:
    // One private bus, fake and connection serve the whole suite; each SetUp checks them and
    // resets the fake.
    static void SetUpTestSuite() {
        privateBus = new PrivateBus;
        ASSERT_FALSE(privateBus->address().isEmpty()) << "dbus-daemon did not start";
        // Before anything touches the system bus, which keeps its first address for good.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", privateBus->address().toUtf8());
        login1 = new FakeLogin1;
        // The connection that serves the fake claims login1's name, so calls sent to that name on
        // the private bus reach the fake.
        bus = new QDBusConnection(privateBus->serve(login1, kPath));
        ASSERT_TRUE(bus->registerService(kService));
    }
    static void TearDownTestSuite() {
        // The connection is deleted before its bus, and the fake after both.
        delete bus;
        delete privateBus;
        delete login1;
    }

    void SetUp() override {
        ASSERT_TRUE(bus && bus->isConnected());
        const QString privateId = busId(*bus);
        ASSERT_FALSE(privateId.isEmpty());
        // Matching ids show that the system bus connection reaches the private daemon; otherwise
        // the test stops before sending anything.
        ASSERT_EQ(busId(QDBusConnection::systemBus()), privateId)
            << "the system bus is not the test's own; nothing is sent";
        // No refusal, nothing scheduled, and no calls left from an earlier test.
        login1->refuse({}, {});
        login1->schedule({}, 0);
        login1->takeCalls();
    }

    // The moment the fake clock reads, in microseconds of the realtime clock.
    qulonglong nowMicroseconds() const { return qulonglong(clock.time.toMSecsSinceEpoch()) * 1000; }

    // Waits, handling events, for the answer of a request.
    SystemAnswer answerOf(const std::function<void(ShutdownProgram::Answer)>& request) {
        // The request's callback stores the answer, and events are handled for up to 30 seconds
        // until it arrives; a timeout records a failure and returns Failed with "no answer".
        std::optional<SystemAnswer> answer;
        request([&](const SystemAnswer& given) { answer = given; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 30000)) << "no answer";
        return answer.value_or(SystemAnswer{SystemAnswer::Outcome::Failed, u"no answer"_s});
    }
    std::optional<PendingShutdown> pending() {
        // The outer optional tells whether an answer came; the inner one is that answer, which may
        // be that nothing is pending.
        std::optional<std::optional<PendingShutdown>> answer;
        shutdown.pending([&](const std::optional<PendingShutdown>& given) { answer = given; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 30000)) << "no answer";
        return answer.value_or(std::nullopt);
    }

    static inline PrivateBus* privateBus = nullptr;
    static inline QDBusConnection* bus = nullptr;
    static inline FakeLogin1* login1 = nullptr;

    FakeClock clock;
    // Built on the fake clock, so scheduled times count from clock.time.
    LogindShutdown shutdown{clock};
};

TEST_F(LogindTest, SchedulesPowerOffOrRebootCountingFromNow) {
    // 5400 seconds is an hour and a half, 0 asks for now, and 315360000 is ten years of 365 days.
    const struct {
        PowerAction action;
        qint64 seconds;
        QString type;
    } cases[] = {{PowerAction::PowerOff, 5400, u"poweroff"_s},
                 {PowerAction::Reboot, 0, u"reboot"_s},
                 {PowerAction::PowerOff, 315360000, u"poweroff"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_TRUE(answerOf([&](auto answer) { shutdown.schedule(c.action, c.seconds, answer); }).done());
        const QList<Call> calls = login1->takeCalls();
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].member, u"ScheduleShutdown"_s);
        EXPECT_EQ(calls[0].signature, u"st"_s);
        EXPECT_EQ(calls[0].arguments.value(0).toString(), c.type);
        // The fake clock's now plus the delay: 5400 s adds 5,400,000,000 µs.
        EXPECT_EQ(calls[0].arguments.value(1).toULongLong(), nowMicroseconds() + qulonglong(c.seconds) * 1000000);
        // The request must allow logind to ask the user for a password.
        EXPECT_TRUE(calls[0].interactive);
    }
}

TEST_F(LogindTest, CancelCallsOffTheScheduledShutdown) {
    EXPECT_TRUE(answerOf([&](auto answer) { shutdown.cancel(answer); }).done());
    const QList<Call> calls = login1->takeCalls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].member, u"CancelScheduledShutdown"_s);
    EXPECT_TRUE(calls[0].arguments.isEmpty());
}

TEST_F(LogindTest, AnswerComesLateWhileTheEventLoopGoesOn) {
    // Replies wait for release(), so the answer stays outstanding.
    login1->hold();
    std::optional<SystemAnswer> answer;
    shutdown.schedule(PowerAction::PowerOff, 60, [&](const SystemAnswer& given) { answer = given; });
    // The request has left; the program goes on handling its events, as a window would.
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, &ticking, [&] { ++ticks; });
    ticking.start(1);
    // Five or more ticks while the call has reached the fake show that the event loop ran on
    // during the request; takeCalls empties the list, and the first non-empty result ends the
    // wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 5 && !login1->takeCalls().isEmpty(); }, 30000));
    EXPECT_FALSE(answer);
    login1->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 30000));
    EXPECT_TRUE(answer->done());
}

TEST_F(LogindTest, RefusalsAreToldApartWithTheSystemsWords) {
    using Outcome = SystemAnswer::Outcome;
    // Access errors are expected as NotPermitted, an unknown method as NoService, and any other
    // error as Failed.
    const struct {
        QString error, message;
        Outcome outcome;
    } cases[] = {
        {u"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"_s, u"Interactive authentication required."_s,
         Outcome::NotPermitted},
        {u"org.freedesktop.DBus.Error.AccessDenied"_s, u"Access denied"_s, Outcome::NotPermitted},
        {u"org.freedesktop.DBus.Error.UnknownMethod"_s, u"Unknown method ScheduleShutdown"_s, Outcome::NoService},
        {u"org.freedesktop.login1.Busy"_s, u"A shutdown is already in progress."_s, Outcome::Failed},
        {u"org.freedesktop.login1.Busy"_s, {}, Outcome::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        login1->refuse(c.error, c.message);
        const SystemAnswer scheduled = answerOf([&](auto answer) { shutdown.schedule(PowerAction::Reboot, 60, answer); });
        EXPECT_EQ(scheduled.outcome, c.outcome);
        // The system's own message is passed on; when it has none, the error name is given
        // instead.
        EXPECT_EQ(scheduled.message, c.message.isEmpty() ? c.error : c.message);
        // Cancel meets the same refusal and must be sorted the same way.
        EXPECT_EQ(answerOf([&](auto answer) { shutdown.cancel(answer); }).outcome, c.outcome);
        // Both requests reached the fake, so each outcome came from its reply.
        EXPECT_EQ(login1->takeCalls().size(), 2);
    }
}

TEST_F(LogindTest, ReadsTheScheduledShutdownLogindHolds) {
    EXPECT_FALSE(pending());
    const qulonglong at = nowMicroseconds() + 3600ull * 1000000;
    // poweroff and halt are expected as PowerOff; reboot, kexec and dry-reboot as Reboot.
    const struct {
        QString type;
        PowerAction action;
    } cases[] = {{u"poweroff"_s, PowerAction::PowerOff}, {u"halt"_s, PowerAction::PowerOff},
                 {u"reboot"_s, PowerAction::Reboot},     {u"kexec"_s, PowerAction::Reboot},
                 {u"dry-reboot"_s, PowerAction::Reboot}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        login1->schedule(c.type, at);
        const auto held = pending();
        ASSERT_TRUE(held);
        EXPECT_EQ(held->action, c.action);
        // now plus 3600 s in microseconds comes back as clock.time plus one hour.
        EXPECT_EQ(held->at, clock.time.addSecs(3600));
    }
    // Reading the property makes no Manager call, so nothing is recorded.
    EXPECT_TRUE(login1->takeCalls().isEmpty());
}

TEST_F(LogindTest, WithoutLogindNothingIsPendingAndRequestsSaySo) {
    // Something is scheduled, so an empty pending() below can only come from the missing service.
    login1->schedule(u"poweroff"_s, nowMicroseconds());
    // With the name released, calls to login1 find no receiver on the bus.
    ASSERT_TRUE(bus->unregisterService(kService));
    const SystemAnswer answer = answerOf([&](auto given) { shutdown.schedule(PowerAction::PowerOff, 10, given); });
    EXPECT_EQ(answer.outcome, SystemAnswer::Outcome::NoService);
    EXPECT_FALSE(answer.message.isEmpty());
    EXPECT_FALSE(pending());
    // The name is claimed again for the tests that follow.
    EXPECT_TRUE(bus->registerService(kService));
    EXPECT_TRUE(login1->takeCalls().isEmpty());
}
