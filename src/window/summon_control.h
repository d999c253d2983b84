#pragma once
// The summoning key in the running window: taken at start the way the desktop allows, a
// press summoning the window through the edge dock, the way and the key said in the status
// bar's and the tray's tooltips, and the "全局快捷键…" dialog that changes it.

#include "window/summon_key.h"

#include <QObject>
#include <QPointer>

class DataSession;
class EdgeDock;
class HotKeyDialog;
class TrayMenu;

class SummonControl : public QObject {
    Q_OBJECT
public:
    SummonControl(HotKey& port, DataSession& session, EdgeDock& dock, TrayMenu& tray, QWidget& statusBar,
                  QWidget& window);
    ~SummonControl() override;

    // Opens the dialog, or raises the one open.
    void openDialog();

private:
    void apply(std::optional<QKeyCombination> key);
    void showState();

    HotKey& port_;
    DataSession& session_;
    TrayMenu& tray_;
    QWidget& statusBar_;
    QWidget& window_;
    SummonKey key_;
    QPointer<HotKeyDialog> dialog_;
};
