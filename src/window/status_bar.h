#pragma once
// The status bar (StatusBar1): the welcome in one panel, the running time in the other,
// and the window's once-a-second tick (Timer1), which counts the running time and trims
// the working set every fifth second.

#include "core/ports.h"
#include "window/status_tick.h"

#include <QStatusBar>

class QLabel;

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kHeight = 19;

    // A bar `width` pixels wide, whose font is fitted to show both texts in it.
    StatusBar(Memory& memory, int width, QWidget* parent);

Q_SIGNALS:
    // Once a second, before the running time counts on: the window's other read-outs follow.
    void ticked();

private:
    void Timer1Timer();

    Memory& memory_;
    UptimeClock uptime_;
    QLabel* panels_[2] = {};
};
