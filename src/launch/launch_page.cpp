#include "launch/launch_page.h"

#include "core/guard.h"
#include "core/version.h"
#include "launch/application_chooser.h"
#include "launch/icon_cache.h"
#include "ui/designed_child.h"
#include "ui/own_picture.h"
#include "ui/row_tabs.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QShortcut>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// A caption colour of its own lies in the button's own style sheet, which every skin's
// sheet leaves in place; a desktop colour (clWindowText and the like) follows the skin.
QString captionSheet(const SlotDisplay& shown) {
    if ((shown.captionColor & 0xFF000000) != 0) return {};
    return u"QPushButton { color: %1; }"_s.arg(ColorText::displayColor(shown.captionColor, {}).name());
}

// The designed names of each kind's controls.
struct KindNames {
    QString page, tabs, panel, memo, noGroupLabel, clickLabel, addImage, addLabel;
    int noGroupLeft;
    QString noGroupText;
    std::array<int, 5> tabSheets;
};

const KindNames& namesOf(GroupKind kind) {
    static const KindNames program{u"TabSheet6"_s, u"PageControl1"_s, u"FlatPanel5"_s, u"Memo1"_s,
                                   u"Label18"_s, u"Label20"_s, u"Image51"_s, u"Label19"_s, 16,
                                   u"当前没有文件/程序分组        "_s, {1, 2, 3, 4, 5}};
    static const KindNames web{u"TabSheet7"_s, u"PageControl4"_s, u"FlatPanel7"_s, u"Memo2"_s,
                               u"Label32"_s, u"Label34"_s, u"Image63"_s, u"Label33"_s, 32,
                               u"当前没有网页分组       "_s, {15, 16, 17}};
    return kind == GroupKind::Program ? program : web;
}

// Web group 2's delete buttons carry these numbers; every other range runs on.
constexpr std::array<int, kSlotsPerGroup> kWeb2Deletes{106, 107, 108, 109, 126, 152, 153, 154, 155, 156};

struct SlotNames {
    QString launch, image, edit, remove;
};

SlotNames slotNames(GroupKind kind, int g, int n) {
    auto name = [](QStringView prefix, int number) { return prefix.toString() + QString::number(number); };
    if (kind == GroupKind::Program)
        return {name(u"Button", (g - 1) * 20 + n), name(u"Image", (g - 1) * 10 + n),
                name(u"SpeedButton", (g - 1) * 20 + n), name(u"SpeedButton", (g - 1) * 20 + 10 + n)};
    constexpr std::array<int, 3> launchBase{101, 51, 71};
    const int remove = g == 1 ? 112 + n : g == 2 ? kWeb2Deletes[n - 1] : 156 + n;
    return {name(u"Button", launchBase[g - 1] + n - 1), {}, {}, name(u"SpeedButton", remove)};
}

const QStringList& noGroupLines() {
    static const QStringList lines{
        u"凡特睿(Vantrel)"_s, u"版本 "_s + kVersion, QString(), u"功能:"_s,
        u"添加常用文件/程序快速启动"_s, u"添加网站快速启动"_s, u"丰富的搜索功能"_s,
        u"方便的实用查询"_s, u"28个系统程序快速启动"_s, u"定时关机、闹钟提醒等辅助"_s,
        u"查看本机配置，系统信息"_s, QString(), u"特性:"_s, u"设置透明度"_s,
        u"设置是否自动隐藏"_s, u"可备份/还原数据，以防丢失"_s, u"六大皮肤任你选择"_s};
    return lines;
}

} // namespace

