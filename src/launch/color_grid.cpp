/*
 * Paints a caption bar with sixteen fixed colour cells spread evenly below it. cellRect holds the
 * one layout that painting and hit testing both use, so clicks land on the cell that was drawn.
 * Clicks and Left/Right keys set the value through setValue, which repaints.
 */
#include "launch/color_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

using ColorText::rgb;

// Cells start 4 pixels below this bar and end 4 above the bottom edge.
constexpr int kCaptionHeight = 18;

} // namespace

const std::array<ColorValue, 16> ColorGrid::kCells{
    rgb(0, 0, 0),       rgb(64, 0, 0),     rgb(128, 0, 0),   rgb(128, 64, 64),
    rgb(255, 0, 0),     rgb(255, 128, 128), rgb(128, 128, 0), rgb(128, 64, 0),
    rgb(255, 128, 0),   rgb(255, 128, 64), rgb(255, 255, 0), rgb(255, 255, 128),
    rgb(128, 128, 64),  rgb(0, 64, 0),     rgb(0, 128, 0),   rgb(0, 255, 0),
};

ColorGrid::ColorGrid(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(caption);
}

void ColorGrid::setValue(ColorValue value) {
    value_ = value;
    update();
}

QRect ColorGrid::cellRect(int cell) const {
    // Example: a 324-pixel-wide grid gives (324 - 4) / 16 = 20, so cell i starts at x 2 + 20i and
    // is 18 wide, leaving 2-pixel gaps; what the integer division drops stays at the right edge.
    const int width = (this->width() - 4) / int(kCells.size());
    return {2 + cell * width, kCaptionHeight + 4, width - 2, height() - kCaptionHeight - 8};
}

int ColorGrid::cellAt(const QPoint& point) const {
    for (int i = 0; i < int(kCells.size()); ++i)
        if (cellRect(i).contains(point)) return i;
    return -1;
}

void ColorGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect bar(0, 0, width(), kCaptionHeight);
    painter.fillRect(bar, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(bar.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, caption_);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    for (int i = 0; i < int(kCells.size()); ++i) {
        const QRect cell = cellRect(i);
        painter.fillRect(cell, ColorText::displayColor(kCells[i], palette()));
        // Only the cell equal to value_ gets the frame; a colour outside the sixteen marks none.
        if (kCells[i] == value_) {
            // Thicker while the grid has the keyboard.
            painter.setPen(QPen(palette().color(QPalette::WindowText), hasFocus() ? 3 : 2));
            painter.drawRect(cell.adjusted(-1, -1, 0, 0));
        }
    }
}

void ColorGrid::mousePressEvent(QMouseEvent* event) {
    if (const int cell = cellAt(event->position().toPoint()); cell >= 0) setValue(kCells[cell]);
}

void ColorGrid::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    // Any other key goes to QWidget's handling.
    if (step == 0) return QWidget::keyPressEvent(event);
    // From a colour outside the cells, either key goes to the first cell.
    const auto current = std::find(kCells.begin(), kCells.end(), value_);
    // Clamped at the ends: Right on cell 15 stays on 15, Left on cell 0 stays on 0.
    const int cell = current == kCells.end() ? 0
                                               : std::clamp(int(current - kCells.begin()) + step, 0,
                                                            int(kCells.size()) - 1);
    setValue(kCells[cell]);
}
