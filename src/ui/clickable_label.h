#pragma once
// A label that reports a click of the left mouse button on it.

#include <QLabel>
#include <QMouseEvent>

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Drawn as a link: underlined, in `colour` while enabled, under a hand cursor.
    void showAsLink(const QString& colour) {
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("QLabel:enabled { color: %1; }").arg(colour));
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
    }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
        QLabel::mouseReleaseEvent(event);
    }
};
