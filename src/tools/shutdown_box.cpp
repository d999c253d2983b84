/*
 * Schedules a shutdown or restart through a small state machine: Idle, Waiting for the system,
 * Watching a time of day, and HandedOver to the system. A countdown goes straight to
 * platform_.shutdown.schedule. In time-of-day mode the shutdown timer watches the clock and
 * requests with zero seconds when the time is reached. enter is the one place that changes state.
 * It installs or removes the close filter, bumps generation_, sets the status line, starts or
 * stops the timer and locks the controls. The asynchronous answers hold a QPointer, so a destroyed
 * box ignores them. showPending also checks generation_, so a stale answer is dropped.
 */
#include "tools/shutdown_box.h"

#include "core/guard.h"
#include "ui/designed_child.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

ShutdownBox::ShutdownBox(Platform& platform, QWidget* parent)
    : LockingBox(u"定时关机/重启计算机"_s, parent), platform_(platform) {
    setObjectName(u"FlatGroupBox5"_s);

    const struct {
        QString caption;
        QRect geometry;
    } radios[] = {{u"方式一 倒计时"_s, {6, 18, 120, 18}},
                  {u"方式二 定时"_s, {6, 60, 120, 18}},
                  {u"关闭"_s, {6, 104, 46, 18}},
                  {u"重启"_s, {52, 104, 46, 18}}};
    for (int k = 0; k < int(radios_.size()); ++k) {
        radios_[k] = designedText<QRadioButton>(this, u"FlatRadioButton%1"_s.arg(k + 1),
                                                radios[k].caption, radios[k].geometry);
        lockWithBox(radios_[k]);
    }
    // Mode and action are two choices of their own.
    for (int group = 0; group < 2; ++group) {
        auto* buttons = new QButtonGroup(this);
        buttons->addButton(radios_[2 * group]);
        buttons->addButton(radios_[2 * group + 1]);
        radios_[2 * group]->setChecked(true);
    }

    countdown_ = addNumberEdits(21, {u"小时  "_s, u"分钟  "_s, u"秒后  "_s}, 38, u"倒计时"_s);
    time_ = addNumberEdits(24, {u"点  "_s, u"分  "_s, u"秒时  "_s}, 80, u"定时"_s);

    addButtons(u"Button34"_s, {97, 101, 34, 22}, [this] { Button34Click(); },
               u"Button35"_s, {133, 101, 34, 22}, [this] { Button35Click(); });

    // What is pending or awaited, in a line below the buttons.
    status_ = designedChild<QLabel>(this, u"shutdownStatus"_s, {6, 125, 160, 16});

    shutdown_ = addWatch(u"shutdown"_s, [this] { shutdownTimer(); });
}

void ShutdownBox::Button34Click() {
    guarded(platform_.dialogs, this, [this] {
        // The action is read once and used for both the question and the request.
        const bool restart = radios_[3]->isChecked();
        if (radios_[0]->isChecked()) {
            const qint32 hours = readNumberEdit(countdown_[0]->text());
            const qint32 minutes = readNumberEdit(countdown_[1]->text());
            const qint32 seconds = readNumberEdit(countdown_[2]->text());
            // A countdown the system would take as "now", or beyond any sense, is not asked.
            const qint64 countdown = countdownSeconds(hours, minutes, seconds);
            if (!countdownAllowed(countdown)) {
                platform_.dialogs.message(this, kCountdownRefused, u"提示"_s);
                return;
            }
            const QString question =
                shutdownQuestion(ShutdownMode::Countdown, hours, minutes, seconds, restart);
            if (!platform_.dialogs.yesNo(this, question, u"提示"_s)) return;
            // The countdown is handed to the system with its length in seconds.
            request(restart ? PowerAction::Reboot : PowerAction::PowerOff, countdown);
        } else {
            // The target time is stored before asking. The restart choice is stored only after the
            // answer is yes.
            target_.hour = readNumberEdit(time_[0]->text());
            target_.minute = readNumberEdit(time_[1]->text());
            target_.second = readNumberEdit(time_[2]->text());
            const QString question = shutdownQuestion(ShutdownMode::TimeOfDay, target_.hour,
                                                      target_.minute, target_.second, restart);
            if (!platform_.dialogs.yesNo(this, question, u"提示"_s)) return;
            target_.restart = restart;
            // The watch starts before enter, and enter starts the timer.
            watch_.start(platform_.clock.now());
            enter(State::Watching, watchedText(target_));
        }
    });
}

