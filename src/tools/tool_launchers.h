#pragma once
// The four small tools that ship with the program in its tools folder.

#include "core/ports.h"

enum class Tool { Notepad, CleanUp, Calendar, ScreenLock };

// The tool's program: the folder holding tools/ followed by the tool's place in it.
QString toolPath(const QString& libDir, Tool tool);

// The tool's name, as its button shows it.
QString toolName(Tool tool);

// Starts the tool. The calendar is a program of its own, handed to the desktop; the other
// three are scripts that start what they open and end at once, and a script that cannot do
// its work says why in a box owned by `owner`.
void launchTool(Platform& platform, QWidget* owner, Tool tool);
