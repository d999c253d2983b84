// The installed applications: what the desktop entries of the XDG data folders make of the
// menu, names in the user's language, and finding one by typing.

#include "launch/application_finder.h"
#include "platform/desktop_applications.h"
#include "platform/desktop_entry.h"
#include "platform/icu_spelling.h"
#include "support/fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Puts the keys in a [Desktop Entry] group of type Application, after a comment line and before an
// action group with a Name of its own. The expected names never include "Not this", so only the
// main group's keys may count.
QByteArray entry(const QByteArray& keys) {
    return "# made by hand\n[Desktop Entry]\nType=Application\n" + keys + "\n[Desktop Action New]\nName=Not this\n";
}

// Three data folders, highest precedence first, with entries of every kind.
class ApplicationsTest : public testing::Test {
protected:
    // Some file IDs repeat across folders to exercise precedence. sys1's kde/konsole.desktop has
    // the ID kde-konsole.desktop under the Desktop Entry rule that turns subfolder separators into
    // dashes, so it hides the same ID in sys2 and the listing shows "Konsole", not "Konsole
    // (older)".
    ApplicationsTest() {
        // Creates the parent folders first, since the nested kde/ folder does not exist yet.
        const auto put = [&](const QString& file, const QByteArray& bytes) {
            const QString path = dir.filePath(file);
            QDir().mkpath(QFileInfo(path).path());
            writeFile(path, bytes);
        };
        put(u"home/applications/wechat.desktop"_s,
            entry("Name=WeChat\nName[zh_CN]=微信\nName[zh]=微信（中文）\nExec=/opt/wechat/wechat %U\nKeywords[zh_CN]=聊天;"));
        // Hidden=true in the highest folder removes the ID altogether, so the visible sys1 copy
        // below does not show either; no "Gone" appears in either listing.
        put(u"home/applications/gone.desktop"_s, entry("Name=Gone\nExec=gone\nHidden=true"));
        put(u"sys1/applications/wechat.desktop"_s, entry("Name=WeChat (system)\nExec=wechat"));
        put(u"sys1/applications/gone.desktop"_s, entry("Name=Gone\nExec=gone"));
        put(u"sys1/applications/nodisplay.desktop"_s, entry("Name=Helper\nExec=helper\nNoDisplay=true"));
        put(u"sys1/applications/kde-only.desktop"_s, entry("Name=KDE Only\nExec=k\nOnlyShowIn=KDE;"));
        put(u"sys1/applications/gnome-only.desktop"_s, entry("Name=GNOME Only\nExec=g\nOnlyShowIn=XFCE;GNOME;"));
        put(u"sys1/applications/not-gnome.desktop"_s, entry("Name=Not GNOME\nExec=n\nNotShowIn=GNOME;"));
        // TryExec naming an absent program drops the entry, while TryExec=sh below is found on
        // PATH and keeps its entry.
        put(u"sys1/applications/missing.desktop"_s, entry("Name=Missing\nExec=m\nTryExec=/nonexistent/program"));
        put(u"sys1/applications/on-path.desktop"_s, entry("Name=On Path\nExec=sh -c true\nTryExec=sh"));
        // The length is given so the leading NUL byte is kept; built from a plain char pointer,
        // the array would stop at it.
        put(u"sys1/applications/broken.desktop"_s, QByteArray("\x00\xff\xfe garbage", 11));
        put(u"sys1/applications/no-exec.desktop"_s, entry("Name=No Exec"));
        // The unclosed quote leaves an Exec line that cannot be split into arguments, so describe
        // rejects it.
        put(u"sys1/applications/bad-exec.desktop"_s, entry("Name=Bad Exec\nExec=prog \"unclosed"));
        // Type=Link is not an application, even though it has a Name.
        put(u"sys1/applications/link.desktop"_s, "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com/\n");
        // Not a .desktop file, so never read even though its content is a valid entry.
        put(u"sys1/applications/notes.txt"_s, entry("Name=Not an entry\nExec=x"));
        // "\;" escapes the separator, so one keyword reads "prompt;command"; the trailing ";" adds
        // no empty keyword.
        put(u"sys1/applications/kde/konsole.desktop"_s,
            entry("Name=Konsole\nGenericName=Terminal\nExec=konsole\nKeywords=shell;prompt\\;command;"));
        put(u"sys2/applications/kde-konsole.desktop"_s, entry("Name=Konsole (older)\nExec=konsole"));
        put(u"sys2/applications/org.gnome.Calculator.desktop"_s,
            entry("Name=Calculator\nName[zh_CN]=计算器\nGenericName=Calculator\nGenericName[zh_CN]=计算器\n"
                  "Keywords=calculation;\nKeywords[zh_CN]=计算;算术;\nExec=gnome-calculator"));
        // A pipe named like an entry: read without waiting for a writer, and left out.
        mkfifo(QFile::encodeName(dir.filePath(u"sys1/applications/pipe.desktop"_s)).constData(), 0600);
    }

