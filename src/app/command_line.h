#pragma once
// The program's command line. Qt takes its own options (-platform, -style, -session ...)
// out of the arguments first; besides them the program knows three.

#include <QStringList>

struct CommandLine {
    enum class Action {
        Run,       // no option: start, or show the window already running
        Toggle,    // --toggle: show the running window or hide it while active; start when none runs
        Help,      // --help, -h
        Version,   // --version
        Refused,   // an argument the program does not know
    };
    Action action = Action::Run;
    QString refused;   // the first argument not known, for Refused
};

// The arguments after the program's name. --help and --version win wherever they stand,
// so that they answer before anything else is looked at.
CommandLine parseCommandLine(const QStringList& arguments);

// The texts for standard output or error, in Chinese and in English.
QString helpText();
QString versionText();
QString refusalText(const QString& argument);
