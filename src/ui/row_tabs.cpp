/*
 * A tab bar that wraps its tabs into as many rows as their captions need, and the accessibility
 * objects that report those tabs. layoutRows() computes the layout. rowRect(), indexAt(),
 * sizeHint() and paintEvent() each call it afresh, so drawing, hit testing, tooltips and
 * accessibility agree without stored state. The bar draws its tabs and takes left presses itself,
 * using QTabBar only for the tabs' data and current index. The first bar built installs an
 * accessibility factory, which gives each bar an interface that hands out one interface per tab
 * index.
 */
#include "ui/row_tabs.h"

#include <QAccessibleWidget>
#include <QCursor>
#include <QHash>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

namespace {

// Room left and right of a caption inside its tab.
constexpr int kPadding = 5;

// Narrows the tab by kPadding on each side; layoutRows adds 2 * kPadding to the text width, so an
// unelided caption fits.
QRect captionRect(const QRect& tab) { return tab.adjusted(kPadding, 0, -kPadding, 0); }

// One tab as assistive technology sees it: where the rows draw it, its whole caption, and
// a press that selects it. QTabBar's own tabs would report the places of a single row.
class RowTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowTabAccessible(RowTabBar* bar, int index) : bar_(bar), index_(index) {}

    // bar_ reads as null once the bar is deleted. The count check covers tabs removed after this
    // interface was made.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    // The tab is no QObject, which is why the bar's interface registers and deletes these
    // interfaces itself.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return bar_->tabText(index_);
        if (t == QAccessible::Description) return bar_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // The rows' rect is in bar coordinates and is mapped to the screen; a hidden tab has an
        // empty rect and reports a null one.
        const QRect drawn = bar_->rowRect(index_);
        return drawn.isEmpty() ? QRect() : QRect(bar_->mapToGlobal(drawn.topLeft()), drawn.size());
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        const bool selected = index_ == bar_->currentIndex();
        state.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
        state.disabled = !bar_->isTabEnabled(index_);
        state.selectable = true;
        state.selected = selected;
        state.focusable = true;
        state.focused = selected && bar_->hasFocus();
        return state;
    }
    // Only the action interface is offered, through which a press selects the tab.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // Validity is checked again, since the tab may have gone between listing the action and
        // doing it.
        if (action == pressAction() && isValid()) bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<RowTabBar> bar_;
    int index_;
};

// The bar with its tabs as children. It owns their interfaces, which stand for no object
// of their own.
class RowTabBarAccessible : public QAccessibleWidget {
public:
    explicit RowTabBarAccessible(RowTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    // Each tab interface that child() registered is deleted here, together with the bar's.
    ~RowTabBarAccessible() override {
        for (QAccessible::Id id : std::as_const(tabs_)) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= bar()->count()) return nullptr;
        // Cached by index, so an index yields the same interface each time and indexOfChild can
        // match it by address.
        if (const auto known = tabs_.constFind(index); known != tabs_.cend())
            return QAccessible::accessibleInterface(*known);
        auto* tab = new RowTabAccessible(bar(), index);
        // The cache is keyed by index only, and each interface reads its caption by index when
        // asked, so a later tab at that index is described correctly.
        tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Linear search through the cache; an interface that child() never handed out gives -1.
        for (auto tab = tabs_.cbegin(); tab != tabs_.cend(); ++tab)
            if (QAccessible::accessibleInterface(tab.value()) == child) return tab.key();
        return -1;
    }

private:
    RowTabBar* bar() const { return static_cast<RowTabBar*>(widget()); }
    mutable QHash<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* rowTabBarAccessible(const QString& className, QObject* object) {
    // Answers only for an object whose class name is exactly RowTabBar. Any other object gets
    // null, which leaves it to other factories.
    return className == QLatin1StringView(RowTabBar::staticMetaObject.className())
               ? new RowTabBarAccessible(static_cast<RowTabBar*>(object))
               : nullptr;
}

} // namespace

RowTabBar::RowTabBar() {
    // A function-local static is initialised once, so the comma expression installs the factory
    // only on the first construction.
    static const bool accessible = (QAccessible::installFactory(&rowTabBarAccessible), true);
    Q_UNUSED(accessible);
    // Scrolling, eliding and the base line are turned off because the bar lays out and draws its
    // own rows; shownText elides captions instead.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
}

int RowTabBar::rowWidth() const {
    // The rows span the parent's width, because the bar's own width follows its size hint, which
    // depends on the rows.
    return parentWidget() ? parentWidget()->width() : width();
}

// The row height is the font height plus a fixed 6 pixels.
int RowTabBar::rowHeight() const { return fontMetrics().height() + 6; }

