// The command line, on the built program: help and version with no display, arguments it
// does not know refused, and --toggle handed to the running program or starting one, which
// tells it from a plain second start.

#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <future>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test gets a fresh copy of the built program in a temporary folder, plus a temporary home
// with a runtime folder inside it. The environment handed to every child points into those
// folders.
class CommandLineTest : public testing::Test {
protected:
    CommandLineTest() {
        // A portable folder of its own, so that whatever the program writes stays in it.
        QDir(folder.path()).mkdir(u"icons"_s);
        // VANTREL_EXECUTABLE is a path fixed at build time. The copy sits beside an icons folder,
        // and the tests later require the folder to hold exactly these two entries.
        QFile::copy(QStringLiteral(VANTREL_EXECUTABLE), program());
        QDir(home.path()).mkdir(u"run"_s);
        // The runtime folder is made owner-only, as the XDG base directory rules expect of a
        // runtime directory.
        QFile::setPermissions(home.filePath(u"run"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(u"HOME"_s, home.path());
        environment.insert(u"XDG_RUNTIME_DIR"_s, home.filePath(u"run"_s));
        // The offscreen platform lets a child open windows without a display. The help test
        // removes it again.
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    }
    // Stops every process start() left running: terminate, up to 10 s for it to end, then kill. A
    // last wait reaps it before the QProcess is deleted.
    ~CommandLineTest() override {
        for (QProcess* process : running) {
            process->terminate();
            if (!process->waitForFinished(10000)) process->kill();
            process->waitForFinished();
            delete process;
        }
    }
    QString program() const { return folder.filePath(u"vantrel"_s); }
    // Lists entries without . and .., so the comparison in the tests catches any file or folder a
    // run left behind.
    QStringList folderContents() const { return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    // Runs the program to its end.
    void run(QProcess& process, const QStringList& arguments) {
        // The environment and working directory must be set before start, because QProcess applies
        // them when it launches.
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.start(program(), arguments);
        // An ASSERT inside a helper returns only from the helper. The caller carries on, but the
        // test is already marked failed.
        ASSERT_TRUE(process.waitForFinished(30000)) << arguments.join(u' ').toStdString();
        // NormalExit means the child exited rather than crashing. Callers check the exit code
        // themselves.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    }
    // Starts the program and waits until it listens for later starts.
    QProcess* start(const QStringList& arguments) {
        // The process is created on the heap and recorded in running, so the destructor stops it
        // even when the test fails partway.
        auto* process = new QProcess;
        running << process;
        process->setProcessEnvironment(environment);
        process->start(program(), arguments);
        EXPECT_TRUE(process->waitForStarted());
        // The socket it listens on lies in its runtime folder, the test's own here.
        const QByteArray ownRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath(u"run"_s)));
        const QString key = instanceSocket(folder.filePath(u"data.ini"_s));
        qputenv("XDG_RUNTIME_DIR", ownRuntime);
        // Polls up to 200 times at 50 ms, about 10 s, asking for Show until askRunning returns any
        // answer. The process is returned either way, and the caller checks its state.
        for (int attempt = 0; attempt < 200 && !askRunning(key, SingleInstance::Request::Show); ++attempt)
            QThread::msleep(50);
        return process;
    }

    // folder holds the program copy and the data.ini path that keys the single-instance socket;
    // home holds HOME and run.
    QTemporaryDir folder, home;
    // Starting from this process's environment keeps PATH and the rest. A test may remove entries
    // before running a child.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QList<QProcess*> running;
};

} // namespace

// With no display variables left, help and version are expected to print, exit 0 and write nothing
// to stderr.
TEST_F(CommandLineTest, HelpAndVersionAnswerInChineseAndEnglishWithNoDisplay) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
    // --help prints both the Chinese and the English usage. --toggle before --help, and an unknown
    // option before --version, still print help or version.
    const struct {
        QStringList arguments;
        QStringList said;
    } cases[] = {
        {{u"--help"_s}, {u"用法：vantrel"_s, u"Usage: vantrel"_s, u"--toggle"_s, u"显示正在运行的窗口"_s, u"Show the running window"_s}},
        {{u"-h"_s}, {u"用法：vantrel"_s, u"Usage: vantrel"_s}},
        {{u"--toggle"_s, u"--help"_s}, {u"Usage: vantrel"_s}},
        {{u"--version"_s}, {u"凡特睿 Vantrel v1.3\n"_s}},
        {{u"--unknown"_s, u"--version"_s}, {u"v1.3"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess process;
        run(process, c.arguments);
        EXPECT_EQ(process.exitCode(), 0);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        for (const QString& words : c.said) EXPECT_TRUE(out.contains(words)) << out.toStdString();
        EXPECT_EQ(process.readAllStandardError(), QByteArray());
    }
    // Neither help nor version leaves any file behind in the portable folder.
    EXPECT_EQ(folderContents(), QStringList({u"icons"_s, u"vantrel"_s}));
}

// An unknown argument gives exit code 2, nothing on stdout, and one Chinese and one English line
// on stderr, each naming the argument.
TEST_F(CommandLineTest, ArgumentsItDoesNotKnowAreRefusedWithStatusTwo) {
    // The cases cover a short and a long option, a file name, a value attached to --toggle, and a
    // case-changed --Toggle. "-style fusion" is taken by Qt, so only --Toggle is reported.
    const struct {
        QStringList arguments;
        QString named;
    } cases[] = {
        {{u"--tray"_s}, u"--tray"_s},
        {{u"-t"_s}, u"-t"_s},
        {{u"notes.txt"_s}, u"notes.txt"_s},
        {{u"--toggle"_s, u"--toggle=yes"_s}, u"--toggle=yes"_s},
        {{u"-style"_s, u"fusion"_s, u"--Toggle"_s}, u"--Toggle"_s},   // Qt takes its own option
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess process;
        run(process, c.arguments);
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
        const QStringList lines = QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        // filter keeps the lines containing each phrase, and value(0) gives an empty string when
        // none does. The contains checks then fail instead of indexing past the end.
        const QString chinese = lines.filter(u"不认识的参数"_s).value(0), english = lines.filter(u"unknown option"_s).value(0);
        // The Chinese line quotes with curved double quotes and the English line with straight
        // single quotes.
        EXPECT_TRUE(chinese.contains(u'“' + c.named + u'”')) << chinese.toStdString();
        EXPECT_TRUE(english.contains(u'\'' + c.named + u'\'')) << english.toStdString();
    }
    EXPECT_EQ(folderContents(), QStringList({u"icons"_s, u"vantrel"_s}));
}

// With no instance running, --toggle starts one that stays up. Two later --toggle runs reach it
// and exit 0 without stopping it.
TEST_F(CommandLineTest, ToggleStartsTheProgramWhenNoneRunsThenReachesTheRunningOne) {
    QProcess* first = start({u"--toggle"_s});
    ASSERT_EQ(first->state(), QProcess::Running);
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        QProcess toggle;
        run(toggle, {u"--toggle"_s});
        EXPECT_EQ(toggle.exitCode(), 0);
        EXPECT_EQ(first->state(), QProcess::Running);
    }
}

// In-process: a SingleInstance claims the data path, and askRunning sends first Toggle and then
// Show. Each must raise its own signal and be answered true.
TEST(ToggleRequest, TheRunningProgramTellsAToggleFromAShowAndAnswersBoth) {
    QTemporaryDir folder;
    const QString data = folder.filePath(u"data.ini"_s);
    SingleInstance running(data);
    // First means no other holder of this data path answered.
    ASSERT_EQ(running.claim(), SingleInstance::Claim::First);
    // The socket name comes from the same data path the SingleInstance was built with.
    const QString socket = instanceSocket(data);
    QStringList heard;
    QObject::connect(&running, &SingleInstance::showRequested, &running, [&heard] { heard << u"show"_s; });
    QObject::connect(&running, &SingleInstance::toggleRequested, &running, [&heard] { heard << u"toggle"_s; });
    // Toggle comes first, so the order in heard shows each request reaching its own signal.
    for (const SingleInstance::Request request : {SingleInstance::Request::Toggle, SingleInstance::Request::Show}) {
        SCOPED_TRACE(int(request));
        // The later start waits for its answer; the running program answers from this thread.
        std::future<std::optional<bool>> later =
            std::async(std::launch::async, [&socket, request] { return askRunning(socket, request); });
        // qWaitFor keeps this thread's events flowing while it waits. Calling get() straight away
        // would block the very loop that answers.
        EXPECT_TRUE(QTest::qWaitFor([&later] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
        // An optional holding true means the running side answered and accepted the request.
        EXPECT_EQ(later.get(), std::optional(true));
    }
    EXPECT_EQ(heard, QStringList({u"toggle"_s, u"show"_s}));
}
