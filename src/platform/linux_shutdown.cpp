#include "platform/linux_shutdown.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kService = u"org.freedesktop.login1"_s;
const QString kPath = u"/org/freedesktop/login1"_s;
const QString kManager = u"org.freedesktop.login1.Manager"_s;

// Long enough for the user to answer the system's password prompt.
constexpr int kAuthorizationTimeoutMs = 120000;
constexpr int kQueryTimeoutMs = 10000;

QDBusMessage managerCall(const QString& method) {
    QDBusMessage request = QDBusMessage::createMethodCall(kService, kPath, kManager, method);
    // Where the desktop runs a polkit agent, logind asks for an administrator there
    // instead of refusing outright.
    request.setInteractiveAuthorizationAllowed(true);
    return request;
}

SystemAnswer answerOf(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ErrorMessage) return {};
    const QString name = reply.errorName();
    // No bus, no logind on it, or a login manager without timed shutdowns.
    static const QStringList missing = {
        u"org.freedesktop.DBus.Error.ServiceUnknown"_s,   u"org.freedesktop.DBus.Error.NameHasNoOwner"_s,
        u"org.freedesktop.DBus.Error.NoServer"_s,         u"org.freedesktop.DBus.Error.Disconnected"_s,
        u"org.freedesktop.DBus.Error.FileNotFound"_s,     u"org.freedesktop.DBus.Error.UnknownObject"_s,
        u"org.freedesktop.DBus.Error.UnknownInterface"_s, u"org.freedesktop.DBus.Error.UnknownMethod"_s,
    };
    static const QStringList refused = {
        u"org.freedesktop.DBus.Error.AccessDenied"_s,
        u"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"_s,
        u"org.freedesktop.DBus.Error.AuthFailed"_s,
        u"org.freedesktop.PolicyKit1.Error.NotAuthorized"_s,
    };
    const auto outcome = missing.contains(name)   ? SystemAnswer::Outcome::NoService
                         : refused.contains(name) ? SystemAnswer::Outcome::NotPermitted
                                                  : SystemAnswer::Outcome::Failed;
    return {outcome, reply.errorMessage().isEmpty() ? name : reply.errorMessage()};
}

// logind's ScheduledShutdown: the kind ("poweroff", "reboot", "halt"…, empty for none) and
// the moment in microseconds of the realtime clock, 0 for none.
std::optional<PendingShutdown> pendingOf(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    if (!value.canConvert<QDBusArgument>()) return std::nullopt;
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != u"(st)"_s) return std::nullopt;
    QString kind;
    qulonglong usec = 0;
    argument.beginStructure();
    argument >> kind >> usec;
    argument.endStructure();
    if (kind.isEmpty() || usec == 0) return std::nullopt;
    // A restart in any form ("reboot", "kexec", and logind's "dry-" rehearsals) restarts;
    // the rest switch the machine off.
    const bool restart = kind.endsWith(u"reboot"_s) || kind == u"kexec"_s;
    return PendingShutdown{restart ? PowerAction::Reboot : PowerAction::PowerOff,
                           QDateTime::fromMSecsSinceEpoch(qint64(usec / 1000))};
}

} // namespace

void LogindShutdown::schedule(PowerAction action, qint64 seconds, Answer answer) {
    QDBusMessage request = managerCall(u"ScheduleShutdown"_s);
    // logind takes the moment as microseconds of the realtime clock.
    const qint64 at = (clock_.now().toMSecsSinceEpoch() + seconds * 1000) * 1000;
    request << (action == PowerAction::Reboot ? u"reboot"_s : u"poweroff"_s) << qulonglong(at);
    call(request, kAuthorizationTimeoutMs,
         [answer = std::move(answer)](const QDBusMessage& reply) { answer(answerOf(reply)); });
}

void LogindShutdown::cancel(Answer answer) {
    call(managerCall(u"CancelScheduledShutdown"_s), kAuthorizationTimeoutMs,
         [answer = std::move(answer)](const QDBusMessage& reply) { answer(answerOf(reply)); });
}

void LogindShutdown::pending(std::function<void(const std::optional<PendingShutdown>&)> answer) {
    QDBusMessage request = QDBusMessage::createMethodCall(kService, kPath, u"org.freedesktop.DBus.Properties"_s,
                                                          u"Get"_s);
    request << kManager << u"ScheduledShutdown"_s;
    call(request, kQueryTimeoutMs,
         [answer = std::move(answer)](const QDBusMessage& reply) { answer(pendingOf(reply)); });
}

void LogindShutdown::call(const QDBusMessage& request, int timeoutMs,
                          std::function<void(const QDBusMessage&)> handle) {
    // A bus that cannot be reached answers with an error at once, through the same path.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(request, timeoutMs), &calls_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [handle = std::move(handle)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         handle(finished->reply());
                     });
}
