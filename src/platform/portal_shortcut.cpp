/*
 * Binds one global shortcut through the desktop portal over D-Bus in two requests, CreateSession
 * and then BindShortcuts. Before each request is sent, the code works out the request path where
 * the portal will send its Response signal and listens there. responded() stores the session
 * handle after the first step and starts the second; after the second it hands the trigger text to
 * answered_. A non-zero response code, an error from the call or a missing shortcut all give
 * answered_ an empty string. step_ and requestPath_ track the one request in flight, and
 * stopListening() resets both.
 */
#include "platform/portal_shortcut.h"

#include "platform/gnome_shortcut.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kService = u"org.freedesktop.portal.Desktop"_s;
const QString kObject = u"/org/freedesktop/portal/desktop"_s;
const QString kInterface = u"org.freedesktop.portal.GlobalShortcuts"_s;
const QString kRequest = u"org.freedesktop.portal.Request"_s;
// The id that BindShortcuts registers and that activated() and responded() look for in what the
// portal sends back.
const QString kShortcutId = u"summon"_s;

} // namespace

// Written as the D-Bus structure (sa{sv}); both operators must keep the order id, then properties.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalEntry& entry) {
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalEntry& entry) {
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

// Reads the interface's version property synchronously with a 3000 ms timeout. An error reply, a
// reply with no arguments or version 0 all give false; the value arrives wrapped in a
// QDBusVariant.
bool PortalShortcut::offered(const QDBusConnection& bus) {
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kObject, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << kInterface << u"version"_s;
    const QDBusMessage reply = bus.call(get, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().first().value<QDBusVariant>().variant().toUInt() >= 1;
}

PortalShortcut::PortalShortcut(const QDBusConnection& bus, std::function<void()> pressed,
                               std::function<void(const QString&)> answered)
    : bus_(bus), pressed_(std::move(pressed)), answered_(std::move(answered)) {
    // Needed before a QList<PortalEntry> can be sent as a D-Bus argument and before operator>> can
    // read one back.
    qDBusRegisterMetaType<PortalEntry>();
    qDBusRegisterMetaType<QList<PortalEntry>>();
    // Activated is heard for every session on the portal object; activated() keeps only our
    // session and id.
    bus_.connect(kService, kObject, kInterface, u"Activated"_s, this, SLOT(activated(QDBusMessage)));
}

void PortalShortcut::bind(QKeyCombination key) {
    // A session binds its shortcuts once: another key takes a session of its own.
    close();
    key_ = key;
    // requests_ + 1 is the same token request() is about to make by pre-incrementing, so the
    // session token and the handle token match. For example, with requests_ at 2 both are
    // "vantrel3".
    request(Step::CreateSession, u"CreateSession"_s, {}, {{u"session_handle_token"_s, u"vantrel%1"_s.arg(requests_ + 1)}});
}

void PortalShortcut::bindShortcuts() {
    const QList<PortalEntry> shortcuts{{kShortcutId,
                                     {{u"description"_s, u"显示或隐藏凡特睿"_s},
                                      {u"preferred_trigger"_s, portalTrigger(key_)}}}};
    // The empty string is the parent window argument; the session handle goes as an object path.
    request(Step::BindShortcuts, u"BindShortcuts"_s,
            {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString()}, {});
}

void PortalShortcut::request(Step step, const QString& method, QVariantList arguments, QVariantMap options) {
    stopListening();
    // The portal answers at a path made of our name on the bus and the token we give.
    const QString token = u"vantrel%1"_s.arg(++requests_);
    // The unique name without its leading colon and with dots as underscores: ":1.42" gives
    // ".../request/1_42/vantrel3".
    QString sender = bus_.baseService().mid(1);
    sender.replace(u'.', u'_');
    requestPath_ = u"/org/freedesktop/portal/desktop/request/%1/%2"_s.arg(sender, token);
    step_ = step;
    // Connected before the call is sent, so a Response that comes before the method reply is still
    // received.
    bus_.connect(kService, requestPath_, kRequest, u"Response"_s, this, SLOT(responded(uint, QVariantMap)));

    options.insert(u"handle_token"_s, token);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kObject, kInterface, method);
    call.setArguments(arguments << options);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // An error counts only while step_ is still this step. If a later request has replaced it, or
    // the Response has already reset it to None, a late error is ignored.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, step](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (call->isError() && step_ == step) {
            stopListening();
            answered_({});
        }
    });
}

void PortalShortcut::close() {
    stopListening();
    if (session_.isEmpty()) return;
    // Close is sent without waiting for its reply; the handle is cleared either way.
    bus_.asyncCall(QDBusMessage::createMethodCall(kService, session_, u"org.freedesktop.portal.Session"_s, u"Close"_s));
    session_.clear();
}

void PortalShortcut::stopListening() {
    if (!requestPath_.isEmpty())
        bus_.disconnect(kService, requestPath_, kRequest, u"Response"_s, this, SLOT(responded(uint, QVariantMap)));
    requestPath_.clear();
    step_ = Step::None;
}

void PortalShortcut::responded(uint code, const QVariantMap& results) {
    // Saved first because stopListening() resets step_ to None.
    const Step step = step_;
    stopListening();
    if (code != 0) {
        answered_({});
        return;
    }
    if (step == Step::CreateSession) {
        session_ = results.value(u"session_handle"_s).toString();
        // Handles the session handle whether it arrives as a string or as an object path.
        if (session_.isEmpty()) session_ = results.value(u"session_handle"_s).value<QDBusObjectPath>().path();
        bindShortcuts();
        return;
    }
    QList<PortalEntry> bound;
    // The list arrives as a QDBusArgument and is read with operator>>; without the key the list
    // stays empty and the loop below finds nothing.
    results.value(u"shortcuts"_s).value<QDBusArgument>() >> bound;
    for (const PortalEntry& shortcut : bound)
        if (shortcut.id == kShortcutId) {
            const QString trigger = shortcut.properties.value(u"trigger_description"_s).toString();
            // With no trigger_description, the answer falls back to the trigger this code asked
            // for.
            answered_(trigger.isEmpty() ? portalTrigger(key_) : trigger);
            return;
        }
    answered_({});
}

// Activated(o session_handle, s shortcut_id, t timestamp, a{sv} options)
void PortalShortcut::activated(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    // Needs both the session handle and the shortcut id, so a press from another session or
    // another shortcut does nothing.
    if (arguments.size() >= 2 && arguments[0].value<QDBusObjectPath>().path() == session_ &&
        arguments[1].toString() == kShortcutId)
        pressed_();
}

QString portalTrigger(QKeyCombination key) {
    return acceleratorText(key, {u"CTRL+"_s, u"ALT+"_s, u"SHIFT+"_s, u"LOGO+"_s});
}
