// SettingsFile (the INI data file) and the integer text it is read with.
#include "core/app_error.h"
#include "core/integer_text.h"
#include "store/settings_file.h"
#include "support/fixtures.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// ---- Integer text ----

TEST(IntegerText, ParsesDecimalAndDollarHexWithinThirtyTwoBits) {
    // A nullopt means the text is refused. Decimal may carry one sign and leading zeros. '$' hex
    // wraps into 32 bits, so $80000000 gives the lowest int and $FFFFFFFF gives -1. Blanks,
    // exponents, "0x" and non-ASCII digits are refused.
    const std::pair<QString, std::optional<qint32>> cases[] = {
        {u"0"_s, 0},
        {u"42"_s, 42},
        {u"+5"_s, 5},
        {u"-5"_s, -5},
        {u"007"_s, 7},
        {u"2147483647"_s, 2147483647},
        {u"-2147483648"_s, -2147483647 - 1},
        {u"2147483648"_s, std::nullopt},
        {u"-2147483649"_s, std::nullopt},
        {u"99999999999999999999999"_s, std::nullopt},
        {u"$50"_s, 80},
        {u"$ff"_s, 255},
        {u"$7FFFFFFF"_s, 2147483647},
        {u"$80000000"_s, -2147483647 - 1},
        {u"$FFFFFFFF"_s, -1},
        {u"$100000000"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"-"_s, std::nullopt},
        {u"+"_s, std::nullopt},
        {u"$"_s, std::nullopt},
        {u"--5"_s, std::nullopt},
        {u"$-5"_s, std::nullopt},
        {u" 5"_s, std::nullopt},
        {u"5 "_s, std::nullopt},
        {u"1e3"_s, std::nullopt},
        {u"0x10"_s, std::nullopt},
        {u"$1G"_s, std::nullopt},
        {u"\u0661\u0662"_s, std::nullopt},  // digits of another script
        {u"\uFF15"_s, std::nullopt},        // full-width 5
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(parseInteger(text), value);
    }
}

// toInteger returns the value or throws AppError with a message that quotes the text, including ""
// and out-of-range numbers such as 3000000000.
TEST(IntegerText, ToIntegerRaisesTheConversionMessage) {
    EXPECT_EQ(toInteger(u"-17"_s), -17);
    for (const QString& text : {u"abc"_s, u""_s, u"3000000000"_s}) {
        SCOPED_TRACE(text.toStdString());
        try {
            toInteger(text);
            ADD_FAILURE() << "no error raised";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), u"'%1' is not a valid integer value"_s.arg(text));
        }
    }
}

// ---- Settings file ----

class SettingsFileTest : public ::testing::Test {
protected:
    // Each test gets its own folder, and the file path is made inside it. dir is declared first,
    // so it exists before path is formed.
    QTemporaryDir dir;
    QString path = dir.filePath(u"data.ini"_s);
};

// Copies each byte unchanged, so the constants below hold raw encoded bytes rather than text.
QByteArray gbk(std::initializer_list<unsigned char> bytes) {
    QByteArray out;
    for (unsigned char b : bytes) out += char(b);
    return out;
}
const QByteArray kGbkWork = gbk({0xB9, 0xA4, 0xD7, 0xF7});   // 工作
const QByteArray kGbkSoft = gbk({0xC8, 0xED, 0xBC, 0xFE});   // 软件
const QByteArray kGbkYi = gbk({0x81, 0x5D});                 // 乚, its second byte is ']'

