// The about dialog and the version check on the real windows, with a fake downloader.
#include "about/product_addresses.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Every test here starts from a started main window. The dialogs come from `windows`, so they are
// looked up on their own and not through the main window.
class AboutTest : public MainWindowTest {
protected:
    // Starting in the constructor means each test body already sees every page and tab opened
    // once. With no ini, `launch` skips writing the data file, because a default QByteArray is
    // null, so the fakes' own data stands.
    AboutTest() { start(); }

    AboutDialog& about() { return windows->about(); }
    UpdateDialog& update() { return windows->update(); }
    // `find` only searches under the main window. The about and version dialogs are top-level
    // windows of their own, so their controls are looked up inside the dialog given.
    template <typename T = QWidget>
    T* in(QWidget& dialog, const QString& name) { return control<T>(dialog, name); }
    QString label(QWidget& dialog, const QString& name) { return in<QLabel>(dialog, name)->text(); }
    // The file the check asks the downloader to save the update page to. After each check the test
    // expects it to be gone.
    QString versionFile() const { return fake.paths.cacheDir() + u"version.txt"_s; }
    // Each version check is one download request recorded by the fake. The list is never cleared
    // in these tests, so the count only grows within a test.
    qsizetype checks() const { return fake.downloader.calls.size(); }
};

// A title whose version is above the v1.3 the dialogs report as current. The checks below expect
// it to enable the download button.
const QByteArray kNewer = "<html><head><title>凡特睿 最新版本v1.4</title></head></html>";

// The toolbar button and the `N2` action must present the same dialog. Counting top-level widgets
// named TForm2 proves no second copy was made. Closing with Button1 hides it, and no version check
// is made along the way.
TEST_F(AboutTest, ToolbarAndTrayShowTheOneAboutDialog) {
    EXPECT_FALSE(about().isVisible());
    click(u"SpeedButton105"_s);
    EXPECT_TRUE(about().isVisible());
    find<QAction>(u"N2"_s)->trigger();
    EXPECT_TRUE(about().isVisible());
    int dialogs = 0;
    // Adding the bool to the int counts the windows whose name matches.
    for (QWidget* w : QApplication::topLevelWidgets()) dialogs += w->objectName() == u"TForm2"_s;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(about().findChildren<QPlainTextEdit*>().size(), 1);

    in<QPushButton>(about(), u"Button1"_s)->click();
    EXPECT_FALSE(about().isVisible());
    EXPECT_EQ(checks(), 0);
}

TEST_F(AboutTest, AboutShowsVersionDescriptionAndContacts) {
    about().present();
    EXPECT_EQ(about().windowTitle(), u"关于凡特睿(Vantrel)"_s);
    // The labels keep their trailing blanks, and they are compared exactly.
    const std::pair<QString, QString> labels[] = {
        {u"Label3"_s, u"版本:v1.3     "_s},
        {u"Label4"_s, u"版本号: v1.3 Build 2011.1.25     "_s},
        {u"Label6"_s, u"软件说明:     "_s},
        {u"Label9"_s, u"E-mail:"_s + kContactMail},
    };
    for (const auto& [name, text] : labels) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(label(about(), name), text);
    }
    // The name is split over two labels, so only their joined text is checked.
    EXPECT_EQ(label(about(), u"Label1"_s) + label(about(), u"Label2"_s), u"Vantrel"_s);

    auto* memo = in<QPlainTextEdit>(about(), u"FlatMemo1"_s);
    EXPECT_TRUE(memo->isReadOnly());
    const QStringList lines = memo->toPlainText().split(u'\n');
    // The row count is asserted and not just expected, because the rows below index up to
    // `lines[17]`.
    ASSERT_EQ(lines.size(), 18);
    const std::pair<int, QString> expected[] = {
        {1, u"欢迎使用凡特睿(Vantrel)。"_s},
        {3, u"此软件完全免费，绿色无插件。"_s},
        {4, u""_s},
        {5, u"功能/特性："_s},
        {9, u"④28种系统工具，定时关机、闹钟提醒等辅助。"_s},
        {13, u"⑧六大皮肤任你选择。"_s},
        {14, u""_s},
        {16, u"有意见或建议，请到发布站留言，谢谢！"_s},
        {17, u""_s},
    };
    for (const auto& [row, text] : expected) {
        SCOPED_TRACE(row);
        // Rows in the table count from 1, so row 1 is `lines[0]`.
        EXPECT_EQ(lines[row - 1], text);
    }
    // Only the start of the last line is fixed.
    EXPECT_TRUE(lines[17].startsWith(u"感谢支持："_s));
}

