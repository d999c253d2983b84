/*
 * A dialog for picking an installed application from a filtered list, or a file or folder through
 * the two buttons under it. The constructor starts a thread that reads and sorts the applications
 * and posts them to the dialog as a queued call. It then builds an ApplicationFinder and posts
 * that the same way; each post re-runs filter with the text already typed. filter asks
 * ApplicationList for the matching rows, selects the first, enables OK only when a row exists and
 * explains an empty list in the status line. Any way of choosing stores the path in chosen_ and
 * accepts, and the destructor joins the thread.
 */
#include "launch/application_chooser.h"

#include "launch/application_finder.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Status texts picked in filter when no row shows: the first until the applications arrive, the
// second until the finder arrives, the third once both are in and nothing matches.
const QString kReading = u"正在读取已安装的程序…"_s;
const QString kIndexing = u"正在准备查找…"_s;
const QString kNoneFound = u"没有找到这样的程序"_s;

} // namespace

// The applications that match, each with its name and icon; an icon is made when its row
// is first drawn, so that opening costs the icons on screen only. The applications come
// first, the index to find them by later: until it comes, any query finds nothing.
class ApplicationList : public QAbstractListModel {
public:
    ApplicationList(IconSource& icons, QObject* parent) : QAbstractListModel(parent), icons_(icons) {}