TEST_F(SettingsFileTest, ReadsValuesByTheProfileRules) {
    writeFile(path,
              "stray=1\r\n"
              "[set]\r\n"
              "toumingdu=abc\r\n"
              "hex=0x50\r\n"
              "upperhex=0X1f\r\n"
              "bare0x=0x\r\n"
              "dollar=$50\r\n"
              "negative=-12\r\n"
              "  spaced \t=  7  \r\n"
              "dup=first\r\n"
              "dup=second\r\n"
              "noequals\r\n"
              "  [ MAIN ]  \r\n"
              "NAME_1=\r\n"
              "name_2 =  padded title\t \r\n"
              "name_3=\"quoted\"\r\n"
              "name_4='single'\r\n"
              "name_5=\"mismatched'\r\n"
              "web_name1=\" inner blanks \"\r\n"
              "web_name2=a=b=c\r\n"
              "web_name3=\"\"\r\n"
              "once=\"\"x\"\"\r\n"
              "[main]\r\n"
              "late=1\r\n"
              "[Set]\r\n"
              "yincang=1\r\n");
    // The constructor reads the file once, and every read below answers from that load.
    SettingsFile file(path);

    struct IntCase {
        const char16_t *section, *key;
        qint32 fallback, expected;
    };
    // "abc" falls back to 255. Unlike parseInteger, reads accept "0x"/"0X" hex as well as '$', so
    // "0x50" gives 80, while "0x" alone falls back to 9. Section and key names ignore case, and
    // blanks around keys and values are trimmed.
    const IntCase integers[] = {
        {u"set", u"toumingdu", 255, 255},
        {u"set", u"hex", 0, 80},
        {u"set", u"upperhex", 0, 31},
        {u"set", u"bare0x", 9, 9},
        {u"set", u"dollar", 0, 80},
        {u"set", u"negative", 0, -12},
        {u"SET", u"SPACED", 0, 7},
        {u"set", u"yincang", 0, 0},   // only the first [set] counts
        {u"set", u"missing", 1, 1},
        {u"nosection", u"toumingdu", 3, 3},
        {u"", u"stray", 4, 4},        // lines before any section belong to none
    };
    for (const IntCase& c : integers) {
        SCOPED_TRACE(QStringView(c.key).toString().toStdString());
        EXPECT_EQ(file.readInteger(c.section, c.key, c.fallback), c.expected);
    }

    struct TextCase {
        const char16_t *section, *key, *expected;
    };
    // A value is everything after the first '='. One matching pair of outer quotes is removed, so
    // "\"\"x\"\"" keeps one pair and mismatched quotes stay. A repeated key or section keeps its
    // first occurrence, and a line without '=' is no key.
    const TextCase texts[] = {
        {u"main", u"name_1", u""},           // present but empty: not the default
        {u"main", u"name_9", u"0"},          // missing: the default
        {u"Main", u"Name_2", u"padded title"},
        {u"main", u"name_3", u"quoted"},
        {u"main", u"name_4", u"single"},
        {u"main", u"name_5", u"\"mismatched'"},
        {u"main", u"web_name1", u" inner blanks "},
        {u"main", u"web_name2", u"a=b=c"},
        {u"main", u"web_name3", u""},
        {u"main", u"once", u"\"x\""},
        {u"main", u"late", u"0"},
        {u"set", u"dup", u"first"},
        {u"set", u"noequals", u"0"},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(QStringView(c.key).toString().toStdString());
        EXPECT_EQ(file.readText(c.section, c.key, u"0"_s), QStringView(c.expected));
    }
}

// Values are cut at 2047 bytes. 2044 'p' plus a three-byte character ends at exactly 2047 and is
// kept. 2045 plus three would end at 2048, so the character and all that follows are dropped. The
// two-byte GB18030 cases work the same way at 2045 and 2046.
TEST_F(SettingsFileTest, CutsLongValuesAt2047BytesWithoutSplittingACharacter) {
    const QByteArray utf8Work = "\xE5\xB7\xA5";  // 工 in UTF-8, three bytes
    struct Case {
        const char* name;
        QByteArray value;
        QString expected;
    };
    const Case cases[] = {
        {"3000 ASCII bytes", QByteArray(3000, 'p'), QString(2047, u'p')},
        {"UTF-8, fits exactly", QByteArray(2044, 'p') + utf8Work, QString(2044, u'p') + u"工"_s},
        {"UTF-8, straddles", QByteArray(2045, 'p') + utf8Work + "tail", QString(2045, u'p')},
        {"GB18030, fits exactly", QByteArray(2045, 'p') + kGbkWork.first(2), QString(2045, u'p') + u"工"_s},
        {"GB18030, straddles", QByteArray(2046, 'p') + kGbkWork, QString(2046, u'p')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, "[t1]\r\nt1_path_1=" + c.value + "\r\n");
        SettingsFile file(path);
        EXPECT_EQ(file.readText(u"t1", u"t1_path_1", QString()), c.expected);
    }
}

