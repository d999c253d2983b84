#pragma once
// Sound and the downloader in modules of their own. Their libraries (Qt Multimedia with the
// sound libraries under it, Qt Network) would cost every start the time to link them and
// the memory they take, though a sound plays and a page downloads only now and then: each
// lives in a module in the library folder (beside the program in a portable folder,
// <prefix>/lib/vantrel/ installed), loaded the first time its port is used and kept until
// the program ends. A missing or broken module fails the port the way its own errors do.

#include "core/ports.h"

#include <memory>

// Loads the module `file` in the library folder `folder` and returns its function `name`;
// null when it cannot, with the reason in Chinese, naming the file, in `failure`.
void* moduleFunction(const QString& folder, const char* file, const char* name, QString& failure);

// The implementation of the port P that the module's factory, an `extern "C"` function
// taking nothing and returning a new P*, makes at the first get().
template <class P>
class ModulePort {
public:
    ModulePort(QString folder, const char* file, const char* factory)
        : folder_(std::move(folder)), file_(file), factory_(factory) {}

    // The implementation; null when the module is missing or broken, said in failure().
    P* get() {
        if (!tried_) {
            tried_ = true;
            if (void* make = moduleFunction(folder_, file_, factory_, failure_))
                port_.reset(reinterpret_cast<P* (*)()>(make)());
        }
        return port_.get();
    }
    // The implementation if get() made it, without loading the module.
    P* loaded() const { return port_.get(); }
    const QString& failure() const { return failure_; }

private:
    QString folder_;
    const char* file_;
    const char* factory_;
    bool tried_ = false;
    QString failure_;
    std::unique_ptr<P> port_;
};

// QtSound (platform/qt_sound.h) from vantrel_sound.so.
class ModuleSound : public Sound {
public:
    explicit ModuleSound(const QString& libDir);
    void play(const QString& file, std::function<void(const QString&)> failed) override;

private:
    ModulePort<Sound> module_;
};

// QtDownloader (platform/qt_downloader.h) from vantrel_downloader.so.
class ModuleDownloader : public Downloader {
public:
    explicit ModuleDownloader(const QString& libDir);
    std::optional<QByteArray> DownloadToFile(const QString& url, const QString& path) override;
    void abort() override;

private:
    ModulePort<Downloader> module_;
};
