/*
 * Decides the program's folders from the executable's location and, outside a portable folder,
 * creates the missing data and icon-cache folders with owner-only permissions. It also turns
 * /proc/meminfo text into byte counts and hands freed heap back to the system.
 */
#include "platform/linux_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <malloc.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Makes `path` and the folders above it that are missing, private to the user as the XDG
// folders are meant to be.
void makePrivatePath(const QString& path) {
    const QString folder = QDir::cleanPath(path);
    const QString parent = QFileInfo(folder).path();
    // Stops at an existing folder or at the root, whose parent is itself; parents are made first,
    // so each mkdir finds its parent.
    if (QFileInfo::exists(folder) || parent == folder) return;
    makePrivatePath(parent);
    QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

ApplicationPaths::ApplicationPaths()
    : at_(decideLocations(systemSurroundings(QCoreApplication::applicationDirPath()))) {
    if (at_.portable) return;
    makePrivatePath(at_.dataDir);
    makePrivatePath(at_.cacheDir + u"icons"_s);
}

QString ApplicationPaths::backupFile() const { return QDir::homePath() + u"/vantrel-data.bak"_s; }

QString ApplicationPaths::earlierBackupFile() const { return QDir::homePath() + u"/data.bak"_s; }

MemoryStatus memoryStatusOf(QByteArrayView meminfo) {
    quint64 total = 0, available = 0, swapTotal = 0, swapFree = 0;
    const std::pair<QByteArray, quint64*> fields[] = {
        {"MemTotal:", &total}, {"MemAvailable:", &available}, {"SwapTotal:", &swapTotal}, {"SwapFree:", &swapFree}};
    // Values are in kB: "MemTotal:  16318480 kB" splits into three parts and gives 16318480 * 1024
    // bytes; absent fields stay 0.
    for (const QByteArray& line : meminfo.toByteArray().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2) continue;
        for (const auto& [name, value] : fields)
            if (parts[0] == name) *value = parts[1].toULongLong() * 1024;
    }
    return {total, available, total + swapTotal, available + swapFree};
}

MemoryStatus ProcMemory::status() {
    QFile file(u"/proc/meminfo"_s);
    // An unreadable file reports all zeros.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return memoryStatusOf(file.readAll());
}

// Padding 0 keeps no spare heap at the top.
void ProcMemory::trimWorkingSet() { malloc_trim(0); }
