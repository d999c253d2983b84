#pragma once
// A label that reports a click of the left mouse button on it; shown as a link, also Space
// or Enter while it has the keyboard.

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Drawn as a link: underlined, in `colour` while enabled, under a hand cursor, framed
    // while it has the keyboard, which Tab brings to it.
    void showAsLink(const QString& colour) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setStyleSheet(QStringLiteral("QLabel:enabled { color: %1; } QLabel:focus { border: 1px dotted %1; }").arg(colour));
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
    }

Q_SIGNALS:
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (focusPolicy() != Qt::NoFocus && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter))
            Q_EMIT clicked();
        else
            QLabel::keyPressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
        QLabel::mouseReleaseEvent(event);
    }
};
