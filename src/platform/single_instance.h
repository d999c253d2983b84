#pragma once
// One running program per data file. The first start for a data file claims it and
// listens; a later start asks the running one to show its window and ends without
// writing anything, so that two windows never save over each other's data. Programs of
// different folders, each with its own data file, run side by side.
//
// The lock and the socket lie in the user's private runtime folder, where no other user
// can take their names or answer in the program's place.

#include <QLockFile>
#include <QObject>
#include <QSocketNotifier>
#include <optional>

// The user's runtime folder ($XDG_RUNTIME_DIR, else the one Qt makes in the temporary
// folder) when it is a folder of the user's own that no one else may enter; empty when
// there is none such.
QString privateRuntimeFolder();

// The socket on which the program for this data file listens, in the private runtime
// folder; empty when there is none.
QString instanceSocket(const QString& dataFile);

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        First,       // this process runs the data file
        HandedOver,  // the running one showed its window; this one ends
        Unknown,     // whether another one runs cannot be told; failure() says why
    };

    // What a later start asks of the running one.
    enum class Request { Show, Toggle };

    explicit SingleInstance(const QString& dataFile, QObject* parent = nullptr);
    ~SingleInstance() override;
    Claim claim(Request request = Request::Show);
    // For the user, after a claim that could not tell: why, and that this start ends.
    const QString& failure() const { return failure_; }

Q_SIGNALS:
    // A later start asks this one to show its window.
    void showRequested();
    // `vantrel --toggle` asks this one to show its window, or to hide it when it is active.
    void toggleRequested();

private:
    Claim fail(const QString& reason);
    void accept();

    QString dataFile_;
    QString socket_;
    std::optional<QLockFile> lock_;
    int listener_ = -1;  // the socket later starts reach while this process runs the data file
    QSocketNotifier listening_{QSocketNotifier::Read};
    QString failure_;
};

// Asks the program listening on `socket` once, waiting up to five seconds for its answer:
// nothing when no program could be reached there, else whether it answered that it did.
std::optional<bool> askRunning(const QString& socket, SingleInstance::Request request);