LaunchPage::LaunchPage(GroupKind kind, Platform& platform, LaunchModel& model, QWidget* parent)
    : Page(parent), kind_(kind), platform_(platform), model_(model),
      actions_(platform, model, parent->window()) {
    const KindNames& names = namesOf(kind);
    setObjectName(names.page);

    // The group tabs take as many rows as their titles need; the slot rows share the rest.
    tabs_ = new RowTabs(this);
    tabs_->setObjectName(names.tabs);
    tabs_->setGeometry(2, 0, 176, 364);
    for (int g = 1; g <= groupCount(kind); ++g)
        tabs_->addTab(buildGroupTab(g), model_.group(kind, g).defaultTitle());
    // A group's slot rows are made when its tab is first opened: the first frame makes
    // only the open group's.
    buildSlots(1);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && !built(index + 1)) buildSlots(index + 1);
    });
    for (auto [key, step] : {std::pair{Qt::Key_PageUp, -1}, std::pair{Qt::Key_PageDown, 1}}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ControlModifier | key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, by = step] { stepTab(by); });
    }

    showGroups();
}

QWidget* LaunchPage::buildGroupTab(int g) {
    auto* tab = new QWidget;
    tab->setObjectName(u"TabSheet"_s + QString::number(namesOf(kind_).tabSheets[g - 1]));
    tab->installEventFilter(this);
    return tab;
}

void LaunchPage::buildSlots(int g) {
    QWidget* tab = tabs_->widget(g - 1);
    const bool program = kind_ == GroupKind::Program;
    // One icon each for all the tab's buttons: an icon read once is drawn from its cache.
    const QIcon pencil(ownPicture(u":/pictures/pencil.png"_s)), cross(ownPicture(u":/pictures/cross.png"_s));
    for (int n = 1; n <= kSlotsPerGroup; ++n) {
        const SlotNames names = slotNames(kind_, g, n);
        SlotWidgets& w = widgets(g, n);

        w.launch = new QPushButton(u"+"_s, tab);
        w.launch->setObjectName(names.launch);
        w.launch->setAcceptDrops(true);
        w.launch->installEventFilter(this);
        // Its colour before it shows, so that it is styled once.
        if (program) w.launch->setStyleSheet(captionSheet(model_.group(kind_, g).display[n - 1]));
        w.launch->show();   // the tab may already show
        connect(w.launch, &QPushButton::clicked, this, [this, g, n] { openSlot(g, n); });

        auto tool = [&](const QString& name, const QIcon& picture) {
            auto* button = new QToolButton(tab);
            button->setObjectName(name);
            button->setIcon(picture);
            button->setAutoRaise(true);
            return button;
        };
        if (program) {
            w.image = new QLabel(tab);
            w.image->setObjectName(names.image);
            w.image->setScaledContents(true);
            w.edit = tool(names.edit, pencil);
            connect(w.edit, &QToolButton::clicked, this, [this, g, n] {
                const SlotDisplay& shown = model_.group(kind_, g).display[n - 1];
                Q_EMIT titleEditRequested(SlotKey(g, n), shown.caption, shown.captionColor, iconFile(g, n));
            });
        }
        w.remove = tool(names.remove, cross);
        connect(w.remove, &QToolButton::clicked, this, [this, g, n] {
            act(g, n, [&] {
                actions_.remove(kind_, g, n);
                return false;
            });
        });
    }
    placeSlots(g, tab->height());
    for (int n = 1; n <= kSlotsPerGroup; ++n) {
        showSlot(g, n);
        // Until this start's capture, the icon captured by the last one.
        if (program && model_.group(kind_, g).slots[n - 1].now != 0) {
            if (iconsCaptured_)
                loadIcon(g, n);
            else
                widgets(g, n).image->setPixmap(ownPicture(iconFile(g, n), "bmp"));
        }
    }
}

