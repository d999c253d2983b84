// The summoning key on the desktops that keep keys to themselves: the GlobalShortcuts portal
// (a fake one on a private bus) summoning the window, GNOME's custom shortcut in a private
// settings store, and the dialog that chooses the key.

#include "platform/desktop_hotkey.h"
#include "platform/gnome_shortcut.h"
#include "platform/portal_shortcut.h"
#include "support/fakes.h"
#include "support/private_bus.h"
#include "window/edge_dock.h"
#include "window/hotkey_dialog.h"
#include "window/summon_key.h"
#include "window/tray_menu.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The bus name, object path and interface of the freedesktop GlobalShortcuts portal, which
// FakePortal stands in for.
const QString kPortal = u"org.freedesktop.portal.Desktop"_s;
const QString kDesktop = u"/org/freedesktop/portal/desktop"_s;
const QString kShortcuts = u"org.freedesktop.portal.GlobalShortcuts"_s;

// The portal as a desktop runs it: it records what it is asked and answers each request
// with a Response at the request's path; the desktop's user picks `trigger`.
class FakePortal : public QDBusVirtualObject {
public:
    // Introspection is left empty, since clients here call methods by name.
    QString introspect(const QString&) const override { return {}; }
    // The mutex guards state shared with activate, calls and bound, which the test thread calls.
    // Every member name is logged before it is handled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QMutexLocker lock(&mutex_);
        calls_ << message.member();
        const QList<QVariant> arguments = message.arguments();
        // Any Get, whatever property it asks for, is answered with the variant uint 1.
        if (message.member() == u"Get"_s) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
            return true;
        }
        if (message.member() == u"Close"_s) {
            connection.send(message.createReply());
            return true;
        }
        // For the remaining methods, the options map is the last argument, and its handle_token
        // names the request object.
        const QVariantMap options = qdbus_cast<QVariantMap>(arguments.last());
        // The request path uses the caller's unique bus name without the leading ':' and with dots
        // turned into underscores. For example, ":1.42" becomes "1_42", followed by the token.
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString request = u"/org/freedesktop/portal/desktop/request/%1/%2"_s.arg(
            sender, options.value(u"handle_token"_s).toString());
        // The method reply carries the request path, and the Response signal follows from that
        // path.
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QVariantMap results;
        // The session path is built the same way from session_handle_token. It is kept so that
        // Activated and the test can name it.
        if (message.member() == u"CreateSession"_s) {
            session_ = u"/org/freedesktop/portal/desktop/session/%1/%2"_s.arg(
                sender, options.value(u"session_handle_token"_s).toString());
            results.insert(u"session_handle"_s, session_);
        } else {
            bound_ = qdbus_cast<QList<PortalEntry>>(arguments.at(1));
            boundIn_ = qdbus_cast<QDBusObjectPath>(arguments.at(0)).path();
            QList<PortalEntry> answer = bound_;
            for (PortalEntry& entry : answer) entry.properties.insert(u"trigger_description"_s, trigger);
            results.insert(u"shortcuts"_s, QVariant::fromValue(answer));
        }
        QDBusMessage response = QDBusMessage::createSignal(request, u"org.freedesktop.portal.Request"_s, u"Response"_s);
        // Response code 0, with the results map built above.
        response << uint(0) << results;
        connection.send(response);
        return true;
    }

    // The desktop reports a press of `id`.
    void activate(const QDBusConnection& connection, const QString& id) {
        // Activated carries the session from CreateSession, the shortcut id, a zero timestamp and
        // empty options.
        QMutexLocker lock(&mutex_);
        QDBusMessage signal = QDBusMessage::createSignal(kDesktop, kShortcuts, u"Activated"_s);
        signal << QVariant::fromValue(QDBusObjectPath(session_)) << id << qulonglong(0) << QVariantMap();
        connection.send(signal);
    }
    QStringList calls() {
        QMutexLocker lock(&mutex_);
        return calls_;
    }
    // Returns the bound list and writes the session it was bound in through session, which must
    // not be null.
    QList<PortalEntry> bound(QString* session) {
        QMutexLocker lock(&mutex_);
        *session = boundIn_;
        return bound_;
    }

    // The trigger the fake user picks. The test expects it in the status tip instead of the key
    // that was asked for.
    const QString trigger = u"Ctrl+Alt+K"_s;

