// The shipped tool scripts, run for real: the clean-up on a temporary home, the notepad and
// the screen lock on a PATH of recording stand-ins only, the lock's screen savers on a
// private session bus, so that no real editor, terminal, locker or session is ever reached.
#include "support/fixtures.h"
#include "support/private_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QDirIterator>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTools = QStringLiteral(VANTREL_TOOLS_DIR);

struct ScriptResult {
    int exitCode = -1;
    QString output;
};

ScriptResult runScript(const QString& script, const QStringList& args, const QProcessEnvironment& env,
              const QByteArray& input = {}) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(script, args);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "script did not finish";
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// ---- the clean-up --------------------------------------------------------------------

// A home folder with caches, a legacy thumbnail folder, a trash and the user's documents;
// one cache entry is a link to the documents.
class CleanUp : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        populate();
    }

    // Puts every file in place again.
    void populate() {
        for (const QString& folder : {u".cache/thumbnails/normal"_s, u".cache/fontconfig"_s, u".thumbnails/large"_s,
                                      u".local/share/Trash/files"_s, u".local/share/Trash/info"_s, u"文档"_s})
            QDir().mkpath(at(folder));
        writeFile(at(u".cache/thumbnails/normal/a b.png"_s), QByteArray(40000, 'x'));
        writeFile(at(u".cache/fontconfig/cache-7"_s), "font");
        writeFile(at(u".thumbnails/large/old.png"_s), "png");
        writeFile(at(u".local/share/Trash/files/旧报告.txt"_s), "deleted");
        writeFile(at(u".local/share/Trash/info/旧报告.txt.trashinfo"_s), "[Trash Info]");
        writeFile(at(u"文档/重要.txt"_s), "keep");
        QFile::link(at(u"文档"_s), at(u".cache/documents link"_s));
    }

    QString at(const QString& relative) const { return home() + u'/' + relative; }
    QString home() const { return root.path() + u"/家 目录"_s; }

    QProcessEnvironment environment() const {
        QProcessEnvironment env;
        env.insert(u"HOME"_s, home());
        env.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
        env.insert(u"LANG"_s, u"C.UTF-8"_s);
        return env;
    }

    ScriptResult clean(const QStringList& args, const QByteArray& input = {},
              const QProcessEnvironment& env = {}) const {
        return runScript(kTools + u"/clear/clear"_s, args, env.isEmpty() ? environment() : env, input);
    }

    QStringList everything() const {
        QStringList all;
        QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) all << it.next();
        all.sort();
        return all;
    }

    QTemporaryDir root;
};

TEST_F(CleanUp, ListingNamesEachItemAndItsSizeAndRemovesNothing) {
    const QStringList before = everything();
    const ScriptResult run = clean({u"--list"_s});
    EXPECT_EQ(run.exitCode, 0);
    for (const QString& item : {u".cache/thumbnails"_s, u".cache/fontconfig"_s, u".cache/documents link"_s,
                                u".thumbnails/large"_s, u".local/share/Trash/files/旧报告.txt"_s}) {
        EXPECT_TRUE(run.output.contains(u'\t' + at(item) + u'\n')) << item.toStdString();
    }
    EXPECT_EQ(run.output.count(u"可释放: "_s), 3);
    EXPECT_FALSE(run.output.contains(u"(y/N)"_s));
    EXPECT_EQ(everything(), before);
}

TEST_F(CleanUp, RemovesOnlyWhatTheUserAgreesTo) {
    const struct {
        const char* what;
        QByteArray input;
        bool cachesGo, trashGoes;
    } cases[] = {
        {"no answer at all", {}, false, false},
        {"empty answers", "\n\n", false, false},
        {"no to both", "n\nn\n", false, false},
        {"anything but yes", "ok\nsure\n", false, false},
        {"caches only", "y\nn\n", true, false},
        {"trash only", "n\ny\n", false, true},
        {"both, in Chinese", "是\n是\n", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        populate();
        const ScriptResult run = clean({u"--here"_s}, c.input);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output.count(u"(y/N)"_s), 2);
        for (const QString& cached : {u".cache/thumbnails"_s, u".cache/fontconfig"_s, u".thumbnails/large"_s})
            EXPECT_EQ(QFileInfo::exists(at(cached)), !c.cachesGo) << cached.toStdString();
        EXPECT_EQ(QFileInfo(at(u".cache/documents link"_s)).isSymLink(), !c.cachesGo);
        EXPECT_TRUE(QFileInfo(at(u".cache"_s)).isDir());
        EXPECT_EQ(QFileInfo::exists(at(u".local/share/Trash/files/旧报告.txt"_s)), !c.trashGoes);
        EXPECT_EQ(QFileInfo::exists(at(u".local/share/Trash/info/旧报告.txt.trashinfo"_s)), !c.trashGoes);
        EXPECT_EQ(readFile(at(u"文档/重要.txt"_s)), "keep");
    }
}

