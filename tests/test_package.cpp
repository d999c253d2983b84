// The Debian package, made by CPack from this build: checked by lintian,
// desktop-file-validate and appstreamcli, unpacked into a temporary root, and the program
// started from there headless with a home of its own. Installed, it keeps the user's data
// in the user's folders and writes nothing beside itself, also when root runs it.

#include "core/version.h"
#include "platform/app_locations.h"
#include "platform/module_ports.h"
#include "support/fixtures.h"
#include "tools/tool_launchers.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Ran {
    int status = -1;
    QString said;   // standard output and error
};

Ran run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(300000)) process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Every file and folder below `root`, with its size and time of change.
QStringList contents(const QString& root) {
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        found << u"%1 %2 %3"_s.arg(info.filePath()).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    }
    found.sort();
    return found;
}

// Starts the installed program with the environment given, lets it come up (and make the
// file `made`, if named), then ends it as the session would, which saves data.ini.
void startAndEnd(const QString& program, const QProcessEnvironment& environment, const QString& made = {}) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(program, {});
    ASSERT_TRUE(child.waitForStarted());
    const auto ready = [&] { return catches(child.processId(), SIGTERM) && (made.isEmpty() || QFile::exists(made)); };
    for (int i = 0; i < 3000 && !ready() && child.state() == QProcess::Running; ++i) QThread::msleep(10);
    ASSERT_TRUE(catches(child.processId(), SIGTERM)) << child.readAllStandardError().toStdString();
    child.terminate();
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
}

} // namespace

TEST(DebianPackage, IsCleanAndItsProgramKeepsTheUsersDataInTheUsersFolders) {
    QStringList missing;
    for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps", "lintian", "desktop-file-validate", "appstreamcli"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) missing << QString::fromLatin1(tool);
    if (!missing.isEmpty())
        GTEST_SKIP() << "needs " << missing.join(u", "_s).toStdString() << " (make deps installs them)";

    QTemporaryDir work;
    const QString out = work.filePath(u"out"_s), root = work.filePath(u"root"_s), home = work.filePath(u"home"_s);
    const Ran made = run(u"cpack"_s, {u"--config"_s, QStringLiteral(VANTREL_BUILD_DIR "/CPackConfig.cmake"),
                                      u"-G"_s, u"DEB"_s, u"-B"_s, out});
    ASSERT_EQ(made.status, 0) << made.said.toStdString();
    const QStringList debs = QDir(out).entryList({u"vantrel_*.deb"_s}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << made.said.toStdString();
    const QString deb = QDir(out).filePath(debs.front());

    const Ran lintian = run(u"lintian"_s, {u"--fail-on"_s, u"error,warning"_s, deb});
    EXPECT_EQ(lintian.status, 0) << lintian.said.toStdString();
    const Ran depends = run(u"dpkg-deb"_s, {u"--field"_s, deb, u"Depends"_s});
    for (const QString& package : {u"libqt6widgets6"_s, u"libqt6multimedia6"_s, u"libqt6network6"_s, u"libicu"_s,
                                   u"libpci3"_s, u"qt6-qpa-plugins"_s})
        EXPECT_TRUE(depends.said.contains(package)) << depends.said.toStdString();

    ASSERT_EQ(run(u"dpkg-deb"_s, {u"-x"_s, deb, root}).status, 0);
    const QString usr = root + u"/usr/"_s, id = kApplicationId;
    const Ran entry = run(u"desktop-file-validate"_s, {usr + u"share/applications/"_s + id + u".desktop"_s});
    EXPECT_EQ(entry.status, 0) << entry.said.toStdString();
    const Ran metainfo = run(u"appstreamcli"_s, {u"validate"_s, u"--no-net"_s, usr + u"share/metainfo/"_s + id + u".metainfo.xml"_s});
    EXPECT_EQ(metainfo.status, 0) << metainfo.said.toStdString();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage icon(usr + u"share/icons/hicolor/%1x%1/apps/"_s.arg(size) + id + u".png"_s);
        EXPECT_EQ(icon.size(), QSize(size, size));
    }
    EXPECT_TRUE(QFileInfo(usr + u"share/icons/hicolor/scalable/apps/"_s + id + u".svg"_s).isFile());
    // The program finds its tools, modules and sound where the package put them.
    const AppLocations installedAt = decideLocations(systemSurroundings(usr + u"bin"_s));
    for (const Tool tool : {Tool::Notepad, Tool::CleanUp, Tool::Calendar, Tool::ScreenLock}) {
        const QFileInfo file(toolPath(installedAt.libDir, tool));
        EXPECT_TRUE(file.isFile() && file.isExecutable()) << file.filePath().toStdString();
    }
    EXPECT_TRUE(QFileInfo(installedAt.libDir + u"vantrel_downloader.so"_s).isFile());
    // The sound module's own QtSound tells of the missing file.
    QStringList reasons;
    ModuleSound(installedAt.libDir).play(installedAt.shareDir + u"sounds/none.mp3"_s,
                                         [&](const QString& reason) { reasons << reason; });
    EXPECT_EQ(reasons, QStringList{u"文件不存在"_s});
    EXPECT_TRUE(QFileInfo(installedAt.shareDir + u"sounds/tishi.mp3"_s).isFile());

    // Started with no XDG variable, as a fresh account has none: the data goes into the
    // home's default folders, which it makes private.
    QDir().mkpath(home + u"/run"_s);
    QFile::setPermissions(home + u"/run"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(u"HOME"_s, home);
    environment.insert(u"XDG_RUNTIME_DIR"_s, home + u"/run"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    const QString program = usr + u"bin/vantrel"_s;
    const QString data = home + u"/.config/vantrel/data.ini"_s, icons = home + u"/.cache/vantrel/icons/"_s;
    const QStringList installed = contents(root);
    startAndEnd(program, environment);
    EXPECT_TRUE(readFile(data).contains("[web3]\r\n")) << data.toStdString();
    EXPECT_EQ(QFile::permissions(home + u"/.config/vantrel"_s) & 0x0077, QFile::Permissions());
    EXPECT_TRUE(QFileInfo(icons).isDir());

    // A program slot's icon is captured into the cache folder.
    writeFile(data, "[main]\r\nshow_1=1\r\n[t1]\r\nt1_now_1=1\r\nt1_name_1=vantrel\r\nt1_path_1=" +
                        program.toUtf8() + "\r\nt1_color_1=clBlack\r\n");
    // The capture comes right after the first frame.
    startAndEnd(program, environment, icons + u"1.1.bmp"_s);
    EXPECT_TRUE(QFileInfo(icons + u"1.1.bmp"_s).isFile());
    EXPECT_TRUE(readFile(data).contains("t1_path_1=" + program.toUtf8() + "\r\n"));

    EXPECT_EQ(contents(root), installed);
}