// The line "[" followed by kGbkYi must stay plain text, or the bytes after it would fall outside
// [main].
TEST_F(SettingsFileTest, GbkFileReadsAndRoundTripsInItsOwnEncoding) {
    // A line whose bytes look like "[?]" is text, not a section: 乚 ends in ']'.
    const QByteArray original = "; " + kGbkSoft + "\r\n"
                                "[main]\r\n"
                                "[" + kGbkYi + "\r\n"
                                "name_1=" + kGbkWork + "\r\n"
                                "name_2=old\r\n";
    writeFile(path, original);
    SettingsFile file(path);
    EXPECT_EQ(file.readText(u"main", u"name_1", u"0"_s), u"工作"_s);

    // Writing back the value already there must leave every byte as it was, including the comment
    // and the odd line.
    file.writeText(u"main", u"name_1", u"工作"_s);
    file.commit();
    EXPECT_EQ(readFile(path), original);

    file.writeText(u"main", u"name_2", u"软件"_s);
    file.commit();
    // Only the changed line differs, and the new value is written in GBK like the rest of the
    // file.
    EXPECT_EQ(readFile(path), QByteArray(original).replace("name_2=old", "name_2=" + kGbkSoft));
}

// The byte-order mark, comments, blank lines, unknown keys and the padded, quoted line in [other]
// all survive a save that writes the same values.
TEST_F(SettingsFileTest, UnknownLinesSurviveWritingTheSameValuesByteForByte) {
    const QByteArray original = "\xEF\xBB\xBF[set]\r\n"
                                "toumingdu=200\r\n"
                                "unknown_key=keep me\r\n"
                                "; comment in set\r\n"
                                "\r\n"
                                "[other]\r\n"
                                "  foo = \"bar\" \r\n"
                                "no equals sign\r\n"
                                "[main]\r\n"
                                "name_1=\xE5\xB7\xA5\xE4\xBD\x9C\r\n"
                                "\r\n";
    writeFile(path, original);
    SettingsFile file(path);
    EXPECT_EQ(file.readInteger(u"set", u"toumingdu", 255), 200);
    file.writeInteger(u"set", u"toumingdu", 200);
    file.writeText(u"main", u"name_1", u"工作"_s);
    file.commit();
    EXPECT_EQ(readFile(path), original);
}

// Lone LF and lone CR each end a line, and the save always writes CRLF, adding one where the last
// line had none. "\n\r\n" is two line ends, so the blank line is kept.
TEST_F(SettingsFileTest, AcceptsAnyLineEndAndWritesCrLf) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"[set]\nskin=2\n", "[set]\r\nskin=2\r\n"},
        {"[set]\rskin=2\r", "[set]\r\nskin=2\r\n"},
        {"[set]\r\nskin=2", "[set]\r\nskin=2\r\n"},
        {"[set]\n\r\nskin=2\r\r", "[set]\r\n\r\nskin=2\r\n\r\n"},
    };
    for (const auto& [input, output] : cases) {
        SCOPED_TRACE(input.toStdString());
        writeFile(path, input);
        SettingsFile file(path);
        EXPECT_EQ(file.readInteger(u"set", u"skin", 1), 2);
        file.commit();
        EXPECT_EQ(readFile(path), output);
    }
}

