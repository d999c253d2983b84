/*
 * Fetches a URL into memory under limits on total time, body size and redirects, then tries to
 * save the body to a file. A nested event loop waits for the reply while an application-wide event
 * filter drops user input. running_ points at the reply only during that wait, so abort() can end
 * it from an event handled inside the loop.
 */
#include "platform/qt_downloader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

namespace {

// Drops the user's input to every window for as long as it lives.
class InputBlocker : public QObject {
public:
    // Installed on the application object, so it sees events for every object; it stops filtering
    // when it is destroyed at the end of the wait.
    InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // Swallows the event. Event types not listed, such as painting, timers and window
            // close requests, go on as usual.
            return true;
        default:
            return false;
        }
    }
};

} // namespace

QtDownloader::QtDownloader(DownloadLimits limits) : limits_(limits) {}

QtDownloader::~QtDownloader() = default;

std::optional<QByteArray> QtDownloader::DownloadToFile(const QString& url, const QString& path) {
    // A file left from an earlier run must not pass for this page.
    QFile::remove(path);

    if (!manager_) manager_ = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request{QUrl(url)};
    // Follows redirects except those that would go from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits_.redirects);
    // Owns the reply, so it is deleted on every return path.
    const std::unique_ptr<QNetworkReply> owned(manager_->get(request));
    QNetworkReply* reply = owned.get();
    running_ = reply;

    QByteArray body;
    const auto take = [&] {
        body += reply->readAll();
        // Stops the transfer once the body passes the limit; the abort then shows up as a reply
        // error.
        if (body.size() > limits_.bodyBytes) reply->abort();
    };
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    // Aborts at the deadline whatever stage the transfer is in; that abort becomes an error and
    // the call returns nothing.
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline.start(limits_.total);
    {
        InputBlocker blocker;
        // A reply that has already finished would not emit finished again, so the loop is skipped.
        if (!reply->isFinished()) loop.exec();
    }
    // The program is quitting: the wait ends with it.
    if (!reply->isFinished()) reply->abort();
    running_ = nullptr;
    if (reply->error() != QNetworkReply::NoError) return std::nullopt;
    // Collects bytes that arrived after the last readyRead and checks the size limit again below.
    take();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply without an HTTP status reads as 0 and is rejected here as well.
    if (status < 200 || status > 299 || body.size() > limits_.bodyBytes) return std::nullopt;

    // Written whole or not at all; a folder that refuses it leaves the page in memory only.
    QSaveFile file(path);
    // If the write fails, commit is never called and QSaveFile discards the file, but the body is
    // still returned.
    if (file.open(QIODevice::WriteOnly) && file.write(body) == body.size()) file.commit();
    return body;
}

void QtDownloader::abort() {
    if (running_) running_->abort();
}

// Uses the default limits of 10 seconds, 1 MiB and 5 redirects.
Downloader* vantrel_make_downloader() { return new QtDownloader; }
