// The tool launchers of the "辅助" page, the tray menu and the clock, and the system
// programs found on a stand-in PATH, all on the fake shell.
#include "support/window_fixture.h"
#include "tools/system_programs.h"
#include "tools/system_programs_sheet.h"

#include <QRegion>
#include <QTest>

namespace {

// Clicks the button, tray item or label of that name.
void activate(MainWindow& window, const QString& control) {
    // An action is tried first, then a button, and only then a mouse click on the widget ::control
    // returns. That last path serves the clock label "time".
    if (auto* item = window.findChild<QAction*>(control))
        item->trigger();
    else if (auto* button = window.findChild<QAbstractButton*>(control))
        button->click();
    else
        QTest::mouseClick(::control(window, control), Qt::LeftButton);
}

// The folder holds Chinese characters, spaces and parentheses, so each expected path is the folder
// and the tool path joined unchanged.
TEST_F(MainWindowTest, EveryEntryPointStartsItsToolInTheFolderOfTools) {
    const QString folder = u"/opt/凡特睿 绿色版 (1)/"_s;
    fake.paths.lib = folder;
    start();
    const QString notepad = u"tools/jishiben/记事本"_s, cleanUp = u"tools/clear/clear"_s,
                  calendar = u"tools/date/万年历"_s, lock = u"tools/screensavers lock/screensavers lock"_s;
    // The calendar, a program of its own, goes to the desktop; the scripts run as tools.
    const struct {
        // script is true when the launch must reach fake.shell.tools, and false when it must reach
        // fake.shell.opened.
        QString control, tool;
        bool script;
    } cases[] = {
        {u"SpeedButton167"_s, notepad, true}, {u"N12"_s, notepad, true},
        {u"SpeedButton168"_s, cleanUp, true}, {u"N13"_s, cleanUp, true},
        {u"SpeedButton169"_s, calendar, false}, {u"N14"_s, calendar, false},
        {u"time"_s, calendar, false},
        {u"SpeedButton170"_s, lock, true}, {u"N19"_s, lock, true},
    };
    // Both lists are emptied before each control, so each case sees only its own launch.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control.toStdString());
        fake.shell.opened.clear();
        fake.shell.tools.clear();
        activate(*window, c.control);
        // Exactly one entry is expected in the chosen list, and the other list must stay empty.
        EXPECT_EQ(c.script ? fake.shell.tools : fake.shell.opened, QStringList{folder + c.tool});
        EXPECT_TRUE((c.script ? fake.shell.opened : fake.shell.tools).isEmpty());
    }
    // None of the nine launches may raise a dialog.
    EXPECT_TRUE(fake.dialogs.calls.isEmpty());
}

TEST_F(MainWindowTest, AToolThatCannotRunSaysWhyInABox) {
    start();
    const struct {
        QString control, name;
    } cases[] = {{u"SpeedButton167"_s, u"记事本"_s}, {u"N13"_s, u"清理系统"_s}, {u"SpeedButton170"_s, u"屏保锁"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control.toStdString());
        fake.dialogs.calls.clear();
        // The expected message is the tool's own name, then "无法运行：", a line break and this failure
        // text.
        fake.shell.toolFailure = u"未找到终端程序，请安装 xterm 或桌面自带的终端"_s;
        activate(*window, c.control);
        ASSERT_EQ(fake.dialogs.kinds(), QStringList{u"message"_s});
        EXPECT_EQ(fake.dialogs.calls[0].caption, u"提示"_s);
        EXPECT_EQ(fake.dialogs.calls[0].text, c.name + u"无法运行：\n"_s + *fake.shell.toolFailure);
        EXPECT_EQ(fake.dialogs.calls[0].owner, window);

        // A tool that fails without a word still says that it failed.
        fake.shell.toolFailure = QString();
        activate(*window, c.control);
        // Only the prefix is checked, so the words after it may change.
        EXPECT_TRUE(fake.dialogs.calls.last().text.startsWith(c.name + u"无法运行"_s));
    }
}

