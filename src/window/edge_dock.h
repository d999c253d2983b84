#pragma once
// Where the window shows. With edge auto-hide on (the setting "yincang"), the mouse leaving
// the window, or a move with the cursor outside it, hides the window behind the screen's
// top edge: only its bottom strip shows, with the caption strip (FlatPanel6), at opacity
// 180. The mouse entering brings it down to the edge at the stored opacity. From anywhere,
// behind the edge, in the tray or minimised, the window can be brought back. A window out of
// the screen's work area, at start or after the screen changed, is moved into it.

#include "core/app_settings.h"
#include "core/ports.h"

#include <QObject>
#include <QPoint>

class QRect;
class QWidget;

class EdgeDock : public QObject {
    Q_OBJECT
public:
    // Gives the window the look the setting asks for at start: with auto-hide on, the
    // caption strip and opacity 180, otherwise the stored opacity. It stays where it is.
    // Where the window really is comes from `services` when the window system can tell.
    EdgeDock(QWidget& window, QWidget& captionStrip, const AppSettings& settings, WindowServices& services);

    // The window has faded in: from now on a move that the program did not make is the user's.
    void settled() { settling_ = false; }
    // The window's height has changed: hidden at the edge, it keeps its strip on the screen.
    void heightChanged();
    // Brings the window forward from anywhere, down from behind the edge.
    void bringBack();
    // The summoning key: hides the window the user is looking at and working in, brings it
    // back in every other case.
    void summon();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether edge auto-hide is on and the windowing platform lets the window place itself.
    bool autoHide() const;
    void entered();
    void left();
    void moved();
    // Moves a window that is not hidden at the edge into its screen's work area.
    void keepOnScreen();
    int screenTop() const;
    // The window's rectangle on the screen, its frame included while it has one, where the
    // window system has it now.
    QRect screenRect() const;
    void hideAtEdge();
    void showAtTop(int top);
    void setOpacity(int alpha);

    QWidget& window_;
    QWidget& captionStrip_;
    const AppSettings& settings_;
    WindowServices& services_;
    bool settling_ = true;        // showing for the first time and fading in
    bool edgeHidden_ = false;     // hidden behind the top edge, out of the window manager's care
    bool placing_ = false;        // the window is being placed by the program itself
    QPoint placedAt_;             // where the program last put it
    int frameLeft_ = 0;           // the width of the frame's left edge
    int hiddenLeft_ = 0;          // the window's own left edge while hidden
};
