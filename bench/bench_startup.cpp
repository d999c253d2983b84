// Start-up to first frame of the real window against a bare Qt window, the memory each
// holds once settled, and the save.

#include "app/windows.h"
#include "desktop_platform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

using bench::DesktopPlatform;
using bench::residentKib;
using bench::writeData;

// Says "painted" on the first paint of the watched window; a second later, when what
// start-up leaves for after the first frame is done, prints the memory held and ends.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(1000, [] {
                const auto [rss, pss] = residentKib();
                std::printf("memory %ld %ld\n", rss, pss);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool painted_ = false;
};

int child(const QString& mode, const QString& dir, int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint watch;
    if (mode == u"--bare"_s || mode == u"--label"_s) {
        QWidget window(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        window.setFixedSize(224, 513);
        // The same bare window with one line of Chinese text: the share of start-up that
        // any window with text pays for its fonts.
        if (mode == u"--label"_s) new QLabel(u"欢迎使用凡特睿!"_s, &window);
        window.installEventFilter(&watch);
        window.show();
        return app.exec();
    }
    DesktopPlatform desktop(dir);
    Platform platform = desktop.bundle();
    Windows windows(platform);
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
    if (argc == 3) return child(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), argc, argv);

    QTemporaryDir dir;
    writeData(dir.path());
    const QString self = QString::fromLocal8Bit(argv[0]);
    // Interleaved, so that a change of the machine's load falls on all alike.
    const QString modes[] = {u"--bare"_s, u"--label"_s, u"--vantrel"_s};
    QList<double> ms[3], rss[3], pss[3];
    for (int i = 0; i < 15; ++i)
        for (int m = 0; m < 3; ++m) {
            const Start start = runChild(self, {modes[m], dir.path()});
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
