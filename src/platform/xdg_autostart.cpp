/*
 * Turns starting at login on and off by writing or removing one desktop entry, and reads the entry
 * back to tell whether it is on. Writing goes through a temporary file beside the entry, which is
 * renamed over it.
 */
#include "platform/xdg_autostart.h"

#include "core/app_error.h"
#include "core/version.h"
#include "platform/desktop_entry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// An entry larger than this is none of ours nor any desktop's.
constexpr qint64 kEntryLimit = 64 * 1024;

// `path` as the one argument of an Exec value: quoted, with the quoting's and the field
// codes' escapes, then the string value's escapes.
QString execArgument(const QString& path) {
    // Escapes in two passes, quoting first and string escapes second, as a reader undoes them in
    // the opposite order: /a$b% becomes "/a\$b%%", then "/a\\$b%%".
    QString quoted = u"\""_s;
    for (const QChar c : path) {
        if (u"\"`$\\"_s.contains(c)) quoted += u'\\';
        quoted += c == u'%' ? u"%%"_s : QString(c);
    }
    quoted += u'"';
    QString value;
    for (const QChar c : quoted)
        value += c == u'\\' ? u"\\\\"_s : c == u'\n' ? u"\\n"_s : c == u'\t' ? u"\\t"_s : c == u'\r' ? u"\\r"_s : QString(c);
    return value;
}

} // namespace

XdgAutostart::XdgAutostart(const QString& configHome, QString program)
    : entry_(configHome + u"autostart/"_s + kApplicationId + u".desktop"_s), program_(std::move(program)) {}

bool XdgAutostart::enabled() const {
    const QFileInfo info(entry_);
    if (!info.isFile() || info.size() > kEntryLimit) return false;
    const std::optional<DesktopEntry> entry = readDesktopEntry(entry_);
    return entry && !entry->hidden;
}

void XdgAutostart::setEnabled(bool on) {
    const QString refused = u"Unable to write to %1"_s.arg(entry_);
    if (!on) {
        // exists() is false for a link whose target is gone, so such a link is removed too. With
        // no entry at all, it is already off.
        if ((QFileInfo::exists(entry_) || QFileInfo(entry_).isSymLink()) && !QFile::remove(entry_))
            throw AppError(refused);
        return;
    }
    const QString folder = QFileInfo(entry_).path();
    QDir().mkpath(folder);
    QTemporaryFile file(entry_ + u".XXXXXX"_s);
    const QByteArray text = u"[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Vantrel\n"
                            "Name[zh_CN]=凡特睿\n"
                            "Exec=%1\n"
                            "Icon=%2\n"
                            "Terminal=false\n"_s.arg(execArgument(program_), kApplicationId).toUtf8();
    // The data are synced before the rename, and the rename stays within one folder, so the
    // entry's name never points at a partly written file. On a throw, the temporary file keeps
    // auto-removal and is deleted.
    if (!file.open() || file.write(text) != text.size() || !file.flush() || ::fsync(file.handle()) != 0 ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther) ||
        std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(entry_).constData()) != 0)
        throw AppError(refused);
    // Only after the rename: the temporary name no longer exists, and the destructor must not act
    // on it.
    file.setAutoRemove(false);
}