// A replaced key keeps its own spelling, NAME_1. New keys go after the section's last non-blank
// line, ahead of trailing blank lines. A missing section is added at the end, and "[t1]" without a
// line end gets one.
TEST_F(SettingsFileTest, WritesReplaceInPlaceAndAddAtTheEndOfTheirSection) {
    writeFile(path,
              "[set]\r\n"
              "toumingdu=200\r\n"
              "\r\n"
              "[main]\r\n"
              "name_1=a\r\n"
              "; last line of main\r\n"
              "\r\n"
              "\r\n"
              "[t1]");
    SettingsFile file(path);
    file.writeInteger(u"SET", u"yincang", 1);
    file.writeText(u"main", u"NAME_1", u"b"_s);
    file.writeText(u"main", u"name_2", QString());
    file.writeText(u"main", u"name_3", u"c"_s);
    file.writeInteger(u"t1", u"t1_now_1", -5);
    file.writeInteger(u"web", u"web_now_1", 0);
    // A line break in a value would start a line of its own and could add a key.
    file.writeText(u"t1", u"t1_name_1", u"x\r\nt1_now_2=1\ry\nz"_s);
    file.writeText(u"set", u"toumingdu", u"\"quoted\" as is "_s);

    // A read sees the write before any commit.
    EXPECT_EQ(file.readText(u"main", u"name_1", QString()), u"b"_s);
    file.commit();
    EXPECT_EQ(readFile(path),
              "[set]\r\n"
              "toumingdu=\"quoted\" as is \r\n"
              "yincang=1\r\n"
              "\r\n"
              "[main]\r\n"
              "NAME_1=b\r\n"
              "; last line of main\r\n"
              "name_2=\r\n"
              "name_3=c\r\n"
              "\r\n"
              "\r\n"
              "[t1]\r\n"
              "t1_now_1=-5\r\n"
              "t1_name_1=x  t1_now_2=1 y z\r\n"
              "[web]\r\n"
              "web_now_1=0\r\n");

    // The flattened value must not have added a t1_now_2 key, and an empty value reads as empty,
    // not as the default.
    SettingsFile reread(path);
    EXPECT_EQ(reread.readInteger(u"t1", u"t1_now_2", 0), 0);
    EXPECT_EQ(reread.readText(u"t1", u"t1_name_1", QString()), u"x  t1_now_2=1 y z"_s);
    EXPECT_EQ(reread.readText(u"main", u"name_2", u"0"_s), QString());
}

// Nothing touches the disk before commit. A new file is UTF-8 with no byte-order mark, and its
// sections keep the order of their first write.
TEST_F(SettingsFileTest, FirstSaveCreatesAUtf8FileWithSectionsInWriteOrder) {
    SettingsFile file(path);
    file.writeInteger(u"set", u"toumingdu", 255);
    file.writeInteger(u"set", u"yincang", 0);
    file.writeText(u"main", u"name_1", u"工作"_s);
    file.writeInteger(u"set", u"skin", 3);
    EXPECT_FALSE(QFile::exists(path));
    file.commit();
    EXPECT_EQ(readFile(path),
              "[set]\r\ntoumingdu=255\r\nyincang=0\r\nskin=3\r\n"
              "[main]\r\nname_1=\xE5\xB7\xA5\xE4\xBD\x9C\r\n");
}

// A change made on disk after the load is unseen until reload. After reload the unsaved 5 is gone
// and the disk's 4 is read.
TEST_F(SettingsFileTest, ReadsComeFromOneLoadUntilReload) {
    writeFile(path, "[set]\r\nskin=2\r\n");
    SettingsFile file(path);
    EXPECT_EQ(file.readInteger(u"set", u"skin", 1), 2);
    writeFile(path, "[set]\r\nskin=4\r\n");
    file.writeInteger(u"set", u"skin", 5);
    EXPECT_EQ(file.readInteger(u"set", u"skin", 1), 5);
    file.reload();
    EXPECT_EQ(file.readInteger(u"set", u"skin", 1), 4);
}

