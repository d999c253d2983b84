#pragma once
// The group box "定时关机/重启计算机" (FlatGroupBox5): shut down or restart after a
// countdown that the system keeps, or at a time of day that the `shutdown` timer watches.
// The system answers each request later; meanwhile the box waits and says so. A request the
// system holds, also one made before the program started, shows locked with its kind and
// time, and "取消" calls it off.

#include "core/ports.h"
#include "tools/locking_box.h"
#include "tools/timed_shutdown.h"

class QLabel;
class QRadioButton;
class QTimer;

class ShutdownBox : public LockingBox {
    Q_OBJECT
public:
    ShutdownBox(Platform& platform, QWidget* parent);

    void Button34Click();
    void Button35Click();
    void shutdownTimer();
    // Reads what the system holds and shows it, unless the box is busy with its own
    // request or watch.
    void showPending();

protected:
    // Closing the window while the box watches for a time of day asks first: the watch
    // ends with the program.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Idle, Waiting, Watching, HandedOver };
    void enter(State state, const QString& status = {});
    // Hands the request to the system and waits for its answer.
    void request(PowerAction action, qint64 seconds);
    void refused(const SystemAnswer& answer, bool cancelling);

    Platform& platform_;
    std::array<QRadioButton*, 4> radios_{};  // FlatRadioButton1..4: countdown, time, off, restart
    std::array<QLineEdit*, 3> countdown_{};  // Edit21..Edit23: hours, minutes, seconds
    std::array<QLineEdit*, 3> time_{};       // Edit24..Edit26: hour, minute, second
    QLabel* status_;
    QTimer* shutdown_;
    ShutdownTarget target_;
    TimeOfDayWatch watch_;
    State state_ = State::Idle;
    // Changes with every state entered and every query of the system, so that the answer
    // to a query overtaken by events is let go.
    int generation_ = 0;
};
