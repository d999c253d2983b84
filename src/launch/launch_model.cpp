/*
 * Implements the fixed grid of five program and three web groups. group() maps a kind and a
 * 1-based number onto one of two arrays, and the search helpers walk those numbers in order. A
 * group's show flag decides whether it is in use, and a tab position counts only the shown groups.
 * applyLoadedState turns stored slots and settings into each slot's display after loading;
 * switchSlotButtons later turns the edit or delete buttons on or off across a whole kind.
 */
#include "launch/launch_model.h"

using namespace Qt::Literals::StringLiterals;

QString LaunchGroup::defaultTitle() const {
    // For example, group 2 gives "2" for programs and "web2" for webs.
    return kind == GroupKind::Program ? QString::number(number) : u"web"_s + QString::number(number);
}

LaunchModel::LaunchModel() {
    // Every group is default-built as a program group numbered 1, so the constructor numbers each
    // group and marks the web groups.
    for (int i = 0; i < 5; ++i) programs_[i].number = i + 1;
    for (int i = 0; i < 3; ++i) {
        webs_[i].kind = GroupKind::Web;
        webs_[i].number = i + 1;
    }
}

LaunchGroup& LaunchModel::group(GroupKind kind, int number) {
    // at() throws std::out_of_range for a number outside 1..5 or 1..3.
    return kind == GroupKind::Program ? programs_.at(number - 1) : webs_.at(number - 1);
}

const LaunchGroup& LaunchModel::group(GroupKind kind, int number) const {
    return kind == GroupKind::Program ? programs_.at(number - 1) : webs_.at(number - 1);
}

int LaunchModel::ShownCount(GroupKind kind) const {
    int count = 0;
    // Only show == 1 counts, while FirstFreeGroup takes only show == 0, so any other value is
    // neither shown nor free.
    for (int g = 1; g <= groupCount(kind); ++g) count += group(kind, g).show == 1;
    return count;
}

std::optional<int> LaunchModel::FirstFreeGroup(GroupKind kind) const {
    for (int g = 1; g <= groupCount(kind); ++g)
        if (group(kind, g).show == 0) return g;
    return std::nullopt;
}

std::optional<int> LaunchModel::GroupAtTab(GroupKind kind, int position) const {
    if (position < 0) return std::nullopt;
    for (int g = 1; g <= groupCount(kind); ++g)
        if (group(kind, g).show == 1 && position-- == 0) return g;
    return std::nullopt;
}

void LaunchModel::ClearSlot(LaunchSlot& slot) {
    slot.now = 0;
    slot.name.clear();
    slot.path.clear();
}

void LaunchModel::ClearGroup(GroupKind kind, int number) {
    LaunchGroup& g = group(kind, number);
    for (LaunchSlot& slot : g.slots) ClearSlot(slot);
    g.show = 0;
    // The name goes back to the default title, the same text tabCaption shows for a hidden group.
    g.name = g.defaultTitle();
}

QString SlotKey(int group, int slot) {
    // For example, group 2, slot 3 gives "t2_3".
    return u"t%1_%2"_s.arg(group).arg(slot);
}

std::optional<SlotRef> findSlotKey(QStringView key) {
    // Only program groups are searched, by comparing against all fifty keys in turn.
    for (int g = 1; g <= groupCount(GroupKind::Program); ++g)
        for (int n = 1; n <= kSlotsPerGroup; ++n)
            if (key == SlotKey(g, n)) return SlotRef{g, n};
    return std::nullopt;
}

QString IconPath(const QString& folder, int group, int slot) {
    // The folder is joined as it is, with no separator added. For example, "/c/" with group 2,
    // slot 3 gives "/c/icons/2.3.bmp".
    return folder + u"icons/%1.%2.bmp"_s.arg(group).arg(slot);
}

void applyLoadedState(LaunchModel& model, const AppSettings& settings) {
    for (GroupKind kind : {GroupKind::Program, GroupKind::Web}) {
        for (int g = 1; g <= groupCount(kind); ++g) {
            LaunchGroup& group = model.group(kind, g);
            for (int n = 0; n < kSlotsPerGroup; ++n) {
                const LaunchSlot& slot = group.slots[n];
                SlotDisplay& shown = group.display[n];
                // Buttons start visible; a setting that is off hides them all, and an
                // empty slot hides its own. An occupied flag other than 0 and 1 keeps
                // the designed visibility.
                const bool occupied = slot.now != 0;
                shown.editVisible = kind == GroupKind::Program && settings.xianshi_bianji == 1 && occupied;
                shown.deleteVisible = settings.xianshi_shanchu == 1 && occupied;
                shown.caption = occupied ? slot.name : u"+"_s;
                shown.iconVisible = kind == GroupKind::Program && occupied;
                if (kind == GroupKind::Program && occupied)
                    shown.captionColor = ColorText::toColor(slot.color).value_or(shown.captionColor);
            }
        }
    }
}

void switchSlotButtons(LaunchModel& model, GroupKind kind, SlotButton button, bool on) {
    // Web slots have no edit button, so turning it on or off leaves them untouched.
    if (button == SlotButton::Edit && kind != GroupKind::Program) return;
    for (int g = 1; g <= groupCount(kind); ++g) {
        LaunchGroup& group = model.group(kind, g);
        for (int n = 0; n < kSlotsPerGroup; ++n) {
            bool& visible = button == SlotButton::Edit ? group.display[n].editVisible : group.display[n].deleteVisible;
            if (!on)
                visible = false;
            else if (group.slots[n].now == 1)
                visible = true;
        }
    }
}
