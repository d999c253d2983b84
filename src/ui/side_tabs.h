#pragma once
// A page control with its tabs down the left side, their captions written across, in
// cells of a fixed size.

#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStylePainter>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

class SideTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit SideTabBar(QSize cell) : cell_(cell) {}

protected:
    QSize tabSizeHint(int) const override { return cell_; }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i)) continue;
            QStyleOptionTab option;
            initStyleOption(&option, i);
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            painter.drawItemText(tabRect(i), Qt::AlignCenter, palette(), isTabEnabled(i), tabText(i),
                                 QPalette::WindowText);
        }
    }

private:
    QSize cell_;
};

class SideTabs : public QTabWidget {
    Q_OBJECT
public:
    SideTabs(QSize cell, QWidget* parent) : QTabWidget(parent) {
        setTabBar(new SideTabBar(cell));
        setTabPosition(QTabWidget::West);
    }

    // The parent to make a page in: put in its tab, it then stays where it was made. A page
    // moved to another parent is styled afresh, every control in it.
    QWidget* pageParent() const { return findChild<QStackedWidget*>(); }

    // Puts `page` in tab `index` in place of what it held, which is deleted; the caption
    // and the open tab stay, and no change of page is signalled.
    void replacePage(int index, QWidget* page) {
        const QSignalBlocker quiet(this);
        const int open = currentIndex();
        std::unique_ptr<QWidget> before(widget(index));
        const QString caption = tabText(index);
        removeTab(index);
        insertTab(index, page, caption);
        setCurrentIndex(open);
    }
};
