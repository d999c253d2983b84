/*
 * Chooses and drives the summoning key's mechanism. The session is probed only when way() is first
 * needed; hotKeyWay picks the way from what it finds, and setUp makes the one helper that way
 * uses, none for Command. grab and release call way() first so that the helper exists, then act
 * through whichever one is set.
 */
#include "platform/desktop_hotkey.h"

#include "platform/portal_shortcut.h"
#include "window/summon_key.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QGuiApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

DesktopSession currentSession() {
    DesktopSession session;
    session.x11 = QGuiApplication::platformName() == u"xcb"_s;
    session.wayland = qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Any colon-separated name counts, case aside, as in "ubuntu:GNOME"; the gsettings check runs
    // only when GNOME is named.
    session.gnome = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':').contains(u"GNOME"_s, Qt::CaseInsensitive) &&
                    GnomeShortcut::offered();
    // Without a session bus to find, none is started for the asking.
    const bool bus = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
                     QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + u"/bus"_s);
    session.portal = bus && PortalShortcut::offered(QDBusConnection::sessionBus());
    return session;
}

// The running program's path, quoted as GNOME's settings daemon parses a command line.
QString toggleCommand() {
    QString path = QCoreApplication::applicationFilePath();
    // Each single quote becomes '\'' (close, escaped quote, reopen): /opt/it's/app gives
    // '/opt/it'\''s/app' --toggle.
    path.replace(u'\'', u"'\\''"_s);
    return u"'%1' --toggle"_s.arg(path);
}

} // namespace

DesktopHotKey::DesktopHotKey() = default;

DesktopHotKey::DesktopHotKey(HotKeyWay way, const QDBusConnection& bus, const QString& command) {
    setUp(way, bus, command);
}

HotKeyWay DesktopHotKey::way() {
    // Probing happens once; a way handed to the constructor is already set and never replaced.
    if (!way_) setUp(hotKeyWay(currentSession()), QDBusConnection::sessionBus(), toggleCommand());
    return *way_;
}

void DesktopHotKey::setUp(HotKeyWay way, const QDBusConnection& bus, const QString& command) {
    way_ = way;
    switch (way) {
    case HotKeyWay::Portal:
        // Activations reach press() and the trigger string the portal hands back reaches
        // answered().
        portal_ = std::make_unique<PortalShortcut>(
            bus, [this] { press(); }, [this](const QString& trigger) { answered(trigger); });
        break;
    case HotKeyWay::DesktopShortcut: gnome_ = std::make_unique<GnomeShortcut>(command); break;
    case HotKeyWay::Grab:
        grab_ = std::make_unique<XcbHotKey>();
        grab_->onPress([this] { press(); });
        break;
    case HotKeyWay::Command: break;
    }
}

DesktopHotKey::~DesktopHotKey() = default;

bool DesktopHotKey::grab(QKeyCombination key) {
    way();
    if (portal_) portal_->bind(key);
    if (gnome_) return gnome_->write(key);
    if (grab_) return grab_->grab(key);
    // With a portal this reports true whatever binding yields; for Command, with no helper, it is
    // false.
    return portal_ != nullptr;
}

void DesktopHotKey::release() {
    way();
    if (portal_) portal_->close();
    if (gnome_) gnome_->remove();
    if (grab_) grab_->release();
}
