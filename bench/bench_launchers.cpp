// Vantrel beside other launchers, every program measured alike from outside: the time
// from its start to the first window it maps, and its resident memory (RSS) and
// proportional share (PSS) a second after that, read from /proc/PID/smaps_rollup; a
// program that starts hidden is read two seconds after its start. Each is then ended
// with SIGTERM (SIGKILL five seconds later). Fifteen interleaved runs, medians.
//
//   bench_launchers 'COMMAND ARGS' ...     under an X display; arguments split at blanks
//
// It links neither Qt nor the project, so that it shares few pages with the programs it
// measures (the C library, xcb) and hardly lowers their PSS.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    std::optional<double> mapMs;  // none: it showed no window
    double rssMib = 0, pssMib = 0;
};

std::vector<std::string> words(const std::string& command) {
    std::istringstream in(command);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// RSS and PSS of `pid` in MiB.
std::pair<double, double> memoryOf(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/smaps_rollup");
    double rss = 0, pss = 0;
    for (std::string key; file >> key;) {
        long kib = 0;
        if (key == "Rss:" && file >> kib) rss = kib / 1024.0;
        if (key == "Pss:" && file >> kib) pss = kib / 1024.0;
    }
    return {rss, pss};
}

// The first window mapped on the screen within `limit`, as the window manager or the
// program itself maps it.
std::optional<Clock::time_point> firstMap(xcb_connection_t* x, Clock::time_point start, std::chrono::milliseconds limit) {
    const Clock::time_point end = start + limit;
    while (Clock::now() < end) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped) return Clock::now();
        }
        pollfd readable{xcb_get_file_descriptor(x), POLLIN, 0};
        ::poll(&readable, 1, int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count()) + 1);
    }
    return std::nullopt;
}

Run runOnce(xcb_connection_t* x, const std::string& command) {
    // Maps of earlier programs' windows, still on their way, are not this one's.
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) std::free(event);

    std::vector<std::string> argv = words(command);
    std::vector<char*> args;
    for (std::string& word : argv) args.push_back(word.data());
    args.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", args[0]);
        std::exit(1);
    }
    Run run;
    const std::optional<Clock::time_point> mapped = firstMap(x, start, std::chrono::seconds(2));
    if (mapped) run.mapMs = std::chrono::duration<double, std::milli>(*mapped - start).count();
    std::this_thread::sleep_until(mapped ? *mapped + std::chrono::seconds(1) : start + std::chrono::seconds(2));
    std::tie(run.rssMib, run.pssMib) = memoryOf(pid);
    // Ended as a session ends it; one that does not end within five seconds is killed.
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int tries = 0; ::waitpid(pid, &status, WNOHANG) == 0; ++tries) {
        if (tries == 50) ::kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return run;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_launchers 'COMMAND ARGS' ...\n");
        return 2;
    }
    // A desktop session gives every program a private runtime folder in memory.
    std::string runtime;
    if (char folder[] = "/dev/shm/bench-launchers-XXXXXX"; !std::getenv("XDG_RUNTIME_DIR") && ::mkdtemp(folder)) {
        runtime = folder;
        ::setenv("XDG_RUNTIME_DIR", folder, 1);
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const std::vector<std::string> commands(argv + 1, argv + argc);
    std::vector<std::vector<double>> ms(commands.size()), rss(commands.size()), pss(commands.size());
    // Interleaved, so that a change of the machine's load falls on all alike.
    for (int i = 0; i < 15; ++i)
        for (size_t c = 0; c < commands.size(); ++c) {
            const Run run = runOnce(x, commands[c]);
            if (run.mapMs) ms[c].push_back(*run.mapMs);
            rss[c].push_back(run.rssMib);
            pss[c].push_back(run.pssMib);
        }
    std::printf("medians of 15                              first window   resident       PSS\n");
    for (size_t c = 0; c < commands.size(); ++c) {
        const std::string shown = ms[c].empty() ? "(hidden)" : std::to_string(median(ms[c])).substr(0, 5) + " ms";
        std::printf("%-42.42s %12s %7.1f MiB %5.1f MiB\n", commands[c].c_str(), shown.c_str(), median(rss[c]),
                    median(pss[c]));
    }
    xcb_disconnect(x);
    if (!runtime.empty()) std::filesystem::remove_all(runtime);
    return 0;
}
