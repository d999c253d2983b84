// The group and slot model: its operations, the state the slots show after loading, and
// what the display toggles do to a loaded model's buttons.

#include "launch/launch_model.h"
#include "store/data_file.h"
#include "support/fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

LaunchModel withShown(GroupKind kind, std::initializer_list<std::pair<int, qint32>> shows) {
    LaunchModel model;
    for (auto [group, show] : shows) model.group(kind, group).show = show;
    return model;
}

} // namespace

TEST(LaunchModel, GroupsStartFreeWithTitleZero) {
    LaunchModel model;
    for (GroupKind kind : {GroupKind::Program, GroupKind::Web}) {
        EXPECT_EQ(model.ShownCount(kind), 0);
        EXPECT_EQ(model.FirstFreeGroup(kind), 1);
        EXPECT_EQ(model.GroupAtTab(kind, 0), std::nullopt);
        EXPECT_EQ(model.group(kind, 1).name, u"0"_s);
    }
}

TEST(LaunchModel, TabPositionsCountOnlyShownGroups) {
    // Groups 1 and 3 shown, 2 free, 4 holding a value only a hand-edited file can hold.
    const LaunchModel model = withShown(GroupKind::Program, {{1, 1}, {3, 1}, {4, 2}});
    // Only show value 1 counts as shown: groups 1 and 3 make two tabs, and group 4's value 2 adds
    // none.
    EXPECT_EQ(model.ShownCount(GroupKind::Program), 2);
    // Tabs number the shown groups from 0 in group order and skip free group 2, so tab 0 is group
    // 1 and tab 1 is group 3.
    EXPECT_EQ(model.GroupAtTab(GroupKind::Program, 0), 1);
    EXPECT_EQ(model.GroupAtTab(GroupKind::Program, 1), 3);
    // A tab past the last shown group, or a negative tab, maps to no group.
    EXPECT_EQ(model.GroupAtTab(GroupKind::Program, 2), std::nullopt);
    EXPECT_EQ(model.GroupAtTab(GroupKind::Program, -1), std::nullopt);
    // The first free group is the lowest-numbered group with show 0, which is group 2 here.
    EXPECT_EQ(model.FirstFreeGroup(GroupKind::Program), 2);
}

TEST(LaunchModel, FreeGroupSkipsNeitherShownNorFree) {
    const LaunchModel model = withShown(GroupKind::Web, {{1, 1}, {2, 2}});
    // Group 2's value 2 does not count as free, so the search goes on to group 3.
    EXPECT_EQ(model.FirstFreeGroup(GroupKind::Web), 3);
    const LaunchModel full = withShown(GroupKind::Web, {{1, 1}, {2, 1}, {3, 1}});
    // With groups 1 to 3 shown, no web group is left with show 0, so the web kind holds three
    // groups in all.
    EXPECT_EQ(full.FirstFreeGroup(GroupKind::Web), std::nullopt);
    EXPECT_EQ(full.ShownCount(GroupKind::Web), 3);
}

TEST(LaunchModel, ClearGroupEmptiesSlotsKeepsColoursAndRestoresTitle) {
    LaunchModel model;
    for (auto [kind, number, title] : {std::tuple{GroupKind::Program, 3, u"3"_s},
                                       std::tuple{GroupKind::Web, 2, u"web2"_s}}) {
        // This reference into the model is read again after ClearGroup, so the clearing acts on
        // the group in place.
        LaunchGroup& group = model.group(kind, number);
        group.show = 1;
        group.name = u"工作"_s;
        // The slot fields run in this order: occupied flag, name, path, colour.
        group.slots[4] = {1, u"记事本"_s, u"/usr/bin/gedit"_s, u"clRed"_s};
        // Clearing sets show back to 0 and the name back to the default title for that kind and
        // number: program group 3 gets "3" and web group 2 gets "web2".
        model.ClearGroup(kind, number);
        EXPECT_EQ(group.show, 0);
        EXPECT_EQ(group.name, title);
        EXPECT_EQ(group.tabCaption(), title);
        // The occupied flag, name and path are emptied, but the colour text is kept.
        EXPECT_EQ(group.slots[4].now, 0);
        EXPECT_TRUE(group.slots[4].name.isEmpty());
        EXPECT_TRUE(group.slots[4].path.isEmpty());
        EXPECT_EQ(group.slots[4].color, u"clRed"_s);
    }
}

