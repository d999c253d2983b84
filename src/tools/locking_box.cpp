/*
 * Gives each tool box its number edits, its start and cancel buttons, and a one-second timer.
 * Controls added with lockWithBox go into lockable_. setLocked disables those controls and enables
 * cancel, and unlocking does the reverse. addButtons must run before setLocked or setWaiting,
 * because cancel_ starts as null.
 */
#include "tools/locking_box.h"

#include "ui/designed_child.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

std::array<QLineEdit*, 3> LockingBox::addNumberEdits(int first, const std::array<QString, 3>& units, int top,
                                                     const QString& what) {
    std::array<QLineEdit*, 3> edits{};
    for (int k = 0; k < 3; ++k) {
        // Columns are 54 px apart, at x 6, 60 and 114, and each unit label starts 28 px to the
        // right of its edit.
        const int left = 6 + 54 * k;
        edits[k] = designedChild<QLineEdit>(this, u"Edit%1"_s.arg(first + k), {left, top, 26, 20});
        // An alarm edit is read out as, for example, "闹钟 点".
        edits[k]->setAccessibleName(what + u' ' + units[k].trimmed());
        designedText<QLabel>(this, {}, units[k], {left + 28, top + 2, 27, 16});
        lockWithBox(edits[k]);
    }
    return edits;
}

void LockingBox::addButtons(const QString& startName, const QRect& startPlace, std::function<void()> start,
                            const QString& cancelName, const QRect& cancelPlace, std::function<void()> cancel) {
    auto* startButton = designedText<QPushButton>(this, startName, u"启动"_s, startPlace);
    cancel_ = designedText<QPushButton>(this, cancelName, u"取消"_s, cancelPlace);
    // "取消" is disabled until the box locks.
    cancel_->setEnabled(false);
    startButton->setAccessibleName(startButton->text() + u' ' + title());
    cancel_->setAccessibleName(cancel_->text() + u' ' + title());
    // Only the start button locks. Cancel is always switched the opposite way by setLocked.
    lockWithBox(startButton);
    connect(startButton, &QPushButton::clicked, this, std::move(start));
    connect(cancel_, &QPushButton::clicked, this, std::move(cancel));
}

QTimer* LockingBox::addWatch(const QString& name, std::function<void()> tick) {
    auto* timer = new QTimer(this);
    timer->setObjectName(name);
    // The interval is one second, but the timer is not started here.
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, std::move(tick));
    return timer;
}

void LockingBox::setLocked(bool locked) {
    for (QWidget* control : std::as_const(lockable_)) control->setEnabled(!locked);
    cancel_->setEnabled(locked);
    // This clears the busy cursor that setWaiting sets.
    unsetCursor();
}

void LockingBox::setWaiting() {
    setLocked(true);
    // setLocked(true) has just enabled cancel, so it is disabled again.
    cancel_->setEnabled(false);
    setCursor(Qt::BusyCursor);
}
