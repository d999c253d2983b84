#include "window/window_rules.h"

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
