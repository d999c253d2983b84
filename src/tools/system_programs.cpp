/*
 * Maps each of the 28 system-program buttons to the programs that could serve it, and picks for
 * each button the first one installed. systemPrograms() holds a static table of candidates in
 * order of preference. findSystemPrograms() first settles on one terminal emulator. It then checks
 * each button's candidates against the given folders and wraps a terminal-only candidate in that
 * emulator's command. programSearchPath() supplies the folders, commandText() turns a found
 * command into a tooltip line, and missingProgramsHint() lists the candidates of a button for
 * which nothing was found.
 */
#include "tools/system_programs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {

// Terminal emulators, each with the option after which it takes a program to run and that
// program's arguments as they are.
const QList<ProgramCandidate>& terminals() {
    // The order is the preference: findSystemPrograms takes the first one installed as the single
    // emulator for every terminal-only candidate. The option goes between the emulator and the
    // program's path, as in "xterm -e /usr/bin/top".
    static const QList<ProgramCandidate> list = {
        {u"x-terminal-emulator"_s, {u"-e"_s}}, {u"gnome-terminal"_s, {u"--"_s}},
        {u"konsole"_s, {u"-e"_s}},             {u"xfce4-terminal"_s, {u"-x"_s}},
        {u"mate-terminal"_s, {u"-x"_s}},       {u"xterm"_s, {u"-e"_s}},
    };
    return list;
}

// A program run inside a terminal window.
ProgramCandidate inTerminal(const QString& program, const QStringList& arguments = {}) {
    // Only the flag differs from a plain candidate; findSystemPrograms passes over such a
    // candidate when no terminal emulator is installed.
    return {program, arguments, true};
}

// The terminal emulators as plain candidates, in the same order, for the button that opens a
// terminal by itself. It is called once, when the static table below is first built.
QList<ProgramCandidate> terminalsAlone() {
    QList<ProgramCandidate> alone;
    // The option is left out, since it only has meaning with a program after it.
    for (const ProgramCandidate& t : terminals()) alone.append({t.program, {}});
    return alone;
}

} // namespace

const std::array<SystemProgram, kSystemProgramCount>& systemPrograms() {
    // Built once, on the first call. An entry's index is also its button's index and the index of
    // its command in SystemProgramCommands; the first 14 entries, up to the blank line, form the
    // left column. More entries than kSystemProgramCount would not compile.
    static const std::array<SystemProgram, kSystemProgramCount> table = {{
        {u"SpeedButton110"_s, u"计算器"_s,
         {{u"gnome-calculator"_s}, {u"kcalc"_s}, {u"galculator"_s}, {u"mate-calc"_s},
          {u"qalculate-gtk"_s}, {u"xcalc"_s}}},
        // A terminal in the home folder, where every program here starts.
        {u"SpeedButton111"_s, u"cmd命令"_s, terminalsAlone()},
        {u"SpeedButton112"_s, u"注册表"_s, {{u"dconf-editor"_s}}},
        {u"SpeedButton127"_s, u"任务管理"_s,
         {{u"gnome-system-monitor"_s}, {u"plasma-systemmonitor"_s}, {u"ksysguard"_s},
          {u"xfce4-taskmanager"_s}, {u"mate-system-monitor"_s}, {u"lxtask"_s},
          inTerminal(u"htop"_s), inTerminal(u"top"_s)}},
        {u"SpeedButton128"_s, u"远程桌面"_s,
         {{u"remmina"_s}, {u"krdc"_s}, {u"gnome-connections"_s}, {u"vinagre"_s}}},
        {u"SpeedButton129"_s, u"性能查看"_s,
         {{u"gnome-system-monitor"_s, {u"--show-resources-tab"_s}}, {u"plasma-systemmonitor"_s},
          {u"ksysguard"_s}, {u"mate-system-monitor"_s}, {u"xfce4-taskmanager"_s},
          inTerminal(u"htop"_s), inTerminal(u"top"_s)}},
        // The keys and passwords the system keeps encrypted.
        {u"SpeedButton130"_s, u"系统加密"_s,
         {{u"seahorse"_s}, {u"kwalletmanager5"_s}, {u"kleopatra"_s}}},
        {u"SpeedButton131"_s, u"磁盘清理"_s,
         {{u"bleachbit"_s}, {u"baobab"_s}, {u"filelight"_s}, {u"qdirstat"_s}}},
        {u"SpeedButton146"_s, u"写字板"_s, {{u"abiword"_s}, {u"lowriter"_s}, {u"calligrawords"_s}}},
        // The programs started with the session.
        {u"SpeedButton133"_s, u"启动项"_s,
         {{u"gnome-session-properties"_s}, {u"gnome-tweaks"_s}, {u"xfce4-session-settings"_s},
          {u"mate-session-properties"_s}, {u"lxqt-config-session"_s},
          {u"kcmshell5"_s, {u"kcm_autostart"_s}}}},
        {u"SpeedButton134"_s, u"Telnet"_s, {inTerminal(u"telnet"_s), {u"putty"_s}}},
        {u"SpeedButton135"_s, u"画图工具"_s,
         {{u"kolourpaint"_s}, {u"pinta"_s}, {u"drawing"_s}, {u"mtpaint"_s}, {u"gimp"_s}}},
        {u"SpeedButton151"_s, u"用户和组"_s,
         {{u"gnome-control-center"_s, {u"user-accounts"_s}}, {u"kcmshell5"_s, {u"kcm_users"_s}},
          {u"lxqt-admin-user"_s}, {u"users-admin"_s}}},
        {u"SpeedButton137"_s, u"录音器"_s,
         {{u"gnome-sound-recorder"_s}, {u"audio-recorder"_s}, {u"audacity"_s}}},

        {u"SpeedButton138"_s, u"Media Player"_s,
         {{u"vlc"_s}, {u"smplayer"_s}, {u"celluloid"_s}, {u"totem"_s}, {u"dragon"_s}, {u"parole"_s}}},
        {u"SpeedButton139"_s, u"屏幕键盘"_s, {{u"onboard"_s}, {u"florence"_s}, {u"xvkbd"_s}}},
        {u"SpeedButton140"_s, u"音量调节"_s,
         {{u"pavucontrol"_s}, {u"pavucontrol-qt"_s}, {u"kmix"_s}, inTerminal(u"alsamixer"_s)}},
        {u"SpeedButton141"_s, u"讲述人"_s, {{u"orca"_s}}},
        // Letting another computer see and use this desktop.
        {u"SpeedButton142"_s, u"共享会话"_s,
         {{u"gnome-control-center"_s, {u"sharing"_s}}, {u"krfb"_s}, {u"vino-preferences"_s}}},
        // The desktop's own film and disc player.
        {u"SpeedButton143"_s, u"系统播放器"_s,
         {{u"totem"_s}, {u"dragon"_s}, {u"parole"_s}, {u"celluloid"_s}, {u"vlc"_s}}},
        {u"SpeedButton144"_s, u"放大镜"_s, {{u"kmag"_s}, {u"magnus"_s}, {u"xzoom"_s}}},
        {u"SpeedButton145"_s, u"系统时间"_s,
         {{u"gnome-control-center"_s, {u"datetime"_s}}, {u"kcmshell5"_s, {u"clock"_s}},
          {u"time-admin"_s}}},
        // What the machine has for graphics and what drives it.
        {u"SpeedButton132"_s, u"DirectX诊断"_s,
         {{u"kinfocenter"_s}, {u"gnome-control-center"_s, {u"info-overview"_s}}, {u"hardinfo"_s},
          {u"i-nex"_s}}},
        // The desktop's settings centre.
        {u"SpeedButton147"_s, u"计算机管理"_s,
         {{u"gnome-control-center"_s}, {u"systemsettings"_s}, {u"xfce4-settings-manager"_s},
          {u"mate-control-center"_s}, {u"cinnamon-settings"_s}, {u"lxqt-config"_s}}},
        // Linux file systems need no defragmenting; their check and repair is the nearest care.
        {u"SpeedButton148"_s, u"碎片整理"_s,
         {{u"gnome-disks"_s}, {u"gparted"_s}, {u"partitionmanager"_s}}},
        {u"SpeedButton149"_s, u"设备管理器"_s,
         {{u"hardinfo"_s}, {u"lshw-gtk"_s}, {u"kinfocenter"_s}, {u"i-nex"_s}}},
        {u"SpeedButton150"_s, u"磁盘管理"_s,
         {{u"gnome-disks"_s}, {u"gparted"_s}, {u"partitionmanager"_s}}},
        {u"SpeedButton136"_s, u"局域网聊天"_s, {{u"iptux"_s}}},
    }};
    return table;
}