TEST_F(MainWindowTest, ToolButtonsSitTwoInARowWithTheirPictures) {
    start();
    // "记事本" and "万年历" above, "屏保锁" and "清理系统" below.
    const QString rows[2][2] = {{u"SpeedButton167"_s, u"SpeedButton169"_s},
                                {u"SpeedButton170"_s, u"SpeedButton168"_s}};
    // Each button's geometry is added here, so any later button that overlaps an earlier one fails
    // the intersect check.
    QRegion covered;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            auto* button = find<QToolButton>(rows[row][column]);
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_FALSE(button->icon().isNull());
            EXPECT_EQ(button->parentWidget()->objectName(), u"FlatGroupBox7"_s);
            EXPECT_TRUE(button->parentWidget()->rect().contains(button->geometry()));
            EXPECT_FALSE(covered.intersects(button->geometry()));
            covered += button->geometry();
            // A button shares its y with the first button of its row and its x with the first of
            // its column. The two checks after the loop then fix the order of the rows and
            // columns.
            EXPECT_EQ(button->y(), find(rows[row][0])->y());
            EXPECT_EQ(button->x(), find(rows[0][column])->x());
        }
    EXPECT_LT(find(rows[0][0])->x(), find(rows[0][1])->x());
    EXPECT_LT(find(rows[0][0])->y(), find(rows[1][0])->y());
}

