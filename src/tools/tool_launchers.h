#pragma once
// The four small tools that ship in the tools folder beside the executable.

#include "core/ports.h"

enum class Tool { Notepad, CleanUp, Calendar, ScreenLock };

// The tool's program: the executable's folder followed by the tool's place in it.
QString toolPath(const QString& appDir, Tool tool);

// Hands the tool to the desktop. The window whose control was clicked names itself as
// `owner`, which the desktop does not need.
void launchTool(Platform& platform, QWidget* owner, Tool tool);
