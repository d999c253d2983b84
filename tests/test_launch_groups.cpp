// Program and web slots, the title editor and group management, driven through the real
// main window on fakes, down to what lands in data.ini and icons/.

#include "launch/application_chooser.h"
#include "launch/color_grid.h"
#include "launch/title_editor.h"
#include "support/window_fixture.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace {

class LaunchGroupsTest : public MainWindowTest {
protected:
    // Starts the main window from the given data.ini text (none by default) and keeps a pointer to
    // the title editor, so calling it again after a restart refreshes `editor`, as the first test
    // does.
    MainWindow& startWithEditor(const QByteArray& ini = {}) {
        MainWindow& w = start(ini);
        editor = &windows->editor();
        return w;
    }
    // Asserts that the close is accepted; the tests read `saved()` only after this call, once the
    // window has written data.ini.
    void closeWindow() { ASSERT_TRUE(window->close()); }
    // Re-reads data.ini from disk on each call, so repeated checks always see the current file.
    QByteArray saved() const { return readFile(dataPath()); }
    // Presses the left button at the centre of the given cell of the editor's colour grid. No
    // release is sent, so the tests rely on the press alone choosing the colour.
    void pickCell(int cell) {
        auto* grid = editor->findChild<ColorGrid*>(u"bsSkinColorGrid1"_s);
        const QPointF at = grid->cellRect(cell).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &press);
    }
    // Flattens each recorded dialog call into "kind:text", so one comparison checks both the order
    // and the exact wording. For example, a file dialog with no text becomes "openFile:".
    QStringList prompts() const {
        QStringList out;
        for (const auto& call : fake.dialogs.calls) out << call.kind + u':' + call.text;
        return out;
    }
    // A drag entering the window over the button, then the drop, as the desktop delivers them.
    void drop(const QString& button, QMimeData* data) {
        // The window must be shown so that `windowHandle()` exists; both events go to the QWindow,
        // so Qt routes them to the widget under the point, as a real drag would.
        window->show();
        QWidget* target = find(button);
        const QPointF at = target->mapTo(window, target->rect().center());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window->windowHandle(), &enter);
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window->windowHandle(), &dropped);
        // `drop` takes ownership of the mime data and deletes it after both events have been
        // delivered.
        delete data;
    }
    ApplicationChooser* openChooser() const {
        // Returns the first visible chooser without waiting for its list. On failure it records a
        // non-fatal error and returns nullptr, so a test can catch a chooser before its listing
        // arrives.
        for (auto* candidate : window->findChildren<ApplicationChooser*>())
            if (candidate->isVisible()) return candidate;
        ADD_FAILURE() << "no chooser open";
        return nullptr;
    }
    // The chooser that is open, once it has listed the applications.
    ApplicationChooser* chooser() const {
        ApplicationChooser* open = openChooser();
        // Waits for the listing, so the callers see the final rows.
        settle(open);
        return open;
    }
    // Waits until the chooser has read the applications and indexed them.
    static void settle(ApplicationChooser* open) {
        auto* status = open->findChild<QLabel*>(u"status"_s);
        // Polls until the status label shows neither loading message. If `qWaitFor`'s default
        // timeout ends the wait first, the EXPECT records the failure.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return status->text() != u"正在读取已安装的程序…"_s && status->text() != u"正在准备查找…"_s;
        }));
    }
    QStringList listed() const {
        QStringList names;
        // Reads column 0 in model row order, so filtered rows come back in the order the view
        // shows them.
        const QAbstractItemModel* list = chooser()->findChild<QListView*>(u"applications"_s)->model();
        for (int row = 0; row < list->rowCount(); ++row) names << list->index(row, 0).data().toString();
        return names;
    }
    void typeFilter(const QString& typed) const {
        ApplicationChooser* open = chooser();
        // Setting the text starts the filtering, and the `settle` call after it waits for the new
        // result.
        open->findChild<QLineEdit*>(u"filter"_s)->setText(typed);
        settle(open);
    }
    void clickIn(ApplicationChooser* dialog, const QString& name) const {
        dialog->findChild<QAbstractButton*>(name)->click();
    }
    // Clicks an empty program slot and takes "浏览文件…" in the chooser it opens.
    void addFile(const QString& button) {
        click(button);
        // The file dialog's answer comes from `fake.dialogs.openFileAnswers`; once that list is
        // used up, the dialog counts as cancelled.
        clickIn(chooser(), u"browseFile"_s);
    }

    // Null until `startWithEditor` runs.
    TitleEditor* editor = nullptr;
};

