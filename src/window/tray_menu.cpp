/*
 * Builds the tray's popup menu and icon and keeps them in step with the window. The constructor
 * adds the items in menu order, binds check items to their settings, and turns the other items
 * into signals that the window answers. A three-second watch shows the icon once a tray exists. An
 * event filter on the window hides it into the tray when it is minimised, or restores it when
 * there is no tray. addNote rewrites the icon's hint under the product caption.
 */
#include "window/tray_menu.h"

#include "core/guard.h"
#include "core/version.h"
#include "tools/tool_launchers.h"
#include "ui/bring_forward.h"
#include "ui/own_picture.h"
#include "window/skins.h"
#include "window/window_rules.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <functional>

using namespace Qt::Literals::StringLiterals;

TrayMenu::TrayMenu(QWidget& window, Platform& platform, AppSettings& settings)
    : QObject(&window), window_(window), hints_(platform.windowServices) {
    menu_ = new QMenu(&window);
    menu_->setObjectName(u"PopupMenu1"_s);
    // Every item gets an object name, so code can find it by name, as the auto-hide item is found
    // below.
    auto add = [](QMenu* menu, const QString& name, const QString& caption, bool checkable = false) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        item->setCheckable(checkable);
        return item;
    };
    auto submenu = [this](const QString& name, const QString& caption) {
        QMenu* menu = menu_->addMenu(caption);
        menu->menuAction()->setObjectName(name);
        return menu;
    };
    // A check item shows its setting as on only when it is exactly 1, and writes 1 or 0.
    auto toggle = [&](QMenu* menu, const QString& name, const QString& caption, qint32 AppSettings::*setting,
                      const std::function<void(bool)>& then) {
        QAction* item = add(menu, name, caption, true);
        item->setChecked(settings.*setting == 1);
        connect(item, &QAction::triggered, this, [&settings, setting, then](bool checked) {
            settings.*setting = checked ? 1 : 0;
            then(checked);
        });
    };

    // Shows the window again, also after it was minimised: it has no taskbar button.
    connect(add(menu_, u"N1"_s, u"显示主界面"_s), &QAction::triggered, this, [this] { bringForward(window_); });
    QMenu* tools = submenu(u"N11"_s, u"辅助工具"_s);
    const struct {
        QString name, caption;
        Tool tool;
    } toolItems[] = {{u"N12"_s, u"记事本"_s, Tool::Notepad},
                     {u"N13"_s, u"清理系统垃圾"_s, Tool::CleanUp},
                     {u"N14"_s, u"万年历"_s, Tool::Calendar},
                     {u"N19"_s, u"屏保锁"_s, Tool::ScreenLock}};
    // Each launcher keeps its own copy of the tool, since the array lives only while the
    // constructor runs.
    for (const auto& t : toolItems)
        connect(add(tools, t.name, t.caption), &QAction::triggered, this,
                [this, &platform, tool = t.tool] { launchTool(platform, &window_, tool); });
    QMenu* display = submenu(u"N9"_s, u"显示设置"_s);
    toggle(display, u"N7"_s, u"工具栏"_s, &AppSettings::xianshi_gongjulan,
           [this](bool shown) { Q_EMIT toolbarToggled(shown); });
    // Gives each slot-button item a handler bound to its own button, so both items share one
    // signal and differ only by its argument.
    const auto slotButtons = [this](SlotButton button) {
        return [this, button](bool shown) { Q_EMIT slotButtonsToggled(button, shown); };
    };
    toggle(display, u"N8"_s, u"编辑按钮"_s, &AppSettings::xianshi_bianji, slotButtons(SlotButton::Edit));
    toggle(display, u"N10"_s, u"删除按钮"_s, &AppSettings::xianshi_shanchu, slotButtons(SlotButton::Delete));
    QMenu* skinMenu = submenu(u"N15"_s, u"皮肤风格"_s);
    // Items are named N_0, N_1 and so on, in the order of skins().
    for (int k = 0; k < int(skins().size()); ++k) skinItems_ << add(skinMenu, u"N_%1"_s.arg(k), skins()[k].caption, true);
    skinMenu->setToolTipsVisible(true);
    // Only the sixth skin carries a tooltip, and this index needs skins() to hold at least six
    // entries.
    skinItems_[5]->setToolTip(u"仿古风格"_s);
    menu_->addSeparator()->setObjectName(u"N17"_s);
    // Switching auto-hide moves nothing at once; the next leave or enter follows it.
    toggle(menu_, u"N6"_s, u"自动隐藏"_s, &AppSettings::yincang, [](bool) {});
    // Start at login: the tick shows the desktop's autostart entry each time the menu opens,
    // and stays true to it when the entry cannot be written.
    QAction* autostart = add(menu_, u"N21"_s, u"开机自动启动"_s, true);
    connect(menu_, &QMenu::aboutToShow, autostart, [autostart, &platform] {
        autostart->setChecked(platform.autostart.enabled());
    });
    connect(autostart, &QAction::triggered, this, [this, autostart, &platform](bool on) {
        guarded(platform.dialogs, &window_, [&] { platform.autostart.setEnabled(on); });
        // The tick is read back from the entry rather than taken from `on`.
        autostart->setChecked(platform.autostart.enabled());
    });
    if (!placesOwnWindow(QGuiApplication::platformName())) {
        QAction* autoHide = menu_->findChild<QAction*>(u"N6"_s);
        autoHide->setEnabled(false);
        autoHide->setToolTip(kWaylandLimits);
        // A menu shows its items' tooltips only when told to, so the explanation would not appear
        // without this.
        menu_->setToolTipsVisible(true);
    }
    connect(add(menu_, u"N20"_s, u"全局快捷键…"_s), &QAction::triggered, this, &TrayMenu::hotKeyRequested);
    connect(add(menu_, u"N4"_s, u"备份数据"_s), &QAction::triggered, this, &TrayMenu::backupRequested);
    connect(add(menu_, u"N5"_s, u"还原数据"_s), &QAction::triggered, this, &TrayMenu::restoreRequested);
    connect(add(menu_, u"N18"_s, u"版本更新"_s), &QAction::triggered, this, &TrayMenu::updateRequested);
    connect(add(menu_, u"N2"_s, u"关于"_s), &QAction::triggered, this, &TrayMenu::aboutRequested);
    menu_->addSeparator()->setObjectName(u"N16"_s);
    connect(add(menu_, u"N3"_s, u"退出"_s), &QAction::triggered, &window, &QWidget::close);

    tray_ = new QSystemTrayIcon(QIcon(ownPicture(u":/vantrel.png"_s)), this);
    tray_->setObjectName(u"bsTrayIcon1"_s);
    tray_->setToolTip(kProductCaption);
    tray_->setContextMenu(menu_);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a left or middle click opens the menu here; the context-menu click opens it through
        // setContextMenu.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::MiddleClick) popup(QCursor::pos());
    });
    trayWatch_ = new QTimer(this);
    trayWatch_->setInterval(3000);
    connect(trayWatch_, &QTimer::timeout, this, &TrayMenu::lookForTray);
    // The first look runs at once; the watch starts only when no tray is there yet.
    lookForTray();
    window.installEventFilter(this);
}

void TrayMenu::popup(QPoint at) { menu_->popup(at); }

void TrayMenu::addNote(const QString& note) { tray_->setToolTip(kProductCaption + u'\n' + note); }

void TrayMenu::lookForTray() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // The timer is started only when idle, since starting an active timer restarts its
        // interval.
        if (!trayWatch_->isActive()) trayWatch_->start();
        return;
    }
    // Once the icon is shown, the watch stops and is not restarted here.
    trayWatch_->stop();
    tray_->show();
}

// Minimised, the window goes to the tray; with no tray to go to, it comes back rather than
// be lost, for it has no taskbar button. Either follows once the window has taken the
// state. Each showing tells the desktop again that the window has no taskbar button.
bool TrayMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) hints_.keepOffTaskbar(window_);
    if (event->type() == QEvent::WindowStateChange && window_.isMinimized()) {
        if (tray_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable())
            QTimer::singleShot(0, &window_, &QWidget::hide);
        else
            QTimer::singleShot(0, &window_, [this] {
                // Only the minimised flag is cleared, so a maximised or full-screen state comes
                // back with the window.
                window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
            });
    }
    // The base filter lets the event through, so the window still handles its own show and state
    // changes.
    return QObject::eventFilter(watched, event);
}
