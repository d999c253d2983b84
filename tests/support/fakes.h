#pragma once
// Recording fakes of the platform ports: tests script the answers and check the calls.

#include "core/ports.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>

// A portable folder, the state folder and the home of the backup, all temporary.
class FakePaths : public Paths {
public:
    FakePaths();
    // The portable folder, `dir`, ending in a separator: data.ini, icons/, tools/ and
    // sounds/ lie in it.
    QString appDir() const;
    QString dataDir() const override { return appDir(); }
    QString cacheDir() const override { return appDir(); }
    QString libDir() const override { return lib.isEmpty() ? appDir() : lib; }
    QString shareDir() const override { return appDir(); }
    QString stateDir() const override;
    QString backupFile() const override;
    QString earlierBackupFile() const override;
    QTemporaryDir dir;
    // The folder holding tools/, ending in a separator, when a test names one; else `dir`.
    QString lib;
    QTemporaryDir state;
    QTemporaryDir home;   // where the backup lies
};

class FakeDialogs : public Dialogs {
public:
    struct Call {
        QString kind;  // "error", "message", "yesNo", "input", "openFile", "openFolder"
        QWidget* owner = nullptr;
        QString text;     // message text, or the prompt of an input box
        QString caption;
        QString defaultText;  // an input box's
    };

    void errorBox(QWidget* owner, const QString& message) override;
    void message(QWidget* owner, const QString& text, const QString& caption) override;
    bool yesNo(QWidget* owner, const QString& text, const QString& caption) override;
    QString inputBox(QWidget* owner, const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    std::optional<QString> openFile(QWidget* owner) override;
    std::optional<QString> openFolder(QWidget* owner) override;

    // Scripted answers, taken in order; when a queue is empty the answer is No, the
    // default text, or a cancelled file or folder dialog.
    std::deque<bool> yesNoAnswers;
    std::deque<QString> inputAnswers;
    std::deque<std::optional<QString>> openFileAnswers;
    std::deque<std::optional<QString>> openFolderAnswers;

    QList<Call> calls;
    QStringList kinds() const;   // of the calls, in order
    QStringList errors() const;
};

class FakeIconSource : public IconSource {
public:
    QImage largeIcon(const QString& path, qreal devicePixelRatio) override;
    QColor fill = Qt::red;      // a 32 x 32 icon of this colour, with a transparent corner
    bool none = false;          // answer a null image
    QStringList requested;
};

class FakeClock : public Clock {
public:
    QDateTime now() const override { return time; }
    QDateTime time{QDate(2026, 12, 11), QTime(9, 30, 15)};
};

class FakeMemory : public Memory {
public:
    MemoryStatus status() override { return current; }
    void trimWorkingSet() override { ++trims; }
    MemoryStatus current{512ull << 20, 188ull << 20, 2048ull << 20, 1792ull << 20};
    int trims = 0;
};

class FakeShell : public Shell {
public:
    void open(const QString& target) override { opened << target; }
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };
    void startProgram(const QString& program, const QStringList& arguments,
                      const QString& folder) override {
        started.push_back({program, arguments, folder});
    }
    // Records the tool; a set failure is what the tool says of it.
    void runTool(const QString& program, std::function<void(const QString&)> failed) override {
        tools << program;
        if (toolFailure) failed(*toolFailure);
    }
    QStringList opened;
    QList<Start> started;
    QStringList tools;
    std::optional<QString> toolFailure;
};

// A machine described by the test; every query is counted.
class FakeSystemProbe : public SystemProbe {
public:
    std::optional<CpuidRegisters> cpuid(quint32 function) override;
    int processorCount() override { ++queries; return processors; }
    QString osName() override { ++queries; return os; }
    QString localAddress() override;
    std::optional<QString> displayAdapter() override { ++queries; return adapter; }
    QList<DriveSpace> drives() override { ++queries; return driveList; }
    QByteArray diskSerial() override { ++queries; return serial; }

    // The 48 brand bytes as the extended functions 0x80000002..4 give them.
    void setBrand(const QByteArray& brand);

    bool hasCpuid = true;
    QMap<quint32, CpuidRegisters> registers;  // a function not set answers zeros
    int processors = 4;
    QString os = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    QString address = QStringLiteral("192.168.1.20");
    QString addressError;  // when set, the address query fails with this message
    std::optional<QString> adapter = QStringLiteral("Intel Corporation UHD Graphics 620");
    QList<DriveSpace> driveList;
    QByteArray serial;
    int queries = 0;
};

