#include "tools/tool_launchers.h"

using namespace Qt::Literals::StringLiterals;

QString toolPath(const QString& libDir, Tool tool) {
    // Inside the folder holding tools/, in the order of Tool.
    static const QString places[] = {
        u"tools/jishiben/记事本"_s,
        u"tools/clear/clear"_s,
        u"tools/date/万年历"_s,
        u"tools/screensavers lock/screensavers lock"_s,
    };
    return libDir + places[int(tool)];
}

void launchTool(Platform& platform, QWidget*, Tool tool) {
    ShellLaunch(platform.shell, toolPath(platform.paths.libDir(), tool));
}