QStringList programSearchPath() {
    // An unset PATH gives an empty list, which leaves only the three system folders.
    // SkipEmptyParts drops empty parts, such as the one a trailing separator leaves.
    QStringList folders = qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& system : {u"/usr/local/sbin"_s, u"/usr/sbin"_s, u"/sbin"_s})
        if (!folders.contains(system)) folders << system;
    return folders;
}

SystemProgramCommands findSystemPrograms(const QStringList& folders) {
    // Searches only `folders`, in their order, and yields an empty string when the name is in none
    // of them.
    const auto locate = [&](const QString& name) { return QStandardPaths::findExecutable(name, folders); };
    // Chosen once, before any button, so every terminal-only candidate runs in the same emulator:
    // the first of terminals() found.
    std::optional<ProgramCommand> terminal;
    for (const ProgramCandidate& t : terminals())
        if (const QString path = locate(t.program); !path.isEmpty()) {
            terminal = ProgramCommand{path, t.arguments};
            break;
        }

    // Every slot starts empty and stays empty when none of its button's candidates qualifies.
    SystemProgramCommands commands;
    for (int i = 0; i < kSystemProgramCount; ++i)
        for (const ProgramCandidate& c : systemPrograms()[i].candidates) {
            const QString path = locate(c.program);
            // A terminal-only candidate counts as not installed when there is no terminal, so the
            // search moves on. With no graphical monitor and no terminal, both htop and top are
            // passed over and the task manager's slot stays empty.
            if (path.isEmpty() || (c.inTerminal && !terminal)) continue;
            // For example, with /usr/bin/xterm chosen and htop at /usr/bin/htop, inTerminal(htop)
            // gives {"/usr/bin/xterm", {"-e", "/usr/bin/htop"}}; a candidate's own arguments
            // follow its path.
            commands[i] = c.inTerminal
                              ? ProgramCommand{terminal->program, terminal->arguments + QStringList{path} + c.arguments}
                              : ProgramCommand{path, c.arguments};
            break;
        }
    return commands;
}

QString commandText(const ProgramCommand& command) {
    // The path is cut to its file name and the arguments are joined by single spaces:
    // {"/usr/bin/gnome-calculator", {}} reads "gnome-calculator".
    return (QStringList{QFileInfo(command.program).fileName()} + command.arguments).join(u' ');
}

QString missingProgramsHint(const SystemProgram& entry) {
    QStringList names;
    for (const ProgramCandidate& c : entry.candidates)
        names << (c.inTerminal ? c.program + u"（在终端中运行）"_s : c.program);
    // Keeps the first of any repeated name, so the list stays in order of preference.
    names.removeDuplicates();
    return u"未找到可用的程序，请安装其中之一：\n"_s + names.join(u'\n');
}
