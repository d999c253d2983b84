#pragma once
// Timed power-off and restart through logind on the system bus: a request is scheduled
// with the system, so it stays pending when the program ends, and it can be read back and
// called off. The calls do not wait: logind's answers arrive through the event loop, also
// when logind first asks the user for an administrator's password.

#include "core/ports.h"

#include <QObject>

class QDBusMessage;

class LogindShutdown : public ShutdownProgram {
public:
    // `clock` gives the moment the seconds of a request count from.
    explicit LogindShutdown(const Clock& clock) : clock_(clock) {}
    void schedule(PowerAction action, qint64 seconds, Answer answer) override;
    void cancel(Answer answer) override;
    void pending(std::function<void(const std::optional<PendingShutdown>&)> answer) override;

private:
    // Sends `request` and hands its reply, or the error in its place, to `handle`.
    void call(const QDBusMessage& request, int timeoutMs, std::function<void(const QDBusMessage&)> handle);

    const Clock& clock_;
    QObject calls_;  // the calls waiting for their answer; they end with the port
};