TEST(LaunchModel, SlotKeysAndIconPaths) {
    // SlotKey writes "t<group>_<slot>" with plain decimal numbers.
    EXPECT_EQ(SlotKey(1, 1), u"t1_1"_s);
    EXPECT_EQ(SlotKey(2, 10), u"t2_10"_s);
    EXPECT_EQ(findSlotKey(u"t5_10"), (SlotRef{5, 10}));
    EXPECT_EQ(findSlotKey(u"t1_10"), (SlotRef{1, 10}));
    // findSlotKey accepts only that exact form: a lowercase t, no leading zero, a group up to 5
    // and a slot up to 10 (t5_10 passes, t6_1 and t1_11 fail), nothing after the slot, and not the
    // empty text.
    for (const QString& other : {u"T1_1"_s, u"t1_01"_s, u"t6_1"_s, u"t1_11"_s, QString(), u"t1_1 "_s}) {
        SCOPED_TRACE(other.toStdString());
        EXPECT_EQ(findSlotKey(other), std::nullopt);
    }
    // IconPath appends "icons/<group>.<slot>.bmp" directly to the base, so the base must end in
    // its own slash.
    EXPECT_EQ(IconPath(u"/opt/vantrel/"_s, 2, 10), u"/opt/vantrel/icons/2.10.bmp"_s);
}

TEST(LaunchModel, LoadedStateFollowsOccupiedFlagAndSettings) {
    // now is the slot's occupied flag, and bianji and shanchu are the settings for the edit and
    // delete buttons. The three bools are the expected caption, edit and delete states.
    struct Case {
        qint32 now, bianji, shanchu;
        bool caption, edit, remove;
    } cases[] = {
        {1, 1, 1, true, true, true},     {1, 0, 1, true, false, true},
        {1, 1, 0, true, true, false},    {0, 1, 1, false, false, false},
        {2, 1, 1, true, true, true},     {2, 0, 0, true, false, false},
        {-1, 1, 0, true, true, false},
    };
    // Any nonzero now, even 2 or -1, counts as occupied: the slot shows its name and icon, and
    // edit or delete shows when the matching setting is nonzero. now 0 shows "+" and no buttons,
    // whatever the settings.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "now=" << c.now << " bianji=" << c.bianji
                                        << " shanchu=" << c.shanchu);
        LaunchModel model;
        AppSettings settings;
        settings.xianshi_bianji = c.bianji;
        settings.xianshi_shanchu = c.shanchu;
        // An occupied program slot with colour clRed gets caption colour 0x0000FF, while an empty
        // slot keeps clWindowText.
        model.group(GroupKind::Program, 2).slots[3] = {c.now, u"计算器"_s, u"/bin/calc"_s, u"clRed"_s};
        // The web slot has no colour text, and its icon stays hidden even when the slot is
        // occupied. Only its caption and delete button are checked.
        model.group(GroupKind::Web, 3).slots[9] = {c.now, u"百度"_s, u"www.baidu.com"_s, {}};
        // Fills each slot's display entry from the slots and settings; display[i] belongs to
        // slots[i].
        applyLoadedState(model, settings);

        const SlotDisplay& program = model.group(GroupKind::Program, 2).display[3];
        EXPECT_EQ(program.caption, c.caption ? u"计算器"_s : u"+"_s);
        EXPECT_EQ(program.captionColor, c.caption ? 0x0000FFu : ColorText::clWindowText);
        EXPECT_EQ(program.iconVisible, c.caption);
        EXPECT_EQ(program.editVisible, c.edit);
        EXPECT_EQ(program.deleteVisible, c.remove);

        const SlotDisplay& web = model.group(GroupKind::Web, 3).display[9];
        EXPECT_EQ(web.caption, c.caption ? u"百度"_s : u"+"_s);
        EXPECT_EQ(web.deleteVisible, c.remove);
        EXPECT_FALSE(web.iconVisible);
    }
}

TEST(LaunchModel, UnreadableColourKeepsTheWindowTextColour) {
    LaunchModel model;
    // Colour text that names no known colour, and empty colour text, both leave the caption in
    // clWindowText.
    model.group(GroupKind::Program, 1).slots[0] = {1, u"a"_s, u"/a"_s, u"no colour"_s};
    model.group(GroupKind::Program, 1).slots[1] = {1, u"b"_s, u"/b"_s, QString()};
    // Colour names match regardless of case, so "clblack" reads as clBlack.
    model.group(GroupKind::Program, 1).slots[2] = {1, u"c"_s, u"/c"_s, u"clblack"_s};
    applyLoadedState(model, AppSettings{});
    const auto& display = model.group(GroupKind::Program, 1).display;
    EXPECT_EQ(display[0].captionColor, ColorText::clWindowText);
    EXPECT_EQ(display[1].captionColor, ColorText::clWindowText);
    EXPECT_EQ(display[2].captionColor, ColorText::clBlack);
    EXPECT_EQ(display[2].caption, u"c"_s);
}