TEST_F(SettingsFileTest, UnreadableOrGarbageFilesReadAsDefaults) {
    // A fixed seed makes the junk the same on every run. Both sizes are multiples of 4, so the
    // quint32 fill covers every byte.
    QRandomGenerator random(12345);
    QByteArray junk(64 * 1024, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(junk.data()), junk.size() / 4);
    QByteArray big(10 * 1024 * 1024, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);

    const std::pair<const char*, QByteArray> cases[] = {
        {"binary junk", junk},
        {"10 MB of junk", big},
        {"10 MB line", "[set]\r\ntoumingdu=" + QByteArray(10 * 1024 * 1024, '7')},
        {"NUL bytes", QByteArray("[set]\0\r\ntoumingdu=\0 80\r\n[main]\r\0\nname_1\0=x\r\n", 42)},
        {"lines without =", "[set]\r\ntoumingdu\r\n80\r\n[main\r\nname_1\r\n"},
        {"only line ends", QByteArray(100000, '\n')},
    };
    // Whatever the bytes, reads give the defaults, and writes still take effect in memory.
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        writeFile(path, bytes);
        SettingsFile file(path);
        EXPECT_EQ(file.readInteger(u"set", u"toumingdu", 255), 255);
        EXPECT_EQ(file.readText(u"main", u"name_1", u"0"_s), u"0"_s);
        file.writeInteger(u"set", u"toumingdu", 90);
        EXPECT_EQ(file.readInteger(u"set", u"toumingdu", 255), 90);
    }

    // A missing file and a path that is a folder both read as defaults.
    for (const QString& unreadable : {dir.filePath(u"absent.ini"_s), dir.path()}) {
        SCOPED_TRACE(unreadable.toStdString());
        SettingsFile file(unreadable);
        EXPECT_EQ(file.readInteger(u"set", u"toumingdu", 255), 255);
        EXPECT_EQ(file.readText(u"main", u"name_1", u"0"_s), u"0"_s);
    }
}

// ---- Encoding ----

