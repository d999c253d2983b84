#pragma once
// Backup and restore: copies of the data file to and from the one backup file. Each reads
// its source as the start reads the data file, so that only what the next start accepts
// is copied, and replaces its target in one atomic step, so a failed copy leaves the old
// target whole. Neither touches the model, the window or the icons; a restore takes
// effect at the next start.

#include "core/ports.h"

// "备份数据": asks first, then copies the data file to the backup file and says where it
// lies. A link at the backup's name is replaced, never written through. A data file that
// cannot be read is named with the reason, and nothing is copied.
void backupData(Dialogs& dialogs, QWidget* owner, const Paths& paths);

// "还原数据": asks first, then copies the backup file over the data file (a link there is
// the user's and keeps pointing where it did). Where this version made no backup yet, the
// backup of an earlier version is read. A backup that the start would refuse is named
// with the reason, and the data file stays as it is. Once the data file is replaced,
// `dataRestored` is set before the message shows, so that no close, not even one while
// the message is open, writes over the restored file.
void restoreData(Dialogs& dialogs, QWidget* owner, const Paths& paths, bool& dataRestored);
