#include "launch/application_chooser.h"

#include "launch/application_finder.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// The applications that match, each with its name and icon; an icon is made when its row
// is first drawn, so that opening costs the icons on screen only.
class ApplicationList : public QAbstractListModel {
public:
    ApplicationList(IconSource& icons, QObject* parent) : QAbstractListModel(parent), icons_(icons) {}

    void setFinder(std::shared_ptr<const ApplicationFinder> finder) { finder_ = std::move(finder); }
    bool listed() const { return finder_ != nullptr; }
    void filter(const QString& typed) {
        beginResetModel();
        shown_ = finder_ ? finder_->find(typed) : QList<int>();
        endResetModel();
    }
    const Application& at(int row) const { return finder_->applications()[shown_[row]]; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(shown_.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const Application& application = at(index.row());
        switch (role) {
        case Qt::DisplayRole: return application.name;
        case Qt::DecorationRole: return icon(shown_[index.row()]);
        case Qt::ToolTipRole:
            return u"<p style=\"white-space:pre\">%1</p>"_s.arg(
                QStringList{application.genericName, application.path}.join(u'\n').trimmed().toHtmlEscaped());
        default: return {};
        }
    }

private:
    QPixmap icon(int index) const {
        auto made = madeIcons_.constFind(index);
        if (made == madeIcons_.cend())
            made = madeIcons_.insert(index, QPixmap::fromImage(icons_.largeIcon(finder_->applications()[index].path)));
        return *made;
    }

    IconSource& icons_;
    std::shared_ptr<const ApplicationFinder> finder_;
    QList<int> shown_;                        // places in the finder's applications
    mutable QHash<int, QPixmap> madeIcons_;
};

ApplicationChooser::ApplicationChooser(Applications& applications, IconSource& icons, Dialogs& dialogs,
                                       QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), list_(new ApplicationList(icons, this)) {
    setWindowTitle(u"选择程序"_s);
    resize(300, 440);

    filter_ = new QLineEdit(this);
    filter_->setObjectName(u"filter"_s);
    filter_->setPlaceholderText(u"输入名称或拼音查找"_s);
    filter_->setAccessibleName(u"查找程序"_s);
    filter_->setClearButtonEnabled(true);
    filter_->installEventFilter(this);
    connect(filter_, &QLineEdit::textChanged, this, &ApplicationChooser::filter);

    status_ = new QLabel(u"正在读取已安装的程序…"_s, this);
    status_->setObjectName(u"status"_s);
    status_->setAlignment(Qt::AlignCenter);

    view_ = new QListView(this);
    view_->setObjectName(u"applications"_s);
    view_->setAccessibleName(u"已安装的程序"_s);
    view_->setModel(list_);
    view_->setIconSize(QSize(24, 24));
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
        connect(button, &QPushButton::clicked, this, [this, open = open] { choose((dialogs_.*open)(this)); });
        other->addWidget(button);
    }

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(buttons_, &QDialogButtonBox::accepted, this, &ApplicationChooser::chooseCurrent);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(status_);
    layout->addWidget(view_, 1);
    layout->addLayout(other);
    layout->addWidget(buttons_);

    reader_ = std::thread([this, &applications] {
        const auto finder = std::make_shared<const ApplicationFinder>(applications.installed());
        QMetaObject::invokeMethod(this, [this, finder] { listed(finder); }, Qt::QueuedConnection);
    });
}

ApplicationChooser::~ApplicationChooser() {
    reader_.join();
}

void ApplicationChooser::listed(const std::shared_ptr<const ApplicationFinder>& finder) {
    list_->setFinder(finder);
    filter(filter_->text());
}

void ApplicationChooser::filter(const QString& typed) {
    list_->filter(typed);
    const bool any = list_->rowCount() > 0;
    if (any) view_->setCurrentIndex(list_->index(0));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(any);
    status_->setText(!list_->listed() ? u"正在读取已安装的程序…"_s : u"没有找到这样的程序"_s);
    status_->setVisible(!any);
}

void ApplicationChooser::chooseCurrent() {
    const QModelIndex current = view_->currentIndex();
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
            QCoreApplication::sendEvent(view_, event);
            return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
