/*
 * Runs the alarm reminder. "启动" refuses when neither reminder kind is checked. Otherwise it asks
 * for the event, reads the three time edits, confirms, starts watch_ and the tishi timer, and
 * locks the box. Each second tishiTimer asks watch_ whether the time is reached. When it is, the
 * timer stops, the sound plays, the toast is queued or both happen, and the box unlocks. "取消"
 * stops the timer and unlocks without firing.
 */
#include "tools/alarm_box.h"

#include "core/guard.h"
#include "ui/clickable_label.h"
#include "ui/designed_child.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

AlarmBox::AlarmBox(Platform& platform, QWidget* parent)
    : LockingBox(u"闹钟提醒"_s, parent), platform_(platform) {
    setObjectName(u"FlatGroupBox6"_s);
    edits_ = addNumberEdits(27, {u"点  "_s, u"分  "_s, u"秒时  "_s}, 20, u"闹钟"_s);

    // The two rows differ only in names, caption, vertical position and the member function their
    // demo link calls.
    const struct {
        QString box, boxCaption, link;
        int top;
        void (AlarmBox::*demo)();
    } kinds[] = {{u"CheckBox1"_s, u"声音提醒"_s, u"Label47"_s, 46, &AlarmBox::Label47Click},
                 {u"CheckBox2"_s, u"弹窗提醒"_s, u"Label48"_s, 68, &AlarmBox::Label48Click}};
    std::array<QCheckBox*, 2> boxes{};
    for (int k = 0; k < 2; ++k) {
        const auto& kind = kinds[k];
        boxes[k] = designedText<QCheckBox>(this, kind.box, kind.boxCaption, {6, kind.top, 78, 18});
        // Both reminder kinds start checked.
        boxes[k]->setChecked(true);
        auto* link = designedText<ClickableLabel>(this, kind.link, u"演示 "_s, {86, kind.top + 1, 30, 16});
        link->showAsLink(u"navy"_s);
        link->setAccessibleName(u"演示"_s + kind.boxCaption);
        // The box is the receiver, so the connection ends when the box is destroyed.
        connect(link, &ClickableLabel::clicked, this, kind.demo);
        lockWithBox(boxes[k]);
        lockWithBox(link);
    }
    sound_ = boxes[0];
    popup_ = boxes[1];

    addButtons(u"Button36"_s, {122, 44, 42, 22}, [this] { Button36Click(); },
               u"Button37"_s, {122, 68, 42, 22}, [this] { Button37Click(); });

    tishi_ = addWatch(u"tishi"_s, [this] { tishiTimer(); });
}

void AlarmBox::Button36Click() {
    guarded(platform_.dialogs, this, [this] {
        if (!sound_->isChecked() && !popup_->isChecked()) {
            platform_.dialogs.message(this, kNoReminderKind, u"提示"_s);
            return;
        }
        // The event is replaced even by an empty answer, which then arms nothing.
        alarm_.event = platform_.dialogs.inputBox(this, u"提示"_s, kEventPrompt, {});
        // An empty event returns before the edits are read, so the stored time stays as it was.
        if (alarm_.event.isEmpty()) return;
        alarm_.hour = readNumberEdit(edits_[0]->text());
        alarm_.minute = readNumberEdit(edits_[1]->text());
        alarm_.second = readNumberEdit(edits_[2]->text());
        // Declining keeps the new event and time but starts nothing.
        if (!platform_.dialogs.yesNo(this, alarmQuestion(alarm_), u"提示"_s)) return;
        // The watch starts from the current time before the timer runs, so the first tick already
        // has a starting point.
        watch_.start(platform_.clock.now());
        tishi_->start();
        setLocked(true);
    });
}

void AlarmBox::Button37Click() {
    tishi_->stop();
    setLocked(false);
}

void AlarmBox::tishiTimer() {
    if (!watch_.reached(platform_.clock.now(), alarm_.hour, alarm_.minute, alarm_.second)) return;
    // The timer stops first, so one alarm fires only once.
    tishi_->stop();
    if (sound_->isChecked()) playSound();
    // The text is made when the toast shows, from the alarm as it is set then.
    if (popup_->isChecked()) platform_.toast.addMessage([this] { return alarmMessage(alarm_); });
    setLocked(false);
}

void AlarmBox::Label47Click() { playSound(); }

void AlarmBox::Label48Click() { platform_.toast.addMessage(welcomeMessage); }

void AlarmBox::playSound() {
    const QString file = platform_.paths.shareDir() + u"sounds/tishi.mp3"_s;
    // The QPointer keeps a failure that arrives after the box is destroyed from showing anything.
    // The file path is captured for the message.
    platform_.sound.play(file, [box = QPointer(this), file](const QString& reason) {
        if (box) box->platform_.dialogs.errorBox(box, soundFailure(file, reason));
    });
}