// Shows program groups 1 and 2, names group 2 and shows web group 1, with CRLF endings like the
// file the program writes.
const QByteArray kTwoGroups = "[main]\r\nshow_1=1\r\nshow_2=1\r\nname_2=工具\r\nweb_show_1=1\r\n";

} // namespace

TEST_F(LaunchGroupsTest, AddLaunchEditCloseRestart) {
    startWithEditor(kTwoGroups);
    // A path with a space, to check that it is stored and launched unchanged.
    const QString target = fake.paths.appDir() + u"my report.txt"_s;
    fake.dialogs.openFileAnswers = {target};
    // A null name answer leaves the name empty, so the caption falls back to the file name, as
    // checked below.
    fake.dialogs.inputAnswers = {QString()};
    addFile(u"Button23"_s);   // group 2, slot 3
    // Exactly two dialogs: the file dialog, then the name prompt, whose text includes trailing
    // spaces.
    EXPECT_EQ(prompts(), (QStringList{u"openFile:"_s, u"input:文件名称   "_s}));
    EXPECT_EQ(fake.dialogs.calls[1].caption, u"提示"_s);
    EXPECT_EQ(text(u"Button23"_s), u"my report.txt"_s);
    // For group 2, slot 3 the edit button is SpeedButton23, the delete button SpeedButton33 and
    // the icon Image13; all three appear once the slot is filled.
    EXPECT_TRUE(shown(u"SpeedButton23"_s) && shown(u"SpeedButton33"_s) && shown(u"Image13"_s));
    // The icon is cached as "<group>.<slot>.bmp" under icons/.
    EXPECT_TRUE(QFile::exists(iconPath(u"2.3.bmp"_s)));
    EXPECT_FALSE(find<QLabel>(u"Image13"_s)->pixmap().isNull());

    click(u"Button23"_s);
    // Launching hands the stored path to the shell exactly as chosen.
    EXPECT_EQ(fake.shell.opened, QStringList{target});

    click(u"SpeedButton23"_s);
    EXPECT_TRUE(editor->isVisible());
    auto* name = editor->findChild<QLineEdit*>(u"Edit1"_s);
    EXPECT_EQ(name->text(), u"my report.txt"_s);
    // Spaces around the name are kept in the live caption.
    name->setText(u" 报告 "_s);
    pickCell(2);   // clMaroon
    // Button1 applies the name and colour and hides the editor.
    editor->findChild<QPushButton*>(u"Button1"_s)->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(text(u"Button23"_s), u" 报告 "_s);
    EXPECT_EQ(captionColour(u"Button23"_s), QColor(128, 0, 0));

    closeWindow();
    const QByteArray file = saved();
    // Program slots are saved under t<group>_<key>_<slot>; `now` marks the slot as filled.
    EXPECT_TRUE(file.contains("t2_now_3=1\r\n"));
    EXPECT_TRUE(file.contains("t2_name_3= 报告 \r\n"));
    EXPECT_TRUE(file.contains("t2_path_3=" + target.toUtf8() + "\r\n"));
    EXPECT_TRUE(file.contains("t2_color_3=clMaroon\r\n"));

    // Removes the bitmap and clears the recorded requests, so the restart must rebuild the icon
    // from the stored path.
    QFile::remove(iconPath(u"2.3.bmp"_s));
    fake.icons.requested.clear();
    // No ini text is passed, so the window reads the data.ini written above.
    startWithEditor();
    // The saved name comes back trimmed, as the file's reading rules have it.
    EXPECT_EQ(text(u"Button23"_s), u"报告"_s);
    EXPECT_EQ(captionColour(u"Button23"_s), QColor(128, 0, 0));
    // Once for the bitmap, once for the screen.
    EXPECT_EQ(fake.icons.requested, (QStringList{target, target}));
    EXPECT_TRUE(QFile::exists(iconPath(u"2.3.bmp"_s)));
}

