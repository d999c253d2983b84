#pragma once
// The "软件" page (program groups, TabSheet6) or the "网页" page (web groups, TabSheet7):
// a tab per group with ten slot rows each, and the panel shown when the kind has no group.

#include "launch/launch_actions.h"
#include "launch/launch_model.h"
#include "core/ports.h"
#include "ui/page.h"

#include <array>
#include <functional>
#include <optional>

class QKeyEvent;
class QLabel;
class QMimeData;
class QPushButton;
class QTabWidget;
class QToolButton;

class LaunchPage : public Page {
    Q_OBJECT
public:
    LaunchPage(GroupKind kind, Platform& platform, LaunchModel& model, QWidget* parent);
    void entered() override {}

    // Puts the model's groups and slots on the controls: tab visibility and captions, the
    // no-group panel, every made slot's caption, colour and buttons.
    void showGroups();
    void showSlot(int group, int slot);
    // Captures afresh the icon of every occupied program slot and shows it.
    void captureIcons();

    // The toolbar's group buttons, acting on this page's kind of group.
    void addGroup();
    void deleteGroup();
    void renameGroup();

    // The title editor's result for a program slot.
    void setTitle(int group, int slot, const QString& caption, ColorValue colour);

    // What a click on the slot's launch button does: opens its target, or fills an empty slot.
    void openSlot(int group, int slot);

Q_SIGNALS:
    // A program slot's edit button: the title editor opens on what the slot shows.
    void titleEditRequested(const QString& slotKey, const QString& caption, ColorValue colour,
                            const QString& iconFile);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SlotWidgets {
        QPushButton* launch = nullptr;
        QLabel* image = nullptr;       // program slots only
        QToolButton* edit = nullptr;   // program slots only
        QToolButton* remove = nullptr;
    };

    QWidget* buildGroupTab(int group);
    // Makes the slot rows of a group in its tab.
    void buildSlots(int group);
    bool built(int group) const { return slots_.at((group - 1) * kSlotsPerGroup).launch != nullptr; }
    QWidget* buildNoGroupPanel();
    // Shows a made program slot's icon at the screen's pixel ratio, or else its icon file.
    void loadIcon(int group, int slot);
    // Places the slot rows of group tab `group` for a tab `height` pixels high.
    void placeSlots(int group, int height);
    // Where a program slot's captured icon lies.
    QString iconFile(int group, int slot) const;
    // The selected tab's place among the visible tabs, -1 when no tab shows.
    int selectedTabPosition() const;
    // Offers the installed applications, a file or a folder for a program slot, and fills
    // the slot with the one chosen.
    void chooseProgram(int group, int slot);
    // Runs a slot action and puts the slot's new state on its controls.
    void act(int group, int slot, const std::function<bool()>& action);
    QString droppedTarget(const QMimeData* data) const;
    // The slot's menu at `at` on the screen, or below the slot.
    void showSlotMenu(int group, int slot, std::optional<QPoint> at = std::nullopt);
    // The slot whose launch button this is.
    std::optional<SlotRef> slotOf(const QObject* launch);
    // Enter opens a focused slot, Delete asks to empty a filled one, the menu key and
    // Shift+F10 open its menu.
    bool slotKeyPressed(int group, int slot, const QKeyEvent& event);
    // The next (+1) or previous (-1) visible group tab, round the end.
    void stepTab(int step);
    SlotWidgets& widgets(int group, int slot) { return slots_.at((group - 1) * kSlotsPerGroup + slot - 1); }

    GroupKind kind_;
    Platform& platform_;
    LaunchModel& model_;
    LaunchActions actions_;
    QTabWidget* tabs_ = nullptr;
    QWidget* noGroupPanel_ = nullptr;
    std::array<SlotWidgets, 5 * kSlotsPerGroup> slots_{};
    bool iconsCaptured_ = false;
};
