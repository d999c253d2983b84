// A day of the real window in a few seconds, and a stretch of it idle and hidden.
//
//   bench_day            a simulated day: 86 400 status ticks on a clock moved by hand,
//                        100 alarm toasts, twice 50 page switches and 20 skin changes;
//                        memory before and after each
//   bench_day --idle N   the window hidden for N real seconds with its timers running;
//                        the CPU time it took and its memory before and after

#include "app/windows.h"
#include "desktop_platform.h"
#include "first_paint.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>

using namespace Qt::Literals::StringLiterals;

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void printMemory(const char* when) {
    const auto [rss, pss] = bench::residentKib();
    std::printf("%-28s resident %.1f MiB, PSS %.1f MiB\n", when, rss / 1024.0, pss / 1024.0);
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

void fire(QObject& owner, const QString& timer) {
    QMetaObject::invokeMethod(owner.findChild<QTimer*>(timer), "timeout");
}

void day(Windows& windows, bench::DesktopPlatform& desktop) {
    MainWindow& window = windows.main;
    // The window's own one-second tick stands still; the loop below ticks it.
    window.findChild<QTimer*>(u"Timer1"_s)->stop();
    // Every page opened once, so that the day ticks what each page does on a tick.
    auto* pages = window.findChild<QTabWidget*>(u"PageControl2"_s);
    for (int i = pages->count() - 1; i >= 0; --i) pages->setCurrentIndex(i);
    settle();
    printMemory("before the day:");

    const QDateTime morning(QDate(2026, 12, 14), QTime(0, 0));
    for (int second = 0; second < 24 * 3600; ++second) {
        desktop.clock.time = morning.addSecs(second);
        fire(window, u"Timer1"_s);
        if (second % 60 == 0) QCoreApplication::processEvents();
    }
    printMemory("after 86 400 ticks:");

    for (int i = 0; i < 100; ++i) {
        desktop.toast.addMessage([i] { return u"闹钟 %1 到了！"_s.arg(i); });
        settle();
        fire(desktop.toast, u"toastTimer"_s);
        settle();
    }
    printMemory("after 100 alarm toasts:");

    // Twice: the first round pays once for what each page and skin draws the first time.
    const QList<QAction*> skins = window.findChildren<QAction*>(QRegularExpression(u"^N_\\d+$"_s));
    for (const char* round : {"first", "second"}) {
        for (int i = 1; i <= 50; ++i) {
            pages->setCurrentIndex(i % pages->count());
            settle();
        }
        std::printf("%s round: ", round);
        printMemory("after 50 page switches:");
        for (int i = 1; i <= 20; ++i) {
            skins[i % skins.size()]->trigger();
            settle();
        }
        std::printf("%s round: ", round);
        printMemory("after 20 skin changes:");
    }
}

void idle(Windows& windows, int seconds) {
    settle();
    windows.main.hide();
    // Two seconds for what start-up leaves for after the first frame, then the measured stretch.
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    printMemory("hidden, before:");
    const double cpu = cpuSeconds();
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double used = cpuSeconds() - cpu;
    std::printf("hidden for %d s: CPU %.3f s, %.4f %% of one core\n", seconds, used, 100 * used / seconds);
    printMemory("hidden, after:");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bench::writeData(dir.path());
    bench::DesktopPlatform desktop(dir.path());
    Platform platform = desktop.bundle();
    Windows windows(platform);
    windows.main.show();
    if (argc == 3 && QByteArray(argv[1]) == "--idle")
        idle(windows, QByteArray(argv[2]).toInt());
    else
        day(windows, desktop);
    return 0;
}
