// Vantrel's entry: the application, the main window, the three dialogs, the event loop.

#include "app/command_line.h"
#include "app/termination.h"
#include "app/setup.h"
#include "app/windows.h"
#include "platform/linux_platform.h"
#include "platform/reminder_toast.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QTranslator>

#include <cstdio>

namespace {

// The variable naming the display the windowing platform connects to; none for a
// platform without one (offscreen, vnc, ...), which the user chose.
// The arguments after the program's name, as they stand now.
QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

const char* displayVariable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform.startsWith("xcb")) return "DISPLAY";
    if (platform.startsWith("wayland")) return "WAYLAND_DISPLAY";
    return nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    // Help and version need no display and open no window.
    switch (parseCommandLine(argumentsOf(argc, argv)).action) {
    case CommandLine::Action::Help: print(stdout, helpText()); return 0;
    case CommandLine::Action::Version: print(stdout, versionText()); return 0;
    default: break;
    }
    // The window places itself and hides at the screen's edge, which Wayland does not
    // allow a client: run through XWayland unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Without a display Qt would abort with advice that does not help; say what is missing.
    if (const char* variable = displayVariable(); variable && qEnvironmentVariableIsEmpty(variable)) {
        std::fprintf(stderr, "凡特睿需要图形桌面：环境变量 %s 未设置。\n"
                             "Vantrel needs a graphical desktop: the %s variable is not set.\n",
                     variable, variable);
        return 1;
    }

    QApplication app(argc, argv);
    // Qt has taken its own options out of argv; what is left is ours.
    const CommandLine line = parseCommandLine(argumentsOf(argc, argv));
    if (line.action == CommandLine::Action::Refused) {
        print(stderr, refusalText(line.refused));
        return 2;
    }
    QTranslator chinese;
    setUpApplication(chinese);

    ReminderToast toast;
    LinuxPlatform desktop;
    Platform platform = desktop.bundle(toast);
    // A second start for the same data file shows the running window (--toggle: or hides
    // it) and ends, writing nothing.
    SingleInstance instance(platform.paths.dataFile());
    const bool toggle = line.action == CommandLine::Action::Toggle;
    switch (instance.claim(toggle ? SingleInstance::Request::Toggle : SingleInstance::Request::Show)) {
    case SingleInstance::Claim::First: break;
    case SingleInstance::Claim::HandedOver: return 0;
    case SingleInstance::Claim::Unknown:
        platform.dialogs.errorBox(nullptr, instance.failure());
        return 1;
    }
    Windows windows(platform);
    MainWindow& window = windows.main;
    QObject::connect(&instance, &SingleInstance::showRequested, &window, &MainWindow::bringBack);
    // A toggle asked from outside does what the summoning key does.
    QObject::connect(&instance, &SingleInstance::toggleRequested, &window, [&platform] { platform.hotKey.press(); });

    QObject::connect(&window, &MainWindow::closed, &app, &QCoreApplication::quit);
    // The session ends or the process is told to: keep what was entered, with no box.
    saveOnTermination(window, platform.paths.stateDir());

    window.show();
    return app.exec();
}