// A cache setting that names the home folder, a folder holding it, a relative path or a
// link is never cleaned, whatever the answer.
TEST_F(CleanUp, CacheSettingsThatAreNoCacheOfTheirOwnAreLeftAlone) {
    QDir(at(u".thumbnails"_s)).removeRecursively();
    QFile::link(at(u"文档"_s), at(u"cache link"_s));
    const QString settings[] = {home(), root.path(), home() + u"/"_s, u"文档"_s, at(u"cache link"_s)};
    for (const QString& setting : settings) {
        SCOPED_TRACE(setting.toStdString());
        QProcessEnvironment env = environment();
        env.insert(u"XDG_CACHE_HOME"_s, setting);
        env.insert(u"XDG_DATA_HOME"_s, setting);
        const QStringList before = everything();
        const ScriptResult run = clean({u"--here"_s}, "y\ny\n", env);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(everything(), before);
        EXPECT_TRUE(run.output.contains(u"没有可清理的内容"_s)) << run.output.toStdString();
    }
    // The root folder is only ever listed here.
    QProcessEnvironment env = environment();
    env.insert(u"XDG_CACHE_HOME"_s, u"/"_s);
    EXPECT_FALSE(clean({u"--list"_s}, {}, env).output.contains(u"== /\n"_s));
}

// ---- the notepad and the screen lock -------------------------------------------------

// A PATH holding nothing but stand-ins, each of which logs its name and arguments, and the
// few real programs a test links in.
class StandIns : public testing::Test {
protected:
    // A stand-in that ends with `exitCode`; one that `waits` ends only once the test lets it
    // (letGo()), as an editor stays open.
    void install(const QString& name, int exitCode = 0, bool waits = false) {
        const QString file = bin() + u'/' + name;
        writeFile(file, "#!/bin/sh\nprintf '%s|' \"${0##*/}\" \"$@\" >> \"$STAND_IN_LOG\"\n"
                        "printf '\\n' >> \"$STAND_IN_LOG\"\n" +
                            QByteArray(waits ? "while [ ! -e \"$STAND_IN_LOG.go\" ]; do sleep 0.05; done\n" : "") +
                            "exit " + QByteArray::number(exitCode) + "\n");
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Puts the real program of that name on the PATH; false where the machine has none.
    bool link(const QString& name) {
        const QString real = QStandardPaths::findExecutable(name);
        return !real.isEmpty() && QFile::link(real, bin() + u'/' + name);
    }
    void letGo() { writeFile(log() + u".go"_s, {}); }
    void reset() {
        letGo();
        QDir(bin()).removeRecursively();
        QDir().mkpath(bin());
        QFile::remove(log());
        QFile::remove(log() + u".go"_s);
    }
    QString bin() const { return dir.path() + u"/bin"_s; }
    QString log() const { return dir.path() + u"/log"_s; }
    QStringList logged() const {
        return QString::fromUtf8(readFile(log())).split(u'\n', Qt::SkipEmptyParts);
    }
    // The log once it holds `lines` lines: a tool leaves what it starts running and may
    // end before that has written its line.
    QStringList loggedAtLeast(qsizetype lines) const {
        QTest::qWaitFor([&] { return logged().size() >= lines; }, 10000);
        return logged();
    }
    ScriptResult run(const QString& script, const QStringList& args,
                     const QList<std::pair<QString, QString>>& variables = {}) const {
        QProcessEnvironment env;
        env.insert(u"PATH"_s, bin());
        env.insert(u"STAND_IN_LOG"_s, log());
        for (const auto& [name, value] : variables) env.insert(name, value);
        return runScript(kTools + script, args, env);
    }
    ~StandIns() override { letGo(); }

    QTemporaryDir dir;
};

TEST_F(StandIns, NotepadOpensTheDesktopsEditorElseATerminalEditor) {
    const struct {
        QStringList installed;
        QString desktop;
        int exitCode;
        QStringList log;
    } cases[] = {
        {{u"gedit"_s, u"mousepad"_s}, {}, 0, {u"gedit|a b.txt|"_s}},
        {{u"gedit"_s, u"mousepad"_s}, u"XFCE"_s, 0, {u"mousepad|a b.txt|"_s}},
        {{u"gedit"_s, u"kwrite"_s}, u"KDE"_s, 0, {u"kwrite|a b.txt|"_s}},
        {{u"kwrite"_s, u"gedit"_s}, u"GNOME"_s, 0, {u"gedit|a b.txt|"_s}},
        {{u"nano"_s, u"xterm"_s}, {}, 0, {u"xterm|-e|nano|a b.txt|"_s}},
        {{u"vi"_s, u"xterm"_s, u"x-terminal-emulator"_s}, {}, 0, {u"x-terminal-emulator|-e|vi|a b.txt|"_s}},
        {{u"nano"_s}, {}, 127, {}},
        {{}, {}, 127, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.installed.join(u',') + u" on "_s + c.desktop).toStdString());
        reset();
        for (const QString& name : c.installed) install(name);
        const QList<std::pair<QString, QString>> desktop = {{u"XDG_CURRENT_DESKTOP"_s, c.desktop}};
        EXPECT_EQ(run(u"/jishiben/记事本"_s, {u"a b.txt"_s}, desktop).exitCode, c.exitCode);
        EXPECT_EQ(loggedAtLeast(c.log.size()), c.log);
    }
}

