#pragma once
// The window of the perpetual calendar: a month grid of Gregorian days, each with its lunar
// day, solar term or festival below it; the reading of the chosen day and a "今天" button.
// Each day of the grid gives its whole reading to assistive technology.

#include <QCalendarWidget>
#include <QWidget>

class QLabel;

class LunarMonthGrid : public QCalendarWidget {
    Q_OBJECT
public:
    LunarMonthGrid(QDate today, QWidget* parent);

    // The day at a cell of the grid's table of days; row 0 holds the names of the weekdays.
    QDate dateAt(int row, int column) const;

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    QDate today_;
};

class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalendarWindow(QDate today);

private:
    void showReading();

    LunarMonthGrid* grid_;
    QLabel* reading_;
};
