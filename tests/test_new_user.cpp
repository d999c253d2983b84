// What a new user meets first: every group and lookup tab in reach, slot names that fit
// their buttons, a status bar that holds its text, file icons by kind, the file dialog's
// folders, and a clear word when there is no display.

#include "platform/linux_platform.h"
#include "support/window_fixture.h"
#include "ui/row_tabs.h"
#include "window/status_tick.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Adds to the main-window fixture two helpers for the page-layout tests: one that shows a chosen
// main page and one that gets a tab widget's row tab bar.
class NewUserTest : public MainWindowTest {
protected:
    // Shows the window on the main page `page` and lets the page controls lay out.
    void showPage(int page) {
        // The page is chosen before the window shows, so the first layout is already of that page;
        // the posted events carry the layout requests that show() queues.
        find<QTabWidget>(u"PageControl2"_s)->setCurrentIndex(page);
        window->show();
        QCoreApplication::sendPostedEvents();
    }
    // The cast gives null when the tab widget's bar is not a RowTabBar; the EXPECT records that,
    // and each caller then stops with ASSERT_TRUE rather than using the null bar.
    RowTabBar* rowBar(const QString& tabs) {
        auto* bar = dynamic_cast<RowTabBar*>(find<QTabWidget>(tabs)->tabBar());
        EXPECT_TRUE(bar) << tabs.toStdString();
        return bar;
    }
};

// Whether `inner` lies wholly inside `outer`.
bool inside(const QRect& inner, const QRect& outer) { return !inner.isEmpty() && outer.contains(inner); }

} // namespace

TEST_F(NewUserTest, EveryGroupTabIsInViewAndReachableByMouseAndKeyboard) {
    // Forty copies of one wide character make a title far wider than any row, so it must be cut.
    const QString longest = QString(u'长').repeated(40);
    const struct {
        int page;
        QString tabs, firstPage, lastLaunch;
        QStringList titles;
    } kinds[] = {
        {0, u"PageControl1"_s, u"TabSheet1"_s, u"Button10"_s,
         {u"常用软件和工具"_s, u"办公文档与表格"_s, u"开发工具和脚本"_s, u"游戏娱乐"_s, longest}},
        {1, u"PageControl4"_s, u"TabSheet15"_s, u"Button110"_s,
         {u"新闻资讯网站"_s, longest, u"购物和生活服务"_s}},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.tabs.toStdString());
        QByteArray ini = "[main]\r\n";
        for (int g = 1; g <= kind.titles.size(); ++g) {
            // Program groups are keyed show_N and name_N, web groups web_show_N and web_nameN,
            // with no underscore before the number.
            const QByteArray key = kind.page == 0 ? "show_" + QByteArray::number(g) : "web_show_" + QByteArray::number(g);
            const QByteArray name = kind.page == 0 ? "name_" + QByteArray::number(g) : "web_name" + QByteArray::number(g);
            // For page 0 and g = 1 this adds "show_1=1\r\nname_1=常用软件和工具\r\n".
            ini += key + "=1\r\n" + name + "=" + kind.titles[g - 1].toUtf8() + "\r\n";
        }
        start(ini);
        showPage(kind.page);
        auto* tabs = find<QTabWidget>(kind.tabs);
        RowTabBar* bar = rowBar(kind.tabs);
        ASSERT_TRUE(bar);
        // The bar must lie wholly inside the tab widget, or some of its rows could be clipped
        // away.
        ASSERT_TRUE(inside(bar->geometry(), tabs->rect()));

        for (int i = 0; i < kind.titles.size(); ++i) {
            const QRect tab = bar->rowRect(i);
            ASSERT_TRUE(inside(tab, bar->rect())) << "tab " << i;
            // Clicking the middle of each row rect checks that the rect the bar reports is the one
            // that takes the click.
            QTest::mouseClick(bar, Qt::LeftButton, {}, tab.center());
            EXPECT_EQ(tabs->currentIndex(), i);
            // The selected tab lies in the row next to its page.
            EXPECT_EQ(bar->rowRect(i).bottom(), bar->rect().bottom());
        }
        // A title wider than a row is cut at its end; the others show whole.
        const int last = int(kind.titles.indexOf(longest));
        // The long title sits at index 4 among the program groups and at index 1 among the web
        // groups.
        EXPECT_TRUE(bar->shownText(last).endsWith(u'…'));
        // Dropping the ellipsis must leave a prefix of the full title, so the cut keeps the start
        // of the title.
        EXPECT_TRUE(longest.startsWith(bar->shownText(last).chopped(1)));
        EXPECT_EQ(bar->shownText(0), kind.titles[0]);

        // The arrow keys go through the tabs in order and stop at the ends.
        bar->setFocus();
        tabs->setCurrentIndex(0);
        // Starting from tab 0, each Right press moves one tab on.
        for (int i = 1; i < kind.titles.size(); ++i) {
            QTest::keyClick(bar, Qt::Key_Right);
            EXPECT_EQ(tabs->currentIndex(), i);
        }
        // At the last tab, one more Right press leaves the index where it is.
        QTest::keyClick(bar, Qt::Key_Right);
        EXPECT_EQ(tabs->currentIndex(), kind.titles.size() - 1);

        // The ten slot rows still fit the page the tab rows leave.
        tabs->setCurrentIndex(0);
        // Switching back to tab 0 posts a relayout; it must run before the slot geometry is read.
        QCoreApplication::sendPostedEvents();
        QWidget* launch = find(kind.lastLaunch);
        EXPECT_TRUE(inside(launch->geometry(), find(kind.firstPage)->rect()));
    }
}