// Label9 and Label10 open the mail link and the site through the fake shell. Label7 shows that a
// plain label opens nothing.
TEST_F(AboutTest, ContactLinksOpenMailAndTheWebSite) {
    const struct {
        QString label, target;
    } links[] = {
        {u"Label9"_s, u"mailto:"_s + kContactMail},
        {u"Label10"_s, kProductSite},
    };
    about().present();
    for (const auto& link : links) {
        SCOPED_TRACE(link.label.toStdString());
        // Cleared before each click, so each comparison holds only what that click opened.
        fake.shell.opened.clear();
        QTest::mouseClick(in(about(), link.label), Qt::LeftButton);
        EXPECT_EQ(fake.shell.opened, QStringList{link.target});
    }
    fake.shell.opened.clear();
    QTest::mouseClick(in(about(), u"Label7"_s), Qt::LeftButton);
    EXPECT_TRUE(fake.shell.opened.isEmpty());
}

// Before any check, the verdict label is 20 blanks and the download button is disabled.
TEST_F(AboutTest, UpdateDialogStartsWithItsDesignedTexts) {
    EXPECT_EQ(update().windowTitle(), u"版本更新"_s);
    const std::pair<QString, QString> labels[] = {
        {u"Label1"_s, u"当前版本 v1.3    "_s},
        {u"Label2"_s, u"最新版本"_s},
        {u"Label3"_s, QString(20, u' ')},
        {u"Label4"_s, u"在下最新版前，请先备份数据，"_s + QString(10, u' ')},
        {u"Label5"_s, u"新版本覆盖后，如果数据丢失，"_s + QString(9, u' ')},
        {u"Label6"_s, u"可以还原数据!"_s + QString(7, u' ')},
    };
    for (const auto& [name, text] : labels) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(label(update(), name), text);
    }
    EXPECT_FALSE(in<QPushButton>(update(), u"Button1"_s)->isEnabled());
}

// One dialog checks again and again: shown from the toolbar first, then through "刷新".
TEST_F(AboutTest, EachCheckRewritesTheVerdictAndTheDownloadButton) {
    const QByteArray markerGbk = "\xd7\xee\xd0\xc2\xb0\xe6\xb1\xbe";  // 最新版本
    // Every latest-version text ends in 7 blanks and every verdict in 8.
    const QString pad7(7, u' '), pad8(8, u' ');
    const struct {
        const char* what;
        std::optional<QByteArray> page;
        QString latest, verdict;
        bool download;
    } steps[] = {
        {"the same version", "<title>最新版本v1.3</title>", u"最新版本 v1.3"_s + pad7,
         u"已经是最新版本，无需更新!"_s + pad8, false},
        {"a newer version", kNewer, u"最新版本 v1.4"_s + pad7, u"发现新版本v1.4，请下载最新版!"_s + pad8, true},
        {"no title line keeps what the last check showed", "<p>最新版本v1.5</p>",
         u"最新版本 v1.4"_s + pad7, u"发现新版本v1.4，请下载最新版!"_s + pad8, true},
        {"a failed download", std::nullopt, u"最新版本 未知!"_s + pad7, u"网络异常，可能未连接!"_s + pad8,
         false},
        {"a space after the marker differs", "<title>最新版本 v1.3</title>", u"最新版本  v1.3"_s + pad7,
         u"发现新版本 v1.3，请下载最新版!"_s + pad8, true},
        {"a GBK page of the same version", "<title>" + markerGbk + "v1.3</title>\r\n",
         u"最新版本 v1.3"_s + pad7, u"已经是最新版本，无需更新!"_s + pad8, false},
        {"a title without the marker", "<title>凡特睿</title>", u"最新版本 "_s + pad7,
         u"发现新版本，请下载最新版!"_s + pad8, true},
    };
    // The steps share one dialog and run in order. That is why "no title line" still expects the
    // v1.4 left by the step before it.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        fake.downloader.page = step.page;
        fake.dialogs.calls.clear();
        const qsizetype before = checks();
        // The first step opens the dialog from the toolbar. Every later step finds it visible and
        // checks again through Button3.
        if (update().isVisible())
            in<QPushButton>(update(), u"Button3"_s)->click();
        else
            click(u"SpeedButton104"_s);

        // Asserted, so a step that made no request stops the test before reading the downloader's
        // last call.
        ASSERT_EQ(checks(), before + 1);
        EXPECT_EQ(fake.downloader.calls.back().url, kUpdatePage);
        EXPECT_EQ(fake.downloader.calls.back().path, versionFile());
        // The saved page is removed once it has been read.
        EXPECT_FALSE(QFile::exists(versionFile()));
        EXPECT_EQ(label(update(), u"Label2"_s), step.latest);
        EXPECT_EQ(label(update(), u"Label3"_s), step.verdict);
        EXPECT_EQ(in<QPushButton>(update(), u"Button1"_s)->isEnabled(), step.download);
        // Only a failed download, the step with no page, shows a message, and that message is
        // owned by the version dialog.
        if (step.page) {
            EXPECT_TRUE(fake.dialogs.calls.isEmpty());
        } else {
            ASSERT_EQ(fake.dialogs.calls.size(), 1);
            EXPECT_EQ(fake.dialogs.calls[0].kind, u"message"_s);
            EXPECT_EQ(fake.dialogs.calls[0].owner, &update());
            EXPECT_EQ(fake.dialogs.calls[0].text, u"网络异常，可能未连接!"_s);
            EXPECT_EQ(fake.dialogs.calls[0].caption, u"提示"_s);
        }
    }
}

