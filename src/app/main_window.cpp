#include "app/main_window.h"

#include "core/guard.h"
#include "core/version.h"
#include "launch/find_line.h"
#include "launch/launch_page.h"
#include "search/search_page.h"
#include "store/backup.h"
#include "sysinfo/sysinfo_page.h"
#include "tools/tool_launchers.h"
#include "tools/tools_page.h"
#include "ui/designed_child.h"
#include "ui/own_picture.h"
#include "ui/side_tabs.h"
#include "window/edge_dock.h"
#include "window/skin_controller.h"
#include "window/status_bar.h"
#include "window/summon_control.h"
#include "window/tray_menu.h"
#include "window/window_fade.h"
#include "window/window_header.h"

#include <QCloseEvent>
#include <QLabel>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kClientWidth = 224;
constexpr int kStripHeight = 19;

} // namespace

MainWindow::MainWindow(Platform& platform)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      platform_(platform),
      session_(platform.paths.dataFile()) {
    setObjectName(u"TForm1"_s);
    setWindowTitle(u"Vantrel"_s);
    setAttribute(Qt::WA_StyledBackground);
    move(101, 90);
    // The window is a tool window (see the flags above): it has no taskbar button.

    // A data file that could not be read is said once, when the window is up.
    if (const QString problem = session_.load(); !problem.isEmpty())
        QTimer::singleShot(0, this, [this, problem] { platform_.dialogs.message(this, problem, u"提示"_s); });
    // The data are saved as the user goes; a refusal is said once.
    connect(&session_, &DataSession::saveRefused, this, [this](const QString& refusal) {
        platform_.dialogs.errorBox(this, refusal);
    });
    // The skin is in force before any control exists, so that each is styled once.
    auto* skins = new SkinController(session_.settings(), this);

    header_ = new WindowHeader(session_.settings(), this);
    connect(header_, &WindowHeader::clockClicked, this, [this] { launchTool(platform_, this, Tool::Calendar); });
    buildPages();
    buildToolbar();
    buildMenu();
    skins->offer(trayMenu_->skinItems(), header_->skinSquares());
    statusBar_ = new StatusBar(platform_.memory, kClientWidth, this);
    connect(statusBar_, &StatusBar::ticked, header_, [this] { header_->showTime(platform_.clock.now()); });

    // The caption strip lies over the status bar, opaque, whole inside the window; the
    // toolbar setting places it.
    auto* strip = designedChild<QLabel>(this, u"FlatPanel6"_s, {0, 496, kClientWidth, kStripHeight});
    captionStrip_ = strip;
    strip->setText(kProductCaption);
    strip->setAlignment(Qt::AlignCenter);
    strip->setAutoFillBackground(true);
    strip->setStyleSheet(u"color: navy;"_s);
    strip->hide();

    FormCreate();
}

void MainWindow::buildPages() {
    pageControl2_ = new SideTabs({36, 25}, this);
    pageControl2_->setObjectName(u"PageControl2"_s);
    pageControl2_->setGeometry(5, 72, 215, 377);
    QFont tabFont = pageControl2_->font();
    tabFont.setPixelSize(12);
    pageControl2_->tabBar()->setFont(tabFont);

    // The first frame shows the "软件" page; every other page is made when first entered.
    programPage_ = new LaunchPage(GroupKind::Program, platform_, session_.model(), pageControl2_->pageParent());
    pages_[0] = programPage_;
    const QString captions[] = {u"软件"_s, u"网页"_s, u"查/搜"_s, u"辅助"_s, u"配置"_s};
    for (int page = 0; page < 5; ++page) pageControl2_->addTab(page == 0 ? programPage_ : new QWidget, captions[page]);
    connect(programPage_, &LaunchPage::titleEditRequested, this, &MainWindow::titleEditRequested);
    connect(pageControl2_, &QTabWidget::currentChanged, this, &MainWindow::PageControl2Change);

    // Typing a letter or digit opens the find line over the open page (keyPressEvent);
    // Ctrl+1..5 open the pages.
    findLine_ = new FindLine(session_.model(), platform_.spelling, platform_.paths.cacheDir(), pageControl2_);
    connect(findLine_, &FindLine::slotChosen, this, [this](GroupKind kind, int group, int slot) {
        (kind == GroupKind::Program ? programPage_ : qobject_cast<LaunchPage*>(page(1)))->openSlot(group, slot);
    });
    for (int page = 0; page < pageControl2_->count(); ++page) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ControlModifier | Qt::Key(Qt::Key_1 + page)), this);
        connect(shortcut, &QShortcut::activated, this, [this, page] { pageControl2_->setCurrentIndex(page); });
    }
    // The keyboard starts on the page tabs, where Left and Right move between pages.
    pageControl2_->setFocus();

    // The anchor below which the "菜单" button opens the menu.
    menuAnchor_ = designedChild<QWidget>(this, u"FlatSpeedButton126"_s, {1, 158, 25, 25});
    menuAnchor_->hide();
}

