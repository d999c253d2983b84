// The 312 keys of data.ini: what a first save writes, what loading makes of a file, and
// that a refused save leaves the file as it was.

#include "core/app_error.h"
#include "store/data_file.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test gets its own temporary folder and the data.ini path inside it. settings and model
// start at their defaults and are filled by loading.
class DataFile : public testing::Test {
protected:
    QString path() const { return dir.filePath(u"data.ini"_s); }

    // The given bytes are written verbatim first, then read through SettingsFile.
    void load(const QByteArray& content) {
        writeFile(path(), content);
        SettingsFile file(path());
        loadData(file, settings, model);
    }

    QTemporaryDir dir;
    AppSettings settings;
    LaunchModel model;
};

// The whole file a first save of untouched defaults creates.
QByteArray firstSaveContent() {
    // Every line ends in CRLF. The [set] and [main] keys are spelled out, and the group sections
    // are generated below.
    QByteArray out = "[set]\r\ntoumingdu=255\r\nyincang=0\r\nxianshi_gongjulan=1\r\n"
                     "xianshi_bianji=1\r\nxianshi_shanchu=1\r\nskin=1\r\n"
                     "[main]\r\nshow_1=0\r\nshow_2=0\r\nshow_3=0\r\nshow_4=0\r\nshow_5=0\r\n"
                     "web_show_1=0\r\nweb_show_2=0\r\nweb_show_3=0\r\n"
                     "name_1=0\r\nname_2=0\r\nname_3=0\r\nname_4=0\r\nname_5=0\r\n"
                     "web_name1=0\r\nweb_name2=0\r\nweb_name3=0\r\n";
    // Writes a header, then ten numbered keys for each field in turn, so all ten now keys precede
    // all ten name keys. For example, t1_now_1=0 through t1_now_10=0.
    auto section = [&](const QByteArray& name, const QList<std::pair<QByteArray, QByteArray>>& fields) {
        out += "[" + name + "]\r\n";
        for (const auto& [field, value] : fields)
            for (int n = 1; n <= 10; ++n) out += name + "_" + field + "_" + QByteArray::number(n) + "=" + value + "\r\n";
    };
    // Five program groups with four fields of ten keys each give 200 keys. Their defaults are name
    // "+", colour clWindowText and an empty path.
    for (const QByteArray t : {"t1", "t2", "t3", "t4", "t5"})
        section(t, {{"now", "0"}, {"name", "+"}, {"path", ""}, {"color", "clWindowText"}});
    // Three web groups with three fields give 90 keys, with no colour. Adding 6 [set] keys and 16
    // [main] keys makes 6 + 16 + 200 + 90 = 312.
    for (const QByteArray web : {"web", "web2", "web3"})
        section(web, {{"now", "0"}, {"name", ""}, {"path", ""}});
    return out;
}

} // namespace

// Loading a file that does not exist, then applyLoadedState, writeData and commit, must give
// firstSaveContent byte for byte.
TEST_F(DataFile, FirstSaveWritesEveryKeyInOrder) {
    SettingsFile file(path());
    loadData(file, settings, model);
    applyLoadedState(model, settings);
    writeData(file, settings, model);
    file.commit();
    const QByteArray written = readFile(path());
    EXPECT_EQ(written, firstSaveContent());
    // Every line ends in \n and only headers contain '['. Lines minus headers counts the key
    // lines, which must be 312.
    EXPECT_EQ(written.count('\n') - written.count('['), 312);
}

