#include "window/window_fade.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

WindowFade::WindowFade(QWidget& window, const AppSettings& settings)
    : QObject(&window), window_(window), settings_(settings) {
    kaitexiao_ = new QTimer(this);
    kaitexiao_->setObjectName(u"kaitexiao"_s);
    kaitexiao_->setInterval(1);
    kaitexiao_->setTimerType(Qt::PreciseTimer);
    connect(kaitexiao_, &QTimer::timeout, this, &WindowFade::kaitexiaoTimer);
    kaitexiao_->start();
    window.installEventFilter(this);
}

// Shown before the fade has begun, the window is fully transparent whatever the settings
// made it; later shows keep the opacity.
bool WindowFade::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && fade_.fadeLevel == 0) window_.setWindowOpacity(0);
    return QObject::eventFilter(watched, event);
}

void WindowFade::kaitexiaoTimer() {
    if (const auto alpha = fade_.step(settings_.toumingdu)) {
        window_.setWindowOpacity(*alpha / 255.0);
    } else {
        kaitexiao_->stop();
        Q_EMIT finished();
    }
}
