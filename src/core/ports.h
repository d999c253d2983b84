#pragma once
// The services the program takes from the operating system, each a small abstract class.
// The windows receive them bundled in a Platform at construction; Linux implementations
// live in platform/, recording fakes in tests/support.

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QKeyCombination>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// What every port is: one object that the windows share by reference, never a copy.
class Port {
public:
    Port() = default;
    virtual ~Port() = default;
    Q_DISABLE_COPY_MOVE(Port)
};

// Where the program's files lie: in a portable folder all beside the executable; for an
// installed program the user's own in the user's folders, the shipped ones in the
// installation's. Every folder ends in a separator, so that file names can be appended.
class Paths : public Port {
public:
    // The folder of data.ini.
    virtual QString dataDir() const = 0;
    QString dataFile() const { return dataDir() + QStringLiteral("data.ini"); }
    // The folder for what the program can make again: icons/ with the captured icons of
    // the program slots, the version page while the version check reads it.
    virtual QString cacheDir() const = 0;
    // The folder holding tools/, the four tools that ship with the program.
    virtual QString libDir() const = 0;
    // The folder holding sounds/.
    virtual QString shareDir() const = 0;
    // The user's folder for what the program keeps of its own; a save that data.ini
    // refused goes there when data.ini's own folder refuses it too.
    virtual QString stateDir() const = 0;
    // The one backup of the data file, the same wherever the program lies.
    virtual QString backupFile() const = 0;
    // Where an earlier version kept its backup; a restore reads it while backupFile() is
    // not there.
    virtual QString earlierBackupFile() const = 0;
};

// Modal boxes and prompts, each owned by the window whose control was clicked.
class Dialogs : public Port {
public:
    // The toolkit's standard error box, for failures raised inside a handler.
    virtual void errorBox(QWidget* owner, const QString& message) = 0;
    // A box with an OK button and no icon.
    virtual void message(QWidget* owner, const QString& text, const QString& caption) = 0;
    // A Yes/No question with no icon; true only for Yes.
    virtual bool yesNo(QWidget* owner, const QString& text, const QString& caption) = 0;
    // A one-line prompt with OK and Cancel; Cancel returns the default text.
    virtual QString inputBox(QWidget* owner, const QString& caption, const QString& prompt,
                             const QString& defaultText) = 0;
    // The file-open dialog offering every file; nothing when the user cancels.
    virtual std::optional<QString> openFile(QWidget* owner) = 0;
    // The dialog choosing a folder; nothing when the user cancels.
    virtual std::optional<QString> openFolder(QWidget* owner) = 0;
};

// A file's large icon as the user's desktop shows it.
class IconSource : public Port {
public:
    // The icon at its own size (32 x 32 for the usual large icon) in device-independent
    // pixels, made at the device pixel ratio and marked with it (64 x 64 pixels at a ratio of
    // 2); a null image when the desktop has none for the path.
    virtual QImage largeIcon(const QString& path, qreal devicePixelRatio) = 0;
};

// An installed application, its texts in the user's language.
struct Application {
    QString path;          // its desktop entry
    QString name;
    QString genericName;   // what kind of program it is ("网页浏览器"), perhaps empty
    QStringList keywords;
    QString program;       // the file name of the program it starts
};

// The installed applications as the desktop's menu shows them.
class Applications : public Port {
public:
    // Every application the menu shows, in no set order. It reads many files and may take
    // a while; it may run on a thread of its own.
    virtual QList<Application> installed() = 0;
    // The application the desktop entry at `path` describes, whether the menu shows it or
    // not; nothing when the file is no readable application entry.
    virtual std::optional<Application> describe(const QString& path) = 0;
};

// The local date and time.
class Clock : public Port {
public:
    virtual QDateTime now() const = 0;
};

struct MemoryStatus {
    quint64 totalPhysical = 0;
    quint64 availablePhysical = 0;
    quint64 totalVirtual = 0;
    quint64 availableVirtual = 0;
};

// Memory totals and the trim of the process's working set.
class Memory : public Port {
public:
    virtual MemoryStatus status() = 0;
    // Hands memory the process no longer uses back to the system.
    virtual void trimWorkingSet() = 0;
};

