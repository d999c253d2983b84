#pragma once
// The key that summons the window from anywhere: which way this desktop allows, which key
// is taken, what the window does when it is pressed, and what the status bar and the tray
// say about it.

#include "core/ports.h"

#include <QKeyCombination>

// Taken instead when the desktop refuses the stored key (window managers often hold
// Alt+Space for their window menu).
inline constexpr QKeyCombination kFallbackHotKey{Qt::ControlModifier | Qt::AltModifier, Qt::Key_Space};

// The command a desktop's own shortcut runs to summon the window.
inline const QString kToggleCommand = QStringLiteral("vantrel --toggle");

// What decides the way, as the program finds the session at start.
struct DesktopSession {
    bool x11 = false;      // the program talks X11: an X11 session, or XWayland
    bool wayland = false;  // the session itself is Wayland (XWayland sees keys only in X11 windows)
    bool gnome = false;    // GNOME, its custom-shortcut settings installed
    bool portal = false;   // the GlobalShortcuts portal answers on the session bus
};

// The portal wherever it answers; GNOME's own custom shortcut where it does not; the X11
// grab in an X11 session; otherwise the user binds the command.
HotKeyWay hotKeyWay(const DesktopSession& session);
// The way as the dialog and the tooltips name it.
QString hotKeyWayText(HotKeyWay way);

class SummonKey {
public:
    explicit SummonKey(HotKey& port);
    ~SummonKey() { port_.onAnswer({}); }
    SummonKey(const SummonKey&) = delete;
    SummonKey& operator=(const SummonKey&) = delete;

    // Takes `wanted` the way the desktop allows: the grab, or the fallback when the desktop
    // refuses it; the portal's binding, whose answer comes later. GNOME's custom shortcut
    // is written only when `asked` (the user chose the key) and kept up to date when the
    // desktop has one of ours. None gives back whatever was taken. Where no key can be
    // taken at all the feature stays off; that is no error.
    void start(std::optional<QKeyCombination> wanted, bool asked = false);
    // The key taken, if any.
    std::optional<QKeyCombination> active() const { return active_; }
    HotKeyWay way() const { return port_.way(); }
    // True while the desktop has not answered yet.
    bool waiting() const { return waiting_; }
    // What to run when what the tooltips say changes: the desktop answered.
    void onChange(std::function<void()> handler) { changed_ = std::move(handler); }

    // The status bar's and the tray's tooltip line: the key that summons the window and
    // the way it is had, or why no key does.
    QString statusTip() const;

private:
    void answered(const QString& trigger);

    HotKey& port_;
    bool wanted_ = true;
    bool waiting_ = false;
    bool refused_ = false;
    std::optional<QKeyCombination> active_;
    QString trigger_;   // the key as the desktop shows it
    std::function<void()> changed_;
};

// What the window looks like when the key is pressed.
struct WindowLook {
    bool visible = false;      // shown, not hidden in the tray
    bool minimized = false;
    bool active = false;       // it has the keyboard
    bool behindEdge = false;   // auto-hidden up behind the screen's top edge
};

enum class SummonAction { Show, Hide };

// Hides the window the user is looking at and working in; in every other case (hidden,
// minimised, in the tray, behind the edge, behind other windows) brings it forward.
SummonAction summonAction(const WindowLook& look);
