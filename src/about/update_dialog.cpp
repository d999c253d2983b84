/*
 * The constructor builds every control at once and keeps pointers only to the two labels and the
 * button that a check rewrites. VersionCheck runs from present and from "刷新". It asks the
 * downloader for the update page, saved into the cache folder, deletes that file, and reads the
 * announced version from the returned bytes. reject stops a pending download before the dialog
 * hides, and Button1Click opens the product site through the shell.
 */
#include "about/update_dialog.h"

#include "about/product_addresses.h"
#include "about/version_page.h"
#include "core/version.h"
#include "ui/bring_forward.h"
#include "ui/designed_child.h"
#include "ui/own_picture.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

UpdateDialog::UpdateDialog(Platform& platform)
    : QDialog(nullptr, kDialogFlags),
      platform_(platform) {
    setObjectName(u"TForm4"_s);
    setWindowTitle(u"版本更新"_s);
    setFixedSize(249, 193);

    auto* panel = designedChild<QFrame>(this, u"FlatPanel1"_s, {8, 8, 233, 137});
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* logo = designedChild<QLabel>(panel, u"FlatImage1"_s, {8, 8, 41, 41});
    logo->setPixmap(ownPicture(u":/vantrel.png"_s));
    logo->setScaledContents(true);

    // kept is the address of the member that should hold the label after it is made; nullptr for
    // labels whose text never changes.
    const struct {
        QString name, text;
        QRect geometry;
        bool warning;
        QLabel** kept;
    } labels[] = {
        {u"Label1"_s, u"当前版本 "_s + kVersion + u"    "_s, {60, 12, 110, 16}, false, nullptr},
        {u"Label2"_s, u"最新版本"_s, {60, 32, 110, 16}, false, &label2_},
        {u"Label3"_s, QString(20, u' '), {8, 60, 217, 16}, false, &label3_},
        {u"Label4"_s, u"在下最新版前，请先备份数据，          "_s, {8, 82, 217, 16}, true, nullptr},
        {u"Label5"_s, u"新版本覆盖后，如果数据丢失，         "_s, {8, 100, 217, 16}, true, nullptr},
        {u"Label6"_s, u"可以还原数据!       "_s, {8, 118, 217, 16}, true, nullptr},
    };
    for (const auto& l : labels) {
        auto* label = designedChild<QLabel>(panel, l.name, l.geometry);
        label->setText(l.text);
        // A deep red, readable on the light dialog of every skin.
        if (l.warning) label->setStyleSheet(u"color: #c00000;"_s);
        if (l.kept) *l.kept = label;
    }

    auto* refresh = designedChild<QPushButton>(panel, u"Button3"_s, {174, 18, 49, 25});
    refresh->setText(u"刷新"_s);
    connect(refresh, &QPushButton::clicked, this, &UpdateDialog::VersionCheck);

    button1_ = designedChild<QPushButton>(this, u"Button1"_s, {40, 156, 89, 27});
    button1_->setText(u"下载最新版"_s);
    // Disabled until a check finds an announced version that differs from ours; a failed check
    // disables it again.
    button1_->setEnabled(false);
    connect(button1_, &QPushButton::clicked, this, &UpdateDialog::Button1Click);
    auto* close = designedChild<QPushButton>(this, u"Button2"_s, {144, 156, 65, 27});
    close->setText(u"关闭"_s);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// A dialog in sight only comes to the front; one hidden or minimised, out of sight, comes
// back and checks again.
void UpdateDialog::present() {
    // Measured before bringForward, which makes the dialog visible; measured afterwards, it would
    // always look in sight and the check would never run.
    const bool inSight = isVisible() && !isMinimized();
    bringForward(*this);
    if (!inSight) VersionCheck();
}

void UpdateDialog::reject() {
    // Abort comes first, so a check still waiting in DownloadToFile ends without a page. It then
    // finds the dialog hidden and shows no network error.
    platform_.downloader.abort();
    QDialog::reject();
}

void UpdateDialog::VersionCheck() {
    const QString file = platform_.paths.cacheDir() + u"version.txt"_s;
    // An empty optional means no page came back; otherwise the page's bytes are returned, whether
    // or not the file could be written.
    const std::optional<QByteArray> page = platform_.downloader.DownloadToFile(kUpdatePage, file);
    if (!page) {
        // Closed during the wait: the user ended the check, the network did not fail it.
        if (!isVisible()) return;
        platform_.dialogs.message(this, u"网络异常，可能未连接!"_s, u"提示"_s);
        label3_->setText(u"网络异常，可能未连接!        "_s);
        label2_->setText(u"最新版本 未知!       "_s);
        button1_->setEnabled(false);
        return;
    }
    // The saved page goes at once; one the folder refused to hold was kept in memory only.
    QFile::remove(file);

    const std::optional<QString> latest = latestVersion(*page);
    // A page with no readable version leaves the labels and the button as the previous check left
    // them, and shows no message.
    if (!latest) return;
    label2_->setText(u"最新版本 "_s + *latest + u"       "_s);
    // This is a plain text comparison, so an announced version older than ours also counts as
    // different and enables the download.
    const bool differs = *latest != kVersion;
    label3_->setText(differs ? u"发现新版本"_s + *latest + u"，请下载最新版!        "_s
                             : u"已经是最新版本，无需更新!        "_s);
    button1_->setEnabled(differs);
}

void UpdateDialog::Button1Click() {
    ShellLaunch(platform_.shell, kProductSite);
}
