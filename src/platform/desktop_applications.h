#pragma once
// The installed applications as the desktop's menu shows them: the desktop entries in the
// applications/ folders of the XDG data folders, one per desktop-file id.

#include "core/ports.h"

#include <QHash>

class DesktopApplications : public Applications {
public:
    // As the session sets them: the data folders of $XDG_DATA_HOME and $XDG_DATA_DIRS, then
    // the Flatpak and Snap export folders they leave out; the desktops of
    // $XDG_CURRENT_DESKTOP; the messages locale of $LC_ALL, $LC_MESSAGES or $LANG.
    DesktopApplications();
    // dataFolders in order of precedence; desktops as $XDG_CURRENT_DESKTOP lists them;
    // locale as LC_MESSAGES is written ("zh_CN.UTF-8").
    DesktopApplications(QStringList dataFolders, QStringList desktops, const QString& locale);

    // The first entry of each id decides, the folders taken in order of precedence and an
    // entry in a subfolder taking the id "subfolder-name.desktop". Entries the menu hides
    // (NoDisplay, Hidden, OnlyShowIn and NotShowIn for the current desktops, a TryExec
    // program that is missing) and entries that cannot be read or started are left out.
    QList<Application> installed() override;
    std::optional<Application> describe(const QString& path) override;

private:
    std::optional<Application> read(const QString& path, bool asMenuShows) const;
    bool shownInMenu(const QHash<QString, QString>& group) const;

    QStringList folders_;
    QStringList desktops_;
    QStringList localeVariants_;
    QStringList keys_;   // the keys read from each entry
};
