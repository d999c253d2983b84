#pragma once
// What the user does with slots and groups: filling, opening and emptying a slot, and
// adding, deleting and renaming a group. Each action changes the model and what the
// slots show; the page then puts that on its controls.

#include "launch/launch_model.h"
#include "core/ports.h"

class LaunchActions {
public:
    LaunchActions(Platform& platform, LaunchModel& model, QWidget* owner)
        : platform_(platform), model_(model), owner_(owner) {}

    // Whether a slot is empty: its caption reads "+", and a click on it fills it.
    bool empty(GroupKind kind, int group, int slot) const;
    // A click on a filled slot's launch button: opens what it holds.
    void open(GroupKind kind, int group, int slot);
    // A click on an empty web slot's launch button: asks for the address, then its name.
    void addWeb(int group, int slot);
    // Fills a program slot with a file, folder or desktop entry, asking for the display
    // name: a desktop entry's name in the user's language is offered and taken for an
    // empty answer, for anything else its file name is. True when the icon was written;
    // raises AppError when it cannot be, the slot filled all the same.
    bool fillProgram(int group, int slot, const QString& path);
    // Whether a slot takes a dropped file or address: only an empty slot does.
    bool accepts(GroupKind kind, int group, int slot, const QString& target) const;
    // A file or address dropped on a launch button fills the slot as a click would,
    // asking only for the name; a filled slot ignores it. True as for fillProgram().
    bool drop(GroupKind kind, int group, int slot, const QString& target);
    // A click on a delete button: empties the slot after the user confirms.
    void remove(GroupKind kind, int group, int slot);

    // The toolbar's group buttons. tabPosition is the selected tab among the kind's
    // visible tabs, -1 when none is selected.
    void addGroup(GroupKind kind);
    void deleteGroup(GroupKind kind, int tabPosition);
    void renameGroup(GroupKind kind, int tabPosition);

private:
    void fillWeb(int group, int slot, const QString& address);

    Platform& platform_;
    LaunchModel& model_;
    QWidget* owner_;
};
