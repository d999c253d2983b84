// Starting at login: the XDG autostart entry written, read back as the desktop reads it,
// switched off by the desktop's own settings, replaced where it is a link, and removed.

#include "core/app_error.h"
#include "platform/desktop_entry.h"
#include "platform/xdg_autostart.h"
#include "support/fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// config() is the configuration folder handed to XdgAutostart, which keeps its entry in autostart/
// beneath it under the application ID's name.
class AutostartTest : public testing::Test {
protected:
    QString config() const { return home.path() + u"/config/"_s; }
    QString entry() const { return config() + u"autostart/io.github.vantrel.Vantrel.desktop"_s; }
    // Needed only by tests that write the entry themselves; the first test never calls it, so
    // setEnabled(true) must create the folder on its own.
    void makeFolder() { QDir().mkpath(config() + u"autostart"_s); }

    QTemporaryDir home;
};

} // namespace

TEST_F(AutostartTest, OnWritesAnEntryThatStartsThisProgramOffRemovesIt) {
    // The second path holds spaces, quotes, $, a backquote, %, a backslash and non-ASCII text.
    // desktopExecArguments must give it back as one argument, so the Exec line has to quote and
    // escape every one of them.
    const QString programs[] = {u"/usr/bin/vantrel"_s,
                                home.path() + u"/凡特睿 绿色版/\"it's\" $HOME `x` 100% \\ vantrel"_s};
    for (const QString& program : programs) {
        SCOPED_TRACE(program.toStdString());
        XdgAutostart autostart(config(), program);
        EXPECT_EQ(autostart.entryFile(), entry());
        // No entry yet, so it reads as off.
        EXPECT_FALSE(autostart.enabled());

        autostart.setEnabled(true);
        EXPECT_TRUE(autostart.enabled());
        const std::optional<DesktopEntry> written = readDesktopEntry(entry());
        ASSERT_TRUE(written);
        EXPECT_EQ(desktopExecArguments(written->exec), QStringList{program});
        EXPECT_EQ(written->name, u"Vantrel"_s);
        EXPECT_EQ(written->icon, u"io.github.vantrel.Vantrel"_s);
        EXPECT_TRUE(readFile(entry()).contains("Name[zh_CN]=凡特睿\n"));
        // Exactly one file, hidden ones counted, so no temporary file is left beside the entry.
        EXPECT_EQ(QDir(config() + u"autostart"_s).entryList(QDir::Files | QDir::Hidden).size(), 1);

        autostart.setEnabled(false);
        EXPECT_FALSE(QFileInfo::exists(entry()));
        EXPECT_FALSE(autostart.enabled());
        // Removing an entry that is already gone raises no error.
        autostart.setEnabled(false);   // nothing left to remove
    }
}

// enabled() reads the file on each call rather than keeping a state, since the same object follows
// every rewrite below. Hidden=true and X-GNOME-Autostart-enabled=false switch it off, =true on
// again; no Exec or more than 70000 bytes reads as no entry.
TEST_F(AutostartTest, TheStateIsReadFromTheEntryAsTheDesktopLeftIt) {
    const struct {
        const char* what;
        QByteArray text;
        bool enabled;
    } cases[] = {
        {"written by the desktop's settings", "[Desktop Entry]\nType=Application\nExec=vantrel\n", true},
        {"switched off: Hidden", "[Desktop Entry]\nType=Application\nExec=vantrel\nHidden=true\n", false},
        {"switched off by GNOME", "[Desktop Entry]\nType=Application\nExec=vantrel\nX-GNOME-Autostart-enabled=false\n",
         false},
        {"switched on again by GNOME", "[Desktop Entry]\nType=Application\nExec=vantrel\nX-GNOME-Autostart-enabled=true\n",
         true},
        {"starting nothing", "[Desktop Entry]\nType=Application\n", false},
        {"too large to be an entry", "[Desktop Entry]\nType=Application\nExec=vantrel\n#" + QByteArray(70000, 'x'),
         false},
    };
    makeFolder();
    XdgAutostart autostart(config(), u"/usr/bin/vantrel"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(entry(), c.text);
        EXPECT_EQ(autostart.enabled(), c.enabled);
    }
    // Switched on from the program, an entry the desktop switched off starts again.
    autostart.setEnabled(true);
    // The last case left an oversized file; setEnabled(true) replaces it with an entry that reads
    // as on.
    EXPECT_TRUE(autostart.enabled());

    // What is no regular file is no entry, and reading it does not wait.
    QFile::remove(entry());
    ASSERT_EQ(::mkfifo(QFile::encodeName(entry()).constData(), 0600), 0);
    // A pipe at the entry's path reads as off, and the call returns without waiting for a writer.
    EXPECT_FALSE(autostart.enabled());
    autostart.setEnabled(false);
    // exists() follows links, so isSymLink() also rules out a dangling link left at the path.
    EXPECT_FALSE(QFileInfo(entry()).exists() || QFileInfo(entry()).isSymLink());
}

// Through the link, the shared file reads as on. Switching on replaces the link with a regular
// file of its own, and switching off removes only the link; the shared file keeps its bytes both
// times.
TEST_F(AutostartTest, AnEntryThatIsALinkIsReplacedOrRemovedNeverWrittenThrough) {
    makeFolder();
    const QString shared = home.path() + u"/vantrel.desktop"_s;
    const QByteArray original = "[Desktop Entry]\nType=Application\nExec=vantrel\n";
    writeFile(shared, original);
    ASSERT_TRUE(QFile::link(shared, entry()));
    XdgAutostart autostart(config(), u"/opt/vantrel/vantrel"_s);
    EXPECT_TRUE(autostart.enabled());

    autostart.setEnabled(true);
    EXPECT_FALSE(QFileInfo(entry()).isSymLink());
    EXPECT_EQ(readFile(shared), original);
    EXPECT_EQ(desktopExecArguments(readDesktopEntry(entry())->exec), QStringList{u"/opt/vantrel/vantrel"_s});

    QFile::remove(entry());
    ASSERT_TRUE(QFile::link(shared, entry()));
    autostart.setEnabled(false);
    EXPECT_FALSE(QFileInfo(entry()).isSymLink());
    EXPECT_EQ(readFile(shared), original);
}

TEST_F(AutostartTest, AFolderThatRefusesTheEntryRaisesTheWriteErrorAndLeavesItAsItWas) {
    makeFolder();
    const QByteArray before = "[Desktop Entry]\nType=Application\nExec=vantrel\nHidden=true\n";
    writeFile(entry(), before);
    // Makes the folder unwritable for the test's scope; effective() is false where permissions do
    // not bite, such as for root.
    WriteProtected refusing(config() + u"autostart"_s);
    if (!refusing.effective()) GTEST_SKIP() << "this file system cannot refuse the write";
    XdgAutostart autostart(config(), u"/usr/bin/vantrel"_s);
    // Both writing and removing need the folder, so each must raise the error naming the entry and
    // leave its bytes and the single file as they were.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        try {
            autostart.setEnabled(on);
            ADD_FAILURE() << "no error raised";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), u"Unable to write to "_s + entry());
        }
        EXPECT_EQ(readFile(entry()), before);
        EXPECT_EQ(QDir(config() + u"autostart"_s).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}
