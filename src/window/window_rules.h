#pragma once
// The window's behaviour as plain rules: where edge auto-hide puts the window, and where a
// window that does not fit the screen's work area goes.

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

// Whether the windowing platform lets a client place its own window, hide it at the
// screen's edge and keep it on top: not natively on Wayland.
inline bool placesOwnWindow(const QString& platformName) { return !platformName.startsWith(QStringLiteral("wayland")); }
// Why those items are off, in their tooltips.
inline const QString kWaylandLimits = QStringLiteral(
    "Wayland 不允许程序自行摆放窗口、贴边隐藏或置顶；在 X11 会话中（或经 XWayland 运行）可用");

namespace AutoHide {

// While hidden, this many pixels of the window's bottom stay on the screen...
inline constexpr int kVisibleStrip = 20;
// ...and the window shows at this opacity.
inline constexpr int kHiddenOpacity = 180;

// The top that leaves only the bottom strip of a window this high on a screen whose top
// edge is `screenTop`.
constexpr int hiddenTop(int windowHeight, int screenTop = 0) {
    return screenTop + kVisibleStrip - windowHeight;
}

// The mouse has left the window, or the window has moved: the new top, or nothing while the
// cursor still lies inside the window's screen rectangle (left and top edges inside, right
// and bottom edges outside), which means it only passed between the window's controls.
std::optional<int> topOnLeave(QPoint cursor, const QRect& window, int screenTop);

// The mouse has entered the window: a window above the screen's top edge comes down to it;
// one lower on the screen stays where it is.
std::optional<int> topOnEnter(const QRect& window, int screenTop);

} // namespace AutoHide

namespace Placement {

// The top-left corner for a window frame that lies out of the work area `available` (the
// screen without its panels): moved the least way in; a frame larger than the area keeps its
// left and top edges on the area's. A frame that fits stays where it is.
QPoint onScreen(const QRect& frame, const QRect& available);

} // namespace Placement
