#include "platform/linux_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <malloc.h>

using namespace Qt::Literals::StringLiterals;

QString ApplicationPaths::appDir() const {
    return QCoreApplication::applicationDirPath() + u'/';
}

QString ApplicationPaths::stateDir() const {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is no base folder and is ignored.
    if (!QDir::isAbsolutePath(base)) base = QDir::homePath() + u"/.local/state"_s;
    return base + u"/vantrel/"_s;
}

QString ApplicationPaths::backupFile() const { return QDir::homePath() + u"/vantrel-data.bak"_s; }

QString ApplicationPaths::earlierBackupFile() const { return QDir::homePath() + u"/data.bak"_s; }

MemoryStatus memoryStatusOf(QByteArrayView meminfo) {
    quint64 total = 0, available = 0, swapTotal = 0, swapFree = 0;
    const std::pair<QByteArray, quint64*> fields[] = {
        {"MemTotal:", &total}, {"MemAvailable:", &available}, {"SwapTotal:", &swapTotal}, {"SwapFree:", &swapFree}};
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
    if (!file.open(QIODevice::ReadOnly)) return {};
    return memoryStatusOf(file.readAll());
}

void ProcMemory::trimWorkingSet() { malloc_trim(0); }
