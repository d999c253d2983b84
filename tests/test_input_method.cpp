// Chinese typed through a real input method into the real program: fcitx5 with its pinyin
// engine, in an X server, a session bus and a home of the test's own. Pinyin typed on the
// window finds a slot by its Chinese name, the first syllable included; typed into the
// add-group prompt it becomes the new group's title.

#include "support/fixtures.h"
#include "support/private_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// One group holding pinyin, which every new input context starts with.
const char kProfile[] = "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=pinyin\n\n"
                        "[Groups/0/Items/0]\nName=pinyin\nLayout=\n\n[GroupOrder]\n0=Default\n";
const char kConfig[] = "[Behavior]\nActiveByDefault=True\n";

// What the program opens goes to this file instead of a browser.
const char kOpener[] = "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.log\"\n";

constexpr int kWaitMs = 30000;

class InputMethodTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"fcitx5", "Xvfb", "dbus-daemon", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (make deps installs it)";
        const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               u"/platforminputcontexts/libfcitx5platforminputcontextplugin.so"_s;
        ASSERT_TRUE(QFile::exists(plugin)) << "fcitx5-frontend-qt6 is missing: make deps installs it";

        const QDir root(home.path());
        for (const char* folder : {".config/fcitx5", "run", "bin", "portable/icons"}) root.mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(root.filePath(u"run"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(root.filePath(u".config/fcitx5/profile"_s), kProfile);
        writeFile(root.filePath(u".config/fcitx5/config"_s), kConfig);
        writeFile(root.filePath(u"bin/xdg-open"_s), kOpener);
        QFile::setPermissions(root.filePath(u"bin/xdg-open"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTREL_EXECUTABLE), program()));

        for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_IM_MODULE", "XMODIFIERS",
                                 "GTK_IM_MODULE", "SESSION_MANAGER"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(u"HOME"_s, home.path());
        environment.insert(u"XDG_CONFIG_HOME"_s, root.filePath(u".config"_s));
        environment.insert(u"XDG_DATA_HOME"_s, root.filePath(u".local/share"_s));
        environment.insert(u"XDG_CACHE_HOME"_s, root.filePath(u".cache"_s));
        environment.insert(u"XDG_STATE_HOME"_s, root.filePath(u".local/state"_s));
        environment.insert(u"XDG_RUNTIME_DIR"_s, root.filePath(u"run"_s));
        environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
        environment.insert(u"PATH"_s, root.filePath(u"bin"_s) + u':' + environment.value(u"PATH"_s));

        // -displayfd: the server picks a free display and writes its number when it is ready.
        QProcess& server = start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s, u"-screen"_s, u"0"_s,
                                            u"1024x768x24"_s});
        ASSERT_TRUE(server.waitForReadyRead(kWaitMs)) << "Xvfb did not start";
        environment.insert(u"DISPLAY"_s, u':' + QString::fromLatin1(server.readLine().trimmed()));
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        const QString& address = bus.address();
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, address);

        QProcess& fcitx = start(u"fcitx5"_s, {u"--disable=all"_s, u"--enable=dbus,dbusfrontend,xcb,keyboard,pinyin,punctuation"_s});
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, kConnection));
        // Ready once it tells which addon serves pinyin.
        const bool ready = QTest::qWaitFor([&] {
            return fcitx.state() != QProcess::Running || ask(u"AddonForIM"_s, {u"pinyin"_s}) == u"pinyin"_s;
        }, kWaitMs);
        if (!ready || fcitx.state() != QProcess::Running)
            GTEST_SKIP() << "fcitx5 could not start with its pinyin engine:\n" << fcitx.readAll().toStdString();
    }

    void TearDown() override {
        connection.reset();
        QDBusConnection::disconnectFromBus(kConnection);
        // Newest first: the program, fcitx5, the X server; the bus ends with the fixture.
        for (auto process = started.rbegin(); process != started.rend(); ++process) {
            (*process)->terminate();
            if (!(*process)->waitForFinished(10000)) (*process)->kill();
            (*process)->waitForFinished();
        }
        if (HasFailure())
            for (const auto& process : started)
                std::cerr << process->program().toStdString() << ":\n" << process->readAll().toStdString() << '\n';
    }

    QString program() const { return home.filePath(u"portable/vantrel"_s); }
    QString dataFile() const { return home.filePath(u"portable/data.ini"_s); }
    QString opened() const { return QString::fromUtf8(readFile(home.filePath(u"bin/xdg-open.log"_s))); }

    QProcess& start(const QString& name, const QStringList& arguments, const QString& folder = {}) {
        started.push_back(std::make_unique<QProcess>());
        QProcess& process = *started.back();
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.isEmpty() ? home.path() : folder);
        if (name != u"Xvfb"_s) process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(name, arguments);
        EXPECT_TRUE(process.waitForStarted()) << name.toStdString();
        return process;
    }

    QString xdotool(const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(u"xdotool"_s, arguments);
        tool.waitForFinished(kWaitMs);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }
    // The shown window named `name`, once it is there; empty when it never comes.
    QString waitForWindow(const QString& name) {
        QString id;
        QTest::qWaitFor([&] {
            id = xdotool({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u'^' + name + u'$'}).section(u'\n', 0, 0);
            return !id.isEmpty();
        }, kWaitMs);
        return id;
    }
    // Gives the window the keyboard, as a window manager would on a click; no window
    // manager runs here.
    bool focus(const QString& window) {
        return QTest::qWaitFor([&] {
            if (xdotool({u"getwindowfocus"_s}) == window) return true;
            xdotool({u"windowfocus"_s, window});
            return false;
        }, kWaitMs);
    }
    // An answer of fcitx5's controller.
    QString ask(const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage call = QDBusMessage::createMethodCall(u"org.fcitx.Fcitx5"_s, u"/controller"_s,
                                                           u"org.fcitx.Fcitx.Controller1"_s, method);
        call.setArguments(arguments);
        return connection->call(call).arguments().value(0).toString();
    }
    // Types pinyin and takes the first candidate with Space, then presses `then`, once the
    // program has made its `contexts`-th input context, for the window with the keyboard,
    // and that one has pinyin on: keys typed before go past the input method.
    void typePinyin(int contexts, const QString& pinyin, const QString& then) {
        const QString made = u"has %1 InputContext"_s.arg(contexts);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ask(u"State"_s) == u"2"_s && ask(u"DebugInfo"_s).contains(made); },
                                    kWaitMs))
            << ask(u"DebugInfo"_s).toStdString();
        xdotool({u"type"_s, u"--delay"_s, u"40"_s, pinyin});
        xdotool({u"key"_s, u"--delay"_s, u"40"_s, u"space"_s, then});
    }

    PrivateBus bus;
    static inline const QString kConnection = u"input-method-test"_s;
    QTemporaryDir home;
    std::unique_ptr<QDBusConnection> connection;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<QProcess>> started;
};

} // namespace

