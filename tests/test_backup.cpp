// Backup and restore on a temporary program folder and a temporary home: the questions,
// the messages, what lands on disk, sources the start would refuse, links, and copies
// that fail.

#include "core/app_error.h"
#include "platform/linux_system.h"
#include "store/backup.h"
#include "store/settings_file.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

// FakePaths provides a temporary program folder (dir) and a temporary home; FakeDialogs records
// each box shown and answers yes/no questions from a queue.
class Backup : public testing::Test {
protected:
    QString data() const { return paths.dataFile(); }
    QString bak() const { return paths.backupFile(); }
    // The boxes shown after the question, as "caption: text".
    QStringList messages() const {
        QStringList out;
        for (const FakeDialogs::Call& call : dialogs.calls)
            if (call.kind == u"message"_s) out << call.caption + u": "_s + call.text;
        return out;
    }
    // The answer is queued before the call so that its single question takes it; no parent window
    // is given.
    void backup(bool yes) {
        dialogs.yesNoAnswers.push_back(yes);
        backupData(dialogs, nullptr, paths);
    }
    // restored is set only when the data file has been replaced, which tells the caller a restart
    // is needed.
    void restore(bool yes) {
        dialogs.yesNoAnswers.push_back(yes);
        restoreData(dialogs, nullptr, paths, restored);
    }

    FakePaths paths;
    FakeDialogs dialogs;
    bool restored = false;
};

// Answering no leaves the question as the only box shown and copies nothing; answering yes copies
// and shows a success box naming the backup's path.
TEST_F(Backup, AsksFirstAndOnlyYesCopies) {
    writeFile(data(), "[set]\r\nskin=3\r\n");
    backup(false);
    ASSERT_EQ(dialogs.calls.size(), 1);
    EXPECT_EQ(dialogs.calls[0].kind, u"yesNo"_s);
    EXPECT_EQ(dialogs.calls[0].caption, u"备份"_s);
    EXPECT_EQ(dialogs.calls[0].text, u"请重启程序后再备份数据以防丢失!"_s);
    EXPECT_FALSE(QFile::exists(bak()));

    backup(true);
    EXPECT_EQ(readFile(bak()), "[set]\r\nskin=3\r\n");
    EXPECT_EQ(messages(), QStringList{u"提示: 备份成功!(数据已备份到"_s + bak() + u")"_s});
}

// The second data file is shorter, so the backup must replace the old one whole rather than write
// over its start. Only the backup may then lie in the home folder, with no temporary file.
TEST_F(Backup, TwoBackupsLeaveOnlyTheSecond) {
    writeFile(data(), "first, and longer than the second\r\n");
    backup(true);
    writeFile(data(), "second\r\n");
    backup(true);
    EXPECT_EQ(readFile(bak()), "second\r\n");
    EXPECT_EQ(QDir(paths.home.path()).entryList(QDir::Files), QStringList{QFileInfo(bak()).fileName()});
}

// A backup without a data file only says so. A folder at the backup's path counts as no backup, so
// the restore leaves the data file and the flag alone.
TEST_F(Backup, MissingFilesAreNamedAndNothingIsCopied) {
    // Before the first close there is no data file; a folder by the backup's name is no backup.
    backup(true);
    EXPECT_FALSE(QFile::exists(bak()));
    QDir().mkdir(bak());
    writeFile(data(), "kept\r\n");
    restore(true);
    EXPECT_EQ(readFile(data()), "kept\r\n");
    EXPECT_FALSE(restored);
    EXPECT_EQ(messages(), (QStringList{u"提示: 没有找到数据文件!"_s, u"提示: 没有找到备份文件!请先备份!"_s}));
}

