#pragma once
// The window's header (FlatPanel2): the logo, the clock (time), the transparency slider
// (ScrollBar1) and the six skin squares.

#include "core/app_settings.h"

#include <QWidget>

class QDateTime;
class QLabel;
class QToolButton;

class WindowHeader : public QWidget {
    Q_OBJECT
public:
    // The slider shows the stored opacity, raised into its range; a position it did not
    // already show sets the window's opacity and stores it back.
    WindowHeader(AppSettings& settings, QWidget* window);

    // The clock: short date and long time in the user's formats.
    void showTime(const QDateTime& now);
    // The squares that choose skins 0..5.
    const QList<QToolButton*>& skinSquares() const { return squares_; }

Q_SIGNALS:
    // A click on the clock opens the calendar.
    void clockClicked();

private:
    void ScrollBar1Change(int position);

    AppSettings& settings_;
    QLabel* time_ = nullptr;
    QList<QToolButton*> squares_;
};
