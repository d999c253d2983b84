// The key that summons the window: which key is taken and the fallback when the desktop
// refuses it, what a press does in each state of the window, the key's place in data.ini,
// and the X11 grab against a private X server.

#include "window/summon_key.h"
#include "platform/xcb_hotkey.h"
#include "store/hotkey_setting.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xcb/xcb_keysyms.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// kAltSpace is the default key itself, but the expected status tips below spell it out as
// Alt+Space, so they must change if kDefaultHotKey does.
const QKeyCombination kAltSpace = kDefaultHotKey;
const QKeyCombination kMetaV{Qt::MetaModifier, Qt::Key_V};

} // namespace

// Each case sets which keys the fake port refuses and checks which key ends up held and the order
// in which keys were asked for. For example, in "both held" the port is asked for Alt+Space and
// then Ctrl+Alt+Space, refuses both, and nothing is active.
TEST(SummonKey, TakesTheWantedKeyOrFallsBack) {
    // usable is whether the port allows grabs at all, and taken lists the keys it refuses. tried
    // is the expected sequence of grab requests, and active is the key SummonKey reports
    // afterwards.
    struct Case {
        const char* name;
        bool usable;
        QList<QKeyCombination> taken;
        QKeyCombination wanted;
        std::optional<QKeyCombination> active;
        QList<QKeyCombination> tried;
        QString statusTip;
    };
    const Case cases[] = {
        {"free", true, {}, kAltSpace, kAltSpace, {kAltSpace}, u"按 Alt+Space 显示或隐藏凡特睿（由 X11 键盘抓取）"_s},
        {"held by the window manager", true, {kAltSpace}, kAltSpace, kFallbackHotKey,
         {kAltSpace, kFallbackHotKey}, u"按 Ctrl+Alt+Space 显示或隐藏凡特睿（由 X11 键盘抓取）"_s},
        {"own key free", true, {kAltSpace}, kMetaV, kMetaV, {kMetaV}, u"按 Meta+V 显示或隐藏凡特睿（由 X11 键盘抓取）"_s},
        {"both held", true, {kAltSpace, kFallbackHotKey}, kAltSpace, std::nullopt,
         {kAltSpace, kFallbackHotKey}, u"全局热键已被其他程序占用"_s},
        {"fallback wanted and held", true, {kFallbackHotKey}, kFallbackHotKey, std::nullopt,
         {kFallbackHotKey}, u"全局热键已被其他程序占用"_s},
        {"no grabs on this desktop", false, {}, kAltSpace, std::nullopt, {},
         u"此桌面不让程序登记全局快捷键：请在桌面设置中为命令 vantrel --toggle 绑定快捷键"_s},
    };
    // Each case gets a fresh fake port and SummonKey, so grabs and tries from one case never leak
    // into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHotKey port;
        port.usable = c.usable;
        port.taken = c.taken;
        SummonKey key(port);
        key.start(c.wanted);
        EXPECT_EQ(key.active(), c.active);
        // What the port still holds must equal what SummonKey reports, so a refused wanted key is
        // not left held once the fallback is taken.
        EXPECT_EQ(port.held, c.active);
        // The fallback is asked for only after the default key is refused. A wanted key of Meta+V
        // that is free, or a wanted fallback that is refused, leads to a single try.
        EXPECT_EQ(port.tried, c.tried);
        EXPECT_EQ(key.statusTip(), c.statusTip);
    }
}

// In this table a portal always leads to Portal. GNOME without a portal leads to DesktopShortcut.
// X11 leads to Grab only when the session has no Wayland, as the XWayland sway case shows.
TEST(SummonKey, ChoosesTheWayTheSessionAllows) {
    struct Case {
        const char* name;
        DesktopSession session;
        HotKeyWay way;
    };
    const Case cases[] = {
        {"X11, plain window manager", {.x11 = true}, HotKeyWay::Grab},
        {"GNOME on X11", {.x11 = true, .gnome = true}, HotKeyWay::DesktopShortcut},
        {"GNOME on Wayland, no portal", {.x11 = true, .wayland = true, .gnome = true}, HotKeyWay::DesktopShortcut},
        {"GNOME on Wayland with the portal", {.x11 = true, .wayland = true, .gnome = true, .portal = true},
         HotKeyWay::Portal},
        {"KDE on Wayland with the portal", {.x11 = true, .wayland = true, .portal = true}, HotKeyWay::Portal},
        {"KDE on Wayland, natively", {.wayland = true, .portal = true}, HotKeyWay::Portal},
        {"sway through XWayland", {.x11 = true, .wayland = true}, HotKeyWay::Command},
        {"sway, natively", {.wayland = true}, HotKeyWay::Command},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hotKeyWay(c.session), c.way);
    }
}