// Ten rows down the group's tab, 32 pixels apart as designed while the tab is tall enough,
// closer when several rows of group tabs leave less room. A program slot's icon stands left
// of its launch button, beside it rather than under it.
void LaunchPage::placeSlots(int g, int height) {
    if (!built(g)) return;
    const bool program = kind_ == GroupKind::Program;
    const int pitch = std::clamp((height - 2) / kSlotsPerGroup, 20, 32);
    const int first = std::clamp((height - kSlotsPerGroup * pitch) / 2, 0, 8);
    for (int n = 1; n <= kSlotsPerGroup; ++n) {
        const int top = first + pitch * (n - 1);
        SlotWidgets& w = widgets(g, n);
        w.launch->setGeometry(program ? 34 : 16, top, program ? 86 : 97, pitch + 1);
        if (program) {
            w.image->setGeometry(0, top, pitch, pitch);
            w.edit->setGeometry(120, top, 25, pitch + 1);
        }
        w.remove->setGeometry(program ? 144 : 120, top, 25, pitch + 1);
    }
}

QWidget* LaunchPage::buildNoGroupPanel() {
    const KindNames& names = namesOf(kind_);
    auto* panel = new QWidget(this);
    panel->setObjectName(names.panel);
    panel->setGeometry(2, 1, 177, 361);

    // The read-only memo: nothing on the panel reacts to the user.
    auto* memo = new QLabel(panel);
    // Seventeen lines at a fixed line height, so that all of them fit the memo's box.
    memo->setText(u"<p style=\"line-height:85%\">%1</p>"_s.arg(noGroupLines().join(u"<br>"_s)));
    memo->setObjectName(names.memo);
    memo->setGeometry(8, 8, 161, 241);
    memo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    memo->setFrameShape(QFrame::StyledPanel);
    memo->setAutoFillBackground(true);
    memo->setBackgroundRole(QPalette::Midlight);
    QFont small = memo->font();
    small.setPixelSize(11);
    memo->setFont(small);

    designedText<QLabel>(panel, names.noGroupLabel, names.noGroupText, {names.noGroupLeft, 280, 0, 0});
    designedText<QLabel>(panel, names.clickLabel, u"请单击   "_s, {24, 306, 0, 0});
    auto* image = new QLabel(panel);
    image->setObjectName(names.addImage);
    image->setGeometry(72, 304, 17, 17);
    image->setScaledContents(true);
    image->setPixmap(ownPicture(u":/pictures/group_add.png"_s));
    designedText<QLabel>(panel, names.addLabel, u"添加分组    "_s, {96, 306, 0, 0});
    return panel;
}

void LaunchPage::showGroups() {
    for (int g = 1; g <= groupCount(kind_); ++g) {
        const LaunchGroup& group = model_.group(kind_, g);
        tabs_->setTabVisible(g - 1, group.show == 1);
        tabs_->setTabText(g - 1, group.tabCaption());
        for (int n = 1; n <= kSlotsPerGroup; ++n) showSlot(g, n);
    }
    const bool none = model_.ShownCount(kind_) == 0;
    tabs_->setVisible(!none);
    // The panel is made the first time it is to show.
    if (none && !noGroupPanel_) noGroupPanel_ = buildNoGroupPanel();
    if (noGroupPanel_) noGroupPanel_->setVisible(none);
}

