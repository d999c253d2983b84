#pragma once
// What fills a program slot: the installed applications with their icons and names,
// filtered as the user types, and the ways to a file or a folder instead ("浏览文件…",
// "选择文件夹…"). The applications are read on a thread of their own while the dialog
// opens; the list fills when they are read, finding by pinyin works once they are indexed.

#include "core/ports.h"

#include <QDialog>
#include <thread>

class ApplicationList;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListView;

class ApplicationChooser : public QDialog {
    Q_OBJECT
public:
    ApplicationChooser(Applications& applications, Spelling& spelling, IconSource& icons, Dialogs& dialogs,
                       QWidget* parent);
    // Waits for the reading to end.
    ~ApplicationChooser() override;

    // The chosen desktop entry, file or folder, once the dialog is accepted.
    QString chosenPath() const { return chosen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Right of the owner's window, or else left of it, where the screen has room: the slot
    // being filled stays in sight. Where neither side has room Qt centres it over the owner.
    void placeBeside(const QWidget* owner);
    void filter(const QString& typed);
    void chooseCurrent();
    void choose(const std::optional<QString>& path);

    Dialogs& dialogs_;
    ApplicationList* list_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QListView* view_ = nullptr;
    QLabel* status_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QString chosen_;
    std::thread reader_;
};
