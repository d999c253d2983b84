#pragma once
// The ports as they work on a Linux desktop, bundled for the windows: the dialogs and the
// icons made here, the other services from the files beside this one.

#include "core/ports.h"
#include "platform/desktop_hotkey.h"
#include "platform/desktop_applications.h"
#include "platform/icu_spelling.h"
#include "platform/linux_shell.h"
#include "platform/linux_shutdown.h"
#include "platform/linux_system.h"
#include "platform/linux_system_probe.h"
#include "platform/module_ports.h"
#include "platform/xcb_window_services.h"
#include "platform/xdg_autostart.h"

#include <QCoreApplication>

#include <QFileDialog>
#include <QFileIconProvider>
#include <QMimeDatabase>

// Icons of files as a file manager shows them: a desktop entry its own icon (a program's
// where the theme lacks it), a folder the folder icon, any other file the icon its MIME
// type names in the icon theme. Only regular files are read, a bounded part of them and
// never waiting; anything else that is no folder gets the generic file icon.
class FileIcons : public QFileIconProvider {
public:
    // Where the desktop names no icon theme (no platform theme, as under a bare window
    // manager) the XDG icon folders are searched; the Adwaita theme fills in whatever
    // the user's theme lacks.
    FileIcons();
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;

private:
    QMimeDatabase mimeTypes_;
};

class QtDialogs : public Dialogs {
public:
    // Without a locale of the user's own (C/POSIX) Qt's own texts that follow the default
    // locale, such as the file types in the file dialog, come in Chinese like the rest.
    QtDialogs();
    void errorBox(QWidget* owner, const QString& message) override;
    void message(QWidget* owner, const QString& text, const QString& caption) override;
    bool yesNo(QWidget* owner, const QString& text, const QString& caption) override;
    QString inputBox(QWidget* owner, const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    // Both open in the home folder, later in the folder that held the last file or folder
    // chosen.
    std::optional<QString> openFile(QWidget* owner) override;
    std::optional<QString> openFolder(QWidget* owner) override;

private:
    std::optional<QString> chooseFrom(QWidget* owner, QFileDialog::FileMode mode);

    FileIcons icons_;
    QString folder_;
};

class DesktopIconSource : public IconSource {
public:
    // The icon at 32 x 32 device-independent pixels.
    QImage largeIcon(const QString& path, qreal devicePixelRatio) override;

private:
    FileIcons icons_;
};

class LinuxPlatform {
public:
    // The reminder toast is a widget of the tools page's own, made by the caller.
    Platform bundle(Toast& toast) {
        return {paths_, dialogs_, icons_, clock_, memory_, shell_, probe_, shutdown_, sound_, toast, downloader_, hotKey_, applications_,
                autostart_, spelling_, windowServices_};
    }

private:
    ApplicationPaths paths_;
    QtDialogs dialogs_;
    DesktopIconSource icons_;
    SystemClock clock_;
    ProcMemory memory_;
    LinuxShell shell_;
    LinuxSystemProbe probe_;
    LogindShutdown shutdown_{clock_};
    ModuleSound sound_{paths_.libDir()};
    ModuleDownloader downloader_{paths_.libDir()};
    DesktopHotKey hotKey_;
    DesktopApplications applications_;
    XdgAutostart autostart_{paths_.configHome(), QCoreApplication::applicationFilePath()};
    IcuSpelling spelling_;
    XcbWindowServices windowServices_;
};
