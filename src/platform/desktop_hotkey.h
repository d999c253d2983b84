#pragma once
// The summoning key the way this session allows, chosen at start: the GlobalShortcuts
// portal, GNOME's own custom shortcut running `vantrel --toggle`, the X11 grab, or none.
// GNOME's shortcut outlives the program, which it starts again; only turning the key off
// or picking another removes it.

#include "core/ports.h"
#include "platform/gnome_shortcut.h"
#include "platform/xcb_hotkey.h"

#include <memory>

class PortalShortcut;
class QDBusConnection;

class DesktopHotKey : public HotKey {
public:
    // The way of the running session, found when first asked for, so that a start that
    // only hands a request to the running program asks the desktop nothing: the portal on
    // the session bus, GNOME by XDG_CURRENT_DESKTOP, X11 by the windowing platform Qt runs on.
    DesktopHotKey();
    // The given way, the portal on `bus`, GNOME's shortcut running `command`.
    DesktopHotKey(HotKeyWay way, const QDBusConnection& bus, const QString& command);
    ~DesktopHotKey() override;

    bool available() override { return way() != HotKeyWay::Command; }
    HotKeyWay way() override;
    bool grab(QKeyCombination key) override;
    void release() override;
    bool kept() override { return way() == HotKeyWay::DesktopShortcut && gnome_->present(); }

private:
    void setUp(HotKeyWay way, const QDBusConnection& bus, const QString& command);

    std::optional<HotKeyWay> way_;
    std::unique_ptr<XcbHotKey> grab_;
    std::unique_ptr<PortalShortcut> portal_;
    std::unique_ptr<GnomeShortcut> gnome_;
};
