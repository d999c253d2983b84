#pragma once
// Starting at login through the XDG autostart entry $XDG_CONFIG_HOME/autostart/<id>.desktop,
// the file the desktops' own autostart settings show and change, so that both agree.

#include "core/ports.h"

class XdgAutostart : public Autostart {
public:
    // configHome: the user's configuration folder, ending in a separator; program: the
    // executable the entry starts, the installed or the portable one.
    XdgAutostart(const QString& configHome, QString program);
    // On while the entry is a regular file that starts an application and that the user
    // did not switch off (Hidden=true, X-GNOME-Autostart-enabled=false).
    bool enabled() const override;
    // On: writes the entry afresh, replacing a link there rather than writing through it.
    // Off: removes the entry.
    void setEnabled(bool on) override;

    const QString& entryFile() const { return entry_; }

private:
    QString entry_;
    QString program_;
};
