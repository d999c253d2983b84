#pragma once
// The summoning key through the desktop's GlobalShortcuts portal
// (org.freedesktop.portal.GlobalShortcuts): a session of our own, one shortcut bound in it
// with its Chinese description and the key we would like; the desktop may ask the user to
// confirm or pick another, and reports presses as Activated.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QKeyCombination>
#include <QObject>
#include <QVariantMap>

#include <functional>

class QDBusMessage;

// One shortcut as BindShortcuts takes it and its answer gives it back: (sa{sv}).
struct PortalEntry {
    QString id;
    QVariantMap properties;
};
Q_DECLARE_METATYPE(PortalEntry)
QDBusArgument& operator<<(QDBusArgument& argument, const PortalEntry& entry);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalEntry& entry);

class PortalShortcut : public QObject {
    Q_OBJECT
public:
    // Whether `bus` offers the portal's GlobalShortcuts interface, version 1 or later.
    static bool offered(const QDBusConnection& bus);

    // `pressed` runs on each Activated of our shortcut; `answered` with the key as the
    // desktop shows it once it bound it, with nothing when it refused.
    PortalShortcut(const QDBusConnection& bus, std::function<void()> pressed,
                   std::function<void(const QString&)> answered);

    // Binds `key` in a new session, closing the one before.
    void bind(QKeyCombination key);
    // Ends the session: the desktop forgets the shortcut.
    void close();

private Q_SLOTS:
    void responded(uint code, const QVariantMap& results);
    void activated(const QDBusMessage& message);

private:
    enum class Step { None, CreateSession, BindShortcuts };
    // Sends a portal request, first listening for its Response at the path it will have.
    void request(Step step, const QString& method, QVariantList arguments, QVariantMap options);
    void bindShortcuts();
    void stopListening();

    QDBusConnection bus_;
    std::function<void()> pressed_;
    std::function<void(const QString&)> answered_;
    Step step_ = Step::None;
    QString requestPath_;
    QString session_;
    QKeyCombination key_;
    int requests_ = 0;
};

// The key as the portal's preferred_trigger names it: "CTRL+ALT+space".
QString portalTrigger(QKeyCombination key);
