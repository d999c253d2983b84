#pragma once
// A group box of the "辅助" page that starts something with "启动" and, while that is
// pending, locks its controls so that only "取消" can be used: the timed shutdown and the
// alarm, each with rows of number edits and a timer that watches the clock.

#include <QGroupBox>
#include <QList>
#include <array>
#include <functional>

class QLineEdit;
class QPushButton;
class QTimer;

class LockingBox : public QGroupBox {
    Q_OBJECT
protected:
    using QGroupBox::QGroupBox;

    // Three number edits in a row at `top`, named "Edit<first>" on, each followed by its
    // unit and read out as `what` and that unit; they lock with the box.
    std::array<QLineEdit*, 3> addNumberEdits(int first, const std::array<QString, 3>& units, int top,
                                             const QString& what);
    // The start and cancel buttons at their designed places, calling `start` and `cancel`
    // when clicked, read out with the box's title; "取消" can be used only while the box
    // is locked.
    void addButtons(const QString& startName, const QRect& startPlace, std::function<void()> start,
                    const QString& cancelName, const QRect& cancelPlace, std::function<void()> cancel);
    // The timer named `name` that watches the clock every second, calling `tick`; it is
    // started by what "启动" starts.
    QTimer* addWatch(const QString& name, std::function<void()> tick);
    // A control that locks with the box.
    void lockWithBox(QWidget* control) { lockable_ << control; }
    void setLocked(bool locked);
    // While the box waits for an answer, "取消" cannot be used either.
    void setWaiting();

private:
    QList<QWidget*> lockable_;
    QPushButton* cancel_ = nullptr;
};