// Answering no to the restore question leaves the data file and the flag as they were.
TEST_F(Backup, RestoreCopiesTheBackupBackAndMarksTheRun) {
    writeFile(data(), "now\r\n");
    writeFile(bak(), "backed up\r\n");
    restore(false);
    EXPECT_EQ(dialogs.calls.last().caption, u"还原"_s);
    EXPECT_EQ(dialogs.calls.last().text, u"确定要还原数据吗?"_s);
    EXPECT_EQ(readFile(data()), "now\r\n");
    EXPECT_FALSE(restored);

    restore(true);
    EXPECT_EQ(readFile(data()), "backed up\r\n");
    EXPECT_TRUE(restored);
    EXPECT_EQ(messages(), QStringList{u"提示: 还原成功!请重启程序!"_s});
}

// Each case makes one folder or file unwritable. The copy must raise an error naming the target,
// leave the target's bytes unchanged and show no box after the question.
TEST_F(Backup, RefusedCopiesLeaveTheirTargetWholeAndSayWhy) {
    writeFile(data(), "data\r\n");
    writeFile(bak(), "old backup\r\n");
    struct Case {
        const char* what;
        QString protectedPath, target;
        bool isRestore;
    } cases[] = {
        {"backup into a home that refuses writes", paths.home.path(), bak(), false},
        {"restore into a program folder that refuses writes", paths.dir.path(), data(), true},
        {"restore over a read-only data file", data(), data(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = readFile(c.target);
        const WriteProtected guard(c.protectedPath);
        if (!guard.effective()) GTEST_SKIP() << "this file system cannot refuse the write";
        // Cleared per case so messages() sees only this case's boxes.
        dialogs.calls.clear();
        try {
            c.isRestore ? restore(true) : backup(true);
            ADD_FAILURE() << "the copy did not fail";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), u"Unable to write to "_s + c.target);
        }
        EXPECT_EQ(readFile(c.target), before);
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_FALSE(restored);
    }
}

// Each kind of source is tried as the data file for a backup and as the backup for a restore. The
// target holds "kept" beforehand and must still hold it, with a single box naming the source and
// the reason.
TEST_F(Backup, ASourceTheStartWouldRefuseIsNamedWithItsReasonAndNothingIsCopied) {
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        QString reason;
    } kinds[] = {
        {"saved as Unicode by a Windows editor",
         [](const QString& path) { writeFile(path, QByteArray("\xFF\xFE[\0s\0e\0t\0]\0", 10)); },
         u"它是 UTF-16 或 UTF-32 文本"_s},
        // Refused by its size alone: nothing of it is read.
        {"larger than the start reads",
         [](const QString& path) {
             QFile file(path);
             // resize makes a file one byte past the limit without writing any content, so only
             // its size can refuse it.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(SettingsFile::kMaxFileBytes + 1));
         },
         u"它大于 4 MiB"_s},
        {"a pipe", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         u"它不是普通文件"_s},
        // A regular file whose reading fails, for root too.
        {"unreadable", [](const QString& path) { ASSERT_TRUE(QFile::link(u"/proc/self/mem"_s, path)); },
         u"读取出错"_s},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        for (const bool isRestore : {true, false}) {
            SCOPED_TRACE(isRestore ? "restore" : "backup");
            // Removed each round so the pipe or link of an earlier kind does not stay at the next
            // path.
            QFile::remove(data());
            QFile::remove(bak());
            const QString source = isRestore ? bak() : data(), target = isRestore ? data() : bak();
            writeFile(target, "kept\r\n");
            kind.make(source);
            dialogs.calls.clear();
            isRestore ? restore(true) : backup(true);
            EXPECT_EQ(readFile(target), "kept\r\n");
            EXPECT_FALSE(restored);
            // value(0) gives an empty string when no box was shown, so the startsWith check fails
            // plainly instead of indexing past the end.
            const QString said = messages().value(0);
            EXPECT_EQ(messages().size(), 1);
            EXPECT_TRUE(said.startsWith((isRestore ? u"提示: 备份文件 %1 不能还原："_s : u"提示: 数据文件 %1 不能备份："_s)
                                            .arg(source) + kind.reason))
                << said.toStdString();
            if (isRestore) {
                EXPECT_TRUE(said.endsWith(u"。数据文件没有改动。"_s)) << said.toStdString();
            }
        }
    }
}