    // Highest precedence first, the order DesktopApplications expects.
    QStringList folders() const {
        return {dir.filePath(u"home"_s), dir.filePath(u"sys1"_s), dir.filePath(u"sys2"_s)};
    }
    QString path(const QString& file) const { return dir.filePath(file); }

    // Deleted with everything in it when the fixture ends.
    QTemporaryDir dir;
};

// Path and name of each application, ordered by path.
QStringList described(QList<Application> applications) {
    // Sorted by path so the comparison does not depend on the order installed() returns.
    std::sort(applications.begin(), applications.end(),
              [](const Application& a, const Application& b) { return a.path < b.path; });
    QStringList out;
    for (const Application& a : applications) out << a.path + u" = "_s + a.name;
    return out;
}

} // namespace

// With desktops ubuntu and GNOME: gnome-only shows because its OnlyShowIn lists GNOME, while
// not-gnome, kde-only, nodisplay and missing are left out. The wechat entry's name comes from
// Name[zh_CN] rather than Name[zh].
TEST_F(ApplicationsTest, ListsWhatTheMenuShowsOnePerIdHighestFolderFirst) {
    DesktopApplications applications(folders(), {u"ubuntu"_s, u"GNOME"_s}, u"zh_CN.UTF-8"_s);
    EXPECT_EQ(described(applications.installed()),
              (QStringList{path(u"home/applications/wechat.desktop"_s) + u" = 微信"_s,
                           path(u"sys1/applications/gnome-only.desktop"_s) + u" = GNOME Only"_s,
                           path(u"sys1/applications/kde/konsole.desktop"_s) + u" = Konsole"_s,
                           path(u"sys1/applications/on-path.desktop"_s) + u" = On Path"_s,
                           path(u"sys2/applications/org.gnome.Calculator.desktop"_s) + u" = 计算器"_s}));

    // Without a current desktop only entries without OnlyShowIn show.
    DesktopApplications bare(folders(), {}, {});
    // With no current desktop "Not GNOME" shows, since NotShowIn excludes only desktops in use,
    // and the names are the untranslated ones.
    QStringList names;
    for (const Application& a : bare.installed()) names << a.name;
    names.sort();
    EXPECT_EQ(names, (QStringList{u"Calculator"_s, u"Konsole"_s, u"Not GNOME"_s, u"On Path"_s, u"WeChat"_s}));
}