// "+" is the empty slot's caption, so a slot named "+" still counts as empty and a click starts
// the add again instead of launching.
TEST_F(LaunchGroupsTest, PlusCaptionStartsTheAddAgain) {
    startWithEditor(kTwoGroups);
    fake.dialogs.openFileAnswers = {u"/bin/true"_s};
    // The name "+" is accepted, so the slot is filled but still looks empty.
    fake.dialogs.inputAnswers = {u"+"_s};
    addFile(u"Button1"_s);
    EXPECT_EQ(text(u"Button1"_s), u"+"_s);
    EXPECT_TRUE(shown(u"SpeedButton11"_s));
    addFile(u"Button1"_s);   // cancelled file dialog: nothing changes, nothing launches
    EXPECT_TRUE(fake.shell.opened.isEmpty());
    EXPECT_EQ(prompts().count(u"openFile:"_s), 2);
    // A cancelled file dialog leaves the chooser open, so it is dismissed here.
    chooser()->reject();

    // The first answer is the address and the second is the name, which again is "+".
    fake.dialogs.inputAnswers = {u"www.example.com"_s, u"+"_s};
    find<QTabWidget>(u"PageControl2"_s)->setCurrentIndex(1);
    // The first click fills web slot 1 with the caption "+".
    click(u"Button101"_s);
    click(u"Button101"_s);   // starts the add again: a cancelled address changes nothing
    EXPECT_TRUE(fake.shell.opened.isEmpty());
    // Both clicks reached the address prompt, the second one answered by cancel.
    EXPECT_EQ(prompts().count(u"input:输入网址    "_s), 2);
}

TEST_F(LaunchGroupsTest, DeleteAsksThenEmptiesKeepsTheIconAndSavesBlack) {
    // Adds a filled, red slot 4 to group 1.
    startWithEditor(kTwoGroups + "[t1]\r\nt1_now_4=1\r\nt1_name_4=x\r\nt1_path_4=/bin/x\r\nt1_color_4=clRed\r\n");
    // With no yes/no answers queued, the fake answers No.
    click(u"SpeedButton14"_s);   // answered No
    EXPECT_EQ(text(u"Button4"_s), u"x"_s);
    EXPECT_EQ(fake.dialogs.calls.back().text, u"确定要删除吗?"_s);
    EXPECT_EQ(fake.dialogs.calls.back().caption, u"提示"_s);
    fake.dialogs.yesNoAnswers = {true};
    click(u"SpeedButton14"_s);
    // A deleted slot goes back to "+" in black.
    EXPECT_EQ(text(u"Button4"_s), u"+"_s);
    EXPECT_EQ(captionColour(u"Button4"_s), QColor(Qt::black));
    EXPECT_FALSE(shown(u"SpeedButton4"_s) || shown(u"SpeedButton14"_s) || shown(u"Image4"_s));
    // The icon file stays on disk after the slot is deleted.
    EXPECT_TRUE(QFile::exists(iconPath(u"1.4.bmp"_s)));
    closeWindow();
    EXPECT_TRUE(saved().contains("t1_now_4=0\r\n"));
    EXPECT_TRUE(saved().contains("t1_name_4=+\r\n"));
    EXPECT_TRUE(saved().contains("t1_path_4=\r\n"));
    EXPECT_TRUE(saved().contains("t1_color_4=clBlack\r\n"));
    // Slot 5 never appeared in the ini yet is written out with clWindowText, so saving writes
    // every slot of the group.
    EXPECT_TRUE(saved().contains("t1_color_5=clWindowText\r\n"));
}

TEST_F(LaunchGroupsTest, FilledSlotShowsButtonsWhateverTheSettings) {
    // With both [set] flags at 0.
    startWithEditor(kTwoGroups + "[set]\r\nxianshi_bianji=0\r\nxianshi_shanchu=0\r\n");
    fake.dialogs.openFileAnswers = {u"/usr/share/doc/readme"_s};
    // A name made only of spaces is kept, not replaced by the file name.
    fake.dialogs.inputAnswers = {u"   "_s};
    addFile(u"Button2"_s);
    EXPECT_EQ(text(u"Button2"_s), u"   "_s);   // blanks are a name
    EXPECT_TRUE(shown(u"SpeedButton2"_s) && shown(u"SpeedButton12"_s));
    // The web slot gets an address and then a null name.
    fake.dialogs.inputAnswers = {u"http://a.example/"_s, QString()};
    click(u"Button102"_s);
    EXPECT_EQ(text(u"Button102"_s), u"http://a.example/"_s);   // no name: the address
    EXPECT_TRUE(shown(u"SpeedButton114"_s));
}

