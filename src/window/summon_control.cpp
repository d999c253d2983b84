/*
 * Wires the summoning key into the running window: a press goes to the edge dock, the stored key
 * is taken at start, and the tray's request opens the dialog. A key applied there is stored in the
 * session and taken anew with asked set. Every change, including the desktop's later answer,
 * rewrites both tooltips and refreshes an open dialog.
 */
#include "window/summon_control.h"

#include "store/data_session.h"
#include "window/edge_dock.h"
#include "window/hotkey_dialog.h"
#include "window/tray_menu.h"

SummonControl::SummonControl(HotKey& port, DataSession& session, EdgeDock& dock, TrayMenu& tray,
                             QWidget& statusBar, QWidget& window)
    : QObject(&window), port_(port), session_(session), tray_(tray), statusBar_(statusBar), window_(window),
      key_(port) {
    port_.onPress([&dock] { dock.summon(); });
    key_.onChange([this] { showState(); });
    key_.start(session_.summonKey());
    showState();
    connect(&tray, &TrayMenu::hotKeyRequested, this, &SummonControl::openDialog);
}

SummonControl::~SummonControl() { port_.onPress({}); }

void SummonControl::openDialog() {
    if (!dialog_) {
        // The dialog deletes itself on close and the QPointer then reads null, so the next request
        // builds a new one.
        dialog_ = new HotKeyDialog(key_, session_.summonKey(), &window_);
        dialog_->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog_, &HotKeyDialog::applied, this, &SummonControl::apply);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

// Another key gives back the one taken first: GNOME's shortcut is rewritten in place,
// the portal binds anew.
void SummonControl::apply(std::optional<QKeyCombination> key) {
    session_.setSummonKey(key);
    key_.start(key, true);
    showState();
}

void SummonControl::showState() {
    statusBar_.setToolTip(key_.statusTip());
    tray_.addNote(key_.statusTip());
    if (dialog_) dialog_->refresh();
}
