#include "window/window_rules.h"

#include <algorithm>

namespace AutoHide {

std::optional<int> topOnLeave(QPoint cursor, const QRect& window, int screenTop) {
    if (window.contains(cursor)) return std::nullopt;
    return hiddenTop(window.height(), screenTop);
}

std::optional<int> topOnEnter(const QRect& window, int screenTop) {
    if (window.top() >= screenTop) return std::nullopt;
    return screenTop;
}

} // namespace AutoHide

namespace Placement {

QPoint onScreen(const QRect& frame, const QRect& available) {
    // The lower bound wins over the upper one, so that a frame too large shows its top left.
    auto fit = [](int at, int size, int first, int room) { return std::max(first, std::min(at, first + room - size)); };
    return {fit(frame.left(), frame.width(), available.left(), available.width()),
            fit(frame.top(), frame.height(), available.top(), available.height())};
}

} // namespace Placement