// Icon writing fails, but the slot is still filled.
TEST_F(LaunchGroupsTest, IconThatCannotBeWrittenReportsButFillsTheSlot) {
    startWithEditor(kTwoGroups);
    // Removing the icons folder makes the bitmap write fail.
    QDir(fake.paths.cacheDir() + u"icons"_s).removeRecursively();
    fake.dialogs.openFileAnswers = {u"/bin/ls"_s};
    addFile(u"Button5"_s);
    // The single error names the full path of the bitmap that could not be written.
    EXPECT_EQ(fake.dialogs.errors(), QStringList{u"Cannot create file \"%1\""_s.arg(iconPath(u"1.5.bmp"_s))});
    // No name answer is queued, so the caption is the file name.
    EXPECT_EQ(text(u"Button5"_s), u"ls"_s);
    EXPECT_TRUE(shown(u"SpeedButton5"_s) && shown(u"SpeedButton15"_s));
    click(u"Button5"_s);
    EXPECT_EQ(fake.shell.opened.size(), 1);
}

// The title editor works on whichever slot opened it last.
TEST_F(LaunchGroupsTest, TitleEditorTakesTheLastSlotAndKeepsUnpickedColours) {
    // Slot 3 carries a colour that is not one of the grid's cells.
    startWithEditor(kTwoGroups + "[t1]\r\nt1_now_1=1\r\nt1_name_1=a\r\nt1_now_2=1\r\nt1_name_2=b\r\n"
                                 "t1_now_3=1\r\nt1_name_3=c\r\nt1_color_3=$00010203\r\n");
    auto* name = editor->findChild<QLineEdit*>(u"Edit1"_s);
    click(u"SpeedButton1"_s);
    name->setText(u"lost"_s);
    // Opening the editor for slot 2 drops the unapplied text typed for slot 1 and loads slot 2's
    // name.
    click(u"SpeedButton2"_s);
    EXPECT_EQ(name->text(), u"b"_s);
    // An empty name is applied as an empty caption rather than rejected.
    name->clear();
    editor->findChild<QPushButton*>(u"Button1"_s)->click();
    // Slot 1 is untouched.
    EXPECT_EQ(text(u"Button1"_s), u"a"_s);
    EXPECT_EQ(text(u"Button2"_s), QString());
    click(u"Button2"_s);   // an empty caption still launches
    EXPECT_EQ(fake.shell.opened.size(), 1);

    // The close box changes nothing; a colour outside the grid passes through.
    click(u"SpeedButton3"_s);
    name->setText(u"changed"_s);
    // Closing the editor without Button1 discards the edit.
    editor->close();
    EXPECT_EQ(text(u"Button3"_s), u"c"_s);
    click(u"SpeedButton3"_s);
    // Applying without picking a colour keeps the slot's colour as it was.
    editor->findChild<QPushButton*>(u"Button1"_s)->click();
    closeWindow();
    // Slots that never had a colour are saved with clWindowText.
    EXPECT_TRUE(saved().contains("t1_color_1=clWindowText\r\n"));
    EXPECT_TRUE(saved().contains("t1_name_2=\r\n"));
    EXPECT_TRUE(saved().contains("t1_color_2=clWindowText\r\n"));
    // The colour outside the grid is written back unchanged.
    EXPECT_TRUE(saved().contains("t1_color_3=$00010203\r\n"));
    EXPECT_TRUE(fake.dialogs.errors().isEmpty());
}

TEST_F(LaunchGroupsTest, TitleEditorWithoutIconFileReportsAndStillWorks) {
    startWithEditor(kTwoGroups + "[t1]\r\nt1_now_1=1\r\nt1_name_1=a\r\n");
    // The slot is filled but its bitmap is gone.
    QFile::remove(iconPath(u"1.1.bmp"_s));
    click(u"SpeedButton1"_s);
    // Opening the editor reports exactly one error for the missing bitmap and still shows the
    // editor.
    EXPECT_EQ(fake.dialogs.errors().size(), 1);
    EXPECT_TRUE(editor->isVisible());
    editor->findChild<QLineEdit*>(u"Edit1"_s)->setText(u"z"_s);
    editor->findChild<QPushButton*>(u"Button1"_s)->click();
    EXPECT_EQ(text(u"Button1"_s), u"z"_s);
}