    // listed_ turns true even for an empty list, so the status moves past the reading text
    // whatever was found.
    void setApplications(QList<Application> applications) {
        applications_ = std::move(applications);
        listed_ = true;
    }
    void setFinder(std::shared_ptr<const ApplicationFinder> finder) { finder_ = std::move(finder); }
    bool listed() const { return listed_; }
    bool indexed() const { return finder_ != nullptr; }
    // Rows change wholesale, so the model is reset rather than edited. Before the finder comes,
    // only an empty or all-space query lists everything in name order; any other text shows no
    // rows until the index arrives.
    void filter(const QString& typed) {
        beginResetModel();
        if (finder_) {
            shown_ = finder_->find(typed);
        } else {
            shown_.clear();
            if (typed.trimmed().isEmpty())
                for (int index = 0; index < applications_.size(); ++index) shown_ << index;
        }
        endResetModel();
    }
    // `row` indexes shown_, which maps it to a place in applications_; it must be below
    // rowCount().
    const Application& at(int row) const { return applications_[shown_[row]]; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(shown_.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const Application& application = at(index.row());
        switch (role) {
        case Qt::DisplayRole: return application.name;
        // The icon is keyed by the place in applications_, not the row, so a made pixmap stays
        // with its application when filtering reorders the rows.
        case Qt::DecorationRole: return icon(shown_[index.row()]);
        case Qt::ToolTipRole:
            // Generic name and path go on separate lines, and white-space:pre keeps the break. An
            // empty generic name leaves a leading newline that trimmed() drops: "" and
            // "/a.desktop" give just "/a.desktop".
            return u"<p style=\"white-space:pre\">%1</p>"_s.arg(
                QStringList{application.genericName, application.path}.join(u'\n').trimmed().toHtmlEscaped());
        default: return {};
        }
    }

private:
    // Made on first request and kept for the dialog's life; madeIcons_ is mutable because data()
    // is const. The application's device pixel ratio keeps the icon sharp on high-density screens.
    QPixmap icon(int index) const {
        auto made = madeIcons_.constFind(index);
        if (made == madeIcons_.cend())
            made = madeIcons_.insert(index, QPixmap::fromImage(icons_.largeIcon(applications_[index].path, qGuiApp->devicePixelRatio())));
        return *made;
    }

    IconSource& icons_;
    QList<Application> applications_;           // in name order
    bool listed_ = false;
    std::shared_ptr<const ApplicationFinder> finder_;
    QList<int> shown_;                          // places in applications_
    mutable QHash<int, QPixmap> madeIcons_;
};

ApplicationChooser::ApplicationChooser(Applications& applications, Spelling& spelling, IconSource& icons,
                                       Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), list_(new ApplicationList(icons, this)) {
    setWindowTitle(u"选择程序"_s);
    resize(300, 440);
    // Must follow resize(), since placeBeside works from size().
    if (parent) placeBeside(parent->window());

    filter_ = new QLineEdit(this);
    filter_->setObjectName(u"filter"_s);
    filter_->setPlaceholderText(u"输入名称或拼音查找"_s);
    filter_->setAccessibleName(u"查找程序"_s);
    filter_->setClearButtonEnabled(true);
    // Lets eventFilter pass the navigation keys on to the list while the edit keeps the keyboard.
    filter_->installEventFilter(this);
    connect(filter_, &QLineEdit::textChanged, this, &ApplicationChooser::filter);

    status_ = new QLabel(kReading, this);
    status_->setObjectName(u"status"_s);
    status_->setAlignment(Qt::AlignCenter);

    view_ = new QListView(this);
    view_->setObjectName(u"applications"_s);
    view_->setAccessibleName(u"已安装的程序"_s);
    view_->setModel(list_);
    view_->setIconSize(QSize(32, 32));
    view_->setUniformItemSizes(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(view_, &QListView::activated, this, &ApplicationChooser::chooseCurrent);

    auto* other = new QHBoxLayout;
    for (const auto& [name, text, open] :
         {std::tuple{u"browseFile"_s, u"浏览文件…"_s, &Dialogs::openFile},
          std::tuple{u"chooseFolder"_s, u"选择文件夹…"_s, &Dialogs::openFolder}}) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        // The member pointer is copied into the capture so each button calls its own Dialogs
        // method. An empty result leaves the chooser open.
        connect(button, &QPushButton::clicked, this, [this, open = open] { choose((dialogs_.*open)(this)); });
        other->addWidget(button);
    }

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // filter turns OK on and off as rows appear and vanish.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(buttons_, &QDialogButtonBox::accepted, this, &ApplicationChooser::chooseCurrent);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(status_);
    layout->addWidget(view_, 1);
    layout->addLayout(other);
    layout->addWidget(buttons_);

    // The list shows as soon as the entries are read; finding by pinyin needs the index.
    reader_ = std::thread([this, &applications, &spelling] {
        QList<Application> installed = applications.installed();
        sortByName(installed);
        QMetaObject::invokeMethod(this, [this, installed] {
            list_->setApplications(installed);
            filter(filter_->text());
        }, Qt::QueuedConnection);
        // Built after the list is posted, so the names show before the slower pinyin indexing
        // ends.
        const auto finder = std::make_shared<const ApplicationFinder>(installed, spelling);
        QMetaObject::invokeMethod(this, [this, finder] {
            list_->setFinder(finder);
            filter(filter_->text());
        }, Qt::QueuedConnection);
    });
}

ApplicationChooser::~ApplicationChooser() {
    // The thread uses the dialog and its members, so it must end before they are destroyed.
    reader_.join();
}

void ApplicationChooser::filter(const QString& typed) {
    list_->filter(typed);
    const bool any = list_->rowCount() > 0;
    // Selecting row 0 lets Enter or OK take the best match at once.
    if (any) view_->setCurrentIndex(list_->index(0));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(any);
    // Example: with the list read but no finder yet, any non-blank text gives no rows and the
    // second status text.
    status_->setText(any ? QString() : !list_->listed() ? kReading : !list_->indexed() ? kIndexing : kNoneFound);
    status_->setVisible(!any);
}

void ApplicationChooser::placeBeside(const QWidget* owner) {
    const QRect around = owner->frameGeometry();
    const QRect inside = owner->geometry();
    const QRect screen = owner->screen()->availableGeometry();
    // The dialog's frame is taken to be the owner's: the same window manager draws both.
    const QSize outer = size() + QSize(around.width() - inside.width(), around.height() - inside.height());
    // First tries the right side: the first pixel past the owner's frame. If the dialog's outer
    // right edge would pass the screen's right edge, it tries flush to the owner's left. If that
    // starts left of the screen, the dialog is not moved.
    int left = around.right() + 1;
    if (left + outer.width() - 1 > screen.right()) left = around.left() - outer.width();
    if (left < screen.left()) return;
    // The top follows the owner's but stays on screen. With a screen from y 0 to 1079, an outer
    // height of 480 and an owner top of 900, clamp(900, 0, 600) gives 600. The max keeps the upper
    // bound no lower than the top when the dialog is taller than the screen.
    move(left, std::clamp(around.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - outer.height())));
}

void ApplicationChooser::chooseCurrent() {
    const QModelIndex current = view_->currentIndex();
    // With no current row, as in an empty list, nothing happens.
    if (current.isValid()) choose(list_->at(current.row()).path);
}

void ApplicationChooser::choose(const std::optional<QString>& path) {
    if (!path) return;
    chosen_ = *path;
    accept();
}

// Up and Down, Page Up and Page Down move through the list while the filter keeps the keyboard.
bool ApplicationChooser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The event goes to the list, which moves its current row, and returning true keeps
            // the edit from handling the key too.
            QCoreApplication::sendEvent(view_, event);
            return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