private:
    QMutex mutex_;
    QStringList calls_;
    QString session_, boundIn_;
    QList<PortalEntry> bound_;
};

} // namespace

// A private dbus-daemon with two named connections: "fake-portal" owns the portal name and carries
// FakePortal on a thread of its own, and "portal-client" is what the code under test uses.
class PortalTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        // Registering PortalEntry and its list lets qdbus_cast and QVariant::fromValue marshal
        // them.
        qDBusRegisterMetaType<PortalEntry>();
        qDBusRegisterMetaType<QList<PortalEntry>>();
        service = QDBusConnection::connectToBus(bus.address(), u"fake-portal"_s);
        portal.moveToThread(&thread);
        thread.start();
        // SubPath makes paths below the desktop path, such as the session path that Close is sent
        // to, reach the same object.
        ASSERT_TRUE(service.registerVirtualObject(kDesktop, &portal, QDBusConnection::SubPath));
        ASSERT_TRUE(service.registerService(kPortal));
        client = QDBusConnection::connectToBus(bus.address(), u"portal-client"_s);
        ASSERT_TRUE(client.isConnected());
    }
    // Both named connections are dropped before the thread stops. connectToBus would otherwise
    // hand the next test the same connections.
    void TearDown() override {
        QDBusConnection::disconnectFromBus(u"portal-client"_s);
        QDBusConnection::disconnectFromBus(u"fake-portal"_s);
        thread.quit();
        thread.wait();
    }

    PrivateBus bus;
    QThread thread;
    FakePortal portal;
    // QDBusConnection has no default constructor. A connection with an empty name holds the place
    // until SetUp connects.
    QDBusConnection service{QString()};
    QDBusConnection client{QString()};
};

// The key is bound through Get, CreateSession and BindShortcuts. Each Activated for "summon" then
// flips the window, shown first and hidden next.
TEST_F(PortalTest, BindsTheKeyAndTheWindowTogglesOnActivated) {
    EXPECT_TRUE(PortalShortcut::offered(client));
    QWidget window;
    QWidget strip(&window);
    AppSettings settings;
    FakeWindowServices services;
    EdgeDock dock(window, strip, settings, services);
    dock.settled();

    // The portal way over the client connection, with no command.
    DesktopHotKey port(HotKeyWay::Portal, client, {});
    port.onPress([&dock] { dock.summon(); });
    SummonKey key(port);
    key.start(QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Space));
    // start talks to the portal asynchronously, and waiting() stays true until the BindShortcuts
    // Response has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&key] { return !key.waiting(); }, 10000)) << "the portal never answered";

    // The desktop's choice is what is shown.
    EXPECT_EQ(key.statusTip(), u"按 Ctrl+Alt+K 显示或隐藏凡特睿（由桌面的全局快捷键服务登记）"_s);
    QString session;
    const QList<PortalEntry> bound = portal.bound(&session);
    ASSERT_EQ(bound.size(), 1);
    EXPECT_EQ(bound[0].id, u"summon"_s);
    EXPECT_EQ(bound[0].properties.value(u"description"_s).toString(), u"显示或隐藏凡特睿"_s);
    // The requested Ctrl+Alt+Space is sent in the portal's text form, with upper-case modifiers
    // and a lower-case key name.
    EXPECT_EQ(bound[0].properties.value(u"preferred_trigger"_s).toString(), u"CTRL+ALT+space"_s);
    EXPECT_TRUE(session.startsWith(u"/org/freedesktop/portal/desktop/session/"_s)) << session.toStdString();
    // The calls are checked in exact order, with nothing extra between them.
    EXPECT_EQ(portal.calls(), (QStringList{u"Get"_s, u"CreateSession"_s, u"BindShortcuts"_s}));

    // Another program's shortcut in the same portal does nothing here.
    portal.activate(service, u"other"_s);
    portal.activate(service, u"summon"_s);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.isVisible(); }, 10000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    portal.activate(service, u"summon"_s);
    // A second press of the same id hides the window again.
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.isVisible(); }, 10000));

    // Turned off: the session is closed, and the desktop forgets the shortcut.
    key.start(std::nullopt);
    // Close must be the last call the portal saw.
    EXPECT_TRUE(QTest::qWaitFor([this] { return portal.calls().endsWith(u"Close"_s); }, 10000));
}

