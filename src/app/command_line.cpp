/*
 * Turns the arguments left after Qt's into one action and makes the texts printed for help,
 * version and refusals. parseCommandLine checks in a fixed order: help, then version, then every
 * remaining argument must be "--toggle". The first argument that is not gets refused.
 */
#include "app/command_line.h"

#include "core/version.h"

using namespace Qt::Literals::StringLiterals;

CommandLine parseCommandLine(const QStringList& arguments) {
    // contains matches whole arguments only, so "--helpme" is not help; it is refused by the loop
    // below.
    if (arguments.contains(u"--help"_s) || arguments.contains(u"-h"_s)) return {CommandLine::Action::Help, {}};
    if (arguments.contains(u"--version"_s)) return {CommandLine::Action::Version, {}};
    // Repeats are allowed: "--toggle --toggle" gives Toggle. "--toggle x" gives Refused carrying
    // "x", and an empty list gives Run.
    for (const QString& argument : arguments)
        if (argument != u"--toggle"_s) return {CommandLine::Action::Refused, argument};
    return {arguments.isEmpty() ? CommandLine::Action::Run : CommandLine::Action::Toggle, {}};
}

QString helpText() {
    return u"用法：vantrel [--toggle]\n"
           "Usage: vantrel [--toggle]\n"
           "\n"
           "凡特睿：总在最前的快速启动与实用工具箱。\n"
           "Vantrel: an always-on-top launcher and utility box.\n"
           "\n"
           "  --toggle    显示正在运行的窗口，窗口正在使用时则隐藏它；没有运行时启动凡特睿。\n"
           "              Show the running window, or hide it while it is in use;\n"
           "              start Vantrel when it is not running.\n"
           "  --help      显示本帮助。Show this help.\n"
           "  --version   显示版本。Show the version.\n"
           "\n"
           "Qt 自己的选项（如 -platform、-style）照常可用。\n"
           "Qt's own options (such as -platform and -style) work as usual.\n"_s;
}

QString versionText() { return u"凡特睿 Vantrel "_s + kVersion + u'\n'; }

QString refusalText(const QString& argument) {
    // arg fills both %1 places, in the Chinese and the English line, with the same argument.
    return u"vantrel：不认识的参数“%1”。可用的选项见 vantrel --help。\n"
           "vantrel: unknown option '%1'. See vantrel --help for the options.\n"_s.arg(argument);
}
