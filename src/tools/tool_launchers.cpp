#include "tools/tool_launchers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const struct {
    QString place;  // inside the folder holding tools/
    QString name;
} kTools[] = {
    // In the order of Tool.
    {u"tools/jishiben/记事本"_s, u"记事本"_s},
    {u"tools/clear/clear"_s, u"清理系统"_s},
    {u"tools/date/万年历"_s, u"万年历"_s},
    {u"tools/screensavers lock/screensavers lock"_s, u"屏保锁"_s},
};

} // namespace

QString toolPath(const QString& libDir, Tool tool) { return libDir + kTools[int(tool)].place; }

QString toolName(Tool tool) { return kTools[int(tool)].name; }

void launchTool(Platform& platform, QWidget* owner, Tool tool) {
    const QString path = toolPath(platform.paths.libDir(), tool);
    if (tool == Tool::Calendar) return ShellLaunch(platform.shell, path);
    // The owner is a window of the program, which outlives the moment a tool runs.
    platform.shell.runTool(path, [&dialogs = platform.dialogs, owner, tool](const QString& why) {
        dialogs.message(owner, toolName(tool) + u"无法运行："_s + (why.isEmpty() ? u"它没有说明原因。"_s : u"\n"_s + why),
                        u"提示"_s);
    });
}
