/*
 * Lists the desktop entries of the XDG data folders as Applications. The constructor gathers the
 * folders, the current desktop names, the locale variants and the keys to read, including the
 * localized Name, GenericName and Keywords keys. installed walks each folder's applications/ tree
 * in order of precedence and reads the first file of each id, applying the menu's visibility
 * rules. describe reads a single file without those rules. read keeps only the keys in keys_,
 * turns Exec into a command, and drops entries with no command or no name.
 */
#include "platform/desktop_applications.h"

#include "platform/desktop_entry.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// $XDG_DATA_HOME, then $XDG_DATA_DIRS, then where Flatpak and Snap export their entries,
// for sessions whose data folders do not name them.
QStringList dataFolders() {
    QStringList folders;
    // Paths are cleaned, so the contains check below compares them in the same form.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir::cleanPath(folder);
    for (const QString& exports : {QDir::homePath() + u"/.local/share/flatpak/exports/share"_s,
                                   u"/var/lib/flatpak/exports/share"_s, u"/var/lib/snapd/desktop"_s})
        if (!folders.contains(exports)) folders << exports;
    return folders;
}

QString messagesLocale() {
    // The first non-empty variable wins; if none is set, the locale is empty, no variants are made
    // and only unlocalized keys are read.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (QString value = qEnvironmentVariable(name); !value.isEmpty()) return value;
    return {};
}

bool isTrue(const QHash<QString, QString>& group, const QString& key) {
    const QString value = group.value(key);
    // Only "true" or "1" count; any other value, or no value, is false.
    return value == u"true"_s || value == u"1"_s;
}

} // namespace

DesktopApplications::DesktopApplications()
    : DesktopApplications(dataFolders(), qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts),
                          messagesLocale()) {}

DesktopApplications::DesktopApplications(QStringList dataFolders, QStringList desktops, const QString& locale)
    : folders_(std::move(dataFolders)), desktops_(std::move(desktops)), localeVariants_(localeVariants(locale)),
      keys_{u"Type"_s, u"Exec"_s, u"TryExec"_s, u"NoDisplay"_s, u"Hidden"_s, u"OnlyShowIn"_s, u"NotShowIn"_s} {
    // For "zh_CN.UTF-8" this adds Name[zh_CN], Name[zh] and Name, and the same for the other two
    // keys.
    for (const QString& key : {u"Name"_s, u"GenericName"_s, u"Keywords"_s}) keys_ << localizedKeys(key, localeVariants_);
}

QList<Application> DesktopApplications::installed() {
    QList<Application> found;
    QSet<QString> ids;
    for (const QString& folder : folders_) {
        const QString root = folder + u"/applications/"_s;
        QDirIterator files(root, {u"*.desktop"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // The id is the path below applications/ with '/' turned into '-', e.g.
            // "kde/foo.desktop" gives "kde-foo.desktop".
            const QString id = path.mid(root.size()).replace(u'/', u'-');
            if (ids.contains(id)) continue;
            // Taken whatever the entry says: a hidden or broken entry hides those of its id
            // in the folders after it too.
            ids.insert(id);
            if (auto application = read(path, true)) found << *application;
        }
    }
    return found;
}

std::optional<Application> DesktopApplications::describe(const QString& path) {
    return read(path, false);
}

std::optional<Application> DesktopApplications::read(const QString& path, bool asMenuShows) const {
    const auto group = readDesktopGroup(path, keys_);
    if (!group || group->value(u"Type"_s) != u"Application"_s) return std::nullopt;
    // Field codes are dropped here, and an Exec value that breaks the quoting rules gives an empty
    // command, which rejects the entry.
    const QStringList command = desktopExecArguments(group->value(u"Exec"_s));
    const QString name = localizedValue(*group, u"Name"_s, localeVariants_);
    if (command.isEmpty() || name.isEmpty() || (asMenuShows && !shownInMenu(*group))) return std::nullopt;
    return Application{path, name, localizedValue(*group, u"GenericName"_s, localeVariants_),
                       desktopList(localizedValue(*group, u"Keywords"_s, localeVariants_)),
                       QFileInfo(command.first()).fileName()};
}

bool DesktopApplications::shownInMenu(const QHash<QString, QString>& group) const {
    if (isTrue(group, u"NoDisplay"_s) || isTrue(group, u"Hidden"_s)) return false;
    const auto namesCurrentDesktop = [&](const QString& key) {
        const QStringList listed = desktopList(group.value(key));
        return std::any_of(desktops_.begin(), desktops_.end(), [&](const QString& desktop) { return listed.contains(desktop); });
    };
    // When OnlyShowIn is absent it imposes nothing; when present, at least one current desktop
    // must be listed in it.
    if (group.contains(u"OnlyShowIn"_s) && !namesCurrentDesktop(u"OnlyShowIn"_s)) return false;
    if (namesCurrentDesktop(u"NotShowIn"_s)) return false;
    // A TryExec program is looked up on PATH unless its path is absolute.
    const QString tryExec = group.value(u"TryExec"_s);
    // findExecutable returns an empty string when the program cannot be found, which hides the
    // entry.
    return tryExec.isEmpty() || !QStandardPaths::findExecutable(tryExec).isEmpty();
}
