#pragma once
// A custom shortcut in GNOME's keyboard settings (gnome-settings-daemon's media keys) that
// runs this program with --toggle, written through the `gsettings` command. The shortcut
// lies at a path of its own, so that the list's other entries, the user's, stay as they are.

#include <QKeyCombination>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class GnomeShortcut {
public:
    // `command`: what the shortcut runs.
    explicit GnomeShortcut(QString command) : command_(std::move(command)) {}

    // Whether `gsettings` and GNOME's media-keys settings are installed.
    static bool offered();
    // Whether the settings hold a shortcut of ours.
    bool present() const;
    // Writes our shortcut with `key`, adding it to the list when it is not there yet.
    bool write(QKeyCombination key) const;
    // Takes our shortcut out of the list and forgets its keys; others stay.
    void remove() const;

private:
    const QString command_;
};

// The key as GNOME's settings write it: "<Control><Alt>space".
QString gnomeAccelerator(QKeyCombination key);
// A key's X key-symbol name, as GNOME's settings and the portal's triggers name it: "space", "a", "F1".
QString xkbKeyName(Qt::Key key);
// The key as a desktop's settings name it: the names of Ctrl, Alt, Shift and Meta that
// are held, in that order, then the key's X name. Empty for a key without one.
QString acceleratorText(QKeyCombination key, const std::array<QString, 4>& modifierNames);