// The program waits for a tool to end to hear whether it could work, so a tool must not
// wait for the editor or terminal it opens; what it cannot do it says.
TEST_F(StandIns, EditorAndTerminalAreLeftRunningAndAMissingOneIsNamed) {
    const struct {
        QString script, waiting;
        QString missing;  // what the message names when the waiting one is not there
    } cases[] = {
        {u"/jishiben/记事本"_s, u"gedit"_s, u"gedit"_s},
        {u"/clear/clear"_s, u"xterm"_s, u"xterm"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        reset();
        install(c.waiting, 0, true);
        link(u"dirname"_s);
        EXPECT_EQ(run(c.script, {}).exitCode, 0);
        EXPECT_EQ(loggedAtLeast(1).size(), 1);
        letGo();

        reset();
        link(u"dirname"_s);
        const ScriptResult alone = run(c.script, {});
        EXPECT_EQ(alone.exitCode, 127);
        EXPECT_TRUE(alone.output.contains(c.missing)) << alone.output.toStdString();
    }
}

const QString kScreenLock = u"/screensavers lock/screensavers lock"_s;

struct LockCall {
    QString service, path, interface, member;
    QVariantList arguments;
};

// The screen savers of the desktops, on a private session bus: every name registered
// answers Lock at every path, or refuses it as GNOME's stand-in for the common one does. It
// runs on a thread of its own, so that it answers while the test waits for the script.
class FakeScreenSavers : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        QMutexLocker lock(&mutex_);
        calls_.push_back({message.service(), message.path(), message.interface(), message.member(),
                          message.arguments()});
        connection.send(refused_ ? message.createErrorReply(u"org.freedesktop.DBus.Error.UnknownMethod"_s,
                                                            u"No such method"_s)
                                 : message.createReply());
        return true;
    }
    QList<LockCall> takeCalls() {
        QMutexLocker lock(&mutex_);
        return std::exchange(calls_, {});
    }
    void refuse(bool refused) {
        QMutexLocker lock(&mutex_);
        refused_ = refused;
    }

private:
    QMutex mutex_;
    QList<LockCall> calls_;
    bool refused_ = false;
};

class ScreenLock : public StandIns {
protected:
    static void SetUpTestSuite() {
        privateBus = new PrivateBus;
        if (privateBus->address().isEmpty()) return;
        savers = new FakeScreenSavers;
        bus = new QDBusConnection(privateBus->serve(savers, u"/"_s, QDBusConnection::SubPath));
    }
    static void TearDownTestSuite() {
        delete bus;
        delete privateBus;
        delete savers;
    }
    void SetUp() override {
        if (!bus || !bus->isConnected()) GTEST_SKIP() << "no private bus: dbus-daemon did not start";
    }

    // Runs the lock on the private session bus with the screen savers named there, on a
    // PATH of the stand-ins given (name and exit code), dbus-send and id.
    ScriptResult lock(const QStringList& savers, const std::vector<std::pair<QString, int>>& installed,
                      const QString& session = u"x11"_s) {
        reset();
        for (const auto& [name, code] : installed) install(name, code);
        if (!link(u"dbus-send"_s) || !link(u"id"_s)) ADD_FAILURE() << "dbus-send or id is missing";
        for (const QString& name : savers) bus->registerService(name);
        const ScriptResult result =
            run(kScreenLock, {}, {{u"DBUS_SESSION_BUS_ADDRESS"_s, privateBus->address()},
                                  {u"XDG_SESSION_TYPE"_s, session}});
        for (const QString& name : savers) bus->unregisterService(name);
        return result;
    }

    static inline PrivateBus* privateBus = nullptr;
    static inline QDBusConnection* bus = nullptr;
    static inline FakeScreenSavers* savers = nullptr;
};