void LaunchPage::showSlot(int g, int n) {
    if (!built(g)) return;
    const LaunchGroup& group = model_.group(kind_, g);
    const SlotDisplay& shown = group.display[n - 1];
    SlotWidgets& w = widgets(g, n);
    // A name too long for the button is cut at its end; the accessible name holds it
    // whole, the tooltip too, with the target. The name itself stays as typed.
    QStyleOptionButton option;
    option.initFrom(w.launch);
    const int room = w.launch->style()->subElementRect(QStyle::SE_PushButtonContents, &option, w.launch).width();
    const QString caption = w.launch->fontMetrics().elidedText(shown.caption, Qt::ElideRight, room);
    w.launch->setText(QString(caption).replace(u'&', u"&&"_s));
    const LaunchSlot& slot = group.slots[n - 1];
    // Read out, an empty slot says which row it is; a filled one its target, as plain text.
    const bool empty = shown.caption == u"+"_s;
    w.launch->setAccessibleName(empty ? u"空位 %1"_s.arg(n) : shown.caption);
    w.launch->setAccessibleDescription(slot.now == 0 ? QString() : slot.path);
    w.launch->setToolTip(slot.now == 0 ? QString()
                                       : u"<p style=\"white-space:pre\">%1<br>%2</p>"_s.arg(
                                             shown.caption.toHtmlEscaped(), slot.path.toHtmlEscaped()));
    w.remove->setAccessibleName(u"删除 "_s + shown.caption);
    w.remove->setVisible(shown.deleteVisible);
    if (kind_ != GroupKind::Program) return;
    w.edit->setAccessibleName(u"修改标题 "_s + shown.caption);
    if (const QString sheet = captionSheet(shown); w.launch->styleSheet() != sheet) w.launch->setStyleSheet(sheet);
    w.edit->setVisible(shown.editVisible);
    w.image->setVisible(shown.iconVisible);
}

// The slot's menu, from the mouse or the keyboard: for a program slot the chooser, whether
// the slot is empty or not, and for a filled slot of either kind what its pencil and cross
// do, whether the settings show them or not.
void LaunchPage::showSlotMenu(int g, int n, std::optional<QPoint> at) {
    const bool filled = model_.group(kind_, g).slots[n - 1].now == 1;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (kind_ == GroupKind::Program) {
        menu->addAction(u"选择程序…"_s, this, [this, g, n] { chooseProgram(g, n); })
            ->setObjectName(u"chooseProgram"_s);
        QAction* rename = menu->addAction(u"修改标题"_s, widgets(g, n).edit, &QToolButton::click);
        rename->setObjectName(u"renameSlot"_s);
        rename->setEnabled(filled);
    }
    QAction* remove = menu->addAction(u"删除"_s, widgets(g, n).remove, &QToolButton::click);
    remove->setObjectName(u"removeSlot"_s);
    remove->setEnabled(filled);
    QWidget* launch = widgets(g, n).launch;
    menu->popup(at.value_or(launch->mapToGlobal(launch->rect().bottomLeft())));
}

void LaunchPage::loadIcon(int g, int n) {
    if (!built(g)) return;
    QLabel* image = widgets(g, n).image;
    // Made afresh at the screen's pixel ratio, sharp at any scale; the captured bitmap where
    // the desktop has no icon for the target.
    const QImage sharp = iconOnWhite(platform_.icons, model_.group(kind_, g).slots[n - 1].path,
                                     image->devicePixelRatioF());
    image->setPixmap(sharp.isNull() ? ownPicture(iconFile(g, n), "bmp") : QPixmap::fromImage(sharp));
}

void LaunchPage::chooseProgram(int g, int n) {
    auto* chooser = new ApplicationChooser(platform_.applications, platform_.spelling, platform_.icons, platform_.dialogs, window());
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    connect(chooser, &QDialog::accepted, this, [this, chooser, g, n] {
        const QString path = chooser->chosenPath();
        act(g, n, [&] { return actions_.fillProgram(g, n, path); });
    });
    chooser->open();
}

QString LaunchPage::iconFile(int g, int n) const {
    return IconPath(platform_.paths.cacheDir(), g, n);
}

void LaunchPage::act(int g, int n, const std::function<bool()>& action) {
    guarded(platform_.dialogs, window(), [&] {
        if (action()) loadIcon(g, n);
    });
    showSlot(g, n);
}

int LaunchPage::selectedTabPosition() const {
    const int current = tabs_->currentIndex();
    if (current < 0 || !tabs_->isTabVisible(current)) return -1;
    int position = 0;
    for (int i = 0; i < current; ++i) position += tabs_->isTabVisible(i);
    return position;
}

void LaunchPage::addGroup() {
    actions_.addGroup(kind_);
    showGroups();
}

