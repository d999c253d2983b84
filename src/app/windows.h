#pragma once
// The program's four windows: the main window, made at start, and the about dialog, the
// title editor and the version-update dialog, each made hidden the first time it is asked
// for. What one window asks of another is wired here, in one place.

#include "about/about_dialog.h"
#include "about/update_dialog.h"
#include "app/main_window.h"
#include "launch/title_editor.h"

#include <memory>

class Windows {
public:
    explicit Windows(Platform& platform);

    MainWindow main;
    AboutDialog& about();
    TitleEditor& editor();
    UpdateDialog& update();

private:
    Platform& platform_;
    std::unique_ptr<AboutDialog> about_;
    std::unique_ptr<TitleEditor> editor_;
    std::unique_ptr<UpdateDialog> update_;
};
