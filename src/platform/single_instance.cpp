#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QByteArrayView kShow = "show\n";
constexpr QByteArrayView kToggle = "toggle\n";
constexpr QByteArrayView kShown = "shown\n";   // the answer to either

// The address of the socket at `path`; nothing when the path is longer than a socket's
// address can hold.
std::optional<sockaddr_un> addressOf(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), path.size());
    return address;
}

int unixSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

// A socket listening at `path` that only this user can reach, or -1 with errno set.
int listenAt(const QByteArray& path) {
    const std::optional<sockaddr_un> address = addressOf(path);
    if (!address) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = unixSocket();
    if (fd < 0) return -1;
    // bind makes the name with the socket's own mode, so it is private from its first moment.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
        ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0 &&
        ::listen(fd, SOMAXCONN) == 0)
        return fd;
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
}

// A later start that reached the running program. Its request is read as it arrives, at
// most as long as the longest one, and answered; anything else only ends the connection.
class Caller : public QObject {
public:
    Caller(int fd, SingleInstance* instance) : QObject(instance), fd_(fd), notifier_(fd, QSocketNotifier::Read) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this, instance] { read(*instance); });
    }
    ~Caller() override {
        notifier_.setEnabled(false);
        ::close(fd_);
    }

private:
    void read(SingleInstance& instance) {
        char buffer[kToggle.size()];
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer - received_.size(), 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (got > 0) received_.append(buffer, got);
        const qsizetype end = received_.indexOf('\n');
        if (end < 0 && got > 0 && received_.size() < kToggle.size()) return;  // the rest is on its way
        notifier_.setEnabled(false);
        const QByteArray asked = received_.left(end + 1);
        if (asked == kShow || asked == kToggle) {
            if (asked == kShow)
                Q_EMIT instance.showRequested();
            else
                Q_EMIT instance.toggleRequested();
            ::send(fd_, kShown.data(), kShown.size(), MSG_NOSIGNAL);
        }
        deleteLater();
    }

    int fd_;
    QSocketNotifier notifier_;
    QByteArray received_;
};

} // namespace

QString privateRuntimeFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    struct stat info {};
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &info) != 0) return {};
    const bool own = S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
    return own ? folder : QString();
}

QString instanceSocket(const QString& dataFile) {
    const QString runtime = privateRuntimeFolder();
    if (runtime.isEmpty()) return {};
    // The data file may not exist yet; its folder does, and names it without links.
    const QFileInfo file(dataFile);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QByteArray id = (folder + u'/' + file.fileName() + u'\n' + QDir::homePath()).toUtf8();
    return runtime + u"/vantrel-"_s +
           QString::fromLatin1(QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex().left(20));
}

SingleInstance::SingleInstance(const QString& dataFile, QObject* parent)
    : QObject(parent), dataFile_(dataFile) {
    connect(&listening_, &QSocketNotifier::activated, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance() {
    if (listener_ < 0) return;
    listening_.setEnabled(false);
    // The name goes while the lock is still held, so that it never outlives its program.
    ::unlink(QFile::encodeName(socket_).constData());
    ::close(listener_);
}

SingleInstance::Claim SingleInstance::claim(Request request) {
    failure_.clear();
    socket_ = instanceSocket(dataFile_);
    if (socket_.isEmpty())
        return fail(u"没有只属于你本人、别人无法进入的运行文件夹（请检查环境变量 XDG_RUNTIME_DIR）"_s);
    lock_.emplace(socket_ + u".lock"_s);
    // Held for the whole run; only a dead holder makes it stale, never its age.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        // A socket left behind by a program that died would refuse the name.
        const QByteArray path = QFile::encodeName(socket_);
        ::unlink(path.constData());
        listener_ = listenAt(path);
        if (listener_ >= 0) {
            listening_.setSocket(listener_);
            listening_.setEnabled(true);
            return Claim::First;
        }
        const QString reason = qt_error_string(errno);
        lock_->unlock();
        return fail(u"无法在 %1 等候以后的启动（%2）"_s.arg(socket_, reason));
    }
    if (lock_->error() != QLockFile::LockFailedError)
        return fail(u"无法使用锁文件 %1"_s.arg(lock_->fileName()));
    // The running program listens from its first moments on and answers once its event
    // loop runs; give it a few seconds before giving up.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (const std::optional<bool> answered = askRunning(socket_, request)) {
            if (*answered) return Claim::HandedOver;
            break;
        }
        QThread::msleep(100);
    }
    return fail(u"另一个凡特睿占用着数据文件 %1，却没有回应"_s.arg(dataFile_));
}

SingleInstance::Claim SingleInstance::fail(const QString& reason) {
    failure_ = u"无法确定凡特睿是否已在运行：%1。为免两个窗口互相改写数据，这次不启动。"_s.arg(reason);
    return Claim::Unknown;
}

void SingleInstance::accept() {
    // Every start waiting now; accept fails once there is none left.
    while (true) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        new Caller(fd, this);
    }
}

std::optional<bool> askRunning(const QString& socket, SingleInstance::Request request) {
    const std::optional<sockaddr_un> address = addressOf(QFile::encodeName(socket));
    const int fd = address ? unixSocket() : -1;
    if (fd < 0) return std::nullopt;
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    // A local connection is made at once, or refused at once when none listens.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) return std::nullopt;
    const QByteArrayView asked = request == SingleInstance::Request::Toggle ? kToggle : kShow;
    if (::send(fd, asked.data(), asked.size(), MSG_NOSIGNAL) != asked.size()) return false;
    QByteArray answer;
    const QDeadlineTimer deadline(5000);
    while (!answer.endsWith('\n') && answer.size() < kShown.size()) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[kShown.size()];
        const ssize_t got = ::recv(fd, buffer, kShown.size() - answer.size(), 0);
        if (got <= 0) break;
        answer.append(buffer, got);
    }
    return answer == kShown;
}