// describe reads a single file into an optional Application. program is the file name of the Exec
// line's first argument: "/opt/wechat/wechat %U" gives "wechat", with the folder and the field
// code dropped.
TEST_F(ApplicationsTest, TakesTheTextsTheProgramIsFoundBy) {
    DesktopApplications applications(folders(), {}, u"zh_CN.UTF-8"_s);
    // GenericName and Keywords take the zh_CN translations, and the keyword list splits on ";"
    // with no empty item after the last one.
    const auto calculator = applications.describe(path(u"sys2/applications/org.gnome.Calculator.desktop"_s));
    ASSERT_TRUE(calculator);
    EXPECT_EQ(calculator->genericName, u"计算器"_s);
    EXPECT_EQ(calculator->keywords, (QStringList{u"计算"_s, u"算术"_s}));
    EXPECT_EQ(calculator->program, u"gnome-calculator"_s);
    const auto konsole = applications.describe(path(u"sys1/applications/kde/konsole.desktop"_s));
    ASSERT_TRUE(konsole);
    EXPECT_EQ(konsole->keywords, (QStringList{u"shell"_s, u"prompt;command"_s}));
    EXPECT_EQ(applications.describe(path(u"home/applications/wechat.desktop"_s))->program, u"wechat"_s);

    // An entry the menu hides is still described; what is no application entry is not.
    EXPECT_EQ(applications.describe(path(u"home/applications/gone.desktop"_s))->name, u"Gone"_s);
    // Each of these yields an empty optional: bytes that are no entry, no Exec, an Exec that
    // cannot be split, a Link, a pipe and a file that does not exist.
    for (const char* file : {"broken.desktop", "no-exec.desktop", "bad-exec.desktop", "link.desktop",
                             "pipe.desktop", "absent.desktop"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(applications.describe(path(u"sys1/applications/"_s + QLatin1StringView(file))));
    }
}

TEST_F(ApplicationsTest, NamesInTheUsersLanguage) {
    // Only this file's keys matter here; the fixture's folders are not read.
    const QString file = path(u"variants.desktop"_s);
    writeFile(file, entry("Exec=x\nName=Default\nName[sr]=sr\nName[sr@latin]=sr@latin\nName[sr_RS]=sr_RS\n"
                          "Name[zh]=zh\nName[zh_TW]=zh_TW\nName[de]=\n"));
    // The lookup follows the Desktop Entry order lang_COUNTRY@MODIFIER, lang_COUNTRY,
    // lang@MODIFIER, lang, then the default, with the encoding dropped. For sr_RS.UTF-8@latin
    // there is no sr_RS@latin key, so sr_RS wins over sr@latin. zh_CN has no key of its own and
    // falls to zh.
    const struct {
        QString locale, name;
    } cases[] = {
        {u"zh_TW.UTF-8"_s, u"zh_TW"_s},
        {u"zh_CN.UTF-8"_s, u"zh"_s},
        {u"zh"_s, u"zh"_s},
        {u"sr_RS.UTF-8@latin"_s, u"sr_RS"_s},   // the country before the modifier
        {u"sr_ME@latin"_s, u"sr@latin"_s},
        {u"sr_ME"_s, u"sr"_s},
        {u"de_DE.UTF-8"_s, u"Default"_s},       // an empty translation counts as none
        {u"C.UTF-8"_s, u"Default"_s},
        {u"POSIX"_s, u"Default"_s},
        {{}, u"Default"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.toStdString());
        // Built with no folders, since describe reads the given path directly.
        EXPECT_EQ(DesktopApplications({}, {}, c.locale).describe(file)->name, c.name);
    }
}

// The session values are taken only when DesktopApplications is built without arguments. The six
// variables are restored right after construction, before any check, so later tests in the process
// see the environment as it was.
TEST_F(ApplicationsTest, TakesTheFoldersDesktopAndLocaleFromTheSession) {
    const char* names[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP", "LC_ALL", "LC_MESSAGES", "LANG"};
    QList<QByteArray> saved;
    for (const char* name : names) saved << qgetenv(name);
    qputenv("XDG_DATA_HOME", folders()[0].toUtf8());
    // The second data folder ends in "/" while folders() does not; described compares path
    // strings, so the paths read from the session must come out in the same spelling.
    qputenv("XDG_DATA_DIRS", (folders()[1] + u':' + folders()[2] + u'/').toUtf8());
    // Colon-separated, read as the list {ubuntu, GNOME} that the expected listing is built with.
    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    // With LC_ALL unset, LC_MESSAGES is preferred to LANG; the expected side uses zh_CN, not C.
    qunsetenv("LC_ALL");
    qputenv("LC_MESSAGES", "zh_CN.UTF-8");
    qputenv("LANG", "C.UTF-8");
    const QList<Application> fromSession = DesktopApplications().installed();
    // A null saved value marks a variable that was unset, so it is unset again rather than set to
    // an empty value.
    for (int i = 0; i < 6; ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
    EXPECT_EQ(described(fromSession),
              described(DesktopApplications(folders(), {u"ubuntu"_s, u"GNOME"_s}, u"zh_CN"_s).installed()));
}

// find returns indices into the list the finder was given, so names() maps them back through the
// same list after sortByName.
TEST(ApplicationFinder, FindsByNamePinyinGenericNameKeywordsAndProgram) {
    // Fields in order: path, name, generic name, keywords, program.
    QList<Application> applications{
        {u"/a/wechat.desktop"_s, u"微信"_s, {}, {u"聊天"_s}, u"wechat"_s},
        {u"/a/firefox.desktop"_s, u"Firefox ESR"_s, u"网页浏览器"_s, {u"Internet"_s, u"WWW"_s}, u"firefox-esr"_s},
        {u"/a/calc.desktop"_s, u"计算器"_s, u"计算器"_s, {}, u"gnome-calculator"_s},
        {u"/a/konsole.desktop"_s, u"Konsole"_s, u"Terminal"_s, {u"shell"_s}, u"konsole"_s},
        {u"/a/wps.desktop"_s, u"WPS 文字"_s, {}, {}, u"wps"_s},
    };
    sortByName(applications);
    // The spelling lets Latin queries reach Chinese names by pinyin initials ("wx", "jsq") or full
    // syllables ("weixin").
    IcuSpelling spelling;
    const ApplicationFinder finder(applications, spelling);
    const auto names = [&](const QString& query) {
        QStringList out;
        for (int index : finder.find(query)) out << applications[index].name;
        return out;
    };
    // For "w", "WPS 文字" begins with it in writing and 微信 in pinyin, so both come first in name
    // order; "Firefox ESR" follows only through its keyword "WWW".
    const struct {
        QString query;
        QStringList found;
    } cases[] = {
        {u"wx"_s, {u"微信"_s}},
        {u"weixin"_s, {u"微信"_s}},
        {u"jsq"_s, {u"计算器"_s}},
        {u"calc"_s, {u"计算器"_s}},        // the program's file name
        {u"TERMINAL"_s, {u"Konsole"_s}},   // the generic name, case ignored
        {u"浏览器"_s, {u"Firefox ESR"_s}},
        {u"www"_s, {u"Firefox ESR"_s}},    // a keyword
        {u"聊天"_s, {u"微信"_s}},
        // Names beginning with it, in writing or in pinyin, before other texts holding it.
        {u"w"_s, {u"WPS 文字"_s, u"微信"_s, u"Firefox ESR"_s}},
        {u"nothing"_s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        EXPECT_EQ(names(c.query), c.found);
    }
    // A query of only a blank narrows nothing and finds all five.
    EXPECT_EQ(names(u" "_s).size(), 5);
    EXPECT_EQ(names({}).first(), u"Firefox ESR"_s);   // in name order
}
