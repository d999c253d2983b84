// Start-up to first frame of the program against a bare Qt window (bench_floor), the
// memory each holds once settled, and the save.

#include "app/setup.h"
#include "app/windows.h"
#include "desktop_platform.h"
#include "first_paint.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTranslator>

#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

using bench::DesktopPlatform;
using bench::FirstPaint;
using bench::writeData;

// The program's start as main() makes it, on the benchmark's data folder, to its first
// paint and the memory it holds a second later.
int child(const QString& dir, int argc, char** argv) {
    QApplication app(argc, argv);
    QTranslator chinese;
    setUpApplication(chinese);
    DesktopPlatform desktop(dir);
    Platform platform = desktop.bundle();
    SingleInstance instance(platform.paths.dataFile());
    if (instance.claim(SingleInstance::Request::Show) != SingleInstance::Claim::First) qFatal("another start holds the data");
    Windows windows(platform);
    FirstPaint watch;
    windows.main.installEventFilter(&watch);
    windows.main.show();
    return app.exec();
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Start {
    double ms = 0;
    double rssMib = 0, pssMib = 0;
};

// A fresh process to its first paint, and the memory it holds a second later.
Start runChild(const QString& program, const QStringList& args) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    while (!process.canReadLine())
        if (!process.waitForReadyRead(30000)) qFatal("the child did not paint");
    Start start;
    start.ms = timer.nsecsElapsed() / 1e6;
    process.waitForFinished(30000);
    const QList<QByteArray> memory = process.readAllStandardOutput().split('\n').value(1).split(' ');
    if (memory.size() != 3) qFatal("the child did not report its memory");
    start.rssMib = memory[1].toDouble() / 1024;
    start.pssMib = memory[2].toDouble() / 1024;
    return start;
}

double saveMilliseconds(const QString& dir, int argc, char** argv) {
    QApplication app(argc, argv);
    DesktopPlatform desktop(dir);
    Platform platform = desktop.bundle();
    MainWindow window(platform);
    QList<double> runs;
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!window.FormClose()) qFatal("the save failed");
        runs << timer.nsecsElapsed() / 1e6;
    }
    return median(runs);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--vantrel") return child(QString::fromLocal8Bit(argv[2]), argc, argv);
    // The data alone, for a copy of the portable folder that bench_launchers starts.
    if (argc == 3 && QByteArray(argv[1]) == "--data") {
        writeData(QString::fromLocal8Bit(argv[2]));
        return 0;
    }

    QTemporaryDir dir;
    writeData(dir.path());
    // A desktop session gives every program a private runtime folder in memory
    // (/run/user/UID), where the single-instance lock and socket live; without one they
    // would go to a folder on disk and wait for it.
    QTemporaryDir runtime(u"/dev/shm/vantrel-bench-XXXXXX"_s);
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString self = QString::fromLocal8Bit(argv[0]);
    const QString floor = QFileInfo(self).dir().filePath(u"bench_floor"_s);
    // Interleaved, so that a change of the machine's load falls on all alike.
    const std::pair<QString, QStringList> runs[] = {
        {floor, {u"--bare"_s}}, {floor, {u"--label"_s}}, {self, {u"--vantrel"_s, dir.path()}}};
    QList<double> ms[3], rss[3], pss[3];
    for (int i = 0; i < 15; ++i)
        for (int m = 0; m < 3; ++m) {
            const Start start = runChild(runs[m].first, runs[m].second);
            ms[m] << start.ms;
            rss[m] << start.rssMib;
            pss[m] << start.pssMib;
        }
    std::printf("medians of 15         first frame   resident      PSS\n");
    const char* names[] = {"bare Qt window", "window + label", "vantrel"};
    for (int m = 0; m < 3; ++m)
        std::printf("%-20s %9.1f ms %8.1f MiB %5.1f MiB\n", names[m], median(ms[m]), median(rss[m]),
                    median(pss[m]));
    std::printf("vantrel / labelled window: %.2f x first frame, %.2f x resident, %.2f x PSS\n",
                median(ms[2]) / median(ms[1]), median(rss[2]) / median(rss[1]),
                median(pss[2]) / median(pss[1]));
    std::printf("full save of data.ini: %.2f ms\n", saveMilliseconds(dir.path(), argc, argv));
    return 0;
}