// With the portal way, start only asks. The result arrives later through port.answered, and
// onChange reports it.
TEST(SummonKey, ThePortalsAnswerIsWhatIsShown) {
    FakeHotKey port;
    port.wayHere = HotKeyWay::Portal;
    SummonKey key(port);
    int changes = 0;
    key.onChange([&changes] { ++changes; });

    key.start(kAltSpace);
    EXPECT_TRUE(key.waiting());
    EXPECT_EQ(key.statusTip(), u"全局快捷键 Alt+Space 等待桌面确认"_s);
    // The desktop let the user pick another key: that one is shown.
    port.answered(u"Ctrl+Shift+F12"_s);
    // One answer leads to exactly one change callback.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(key.waiting());
    EXPECT_EQ(key.statusTip(), u"按 Ctrl+Shift+F12 显示或隐藏凡特睿（由桌面的全局快捷键服务登记）"_s);

    // An empty answer means the desktop refused. tried keeps growing across starts, which is why
    // it holds both keys here.
    key.start(kMetaV, true);
    port.answered({});
    EXPECT_EQ(key.active(), std::nullopt);
    EXPECT_EQ(key.statusTip(), u"桌面未接受全局快捷键"_s);
    EXPECT_EQ(port.tried, (QList<QKeyCombination>{kAltSpace, kMetaV}));   // no fallback asked for
}

// The shortcut is written into the desktop settings only when an earlier run kept it or the second
// argument of start asks for it. Otherwise the tip points at the menu.
TEST(SummonKey, GnomesShortcutIsWrittenOnlyWhenAskedOrKept) {
    struct Case {
        const char* name;
        bool kept, asked;
        std::optional<QKeyCombination> active;
        QString statusTip;
    };
    const Case cases[] = {
        {"never asked", false, false, std::nullopt, u"可在菜单“全局快捷键…”中把快捷键加入 GNOME 键盘设置"_s},
        {"kept from an earlier run", true, false, kAltSpace,
         u"按 Alt+Space 显示或隐藏凡特睿（作为 GNOME 键盘设置中的自定义快捷键）"_s},
        {"chosen in the dialog", false, true, kAltSpace,
         u"按 Alt+Space 显示或隐藏凡特睿（作为 GNOME 键盘设置中的自定义快捷键）"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHotKey port;
        port.wayHere = HotKeyWay::DesktopShortcut;
        port.keptHere = c.kept;
        SummonKey key(port);
        key.start(kAltSpace, c.asked);
        EXPECT_EQ(port.held, c.active);
        EXPECT_EQ(key.statusTip(), c.statusTip);
        // Turned off: the shortcut is removed.
        key.start(std::nullopt, true);
        EXPECT_EQ(port.releases, 1);
        EXPECT_EQ(port.held, std::nullopt);
        EXPECT_EQ(key.statusTip(), u"全局快捷键已关闭"_s);
    }
}

// In this table only a window that is visible, active and not behind the screen edge is hidden.
// Every other state brings it forward.
TEST(SummonKey, HidesOnlyTheWindowInUse) {
    struct Case {
        const char* name;
        WindowLook look;
        SummonAction action;
    };
    const Case cases[] = {
        {"active", {.visible = true, .active = true}, SummonAction::Hide},
        {"in the tray", {}, SummonAction::Show},
        {"minimised", {.visible = true, .minimized = true}, SummonAction::Show},
        {"behind other windows", {.visible = true}, SummonAction::Show},
        {"behind the screen edge", {.visible = true, .active = true, .behindEdge = true}, SummonAction::Show},
        {"behind the edge, inactive", {.visible = true, .behindEdge = true}, SummonAction::Show},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(summonAction(c.look), c.action);
    }
}

// Section and key names match regardless of case. The value must be one chord with a modifier
// other than Shift, and anything else falls back to Alt+Space, while "off" turns the key off.
TEST(HotKeySetting, ReadsItsOwnSectionAndFallsBackToAltSpace) {
    struct Case {
        QByteArray ini;
        std::optional<QKeyCombination> key;
    };
    const Case cases[] = {
        {"", kAltSpace},
        {"[hotkey]\r\nsummon=Ctrl+Shift+K\r\n", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_K)},
        {"[HOTKEY]\r\nSUMMON=meta+v\r\n", kMetaV},
        {"[hotkey]\r\nsummon=Alt+F2\r\n", QKeyCombination(Qt::AltModifier, Qt::Key_F2)},
        // No modifier, two chords, nonsense, nothing: the default.
        {"[hotkey]\r\nsummon=K\r\n", kAltSpace},
        {"[hotkey]\r\nsummon=Shift+K\r\n", kAltSpace},
        {"[hotkey]\r\nsummon=Ctrl+K, Ctrl+L\r\n", kAltSpace},
        {"[hotkey]\r\nsummon=Alt+Nokey\r\n", kAltSpace},
        {"[hotkey]\r\nsummon=\r\n", kAltSpace},
        // Turned off by the user.
        {"[hotkey]\r\nsummon=off\r\n", std::nullopt},
        // The key of another section is not this one.
        {"[set]\r\nsummon=Ctrl+K\r\n", kAltSpace},
    };
    // One file is rewritten and reopened for each case, so each read sees only that case's text.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"data.ini"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        writeFile(path, c.ini);
        SettingsFile file(path);
        EXPECT_EQ(readHotKey(file), c.key);
    }
}