TEST_F(LaunchGroupsTest, WebSlotsAddOpenAndDelete) {
    // Only web group 2 is shown.
    startWithEditor("[main]\r\nweb_show_2=1\r\n");
    find<QTabWidget>(u"PageControl2"_s)->setCurrentIndex(1);
    click(u"Button51"_s);   // cancelled address: nothing
    EXPECT_EQ(text(u"Button51"_s), u"+"_s);
    // An address with a space and shell-like characters, to check that it is launched verbatim.
    fake.dialogs.inputAnswers = {u"www.example.com/a b?q=$(x)"_s, u"例子"_s};
    click(u"Button55"_s);
    // `mid(1)` skips the address prompt that the cancelled click on Button51 left in the record.
    EXPECT_EQ(prompts().mid(1), (QStringList{u"input:输入网址    "_s, u"input:网站名称    "_s}));
    EXPECT_EQ(text(u"Button55"_s), u"例子"_s);
    // SpeedButton126 is the delete button of this web slot.
    EXPECT_TRUE(shown(u"SpeedButton126"_s));
    click(u"Button55"_s);
    // The address goes to the shell unchanged, without encoding.
    EXPECT_EQ(fake.shell.opened, QStringList{u"www.example.com/a b?q=$(x)"_s});
    fake.dialogs.yesNoAnswers = {true};
    click(u"SpeedButton126"_s);
    EXPECT_EQ(text(u"Button55"_s), u"+"_s);
    EXPECT_FALSE(shown(u"SpeedButton126"_s));
    closeWindow();
    // Web slots are saved under web<group>_<key>_<slot> and are emptied on delete.
    EXPECT_TRUE(saved().contains("web2_now_5=0\r\n"));
    EXPECT_TRUE(saved().contains("web2_name_5=\r\n"));
    EXPECT_TRUE(saved().contains("web2_path_5=\r\n"));
}

TEST_F(LaunchGroupsTest, DeletedGroupNumberIsReusedInItsPlace) {
    // Three program groups; group 2 has a filled slot 1.
    startWithEditor("[main]\r\nshow_1=1\r\nshow_2=1\r\nshow_3=1\r\nname_2=二\r\n"
                    "[t2]\r\nt2_now_1=1\r\nt2_name_1=a\r\nt2_path_1=/bin/a\r\n");
    auto* tabs = find<QTabWidget>(u"PageControl1"_s);
    tabs->setCurrentIndex(1);
    // The first delete is answered No, the second Yes.
    fake.dialogs.yesNoAnswers = {false, true};
    click(u"SpeedButton102"_s);
    // After No the group stays.
    EXPECT_TRUE(tabs->isTabVisible(1));
    click(u"SpeedButton102"_s);
    EXPECT_EQ(fake.dialogs.calls.back().text, u"确定删除此分组及组内全部信息吗？"_s);
    // A deleted group's tab is hidden and its title falls back to the group number.
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_EQ(tabs->tabText(1), u"2"_s);
    // Deleting a group also empties its slots and their icons.
    EXPECT_EQ(text(u"Button21"_s), u"+"_s);
    EXPECT_EQ(captionColour(u"Button21"_s), QColor(Qt::black));
    EXPECT_FALSE(shown(u"Image11"_s));

    // The new group takes the freed number 2 at tab index 1 instead of being appended.
    fake.dialogs.inputAnswers = {u"新组"_s};
    click(u"SpeedButton101"_s);
    EXPECT_EQ(fake.dialogs.calls.back().text, u"输入新建分组名       "_s);
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_EQ(tabs->tabText(1), u"新组"_s);
    EXPECT_EQ(text(u"Button21"_s), u"+"_s);

    // Renaming asks with an empty prompt; cancelling keeps the title.
    tabs->setCurrentIndex(2);
    click(u"SpeedButton103"_s);
    EXPECT_EQ(fake.dialogs.calls.back().text, u"修改标题       "_s);
    EXPECT_EQ(tabs->tabText(2), u"0"_s);   // shown without a stored title
    fake.dialogs.inputAnswers = {u" 新组 "_s};
    click(u"SpeedButton103"_s);
    // The new title is used as typed, spaces included.
    EXPECT_EQ(tabs->tabText(2), u" 新组 "_s);

    closeWindow();
    EXPECT_TRUE(saved().contains("name_2=新组\r\n"));
    // The deleted group's slot is saved empty, so its old path is gone from data.ini.
    EXPECT_TRUE(saved().contains("t2_now_1=0\r\n"));
    EXPECT_TRUE(saved().contains("t2_path_1=\r\n"));
}