void LaunchPage::deleteGroup() {
    actions_.deleteGroup(kind_, selectedTabPosition());
    showGroups();
}

void LaunchPage::renameGroup() {
    actions_.renameGroup(kind_, selectedTabPosition());
    showGroups();
}

void LaunchPage::setTitle(int g, int n, const QString& caption, ColorValue colour) {
    SlotDisplay& shown = model_.group(kind_, g).display[n - 1];
    shown.caption = caption;
    shown.captionColor = colour;
    showSlot(g, n);
}

// Program slots take a local file, folder or desktop entry; web slots an address.
QString LaunchPage::droppedTarget(const QMimeData* data) const {
    const QList<QUrl> urls = data->urls();
    if (kind_ == GroupKind::Program)
        return !urls.isEmpty() && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
    if (!urls.isEmpty()) return urls.first().toString();
    return data->text().trimmed();
}

void LaunchPage::openSlot(int g, int n) {
    if (!actions_.empty(kind_, g, n)) return actions_.open(kind_, g, n);
    if (kind_ == GroupKind::Program) return chooseProgram(g, n);
    act(g, n, [&] {
        actions_.addWeb(g, n);
        return false;
    });
}

void LaunchPage::stepTab(int step) {
    const int count = tabs_->count();
    for (int i = 1; i < count; ++i) {
        const int index = (tabs_->currentIndex() + step * i + count) % count;
        if (tabs_->isTabVisible(index)) {
            tabs_->setCurrentIndex(index);
            return;
        }
    }
}

std::optional<SlotRef> LaunchPage::slotOf(const QObject* launch) {
    for (int g = 1; g <= groupCount(kind_); ++g)
        for (int n = 1; n <= kSlotsPerGroup; ++n)
            if (widgets(g, n).launch == launch) return SlotRef{g, n};
    return std::nullopt;
}

bool LaunchPage::slotKeyPressed(int g, int n, const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        openSlot(g, n);
        return true;
    case Qt::Key_Delete:
        if (model_.group(kind_, g).slots[n - 1].now != 1) return false;
        widgets(g, n).remove->click();
        return true;
    case Qt::Key_F10:
        if (event.modifiers() != Qt::ShiftModifier) return false;
        [[fallthrough]];
    case Qt::Key_Menu:
        showSlotMenu(g, n);
        return true;
    default:
        return false;
    }
}

bool LaunchPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (const int index = tabs_->indexOf(static_cast<QWidget*>(watched)); index >= 0)
            placeSlots(index + 1, static_cast<QResizeEvent*>(event)->size().height());
        return QWidget::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    const bool forSlot = type == QEvent::KeyPress || type == QEvent::ContextMenu || type == QEvent::DragEnter ||
                         type == QEvent::Drop;
    const std::optional<SlotRef> slot = forSlot ? slotOf(watched) : std::nullopt;
    if (!slot) return QWidget::eventFilter(watched, event);
    const auto [g, n] = *slot;
    switch (type) {
    case QEvent::KeyPress:
        return slotKeyPressed(g, n, *static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu: {
        const auto* asked = static_cast<QContextMenuEvent*>(event);
        showSlotMenu(g, n, asked->reason() == QContextMenuEvent::Mouse ? std::optional(asked->globalPos())
                                                                       : std::nullopt);
        return true;
    }
    default: {   // DragEnter or Drop
        auto* drop = static_cast<QDropEvent*>(event);
        const QString target = droppedTarget(drop->mimeData());
        if (!actions_.accepts(kind_, g, n, target)) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (type == QEvent::Drop) act(g, n, [&] { return actions_.drop(kind_, g, n, target); });
        return true;
    }
    }
}

void LaunchPage::captureIcons() {
    iconsCaptured_ = true;
    for (const SlotRef& slot : captureProgramIcons(platform_.icons, model_, platform_.paths.cacheDir()))
        loadIcon(slot.group, slot.slot);
}
