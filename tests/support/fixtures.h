#pragma once
// Small helpers for tests that work on real files in a temporary folder or find controls
// by their designed names.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <unistd.h>

class QWidget;

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names each case of a parameterised test after its `name`, with every character that is
// no letter or digit made "_", as GoogleTest wants: INSTANTIATE_TEST_SUITE_P(..., CaseName()).
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    }
};

// Whether the process catches the signal yet: /proc shows its handlers.
inline bool catches(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:")) return line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1) & 1;
    return false;
}

// Makes a file or folder refuse writes for as long as it lives: read-only permissions, and
// for root, whom permissions do not stop, the immutable attribute where the file system
// has one. effective() says whether a write is really refused here.
class WriteProtected {
public:
    explicit WriteProtected(QString path) : path_(std::move(path)), permissions_(QFile::permissions(path_)) {
        QFile::setPermissions(path_, permissions_ & ~(QFile::WriteOwner | QFile::WriteUser |
                                                      QFile::WriteGroup | QFile::WriteOther));
        if (geteuid() == 0)
            immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
    }
    ~WriteProtected() {
        if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
        QFile::setPermissions(path_, permissions_);
    }
    WriteProtected(const WriteProtected&) = delete;
    WriteProtected& operator=(const WriteProtected&) = delete;

    bool effective() const {
        if (QFileInfo(path_).isDir()) {
            QFile probe(path_ + QStringLiteral("/.write-probe"));
            if (!probe.open(QIODevice::WriteOnly)) return true;
            probe.remove();
            return false;
        }
        QFile file(path_);
        return !file.open(QIODevice::Append);
    }

private:
    QString path_;
    QFile::Permissions permissions_;
    bool immutable_ = false;
};

// The control under `root` with the designed name `name`; a failure of the test and null
// when there is none.
template <typename T = QWidget>
T* control(const QObject& root, const QString& name) {
    T* found = root.findChild<T*>(name);
    if (!found) ADD_FAILURE() << "no control " << name.toStdString();
    return found;
}
