#pragma once
// The window services on X11: a window's position asked of the X server itself, and the
// EWMH states that keep a window out of the task list and the pager
// (_NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER).

#include "core/ports.h"

#include <xcb/xcb.h>

class XcbWindowServices : public WindowServices {
public:
    // On the application's own X connection; without one (Wayland, offscreen) it does nothing.
    XcbWindowServices();
    // On the given connection.
    explicit XcbWindowServices(xcb_connection_t* connection) : connection_(connection) {}

    std::optional<QPoint> livePosition(QWidget& window) override;
    void keepOffTaskbar(QWidget& window) override;
    // The same for the X window `window`.
    void keepOffTaskbar(xcb_window_t window);

private:
    xcb_connection_t* connection_ = nullptr;
};