// `N18` opens the dialog and checks once. While it is visible, neither the toolbar button nor the
// about dialog's Button2 checks again. Button3 always checks. Once hidden by Button2, showing it
// from the about dialog checks again: 1, 1, 2, then 3.
TEST_F(AboutTest, OnlyAHiddenUpdateDialogChecksWhenShown) {
    fake.downloader.page = kNewer;
    find<QAction>(u"N18"_s)->trigger();
    EXPECT_TRUE(update().isVisible());
    EXPECT_EQ(checks(), 1);

    click(u"SpeedButton104"_s);
    about().present();
    in<QPushButton>(about(), u"Button2"_s)->click();
    EXPECT_EQ(checks(), 1);

    in<QPushButton>(update(), u"Button3"_s)->click();
    EXPECT_EQ(checks(), 2);

    in<QPushButton>(update(), u"Button2"_s)->click();
    EXPECT_FALSE(update().isVisible());
    in<QPushButton>(about(), u"Button2"_s)->click();
    EXPECT_TRUE(update().isVisible());
    EXPECT_EQ(checks(), 3);
}

// Minimised, a dialog is out of sight: asked for again, it comes back from the minimised
// state to the front, and the version dialog checks again.
TEST_F(AboutTest, AMinimisedDialogAskedForAgainComesBack) {
    fake.downloader.page = kNewer;
    // Checks are not reset between cases. The about case expects none. The version case expects 2:
    // one when it is first shown and one when it is asked for again while minimised.
    const struct {
        const char* what;
        QString item;
        QWidget* dialog;
        qsizetype checksAfter;
    } cases[] = {{"about", u"N2"_s, &about(), 0}, {"version", u"N18"_s, &update(), 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        find<QAction>(c.item)->trigger();
        c.dialog->showMinimized();
        ASSERT_TRUE(c.dialog->isMinimized());
        find<QAction>(c.item)->trigger();
        EXPECT_FALSE(c.dialog->isMinimized());
        EXPECT_TRUE(c.dialog->isVisible());
        EXPECT_EQ(checks(), c.checksAfter);
    }
}

// The update server's title is text, never markup: tags show as they are, and the labels'
// trailing blanks stay.
TEST_F(AboutTest, TheServersTextShowsAsPlainText) {
    // The title holds tags. The expected label keeps them literally, with one blank put after the
    // marker and the 7 trailing blanks.
    fake.downloader.page = "<title>最新版本<b>v2</b></title>";
    click(u"SpeedButton104"_s);
    for (const QString& name : {u"Label1"_s, u"Label2"_s, u"Label3"_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(in<QLabel>(update(), name)->textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(label(update(), u"Label2"_s), u"最新版本 <b>v2</b>       "_s);
}

TEST_F(AboutTest, ClosingTheUpdateDialogEndsAWaitingCheckQuietly) {
    fake.downloader.page = kNewer;
    // The hook runs while the fake download is still pending. Closing the dialog there must leave
    // no message, no saved file and the designed texts, with the download button still disabled.
    fake.downloader.whileWaiting = [this] { update().close(); };
    click(u"SpeedButton104"_s);

    EXPECT_EQ(checks(), 1);
    EXPECT_FALSE(update().isVisible());
    EXPECT_TRUE(fake.dialogs.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(versionFile()));
    EXPECT_EQ(label(update(), u"Label2"_s), u"最新版本"_s);
    EXPECT_FALSE(in<QPushButton>(update(), u"Button1"_s)->isEnabled());
}

TEST_F(AboutTest, DownloadButtonOpensTheProductSite) {
    // A check that finds a newer version enables Button1, which then opens the product site.
    fake.downloader.page = kNewer;
    click(u"SpeedButton104"_s);
    in<QPushButton>(update(), u"Button1"_s)->click();
    EXPECT_EQ(fake.shell.opened, QStringList{kProductSite});
}

} // namespace
