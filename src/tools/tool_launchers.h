#pragma once
// The four small tools that ship with the program in its tools folder.

#include "core/ports.h"

enum class Tool { Notepad, CleanUp, Calendar, ScreenLock };

// The tool's program: the folder holding tools/ followed by the tool's place in it.
QString toolPath(const QString& libDir, Tool tool);

// Hands the tool to the desktop. The window whose control was clicked names itself as
// `owner`, which the desktop does not need.
void launchTool(Platform& platform, QWidget* owner, Tool tool);
