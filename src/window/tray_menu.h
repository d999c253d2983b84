#pragma once
// The popup menu (PopupMenu1) and the tray icon (bsTrayIcon1) that opens it. A tray that
// appears later, a panel started after login for instance, is looked for every three
// seconds. The menu's check items show the window's settings and write them back when
// toggled; minimised, the window goes to the tray when there is one. "开机自动启动" shows and
// switches the desktop's autostart entry.

#include "core/app_settings.h"
#include "core/ports.h"
#include "launch/launch_model.h"

#include <QObject>
#include <QPoint>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;

class TrayMenu : public QObject {
    Q_OBJECT
public:
    TrayMenu(QWidget& window, Platform& platform, AppSettings& settings);

    // Opens the menu with its top-left corner at `at` on the screen.
    void popup(QPoint at);
    // A line for the tray icon's hint below the product's caption.
    void addNote(const QString& note);
    // The skin items N_0..N_5.
    const QList<QAction*>& skinItems() const { return skinItems_; }

Q_SIGNALS:
    // "工具栏", "编辑按钮" or "删除按钮" switched; the setting is already written.
    void toolbarToggled(bool shown);
    void slotButtonsToggled(SlotButton button, bool shown);
    void backupRequested();
    void restoreRequested();
    void updateRequested();
    void aboutRequested();
    // "全局快捷键…": the dialog that chooses the summoning key.
    void hotKeyRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lookForTray();

    QWidget& window_;
    WindowServices& hints_;
    QMenu* menu_ = nullptr;
    QList<QAction*> skinItems_;
    QSystemTrayIcon* tray_ = nullptr;
    QTimer* trayWatch_ = nullptr;
};
