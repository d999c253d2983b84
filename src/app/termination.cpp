/*
 * Turns the end signals and the session's end into a save that runs inside the event loop. The
 * signal handler only writes one byte into one end of a socket pair. A socket notifier on the
 * other end wakes the loop, which saves through the window's data session and exits with the
 * save's status.
 */
#include "app/termination.h"

#include "app/main_window.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The two ends of the socket pair, -1 until it is made; the handler writes to [0] and the notifier
// reads [1].
int wakeFds[2] = {-1, -1};

void onTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeFds[0], &byte, 1);
}

void tell(const QString& text) {
    std::fprintf(stderr, "vantrel: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

int saveUnattended(MainWindow& window, const QString& stateDir) {
    const QString problem = window.session().saveOrRescue(stateDir);
    if (problem.isEmpty()) return 0;
    tell(problem);
    return 1;
}

void saveOnTermination(MainWindow& window, const QString& stateDir) {
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &window,
                     [&window, stateDir](QSessionManager&) {
                         if (const int status = saveUnattended(window, stateDir)) QCoreApplication::exit(status);
                     });

    if (wakeFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeFds) != 0) return;
    auto* notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, stateDir] {
        char byte;
        [[maybe_unused]] const auto read = ::read(wakeFds[1], &byte, 1);
        // Every event loop ends, a modal box's as well.
        QCoreApplication::exit(saveUnattended(window, stateDir));
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    // A system call interrupted by one of these signals is restarted rather than failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int ending : {SIGTERM, SIGHUP, SIGINT}) sigaction(ending, &action, nullptr);
}
