/*
 * Carries out the user's slot and group actions on the LaunchModel. Each action asks through the
 * platform's dialogs, then writes both the stored slot (its now, name and path) and its
 * SlotDisplay, and leaves redrawing to the page. Slot numbers n are 1-based and become array
 * positions through n - 1; group numbers go to LaunchModel::group unchanged. Only fillProgram
 * touches the disk, capturing the icon into the cache folder, and it throws AppError after the
 * slot is already filled.
 */
#include "launch/launch_actions.h"

#include "core/app_error.h"
#include "launch/icon_cache.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCaption = u"提示"_s;
// The caption that marks an empty slot; empty() compares against it.
const QString kPlus = u"+"_s;

// The messages shown when every group of the kind is already in use.
QString allShownMessage(GroupKind kind) {
    return kind == GroupKind::Program ? u"目前版本只支持5个程序/文件分组！"_s : u"目前版本只支持3个网页分组！"_s;
}

// An emptied slot reads "+", program slots in black, and hides its buttons and icon.
void showEmptied(GroupKind kind, SlotDisplay& shown) {
    shown.caption = kPlus;
    shown.deleteVisible = false;
    if (kind == GroupKind::Program) {
        shown.captionColor = ColorText::clBlack;
        shown.editVisible = false;
        shown.iconVisible = false;
    }
}

} // namespace

bool LaunchActions::empty(GroupKind kind, int g, int n) const {
    // Emptiness is read from the displayed caption, not from the slot's occupied flag.
    return model_.group(kind, g).display[n - 1].caption == kPlus;
}

void LaunchActions::open(GroupKind kind, int g, int n) {
    ShellLaunch(platform_.shell, model_.group(kind, g).slots[n - 1].path);
}

void LaunchActions::addWeb(int g, int n) {
    const QString address = platform_.dialogs.inputBox(owner_, kCaption, u"输入网址    "_s, {});
    // A cancelled or blank address leaves the slot untouched, and no name is asked for.
    if (!address.isEmpty()) fillWeb(g, n, address);
}

bool LaunchActions::accepts(GroupKind kind, int g, int n, const QString& target) const {
    return !target.isEmpty() && empty(kind, g, n);
}

bool LaunchActions::drop(GroupKind kind, int g, int n, const QString& target) {
    if (!accepts(kind, g, n, target)) return false;
    if (kind == GroupKind::Web) {
        fillWeb(g, n, target);
        // A web slot has no icon, so returning false keeps the page from loading one.
        return false;
    }
    return fillProgram(g, n, target);
}

bool LaunchActions::fillProgram(int g, int n, const QString& path) {
    const QFileInfo file(path);
    // Only a file with the suffix "desktop" is described; for any other file, or when describe()
    // finds nothing, the offered name is empty.
    const auto application = file.suffix() == u"desktop"_s ? platform_.applications.describe(path) : std::nullopt;
    const QString offered = application ? application->name : QString();
    QString name = platform_.dialogs.inputBox(owner_, kCaption, u"文件名称   "_s, offered);
    // A blank answer falls back to the offered name, then to the file name.
    if (name.isEmpty()) name = offered;
    // The root folder has no name of its own: its path stands for it.
    if (name.isEmpty()) name = file.fileName().isEmpty() ? path : file.fileName();

    LaunchSlot& slot = model_.group(GroupKind::Program, g).slots[n - 1];
    SlotDisplay& shown = model_.group(GroupKind::Program, g).display[n - 1];
    shown.caption = name;
    slot.name = name;
    slot.path = path;
    slot.now = 1;
    // A slot just filled shows its buttons whatever the display settings say.
    shown.editVisible = true;
    shown.deleteVisible = true;

    // The slot and its captions are already set, so a failed write leaves the slot filled while
    // its icon stays hidden.
    const QString iconFile = IconPath(platform_.paths.cacheDir(), g, n);
    if (!captureIcon(platform_.icons, path, iconFile))
        throw AppError(u"Cannot create file \"%1\""_s.arg(iconFile));
    shown.iconVisible = true;
    return true;
}

void LaunchActions::fillWeb(int g, int n, const QString& address) {
    const QString name = platform_.dialogs.inputBox(owner_, kCaption, u"网站名称    "_s, {});
    LaunchSlot& slot = model_.group(GroupKind::Web, g).slots[n - 1];
    slot.now = 1;
    // A blank name makes the address serve as the name.
    slot.name = name.isEmpty() ? address : name;
    slot.path = address;
    SlotDisplay& shown = model_.group(GroupKind::Web, g).display[n - 1];
    shown.caption = slot.name;
    // Web slots have no edit button or icon, so only the delete button is shown.
    shown.deleteVisible = true;
}

void LaunchActions::remove(GroupKind kind, int g, int n) {
    if (!platform_.dialogs.yesNo(owner_, u"确定要删除吗?"_s, kCaption)) return;
    LaunchGroup& group = model_.group(kind, g);
    // The stored slot is cleared first, then its display is reset to "+".
    LaunchModel::ClearSlot(group.slots[n - 1]);
    showEmptied(kind, group.display[n - 1]);
}

void LaunchActions::addGroup(GroupKind kind) {
    // This is checked before the title is asked, so the user is not prompted when no group is
    // free.
    if (model_.ShownCount(kind) == groupCount(kind)) {
        platform_.dialogs.message(owner_, allShownMessage(kind), kCaption);
        return;
    }
    const QString title = platform_.dialogs.inputBox(owner_, kCaption, u"输入新建分组名       "_s, {});
    if (title.isEmpty()) return;
    const auto g = model_.FirstFreeGroup(kind);
    // This returns quietly when no group's show flag is exactly 0.
    if (!g) return;
    LaunchGroup& group = model_.group(kind, *g);
    group.name = title;
    group.show = 1;
}

void LaunchActions::deleteGroup(GroupKind kind, int tabPosition) {
    const auto g = model_.GroupAtTab(kind, tabPosition);
    if (!g) {
        platform_.dialogs.message(owner_, u"已经没有可删除的分组！"_s, kCaption);
        return;
    }
    if (!platform_.dialogs.yesNo(owner_, u"确定删除此分组及组内全部信息吗？"_s, kCaption)) return;
    model_.ClearGroup(kind, *g);
    // ClearGroup resets only the stored slots, the show flag and the name, so each display is
    // emptied here.
    for (SlotDisplay& shown : model_.group(kind, *g).display) showEmptied(kind, shown);
}

void LaunchActions::renameGroup(GroupKind kind, int tabPosition) {
    const auto g = model_.GroupAtTab(kind, tabPosition);
    if (!g) {
        platform_.dialogs.message(owner_, u"已经没有可修改的分组！"_s, kCaption);
        return;
    }
    const QString title = platform_.dialogs.inputBox(owner_, kCaption, u"修改标题       "_s, {});
    // A blank title keeps the old name.
    if (!title.isEmpty()) model_.group(kind, *g).name = title;
}