// GNOME's settings in a keyfile of the test's own, never the user's.
class GnomeSettingsTest : public testing::Test {
protected:
    // With the keyfile backend under a temporary XDG_CONFIG_HOME, gsettings in this process and in
    // the children started later writes only into the test's folder. Both are set before offered()
    // is asked.
    void SetUp() override {
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        if (!GnomeShortcut::offered()) GTEST_SKIP() << "gsettings or gnome-settings-daemon-common is not installed";
    }
    void TearDown() override {
        qunsetenv("GSETTINGS_BACKEND");
        qunsetenv("XDG_CONFIG_HOME");
    }
    // Runs the gsettings tool and returns its trimmed output in GVariant text, with strings in
    // single quotes.
    static QString gsettings(const QStringList& arguments) {
        QProcess process;
        process.start(u"gsettings"_s, arguments);
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    // The schema:path form addresses one custom entry by name under the shared list.
    static QString entry(const QString& name) {
        return u"org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/%1/"_s.arg(name);
    }

    QTemporaryDir config;
    const QString list = u"org.gnome.settings-daemon.plugins.media-keys"_s;
    // user is an entry the test seeds beforehand; ours is the path the grab is expected to add.
    const QString user = u"'/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/'"_s;
    const QString ours = u"'/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/vantrel/'"_s;
};

// A user entry is seeded. grab must append ours beside it, a second grab rewrites ours in place,
// and release removes only ours.
TEST_F(GnomeSettingsTest, WritesAndRemovesOnlyItsOwnShortcut) {
    // The user's own shortcut, there before.
    gsettings({u"set"_s, list, u"custom-keybindings"_s, u'[' + user + u']'});
    for (const auto& [field, value] : {std::pair{u"name"_s, u"'终端'"_s}, {u"command"_s, u"'gnome-terminal'"_s},
                                       {u"binding"_s, u"'<Super>t'"_s}})
        gsettings({u"set"_s, entry(u"custom0"_s), field, value});

    // The command is stored as given, with spaces and quotes. Because it contains single quotes,
    // gsettings prints it in double quotes.
    DesktopHotKey port(HotKeyWay::DesktopShortcut, QDBusConnection(QString()), u"'/opt/My Apps/vantrel' --toggle"_s);
    EXPECT_FALSE(port.kept());
    ASSERT_TRUE(port.grab(QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Space)));
    EXPECT_TRUE(port.kept());
    EXPECT_EQ(gsettings({u"get"_s, list, u"custom-keybindings"_s}), u'[' + user + u", "_s + ours + u']');
    EXPECT_EQ(gsettings({u"get"_s, entry(u"vantrel"_s), u"name"_s}), u"'凡特睿 (Vantrel)'"_s);
    EXPECT_EQ(gsettings({u"get"_s, entry(u"vantrel"_s), u"command"_s}), uR"("'/opt/My Apps/vantrel' --toggle")"_s);
    // Qt's Control and Alt become GNOME's <Control><Alt>, and the key is lower case. Meta below
    // becomes <Super>.
    EXPECT_EQ(gsettings({u"get"_s, entry(u"vantrel"_s), u"binding"_s}), u"'<Control><Alt>space'"_s);

