#pragma once
// The skin in force: chosen with the menu's skin items (N_0..N_5) or the header's squares,
// kept in the setting "skin". A skin is the application's style sheet, so that menus and
// dialogs wear it too.

#include "core/app_settings.h"

#include <QList>
#include <QObject>

class QAction;
class QToolButton;

class SkinController : public QObject {
    Q_OBJECT
public:
    // Puts the stored skin in force, or the designed one for any other value. Made before
    // the window has a control, so that each control is styled once.
    SkinController(AppSettings& settings, QObject* parent);

    // The menu items and the squares that choose skins 0..5, in index order. A stored skin
    // 0..5 is marked on both; any other value marks none.
    void offer(const QList<QAction*>& items, const QList<QToolButton*>& squares);

private:
    void SkinItemClick(int index);
    void SkinSquareClick(int index);

    AppSettings& settings_;
    QList<QAction*> items_;
    QList<QToolButton*> squares_;
};