TEST_F(NewUserTest, TabRowsFollowTheShownGroupsAndTheirTitles) {
    // Only groups 1, 3 and 5 are shown, so indexes 1 and 3 must have no row rect.
    start("[main]\r\nshow_1=1\r\nshow_3=1\r\nshow_5=1\r\n");
    showPage(0);
    RowTabBar* bar = rowBar(u"PageControl1"_s);
    ASSERT_TRUE(bar);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar->rowRect(i).isEmpty(), i % 2 == 1);
    }
    // Short titles share one row, left to right.
    EXPECT_EQ(bar->rowRect(0).top(), bar->rowRect(4).top());
    // Tab 2 lies left of tab 4 in the shared row, so rows keep tab order.
    EXPECT_LT(bar->rowRect(2).left(), bar->rowRect(4).left());
    // The one-row height is kept to compare with after the rename.
    const int oneRow = bar->height();

    // A long new title takes a row of its own; the bar grows and the slots move closer.
    find<QTabWidget>(u"PageControl1"_s)->setCurrentIndex(2);
    // The fake dialog answers the next text prompt with a 20-character title, long enough to need
    // a row of its own.
    fake.dialogs.inputAnswers = {QString(u'题').repeated(20)};
    click(u"SpeedButton103"_s);
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(bar->height(), oneRow);
    // Tabs 0 and 2 no longer share a row once tab 2's title is long.
    EXPECT_NE(bar->rowRect(0).top(), bar->rowRect(2).top());
    // Button50 must still lie within TabSheet3 after the bar has grown.
    EXPECT_TRUE(inside(find(u"Button50"_s)->geometry(), find(u"TabSheet3"_s)->rect()));
}

TEST_F(NewUserTest, AllLookupTabsShowAtStart) {
    start();
    showPage(2);
    auto* notebook = find<QTabWidget>(u"PageControl3"_s);
    RowTabBar* bar = rowBar(u"PageControl3"_s);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(inside(bar->geometry(), notebook->rect()));
    ASSERT_EQ(notebook->count(), 5);
    // The colour-picker tab is the one open at start.
    EXPECT_EQ(notebook->tabText(notebook->currentIndex()), u"调色板取色"_s);
    for (int i = 0; i < notebook->count(); ++i) {
        SCOPED_TRACE(notebook->tabText(i).toStdString());
        EXPECT_TRUE(inside(bar->rowRect(i), bar->rect()));
        // No lookup title is cut: each shows exactly its tab text.
        EXPECT_EQ(bar->shownText(i), notebook->tabText(i));
    }
    // The colour picker, down to its preview, fits below the tab rows.
    EXPECT_TRUE(inside(find(u"FlatPanel3"_s)->geometry(), find(u"TabSheet14"_s)->rect()));
    // The group box and the notebook together must fit TabSheet9, so neither is pushed out of the
    // page.
    EXPECT_TRUE(inside(find(u"FlatGroupBox8"_s)->geometry().united(notebook->geometry()),
                       find(u"TabSheet9"_s)->rect()));
}