// writeHotKey reports whether the stored value changed. A new section is appended after the
// existing text, and other sections and comment lines keep their bytes and CRLF endings.
TEST(HotKeySetting, WritesItsSectionWithoutTouchingTheOthers) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"data.ini"_s);
    const QByteArray before = "[set]\r\ntoumingdu=200\r\n; own note\r\n[main]\r\nshow_1=1\r\n";
    writeFile(path, before);
    SettingsFile file(path);
    EXPECT_TRUE(writeHotKey(file, kFallbackHotKey));
    // The change reaches the disk only on commit.
    file.commit();
    EXPECT_EQ(readFile(path), before + "[hotkey]\r\nsummon=Ctrl+Alt+Space\r\n");

    SettingsFile again(path);
    EXPECT_EQ(readHotKey(again), kFallbackHotKey);
    // Writing the value already stored changes nothing and returns false.
    EXPECT_FALSE(writeHotKey(again, kFallbackHotKey));
    EXPECT_TRUE(writeHotKey(again, kAltSpace));
    again.commit();
    EXPECT_EQ(readFile(path), before + "[hotkey]\r\nsummon=Alt+Space\r\n");
}

// An X server of the test's own, so that no grab ever touches the user's display.
class PrivateXServer : public testing::Test {
protected:
    // Skips when Xvfb is missing rather than failing, so machines without it still run the other
    // tests.
    void SetUp() override {
        if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
        // -displayfd: the server picks a free display and writes its number to stdout.
        server.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s, u"-screen"_s,
                                 u"0"_s, u"64x64x24"_s});
        ASSERT_TRUE(server.waitForReadyRead(30000)) << "Xvfb did not start";
        // Xvfb writes only the display number, and the colon turns it into a display name.
        display = ":" + server.readLine().trimmed();
        // There are two clients on the same server: one plays the window manager, the other is the
        // program's own connection.
        windowManager = connect();
        ours = connect();
    }
    // Both connections are closed before the server is stopped. Either may be null if SetUp
    // skipped or failed early.
    void TearDown() override {
        for (xcb_connection_t* connection : {windowManager, ours})
            if (connection) xcb_disconnect(connection);
        server.terminate();
        server.waitForFinished();
    }

    xcb_connection_t* connect() {
        xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
        // EXPECT rather than ASSERT, so a failed connection is reported but still returned to the
        // caller.
        EXPECT_EQ(xcb_connection_has_error(connection), 0);
        return connection;
    }
    // One round trip: the server has handled everything the client sent before. Requests
    // of two clients reach the server in no set order otherwise.
    static void sync(xcb_connection_t* connection) {
        // Asking for the input focus forces a reply, and the reply is freed unread.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(ours)).data->root; }
    // Looks up the keycode mapped to the space keysym and returns 0 when there is none. Only the
    // first of several codes is used.
    xcb_keycode_t spaceKey() const {
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(ours);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, ' ');
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
        return code;
    }
    // Whether another client may take the key now, as the window manager would try.
    bool othersMayGrab(uint16_t modifiers) {
        sync(ours);
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(windowManager, 0, root(), modifiers, spaceKey(),
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* error = xcb_request_check(windowManager, cookie);
        std::free(error);
        if (!error) xcb_ungrab_key(windowManager, spaceKey(), root(), modifiers);
        return !error;
    }
    // The event is built locally and handed straight to handle; it never goes through the server.
    // state is Mod1, the Alt modifier.
    xcb_key_press_event_t keyEvent(uint8_t type, xcb_window_t window, xcb_timestamp_t time) const {
        xcb_key_press_event_t event{};
        event.response_type = type;
        event.time = time;
        event.detail = spaceKey();
        event.event = window;
        event.root = root();
        event.state = XCB_MOD_MASK_1;
        return event;
    }

    QProcess server;
    QByteArray display;
    xcb_connection_t* windowManager = nullptr;
    xcb_connection_t* ours = nullptr;
};