// Hands things to the desktop, which picks the handler. The caller never waits for the
// started program nor looks at the outcome.
class Shell : public Port {
public:
    // Opens a web or mail address, a document or a folder with the desktop's handler for
    // it, or starts a program or a desktop entry; a host name without a scheme is taken as
    // a web address.
    virtual void open(const QString& target) = 0;
    // Starts a program with its argument list in a working folder, each argument reaching
    // the program unchanged.
    virtual void startProgram(const QString& program, const QStringList& arguments,
                              const QString& folder) = 0;
    // Runs a tool that does its work and ends at once, leaving what it opened running on its
    // own. When the tool cannot be started or ends in failure, `failed` receives later, on
    // the user-interface thread, what it wrote about why (or why it could not start).
    virtual void runTool(const QString& program, std::function<void(const QString&)> failed) = 0;
};

// The one operation through which the pages hand a slot, a search or lookup address, a
// tool or a contact address to the desktop.
inline void ShellLaunch(Shell& shell, const QString& target) { shell.open(target); }

// The CPUID instruction's four result registers.
struct CpuidRegisters {
    quint32 eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// A drive: its name where a drive letter would stand, and its sizes in bytes.
struct DriveSpace {
    QString name;
    quint64 totalBytes = 0;
    quint64 freeBytes = 0;
};

// What the machine is: processor, system, local address, display adapter, drives, disk.
class SystemProbe : public Port {
public:
    // CPUID with the function number in EAX; nothing on a processor without the instruction.
    virtual std::optional<CpuidRegisters> cpuid(quint32 function) = 0;
    virtual int processorCount() = 0;
    // The operating system's name as the system itself gives it.
    virtual QString osName() = 0;
    // The machine's address on the local network in dotted-decimal form; raises AppError
    // with the resolver's message when there is none.
    virtual QString localAddress() = 0;
    // The first display adapter's name; nothing when the machine has none.
    virtual std::optional<QString> displayAdapter() = 0;
    // The drives in the order they are listed, each with its total and free bytes.
    virtual QList<DriveSpace> drives() = 0;
    // The first disk's serial number as the disk gives it, blanks included; empty when it
    // cannot be read.
    virtual QByteArray diskSerial() = 0;
};

// Powering the machine off or restarting it, through the system.
enum class PowerAction { PowerOff, Reboot };

// The system's answer to a request: done, or why not, with the system's own words.
struct SystemAnswer {
    enum class Outcome {
        Done,
        NoService,     // the system has no service that takes the request
        NotPermitted,  // the system wants an administrator's permission
        Failed,        // anything else: no answer in time, an error of the service
    };
    Outcome outcome = Outcome::Done;
    QString message;  // the system's own text of a failure
    bool done() const { return outcome == Outcome::Done; }
};

// A power-off or restart that the system holds for a moment to come.
struct PendingShutdown {
    PowerAction action = PowerAction::PowerOff;
    QDateTime at;
};

// Each request returns at once; its answer comes later, on the user-interface thread, while
// the windows go on working. Answers come in the order of the requests.
class ShutdownProgram : public Port {
public:
    using Answer = std::function<void(const SystemAnswer&)>;
    // Asks the system to power off or restart `seconds` from now; the request stays with
    // the system when the program ends.
    virtual void schedule(PowerAction action, qint64 seconds, Answer answer) = 0;
    // Calls off the pending request, if there is one.
    virtual void cancel(Answer answer) = 0;
    // What the system holds: the pending request, or nothing when there is none or the
    // system cannot be asked.
    virtual void pending(std::function<void(const std::optional<PendingShutdown>&)> answer) = 0;
};

// Plays a sound file without waiting for its end.
class Sound : public Port {
public:
    // Opens `file`, closing the one opened before, and starts playing it. When the file
    // cannot be opened or played, `failed` receives the reason once, possibly later: in
    // Chinese where the file is missing or unreadable, else in the player's own words.
    virtual void play(const QString& file, std::function<void(const QString&)> failed) = 0;
};

// Reminder pop-ups that keep coming back until the user ticks them off.
class Toast : public Port {
public:
    // Adds one more message; `text` is asked for it each time it is about to show.
    virtual void addMessage(std::function<QString()> text) = 0;
};

// Fetches one web page, waiting until the transfer ends; the windows keep painting meanwhile
// but take no input.
class Downloader : public Port {
public:
    // Saves the page at `url` to the file `path` and returns its body. Nothing on any
    // failure (no whole answer in time, an error status, a body too large), and then no
    // file lies at `path`. A page that arrived is returned also when `path` cannot be
    // written; no file is left then either.
    virtual std::optional<QByteArray> DownloadToFile(const QString& url, const QString& path) = 0;
    // Ends the running download as failed; does nothing when none runs.
    virtual void abort() = 0;
};

// How the desktop lets the program have its summoning key.
enum class HotKeyWay {
    Portal,           // the GlobalShortcuts portal binds it; the desktop may let the user pick another
    DesktopShortcut,  // a custom shortcut of GNOME's keyboard settings runs `vantrel --toggle`
    Grab,             // an X11 grab of the key
    Command,          // none of these: the user binds `vantrel --toggle` in the desktop's settings
};

// One key combination taken from the whole desktop: its presses reach the program
// whichever window has the keyboard.
class HotKey : public Port {
public:
    // Whether this desktop lets a program take keys at all (a pure Wayland session does not).
    virtual bool available() = 0;
    // The way the key is had here.
    virtual HotKeyWay way() { return available() ? HotKeyWay::Grab : HotKeyWay::Command; }
    // Takes `key`, giving back any key taken before; false when the desktop refuses it,
    // because another program or the window manager holds it. The portal answers later,
    // through answered().
    virtual bool grab(QKeyCombination key) = 0;
    // Gives back the key taken; a desktop shortcut of ours is removed.
    virtual void release() {}
    // Whether the desktop keeps a shortcut of ours from an earlier run.
    virtual bool kept() { return false; }
    // What to run, on the user-interface thread, each time the key is pressed.
    void onPress(std::function<void()> handler) { pressed_ = std::move(handler); }
    // Reports a press: of the key taken, or asked for from outside by `vantrel --toggle`,
    // which desktops that keep keys to themselves run from a shortcut of their own.
    void press() {
        if (pressed_) pressed_();
    }
    // What to run when the desktop answers a grab later: the key as the desktop shows it,
    // empty when it refused.
    void onAnswer(std::function<void(const QString&)> handler) { answered_ = std::move(handler); }
    void answered(const QString& trigger) {
        if (answered_) answered_(trigger);
    }

private:
    std::function<void()> pressed_;
    std::function<void(const QString&)> answered_;
};

// Starting the program when the user logs in to the desktop.
class Autostart : public Port {
public:
    // Whether the program starts at login, as the desktop's own settings see it.
    virtual bool enabled() const = 0;
    // Starts this program at login from now on, or no longer; raises AppError when the
    // setting cannot be written.
    virtual void setEnabled(bool on) = 0;
};

// A text in Latin letters, as the find line matches Chinese names by their pinyin.
class Spelling : public Port {
public:
    // Han characters as pinyin syllables without tones, separated by spaces, other
    // scripts in their nearest ASCII; the text as it is where the system cannot spell it.
    virtual QString latin(const QString& text) = 0;
};

// What the desktop is told, and asked, about the program's windows beyond what the
// toolkit does.
class WindowServices : public Port {
public:
    // Where the window system has the top-left corner of the top-level window `window`'s
    // own area on the screen at this moment. While a window manager moves a window, the
    // toolkit learns each position only later, or at the end of the move; nothing where
    // the window system cannot tell.
    virtual std::optional<QPoint> livePosition(QWidget& window) = 0;
    // Keeps the shown top-level window `window` out of the task list and the pager, also
    // under window managers that do not infer it from a tool window. Called each time it
    // shows, as a window manager forgets the window's state when it goes to the tray.
    virtual void keepOffTaskbar(QWidget& window) = 0;
};

struct Platform {
    Paths& paths;
    Dialogs& dialogs;
    IconSource& icons;
    Clock& clock;
    Memory& memory;
    Shell& shell;
    SystemProbe& probe;
    ShutdownProgram& shutdown;
    Sound& sound;
    Toast& toast;
    Downloader& downloader;
    HotKey& hotKey;
    Applications& applications;
    Autostart& autostart;
    Spelling& spelling;
    WindowServices& windowServices;
};
