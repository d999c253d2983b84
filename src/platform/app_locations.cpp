/*
 * Applies the location rules to a Surroundings value, so the decision depends only on the
 * callbacks it is given. systemSurroundings fills those callbacks with the live environment
 * variables, the home folder and real file checks.
 */
#include "platform/app_locations.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// cleanPath drops "." and ".." parts and any trailing separator, so exactly one '/' follows.
QString folder(const QString& path) { return QDir::cleanPath(path) + u'/'; }

// An XDG base folder: the variable's value when it is an absolute path, else the default
// below the home folder.
QString baseFolder(const Surroundings& s, const char* variable, const QString& inHome) {
    const QString value = s.variable(variable);
    return folder(QDir::isAbsolutePath(value) ? value : s.home + u'/' + inHome);
}

} // namespace

AppLocations decideLocations(const Surroundings& s) {
    const QString program = folder(s.programDir);
    // The parent of the program's folder, e.g. "/usr/bin/" gives "/usr/".
    const QString prefix = folder(program + u".."_s);
    AppLocations at;
    at.configHome = baseFolder(s, "XDG_CONFIG_HOME", u".config"_s);
    at.stateDir = baseFolder(s, "XDG_STATE_HOME", u".local/state"_s) + u"vantrel/"_s;
    if (s.exists(prefix + u"share/vantrel"_s)) {
        at.libDir = prefix + u"lib/vantrel/"_s;
        at.shareDir = prefix + u"share/vantrel/"_s;
    } else {
        at.libDir = at.shareDir = program;
        // data.ini alone is enough to make the folder portable; an icons folder also needs the
        // folder to be writable.
        at.portable = s.exists(program + u"data.ini"_s) ||
                      (s.exists(program + u"icons"_s) && s.writable(program));
    }
    if (at.portable) {
        at.dataDir = at.cacheDir = program;
    } else {
        at.dataDir = at.configHome + u"vantrel/"_s;
        at.cacheDir = baseFolder(s, "XDG_CACHE_HOME", u".cache"_s) + u"vantrel/"_s;
    }
    return at;
}

Surroundings systemSurroundings(const QString& programDir) {
    return {programDir, QDir::homePath(),
            [](const char* name) { return qEnvironmentVariable(name); },
            [](const QString& path) {
                const QFileInfo info(path);
                // A dangling symbolic link still counts as present.
                return info.exists() || info.isSymLink();
            },
            [](const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0; }};
}