TEST_F(InputMethodTest, PinyinFindsASlotAndTitlesANewGroup) {
    writeFile(dataFile(), "[main]\r\nweb_show_1=1\r\nweb_name1=网站\r\n"
                          "[web]\r\nweb_now_1=1\r\nweb_name_1=你好\r\nweb_path_1=http://nihao.invalid/\r\n");
    QProcessEnvironment plain = environment;
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"QT_IM_MODULE"_s, u"fcitx"_s);
    environment.insert(u"XMODIFIERS"_s, u"@im=fcitx"_s);
    QProcess& vantrel = start(program(), {}, home.filePath(u"portable"_s));
    environment = plain;

    const QString window = waitForWindow(u"Vantrel"_s);
    ASSERT_FALSE(window.isEmpty()) << "the window did not show";
    ASSERT_TRUE(focus(window));

    // On the window, the keys go to the input method and what it commits to the find
    // line: 你好 finds the slot, Enter opens it.
    typePinyin(1, u"nihao"_s, u"Return"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened() == u"http://nihao.invalid/\n"_s; }, kWaitMs)) << opened().toStdString();

    // The add-group prompt of the toolbar's first button takes it as the title.
    xdotool({u"mousemove"_s, u"--window"_s, window, u"20"_s, u"472"_s, u"click"_s, u"1"_s});
    const QString prompt = waitForWindow(u"提示"_s);
    ASSERT_FALSE(prompt.isEmpty()) << "the prompt did not show";
    ASSERT_TRUE(focus(prompt));
    typePinyin(2, u"nihao"_s, u"Return"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return xdotool({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"^提示$"_s}).isEmpty(); },
                                kWaitMs));

    // Closed by the session, it saves.
    vantrel.terminate();
    ASSERT_TRUE(vantrel.waitForFinished(kWaitMs));
    const QByteArray saved = readFile(dataFile());
    EXPECT_TRUE(saved.contains("\r\nshow_1=1\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\nname_1=你好\r\n")) << saved.toStdString();
}