    // Another key rewrites it in place.
    ASSERT_TRUE(port.grab(QKeyCombination(Qt::MetaModifier, Qt::Key_V)));
    EXPECT_EQ(gsettings({u"get"_s, list, u"custom-keybindings"_s}), u'[' + user + u", "_s + ours + u']');
    EXPECT_EQ(gsettings({u"get"_s, entry(u"vantrel"_s), u"binding"_s}), u"'<Super>v'"_s);

    // Off: ours is gone, the user's is as it was.
    port.release();
    EXPECT_FALSE(port.kept());
    EXPECT_EQ(gsettings({u"get"_s, list, u"custom-keybindings"_s}), u'[' + user + u']');
    // Read after release, the entry gives an empty string.
    EXPECT_EQ(gsettings({u"get"_s, entry(u"vantrel"_s), u"command"_s}), u"''"_s);
    EXPECT_EQ(gsettings({u"get"_s, entry(u"custom0"_s), u"name"_s}), u"'终端'"_s);
    EXPECT_EQ(gsettings({u"get"_s, entry(u"custom0"_s), u"binding"_s}), u"'<Super>t'"_s);
}

// Apply with Ctrl+Shift+K emits that key. Shift+K alone is refused with a message and emits
// nothing. Unchecking keyOn and applying emits nullopt, so two signals in all.
TEST(HotKeyDialog, RecordsTheKeyOrTurnsItOff) {
    FakeHotKey port;
    SummonKey key(port);
    key.start(kFallbackHotKey);
    HotKeyDialog dialog(key, kFallbackHotKey, nullptr);
    QSignalSpy applied(&dialog, &HotKeyDialog::applied);
    auto* edit = dialog.findChild<QKeySequenceEdit*>(u"keyEdit"_s);
    auto* apply = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply);
    // FakeHotKey reports the X11 way, and while a way works there is no copy button.
    EXPECT_EQ(dialog.findChild<QLabel*>(u"wayLabel"_s)->text(), u"登记方式：由 X11 键盘抓取"_s);
    EXPECT_EQ(dialog.findChild<QPushButton*>(u"copyButton"_s), nullptr);

    // Cleared first, so the edit holds only the key clicked next.
    edit->clear();
    QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    apply->click();
    // A key without Ctrl, Alt or Meta is refused.
    edit->clear();
    QTest::keyClick(edit, Qt::Key_K, Qt::ShiftModifier);
    apply->click();
    EXPECT_EQ(dialog.findChild<QLabel*>(u"stateLabel"_s)->text(), u"组合键须含 Ctrl、Alt 或 Win"_s);
    dialog.findChild<QCheckBox*>(u"keyOn"_s)->setChecked(false);
    apply->click();
    ASSERT_EQ(applied.size(), 2);
    EXPECT_EQ(applied[0][0].value<std::optional<QKeyCombination>>(),
              QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_K));
    EXPECT_EQ(applied[1][0].value<std::optional<QKeyCombination>>(), std::nullopt);
}

// When the port is not usable, the dialog offers a button that copies the toggle command to the
// clipboard and explains the situation in the state label.
TEST(HotKeyDialog, OffersTheCommandWhereNoWayWorks) {
    FakeHotKey port;
    port.usable = false;
    SummonKey key(port);
    key.start(kFallbackHotKey);
    HotKeyDialog dialog(key, kFallbackHotKey, nullptr);
    dialog.findChild<QPushButton*>(u"copyButton"_s)->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"vantrel --toggle"_s);
    EXPECT_EQ(dialog.findChild<QLabel*>(u"stateLabel"_s)->text(),
              u"现状：此桌面不让程序登记全局快捷键：请在桌面设置中为命令 vantrel --toggle 绑定快捷键"_s);
}