TEST_F(LaunchGroupsTest, GroupLimitsMessagesAndNoGroupPanels) {
    // Five program groups, the limit, and only web group 3.
    startWithEditor("[main]\r\nshow_1=1\r\nshow_2=1\r\nshow_3=1\r\nshow_4=1\r\nshow_5=1\r\nweb_show_3=1\r\n");
    click(u"SpeedButton101"_s);
    // At the limit, adding a program group shows a message instead of a prompt.
    EXPECT_EQ(fake.dialogs.calls.back().text, u"目前版本只支持5个程序/文件分组！"_s);

    find<QTabWidget>(u"PageControl2"_s)->setCurrentIndex(1);
    fake.dialogs.yesNoAnswers = {true};
    // Deletes the only web group, which hides its tabs and shows the panel for having no web
    // group.
    click(u"SpeedButton102"_s);
    EXPECT_FALSE(shown(u"PageControl4"_s));
    EXPECT_TRUE(shown(u"FlatPanel7"_s));
    click(u"SpeedButton102"_s);
    // With no web group, delete and rename only show messages.
    EXPECT_EQ(fake.dialogs.calls.back().text, u"已经没有可删除的分组！"_s);
    click(u"SpeedButton103"_s);
    EXPECT_EQ(fake.dialogs.calls.back().text, u"已经没有可修改的分组！"_s);
    click(u"SpeedButton101"_s);   // cancelled title: still no group
    EXPECT_TRUE(shown(u"FlatPanel7"_s));
    fake.dialogs.inputAnswers = {u"站"_s};
    // A named new group brings the tabs back; it takes web number 1, while tab 2 keeps its default
    // title.
    click(u"SpeedButton101"_s);
    EXPECT_TRUE(shown(u"PageControl4"_s));
    EXPECT_FALSE(shown(u"FlatPanel7"_s));
    EXPECT_TRUE(find<QTabWidget>(u"PageControl4"_s)->isTabVisible(0));
    EXPECT_EQ(find<QTabWidget>(u"PageControl4"_s)->tabText(2), u"web3"_s);

    // The other pages leave the group buttons without effect.
    const auto callsBefore = fake.dialogs.calls.size();
    find<QTabWidget>(u"PageControl2"_s)->setCurrentIndex(2);
    // On this page no group button opens any dialog.
    for (const QString& button : {u"SpeedButton101"_s, u"SpeedButton102"_s, u"SpeedButton103"_s}) click(button);
    EXPECT_EQ(fake.dialogs.calls.size(), callsBefore);
}

TEST_F(LaunchGroupsTest, DropsFillOnlyEmptySlots) {
    // Slot 2 of group 1 is already filled.
    startWithEditor(kTwoGroups + "[t1]\r\nt1_now_2=1\r\nt1_name_2=full\r\nt1_path_2=/bin/full\r\n");
    const QString file = fake.paths.appDir() + u"notes.txt"_s;
    // Builds a heap mime data object holding one local file URL; `drop` deletes it.
    auto files = [](const QString& path) {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path)});
        return data;
    };
    drop(u"Button2"_s, files(file));
    // A drop on a filled slot asks nothing and changes nothing.
    EXPECT_TRUE(fake.dialogs.calls.isEmpty());
    EXPECT_EQ(text(u"Button2"_s), u"full"_s);
    drop(u"Button1"_s, files(file));
    // A drop on an empty slot skips the file dialog and asks only for the name.
    EXPECT_EQ(prompts(), QStringList{u"input:文件名称   "_s});
    EXPECT_EQ(text(u"Button1"_s), u"notes.txt"_s);
    EXPECT_TRUE(QFile::exists(iconPath(u"1.1.bmp"_s)));
    click(u"Button1"_s);
    EXPECT_EQ(fake.shell.opened.at(0), file);

    auto* link = new QMimeData;
    link->setUrls({QUrl(u"https://www.example.com/x"_s)});
    fake.dialogs.inputAnswers = {u"例子"_s};
    find<QTabWidget>(u"PageControl2"_s)->setCurrentIndex(1);
    // Dropping a link on an empty web slot skips the address prompt.
    drop(u"Button101"_s, link);
    EXPECT_EQ(fake.dialogs.calls.back().text, u"网站名称    "_s);
    EXPECT_EQ(text(u"Button101"_s), u"例子"_s);
    click(u"Button101"_s);
    // The dropped URL is launched as given.
    EXPECT_EQ(fake.shell.opened.at(1), u"https://www.example.com/x"_s);
}

// The installed applications of the fake desktop.
const QList<Application> kInstalled{
    {u"/apps/firefox-esr.desktop"_s, u"Firefox ESR"_s, u"网页浏览器"_s, {u"Internet"_s}, u"firefox-esr"_s},
    {u"/apps/wechat.desktop"_s, u"微信"_s, {}, {}, u"wechat"_s},
    {u"/apps/org.gnome.Calculator.desktop"_s, u"计算器"_s, u"计算器"_s, {}, u"gnome-calculator"_s},
};

