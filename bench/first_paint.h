#pragma once
// What the start-up benchmark's children report: the first paint of the watched window,
// and a second later the memory the process holds.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace bench {

// Resident and proportional set size of this process in KiB.
inline std::pair<long, long> residentKib() {
    QFile file(QStringLiteral("/proc/self/smaps_rollup"));
    file.open(QIODevice::ReadOnly);
    long rss = 0, pss = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2) continue;
        if (words[0] == "Rss:") rss = words[1].toLong();
        if (words[0] == "Pss:") pss = words[1].toLong();
    }
    return {rss, pss};
}

// Prints "painted" on the first paint of the watched window; a second later, when what
// start-up leaves for after the first frame is done, prints the memory held and quits the
// event loop, so that the program ends as it does when closed (the single-instance lock
// released, as the next start finds it after a normal exit).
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
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool painted_ = false;
};

} // namespace bench
