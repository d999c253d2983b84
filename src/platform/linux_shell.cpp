#include "platform/linux_shell.h"

#include "platform/desktop_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {

bool start(const QString& program, const QStringList& args) {
    return !program.isEmpty() && QProcess::startDetached(program, args);
}

// xdg-open takes no "--": a target that begins with "-" goes as the path in the current
// folder that it names, so that it is never read as an option.
void xdgOpen(const QString& target) {
    start(QStandardPaths::findExecutable(u"xdg-open"_s), {target.startsWith(u'-') ? u"./"_s + target : target});
}

// "www.example.com", "example.com:8080/path?q": a dotted host name, perhaps a port, then
// perhaps a path, query or fragment.
bool looksLikeWebHost(const QString& target) {
    static const QRegularExpression host(
        uR"(^[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+(:[0-9]+)?([/?#].*)?$)"_s,
        QRegularExpression::DotMatchesEverythingOption);
    return host.match(target).hasMatch();
}

bool launchDesktopEntry(const QString& path) {
    const auto entry = readDesktopEntry(path);
    if (!entry) return false;
    QStringList args = desktopExecArguments(entry->exec);
    if (args.isEmpty()) return false;
    if (entry->terminal) {
        const QString terminal = QStandardPaths::findExecutable(u"x-terminal-emulator"_s);
        if (!terminal.isEmpty()) args = QStringList{terminal, u"-e"_s} + args;
    }
    const QString program = args.takeFirst();
    return start(program, args);
}

} // namespace

void LinuxShell::open(const QString& target) {
    // Addresses with a scheme ("https:", "mailto:", "file:"…) name no local path and go to
    // xdg-open as they are, like any missing target; a typed host gets "http://" first.
    const QFileInfo info(target);
    if (!info.exists()) return xdgOpen(looksLikeWebHost(target) ? u"http://"_s + target : target);
    if (info.isFile() && info.suffix() == u"desktop"_s) {
        if (!launchDesktopEntry(target)) xdgOpen(target);
        return;
    }
    // A file that cannot be executed after all (a picture on a FAT stick, where every
    // file carries the execute bit) goes to its handler instead.
    if (info.isFile() && info.isExecutable() && start(info.absoluteFilePath(), {})) return;
    xdgOpen(target);
}

void LinuxShell::startProgram(const QString& program, const QStringList& arguments,
                              const QString& folder) {
    QProcess::startDetached(program, arguments, folder);
}

void LinuxShell::runTool(const QString& program, std::function<void(const QString&)> failed) {
    // The process belongs to the application, so that one still running when the program
    // ends is ended with it, unheard; a tool lasts only a moment.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setWorkingDirectory(QDir::homePath());
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    const auto report = [process, failed = std::move(failed)](const QString& why) {
        process->deleteLater();
        if (failed && !QCoreApplication::closingDown()) failed(why);
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) report(process->errorString());
    });
    QObject::connect(process, &QProcess::finished, process, [process, report](int code, QProcess::ExitStatus status) {
        if (status == QProcess::NormalExit && code == 0) return process->deleteLater();
        // What a tool says of its failure is a line or two; more is cut off.
        constexpr qint64 kMostBytes = 4096;
        report(QString::fromLocal8Bit(process->read(kMostBytes)).trimmed());
    });
    process->start();
}
