// Where the program keeps its files, decided on a made-up file system: portable folders
// (as the build leaves them, copied from Windows, read-only), the installed program (for
// a user and for root, with the XDG variables set, unset and relative), a program alone.

#include "platform/app_locations.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One made-up file system and environment for decideLocations. The lookups compare strings
// exactly, so paths in existing carry no trailing slash while folders in writable end with one; a
// path spelled any other way simply counts as absent.
struct Case {
    const char* what;
    QString programDir;
    QString home;
    QSet<QString> existing;        // paths that are there
    QSet<QString> writable;        // folders the user may write into
    // Environment variables by name; value() gives a null QString for a name not listed, so an
    // unset variable reaches decideLocations as null, unlike an empty one set to u""_s.
    QMap<QByteArray, QString> variables;
    AppLocations expected;
};

// Builds the input from the case: the program folder, the home folder and three lookups that
// capture c by reference, so c must outlive the call, which it does because the result is returned
// before decide ends.
AppLocations decide(const Case& c) {
    return decideLocations({c.programDir, c.home,
                            [&c](const char* name) { return c.variables.value(name); },
                            [&c](const QString& path) { return c.existing.contains(path); },
                            [&c](const QString& path) { return c.writable.contains(path); }});
}

// A portable folder: everything beside the program; the state folder and the
// configuration folder are the user's.
AppLocations portable(const QString& folder, const QString& home) {
    // Fields in aggregate order: portable flag, dataDir, cacheDir, libDir, shareDir, stateDir,
    // configHome. With home "/h/", stateDir becomes "/h/.local/state/" plus the program's folder
    // and configHome "/h/.config/", whatever the portable folder is.
    return {true, folder, folder, folder, folder, home + u".local/state/vantrel/"_s, home + u".config/"_s};
}

} // namespace