// Group 1 holds programs in slots 1 and 4 and a hand-edited flag 2 in slot 6; web group 2
// holds an address in slot 3.
class SlotButtons : public testing::Test {
protected:
    SlotButtons() {
        // Writes a data file with CRLF line endings, edit buttons off and delete buttons on, then
        // loads it and derives the display state. After this, no edit button shows, and delete
        // buttons show on program slots 1.1, 1.4 and 1.6 and on web slot 2.3.
        writeFile(dir.filePath(u"data.ini"_s),
                  "[set]\r\nxianshi_bianji=0\r\nxianshi_shanchu=1\r\n"
                  "[t1]\r\nt1_now_1=1\r\nt1_name_1=a\r\nt1_now_4=1\r\nt1_name_4=b\r\nt1_now_6=2\r\n"
                  "[web2]\r\nweb2_now_3=1\r\nweb2_path_3=example.org\r\n");
        SettingsFile file(dir.filePath(u"data.ini"_s));
        AppSettings settings;
        loadData(file, settings, model);
        applyLoadedState(model, settings);
    }

    // The slots of one kind whose button of this sort shows, as "group.slot".
    QStringList visible(GroupKind kind, SlotButton button) const {
        // Lists group by group, then slot by slot. display is indexed from 0, while the listed
        // slot numbers count from 1.
        QStringList out;
        for (int g = 1; g <= groupCount(kind); ++g)
            for (int n = 1; n <= kSlotsPerGroup; ++n) {
                const SlotDisplay& shown = model.group(kind, g).display[n - 1];
                if (button == SlotButton::Edit ? shown.editVisible : shown.deleteVisible)
                    out << u"%1.%2"_s.arg(g).arg(n);
            }
        return out;
    }

    // The toggle as the menu switches it, on the groups of both kinds.
    void toggle(SlotButton button, bool on) {
        // Applies the same switch to both program and web groups.
        for (GroupKind kind : {GroupKind::Program, GroupKind::Web}) switchSlotButtons(model, kind, button, on);
    }

    // Declared before model, so it is built first; the constructor body writes the data file into
    // it.
    QTemporaryDir dir;
    LaunchModel model;
};

TEST_F(SlotButtons, EditButtonsComeBackForOccupiedProgramSlotsOnly) {
    // After loading with bianji 0, no edit button shows.
    EXPECT_TRUE(visible(GroupKind::Program, SlotButton::Edit).isEmpty());
    toggle(SlotButton::Edit, true);
    // Switching on gives edit buttons back only to slots with flag 1. Slot 1.6, with flag 2,
    // counted as occupied at load but gets none here.
    EXPECT_EQ(visible(GroupKind::Program, SlotButton::Edit), (QStringList{u"1.1"_s, u"1.4"_s}));
    // Web slots never get an edit button.
    EXPECT_TRUE(visible(GroupKind::Web, SlotButton::Edit).isEmpty());
    // The delete buttons are another toggle's.
    EXPECT_EQ(visible(GroupKind::Program, SlotButton::Delete), (QStringList{u"1.1"_s, u"1.4"_s, u"1.6"_s}));
}

TEST_F(SlotButtons, DeleteButtonsAllHideAndOnlyOccupiedOnesReturn) {
    // Switching off hides every delete button, including those of occupied slots.
    toggle(SlotButton::Delete, false);
    for (GroupKind kind : {GroupKind::Program, GroupKind::Web})
        EXPECT_TRUE(visible(kind, SlotButton::Delete).isEmpty());
    toggle(SlotButton::Delete, true);
    // Switching back on restores delete buttons only for flag 1, so slot 1.6 loses the button it
    // had after loading.
    EXPECT_EQ(visible(GroupKind::Program, SlotButton::Delete), (QStringList{u"1.1"_s, u"1.4"_s}));
    EXPECT_EQ(visible(GroupKind::Web, SlotButton::Delete), QStringList{u"2.3"_s});
}

TEST_F(SlotButtons, SwitchingOnLeavesOtherSlotsAsTheyAre) {
    // An empty slot showing its button (as a slot emptied by hand could) keeps it.
    model.group(GroupKind::Program, 2).display[0].editVisible = true;
    // Switching on adds buttons to the flag-1 slots and does not clear the hand-set button on
    // empty slot 2.1.
    toggle(SlotButton::Edit, true);
    EXPECT_EQ(visible(GroupKind::Program, SlotButton::Edit), (QStringList{u"1.1"_s, u"1.4"_s, u"2.1"_s}));
    // Switching off clears every edit button, the hand-set one included.
    toggle(SlotButton::Edit, false);
    EXPECT_TRUE(visible(GroupKind::Program, SlotButton::Edit).isEmpty());
}