TEST_F(SettingsFileTest, ChoosesOneEncodingThatItsOwnSaveKeeps) {
    const QString cut(2, QChar(0xFFFD));  // what a character cut short reads as
    struct Case {
        const char* name;
        QByteArray file;
        bool utf8;
        QString name1;      // main/name_1 as read
        QString written;    // the value the save gives it; null: the value read
        QByteArray savedStart;
    };
    // The encoding is chosen per file, and the save keeps it. A single stray byte does not turn a
    // UTF-8 file into GBK. When the new bytes would make the next load choose the other encoding,
    // the save writes that encoding's byte-order mark in front.
    const Case cases[] = {
        {"GBK from Windows", "[main]\r\nname_1=" + kGbkWork + "\r\n", false, u"工作"_s, {}, "[main]\r\n"},
        {"byte-order mark, cut character, no final line end", "\357\273\277[main]\012name_1=\344\270", true, cut,
         {}, "\xEF\xBB\xBF[main]\r\nname_1=\xE4\xB8\r\n"},
        {"cut character, no final line end", "[main]\nname_1=\xE4\xB8", true, cut, {}, "[main]\r\nname_1=\xE4\xB8\r\n"},
        {"one stray byte in a UTF-8 file", "[main]\r\nname_1=\xe7\xbb\x84\x31\r\n[t1]\r\nt1_name_1=\xe5y\r\n", true,
         u"组1"_s, {}, "[main]\r\nname_1=\xe7\xbb\x84\x31\r\n"},
        {"GBK that starts like UTF-8", "[main]\r\nname_1=\xC8\xAB\xB2\xBF\r\n", false, u"全部"_s, {}, "[main]\r\n"},
        {"GB18030 byte-order mark", "\x84\x31\x95\x33[main]\r\nname_1=" + kGbkWork, false, u"工作"_s, {},
         "\x84\x31\x95\x33[main]\r\n"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[main]\r\nname_1=a\xE5\xB7\xA5\r\n", true, u"a工"_s, {},
         "\xEF\xBB\xBF[main]\r\n"},
        // Saves that would leave bytes from which the next start chose the other encoding.
        {"GBK renamed to a character that is also UTF-8", "[main]\r\nname_1=" + kGbkWork + "\r\n", false, u"工作"_s,
         u"全"_s, "\x84\x31\x95\x33[main]\r\nname_1=\xC8\xAB\r\n"},
        {"UTF-8 with stray bytes renamed to ASCII", "[main]\r\nname_1=\xE7\xBB\x84\r\nnote=\xE5\xE5\r\n", true,
         u"组"_s, u"abc"_s, "\xEF\xBB\xBF[main]\r\nname_1=abc\r\nnote=\xE5\xE5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.file);
        SettingsFile file(path);
        const QString name1 = file.readText(u"main", u"name_1", u"0"_s);
        EXPECT_EQ(name1, c.name1);
        // A null written value means writing back what was read.
        const QString written = c.written.isNull() ? name1 : c.written;
        file.writeText(u"main", u"name_1", written);
        file.writeInteger(u"set", u"skin", 3);
        file.commit();

        const QByteArray saved = readFile(path);
        EXPECT_TRUE(saved.startsWith(c.savedStart)) << saved.toStdString();
        SettingsFile next(path);
        EXPECT_EQ(next.readText(u"main", u"name_1", u"0"_s), written);
        EXPECT_EQ(next.readInteger(u"set", u"skin", 1), 3);
        // The next start writes a new word in the same encoding.
        next.writeText(u"set", u"word", u"工"_s);
        next.commit();
        // 工 is three bytes in UTF-8 and two in GBK, so the line's ending shows which encoding the
        // reloaded file kept.
        const QByteArray word = c.utf8 ? "word=\xE5\xB7\xA5\r\n" : "word=\xB9\xA4\r\n";
        EXPECT_TRUE(readFile(path).endsWith(word)) << readFile(path).toStdString();
    }
}

// ---- Files that are there but cannot be read whole ----

TEST_F(SettingsFileTest, AFileRefusedAtTheFirstReadIsNeverWritten) {
    // kMaxFileBytes of ';' after the header puts the file over the limit, so nothing of it is
    // read, not even skin=2.
    const QByteArray huge = "[set]\r\nskin=2\r\n" + QByteArray(SettingsFile::kMaxFileBytes, ';');
    writeFile(path, huge);
    SettingsFile file(path);
    EXPECT_EQ(file.readInteger(u"set", u"skin", 1), 1);
    EXPECT_EQ(file.loadProblem(),
              u"无法读取数据文件 %1：它大于 4 MiB。本次以默认设置运行，关闭时不会改写这个文件。"_s.arg(path));
    file.writeInteger(u"set", u"skin", 5);
    file.commit();
    EXPECT_EQ(readFile(path), huge);

    // Readable by the close, it still holds what this run never saw.
    writeFile(path, "[set]\r\nskin=2\r\n");
    // The refusal at the first read lasts for the run. Even after reload finds a readable file,
    // commit leaves it untouched.
    file.reload();
    file.writeInteger(u"set", u"skin", 5);
    file.commit();
    EXPECT_EQ(readFile(path), "[set]\r\nskin=2\r\n");
}

// The file is replaced by a folder after a good first read.
TEST_F(SettingsFileTest, AFileThatCannotBeReadAtTheCloseIsLeftAndItsContentRescued) {
    writeFile(path, "[set]\r\nskin=2\r\nmine=1\r\n");
    SettingsFile file(path);
    EXPECT_EQ(file.readInteger(u"set", u"skin", 1), 2);
    EXPECT_EQ(file.loadProblem(), QString());
    QFile::remove(path);
    QDir(dir.path()).mkdir(u"data.ini"_s);

    // The reload finds no readable file, so mine=1 is gone and the rescued copy holds only skin=4.
    file.reload();
    file.writeInteger(u"set", u"skin", 4);
    try {
        file.commit();
        ADD_FAILURE() << "no error raised";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), u"无法读取数据文件 %1：它不是普通文件。"_s.arg(path));
    }
    EXPECT_TRUE(QFileInfo(path).isDir());
    // commit has thrown and left the folder in place. rescue still writes out what this run holds
    // and returns its path.
    EXPECT_EQ(readFile(file.rescue(dir.filePath(u"state"_s))), "[set]\r\nskin=4\r\n");
}

