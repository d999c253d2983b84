/*
 * Picks the way this desktop allows for taking a global key, takes the key that way, and keeps the
 * flags that the tooltip reads. start first clears whatever the last call left. On the portal the
 * grab only sends a request, so waiting_ stays set until answered runs. answered stores the
 * desktop's trigger text, or a refusal when that text is empty, and then calls the change handler.
 */
#include "window/summon_key.h"

#include "store/hotkey_setting.h"

using namespace Qt::Literals::StringLiterals;

// A Wayland session without the portal or GNOME gets Command even when XWayland offers a grab,
// since that grab would see keys only in X11 windows.
HotKeyWay hotKeyWay(const DesktopSession& session) {
    if (session.portal) return HotKeyWay::Portal;
    if (session.gnome) return HotKeyWay::DesktopShortcut;
    if (session.x11 && !session.wayland) return HotKeyWay::Grab;
    return HotKeyWay::Command;
}

QString hotKeyWayText(HotKeyWay way) {
    switch (way) {
    case HotKeyWay::Portal: return u"由桌面的全局快捷键服务登记"_s;
    case HotKeyWay::DesktopShortcut: return u"作为 GNOME 键盘设置中的自定义快捷键"_s;
    case HotKeyWay::Grab: return u"由 X11 键盘抓取"_s;
    case HotKeyWay::Command: break;
    }
    return u"此桌面不让程序登记全局快捷键：请在桌面设置中为命令 %1 绑定快捷键"_s.arg(kToggleCommand);
}

SummonKey::SummonKey(HotKey& port) : port_(port) {
    port_.onAnswer([this](const QString& trigger) { answered(trigger); });
}

void SummonKey::start(std::optional<QKeyCombination> wanted, bool asked) {
    active_.reset();
    trigger_.clear();
    waiting_ = refused_ = false;
    wanted_ = wanted.has_value();
    const HotKeyWay way = port_.way();
    if (!wanted) {
        port_.release();
        return;
    }
    if (way == HotKeyWay::Command) return;
    // Returning here leaves nothing taken or refused, so statusTip falls through to its last line,
    // which points the user to the dialog.
    if (way == HotKeyWay::DesktopShortcut && !asked && !port_.kept()) return;
    if (port_.grab(*wanted))
        active_ = wanted;
    else if (way == HotKeyWay::Grab && *wanted != kFallbackHotKey && port_.grab(kFallbackHotKey))
        active_ = kFallbackHotKey;
    refused_ = !active_;
    waiting_ = active_ && way == HotKeyWay::Portal;
    if (active_) trigger_ = hotKeyText(*active_);
}

void SummonKey::answered(const QString& trigger) {
    waiting_ = false;
    refused_ = trigger.isEmpty();
    if (refused_)
        active_.reset();
    else
        trigger_ = trigger;
    if (changed_) changed_();
}

QString SummonKey::statusTip() const {
    const HotKeyWay way = port_.way();
    if (!wanted_) return u"全局快捷键已关闭"_s;
    if (way == HotKeyWay::Command) return hotKeyWayText(way);
    if (waiting_) return u"全局快捷键 %1 等待桌面确认"_s.arg(trigger_);
    if (active_) return u"按 %1 显示或隐藏凡特睿（%2）"_s.arg(trigger_, hotKeyWayText(way));
    if (refused_) return way == HotKeyWay::Grab ? u"全局热键已被其他程序占用"_s : u"桌面未接受全局快捷键"_s;
    return u"可在菜单“全局快捷键…”中把快捷键加入 GNOME 键盘设置"_s;
}

SummonAction summonAction(const WindowLook& look) {
    const bool inUse = look.visible && !look.minimized && look.active && !look.behindEdge;
    return inUse ? SummonAction::Hide : SummonAction::Show;
}
