#pragma once
// The four small tools that ship with the program in its tools folder.

#include "core/ports.h"

enum class Tool { Notepad, CleanUp, Calendar, ScreenLock };

// The tool's program: the folder holding tools/ followed by the tool's place in it.
QString toolPath(const QString& libDir, Tool tool);

// Hands the tool to the shell, owned by `owner`: the clean-up opens in a normal window,
// the other tools as they show themselves.
void launchTool(Platform& platform, QWidget* owner, Tool tool);