// Records each request as "poweroff <seconds>", "reboot <seconds>" or "cancel", and gives
// every request the set answer: at once, or, while `late`, when the test calls answerNext().
// What the system holds is `held`, which a cancel that is done clears.
class FakeShutdownProgram : public ShutdownProgram {
public:
    void schedule(PowerAction action, qint64 seconds, Answer answer) override;
    void cancel(Answer answer) override;
    void pending(std::function<void(const std::optional<PendingShutdown>&)> answer) override;
    // Gives the oldest request kept back its answer; false when none waits.
    bool answerNext();

    SystemAnswer answer;
    std::optional<PendingShutdown> held;
    bool late = false;
    QStringList requests;
    int queries = 0;

private:
    void reply(std::function<void()> answering);
    std::deque<std::function<void()>> kept_;
};

// Records the files it is asked to play; a set failure goes to the caller's handler.
class FakeSound : public Sound {
public:
    void play(const QString& file, std::function<void(const QString&)> failed) override {
        played << file;
        if (!failure.isEmpty()) failed(failure);
    }
    QString failure;
    QStringList played;
};

// Keeps the added messages; texts() asks each for its text now, as a showing would.
class FakeToast : public Toast {
public:
    void addMessage(std::function<QString()> text) override { messages.push_back(std::move(text)); }
    QStringList texts() const;
    QList<std::function<QString()>> messages;
};

// Answers every download with the scripted page, saved to the file as the real one saves
// it, or fails when there is none. A download aborted while it waits fails.
class FakeDownloader : public Downloader {
public:
    struct Call {
        QString url, path;
    };
    std::optional<QByteArray> DownloadToFile(const QString& url, const QString& path) override;
    void abort() override { aborted_ = true; }

    std::optional<QByteArray> page;
    std::function<void()> whileWaiting;  // runs inside each download's wait
    QList<Call> calls;

private:
    bool aborted_ = false;
};

// A desktop that grants each key unless told another program holds it; press() plays
// the user pressing the key taken.
class FakeHotKey : public HotKey {
public:
    bool available() override { return usable; }
    HotKeyWay way() override { return wayHere.value_or(HotKey::way()); }
    bool kept() override { return keptHere; }
    void release() override {
        ++releases;
        held.reset();
    }
    bool grab(QKeyCombination key) override {
        tried.push_back(key);
        held.reset();
        if (!usable || taken.contains(key)) return false;
        held = key;
        return true;
    }

    bool usable = true;                  // false: a desktop without grabs (pure Wayland)
    std::optional<HotKeyWay> wayHere;    // another way than the grab
    bool keptHere = false;               // the desktop keeps a shortcut of ours
    int releases = 0;
    QList<QKeyCombination> taken;        // keys other programs hold
    QList<QKeyCombination> tried;
    std::optional<QKeyCombination> held;
};

// The installed applications the test lists; describe() finds them by path.
class FakeApplications : public Applications {
public:
    QList<Application> installed() override { return list; }
    std::optional<Application> describe(const QString& path) override;
    QList<Application> list;
};

// Starting at login as a flag; a set refusal is raised for setEnabled().
// Records the windows kept off the task list, once per showing. A window manager that is
// moving the window sets `live`, the position the toolkit has not been told yet.
class FakeWindowServices : public WindowServices {
public:
    std::optional<QPoint> livePosition(QWidget&) override { return live; }
    void keepOffTaskbar(QWidget& window) override { keptOff.push_back(&window); }
    std::optional<QPoint> live;
    QList<QWidget*> keptOff;
};

class FakeAutostart : public Autostart {
public:
    bool enabled() const override { return on; }
    void setEnabled(bool enable) override;
    bool on = false;
    QString refusal;
};

// Pinyin for the few Han characters the tests name, each syllable between spaces; any
// other character stays as it is.
class FakeSpelling : public Spelling {
public:
    QString latin(const QString& text) override;
};

// All fakes at once, bundled as the windows take them.
struct FakePlatform {
    FakePaths paths;
    FakeDialogs dialogs;
    FakeIconSource icons;
    FakeClock clock;
    FakeMemory memory;
    FakeShell shell;
    FakeSystemProbe probe;
    FakeShutdownProgram shutdown;
    FakeSound sound;
    FakeToast toast;
    FakeDownloader downloader;
    FakeHotKey hotKey;
    FakeApplications applications;
    FakeAutostart autostart;
    FakeSpelling spelling;
    FakeWindowServices windowServices;
    Platform bundle() {
        return {paths, dialogs, icons, clock, memory, shell, probe, shutdown, sound, toast, downloader, hotKey, applications,
                autostart, spelling, windowServices};
    }
};
