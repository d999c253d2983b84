#pragma once
// A D-Bus bus of the test's own: a dbus-daemon started from a configuration in a temporary
// folder, with no service activation and everything allowed to its one user. A test points
// the program's system or session bus at it, so that nothing reaches the machine's own.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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
        if (daemon_.waitForReadyRead(10000)) address_ = daemon_.readLine().trimmed();
    }
    ~PrivateBus() {
        daemon_.terminate();
        daemon_.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    QByteArray address() const { return address_; }

private:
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
    QByteArray address_;
};