TEST_F(LaunchGroupsTest, ChooserListsTheApplicationsAndFillsTheSlotWithTheOneFound) {
    fake.applications.list = kInstalled;
    startWithEditor(kTwoGroups);
    click(u"Button23"_s);
    // An empty slot with installed applications opens the chooser without any dialog.
    EXPECT_TRUE(fake.dialogs.calls.isEmpty());
    QStringList all = listed();
    // Sorted, because only the set of entries is checked, not the listing order.
    all.sort();
    EXPECT_EQ(all, (QStringList{u"Firefox ESR"_s, u"微信"_s, u"计算器"_s}));
    auto* view = chooser()->findChild<QListView*>(u"applications"_s);
    // Rows carry an icon as decoration.
    EXPECT_FALSE(view->model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().isNull());

    // The filter finds names that do not contain the typed letters as written: "wx" matches 微信.
    typeFilter(u"wx"_s);
    EXPECT_EQ(listed(), QStringList{u"微信"_s});
    typeFilter(u"没有这个"_s);
    EXPECT_TRUE(listed().isEmpty());
    // When nothing matches, the list is empty and the status label stays visible.
    EXPECT_FALSE(chooser()->findChild<QLabel*>(u"status"_s)->isHidden());
    typeFilter(u"wx"_s);
    // Return in the filter field accepts the single remaining match.
    QTest::keyClick(chooser()->findChild<QLineEdit*>(u"filter"_s), Qt::Key_Return);

    // The name prompt offers the application's name; an empty answer takes it.
    ASSERT_EQ(prompts(), QStringList{u"input:文件名称   "_s});
    // The application's name is offered as the default; with no answer queued, the slot takes it.
    EXPECT_EQ(fake.dialogs.calls[0].defaultText, u"微信"_s);
    EXPECT_EQ(text(u"Button23"_s), u"微信"_s);
    EXPECT_TRUE(QFile::exists(iconPath(u"2.3.bmp"_s)));
    // The icon is requested for the desktop entry's path.
    EXPECT_EQ(fake.icons.requested.last(), u"/apps/wechat.desktop"_s);
    EXPECT_TRUE(shown(u"Image13"_s) && shown(u"SpeedButton23"_s) && shown(u"SpeedButton33"_s));
    click(u"Button23"_s);
    // Launching opens the desktop entry file.
    EXPECT_EQ(fake.shell.opened, QStringList{u"/apps/wechat.desktop"_s});
    closeWindow();
    for (const QByteArray line : {"t2_now_3=1\r\n", "t2_name_3=微信\r\n", "t2_path_3=/apps/wechat.desktop\r\n"})
        EXPECT_TRUE(saved().contains(line)) << line.constData();
}

TEST_F(LaunchGroupsTest, ChooserTakesAFileOrAFolderInstead) {
    fake.applications.list = kInstalled;
    startWithEditor(kTwoGroups);
    const struct {
        QString button, way;
        std::optional<QString> chosen;
        QString offered, caption;   // the name prompt's default text; the slot's caption
    } cases[] = {
        // A desktop entry chosen as a file is named as the menu names it.
        {u"Button1"_s, u"browseFile"_s, u"/apps/org.gnome.Calculator.desktop"_s, u"计算器"_s, u"计算器"_s},
        {u"Button2"_s, u"chooseFolder"_s, u"/home/u/文档"_s, {}, u"文档"_s},
        {u"Button3"_s, u"chooseFolder"_s, u"/"_s, {}, u"/"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen->toStdString());
        // Cleared, so each case has three calls: the cancelled dialog, the accepted one and the
        // name prompt.
        fake.dialogs.calls.clear();
        click(c.button);
        ApplicationChooser* open = chooser();
        // A cancelled file or folder dialog leaves the chooser open.
        clickIn(open, c.way);
        EXPECT_TRUE(open->isVisible());
        (c.way == u"browseFile"_s ? fake.dialogs.openFileAnswers : fake.dialogs.openFolderAnswers) = {c.chosen};
        clickIn(open, c.way);
        EXPECT_FALSE(open->isVisible());
        ASSERT_EQ(fake.dialogs.calls.size(), 3);
        // The file or folder dialog is owned by the chooser.
        EXPECT_EQ(fake.dialogs.calls[1].owner, open);
        // A desktop entry offers its menu name; a folder offers nothing, and its caption becomes
        // the last path part, or "/" for the root.
        EXPECT_EQ(fake.dialogs.calls[2].defaultText, c.offered);
        EXPECT_EQ(text(c.button), c.caption);
        click(c.button);
        EXPECT_EQ(fake.shell.opened.last(), *c.chosen);
    }

    // Cancel changes nothing, also before the list has come: it then comes to nothing.
    const qsizetype calls = fake.dialogs.calls.size();
    click(u"Button4"_s);
    // Cancel in the button box closes the chooser without asking anything.
    chooser()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    click(u"Button4"_s);
    // `openChooser` does not wait for the listing, so this catches the chooser before the list
    // arrives.
    QPointer<ApplicationChooser> early = openChooser();
    early->reject();
    // Flushes deferred deletes; the null QPointer shows that the rejected chooser was deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(early.isNull());
    // Lets the late listing arrive with no chooser left to use it.
    QCoreApplication::processEvents();
    EXPECT_EQ(text(u"Button4"_s), u"+"_s);
    EXPECT_EQ(fake.dialogs.calls.size(), calls);
}

