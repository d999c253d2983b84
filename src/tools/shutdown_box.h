#pragma once
// The group box "定时关机/重启计算机" (FlatGroupBox5): shut down or restart after a
// countdown that the system keeps, or at a time of day that the `shutdown` timer watches.

#include "core/ports.h"
#include "tools/locking_box.h"
#include "tools/timed_shutdown.h"

class QRadioButton;
class QTimer;

class ShutdownBox : public LockingBox {
    Q_OBJECT
public:
    ShutdownBox(Platform& platform, QWidget* parent);

    void Button34Click();
    void Button35Click();
    void shutdownTimer();

private:
    Platform& platform_;
    std::array<QRadioButton*, 4> radios_{};  // FlatRadioButton1..4: countdown, time, off, restart
    std::array<QLineEdit*, 3> countdown_{};  // Edit21..Edit23: hours, minutes, seconds
    std::array<QLineEdit*, 3> time_{};       // Edit24..Edit26: hour, minute, second
    QTimer* shutdown_;
    ShutdownTarget target_;
    TimeOfDayWatch watch_;
};
