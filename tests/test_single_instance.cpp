// One program per data file: where the lock and the socket lie and what a start says
// that cannot have them there; then real processes of the built program, each started
// headless from a temporary portable folder holding a copy of it.

#include "platform/single_instance.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sets an environment variable, or removes it when `value` is null, for as long as it lives.
class Environment {
public:
    // Remembers the old value and whether the variable was set at all before changing it.
    // `qgetenv` gives an empty array both for an unset variable and for one set to empty, so
    // `had_` is what tells the two apart on restore.
    Environment(const char* name, const QString& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }
    // Puts back exactly the earlier state: the old value, even an empty one, if the variable was
    // set, otherwise no variable at all.
    ~Environment() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    // Copying is deleted because each object restores on destruction, and two copies would both
    // write the old value back.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

// A folder at `path` with `permissions` (octal), made anew.
void makeFolder(const QString& path, QFile::Permissions permissions) {
    // `mkpath` also makes missing parents, but only the last folder gets `permissions`. If it
    // already exists, its mode is set again.
    QDir().mkpath(path);
    QFile::setPermissions(path, permissions);
}

// kPrivate is 0700: only the owner may list, write or enter. kOpen adds read and enter, but not
// write, for group and others, which makes 0755.
constexpr QFile::Permissions kPrivate = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kOpen = kPrivate | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// One way of preparing the runtime folders, and where the lock and socket must then be found.
struct RuntimeCase {
    const char* name;
    // Prepares $XDG_RUNTIME_DIR (null: unset) and the temporary folder's runtime folder.
    void (*prepare)(const QString& xdg, const QString& fallback);
    // True: XDG_RUNTIME_DIR points at the `xdg` path. False: it is unset, and the start must fall
    // back to a folder under TMPDIR.
    bool xdgSet;
    const char* lockIn;  // "xdg", "fallback"; null: the start cannot tell and says so
};

// gtest calls this to print a parameter, so failures name the case instead of dumping its bytes.
void PrintTo(const RuntimeCase& c, std::ostream* out) { *out << c.name; }

const RuntimeCase kRuntimeCases[] = {
    {"a private XDG_RUNTIME_DIR", [](const QString& xdg, const QString&) { makeFolder(xdg, kPrivate); }, true, "xdg"},
    {"no XDG_RUNTIME_DIR", [](const QString&, const QString&) {}, false, "fallback"},
    {"runtime folders that others may enter",
     [](const QString& xdg, const QString& fallback) {
         // Both candidates are 0755 and so not private, so the start has no folder it may use.
         makeFolder(xdg, kOpen);
         makeFolder(fallback, kOpen);
     },
     true, nullptr},
    {"runtime folders that are links to a private one",
     [](const QString& xdg, const QString& fallback) {
         // The target is private, but both names the start would use are symbolic links to it. An
         // Unknown claim then shows a link is refused even when its target qualifies.
         const QString real = xdg + u"-real"_s;
         makeFolder(real, kPrivate);
         QFile::link(real, xdg);
         QFile::link(real, fallback);
     },
     true, nullptr},
    {"runtime folders of another user",
     [](const QString& xdg, const QString& fallback) {
         // Each folder is made 0700 and then handed to user and group 65534. The `chown` result is
         // ignored because it succeeds only as root, and the test skips this case otherwise.
         for (const QString& folder : {xdg, fallback}) {
             makeFolder(folder, kPrivate);
             [[maybe_unused]] const int given = ::chown(QFile::encodeName(folder).constData(), 65534, 65534);
         }
     },
     true, nullptr},
};

class RuntimeFolder : public testing::TestWithParam<RuntimeCase> {};

TEST_P(RuntimeFolder, HoldsTheLockAndTheSocketOrTheStartSaysWhyItCannotTell) {
    const RuntimeCase& c = GetParam();
    // Without root, `chown` fails and the folders stay the tester's own, which would turn this
    // into a private-folder case with the wrong expectation.
    if (std::string_view(c.name) == "runtime folders of another user" && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    QTemporaryDir dir;
    // `xdg` is not created here; each case's `prepare` decides whether it exists and how. `temp`
    // always exists because TMPDIR is pointed at it.
    const QString xdg = dir.filePath(u"xdg"_s), temp = dir.filePath(u"tmp"_s);
    QDir().mkpath(temp);
    // The fallback is "$TMPDIR/runtime-" plus the user name of the effective uid, the folder the
    // start is expected to use when XDG_RUNTIME_DIR is unset.
    const QString fallback = temp + u"/runtime-"_s + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    c.prepare(xdg, fallback);
    // These restore both variables when the test ends, also on the early return of the refusing
    // cases.
    const Environment runtime("XDG_RUNTIME_DIR", c.xdgSet ? xdg : QString());
    const Environment temporary("TMPDIR", temp);

    const QString data = dir.filePath(u"data.ini"_s);
    SingleInstance instance(data);
    // A case with no expected folder must refuse with this exact message; nothing further is
    // checked.
    if (!c.lockIn) {
        EXPECT_EQ(instance.claim(), SingleInstance::Claim::Unknown);
        EXPECT_EQ(instance.failure(),
                  u"无法确定凡特睿是否已在运行：没有只属于你本人、别人无法进入的运行文件夹（请检查环境变量 "
                  u"XDG_RUNTIME_DIR）。为免两个窗口互相改写数据，这次不启动。"_s);
        return;
    }
    // The failure text is streamed so a refused claim shows the program's own reason.
    ASSERT_EQ(instance.claim(), SingleInstance::Claim::First) << instance.failure().toStdString();
    // The socket path is derived from the data file path; its folder must be the runtime folder
    // the case expects.
    const QString socket = instanceSocket(data);
    EXPECT_EQ(QFileInfo(socket).path(), std::string_view(c.lockIn) == "xdg" ? xdg : fallback);
    struct stat made {};
    // `made.st_mode & 07777` drops the file-type bits, keeping the permission, setuid, setgid and
    // sticky bits, which must be exactly 0600.
    ASSERT_EQ(::stat(QFile::encodeName(socket).constData(), &made), 0);
    EXPECT_TRUE(S_ISSOCK(made.st_mode));
    EXPECT_EQ(made.st_mode & 07777, 0600u) << "only the user may reach the running program";
    // The lock file lies beside the socket, named as the socket plus ".lock".
    EXPECT_TRUE(QFileInfo(socket + u".lock"_s).isFile());
    // With XDG set, the start must leave TMPDIR empty. Without it, TMPDIR must hold only the
    // `runtime-<user>` folder. `QDir::System` makes sockets count in the listing.
    EXPECT_EQ(QDir(temp).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              c.xdgSet ? QStringList() : QStringList{QFileInfo(fallback).fileName()});
}

// The empty prefix leaves the instances unprefixed; `CaseName()` from the fixtures names each one.
INSTANTIATE_TEST_SUITE_P(, RuntimeFolder, testing::ValuesIn(kRuntimeCases), CaseName());

TEST(SingleInstance, ACopyThatHoldsTheDataFileButDoesNotAnswerIsSaidSo) {
    QTemporaryDir dir;
    const Environment runtime("XDG_RUNTIME_DIR", dir.path());
    // The temporary folder itself is the runtime folder, made 0700 so the start accepts it.
    QFile::setPermissions(dir.path(), kPrivate);
    const QString data = dir.filePath(u"data.ini"_s);
    // Taking the lock here without listening on the socket leaves the lock held with no one to
    // answer a later start. `tryLock(0)` returns at once.
    QLockFile held(instanceSocket(data) + u".lock"_s);
    ASSERT_TRUE(held.tryLock(0));

    SingleInstance instance(data);
    // The claim finds the lock taken and gets no answer on the socket, so it can neither hand over
    // nor run.
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::Unknown);
    EXPECT_EQ(instance.failure(), u"无法确定凡特睿是否已在运行：另一个凡特睿占用着数据文件 %1，却没有回应。"
                                  u"为免两个窗口互相改写数据，这次不启动。"_s.arg(data));
}

TEST(SingleInstance, ASocketNameTooLongForTheSystemIsSaidSo) {
    QTemporaryDir dir;
    // A private runtime folder deep enough that no socket address can hold a name in it.
    const QString deep = dir.filePath(QString(120, u'r'));
    makeFolder(deep, kPrivate);
    const Environment runtime("XDG_RUNTIME_DIR", deep);
    const QString data = dir.filePath(u"data.ini"_s);

    SingleInstance instance(data);
    // Binding fails with ENAMETOOLONG. The message carries the socket path and the system's text
    // for that error.
    EXPECT_EQ(instance.claim(), SingleInstance::Claim::Unknown);
    const QString socket = instanceSocket(data);
    EXPECT_EQ(instance.failure(), u"无法确定凡特睿是否已在运行：无法在 %1 等候以后的启动（%2）。"
                                  u"为免两个窗口互相改写数据，这次不启动。"_s.arg(socket, qt_error_string(ENAMETOOLONG)));
    // The refused start leaves no lock file behind.
    EXPECT_FALSE(QFileInfo::exists(socket + u".lock"_s));
}

// A connection to the socket at `path` that has sent `bytes`, as much of them as fit at once.
int connectAndSend(const QString& path, const QByteArray& bytes) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Copies the name with its terminating NUL. This assumes the path fits in `sun_path`, as it
    // does for these short temporary paths.
    std::memcpy(address.sun_path, name.constData(), name.size() + 1);
    // SOCK_CLOEXEC keeps the descriptor out of any process started later.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // MSG_DONTWAIT sends only what fits in the socket buffer instead of blocking on the 1 MiB
    // flood. MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE. The caller owns
    // and closes the returned descriptor.
    if (!bytes.isEmpty()) ::send(fd, bytes.constData(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    return fd;
}

// Whether the other end closed the connection.
bool closedByPeer(int fd) {
    char byte;
    // A non-blocking read of one byte. 0 means an orderly close, and an error other than EAGAIN
    // (such as a reset) also counts as closed. EAGAIN means the connection is open with nothing to
    // read.
    const ssize_t got = ::recv(fd, &byte, 1, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN);
}

TEST(SingleInstance, CallersThatSayNothingUsefulNeitherHoldNorStopTheRunningProgram) {
    QTemporaryDir dir;
    const Environment runtime("XDG_RUNTIME_DIR", dir.path());
    QFile::setPermissions(dir.path(), kPrivate);
    const QString data = dir.filePath(u"data.ini"_s);
    // This instance claims first and listens on the socket that the callers below reach.
    SingleInstance running(data);
    ASSERT_EQ(running.claim(), SingleInstance::Claim::First);
    int shown = 0;
    // Counts show requests. The lambda's context object is `running`, so the connection ends with
    // it.
    QObject::connect(&running, &SingleInstance::showRequested, &running, [&shown] { ++shown; });

    const struct {
        const char* name;
        QByteArray bytes;
        bool closed;  // whether the running program ends the connection
    } callers[] = {
        {"silent", {}, false},
        {"a line not yet ended", "show", false},
        {"an unknown request", "hello\n", true},
        {"a flood without a line end", QByteArray(1 << 20, 'x'), true},
    };
    std::vector<int> connections;
    // All four connections are open before the later start, so the running program holds them
    // while it must still answer a real caller.
    for (const auto& caller : callers) connections.push_back(connectAndSend(instanceSocket(data), caller.bytes));

    // A later start, which waits for its answer, is answered all the same.
    std::future<SingleInstance::Claim> later =
        std::async(std::launch::async, [&data] { return SingleInstance(data).claim(); });
    // `qWaitFor` processes this thread's events while polling the future with zero wait, up to 30
    // seconds, so `running` is served while the later claim blocks on its own thread.
    EXPECT_TRUE(QTest::qWaitFor([&later] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
    EXPECT_EQ(later.get(), SingleInstance::Claim::HandedOver);
    // Exactly one show: the handed-over start's. Neither "show" without a line end nor any other
    // caller counted as one.
    EXPECT_EQ(shown, 1);
    for (size_t i = 0; i < connections.size(); ++i) {
        SCOPED_TRACE(callers[i].name);
        // Callers whose bytes cannot become a known request must be closed within 5 seconds. The
        // silent one and the unfinished line are checked once, without waiting, to be still open.
        if (callers[i].closed)
            EXPECT_TRUE(QTest::qWaitFor([fd = connections[i]] { return closedByPeer(fd); }, 5000));
        else
            EXPECT_FALSE(closedByPeer(connections[i]));
        ::close(connections[i]);
    }
}

} // namespace

class SingleInstanceTest : public testing::Test {
protected:
    // A portable folder: the program and its icons folder.
    static QString portable(const QTemporaryDir& dir) {
        // An empty icons folder beside the copied program makes the temporary folder a portable
        // one.
        QDir(dir.path()).mkdir(u"icons"_s);
        // The built program, named at build time by VANTREL_BINARY, is copied so each folder has
        // its own data file and so its own socket.
        QFile::copy(QStringLiteral(VANTREL_BINARY), dir.filePath(u"vantrel"_s));
        return dir.path();
    }
    // Starts the program in its folder with stderr forwarded to the test's. EXPECT, not ASSERT, is
    // used because the function returns a value.
    std::unique_ptr<QProcess> launch(const QString& folder) {
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(folder);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(folder + u"/vantrel"_s, {});
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }
    // Whether the program of a folder runs with its window up: asked to show it, as a second
    // start asks, it says it did. It is given a few seconds to come up.
    static bool answers(const QString& folder) {
        // Up to 100 tries 100 ms apart, about ten seconds. `askRunning` gives no value while
        // nothing answers yet; once it answers, that answer is returned at once.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (const std::optional<bool> answered = askRunning(instanceSocket(folder + u"/data.ini"_s), SingleInstance::Request::Show))
                return *answered;
            QThread::msleep(100);
        }
        return false;
    }
    static void stop(QProcess& process) {
        // `terminate` asks the program to end so it can save; it is killed if still alive after
        // ten seconds. The last wait reaps it either way.
        process.terminate();
        if (!process.waitForFinished(10000)) process.kill();
        process.waitForFinished();
    }

    // Two temporary folders for two portable copies, removed with the fixture.
    QTemporaryDir one, two;
};

TEST_F(SingleInstanceTest, ASecondStartHandsOverAndWritesNothingOtherFoldersRunBeside) {
    const QString folder = portable(one);
    auto first = launch(folder);
    ASSERT_TRUE(answers(folder));

    auto second = launch(folder);
    // The second start must end by itself within 30 seconds with exit code 0 after handing over.
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    // `QDir::Files` leaves out the icons folder. Only the program file may be there: the second
    // start wrote nothing, and the first has not saved data.ini yet.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"vantrel"_s});

    // A different folder means a different data file and socket, so this copy must come up beside
    // the first instead of handing over.
    const QString other = portable(two);
    auto beside = launch(other);
    EXPECT_TRUE(answers(other));
    EXPECT_EQ(beside->state(), QProcess::Running);
    EXPECT_EQ(first->state(), QProcess::Running);

    stop(*first);
    stop(*beside);
    // Each saved its own data file when it ended.
    EXPECT_TRUE(QFile::exists(folder + u"/data.ini"_s));
    EXPECT_TRUE(QFile::exists(other + u"/data.ini"_s));
}

TEST_F(SingleInstanceTest, AProgramThatDiedDoesNotHoldItsFolder) {
    const QString folder = portable(one);
    auto crashed = launch(folder);
    ASSERT_TRUE(answers(folder));
    // SIGKILL gives the program no chance to clean up, so whatever it left in the runtime folder
    // stays.
    crashed->kill();
    crashed->waitForFinished();

    auto next = launch(folder);
    // The next start must still come up and answer instead of taking the dead copy for a running
    // one.
    EXPECT_TRUE(answers(folder));
    EXPECT_EQ(next->state(), QProcess::Running);
    stop(*next);
}
