#pragma once
// The shell port on a Linux desktop. Web and mail addresses, documents, folders and missing
// targets go to xdg-open; executables and desktop entries are started directly. Every start
// is detached and exec-style (a program and its argument list, never a shell command line),
// so the user's text reaches the other program unchanged as one argument. Nothing waits for
// the started program, except for a tool, which ends at once, to hear whether it failed.

#include "core/ports.h"

class LinuxShell : public Shell {
public:
    void open(const QString& target) override;
    void startProgram(const QString& program, const QStringList& arguments,
                      const QString& folder) override;
    void runTool(const QString& program, std::function<void(const QString&)> failed) override;
};
