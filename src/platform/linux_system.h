#pragma once
// The ports that need no widgets: the executable's folder and the backup, the clock, memory.

#include "core/ports.h"

#include <QByteArrayView>

class ApplicationPaths : public Paths {
public:
    QString appDir() const override;
    // $XDG_STATE_HOME/vantrel/, by default ~/.local/state/vantrel/.
    QString stateDir() const override;
    // ~/vantrel-data.bak: a Linux system has no drive C, and the home folder is the one
    // fixed place the user sees and copies from; the name says whose file it is.
    QString backupFile() const override;
    // ~/data.bak, the backup of earlier versions.
    QString earlierBackupFile() const override;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// The memory status from the text of /proc/meminfo: physical memory is the RAM and what
// of it is available; virtual memory is RAM and swap together, available being the RAM
// available and the swap free.
MemoryStatus memoryStatusOf(QByteArrayView meminfo);

// /proc/meminfo, read afresh on each status.
class ProcMemory : public Memory {
public:
    MemoryStatus status() override;
    void trimWorkingSet() override;
};