// A conflict in a single lock state is enough for the default key to count as taken.
TEST_F(PrivateXServer, FallsBackWhenTheWindowManagerHoldsAltSpace) {
    // The window manager holds Alt+Space, with Num Lock on only.
    xcb_grab_key(windowManager, 0, root(), XCB_MOD_MASK_1 | XCB_MOD_MASK_2, spaceKey(),
                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    sync(windowManager);

    {
        XcbHotKey port(ours);
        SummonKey key(port);
        key.start(kAltSpace);
        ASSERT_EQ(key.active(), kFallbackHotKey);
        // The refused key is given back whole; the fallback is held in every lock state.
        EXPECT_TRUE(othersMayGrab(XCB_MOD_MASK_1));
        // No lock, Caps Lock and Num Lock: the fallback has to be held in each, or the key would
        // stop working whenever a lock is on.
        for (uint16_t lock : std::initializer_list<uint16_t>{0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2})
            EXPECT_FALSE(othersMayGrab(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | lock)) << lock;
    }
    // Gone with the program.
    EXPECT_TRUE(othersMayGrab(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
}

// Auto-repeat arrives either as repeated presses or as a release and a press with the same
// timestamp. Neither counts as a new press; only a press after a real release does.
TEST_F(PrivateXServer, HoldingTheKeyIsOnePress) {
    XcbHotKey port(ours);
    int presses = 0;
    port.onPress([&presses] { ++presses; });
    ASSERT_TRUE(port.grab(kAltSpace));

    const struct {
        uint8_t type;
        xcb_timestamp_t time;
        bool onRoot;
        bool handled;
        int presses;
    } steps[] = {
        {XCB_KEY_PRESS, 100, true, true, 1},
        {XCB_KEY_PRESS, 130, true, true, 1},      // repeating as presses alone
        {XCB_KEY_RELEASE, 160, true, true, 1},    // repeating as release and press at once
        {XCB_KEY_PRESS, 160, true, true, 1},
        {XCB_KEY_RELEASE, 190, true, true, 1},
        {XCB_KEY_PRESS, 250, false, false, 1},    // Space typed into a window, not the grab
        {XCB_KEY_PRESS, 300, true, true, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.time);
        // root()+1 stands for any window other than the root, where a typed Space is not the
        // grab's key.
        const xcb_key_press_event_t event = keyEvent(step.type, step.onRoot ? root() : root() + 1, step.time);
        // handle returns true only for events that belong to the grab.
        EXPECT_EQ(port.handle(reinterpret_cast<const xcb_generic_event_t*>(&event)), step.handled);
        EXPECT_EQ(presses, step.presses);
    }

    // After release, the same press is no longer taken, and the key is free for others.
    port.release();
    const xcb_key_press_event_t event = keyEvent(XCB_KEY_PRESS, root(), 400);
    EXPECT_FALSE(port.handle(reinterpret_cast<const xcb_generic_event_t*>(&event)));
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(othersMayGrab(XCB_MOD_MASK_1));
}
