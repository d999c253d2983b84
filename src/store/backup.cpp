/*
 * Copies the data file to the backup file and back, each after a yes/no question. readSource shows
 * the message for a missing or unreadable source, so callers only need to stop on an empty result.
 * replaceWith turns a failed replacement into an AppError for the caller.
 */
#include "store/backup.h"

#include "core/app_error.h"
#include "store/settings_file.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kNotice = u"提示"_s;

// The bytes of `path` as the start would read them, or nothing after a message: `missing`
// when there is no file (a folder of that name is none), `refused` with the file and the
// reason when it cannot be read.
std::optional<QByteArray> readSource(Dialogs& dialogs, QWidget* owner, const QString& path,
                                     const QString& missing, const QString& refused) {
    // A folder at the path is never passed to readFile.
    const FileRead read = QFileInfo(path).isDir() ? FileRead{} : SettingsFile::readFile(path);
    switch (read.outcome) {
    case FileRead::Outcome::Read:
        return read.bytes;
    case FileRead::Outcome::Missing:
        dialogs.message(owner, missing, kNotice);
        break;
    case FileRead::Outcome::Refused:
        dialogs.message(owner, refused.arg(QDir::toNativeSeparators(path), read.reason), kNotice);
        break;
    }
    // Reached after either message, and the caller then writes nothing.
    return std::nullopt;
}

void replaceWith(const QString& target, const QByteArray& bytes, AtLink atLink) {
    if (!replaceFile(target, bytes, atLink)) throw AppError(u"Unable to write to "_s + target);
}

} // namespace

void backupData(Dialogs& dialogs, QWidget* owner, const Paths& paths) {
    if (!dialogs.yesNo(owner, u"请重启程序后再备份数据以防丢失!"_s, u"备份"_s)) return;
    const std::optional<QByteArray> data =
        readSource(dialogs, owner, paths.dataFile(), u"没有找到数据文件!"_s, u"数据文件 %1 不能备份：%2。"_s);
    if (!data) return;
    replaceWith(paths.backupFile(), *data, AtLink::Replace);
    dialogs.message(owner,
                    u"备份成功!(数据已备份到"_s + QDir::toNativeSeparators(paths.backupFile()) + u')',
                    kNotice);
}

void restoreData(Dialogs& dialogs, QWidget* owner, const Paths& paths, bool& dataRestored) {
    if (!dialogs.yesNo(owner, u"确定要还原数据吗?"_s, u"还原"_s)) return;
    // The current backup's name wins whenever it exists. Only in its absence is the earlier one
    // read, and the messages then name that file.
    const QString backup =
        QFileInfo::exists(paths.backupFile()) ? paths.backupFile() : paths.earlierBackupFile();
    const std::optional<QByteArray> data = readSource(dialogs, owner, backup, u"没有找到备份文件!请先备份!"_s,
                                                      u"备份文件 %1 不能还原：%2。数据文件没有改动。"_s);
    if (!data) return;
    replaceWith(paths.dataFile(), *data, AtLink::WriteTarget);
    // Set only after replaceWith has returned; a throw leaves it false, and the saves carry on.
    dataRestored = true;
    dialogs.message(owner, u"还原成功!请重启程序!"_s, kNotice);
}