// Section and key names load regardless of case ([SET], Toumingdu). Keys that are absent keep
// their defaults, such as xianshi_bianji = 1.
TEST_F(DataFile, LoadsEveryKindOfKeyIntoItsField) {
    load("[SET]\r\nToumingdu=120\r\nyincang=1\r\nxianshi_gongjulan=0\r\nskin=7\r\n"
         "[main]\r\nshow_2=1\r\nname_2=工作\r\nweb_show_3=1\r\nweb_name3=站点\r\nname_1=\r\n"
         "[t2]\r\nt2_now_4=1\r\nt2_name_4=计算器\r\nt2_path_4=/usr/bin/gnome-calculator\r\nt2_color_4=clblack\r\n"
         "[web3]\r\nweb3_now_10=1\r\nweb3_name_10=\r\nweb3_path_10=www.example.com\r\n");
    EXPECT_EQ(settings.toumingdu, 120);
    EXPECT_EQ(settings.yincang, 1);
    EXPECT_EQ(settings.xianshi_gongjulan, 0);
    EXPECT_EQ(settings.xianshi_bianji, 1);
    EXPECT_EQ(settings.skin, 7);
    const LaunchGroup& t2 = model.group(GroupKind::Program, 2);
    EXPECT_EQ(t2.show, 1);
    EXPECT_EQ(t2.name, u"工作"_s);
    EXPECT_EQ(model.group(GroupKind::Program, 1).name, QString());   // present but empty
    EXPECT_EQ(model.group(GroupKind::Program, 3).name, u"0"_s);      // missing
    // Slot keys count from 1 and slots from 0, so _4 lands in slots[3] and _10 in slots[9].
    EXPECT_EQ(t2.slots[3].now, 1);
    EXPECT_EQ(t2.slots[3].name, u"计算器"_s);
    EXPECT_EQ(t2.slots[3].path, u"/usr/bin/gnome-calculator"_s);
    // The colour text is kept as the file spells it, in lower case; loading does not rewrite it.
    EXPECT_EQ(t2.slots[3].color, u"clblack"_s);
    const LaunchGroup& web3 = model.group(GroupKind::Web, 3);
    EXPECT_EQ(web3.show, 1);
    EXPECT_EQ(web3.name, u"站点"_s);
    EXPECT_EQ(web3.slots[9].now, 1);
    EXPECT_EQ(web3.slots[9].path, u"www.example.com"_s);
}

// After applyLoadedState, the save reads program captions and colours from display, not from
// slots. Keys it does not manage survive the rewrite.
TEST_F(DataFile, SaveTakesProgramNamesAndColoursFromTheDisplayAndKeepsUnknownKeys) {
    // my_own_key sits in [t1]. t1_color_2 gives a colour to a slot that has no name or path.
    load("[t1]\r\nt1_now_1=1\r\nt1_name_1=old\r\nt1_path_1=/bin/a\r\nt1_color_1=clRed\r\n"
         "my_own_key=kept\r\nt1_color_2=clLime\r\n"
         "[web]\r\nweb_now_1=1\r\nweb_name_1=站\r\nweb_path_1=http://a.example/\r\n");
    applyLoadedState(model, settings);
    LaunchGroup& t1 = model.group(GroupKind::Program, 1);
    t1.display[0].caption = u"新名字"_s;             // as the title editor leaves it
    // No identifier has this value, so it is saved as $00563412.
    t1.display[0].captionColor = 0x563412;
    t1.display[2].captionColor = ColorText::clBlack;  // emptied during the run
    SettingsFile file(path());
    writeData(file, settings, model);
    file.commit();

    // A fresh settings and model read back what the save wrote.
    AppSettings againSettings;
    LaunchModel again;
    SettingsFile reread(path());
    loadData(reread, againSettings, again);
    const LaunchGroup& t1Again = again.group(GroupKind::Program, 1);
    EXPECT_EQ(t1Again.slots[0].name, u"新名字"_s);
    EXPECT_EQ(t1Again.slots[0].color, u"$00563412"_s);
    EXPECT_EQ(t1Again.slots[0].path, u"/bin/a"_s);
    // Slot 1 had only a colour in the file, so after the save it carries the default name.
    EXPECT_EQ(t1Again.slots[1].name, u"+"_s);
    EXPECT_EQ(t1Again.slots[1].color, u"clWindowText"_s);  // a stale colour of an empty slot
    // Black set on the display is written by its name.
    EXPECT_EQ(t1Again.slots[2].color, u"clBlack"_s);
    EXPECT_EQ(again.group(GroupKind::Web, 1).slots[0].name, u"站"_s);
    // readText reaches the key the save does not manage, which is still in [t1] with its value.
    EXPECT_EQ(reread.readText(u"t1", u"my_own_key", {}), u"kept"_s);
}

