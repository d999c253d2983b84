#include "platform/linux_system_probe.h"

#include "core/app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSysInfo>

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <csetjmp>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

#include <arpa/inet.h>
#include <climits>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <unistd.h>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

extern "C" {
#include <pci/pci.h>
}

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray readSmall(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(1 << 16) : QByteArray();
}

QString ipv4Text(const sockaddr* address) {
    char text[INET_ADDRSTRLEN];
    const in_addr& ip = reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
    return inet_ntop(AF_INET, &ip, text, sizeof text) ? QString::fromLatin1(text) : QString();
}

// The host name's IPv4 addresses, or the resolver's error code.
struct Resolution {
    int code = EAI_AGAIN;
    QStringList addresses;
};

// Resolves on a helper thread and waits at most `limit`; a resolver that answers later
// finishes on its own and its answer is dropped.
Resolution resolveBounded(const QByteArray& host, std::chrono::milliseconds limit) {
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        Resolution result;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, host] {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        Resolution result;
        result.code = getaddrinfo(host.constData(), nullptr, &hints, &list);
        for (const addrinfo* entry = list; entry; entry = entry->ai_next)
            result.addresses << ipv4Text(entry->ai_addr);
        if (list) freeaddrinfo(list);
        const std::lock_guard lock(shared->mutex);
        shared->result = result;
        shared->finished = true;
        shared->done.notify_one();
    }).detach();
    std::unique_lock lock(shared->mutex);
    if (!shared->done.wait_for(lock, limit, [&] { return shared->finished; })) return {};
    return shared->result;
}

// libpci reports a failure through a handler that must not return: it jumps back to the
// caller, which then gives up on the bus.
thread_local std::jmp_buf* pciEscape = nullptr;
__attribute__((noreturn)) void pciFailed(char*, ...) { std::longjmp(*pciEscape, 1); }
void pciIgnored(char*, ...) {}

// The first display-class device by bus address, named from the ID database. Only C calls
// and trivial locals here, so that a failure may jump out of it.
bool firstDisplayName(pci_access* pci, char* name, int size) {
    pci_init(pci);
    pci_scan_bus(pci);
    pci_dev* first = nullptr;
    for (pci_dev* dev = pci->devices; dev; dev = dev->next) {
        pci_fill_info(dev, PCI_FILL_IDENT | PCI_FILL_CLASS);
        if ((dev->device_class >> 8) != PCI_BASE_CLASS_DISPLAY) continue;
        if (!first || std::tie(dev->domain, dev->bus, dev->dev, dev->func) <
                          std::tie(first->domain, first->bus, first->dev, first->func))
            first = dev;
    }
    return first && pci_lookup_name(pci, name, size, PCI_LOOKUP_VENDOR | PCI_LOOKUP_DEVICE,
                                     first->vendor_id, first->device_id);
}

// A field of the mount table, whose blanks and backslashes are written as octal escapes.
QByteArray unescaped(const QByteArray& field) {
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool octal = false;
        if (field[i] == '\\' && i + 3 < field.size()) {
            const int value = field.mid(i + 1, 3).toInt(&octal, 8);
            if (octal) {
                out.append(char(value));
                i += 3;
            }
        }
        if (!octal) out.append(field[i]);
    }
    return out;
}

// One line of the mount table: "<id> <parent> <major:minor> <root> <mount point> <options>
// [<optional fields>] - <type> <source> <file system options>".
struct Mount {
    QByteArray device;  // major:minor of the file system; one per btrfs file system, per ZFS dataset
    QByteArray root;    // the folder of the file system that shows at the mount point
    QString point;
    QByteArray type, source, options;
};

std::optional<Mount> parseMount(const QByteArray& line) {
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype dash = fields.indexOf("-", 6);
    if (dash < 0 || dash + 2 >= fields.size()) return std::nullopt;
    return Mount{fields[2], unescaped(fields[3]), QFile::decodeName(unescaped(fields[4])),
                 fields[dash + 1], unescaped(fields[dash + 2]), unescaped(fields.value(dash + 3))};
}

// The drive a mount belongs to, or empty when it is none: a ZFS pool, or a device that is
// not memory, an optical disc, a loop file or a network block device, and holds no packed
// image. Network file systems have no device here, so none of them is ever asked for its
// sizes; nor are the snapshots of a ZFS dataset.
QByteArray driveOf(const Mount& mount) {
    static const QByteArrayList imageTypes = {"squashfs", "iso9660", "udf"};
    static const QByteArrayList otherDevices = {"loop", "ram", "zram", "sr", "nbd", "rbd"};
    if (mount.type == "zfs")
        return mount.source.contains('@') ? QByteArray() : "zfs " + mount.source.split('/').front();
    if (!mount.source.startsWith("/dev/") || imageTypes.contains(mount.type)) return {};
    const QByteArray device = mount.source.mid(5);
    const bool other = std::any_of(otherDevices.cbegin(), otherDevices.cend(),
                                   [&](const QByteArray& prefix) { return device.startsWith(prefix); });
    return other ? QByteArray() : "device " + mount.device;
}