TEST_F(LaunchGroupsTest, SlotMenuChoosesAnotherApplicationKeepingTheColour) {
    fake.applications.list = kInstalled;
    startWithEditor(kTwoGroups + "[t1]\r\nt1_now_1=1\r\nt1_name_1=旧的\r\nt1_path_1=/bin/old\r\nt1_color_1=clRed\r\n");
    auto* button = find(u"Button1"_s);
    const QPoint at = button->rect().center();
    // Opens the slot's context menu as the menu key would.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, button->mapToGlobal(at));
    QCoreApplication::sendEvent(button, &menuKey);
    find<QAction>(u"chooseProgram"_s)->trigger();
    typeFilter(u"浏览器"_s);
    EXPECT_EQ(listed(), QStringList{u"Firefox ESR"_s});
    fake.dialogs.inputAnswers = {u"火狐"_s};
    // OK accepts the selected entry, the only one left after filtering.
    chooser()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(text(u"Button1"_s), u"火狐"_s);
    // Choosing another application keeps the slot's colour.
    EXPECT_EQ(captionColour(u"Button1"_s), QColor(Qt::red));
    closeWindow();
    for (const QByteArray line : {"t1_name_1=火狐\r\n", "t1_path_1=/apps/firefox-esr.desktop\r\n", "t1_color_1=clRed\r\n"})
        EXPECT_TRUE(saved().contains(line)) << line.constData();
}

// Checks the order of the grid's sixteen cells, the colour each one shows and the text each one is
// saved as.
TEST(ColorGrid, OffersTheSixteenColoursInOrder) {
    // Red, green, blue of each cell, and the colour text a caption in it is saved as.
    const struct {
        int r, g, b;
        QString text;
    } cells[] = {
        {0, 0, 0, u"clBlack"_s},        {64, 0, 0, u"$00000040"_s},   {128, 0, 0, u"clMaroon"_s},
        {128, 64, 64, u"$00404080"_s},  {255, 0, 0, u"clRed"_s},      {255, 128, 128, u"$008080FF"_s},
        {128, 128, 0, u"clOlive"_s},    {128, 64, 0, u"$00004080"_s}, {255, 128, 0, u"$000080FF"_s},
        {255, 128, 64, u"$004080FF"_s}, {255, 255, 0, u"clYellow"_s}, {255, 255, 128, u"$0080FFFF"_s},
        {128, 128, 64, u"$00408080"_s}, {0, 64, 0, u"$00004000"_s},   {0, 128, 0, u"clGreen"_s},
        {0, 255, 0, u"clLime"_s},
    };
    // The grid has exactly as many cells as the table.
    ASSERT_EQ(ColorGrid::kCells.size(), std::size(cells));
    for (size_t i = 0; i < std::size(cells); ++i) {
        SCOPED_TRACE(i + 1);
        // Resolved against a default palette; both named colours and $-form colours must come out
        // as the listed RGB values.
        const QColor shown = ColorText::displayColor(ColorGrid::kCells[i], QPalette());
        EXPECT_EQ(shown, QColor(cells[i].r, cells[i].g, cells[i].b));
        // Named colours are saved by name; the others use the $-form text the table pairs with
        // them.
        EXPECT_EQ(ColorText::fromColor(ColorGrid::kCells[i]), cells[i].text);
    }
}
