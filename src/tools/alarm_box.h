#pragma once
// The group box "闹钟提醒" (FlatGroupBox6): at a time of day, watched by the `tishi` timer,
// play the alarm sound, show a reminder toast with the event, or both.

#include "core/ports.h"
#include "tools/alarm_reminder.h"
#include "tools/locking_box.h"
#include "tools/timed_shutdown.h"

class QCheckBox;
class QTimer;

class AlarmBox : public LockingBox {
    Q_OBJECT
public:
    AlarmBox(Platform& platform, QWidget* parent);

    void Button36Click();
    void Button37Click();
    void tishiTimer();
    void Label47Click();
    void Label48Click();

private:
    void playSound();

    Platform& platform_;
    std::array<QLineEdit*, 3> edits_{};  // Edit27..Edit29
    QCheckBox* sound_;                   // CheckBox1 "声音提醒"
    QCheckBox* popup_;                   // CheckBox2 "弹窗提醒"
    QTimer* tishi_;
    AlarmSetting alarm_;
    TimeOfDayWatch watch_;
};
