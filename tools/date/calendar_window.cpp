/*
 * Draws a month grid in which each cell shows the day's number above its lunar text, and wraps it
 * in a window with a line giving the chosen day's reading and a "今天" button. For assistive
 * technology it gives the grid's inner table its own table interface, whose cells are named by the
 * weekday or by the whole reading of the day. The grid's constructor installs the factory that
 * builds that interface. The table creates cell interfaces only when they are asked for and keeps
 * their ids, numbered as childNumber counts them, so each cell converts a number back to a model
 * index. The window calls showReading whenever the selection or the page changes.
 */
#include "calendar_window.h"

#include "lunar_calendar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Assistive technology numbers the children of an item view as Qt's views do in their focus
// events: a row and a column for the headers (hidden in the grid) before the model's cells.
int childNumber(const QModelIndex& index) {
    // With 7 model columns the stride is 8. Model cell (0,0), the first weekday name, gets number
    // 1*8+0+1 = 9. Numbers 0 to 7 and every multiple of 8 belong to the hidden header places.
    return (index.row() + 1) * (index.model()->columnCount() + 1) + index.column() + 1;
}

// A cell of the grid's table of days: the weekday names in the model's first row, then the
// days, each named by its whole reading.
class DayCellAccessible : public QAccessibleInterface {
public:
    // view_ is a QPointer, so isValid turns false once the table is destroyed.
    DayCellAccessible(QTableView* view, const LunarMonthGrid* grid, int number)
        : view_(view), grid_(grid), number_(number) {}

    int number() const { return number_; }
    bool isValid() const override { return view_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    // Only the Name text is given. Model row 0 holds the weekday names; other rows are read
    // through the grid's dateAt, whose first day row is 1.
    QString text(QAccessible::Text kind) const override {
        const QModelIndex index = modelIndex();
        if (kind != QAccessible::Name || !index.isValid()) return {};
        if (index.row() == 0) return u"星期"_s + index.data().toString();
        return dayDescription(grid_->dateAt(index.row(), index.column()));
    }

    QRect rect() const override {
        const QModelIndex index = modelIndex();
        if (!index.isValid()) return {};
        // The cell's rectangle is in viewport coordinates and is mapped to global ones.
        const QRect cell = view_->visualRect(index);
        return {view_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }

    QAccessible::Role role() const override {
        const QModelIndex index = modelIndex();
        // Model row 0 holds the weekday names and so counts as a column header.
        if (index.isValid()) return index.row() > 0 ? QAccessible::Cell : QAccessible::ColumnHeader;
        // For an invalid index, numbers up to the column count (0 to 7 with 7 columns) are the
        // hidden top row. The rest, such as 8 or 16, are the hidden first column.
        return number_ <= view_->model()->columnCount() ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        const QModelIndex index = modelIndex();
        // Hidden header places are reported invisible.
        state.invisible = !index.isValid();
        // The weekday row reports no selection or focus state.
        if (!index.isValid() || index.row() == 0) return state;
        // A cell is selectable and focusable only when its item flags allow selection.
        state.selectable = state.focusable = (index.flags() & Qt::ItemIsSelectable) != 0;
        state.selected = view_->selectionModel()->isSelected(index);
        state.focused = view_->currentIndex() == index;
        return state;
    }

private:
    // Invalid for the places of the hidden headers.
    QModelIndex modelIndex() const {
        // This inverts childNumber. With stride 8, number 9 gives row 0, column 0; number 8 gives
        // column -1, an invalid index.
        const int stride = view_->model()->columnCount() + 1;
        return view_->model()->index(number_ / stride - 1, number_ % stride - 1);
    }

    QPointer<QTableView> view_;
    const LunarMonthGrid* grid_;
    int number_;
};

// The grid's table of days. QCalendarWidget's own cells are named by the day's number only.
class DayTableAccessible : public QAccessibleWidget {
public:
    DayTableAccessible(QTableView* view, const LunarMonthGrid* grid)
        : QAccessibleWidget(view, QAccessible::Table), grid_(grid) {}
    ~DayTableAccessible() override {
        // Every cell interface registered by child() is deleted along with the table's interface.
        for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override {
        // There is one extra row and one extra column for the hidden headers, so a 7 by 7 model
        // gives 64 children.
        return (view()->model()->rowCount() + 1) * (view()->model()->columnCount() + 1);
    }

    QAccessibleInterface* child(int number) const override {
        if (number < 0 || number >= childCount()) return nullptr;
        // cells_ is mutable so a const lookup can register a cell on first use. An id of 0 means
        // it was not yet created.
        QAccessible::Id& id = cells_[number];
        if (!id) id = QAccessible::registerAccessibleInterface(new DayCellAccessible(view(), grid_, number));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const DayCellAccessible*>(child);
        // The parent check rejects cells of any other table.
        return cell && cell->parent() == this ? cell->number() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        // The point arrives in global coordinates and is mapped into the viewport first. A point
        // outside every cell gives nullptr.
        return cellOf(view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y))));
    }

    QAccessibleInterface* focusChild() const override { return cellOf(view()->currentIndex()); }

private:
    QTableView* view() const { return static_cast<QTableView*>(widget()); }
    QAccessibleInterface* cellOf(const QModelIndex& index) const {
        return index.isValid() ? child(childNumber(index)) : nullptr;
    }

    const LunarMonthGrid* grid_;
    mutable QHash<int, QAccessible::Id> cells_;
};