// The copy must read until end of file rather than trust the size reported, or it would copy
// nothing; the test is skipped where /proc/version does not report zero.
TEST_F(Backup, ASourceThatReportsNoSizeIsCopiedToItsEnd) {
    // Files of the kernel's own file systems say they hold nothing and still give their text.
    const QByteArray version = readFile(u"/proc/version"_s);
    if (version.isEmpty() || QFileInfo(u"/proc/version"_s).size() != 0)
        GTEST_SKIP() << "no /proc/version that reports no size";
    ASSERT_TRUE(QFile::link(u"/proc/version"_s, data()));
    backup(true);
    EXPECT_EQ(readFile(bak()), version);

    QFile::remove(bak());
    ASSERT_TRUE(QFile::link(u"/proc/version"_s, bak()));
    QFile::remove(data());
    restore(true);
    EXPECT_EQ(readFile(data()), version);
    EXPECT_TRUE(restored);
}

// The earlier backup name is read only while the new one is absent; once the new one exists it is
// preferred, and backups always go to the new name.
TEST_F(Backup, RestoreReadsTheEarlierBackupOnlyWhileThereIsNoNewOne) {
    const QString earlier = paths.earlierBackupFile();
    writeFile(earlier, "earlier\r\n");
    restore(true);
    EXPECT_EQ(readFile(data()), "earlier\r\n");
    EXPECT_TRUE(restored);

    writeFile(bak(), "new\r\n");
    restore(true);
    EXPECT_EQ(readFile(data()), "new\r\n");
    // A backup goes to the new name; the earlier one is left as it is.
    backup(true);
    EXPECT_EQ(readFile(earlier), "earlier\r\n");
}

// Links at the backup path are replaced by a regular file and their target is left untouched. The
// earlier backup's link is not touched, and a restore writes through the data file's link, so the
// link stays and mine.ini takes the backup's content.
TEST_F(Backup, LinksAtTheBackupAreReplacedAndTheDataFilesLinkIsKept) {
    const QString notes = paths.home.filePath(u"notes.txt"_s);
    const QString mine = paths.home.filePath(u"mine.ini"_s);
    writeFile(notes, "the user's notes\r\n");
    writeFile(mine, "[set]\r\nskin=4\r\n");
    ASSERT_TRUE(QFile::link(notes, bak()));
    ASSERT_TRUE(QFile::link(notes, paths.earlierBackupFile()));
    ASSERT_TRUE(QFile::link(mine, data()));

    backup(true);
    EXPECT_FALSE(QFileInfo(bak()).isSymLink());
    EXPECT_EQ(readFile(bak()), "[set]\r\nskin=4\r\n");
    EXPECT_TRUE(QFileInfo(paths.earlierBackupFile()).isSymLink());
    EXPECT_EQ(readFile(notes), "the user's notes\r\n");

    writeFile(bak(), "[set]\r\nskin=2\r\n");
    restore(true);
    EXPECT_EQ(QFileInfo(data()).symLinkTarget(), mine);
    EXPECT_EQ(readFile(mine), "[set]\r\nskin=2\r\n");
}

// ApplicationPaths takes its home from HOME, which is set to a temporary folder for the check and
// put back after it.
TEST(ApplicationPaths, TheBackupLiesInTheHomeFolderUnderTheProgramsName) {
    const QTemporaryDir home;
    const QByteArray before = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const ApplicationPaths paths;
    EXPECT_EQ(paths.backupFile(), home.filePath(u"vantrel-data.bak"_s));
    EXPECT_EQ(paths.earlierBackupFile(), home.filePath(u"data.bak"_s));
    qputenv("HOME", before);
}
