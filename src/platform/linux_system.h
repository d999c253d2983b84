#pragma once
// The ports that need no widgets: where the files lie and the backup, the clock, memory.

#include "core/ports.h"
#include "platform/app_locations.h"

// The folders decided by the rules of app_locations.h for the running executable. The
// backup lies in the user's home folder: a Linux system has no drive C.
class ApplicationPaths : public Paths {
public:
    // Decides, and outside a portable folder makes the user's folders that are missing.
    ApplicationPaths();
    QString dataDir() const override { return at_.dataDir; }
    QString cacheDir() const override { return at_.cacheDir; }
    QString libDir() const override { return at_.libDir; }
    QString shareDir() const override { return at_.shareDir; }
    QString stateDir() const override { return at_.stateDir; }
    // ~/vantrel-data.bak: a Linux system has no drive C, and the home folder is the one
    // fixed place the user sees and copies from; the name says whose file it is.
    QString backupFile() const override;
    // ~/data.bak, the backup of earlier versions.
    QString earlierBackupFile() const override;
    // The user's configuration folder, which holds autostart/.
    QString configHome() const { return at_.configHome; }

private:
    AppLocations at_;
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