// The folder that holds an overlay's changes, from its file system options.
QString upperLayer(const QByteArray& options) {
    for (const QByteArray& option : options.split(','))
        if (option.startsWith("upperdir=")) return QFile::decodeName(option.mid(9));
    return {};
}

bool holds(const QString& mountPoint, const QString& path) {
    return mountPoint == u"/"_s || path == mountPoint || path.startsWith(mountPoint + u'/');
}

// How deep inside its file system a mount's folder lies: 0 for the file system's top.
qsizetype depth(const QByteArray& root) { return root == "/" ? 0 : root.count('/'); }

} // namespace

QString defaultRouteInterface(QByteArrayView routeTable) {
    constexpr uint kUp = 0x1;  // RTF_UP
    QString chosen;
    quint64 lowest = 0;
    // The first line names the columns: Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    const QList<QByteArray> lines = routeTable.toByteArray().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 8 || fields[1] != "00000000" || fields[7] != "00000000") continue;
        if (!(fields[3].toUInt(nullptr, 16) & kUp)) continue;
        const quint64 metric = fields[6].toULongLong();
        if (chosen.isEmpty() || metric < lowest) {
            chosen = QString::fromLocal8Bit(fields[0]);
            lowest = metric;
        }
    }
    return chosen;
}

QList<DriveSpace> drivesOfMountTable(QByteArrayView mountInfo, const SpaceQuery& space) {
    QMap<QString, Mount> table;
    for (const QByteArray& line : mountInfo.toByteArray().split('\n'))
        if (const std::optional<Mount> mount = parseMount(line)) table[mount->point] = *mount;
    const QMap<QString, Mount>& visible = table;  // by mount point, in its order

    struct Drive {
        QList<const Mount*> mounts;
        QStringList overlays;  // mount points of overlays whose changes it holds
    };
    QMap<QByteArray, Drive> drives;
    for (const Mount& mount : visible)
        if (const QByteArray drive = driveOf(mount); !drive.isEmpty()) drives[drive].mounts << &mount;
    for (const Mount& overlay : visible) {
        const QString upper = overlay.type == "overlay" ? upperLayer(overlay.options) : QString();
        if (upper.isEmpty()) continue;
        const Mount* holder = nullptr;
        for (const Mount& mount : visible)
            if (&mount != &overlay && holds(mount.point, upper) && (!holder || mount.point.size() > holder->point.size()))
                holder = &mount;
        if (const QByteArray drive = holder ? driveOf(*holder) : QByteArray(); !drive.isEmpty())
            drives[drive].overlays << overlay.point;
    }

    QList<DriveSpace> listed;
    for (const Drive& drive : drives) {
        qsizetype top = std::numeric_limits<qsizetype>::max();
        for (const Mount* mount : drive.mounts) top = std::min(top, depth(mount->root));
        QStringList names = drive.overlays;
        for (const Mount* mount : drive.mounts)
            if (depth(mount->root) == top) names << mount->point;
        const QString name = *std::min_element(names.cbegin(), names.cend(), [](const QString& a, const QString& b) {
            return std::pair(a.size(), a) < std::pair(b.size(), b);
        });
        quint64 used = 0, free = 0;
        QSet<QByteArray> asked;
        for (const Mount* mount : drive.mounts) {
            if (asked.contains(mount->device)) continue;
            asked.insert(mount->device);
            if (const std::optional<VolumeSpace> volume = space(mount->point)) {
                used += volume->totalBytes - std::min(volume->freeBytes, volume->totalBytes);
                free = std::max(free, volume->freeBytes);
            }
        }
        listed << DriveSpace{name, used + free, free};
    }
    std::sort(listed.begin(), listed.end(), [](const DriveSpace& a, const DriveSpace& b) { return a.name < b.name; });
    return listed;
}

QList<InterfaceAddress> interfaceAddresses() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    QList<InterfaceAddress> addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        // An address's label names its interface, then an alias after a colon.
        addresses << InterfaceAddress{QString::fromLocal8Bit(entry->ifa_name).section(u':', 0, 0),
                                      ipv4Text(entry->ifa_addr), bool(entry->ifa_flags & IFF_UP),
                                      bool(entry->ifa_flags & IFF_LOOPBACK)};
    }
    freeifaddrs(list);
    return addresses;
}