// Natively on Wayland, under a headless weston of the test's own: the window shows, and
// the items Wayland forbids a client are off with their reason. The checks run in a second
// run of this test binary on the Wayland platform (WaylandWindow.RunsNatively below).
TEST(WaylandWindow, StartsUnderAHeadlessCompositor) {
    const QString weston = QStandardPaths::findExecutable(u"weston"_s);
    if (weston.isEmpty()) GTEST_SKIP() << "weston is not installed";
    QTemporaryDir runtime;
    // weston gets an owner-only runtime folder of its own, and creates its socket inside it.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    QProcess compositor;
    compositor.setProcessEnvironment(environment);
    // The headless backend needs no display. The socket name is polled for up to 20 s before going
    // on.
    compositor.start(weston, {u"--backend=headless-backend.so"_s, u"--socket=vantrel-test"_s, u"--idle-time=0"_s});
    ASSERT_TRUE(compositor.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&runtime] { return QFile::exists(runtime.filePath(u"vantrel-test"_s)); }, 20000))
        << "weston did not start: " << compositor.readAllStandardError().toStdString();

    environment.insert(u"WAYLAND_DISPLAY"_s, u"vantrel-test"_s);
    environment.insert(u"VANTREL_WAYLAND_CHECKS"_s, u"1"_s);
    QProcess checks;
    checks.setProcessEnvironment(environment);
    // Reruns this test binary on the wayland platform, limited to RunsNatively.
    // VANTREL_WAYLAND_CHECKS is what stops that test from skipping.
    checks.start(QCoreApplication::applicationFilePath(), {u"-platform"_s, u"wayland"_s, u"--gtest_filter=WaylandWindow.RunsNatively"_s});
    const bool finished = checks.waitForFinished(120000);
    const QString output = QString::fromUtf8(checks.readAllStandardOutput() + checks.readAllStandardError());
    // The compositor is stopped before any ASSERT, so a failed run does not leave weston behind.
    compositor.terminate();
    compositor.waitForFinished();
    ASSERT_TRUE(finished) << output.toStdString();
    // A missing wayland platform plugin skips the test rather than failing it.
    if (output.contains(u"Could not find the Qt platform plugin \"wayland\""_s))
        GTEST_SKIP() << "qt6-wayland is not installed";
    EXPECT_EQ(checks.exitCode(), 0) << output.toStdString();
    // Requiring one passed test catches the child skipping, which would still exit 0.
    EXPECT_TRUE(output.contains(u"[  PASSED  ] 1 test"_s)) << output.toStdString();
}

TEST(WaylandWindow, RunsNatively) {
    // Runs only when launched by StartsUnderAHeadlessCompositor with the variable set.
    if (qEnvironmentVariableIsEmpty("VANTREL_WAYLAND_CHECKS")) GTEST_SKIP() << "run by StartsUnderAHeadlessCompositor";
    ASSERT_EQ(QGuiApplication::platformName(), u"wayland"_s);
    FakePlatform fake;
    Platform platform = fake.bundle();
    AppSettings settings;
    // yincang is 1 here, yet the checks below expect the strip hidden and the window left in
    // place.
    settings.yincang = 1;
    QWidget window;
    window.resize(224, 472);
    QWidget strip(&window);
    TrayMenu menu(window, platform, settings);
    EdgeDock dock(window, strip, settings, fake.windowServices);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    dock.settled();

    // The action with object name N6 must exist, be disabled and give its reason in the tooltip.
    auto* autoHide = window.findChild<QAction*>(u"N6"_s);
    ASSERT_NE(autoHide, nullptr);
    EXPECT_FALSE(autoHide->isEnabled());
    EXPECT_TRUE(autoHide->toolTip().startsWith(u"Wayland 不允许程序自行摆放窗口"_s));
    // Auto-hide stays off: no caption strip, the window where the compositor put it.
    EXPECT_FALSE(strip.isVisible());
    // A Leave sent by hand must neither hide the window nor bring up the strip.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&window, &leave);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(strip.isVisible());
}
