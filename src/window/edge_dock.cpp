#include "window/edge_dock.h"

#include "window/status_tick.h"
#include "window/summon_key.h"
#include "window/window_rules.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>
#include <QWindow>

EdgeDock::EdgeDock(QWidget& window, QWidget& captionStrip, const AppSettings& settings, WindowServices& services)
    : QObject(&window), window_(window), captionStrip_(captionStrip), settings_(settings), services_(services) {
    // Showing the window at its designed place is no move of the user's.
    placedAt_ = window.pos();
    captionStrip.setVisible(autoHide());
    setOpacity(autoHide() ? AutoHide::kHiddenOpacity : windowAlpha(settings.toumingdu));
    window.installEventFilter(this);
    // A work area that shrinks (a smaller screen, a panel added) may leave the window outside.
    auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &EdgeDock::keepOnScreen);
    };
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, watch);
}

bool EdgeDock::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter: entered(); break;
    case QEvent::Leave: left(); break;
    case QEvent::Move: moved(); break;
    case QEvent::Show:
        // The first show: the designed place may lie outside a small screen; a removed screen
        // hands the window to another one.
        if (settling_) {
            connect(window_.windowHandle(), &QWindow::screenChanged, this, &EdgeDock::keepOnScreen,
                    Qt::UniqueConnection);
            keepOnScreen();
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

bool EdgeDock::autoHide() const {
    return settings_.yincang == 1 && placesOwnWindow(QGuiApplication::platformName());
}

void EdgeDock::setOpacity(int alpha) { window_.setWindowOpacity(alpha / 255.0); }

int EdgeDock::screenTop() const { return window_.screen() ? window_.screen()->geometry().top() : 0; }

// While a window manager moves the window, the toolkit learns of it late, some window
// managers only at the end of the move: the pointer that drags the window would seem to
// have left it. The window system's own position is where the window is.
QRect EdgeDock::screenRect() const {
    QRect rect = edgeHidden_ ? window_.geometry() : window_.frameGeometry();
    if (const std::optional<QPoint> live = services_.livePosition(window_))
        rect.translate(*live - window_.geometry().topLeft());
    return rect;
}

void EdgeDock::entered() {
    if (!autoHide()) return;
    if (const auto top = AutoHide::topOnEnter(screenRect(), screenTop())) showAtTop(*top);
    captionStrip_.hide();
    setOpacity(windowAlpha(settings_.toumingdu));
}

void EdgeDock::left() {
    if (!autoHide() || !AutoHide::topOnLeave(QCursor::pos(), screenRect(), screenTop())) return;
    hideAtEdge();
    captionStrip_.show();
    setOpacity(AutoHide::kHiddenOpacity);
}

void EdgeDock::moved() {
    // What the frame adds on the left, learnt while the window has it: after the frame comes
    // back, the window system tells it only later.
    if (!edgeHidden_ && window_.frameGeometry().left() != window_.geometry().left())
        frameLeft_ = window_.geometry().left() - window_.frameGeometry().left();
    // The program's own placing, and the window system's echo of it, are no moves of the
    // user; nor is the window manager's placing of the window while it first shows and fades in.
    if (placing_ || window_.pos() == placedAt_ || settling_) return;
    if (edgeHidden_) {
        // A window manager that lets go of the window may still put it back where it had it.
        hideAtEdge();
        return;
    }
    if (autoHide() && AutoHide::topOnLeave(QCursor::pos(), screenRect(), screenTop())) hideAtEdge();
}

void EdgeDock::heightChanged() {
    if (edgeHidden_) hideAtEdge();
}

// Window managers keep the windows they manage on the screen, some by a tenth of their
// height, some by their title bar. Hidden at the edge, the window leaves their care and
// its frame, so that only its own bottom strip stays on the screen; back at the top it
// returns to them. The window is placed before it shows again, so that a window manager
// takes it where it is meant to be.
void EdgeDock::hideAtEdge() {
    const QScopedValueRollback placing(placing_, true);
    const bool visible = window_.isVisible();
    // The window's own left edge stays where it was when it went up, whatever a window
    // manager letting go of it does meanwhile.
    if (!edgeHidden_) {
        edgeHidden_ = true;
        hiddenLeft_ = window_.geometry().left();
        window_.setWindowFlag(Qt::X11BypassWindowManagerHint, true);
    }
    window_.setGeometry(hiddenLeft_, AutoHide::hiddenTop(window_.height(), screenTop()), window_.width(),
                        window_.height());
    if (visible && !window_.isVisible()) window_.show();
    placedAt_ = window_.pos();
}

// The frame goes back where it keeps the window's own left edge in place.
void EdgeDock::showAtTop(int top) {
    const QScopedValueRollback placing(placing_, true);
    const bool visible = window_.isVisible();
    int left = window_.x();
    if (edgeHidden_) {
        edgeHidden_ = false;
        left = hiddenLeft_ - frameLeft_;
        window_.setWindowFlag(Qt::X11BypassWindowManagerHint, false);
    }
    window_.move(left, top);
    if (visible && !window_.isVisible()) window_.show();
    placedAt_ = window_.pos();
}

void EdgeDock::keepOnScreen() {
    if (edgeHidden_ || !window_.isVisible() || !window_.screen()) return;
    const QRect frame = window_.frameGeometry();
    const QPoint at = Placement::onScreen(frame, window_.screen()->availableGeometry());
    if (at == frame.topLeft()) return;
    const QScopedValueRollback placing(placing_, true);
    window_.move(window_.pos() + at - frame.topLeft());
    placedAt_ = window_.pos();
}

void EdgeDock::bringBack() {
    if (edgeHidden_ || screenRect().top() < screenTop()) {
        showAtTop(screenTop());
        captionStrip_.hide();
        setOpacity(windowAlpha(settings_.toumingdu));
    }
    window_.showNormal();
    window_.raise();
    window_.activateWindow();
}

void EdgeDock::summon() {
    const WindowLook look{window_.isVisible(), window_.isMinimized(), window_.isActiveWindow(), edgeHidden_};
    if (summonAction(look) == SummonAction::Hide)
        window_.hide();
    else
        bringBack();
}