// A line whose value is unchanged must keep its exact bytes. Comments after headers, blanks around
// '=' and a line in another encoding all survive load, apply and save, since the whole file is
// compared.
TEST_F(DataFile, LinesWrittenWithTheSameValuesKeepTheirBytes) {
    const QByteArray gbkWork("\xB9\xA4\xD7\xF7");  // 工作 in GBK
    const QByteArray saved = firstSaveContent();
    const struct {
        const char* name;
        QByteArray content;
        // Case one shows a header with a trailing comment still counts, so [web] loads
        // web_now_1=1. Case two leaves web untouched.
        int webSlot1;  // web group 1's first slot as loaded
    } cases[] = {
        {"headers followed by a comment",
         QByteArray(saved)
             .replace("[web]\r\nweb_now_1=0", "[web] ; my web section\r\nweb_now_1=1")
             .replace("[t1]", "[t1]\t# first group")
             .replace("[web2]", "[web2];"),
         1},
        {"a GBK line with blanks around = in a UTF-8 file",
         QByteArray(saved)
             .replace("name_1=0", "name_1=\xE7\xBB\x84\xE4\xB8\x80")
             .replace("name_2=0", "name_2 = " + gbkWork),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // State is reset between cases, so the second case does not start from the first's values.
        settings = {};
        model = {};
        writeFile(path(), c.content);
        SettingsFile file(path());
        loadData(file, settings, model);
        EXPECT_EQ(model.group(GroupKind::Web, 1).slots[0].now, c.webSlot1);
        applyLoadedState(model, settings);
        writeData(file, settings, model);
        file.commit();
        EXPECT_EQ(readFile(path()), c.content);
    }
}

// Writing into a protected file must raise AppError naming the path and leave the file's bytes as
// they were.
TEST_F(DataFile, RefusedSaveRaisesAndLeavesTheFileWhole) {
    const QByteArray before = "[set]\r\ntoumingdu=99\r\n";
    writeFile(path(), before);
    const WriteProtected readOnly(path());
    // Skipped where the protection does not take effect, since then the write would succeed.
    if (!readOnly.effective()) GTEST_SKIP() << "this file system cannot refuse the write";

    SettingsFile file(path());
    loadData(file, settings, model);
    // The value is changed so the save has a line to write.
    settings.toumingdu = 200;
    try {
        writeData(file, settings, model);
        file.commit();
        // Reached only if neither writeData nor commit threw.
        ADD_FAILURE() << "the save did not fail";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), u"Unable to write to "_s + path());
    }
    // Compared after the exception, so a partly written file fails the check.
    EXPECT_EQ(readFile(path()), before);
}

// Content that does not parse, or that holds no usable keys, loads as defaults: 255, skin 1, no
// program group shown, and web group 1 named "0".
TEST_F(DataFile, GarbageLoadsDefaults) {
    // 64 KiB of random bytes, different on each run. The trace shows only the size, so a failure
    // here may not repeat.
    QByteArray junk(64 * 1024, '\0');
    for (char& c : junk) c = char(QRandomGenerator::global()->bounded(256));
    // 10 MiB on a single line, followed by an empty [set] section.
    const QByteArray big = QByteArray(10 * 1024 * 1024, 'x') + "\r\n[set]\r\n";
    // The explicit length keeps the NULs inside a header and a key name. The fourth case has no
    // '=', an unclosed header, a key with no value, a line that starts with '=' and a blank in
    // place of '='.
    const QByteArray cases[] = {
        junk,
        QByteArray("[set]\0toumingdu=90\r\n[main]\r\nshow_1\0=1\r\n", 40),
        big,
        "no equals here\r\n[set\r\ntoumingdu\r\n=5\r\n[main]\r\nshow_1 1\r\n",
    };
    for (const QByteArray& content : cases) {
        SCOPED_TRACE(content.size());
        settings = {};
        model = {};
        load(content);
        EXPECT_EQ(settings.toumingdu, 255);
        EXPECT_EQ(settings.skin, 1);
        EXPECT_EQ(model.ShownCount(GroupKind::Program), 0);
        EXPECT_EQ(model.group(GroupKind::Web, 1).name, u"0"_s);
    }
}
