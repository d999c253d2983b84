#pragma once
// The desktop's services for the benchmarks, with the data in a folder of their own and a
// clock they may set.

#include "platform/linux_platform.h"
#include "platform/reminder_toast.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace bench {

class FolderPaths : public Paths {
public:
    explicit FolderPaths(QString dir) : dir_(std::move(dir)) {}
    QString dataDir() const override { return dir_ + u'/'; }
    QString cacheDir() const override { return dataDir(); }
    QString libDir() const override { return dataDir(); }
    QString shareDir() const override { return dataDir(); }
    QString stateDir() const override { return dir_ + u"/state/"_s; }
    QString backupFile() const override { return dir_ + u"/vantrel-data.bak"_s; }
    QString earlierBackupFile() const override { return dir_ + u"/data.bak"_s; }

private:
    QString dir_;
};

// The system's time until a benchmark sets one.
class BenchClock : public Clock {
public:
    QDateTime now() const override { return time.isValid() ? time : QDateTime::currentDateTime(); }
    QDateTime time;
};

// The desktop's services with the data in a folder of the benchmark's own.
struct DesktopPlatform {
    explicit DesktopPlatform(const QString& dir)
        : paths(dir), autostart(dir + u"/config/"_s, QCoreApplication::applicationFilePath()) {}
    FolderPaths paths;
    QtDialogs dialogs;
    DesktopIconSource icons;
    BenchClock clock;
    ProcMemory memory;
    LinuxShell shell;
    LinuxSystemProbe probe;
    LogindShutdown shutdown{clock};
    ModuleSound sound{paths.libDir()};
    ReminderToast toast;
    ModuleDownloader downloader{paths.libDir()};
    XcbHotKey hotKey;
    DesktopApplications applications;
    XdgAutostart autostart;
    IcuSpelling spelling;
    XcbWindowServices windowServices;
    Platform bundle() {
        return {paths, dialogs,    icons,  clock,        memory,    shell,   probe, shutdown,
                sound, toast,      downloader, hotKey, applications, autostart, spelling, windowServices};
    }
};

// 50 occupied program slots in five shown groups, each pointing at a real program.
inline void writeData(const QString& dir) {
    QStringList programs = QDir(u"/usr/bin"_s).entryList(QDir::Files, QDir::Name);
    QByteArray ini = "[main]\r\n";
    for (int g = 1; g <= 5; ++g) ini += "show_" + QByteArray::number(g) + "=1\r\n";
    for (int g = 1; g <= 5; ++g) {
        const QByteArray t = "t" + QByteArray::number(g);
        ini += "[" + t + "]\r\n";
        for (int n = 1; n <= 10; ++n) {
            const QByteArray key = "_" + QByteArray::number(n) + "=";
            const QByteArray name = programs.value((g - 1) * 10 + n).toUtf8();
            ini += t + "_now" + key + "1\r\n" + t + "_name" + key + name + "\r\n" + t + "_path" + key +
                   "/usr/bin/" + name + "\r\n" + t + "_color" + key + "clBlue\r\n";
        }
    }
    QFile file(dir + u"/data.ini"_s);
    file.open(QIODevice::WriteOnly);
    file.write(ini);
    QDir(dir).mkdir(u"icons"_s);
}

} // namespace bench
