#pragma once
// The Downloader on Qt Network. A transfer is bounded: it fails when it takes longer than
// the time limit in all, whatever stage it is in (status line, headers or body), when the body grows past the size limit, after too many
// redirects, on an error status, and on any connection or name failure. While it runs,
// the program's windows keep painting and its timers ticking, but the user's input to
// them is dropped; a close request from the window manager still gets through, so that
// closing the waiting window can end the wait through abort().

#include "core/ports.h"

#include <QPointer>
#include <chrono>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

struct DownloadLimits {
    std::chrono::milliseconds total{10'000};
    qint64 bodyBytes = 1 << 20;
    int redirects = 5;
};

class QtDownloader : public Downloader {
public:
    explicit QtDownloader(DownloadLimits limits = {});
    ~QtDownloader() override;

    std::optional<QByteArray> DownloadToFile(const QString& url, const QString& path) override;
    void abort() override;

private:
    DownloadLimits limits_;
    // Made at the first transfer and kept: its end waits for the thread Qt reads the
    // connections in, which a server that sends without end keeps busy past the limit.
    std::unique_ptr<QNetworkAccessManager> manager_;
    QPointer<QNetworkReply> running_;
};

// The factory of the module vantrel_downloader.so (platform/module_ports.h): a new
// QtDownloader with the usual limits.
extern "C" Q_DECL_EXPORT Downloader* vantrel_make_downloader();