TEST(AppLocations, PortableFoldersKeepEverythingBesideTheProgramInstalledOnesUseTheUsersFolders) {
    // Both end in "/" like the expected values, while the cases pass them through chopped(1):
    // programDir ends in "portable" but the expected dataDir ends in "portable/", so the decision
    // must add the slash itself.
    const QString user = u"/home/li/"_s, built = u"/home/li/src/vantrel/portable/"_s;
    // A removable medium with non-ASCII folder names, to show those paths pass through unchanged.
    const QString copied = u"/media/li/U盘/凡特睿/"_s, opt = u"/opt/vantrel/"_s;
    // An installed program run from /usr/bin by this user with no XDG variable: data under
    // .config, cache under .cache, program files under /usr/lib and /usr/share, state under
    // .local/state.
    const AppLocations installedForLi{false,
                                      user + u".config/vantrel/"_s,
                                      user + u".cache/vantrel/"_s,
                                      u"/usr/lib/vantrel/"_s,
                                      u"/usr/share/vantrel/"_s,
                                      user + u".local/state/vantrel/"_s,
                                      user + u".config/"_s};
    // The two folders whose presence marks an installation; the decision looks for them without a
    // trailing slash.
    const QSet<QString> package = {u"/usr/share/vantrel"_s, u"/usr/lib/vantrel"_s};
    // XDG_CONFIG_HOME "/srv/conf/" moves both configHome and dataDir. XDG_CACHE_HOME
    // "/var/tmp/li", given without a slash, still gets one before the program's folder. lib and
    // share stay under /usr.
    AppLocations installedWithVariables = installedForLi;
    installedWithVariables.dataDir = u"/srv/conf/vantrel/"_s;
    installedWithVariables.configHome = u"/srv/conf/"_s;
    installedWithVariables.cacheDir = u"/var/tmp/li/vantrel/"_s;
    installedWithVariables.stateDir = u"/srv/state/vantrel/"_s;
    // A program folder that holds icons/ but no data.ini and cannot be written is not portable;
    // its lib and share folders are the program's own folder.
    AppLocations fromOpt = installedForLi;
    fromOpt.libDir = fromOpt.shareDir = opt;
    // With no package folders anywhere, lib and share fall back to the program's folder; the
    // user's folders stay as for an installation.
    AppLocations alone = installedForLi;
    alone.libDir = alone.shareDir = user + u"bin/"_s;
    const AppLocations forRoot{false,
                               u"/root/.config/vantrel/"_s,
                               u"/root/.cache/vantrel/"_s,
                               u"/usr/lib/vantrel/"_s,
                               u"/usr/share/vantrel/"_s,
                               u"/root/.local/state/vantrel/"_s,
                               u"/root/.config/"_s};
    // Only the share folder exists beneath /tmp/root, yet lib is also taken from there, so both
    // derive from the program folder's parent rather than from a fixed /usr.
    const AppLocations extracted{false,
                                 user + u".config/vantrel/"_s,
                                 user + u".cache/vantrel/"_s,
                                 u"/tmp/root/usr/lib/vantrel/"_s,
                                 u"/tmp/root/usr/share/vantrel/"_s,
                                 user + u".local/state/vantrel/"_s,
                                 user + u".config/"_s};

    // Read side by side: icons/ in a writable folder makes it portable even before data.ini;
    // data.ini makes it portable even on a medium that refuses writes; icons/ alone in an
    // unwritable folder does not. Root with data.ini and icons/ beside /usr/bin, and /usr/bin
    // writable, is still installed because the package folders exist.
    const Case cases[] = {
        {"as the build leaves it, before the first data.ini", built.chopped(1), user.chopped(1),
         {built + u"icons"_s}, {built}, {}, portable(built, user)},
        {"copied from Windows with its data.ini", copied.chopped(1), user.chopped(1),
         {copied + u"data.ini"_s, copied + u"icons"_s, copied + u"tools"_s}, {copied}, {},
         portable(copied, user)},
        {"with data.ini on a medium that refuses writes", copied.chopped(1), user.chopped(1),
         {copied + u"data.ini"_s, copied + u"icons"_s}, {}, {}, portable(copied, user)},
        {"with icons/ only, in a folder the user may not write", opt.chopped(1), user.chopped(1),
         {opt + u"icons"_s, opt + u"tools"_s}, {}, {}, fromOpt},
        {"installed, no XDG variable set", u"/usr/bin"_s, user.chopped(1), package, {user}, {}, installedForLi},
        {"installed, the XDG variables set", u"/usr/bin"_s, user.chopped(1), package, {user},
         {{"XDG_CONFIG_HOME", u"/srv/conf/"_s}, {"XDG_CACHE_HOME", u"/var/tmp/li"_s},
          {"XDG_STATE_HOME", u"/srv/state"_s}},
         installedWithVariables},
        {"installed, the XDG variables empty or relative", u"/usr/bin"_s, user.chopped(1), package, {user},
         {{"XDG_CONFIG_HOME", u"conf"_s}, {"XDG_CACHE_HOME", u""_s}, {"XDG_STATE_HOME", u"./state"_s}},
         installedForLi},
        {"installed, run by root, who may write beside it, with data.ini and icons/ there",
         u"/usr/bin"_s, u"/root"_s, package + QSet<QString>{u"/usr/bin/data.ini"_s, u"/usr/bin/icons"_s},
         {u"/usr/bin/"_s, u"/root/"_s}, {}, forRoot},
        {"the package's files unpacked in another root", u"/tmp/root/usr/bin"_s, user.chopped(1),
         {u"/tmp/root/usr/share/vantrel"_s}, {u"/tmp/root/usr/bin/"_s}, {}, extracted},
        {"a program alone in a folder of the user's", user + u"bin"_s, user.chopped(1), {}, {user + u"bin/"_s}, {},
         alone},
    };
    // Each field is compared on its own so a failure names the field, and SCOPED_TRACE names the
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AppLocations at = decide(c);
        EXPECT_EQ(at.portable, c.expected.portable);
        EXPECT_EQ(at.dataDir, c.expected.dataDir);
        EXPECT_EQ(at.cacheDir, c.expected.cacheDir);
        EXPECT_EQ(at.libDir, c.expected.libDir);
        EXPECT_EQ(at.shareDir, c.expected.shareDir);
        EXPECT_EQ(at.stateDir, c.expected.stateDir);
        EXPECT_EQ(at.configHome, c.expected.configHome);
    }
}