void ShutdownBox::Button35Click() {
    // While the system answers, every control is disabled, including "取消".
    enter(State::Waiting, kWaitingForSystem);
    platform_.shutdown.cancel([box = QPointer(this)](const SystemAnswer& answer) {
        // An answer that arrives after the box is destroyed is ignored.
        if (!box) return;
        // Without logind nothing can be pending with it.
        if (answer.done() || answer.outcome == SystemAnswer::Outcome::NoService)
            box->enter(State::Idle);
        else
            box->refused(answer, true);
    });
}

void ShutdownBox::shutdownTimer() {
    if (!watch_.reached(platform_.clock.now(), target_.hour, target_.minute, target_.second)) return;
    // Zero seconds asks for the action now. request enters Waiting, which stops the timer, so no
    // second request follows.
    request(target_.restart ? PowerAction::Reboot : PowerAction::PowerOff, 0);
}

void ShutdownBox::showPending() {
    // A query is not allowed to overwrite the box's own pending request or watch.
    if (state_ != State::Idle && state_ != State::HandedOver) return;
    // For example, if generation_ is 4, the query carries 5. A state entered before the answer
    // raises generation_ to 6, so that answer is dropped.
    const int generation = ++generation_;
    platform_.shutdown.pending([box = QPointer(this), generation](const std::optional<PendingShutdown>& pending) {
        if (!box || box->generation_ != generation) return;
        if (!pending) return box->enter(State::Idle);
        // The action radio is set to match what the system holds.
        box->radios_[pending->action == PowerAction::Reboot ? 3 : 2]->setChecked(true);
        box->enter(State::HandedOver, pendingText(*pending, box->platform_.clock.now()));
    });
}

bool ShutdownBox::eventFilter(QObject* watched, QEvent* event) {
    // Only a watch asks before closing. Declining ignores the close, and returning true stops
    // further handling of the event.
    if (event->type() == QEvent::Close && state_ == State::Watching &&
        !platform_.dialogs.yesNo(this, closingQuestion(target_), u"提示"_s)) {
        event->ignore();
        return true;
    }
    return LockingBox::eventFilter(watched, event);
}

void ShutdownBox::enter(State state, const QString& status) {
    // The filter goes on the top-level window because the close event arrives there. It is removed
    // only when the box leaves Watching.
    if (state == State::Watching)
        window()->installEventFilter(this);
    else if (state_ == State::Watching)
        window()->removeEventFilter(this);
    state_ = state;
    // Every change of state invalidates queries still in flight.
    ++generation_;
    status_->setText(status);
    if (state == State::Watching)
        shutdown_->start();
    else
        shutdown_->stop();
    // Watching and HandedOver lock with "取消" usable, and Waiting locks that too.
    if (state == State::Waiting)
        setWaiting();
    else
        setLocked(state != State::Idle);
}

void ShutdownBox::request(PowerAction action, qint64 seconds) {
    // The expected time is computed now for the status text that is shown once the system accepts.
    const PendingShutdown asked{action, platform_.clock.now().addSecs(seconds)};
    enter(State::Waiting, kWaitingForSystem);
    platform_.shutdown.schedule(action, seconds, [box = QPointer(this), asked](const SystemAnswer& answer) {
        if (!box) return;
        if (answer.done())
            box->enter(State::HandedOver, pendingText(asked, box->platform_.clock.now()));
        else
            box->refused(answer, false);
    });
}

void ShutdownBox::refused(const SystemAnswer& answer, bool cancelling) {
    // Entering Idle first lets showPending run, since it returns early in Waiting or Watching.
    enter(State::Idle);
    // A cancel refused leaves the request with the system, which the box then shows again.
    if (cancelling) showPending();
    // The error box comes after the state is reset, so the box already shows its new state behind
    // it.
    platform_.dialogs.errorBox(this, refusalText(answer, cancelling));
}