// A greedy fill: tabs join a row until the next one would overflow `width`, then a new row starts.
// With width 170 and tabs of 80, 70 and 60, the rows are {0, 1} and {2}. A tab wider than `width`
// is capped to it. The x > 0 test puts the first tab of a row in that row regardless of its width.
// Hidden tabs get no row and keep an empty rect.
QList<QRect> RowTabBar::layoutRows(int width) const {
    QList<int> widths(count());
    QList<QList<int>> rows(1);
    int x = 0;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i)) continue;
        widths[i] = qMin(fontMetrics().horizontalAdvance(tabText(i)) + 2 * kPadding, width);
        if (x > 0 && x + widths[i] > width) {
            rows.append(QList<int>());
            x = 0;
        }
        rows.last().append(i);
        x += widths[i];
    }
    // The selected tab's row goes next to the page, the rows after it move to the top in
    // their order: the selected tab always joins its page, as on the designed control.
    const auto selected = std::find_if(rows.begin(), rows.end(),
                                       [&](const QList<int>& row) { return row.contains(currentIndex()); });
    // Moves the rows after the selected one to the front, so the selected row ends up last. Rows
    // A, B, C with the selection in A become B, C, A. With the selection in the last row, or no
    // selection, nothing moves.
    if (selected != rows.end()) std::rotate(rows.begin(), selected + 1, rows.end());

    QList<QRect> rects(count());
    for (int r = 0; r < rows.size(); ++r) {
        // With more than one row every row is stretched to the full width.
        int spare = width;
        for (int i : rows[r]) spare -= widths[i];
        // A single row keeps its natural widths, leaving space free on the right.
        if (rows.size() == 1) spare = 0;
        x = 0;
        for (int k = 0; k < rows[r].size(); ++k) {
            const int i = rows[r][k];
            const int extra = spare / int(rows[r].size() - k);
            spare -= extra;
            rects[i] = QRect(x, r * rowHeight(), widths[i] + extra, rowHeight());
            // QRect::right() is left + width - 1, so + 1 is the next free pixel.
            x = rects[i].right() + 1;
        }
    }
    return rects;
}

QRect RowTabBar::rowRect(int index) const {
    const QList<QRect> rects = layoutRows(width());
    // An index out of range gives a null rect.
    return index >= 0 && index < rects.size() ? rects[index] : QRect();
}

QString RowTabBar::shownText(int index) const {
    // Elided on the right to fit the caption's room within the tab's current rect.
    return fontMetrics().elidedText(tabText(index), Qt::ElideRight, captionRect(rowRect(index)).width());
}

QSize RowTabBar::sizeHint() const {
    // Starts at one row's height, so the bar keeps a height even when no tab is visible.
    int bottom = rowHeight();
    for (const QRect& r : layoutRows(rowWidth()))
        if (!r.isEmpty()) bottom = qMax(bottom, r.bottom() + 1);
    return {rowWidth(), bottom};
}

int RowTabBar::indexAt(const QPoint& position) const {
    const QList<QRect> rects = layoutRows(width());
    for (int i = 0; i < rects.size(); ++i)
        if (rects[i].contains(position) && isTabEnabled(i)) return i;
    return -1;
}

bool RowTabBar::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const int i = indexAt(help->pos());
        QString tip = i < 0 ? QString() : tabToolTip(i);
        // With no tooltip set, a caption shortened by eliding is shown in full as the tooltip.
        if (i >= 0 && tip.isEmpty() && shownText(i) != tabText(i)) tip = tabText(i);
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), tip, this, rowRect(i));
        // Consumed here, so QTabBar's own tooltip, which follows its single-row tab places, never
        // shows.
        return true;
    }
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        // Repaints so the hover highlight follows the mouse; break, not return, lets QTabBar also
        // see the event.
        update();
        break;
    default:
        break;
    }
    return QTabBar::event(event);
}

void RowTabBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Other buttons are ignored and go on to the parent. QTabBar's own press handling is never
        // called, since its hit test uses its own tab places.
        event->ignore();
        return;
    }
    if (const int i = indexAt(event->position().toPoint()); i >= 0) setCurrentIndex(i);
}

void RowTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const QList<QRect> rects = layoutRows(width());
    // Paint events carry no mouse position, so the hovered tab is found from the cursor's current
    // place.
    const int hovered = underMouse() ? indexAt(mapFromGlobal(QCursor::pos())) : -1;
    // Finds the nearest visible tab before i (step -1) or after it (+1), and returns it only if it
    // lies on i's row. Rows hold consecutive indices, so index order is the left-to-right order
    // within a row.
    auto sameRow = [&](int i, int step) {
        for (int k = i + step; k >= 0 && k < count(); k += step)
            if (!rects[k].isEmpty()) return rects[k].top() == rects[i].top() ? k : -1;
        return -1;
    };
    // The selected tab last, as it overlaps its neighbours.
    QList<int> order;
    for (int i = 0; i < count(); ++i)
        if (!rects[i].isEmpty() && i != currentIndex()) order.append(i);
    if (currentIndex() >= 0 && !rects[currentIndex()].isEmpty()) order.append(currentIndex());

    for (int i : order) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.rect = rects[i];
        // The text is cleared so the style draws only the tab's shape; the caption is drawn elided
        // afterwards.
        option.text.clear();
        const int previous = sameRow(i, -1), next = sameRow(i, 1);
        option.position = previous < 0 && next < 0 ? QStyleOptionTab::OnlyOneTab
                          : previous < 0           ? QStyleOptionTab::Beginning
                          : next < 0               ? QStyleOptionTab::End
                                                   : QStyleOptionTab::Middle;
        // Lets the style join the shape of a tab to its selected neighbour on the same row; a
        // selected tab on another row counts as not adjacent.
        option.selectedPosition = previous >= 0 && previous == currentIndex() ? QStyleOptionTab::PreviousIsSelected
                                  : next >= 0 && next == currentIndex()     ? QStyleOptionTab::NextIsSelected
                                                                            : QStyleOptionTab::NotAdjacent;
        option.state.setFlag(QStyle::State_MouseOver, i == hovered);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        painter.drawItemText(captionRect(rects[i]), Qt::AlignCenter, palette(), isTabEnabled(i),
                             shownText(i), QPalette::WindowText);
        if (i == currentIndex() && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // The focus frame is inset 3 pixels inside the selected tab.
            focus.rect = rects[i].adjusted(3, 3, -3, -3);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
}

// QTabWidget takes ownership of the bar, which is set before any tab is added.
RowTabs::RowTabs(QWidget* parent) : QTabWidget(parent) { setTabBar(new RowTabBar); }