TEST_F(ScreenLock, TheDesktopsOwnScreenSaverLocksFirst) {
    const struct {
        QString name, path;
        QVariantList arguments;
    } cases[] = {
        {u"org.gnome.ScreenSaver"_s, u"/org/gnome/ScreenSaver"_s, {}},
        {u"org.cinnamon.ScreenSaver"_s, u"/org/cinnamon/ScreenSaver"_s, {QString()}},
        {u"org.mate.ScreenSaver"_s, u"/org/mate/ScreenSaver"_s, {}},
        {u"org.xfce.ScreenSaver"_s, u"/org/xfce/ScreenSaver"_s, {}},
        {u"org.freedesktop.ScreenSaver"_s, u"/org/freedesktop/ScreenSaver"_s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        savers->takeCalls();
        const ScriptResult result = lock({c.name}, {{u"xscreensaver-command"_s, 0}, {u"i3lock"_s, 0}});
        EXPECT_EQ(result.exitCode, 0);
        const QList<LockCall> calls = savers->takeCalls();
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].path, c.path);
        EXPECT_EQ(calls[0].interface, c.name);
        EXPECT_EQ(calls[0].member, u"Lock"_s);
        EXPECT_EQ(calls[0].arguments, c.arguments);
        EXPECT_TRUE(logged().isEmpty());
    }

    // GNOME answers the common name too, but refuses to lock through it.
    savers->refuse(true);
    EXPECT_EQ(lock({u"org.freedesktop.ScreenSaver"_s}, {{u"xscreensaver-command"_s, 0}}).exitCode, 0);
    savers->refuse(false);
    EXPECT_EQ(savers->takeCalls().size(), 1);
    EXPECT_EQ(logged(), QStringList{u"xscreensaver-command|-lock|"_s});
}

TEST_F(ScreenLock, ElseTheLockersOfTheSessionThenOneThatLocksByItself) {
    const QString xssLock = u"pgrep|-u|%1|-x|xss-lock|"_s.arg(getuid());
    const struct {
        const char* what;
        std::vector<std::pair<QString, int>> installed;  // name, exit code
        QString session;
        int exitCode;
        QStringList log;
    } cases[] = {
        {"logind only where xss-lock listens",
         {{u"pgrep"_s, 0}, {u"loginctl"_s, 0}, {u"i3lock"_s, 0}}, u"x11"_s, 0,
         {xssLock, u"loginctl|lock-session|"_s}},
        {"logind takes it but nothing listens",
         {{u"pgrep"_s, 1}, {u"loginctl"_s, 0}, {u"i3lock"_s, 0}}, u"x11"_s, 0, {xssLock, u"i3lock|"_s}},
        {"the first daemon that runs",
         {{u"xscreensaver-command"_s, 1}, {u"light-locker-command"_s, 0}, {u"dm-tool"_s, 0}}, u"x11"_s, 0,
         {u"xscreensaver-command|-lock|"_s, u"light-locker-command|--lock|"_s}},
        {"LightDM's lock", {{u"light-locker-command"_s, 1}, {u"dm-tool"_s, 0}, {u"i3lock"_s, 0}}, u"x11"_s, 0,
         {u"light-locker-command|--lock|"_s, u"dm-tool|lock|"_s}},
        {"one that stays until unlocked", {{u"i3lock"_s, 1}, {u"slock"_s, 0}}, u"x11"_s, 0,
         {u"i3lock|"_s, u"slock|"_s}},
        {"no X locker on Wayland", {{u"i3lock"_s, 0}, {u"swaylock"_s, 0}}, u"wayland"_s, 0, {u"swaylock|-f|"_s}},
        {"nothing at all", {{u"loginctl"_s, 0}}, u"x11"_s, 127, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScriptResult result = lock({}, c.installed, c.session);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(loggedAtLeast(c.log.size()), c.log);
    }
    EXPECT_TRUE(savers->takeCalls().isEmpty());
}

TEST_F(ScreenLock, WithNothingToLockItNamesThePackageThatWould) {
    const struct {
        QString session, package;
        std::vector<std::pair<QString, int>> installed;
    } cases[] = {
        {u"x11"_s, u"i3lock"_s, {{u"xscreensaver-command"_s, 1}}},
        {u"wayland"_s, u"swaylock"_s, {{u"i3lock"_s, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.session.toStdString());
        const ScriptResult result = lock({}, c.installed, c.session);
        EXPECT_EQ(result.exitCode, 127);
        EXPECT_TRUE(result.output.contains(u"apt install "_s + c.package)) << result.output.toStdString();
    }
}

} // namespace