TEST_F(NewUserTest, StatusPanelsHoldTheirWholeTexts) {
    start();
    window->show();
    // One tick makes the uptime read one second.
    tick(u"Timer1"_s);
    auto* welcome = find<QLabel>(u"StatusBar1.Panels0"_s);
    auto* uptime = find<QLabel>(u"StatusBar1.Panels1"_s);
    EXPECT_EQ(uptime->text(), u"Vantrel已运行0h 0m 1s   "_s);
    const struct {
        QLabel* panel;
        QString text;
    } panels[] = {{welcome, welcome->text()}, {uptime, UptimeClock{999, 59, 59}.text().trimmed()}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.text.toStdString());
        // The room for text is the contents width less the indent, since the label's indent takes
        // space before the text.
        const int room = p.panel->contentsRect().width() - p.panel->indent();
        EXPECT_LE(p.panel->fontMetrics().horizontalAdvance(p.text), room);
        EXPECT_TRUE(inside(p.panel->geometry(), find(u"StatusBar1"_s)->rect()));
        EXPECT_NE(p.panel->frameShape(), QFrame::NoFrame);
    }
    // The welcome panel must end before the uptime panel starts, so the two never overlap.
    EXPECT_LE(welcome->geometry().right(), uptime->geometry().left());
    EXPECT_EQ(find(u"StatusBar1"_s)->width(), window->width());
    // The largest size of 11 pixels or less: one pixel more, the two texts with their
    // panels' frames, indents and gaps (6 pixels each) would not fit the bar.
    if (const int pixels = welcome->font().pixelSize(); pixels < 11) {
        // One pixel more than the chosen size; with the two 6-pixel allowances the two texts must
        // then be wider than the window.
        QFont larger = welcome->font();
        larger.setPixelSize(pixels + 1);
        const QFontMetrics metrics(larger);
        EXPECT_GT(metrics.horizontalAdvance(welcome->text()) + metrics.horizontalAdvance(panels[1].text) + 12,
                  window->width());
    }
}

TEST_F(NewUserTest, LongSlotNamesAreCutOnTheButtonOnlyAndShowWholeInTheTooltip) {
    // A name far wider than a slot button, to force the cut.
    const QString longName = u"一个很长很长很长的程序名称"_s;
    const struct {
        QString button, name, path, face;
    } slots[] = {
        {u"Button1"_s, u"hosts"_s, u"/etc/hosts"_s, u"hosts"_s},
        {u"Button2"_s, longName, u"/opt/tools/run.sh"_s, {}},
        {u"Button3"_s, u"A&B"_s, u"/opt/a b"_s, u"A&&B"_s},
    };
    QByteArray ini = "[main]\r\nshow_1=1\r\n[t1]\r\n";
    for (int n = 1; n <= 3; ++n) {
        const QByteArray k = QByteArray::number(n);
        // For n = 1 this adds
        // "t1_now_1=1\r\nt1_name_1=hosts\r\nt1_path_1=/etc/hosts\r\nt1_color_1=clBlack\r\n".
        ini += "t1_now_" + k + "=1\r\nt1_name_" + k + "=" + slots[n - 1].name.toUtf8() + "\r\nt1_path_" + k +
               "=" + slots[n - 1].path.toUtf8() + "\r\nt1_color_" + k + "=clBlack\r\n";
    }
    start(ini);
    for (const auto& s : slots) {
        SCOPED_TRACE(s.button.toStdString());
        auto* button = find<QPushButton>(s.button);
        // An empty face means the name is expected to be cut with an ellipsis, like the long name.
        if (s.face.isEmpty()) {
            EXPECT_TRUE(button->text().endsWith(u'…'));
            EXPECT_TRUE(s.name.startsWith(button->text().chopped(1)));
        } else {
            EXPECT_EQ(button->text(), s.face);
        }
        // The accessible name keeps the whole name, whatever the button face shows.
        EXPECT_EQ(button->accessibleName(), s.name);
        // The tooltip holds the name HTML-escaped, so "A&B" appears there as "A&amp;B".
        EXPECT_TRUE(button->toolTip().contains(s.name.toHtmlEscaped()));
        EXPECT_TRUE(button->toolTip().contains(s.path));
    }
    EXPECT_TRUE(find<QPushButton>(u"Button4"_s)->toolTip().isEmpty());   // an empty slot

    // The icon stands beside its button, not under it.
    EXPECT_LE(find(u"Image1"_s)->geometry().right(), find(u"Button1"_s)->geometry().left());

    // Closing saves data.ini; the saved names must be the whole names, not the cut faces.
    ASSERT_TRUE(window->close());
    const QByteArray saved = readFile(dataPath());
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(saved.contains("t1_name_" + QByteArray::number(n) + "=" + slots[n - 1].name.toUtf8() + "\r\n"));
}