// ---- Rescue copies ----

TEST(SettingsFileRescue, GoesBesideTheFileOrElseToTheFallbackFolder) {
    // The copy goes beside the file when that folder takes it, otherwise into the given state
    // folder, and otherwise rescue throws. The data file itself is never created.
    struct Case {
        const char* name;
        bool protectAppDir, protectStateParent;
        const char* expectedFolder;  // "app", "state", or nullptr when refused
    };
    const Case cases[] = {
        {"folder of the file takes it", false, false, "app"},
        {"folder of the file refuses", true, false, "state"},
        {"both refuse", true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir app, stateParent;
        const QString path = app.filePath(u"data.ini"_s);
        const QString state = stateParent.filePath(u"vantrel"_s);
        SettingsFile file(path);
        file.writeText(u"main", u"name_1", u"工作"_s);
        // The protections end when the optionals go out of scope at the end of each pass. Where a
        // file system ignores them, the case is skipped.
        std::optional<WriteProtected> appLock, stateLock;
        if (c.protectAppDir) appLock.emplace(app.path());
        if (c.protectStateParent) stateLock.emplace(stateParent.path());
        if ((appLock && !appLock->effective()) || (stateLock && !stateLock->effective()))
            GTEST_SKIP() << "this file system cannot refuse the write";

        try {
            const QString rescued = file.rescue(state);
            ASSERT_TRUE(c.expectedFolder);
            EXPECT_EQ(QFileInfo(rescued).absolutePath(), std::string_view(c.expectedFolder) == "app" ? app.path() : state);
            EXPECT_TRUE(QFileInfo(rescued).fileName().startsWith(u"data.ini.rescue-"_s));
            EXPECT_EQ(readFile(rescued), "[main]\r\nname_1=\xE5\xB7\xA5\xE4\xBD\x9C\r\n");
        } catch (const AppError& error) {
            EXPECT_FALSE(c.expectedFolder) << error.message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(path));
    }
}

// ---- Leftovers of a save killed midway ----

TEST_F(SettingsFileTest, FirstReadRemovesOnlyTheLeftoversOfItsOwnSave) {
    // Only regular, unlocked files named "data.ini.saving-" followed by exactly six letters or
    // digits are removed. A name with five or seven characters, any other suffix or prefix, a
    // folder, a link and a locked file all stay.
    const QDir folder(dir.path());
    const auto make = [&](const QString& name) { writeFile(folder.filePath(name), "[set]\r\n"); };
    const QStringList leftovers{u"data.ini.saving-Ab12Cd"_s, u"data.ini.saving-zzzzzz"_s};
    const QStringList kept{u"data.ini.saving-abc12"_s,  u"data.ini.saving-Ab12Cd7"_s, u"data.ini.saving-Ab12Cd.bak"_s,
                           u"data.ini.backup"_s,        u"data.ini.ZRIUYy"_s,        u"other.ini.saving-Ab12Cd"_s,
                           u"data.ini.rescue-Ab12Cd"_s, u"data.ini.saving-Held00"_s, u"data.ini"_s};
    for (const QString& name : leftovers + kept) make(name);
    folder.mkdir(u"data.ini.saving-Dir000"_s);
    QFile::link(folder.filePath(u"data.ini.backup"_s), folder.filePath(u"data.ini.saving-Link00"_s));
    // A save of another running copy holds its file.
    QFile held(folder.filePath(u"data.ini.saving-Held00"_s));
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX), 0);

    SettingsFile file(path);
    EXPECT_EQ(file.readInteger(u"set", u"skin", 1), 1);
    QStringList expected = kept + QStringList{u"data.ini.saving-Dir000"_s, u"data.ini.saving-Link00"_s};
    expected.sort();
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name), expected);
}