// A folder standing in for PATH, holding empty programs of the names asked for.
class ProgramFolder : public testing::Test {
protected:
    // Each name becomes a shell script that only its owner can read, write and execute.
    void install(const QStringList& names) {
        for (const QString& name : names) {
            writeFile(path(name), "#!/bin/sh\n");
            QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    QString path(const QString& name) const { return dir.path() + u'/' + name; }
    // This maps a button name to its position in systemPrograms(). An unknown name records a
    // failure and returns 0, so the case goes on against entry 0 instead of indexing out of range.
    static int indexOf(const QString& name) {
        for (int i = 0; i < kSystemProgramCount; ++i)
            if (systemPrograms()[i].name == name) return i;
        ADD_FAILURE() << "no system program " << name.toStdString();
        return 0;
    }
    QTemporaryDir dir;
};

TEST_F(ProgramFolder, EachButtonTakesTheFirstInstalledCandidate) {
    const struct {
        const char* what;
        QStringList installed;
        QString button;
        QStringList command;  // program then arguments, "<dir>" standing for the folder
    } cases[] = {
        {"nothing installed", {}, u"SpeedButton110"_s, {}},
        {"preferred of two", {u"kcalc"_s, u"gnome-calculator"_s}, u"SpeedButton110"_s, {u"<dir>/gnome-calculator"_s}},
        {"only a later one", {u"xcalc"_s}, u"SpeedButton110"_s, {u"<dir>/xcalc"_s}},
        {"with its arguments", {u"gnome-system-monitor"_s}, u"SpeedButton129"_s,
         {u"<dir>/gnome-system-monitor"_s, u"--show-resources-tab"_s}},
        {"terminal program in a terminal", {u"top"_s, u"xterm"_s}, u"SpeedButton127"_s,
         {u"<dir>/xterm"_s, u"-e"_s, u"<dir>/top"_s}},
        {"terminal program without a terminal", {u"top"_s}, u"SpeedButton127"_s, {}},
        {"first terminal of the list", {u"top"_s, u"xterm"_s, u"gnome-terminal"_s}, u"SpeedButton127"_s,
         {u"<dir>/gnome-terminal"_s, u"--"_s, u"<dir>/top"_s}},
        {"graphical before terminal", {u"alsamixer"_s, u"xterm"_s, u"pavucontrol"_s}, u"SpeedButton140"_s,
         {u"<dir>/pavucontrol"_s}},
        {"a terminal alone", {u"konsole"_s, u"xterm"_s}, u"SpeedButton111"_s, {u"<dir>/konsole"_s}},
        {"settings panel", {u"gnome-control-center"_s}, u"SpeedButton145"_s,
         {u"<dir>/gnome-control-center"_s, u"datetime"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied between cases, so programs from one case never serve the next.
        for (const QString& old : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(path(old));
        install(c.installed);
        const auto found = findSystemPrograms({dir.path()})[indexOf(c.button)];
        // No candidate found gives an empty command. That is what the "nothing installed" and
        // "without a terminal" cases expect.
        QStringList command = found ? QStringList{found->program} + found->arguments : QStringList{};
        // "<dir>" is replaced by the temporary folder's path before comparing.
        EXPECT_EQ(command, QStringList(c.command).replaceInStrings(u"<dir>"_s, dir.path()));
    }
}

TEST_F(ProgramFolder, SheetLooksUpOnceAndDisablesWhatNothingServes) {
    install({u"gnome-calculator"_s, u"xterm"_s});
    FakeShell shell;
    SystemProgramsSheet sheet(shell, {dir.path()});
    sheet.show();
    auto* calculator = sheet.findChild<QToolButton*>(u"SpeedButton110"_s);
    auto* registry = sheet.findChild<QToolButton*>(u"SpeedButton112"_s);
    auto* terminal = sheet.findChild<QToolButton*>(u"SpeedButton111"_s);
    // All three are asserted to exist before any is dereferenced below.
    ASSERT_TRUE(calculator && registry && terminal);
    EXPECT_TRUE(calculator->isEnabled());
    EXPECT_EQ(calculator->toolTip(), u"gnome-calculator"_s);
    EXPECT_FALSE(registry->isEnabled());
    EXPECT_TRUE(registry->isVisible());
    // A disabled button stays visible, and its tooltip lists the candidates one per line under the
    // header.
    EXPECT_EQ(registry->toolTip(), u"未找到可用的程序，请安装其中之一：\ndconf-editor"_s);
    auto* telnet = sheet.findChild<QToolButton*>(u"SpeedButton134"_s);
    EXPECT_FALSE(telnet->isEnabled());
    // Candidates that need a terminal carry the "（在终端中运行）" mark in the list.
    EXPECT_EQ(telnet->toolTip(), u"未找到可用的程序，请安装其中之一：\ntelnet（在终端中运行）\nputty"_s);

    // What is installed later, or removed, changes nothing until the next start.
    QFile::remove(path(u"gnome-calculator"_s));
    // dconf-editor now exists and gnome-calculator is gone. After a hide and a show, the registry
    // button must still be disabled.
    install({u"dconf-editor"_s});
    sheet.hide();
    sheet.show();
    EXPECT_FALSE(registry->isEnabled());
    calculator->click();
    terminal->click();
    registry->click();
    // The disabled registry button starts nothing, so only two launches happen. The calculator
    // still starts from the path found when the sheet was built.
    ASSERT_EQ(shell.started.size(), 2);
    EXPECT_EQ(shell.started[0].program, path(u"gnome-calculator"_s));
    EXPECT_EQ(shell.started[0].arguments, QStringList());
    // Programs are started in the home folder.
    EXPECT_EQ(shell.started[0].folder, QDir::homePath());
    EXPECT_EQ(shell.started[1].program, path(u"xterm"_s));
    EXPECT_EQ(shell.started[1].arguments, QStringList());
    // Nothing goes through the shell's opened list.
    EXPECT_TRUE(shell.opened.isEmpty());
}

TEST_F(ProgramFolder, SheetHasTwoColumnsOfFourteenInTableOrder) {
    FakeShell shell;
    SystemProgramsSheet sheet(shell, {dir.path()});
    QList<QToolButton*> buttons;
    for (const SystemProgram& entry : systemPrograms()) {
        auto* button = sheet.findChild<QToolButton*>(entry.name);
        ASSERT_TRUE(button) << entry.name.toStdString();
        EXPECT_EQ(button->text(), entry.caption);
        EXPECT_FALSE(entry.candidates.isEmpty()) << entry.name.toStdString();
        buttons << button;
    }
    // The left column from the top, then the right one; no two buttons overlap.
    for (int i = 0; i < kSystemProgramCount; ++i) {
        SCOPED_TRACE(buttons[i]->text().toStdString());
        // Entries 0 to 13 form the left column and 14 onward the right one. row is the position
        // within the column.
        const int row = i % 14;
        // Every button lines up with the head of its column: buttons[0] on the left, buttons[14]
        // on the right.
        EXPECT_EQ(buttons[i]->x(), buttons[i < 14 ? 0 : 14]->x());
        EXPECT_EQ(buttons[i]->y(), buttons[row]->y());
        if (row > 0) {
            // Each button starts strictly below the previous one's bottom edge, which keeps the
            // table order and rules out overlap.
            EXPECT_GT(buttons[i]->y(), buttons[i - 1]->geometry().bottom());
        }
    }
    // The right column starts past the right edge of the left column.
    EXPECT_GT(buttons[14]->x(), buttons[0]->geometry().right());
}

} // namespace
