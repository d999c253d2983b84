/*
 * Keeps the application style sheet in line with the chosen skin and the stored setting. The
 * constructor applies the stored skin at once. offer() then wires each menu item and square by
 * index. Every click ends in SkinSquareClick, which syncs both sets of check marks, applies the
 * sheet and stores the index.
 */
#include "window/skin_controller.h"

#include "window/skins.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

namespace {

void applySkin(int index) {
    const QString sheet = skinStyleSheet(index);
    // Setting an identical sheet again is skipped, so no control is restyled needlessly.
    if (qApp->styleSheet() != sheet) qApp->setStyleSheet(sheet);
}

} // namespace

SkinController::SkinController(AppSettings& settings, QObject* parent) : QObject(parent), settings_(settings) {
    applySkin(skinIndex(settings.skin).value_or(kDesignedSkin));
}

// Both lists need at least six entries, because they are indexed for every skin.
void SkinController::offer(const QList<QAction*>& items, const QList<QToolButton*>& squares) {
    items_ = items;
    squares_ = squares;
    for (int k = 0; k < int(skins().size()); ++k) {
        connect(items_[k], &QAction::triggered, this, [this, k] { SkinItemClick(k); });
        connect(squares_[k], &QToolButton::clicked, this, [this, k] { SkinSquareClick(k); });
    }
    if (const auto skin = skinIndex(settings_.skin)) {
        items_[*skin]->setChecked(true);
        squares_[*skin]->setChecked(true);
    }
}

void SkinController::SkinItemClick(int index) {
    SkinSquareClick(index);
    // SkinSquareClick leaves this square untouched, so a menu choice presses it here.
    squares_[index]->setChecked(true);
}

// The square's own pressed state comes from the click: pressing the pressed one again
// leaves every square up, and the skin is applied all the same.
void SkinController::SkinSquareClick(int index) {
    for (int k = 0; k < int(skins().size()); ++k) {
        items_[k]->setChecked(k == index);
        if (k != index) squares_[k]->setChecked(false);
    }
    applySkin(index);
    settings_.skin = index;
}