// The child's writes past 1024 bytes draw SIGXFSZ, which kills it inside commit, so _exit is never
// reached.
TEST_F(SettingsFileTest, ASaveKilledMidwayLeavesTheOldFileWhole) {
    const QByteArray old = "[set]\r\nskin=2\r\n";
    writeFile(path, old);
    const pid_t child = ::fork();
    if (child == 0) {
        // The system kills a process that writes past its file size limit, here in the
        // middle of the save's temporary file.
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SettingsFile file(path);
        file.writeText(u"main", u"name_1", QString(4096, u'x'));
        file.commit();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Anything other than death by SIGXFSZ means the save did not stop midway, and the rest of the
    // test would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(readFile(path), old);
    // Where the file system has unnamed temporary files, the killed write leaves nothing;
    // elsewhere the next start removes what it left.
    SettingsFile next(path);
    EXPECT_EQ(next.readInteger(u"set", u"skin", 1), 2);
    // Only data.ini remains: the killed save's temporary file is gone, either never named or
    // removed by this load.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"data.ini"_s});
}

// ---- Refused writes ----

struct RefusedWrite {
    const char* name;
    // The folder or file to protect is whatever prepare returns. An empty return means nothing is
    // protected.
    bool protect;  // write-protect what prepare() returns
    // prepare sets path to the data file and returns the thing to protect.
    QString (*prepare)(const QString& dir, QString& path);
};

const RefusedWrite kRefusedWrites[] = {
    {"read-only file", true,
     [](const QString& dir, QString& path) {
         path = dir + u"/data.ini"_s;
         writeFile(path, "[set]\r\nskin=2\r\n");
         return path;
     }},
    {"read-only folder", true,
     [](const QString& dir, QString& path) {
         path = dir + u"/data.ini"_s;
         writeFile(path, "[set]\r\nskin=2\r\n");
         return dir;
     }},
    {"link into a missing folder", false,
     [](const QString& dir, QString& path) {
         path = dir + u"/data.ini"_s;
         // The link points into a folder that does not exist, so it is left dangling.
         QFile::link(dir + u"/gone/data.ini"_s, path);
         return QString();
     }},
    {"folder missing", false,
     [](const QString& dir, QString& path) {
         path = dir + u"/gone/data.ini"_s;
         return QString();
     }},
};

// Names each case in gtest output.
void PrintTo(const RefusedWrite& refused, std::ostream* out) { *out << refused.name; }

class SettingsFileRefusedWrite : public ::testing::TestWithParam<RefusedWrite> {};

TEST_P(SettingsFileRefusedWrite, RaisesTheWriteMessageAndLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    QString path;
    // before is read before any protection is put in place.
    const QString protectedPath = GetParam().prepare(dir.path(), path);
    const QByteArray before = readFile(path);
    std::optional<WriteProtected> readOnly;
    if (GetParam().protect) {
        readOnly.emplace(protectedPath);
        if (!readOnly->effective()) GTEST_SKIP() << "this file system cannot refuse the write";
    }

    SettingsFile file(path);
    file.writeInteger(u"set", u"skin", 4);
    try {
        file.commit();
        ADD_FAILURE() << "no error raised";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), u"Unable to write to "_s + path);
    }
    // A failed commit leaves the file's bytes as they were.
    EXPECT_EQ(readFile(path), before);
    // The protection is lifted before the folder is listed.
    readOnly.reset();
    // No temporary file may remain. QFileInfo::exists is false for a dangling link, so isSymLink
    // keeps data.ini expected in that case.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System),
              QFileInfo(path).exists() || QFileInfo(path).isSymLink() ? QStringList{u"data.ini"_s} : QStringList{});
}

// The empty prefix leaves only the suite and case names.
INSTANTIATE_TEST_SUITE_P(, SettingsFileRefusedWrite, ::testing::ValuesIn(kRefusedWrites), CaseName());

} // namespace
