#pragma once
// The main window (TForm1). It assembles the header, the five pages, the toolbar, the
// caption strip, the status bar and the classes that run the rest: the data session, the
// tray menu, the skins, the fade-in and the edge dock; and it routes what one asks of
// another.

#include "core/ports.h"
#include "store/data_session.h"

#include <QWidget>
#include <array>

class EdgeDock;
class FindLine;
class LaunchPage;
class Page;
class SideTabs;
class StatusBar;
class TrayMenu;
class WindowHeader;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Platform& platform);

    // The save of the close: writes every key unless a restore happened in this run.
    // False when the file could not be written; the error box has then been shown.
    bool FormClose();
    // What the window holds of data.ini, for a save nobody asked for.
    DataSession& session() { return session_; }

    // The title editor's result for a program slot: its launch button takes it.
    void setTitle(int group, int slot, const QString& caption, ColorValue colour);

    // Backup and restore, asked for by SpeedButton123/N4 and SpeedButton124/N5.
    void SpeedButton123Click();
    void SpeedButton124Click();

    // Another start of the program for the same data file asks this window to show itself,
    // also from the tray or from behind the screen's edge.
    void bringBack();

Q_SIGNALS:
    // The window has closed for good; the program ends.
    void closed();
    // A program slot's edit button: the title editor opens on what the slot shows.
    void titleEditRequested(const QString& slotKey, const QString& caption, ColorValue colour,
                            const QString& iconFile);
    // The toolbar and the menu ask for these; app/windows.cpp answers them.
    void aboutRequested();
    void updateRequested();
    void backupRequested();
    void restoreRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void PageControl2Change(int index);
    // The launch page of the open main page, if it is "软件" or "网页".
    LaunchPage* openLaunchPage() const;
    // Main page `index`, made in its tab the first time it is asked for.
    Page* page(int index);

    void buildPages();
    void buildToolbar();
    void buildMenu();
    void showToolbar(bool shown);

    Platform& platform_;
    DataSession session_;

    WindowHeader* header_ = nullptr;
    SideTabs* pageControl2_ = nullptr;
    std::array<Page*, 5> pages_{};   // in tab order, each once made
    LaunchPage* programPage_ = nullptr;
    LaunchPage* webPage_ = nullptr;
    FindLine* findLine_ = nullptr;
    QWidget* menuAnchor_ = nullptr;
    QWidget* toolbar_ = nullptr;
    TrayMenu* trayMenu_ = nullptr;
    StatusBar* statusBar_ = nullptr;
    QWidget* captionStrip_ = nullptr;
    EdgeDock* dock_ = nullptr;
};
