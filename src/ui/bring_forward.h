#pragma once
// Brings a window the user asks for again to the front, also out of the minimised state,
// where it would otherwise stay unseen.

#include <QWidget>

inline void bringForward(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}
