#pragma once
// Where the program keeps its files. A portable folder keeps everything beside the
// program; an installed program keeps each user's data in the user's XDG folders and
// reads the files it ships from the installation's folders. Decided once, at start.

#include <QString>
#include <functional>

// What the decision looks at: the running system or, in tests, a made-up one.
struct Surroundings {
    QString programDir;   // the executable's folder, absolute
    QString home;         // the user's home folder
    std::function<QString(const char*)> variable;   // an environment variable; empty when unset
    std::function<bool(const QString&)> exists;     // something of that path is there
    std::function<bool(const QString&)> writable;   // the user may create files in that folder
};

// Every folder ends in a separator, so that file names can be appended.
struct AppLocations {
    bool portable = false;
    QString dataDir;     // data.ini
    QString cacheDir;    // icons/ with the captured slot icons; the version page while checked
    QString libDir;      // tools/, the tools that ship with the program
    QString shareDir;    // sounds/
    QString stateDir;    // rescue copies of data.ini when its own folder refuses them
    QString configHome;  // the user's configuration folder, which holds autostart/
};

// The rules, in order:
// 1. An installed program, one in <prefix>/bin beside <prefix>/share/vantrel/, is never
//    portable, whoever runs it and whatever lies beside it: its shipped files lie in
//    <prefix>/lib/vantrel/ and <prefix>/share/vantrel/.
// 2. A folder holding data.ini is portable, written to or not: the user's data lies there.
// 3. A folder holding icons/ (as `make build` leaves it, or as copied from Windows) is
//    portable when the user may write into it.
// 4. Anywhere else, a read-only folder included, the program ships from its own folder.
// Outside a portable folder data.ini lies in $XDG_CONFIG_HOME/vantrel/ and the icons in
// $XDG_CACHE_HOME/vantrel/icons/: they are captured afresh from the slots at every start.
// A base folder variable that is unset, empty or relative takes its default in the home.
AppLocations decideLocations(const Surroundings& surroundings);

// This process's surroundings, for the program in `programDir`.
Surroundings systemSurroundings(const QString& programDir);
