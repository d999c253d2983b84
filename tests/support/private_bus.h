#pragma once
// A D-Bus bus of the test's own: a dbus-daemon started from a configuration in a temporary
// folder, with no service activation and everything allowed to its one user. A test points
// the program's system or session bus at it, so that nothing reaches the machine's own, and
// serves its stand-in services on it.

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

class PrivateBus {
public:
    // Starts the daemon; address() is empty when it could not start.
    PrivateBus() {
        const QString config = folder_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(QByteArray(kConfig).replace("%1", QFile::encodeName(folder_.path())));
        file.close();
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        if (daemon_.waitForReadyRead(10000)) address_ = QString::fromUtf8(daemon_.readLine().trimmed());
    }
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(kConnection);
        thread_.quit();
        thread_.wait();
        daemon_.terminate();
        daemon_.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& address() const { return address_; }

    // The test's own connection to the bus, on which `object` answers at `path` from a
    // thread of its own, so that it answers while the test waits for the code under test.
    // The object stays the test's, to be deleted after the bus.
    QDBusConnection serve(QDBusVirtualObject* object, const QString& path,
                          QDBusConnection::VirtualObjectRegisterOption option = QDBusConnection::SingleNode) {
        QDBusConnection connection = QDBusConnection::connectToBus(address_, kConnection);
        // Registered first: the registration gives the object a child of its own.
        connection.registerVirtualObject(path, object, option);
        object->moveToThread(&thread_);
        thread_.start();
        return connection;
    }

private:
    static inline const QString kConnection = QStringLiteral("test-services");
    static constexpr char kConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QThread thread_;
};
