#include "platform/module_ports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

using namespace Qt::Literals::StringLiterals;

void* moduleFunction(const QString& folder, const char* file, const char* name, QString& failure) {
    const QString path = QDir::toNativeSeparators(folder + QLatin1StringView(file));
    if (!QFileInfo::exists(path)) {
        failure = u"缺少程序文件“%1”"_s.arg(path);
        return nullptr;
    }
    // Kept loaded for good: what it made may live until the program ends.
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    void* function = module ? ::dlsym(module, name) : nullptr;
    if (!function) failure = u"程序文件“%1”无法加载：%2"_s.arg(path, QString::fromLocal8Bit(::dlerror()));
    return function;
}

ModuleSound::ModuleSound(const QString& libDir) : module_(libDir, "vantrel_sound.so", "vantrel_make_sound") {}

void ModuleSound::play(const QString& file, std::function<void(const QString&)> failed) {
    if (Sound* sound = module_.get()) return sound->play(file, std::move(failed));
    failed(module_.failure());
}

ModuleDownloader::ModuleDownloader(const QString& libDir)
    : module_(libDir, "vantrel_downloader.so", "vantrel_make_downloader") {}

std::optional<QByteArray> ModuleDownloader::DownloadToFile(const QString& url, const QString& path) {
    if (Downloader* downloader = module_.get()) return downloader->DownloadToFile(url, path);
    // The caller tells only that the download failed; why goes to the log.
    qWarning("%s", qPrintable(module_.failure()));
    // A file left from an earlier run must not pass for this page.
    QFile::remove(path);
    return std::nullopt;
}

void ModuleDownloader::abort() {
    if (Downloader* downloader = module_.loaded()) downloader->abort();
}
