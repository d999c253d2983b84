#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QByteArrayView kShow = "show\n";
constexpr QByteArrayView kToggle = "toggle\n";
constexpr QByteArrayView kShown = "shown\n";   // the answer to either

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
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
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
        QLocalServer::removeServer(socket_);
        if (server_.listen(socket_)) return Claim::First;
        lock_->unlock();
        return fail(u"无法在 %1 等候以后的启动（%2）"_s.arg(socket_, server_.errorString()));
    }
    if (lock_->error() != QLockFile::LockFailedError)
        return fail(u"无法使用锁文件 %1"_s.arg(lock_->fileName()));
    // The running program listens from its first moments on and answers once its event
    // loop runs; give it a few seconds before giving up.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(socket_);
        if (socket.waitForConnected(250)) {
            const QByteArrayView asked = request == Request::Toggle ? kToggle : kShow;
            socket.write(asked.data(), asked.size());
            socket.waitForBytesWritten(1000);
            while (socket.bytesAvailable() < kShown.size() && socket.waitForReadyRead(5000)) {}
            if (socket.readLine() == kShown) return Claim::HandedOver;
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

void SingleInstance::answer(QLocalSocket* socket) {
    if (!socket->canReadLine()) return;
    const QByteArray asked = socket->readLine();
    if (asked == kShow) {
        Q_EMIT showRequested();
    } else if (asked == kToggle) {
        Q_EMIT toggleRequested();
    } else {
        socket->disconnectFromServer();
        return;
    }
    socket->write(kShown.data(), kShown.size());
    socket->flush();
    socket->disconnectFromServer();
}