void MainWindow::buildToolbar() {
    toolbar_ = designedChild<QWidget>(this, u"FlatPanel1"_s, {1, 456, 220, 33});
    const struct {
        QString name, hint, picture;
        int left;
        void (LaunchPage::*groupAction)();
        void (MainWindow::*request)();
    } buttons[] = {
        {u"SpeedButton101"_s, u"添加分组"_s, u"group_add"_s, 7, &LaunchPage::addGroup, nullptr},
        {u"SpeedButton102"_s, u"删除分组"_s, u"group_delete"_s, 37, &LaunchPage::deleteGroup, nullptr},
        {u"SpeedButton103"_s, u"修改标题"_s, u"group_rename"_s, 68, &LaunchPage::renameGroup, nullptr},
        {u"SpeedButton123"_s, u"备份数据"_s, u"backup"_s, 98, nullptr, &MainWindow::backupRequested},
        {u"SpeedButton124"_s, u"还原数据"_s, u"restore"_s, 128, nullptr, &MainWindow::restoreRequested},
        {u"SpeedButton104"_s, u"版本更新"_s, u"update"_s, 158, nullptr, &MainWindow::updateRequested},
        {u"SpeedButton105"_s, u"关于"_s, u"about"_s, 188, nullptr, &MainWindow::aboutRequested},
    };
    for (const auto& b : buttons) {
        auto* button = designedChild<QToolButton>(toolbar_, b.name, {b.left, 4, 25, 25});
        button->setToolTip(b.hint);
        button->setAccessibleName(b.hint);
        button->setIcon(QIcon(ownPicture(u":/pictures/%1.png"_s.arg(b.picture))));
        button->setAutoRaise(true);
        // The group buttons act on the kind of the open page and on no other page.
        if (b.groupAction)
            connect(button, &QToolButton::clicked, this, [this, action = b.groupAction] {
                if (LaunchPage* page = openLaunchPage()) (page->*action)();
            });
        else
            connect(button, &QToolButton::clicked, this, b.request);
    }
}

void MainWindow::buildMenu() {
    trayMenu_ = new TrayMenu(*this, platform_, session_.settings());
    connect(trayMenu_, &TrayMenu::toolbarToggled, this, &MainWindow::showToolbar);
    connect(trayMenu_, &TrayMenu::slotButtonsToggled, this, [this](SlotButton button, bool shown) {
        for (GroupKind kind : {GroupKind::Program, GroupKind::Web})
            switchSlotButtons(session_.model(), kind, button, shown);
        for (LaunchPage* launchPage : {programPage_, webPage_})
            if (launchPage) launchPage->showGroups();
    });
    connect(trayMenu_, &TrayMenu::backupRequested, this, &MainWindow::backupRequested);
    connect(trayMenu_, &TrayMenu::restoreRequested, this, &MainWindow::restoreRequested);
    connect(trayMenu_, &TrayMenu::updateRequested, this, &MainWindow::updateRequested);
    connect(trayMenu_, &TrayMenu::aboutRequested, this, &MainWindow::aboutRequested);

    // The "菜单" button opens the same menu for desktops without a tray.
    auto* menuPanel = designedChild<QWidget>(this, u"FlatPanel4"_s, {1, 409, 30, 41});
    auto* menuButton = designedChild<QToolButton>(menuPanel, u"SpeedButton125"_s, {0, 0, 30, 41});
    menuButton->setText(u"菜单"_s);
    menuButton->setIcon(QIcon(ownPicture(u":/pictures/menu.png"_s)));
    menuButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    menuButton->setAutoRaise(true);
    menuButton->setStyleSheet(u"color: blue;"_s);
    connect(menuButton, &QToolButton::clicked, this,
            [this] { trayMenu_->popup(menuAnchor_->mapToGlobal(QPoint(0, 41))); });
    // Tab follows the layout: the "菜单" button lies above the toolbar.
    QWidget* before = menuButton;
    for (QToolButton* button : toolbar_->findChildren<QToolButton*>()) {
        setTabOrder(before, button);
        before = button;
    }
}