TEST(FileIcons, EachKindOfFileHasItsOwnIcon) {
    QTemporaryDir dir;
    const QString script = dir.filePath(u"run.sh"_s), text = dir.filePath(u"notes.txt"_s),
                  folder = dir.filePath(u"folder"_s), application = dir.filePath(u"app.desktop"_s);
    writeFile(script, "#!/bin/sh\necho hi\n");
    writeFile(text, "plain words\n");
    // A folder, a script, a text file and an application entry: four kinds that must each get a
    // different icon.
    QDir(dir.path()).mkdir(u"folder"_s);
    // An application whose icon no theme has.
    writeFile(application, "[Desktop Entry]\nType=Application\nName=App\nExec=app\nIcon=no-such-icon\n");

    DesktopIconSource icons;
    const QString paths[] = {script, text, folder, application};
    QList<QImage> images;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // The second argument is the screen's pixel ratio.
        const QImage image = icons.largeIcon(path, 1.0);
        EXPECT_EQ(image.size(), QSize(32, 32));
        // Converting to one format makes the comparison below compare pixels, not image formats.
        images << image.convertToFormat(QImage::Format_ARGB32);
        // At twice the pixels on a scaled screen, the same 32 x 32 on it.
        const QImage sharp = icons.largeIcon(path, 2.0);
        EXPECT_EQ(sharp.size(), QSize(64, 64));
        EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(32, 32));
    }
    // Every pair is compared: for four images that is six pairs.
    for (int a = 0; a < images.size(); ++a)
        for (int b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << paths[a].toStdString() << " / " << paths[b].toStdString();
    // A path that does not exist yields a null image, not a stock icon.
    EXPECT_TRUE(icons.largeIcon(dir.filePath(u"missing"_s), 1.0).isNull());
}

TEST(FileDialog, OpensInTheHomeFolderThenWhereTheLastChoiceWas) {
    QTemporaryDir home;
    QDir(home.path()).mkpath(u"docs"_s);
    const QString chosen = home.filePath(u"docs/a.txt"_s);
    writeFile(chosen, "a");
    // HOME is changed only while QtDialogs is made, so the home folder the dialogs open in is the
    // one in effect then.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    QtDialogs dialogs;
    qputenv("HOME", oldHome);

    QStringList openedIn;
    // First a file is chosen, then the dialog is cancelled; the cancelled opening must still start
    // in the chosen file's folder.
    const std::optional<QString> answers[] = {chosen, std::nullopt};
    for (const auto& answer : answers) {
        // A zero-delay timer fires inside the modal dialog's own event loop, once the dialog is
        // the active modal widget.
        QTimer::singleShot(0, qApp, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            openedIn << dialog->directory().absolutePath();
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            // A folder's type reads Chinese.
            auto* files = dialog->findChild<QFileSystemModel*>();
            ASSERT_TRUE(files);
            const QModelIndex docs = dialog->proxyModel()->mapFromSource(files->index(home.filePath(u"docs"_s)));
            ASSERT_TRUE(docs.isValid());
            EXPECT_EQ(docs.siblingAtColumn(2).data().toString(), u"文件夹"_s);
            // A cancelled dialog makes openFile answer std::nullopt.
            if (!answer) return dialog->reject();
            dialog->selectFile(*answer);
            // Calling accept through QDialog reaches the public slot, which dispatches to the file
            // dialog's own accept.
            static_cast<QDialog*>(dialog)->accept();
        });
        EXPECT_EQ(dialogs.openFile(nullptr), answer);
    }
    // The second opening starts in docs, where the first choice was.
    EXPECT_EQ(openedIn, QStringList({home.path(), home.filePath(u"docs"_s)}));

    // The folder dialog offers folders alone and answers the one chosen.
    QTimer::singleShot(0, qApp, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        // The folder dialog also opens where the last file was chosen.
        EXPECT_EQ(dialog->directory().absolutePath(), home.filePath(u"docs"_s));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
        dialog->selectFile(home.path());
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(dialogs.openFolder(nullptr), home.path());
}

TEST(NoDisplay, SaysWhichVariableIsMissingAndEndsWithStatusOne) {
    const struct {
        QStringList set;  // NAME=value
        QString missing;
    } cases[] = {
        {{}, u"DISPLAY"_s},
        {{u"WAYLAND_DISPLAY=wayland-0"_s}, u"DISPLAY"_s},   // runs through XWayland
        {{u"QT_QPA_PLATFORM=wayland"_s}, u"WAYLAND_DISPLAY"_s},
        {{u"QT_QPA_PLATFORM=xcb"_s, u"WAYLAND_DISPLAY=wayland-0"_s}, u"DISPLAY"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set.join(u' ').toStdString());
        // The three display variables are cleared first, so only the case's own settings decide
        // which platform is tried.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        // Each pair splits at its first '=' into name and value.
        for (const QString& pair : c.set) environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QString::fromUtf8(VANTREL_EXECUTABLE), {});
        // waitForFinished gives false if the program has not ended within its default wait.
        ASSERT_TRUE(program.waitForFinished());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        // Empty lines are dropped, leaving the Chinese line and the English line.
        const QStringList lines = QString::fromUtf8(program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2);
        // The spaces around the name keep DISPLAY from matching inside WAYLAND_DISPLAY.
        const QString named = u' ' + c.missing + u' ';
        EXPECT_TRUE(lines[0].contains(u"图形桌面"_s) && lines[0].contains(named));
        EXPECT_TRUE(lines[1].contains(u"graphical desktop"_s) && lines[1].contains(named));
    }
}
