#include "window/status_bar.h"

#include <QFontInfo>
#include <QLabel>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kWelcomeText = u"欢迎使用凡特睿!"_s;

} // namespace

StatusBar::StatusBar(Memory& memory, int width, QWidget* parent) : QStatusBar(parent), memory_(memory) {
    setObjectName(u"StatusBar1"_s);
    resize(width, kHeight);
    setSizeGripEnabled(false);
    // Two sunken panels side by side: the running time as wide as its text at 999 hours,
    // the welcome in the rest. The font is 11 pixels, or smaller where both texts would
    // not fit the bar's width in it.
    constexpr int kPanelPadding = 6;  // frames, indent and a gap after the text
    const QString longest = UptimeClock{999, 59, 59}.text().trimmed();
    // Advances grow with the pixel size: a size that the bar's own font, already loaded,
    // shows to be clearly too wide is passed over without loading a font for it.
    const QFontMetricsF own(font());
    const qreal ownWidth = own.horizontalAdvance(kWelcomeText) + own.horizontalAdvance(longest);
    const qreal ownPixels = QFontInfo(font()).pixelSize();
    QFont fitted = font();
    int uptimeWidth = 0;
    for (int pixels = 11; pixels >= 9; --pixels) {
        fitted.setPixelSize(pixels);
        if (pixels > 9 && ownWidth * pixels / ownPixels + 2 * kPanelPadding > width * 1.05) continue;
        const QFontMetrics metrics(fitted);
        uptimeWidth = metrics.horizontalAdvance(longest) + kPanelPadding;
        if (metrics.horizontalAdvance(kWelcomeText) + kPanelPadding + uptimeWidth <= width) break;
    }
    setFont(fitted);
    for (int i = 0; i < 2; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(u"StatusBar1.Panels%1"_s.arg(i));
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setIndent(2);
        // Under a style sheet the children of a status bar do not inherit its font.
        panels_[i]->setFont(fitted);
    }
    panels_[0]->setGeometry(0, 0, width - uptimeWidth, kHeight);
    panels_[1]->setGeometry(width - uptimeWidth, 0, uptimeWidth, kHeight);
    panels_[0]->setText(kWelcomeText);

    auto* timer1 = new QTimer(this);
    timer1->setObjectName(u"Timer1"_s);
    timer1->setInterval(1000);
    connect(timer1, &QTimer::timeout, this, &StatusBar::Timer1Timer);
    timer1->start();
}

void StatusBar::Timer1Timer() {
    Q_EMIT ticked();
    if (uptime_.tick()) memory_.trimWorkingSet();
    panels_[1]->setText(uptime_.text());
}
