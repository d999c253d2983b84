#pragma once
// The window's fade-in at start (kaitexiao, every millisecond): shown first fully
// transparent, the window's opacity rises by 3 per tick up to the stored opacity.

#include "core/app_settings.h"
#include "window/status_tick.h"

#include <QObject>

class QTimer;
class QWidget;

class WindowFade : public QObject {
    Q_OBJECT
public:
    // Starts the fade; its first tick comes once the event loop runs.
    WindowFade(QWidget& window, const AppSettings& settings);

Q_SIGNALS:
    // The opacity has reached the stored one and the fade has stopped for good.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kaitexiaoTimer();

    QWidget& window_;
    const AppSettings& settings_;
    FadeIn fade_;
    QTimer* kaitexiao_ = nullptr;
};