// Only a QTableView whose parent widget is a LunarMonthGrid gets the custom interface. For
// anything else the factory returns nullptr, and the class name passed in is ignored.
QAccessibleInterface* dayTableAccessible(const QString&, QObject* object) {
    auto* view = qobject_cast<QTableView*>(object);
    auto* grid = view ? dynamic_cast<LunarMonthGrid*>(view->parentWidget()) : nullptr;
    return grid ? new DayTableAccessible(view, grid) : nullptr;
}

} // namespace

LunarMonthGrid::LunarMonthGrid(QDate today, QWidget* parent) : QCalendarWidget(parent), today_(today) {
    // Before anything asks for the table's accessible face; a second grid installs nothing.
    QAccessible::installFactory(dayTableAccessible);
    // This is the table view that QCalendarWidget holds inside itself.
    findChild<QTableView*>()->setAccessibleName(u"日期"_s);
    setLocale(QLocale(QLocale::Chinese, QLocale::China));
    setFirstDayOfWeek(Qt::Monday);
    setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true);
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    setMinimumSize(560, 420);
}

QDate LunarMonthGrid::dateAt(int row, int column) const {
    // The first of the month stands in the first week row, or in the second when it falls on
    // the first column, so that a day of the month before always shows.
    const QDate first(yearShown(), monthShown(), 1);
    // Example with Monday first: when the first falls on a Wednesday (3), before is (3-1+6)%7+1 =
    // 2, so row 1, column 0 is two days earlier and row 1, column 2 is the first. When the first
    // falls on a Monday, before is 7, so the first stands at row 2, column 0.
    const int before = (first.dayOfWeek() - firstDayOfWeek() + 6) % 7 + 1;
    return first.addDays((row - 1) * 7 + column - before);
}

void LunarMonthGrid::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    // The painter's state is saved here and restored at the end, so pen and font changes stay
    // inside this cell.
    painter->save();
    const bool selected = date == selectedDate();
    const bool inMonth = date.month() == monthShown();
    const QPalette& colours = palette();
    painter->fillRect(rect, selected ? colours.highlight() : colours.base());
    // Today gets a 2-pixel red frame, inset so it stays within the cell.
    if (date == today_) {
        painter->setPen(QPen(QColor(0xd0, 0x30, 0x30), 2));
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
    }

    const QString below = cellText(date);
    // A day with a festival or a solar term gets the orange lunar colour.
    const bool marked = !festivals(date).isEmpty() || !solarTerm(date).isEmpty();
    // Saturday and Sunday are the two values at or above Qt::Saturday.
    const bool weekend = date.dayOfWeek() >= Qt::Saturday;
    QColor dayColour = selected ? colours.highlightedText().color()
                       : weekend ? QColor(0xc0, 0x20, 0x20)
                                 : colours.text().color();
    QColor lunarColour = selected ? dayColour : marked ? QColor(0xc0, 0x50, 0x00) : colours.placeholderText().color();
    // Days from the neighbouring months are faded through alpha, unless selected.
    if (!inMonth && !selected) {
        dayColour.setAlpha(90);
        lunarColour.setAlpha(90);
    }

    QFont font = painter->font();
    // A font set in points reports no positive pixel size, so the size comes from QFontInfo
    // instead.
    const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // The day number takes the upper three fifths and the lunar text the rest. With a cell 60
    // high, upper starts 2 below the top and is 34 high.
    const QRect upper(rect.left(), rect.top() + 2, rect.width(), rect.height() * 3 / 5 - 2);
    const QRect lower(rect.left(), upper.bottom(), rect.width(), rect.bottom() - upper.bottom() - 2);
    // The day number is drawn at one and a half times the base size, in bold.
    font.setPixelSize(size * 3 / 2);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(dayColour);
    painter->drawText(upper, Qt::AlignCenter, QString::number(date.day()));
    font.setPixelSize(size);
    font.setBold(false);
    painter->setFont(font);
    painter->setPen(lunarColour);
    painter->drawText(lower, Qt::AlignHCenter | Qt::AlignTop, below);
    painter->restore();
}

CalendarWindow::CalendarWindow(QDate today)
    : grid_(new LunarMonthGrid(today, this)), reading_(new QLabel(this)) {
    setWindowTitle(u"万年历"_s);
    auto* todayButton = new QPushButton(u"今天"_s, this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(reading_, 1);
    bottom->addWidget(todayButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);

    connect(grid_, &QCalendarWidget::selectionChanged, this, &CalendarWindow::showReading);
    connect(grid_, &QCalendarWidget::currentPageChanged, this, &CalendarWindow::showReading);
    // The button goes back to the date given at construction, and showSelectedDate turns to that
    // page.
    connect(todayButton, &QPushButton::clicked, this, [this, today] { grid_->setSelectedDate(today); grid_->showSelectedDate(); });
    grid_->setSelectedDate(today);
    // This runs once directly, so the label is filled even if no signal fired.
    showReading();
}

// The reading of the chosen day; on a page of a year without lunar dates, a line that says so.
void CalendarWindow::showReading() {
    const QDate page(grid_->yearShown(), grid_->monthShown(), 1);
    // The note replaces the reading only when the shown page has no lunar reading while the
    // selected day still has one. In every other case the selected day's description is shown.
    reading_->setText(hasLunarReading(page) || !hasLunarReading(grid_->selectedDate())
                          ? dayDescription(grid_->selectedDate())
                          : u"%1年%2月  "_s.arg(page.year()).arg(page.month()) + lunarRangeNote());
}
