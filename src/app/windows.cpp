/*
 * Wires the main window's requests to the dialogs. Each dialog is built on its first use by its
 * accessor and then kept in its unique pointer for the rest of the run. The main window is the
 * context object of every connection.
 */
#include "app/windows.h"

#include "core/guard.h"

Windows::Windows(Platform& platform) : main(platform), platform_(platform) {
    QObject::connect(&main, &MainWindow::titleEditRequested, &main,
                     [this](const QString& slotKey, const QString& caption, ColorValue colour,
                            const QString& iconFile) {
                         TitleEditor& dialog = editor();
                         guarded(platform_.dialogs, &dialog,
                                 [&] { dialog.edit(slotKey, caption, colour, iconFile); });
                     });
    QObject::connect(&main, &MainWindow::aboutRequested, &main, [this] { about().present(); });
    QObject::connect(&main, &MainWindow::updateRequested, &main, [this] { update().present(); });
    QObject::connect(&main, &MainWindow::backupRequested, &main, &MainWindow::SpeedButton123Click);
    QObject::connect(&main, &MainWindow::restoreRequested, &main, &MainWindow::SpeedButton124Click);
}

AboutDialog& Windows::about() {
    if (!about_) {
        about_ = std::make_unique<AboutDialog>(platform_);
        // This is connected once, when the dialog is created, so the about dialog's update request
        // opens the same update dialog that the toolbar does.
        QObject::connect(about_.get(), &AboutDialog::updateRequested, &main, [this] { update().present(); });
    }
    return *about_;
}

TitleEditor& Windows::editor() {
    if (!editor_) {
        editor_ = std::make_unique<TitleEditor>();
        // The chosen title goes straight to the main window, whose setTitle takes the signal's
        // arguments as they are.
        QObject::connect(editor_.get(), &TitleEditor::titleChosen, &main, &MainWindow::setTitle);
    }
    return *editor_;
}

UpdateDialog& Windows::update() {
    if (!update_) update_ = std::make_unique<UpdateDialog>(platform_);
    return *update_;
}