// What start-up makes of the loaded settings and groups, after the controls exist.
void MainWindow::FormCreate() {
    auto* fade = new WindowFade(*this, session_.settings());
    dock_ = new EdgeDock(*this, *captionStrip_, session_.settings(), platform_.windowServices);
    connect(fade, &WindowFade::finished, dock_, &EdgeDock::settled);
    // Every start captures the program slots' icons afresh, right after the first frame;
    // then what start-up held only for a while goes back to the system.
    connect(fade, &WindowFade::finished, this, [this] {
        programPage_->captureIcons();
        platform_.memory.trimWorkingSet();
    });
    showToolbar(session_.settings().xianshi_gongjulan == 1);

    // The key that summons the window from anywhere, and the dialog that changes it.
    new SummonControl(platform_.hotKey, session_, *dock_, *trayMenu_, *statusBar_, *this);
}

void MainWindow::showToolbar(bool shown) {
    toolbar_->setVisible(shown);
    const int height = shown ? 513 : 472;
    setFixedSize(kClientWidth, height);
    captionStrip_->move(0, height - kStripHeight);
    statusBar_->setGeometry(0, height - StatusBar::kHeight, kClientWidth, StatusBar::kHeight);
    captionStrip_->raise();
    dock_->heightChanged();
}

Page* MainWindow::page(int index) {
    if (pages_[index]) return pages_[index];
    QWidget* parent = pageControl2_->pageParent();
    if (index == 1) pages_[1] = webPage_ = new LaunchPage(GroupKind::Web, platform_, session_.model(), parent);
    if (index == 2) pages_[2] = new SearchPage(platform_, parent);
    if (index == 3) pages_[3] = new ToolsPage(platform_, parent);
    if (index == 4) {
        auto* sysInfo = new SysInfoPage(platform_, parent);
        connect(statusBar_, &StatusBar::ticked, sysInfo, &SysInfoPage::tick);
        pages_[4] = sysInfo;
    }
    pageControl2_->replacePage(index, pages_[index]);
    return pages_[index];
}

void MainWindow::PageControl2Change(int index) { page(index)->entered(); }

LaunchPage* MainWindow::openLaunchPage() const {
    return qobject_cast<LaunchPage*>(pageControl2_->currentWidget());
}

void MainWindow::setTitle(int group, int slot, const QString& caption, ColorValue colour) {
    programPage_->setTitle(group, slot, caption, colour);
}

void MainWindow::bringBack() { dock_->bringBack(); }

// Keys no control of the window took: a letter or digit starts a find. An edit takes
// them itself, and a dialog's keys never come here.
void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (opensFindLine(*event))
        findLine_->open(event->text());
    else
        QWidget::keyPressEvent(event);
}

void MainWindow::SpeedButton123Click() {
    guarded(platform_.dialogs, this, [this] { backupData(platform_.dialogs, this, platform_.paths); });
}

void MainWindow::SpeedButton124Click() {
    guarded(platform_.dialogs, this, [this] { session_.restore(platform_.dialogs, this, platform_.paths); });
}

bool MainWindow::FormClose() {
    return guarded(platform_.dialogs, this, [this] { session_.save(); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT closed();
}
