#pragma once
// The machine as Linux reports it: CPUID, online processors, os-release, the routing
// table, interfaces and the resolver, the PCI bus through libpci, the mount table with
// statvfs, and the disk serial from sysfs or the udev database.

#include "core/ports.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// The interface that carries the default IPv4 route, from the text of /proc/net/route: of
// the routes that are up with destination and mask 0, the one of the lowest metric, the
// first of equals. Empty when there is none.
QString defaultRouteInterface(QByteArrayView routeTable);

// An IPv4 address of one of the machine's network interfaces.
struct InterfaceAddress {
    QString interface;
    QString address;  // dotted, as "192.168.1.20"
    bool up = false;
    bool loopback = false;
};

// The IPv4 addresses of the machine's interfaces, interface by interface as the kernel
// lists them.
QList<InterfaceAddress> interfaceAddresses();

// The local address shown for a machine whose default route gives none: among the IPv4
// addresses of interfaces that are up and not loopback, the first the host name resolves
// to, else the first interface's; with no such interface the resolver's first answer.
// Empty when there is neither.
QString pickLocalAddress(const QStringList& resolved, const QStringList& interfaces);

// A mounted file system's size and free space in bytes, as statvfs gives them.
struct VolumeSpace {
    quint64 totalBytes = 0;
    quint64 freeBytes = 0;
};
using SpaceQuery = std::function<std::optional<VolumeSpace>(const QString& mountPoint)>;

// The drives of a mount table (the text of /proc/self/mountinfo), each real local file
// system once, in the order of their names:
// - a drive is a file system on a block device that is no memory, optical disc, loop file or
//   network block device and holds no packed image, or a ZFS pool; network and pseudo file
//   systems are none; an overlay counts with the drive that holds its upper layer;
// - what is mounted last on a mount point hides what was there before;
// - one device (its btrfs subvolumes, its bind mounts, the same file system mounted twice)
//   and one ZFS pool (its datasets) are one drive, named by the shortest of its mount
//   points that show it from its top and of the overlays on it (a bind mount of a folder
//   inside it names nothing);
// - its space is what its file systems use, summed, plus the most any of them has free:
//   a device's own size, or a pool's datasets and its free space. `space` asks a mount
//   point; where it cannot, that file system adds nothing.
QList<DriveSpace> drivesOfMountTable(QByteArrayView mountInfo, const SpaceQuery& space);

class LinuxSystemProbe : public SystemProbe {
public:
    // `root` is prepended to every file the probe reads (mount table, sysfs, the udev
    // database, mount points); empty for the running system.
    explicit LinuxSystemProbe(QString root = {});

    std::optional<CpuidRegisters> cpuid(quint32 function) override;
    int processorCount() override;
    QString osName() override;
    QString localAddress() override;
    std::optional<QString> displayAdapter() override;
    QList<DriveSpace> drives() override;
    QByteArray diskSerial() override;

    // How long the host name's resolution may hold the window.
    static constexpr std::chrono::milliseconds kResolveLimit{1000};

private:
    QString path(const QString& absolute) const { return root_ + absolute; }
    QString root_;
};
