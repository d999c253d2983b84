#pragma once
// The find line: a one-line edit across the top of the open page with the slots that
// match what is typed below it, from every group of both kinds, or "没有找到". Up and Down
// choose, Enter or a click opens the chosen slot as a click on its launch button would,
// Escape closes.
//
// An input method composes on the window's controls that take no text themselves, and
// what it composes there goes into the find line: a find typed in Chinese keeps its
// first syllable, which a plain key press would have taken before the input method saw it.

#include "launch/slot_finder.h"

#include <QFrame>
#include <QPointer>

class QInputMethodEvent;
class QInputMethodQueryEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

class FindLine : public QFrame {
    Q_OBJECT
public:
    // spelling: the pinyin of Chinese names; iconFolder: the folder holding icons/ with the
    // icons of the program slots. The line opens over the open page of `pages`.
    FindLine(const LaunchModel& model, Spelling& spelling, QString iconFolder, QTabWidget* pages);

    // Shows the line over the open page, holding `typed`, and gives it the keyboard.
    void open(const QString& typed);
    // Hides the line and gives the keyboard back to where it was.
    void close();

Q_SIGNALS:
    // The chosen slot is to be opened.
    void slotChosen(GroupKind kind, int group, int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void placeOverPage();
    void search(const QString& text);
    void choose(int row);
    void fitToResults();
    // Lets an input method compose on `control`, a control of the window that takes no text.
    void composeOn(QWidget* control);
    // What an input method composed on another control: into the edit, which takes the
    // keyboard once the composition is over.
    bool takeComposed(QInputMethodEvent* event);
    // Answers the input method's questions to `control` as the edit would, so that its
    // candidates show beside the edit.
    void answerForEdit(const QWidget* control, QInputMethodQueryEvent* query);
    bool editKeyPressed(const QKeyEvent& event);

    const LaunchModel& model_;
    SlotFinder finder_;
    QString iconFolder_;
    QTabWidget* pages_;
    QLineEdit* edit_ = nullptr;
    QListWidget* results_ = nullptr;
    QLabel* nothing_ = nullptr;
    QList<SlotMatch> matches_;
    QPointer<QWidget> returnFocus_;
};

// Whether a key typed into the window opens the find line: a letter or a digit, typed
// without Ctrl, Alt or Meta.
bool opensFindLine(const QKeyEvent& event);