QString pickLocalAddress(const QStringList& resolved, const QStringList& interfaces) {
    for (const QString& address : resolved)
        if (interfaces.contains(address)) return address;
    if (!interfaces.isEmpty()) return interfaces.front();
    return resolved.value(0);
}

LinuxSystemProbe::LinuxSystemProbe(QString root) : root_(std::move(root)) {}

std::optional<CpuidRegisters> LinuxSystemProbe::cpuid(quint32 function) {
#if defined(__i386__) || defined(__x86_64__)
    if (__get_cpuid_max(0, nullptr) == 0) return std::nullopt;
    CpuidRegisters r;
    __cpuid(function, r.eax, r.ebx, r.ecx, r.edx);
    return r;
#else
    Q_UNUSED(function);
    return std::nullopt;
#endif
}

int LinuxSystemProbe::processorCount() { return int(sysconf(_SC_NPROCESSORS_ONLN)); }

QString LinuxSystemProbe::osName() { return QSysInfo::prettyProductName(); }

QString LinuxSystemProbe::localAddress() {
    // The interface of the default route is the one the machine meets its network through;
    // virtual bridges and the like come before it in the interface list.
    const QString routed = defaultRouteInterface(readSmall(path(u"/proc/net/route"_s)));
    QStringList reachable;  // of interfaces that are up and not loopback
    for (const InterfaceAddress& entry : interfaceAddresses()) {
        if (entry.interface == routed) return entry.address;
        if (entry.up && !entry.loopback) reachable << entry.address;
    }
    char host[HOST_NAME_MAX + 1] = {};
    gethostname(host, sizeof host - 1);
    const Resolution resolution = resolveBounded(host, kResolveLimit);
    const QString address = pickLocalAddress(resolution.addresses, reachable);
    if (address.isEmpty()) throw AppError(QString::fromLocal8Bit(gai_strerror(resolution.code)));
    return address;
}

std::optional<QString> LinuxSystemProbe::displayAdapter() {
    QByteArray sysfs = QFile::encodeName(path(u"/sys/bus/pci"_s));
    pci_access* pci = pci_alloc();
    pci->method = PCI_ACCESS_SYS_BUS_PCI;
    pci->error = pciFailed;
    pci->warning = pciIgnored;
    pci_set_param(pci, const_cast<char*>("sysfs.path"), sysfs.data());
    char name[256];
    volatile bool found = false;
    std::jmp_buf escape;
    pciEscape = &escape;
    if (setjmp(escape) == 0) found = firstDisplayName(pci, name, sizeof name);
    pciEscape = nullptr;
    pci_cleanup(pci);
    if (!found) return std::nullopt;
    return QString::fromUtf8(name);
}

QList<DriveSpace> LinuxSystemProbe::drives() {
    QFile table(path(u"/proc/self/mountinfo"_s));
    if (!table.open(QIODevice::ReadOnly)) return {};
    return drivesOfMountTable(table.readAll(), [this](const QString& mountPoint) {
        struct statvfs fs;
        if (statvfs(QFile::encodeName(path(mountPoint)).constData(), &fs) != 0) return std::optional<VolumeSpace>();
        return std::optional(VolumeSpace{quint64(fs.f_blocks) * fs.f_frsize, quint64(fs.f_bfree) * fs.f_frsize});
    });
}

QByteArray LinuxSystemProbe::diskSerial() {
    const QString blocks = path(u"/sys/block"_s);
    const QStringList names =
        QDir(blocks).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // The first disk: a whole disk on real hardware (not a loop, memory or mapped device,
    // which have no device link) that cannot be removed.
    const auto disk = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
        const QString dir = blocks + u'/' + name;
        return QFileInfo::exists(dir + u"/device"_s) &&
               readSmall(dir + u"/removable"_s).trimmed() == "0";
    });
    if (disk == names.cend()) return {};
    const QString dir = blocks + u'/' + *disk;
    for (const QString& file : {u"/device/serial"_s, u"/serial"_s})
        if (const QByteArray serial = readSmall(dir + file); !serial.isEmpty()) return serial;
    // The unit serial number page: a four-byte header whose last two bytes give the length.
    if (const QByteArray page = readSmall(dir + u"/device/vpd_pg80"_s); page.size() > 4)
        return page.mid(4, (quint8(page[2]) << 8) | quint8(page[3]));
    const QByteArray device = readSmall(dir + u"/dev"_s).trimmed();
    const QByteArray key = "E:ID_SERIAL_SHORT=";
    for (const QByteArray& line :
         readSmall(path(u"/run/udev/data/b"_s) + QString::fromLatin1(device)).split('\n'))
        if (line.startsWith(key)) return line.mid(key.size());
    return {};
}
