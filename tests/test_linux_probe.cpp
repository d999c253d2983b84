// The Linux system probe: against this machine's own files where their value is known,
// against route, mount and memory tables given as text, and against a sysfs tree laid out in a
// temporary folder.
#include "platform/linux_system.h"
#include "platform/linux_system_probe.h"
#include "sysinfo/memory_readout.h"
#include "sysinfo/sysinfo_rules.h"
#include "support/fixtures.h"

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// A folder standing in for the file system's root.
class FakeRoot {
public:
    // Paths are written as absolute system paths and land below the temporary folder, so
    // "/proc/net/route" becomes "<temp>/proc/net/route". Missing parent folders are created first.
    void write(const QString& path, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(dir.path() + path).path());
        writeFile(dir.path() + path, bytes);
    }
    void mkdir(const QString& path) const { QDir().mkpath(dir.path() + path); }
    // This is the root passed to LinuxSystemProbe, which then reads its files below this folder.
    QString path() const { return dir.path(); }

private:
    // QTemporaryDir deletes the folder and its contents when the FakeRoot goes away, so each case
    // starts with an empty root.
    QTemporaryDir dir;
};

// The value of one key of a "key: value" or "KEY=value" text, as the file gives it.
QString field(const QString& file, const QString& key, QChar separator) {
    // Splits at the first separator only: the key is the trimmed text before it, and the value is
    // all the rest, trimmed, so later separators stay in the value. The first matching line wins,
    // and no match gives an empty text.
    for (const QByteArray& line : readFile(file).split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.section(separator, 0, 0).trimmed() == key) return text.section(separator, 1).trimmed();
    }
    return {};
}

TEST(LinuxSystemProbe, DefaultRouteIsTheUpRouteToEverywhereOfTheLowestMetric) {
    // In /proc/net/route, addresses and masks are hex and Destination 00000000 is the route to
    // everywhere. Flags 0001 marks a route as up, and 0003 marks an up route through a gateway.
    const QByteArray header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // Bridges of virtual machines and containers come first in the table and carry no default route.
    const QByteArray bridges = "virbr0\t007AA8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                               "docker0\t000011AC\t00000000\t0001\t0\t0\t0\t0000FFFF\t0\t0\t0\n";
    // The wifi default route has metric 600. Its second line is the local network, not a default
    // route.
    const QByteArray wifi = "wlp2s0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
                            "wlp2s0\t0001A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n";
    const QByteArray cable = "enp3s0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    // Flags 0000 means this default route is down, so it is passed over even though it comes
    // first.
    const QByteArray down = "tun0\t00000000\t00000000\t0000\t0\t0\t0\t00000000\t0\t0\t0\n";
    const struct {
        const char* name;
        QByteArray table;
        QString interface;
    } cases[] = {
        {"the default route, not the first interface", header + bridges + wifi, u"wlp2s0"_s},
        {"the lowest metric of two", header + bridges + wifi + cable, u"enp3s0"_s},
        {"a route that is down carries nothing", header + down + wifi, u"wlp2s0"_s},
        {"no default route", header + bridges, {}},
        {"no table", {}, {}},
    };
    // Among up routes to everywhere, the lowest metric wins: enp3s0 at 100 beats wlp2s0 at 600. No
    // such route, or an empty table, gives an empty name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(defaultRouteInterface(c.table), c.interface);
    }
}

TEST(LinuxSystemProbe, LocalAddressIsThatOfTheDefaultRoutesInterface) {
    // Every machine has a loopback interface; a route table that sends everything through it
    // makes its address the one shown, though loopback is never taken otherwise.
    const QList<InterfaceAddress> addresses = interfaceAddresses();
    if (std::none_of(addresses.cbegin(), addresses.cend(), [](const InterfaceAddress& entry) {
            return entry.interface == u"lo"_s && entry.address == u"127.0.0.1"_s;
        }))
        GTEST_SKIP() << "no loopback interface named lo with 127.0.0.1";
    FakeRoot root;
    // A single up route to everywhere through lo, with no gateway flag, is enough to make lo the
    // default route's interface.
    root.write(u"/proc/net/route"_s, "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                                     "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n");
    EXPECT_EQ(LinuxSystemProbe(root.path()).localAddress(), u"127.0.0.1"_s);
}

TEST(LinuxSystemProbe, WithoutADefaultRouteLocalAddressPrefersAResolvedAddressOfAnInterfaceThatIsUp) {
    const QString lan = u"192.168.1.20"_s, wifi = u"10.0.0.7"_s, loopback = u"127.0.1.1"_s;
    const struct {
        const char* name;
        QStringList resolved, interfaces;
        QString picked;
    } cases[] = {
        {"resolution order among the interfaces", {loopback, wifi, lan}, {lan, wifi}, wifi},
        {"host name resolves to loopback only", {loopback}, {lan, wifi}, lan},
        {"host name unresolvable", {}, {wifi, lan}, wifi},
        {"no interface up", {loopback, lan}, {}, loopback},
        {"neither", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pickLocalAddress(c.resolved, c.interfaces), c.picked);
    }
}

TEST(LinuxSystemProbe, ProcessorsAndSystemNameAreThoseOfThisMachine) {
    LinuxSystemProbe probe;
    // "0-3,6": the online processors as ranges.
    const QString online = QString::fromLatin1(readFile(u"/sys/devices/system/cpu/online"_s)).trimmed();
    if (!online.isEmpty()) {
        int count = 0;
        // Each range adds last - first + 1, and a single number is its own first and last, so
        // "0-3,6" gives 4 + 1 = 5.
        for (const QString& range : online.split(u','))
            count += range.section(u'-', -1).toInt() - range.section(u'-', 0, 0).toInt() + 1;
        // Checked only when the file gave text; an empty text skips this check but not the name
        // check.
        EXPECT_EQ(probe.processorCount(), count);
    }
    QString pretty = field(u"/etc/os-release"_s, u"PRETTY_NAME"_s, u'=');
    // The skip comes after the processor check, whose result still counts.
    if (pretty.isEmpty()) GTEST_SKIP() << "no os-release here";
    // Strips one pair of double quotes; single-quoted or unquoted values are compared as they
    // stand.
    if (pretty.startsWith(u'"')) pretty = pretty.mid(1).chopped(1);
    EXPECT_EQ(probe.osName(), pretty);
}

TEST(LinuxSystemProbe, CpuidGivesTheVendorAndBrandTheKernelReports) {
    LinuxSystemProbe probe;
    // In CPUID leaf 0, the vendor text is 12 bytes held in EBX, EDX and ECX in that order, each
    // register low byte first.
    const auto function0 = probe.cpuid(0);
    const QString vendor = field(u"/proc/cpuinfo"_s, u"vendor_id"_s, u':');
    // An empty result, or no vendor line in cpuinfo, skips the case.
    if (!function0 || vendor.isEmpty()) GTEST_SKIP() << "no CPUID here";
    QByteArray name;
    for (quint32 reg : {function0->ebx, function0->edx, function0->ecx})
        for (int shift = 0; shift < 32; shift += 8) name.append(char(reg >> shift));
    EXPECT_EQ(QString::fromLatin1(name), vendor);
    // The kernel's model name is the brand without its blanks around.
    const QString model = field(u"/proc/cpuinfo"_s, u"model name"_s, u':');
    // The brand bytes may be padded with NULs, so only the text before the first NUL is compared,
    // trimmed of blanks.
    const QByteArray brand = cpuBrandBytes(probe);
    if (!brand.isEmpty() && !model.isEmpty()) {
        EXPECT_EQ(QString::fromLatin1(brand.split('\0').front()).trimmed(), model);
    }
}

// A mount table line: "<id> <parent> <major:minor> <root> <mount point> <options> - <type> <source> <options>".
QByteArray mountLine(const QByteArray& device, const QByteArray& root, const QByteArray& point, const QByteArray& type,
                     const QByteArray& source, const QByteArray& options = "rw") {
    // The counter is static, so every line in the run gets a fresh id from 21 upward. The parent
    // id is always 1 and the mount options are always "rw,relatime shared:1"; the given options
    // follow the type and source.
    static int id = 20;
    return QByteArray::number(++id) + " 1 " + device + ' ' + root + ' ' + point + " rw,relatime shared:1 - " + type +
           ' ' + source + ' ' + options + '\n';
}

TEST(LinuxSystemProbe, DrivesAreEachRealLocalFileSystemOnceUnderItsShortestOwnMountPoint) {
    // M and G are MiB and GiB. Pool rpool's drive totals its datasets' used space plus the free
    // space: / uses 100 - 60 = 40 GiB and /home uses 260 - 60 = 200 GiB, and adding 60 GiB free
    // gives 300 GiB, or 307200 MiB. The snapshot's 80 GiB adds nothing, and bpool stands alone as
    // /boot.
    constexpr quint64 M = 1ull << 20, G = 1ull << 30;
    // A device seen at several mount points is listed once. sdb1 is named /srv/data, not the
    // shorter /b, which mounts only its /photos folder, nor /srv/data-again, the longer of its two
    // whole-device mounts. The btrfs device, whose mounts all show subvolumes, is named /.
    const struct {
        const char* name;
        QByteArray table;
        QMap<QString, VolumeSpace> spaces;
        QStringList drives;  // "<name> <total MiB>/<free MiB>"
    } cases[] = {
        {"a ZFS root: each pool once, its datasets' use summed with its free space, snapshots not",
         mountLine("0:23", "/", "/", "zfs", "rpool/ROOT/ubuntu_x1", "rw,xattr,posixacl") +
             mountLine("0:24", "/", "/home", "zfs", "rpool/USERDATA/home_x1") +
             mountLine("0:25", "/", "/home/.zfs/snapshot/daily", "zfs", "rpool/USERDATA/home_x1@daily") +
             mountLine("0:26", "/", "/boot", "zfs", "bpool/BOOT/ubuntu_x1") +
             mountLine("259:1", "/", "/boot/efi", "vfat", "/dev/nvme0n1p1") +
             mountLine("0:5", "/", "/proc", "proc", "proc"),
         {{u"/"_s, {100 * G, 60 * G}},
          {u"/home"_s, {260 * G, 60 * G}},
          {u"/home/.zfs/snapshot/daily"_s, {80 * G, 0}},
          {u"/boot"_s, {2 * G, G}},
          {u"/boot/efi"_s, {512 * M, 500 * M}}},
         {u"/ 307200/61440"_s, u"/boot 2048/1024"_s, u"/boot/efi 512/500"_s}},
        {"btrfs subvolumes and bind mounts: one device once, named where its top is mounted",
         mountLine("0:31", "/@", "/", "btrfs", "/dev/sda2", "rw,subvol=/@") +
             mountLine("0:31", "/@home", "/home", "btrfs", "/dev/sda2", "rw,subvol=/@home") +
             mountLine("0:31", "/@/var/lib/share", "/a", "btrfs", "/dev/sda2", "rw,subvol=/@") +
             mountLine("8:17", "/", "/srv/data", "ext4", "/dev/sdb1") +
             mountLine("8:17", "/photos", "/b", "ext4", "/dev/sdb1") +
             mountLine("8:17", "/", "/srv/data-again", "ext4", "/dev/sdb1"),
         {{u"/"_s, {500 * G, 200 * G}}, {u"/home"_s, {500 * G, 200 * G}}, {u"/a"_s, {500 * G, 200 * G}},
          {u"/srv/data"_s, {G, M}}, {u"/b"_s, {G, M}}, {u"/srv/data-again"_s, {G, M}}},
         {u"/ 512000/204800"_s, u"/srv/data 1024/1"_s}},
        {"a live root: the overlay is the drive that holds its changes, under its own name",
         mountLine("0:40", "/", "/", "overlay", "overlay",
                   "rw,lowerdir=/run/live/rootfs/fs.squashfs,upperdir=/run/live/persistence/sdb3/rw,"
                   "workdir=/run/live/persistence/sdb3/work") +
             mountLine("7:0", "/", "/run/live/rootfs/fs.squashfs", "squashfs", "/dev/loop0", "ro") +
             mountLine("0:41", "/", "/run", "tmpfs", "tmpfs") +
             mountLine("8:19", "/", "/run/live/persistence/sdb3", "ext4", "/dev/sdb3"),
         {{u"/"_s, {16 * G, 8 * G}}, {u"/run"_s, {G, G}}, {u"/run/live/persistence/sdb3"_s, {16 * G, 8 * G}}},
         {u"/ 16384/8192"_s}},
        {"a live root whose changes lie in memory is none; containers on a drive add nothing",
         mountLine("0:40", "/", "/", "overlay", "overlay", "rw,lowerdir=/ro,upperdir=/run/rw/upper,workdir=/run/rw/work") +
             mountLine("0:41", "/", "/run", "tmpfs", "tmpfs") +
             mountLine("8:2", "/", "/var", "ext4", "/dev/sda2") +
             mountLine("0:50", "/", "/var/lib/docker/overlay2/3f9c/merged", "overlay", "overlay",
                       "rw,lowerdir=/var/lib/docker/overlay2/l/A,upperdir=/var/lib/docker/overlay2/3f9c/diff,"
                       "workdir=/var/lib/docker/overlay2/3f9c/work"),
         {{u"/"_s, {G, G}}, {u"/var"_s, {100 * G, 50 * G}}, {u"/var/lib/docker/overlay2/3f9c/merged"_s, {100 * G, 50 * G}}},
         {u"/var 102400/51200"_s}},
        {"network, pseudo, loop, optical, memory and hidden file systems are none; names are unescaped",
         mountLine("8:2", "/", "/", "ext4", "/dev/sda2") + mountLine("0:5", "/", "/proc", "proc", "proc") +
             mountLine("8:17", "/", "/media/u/U\\040\xe7\x9b\x98", "vfat", "/dev/sdb1") +
             mountLine("0:60", "/", "/mnt/nfs", "nfs4", "server:/export") +
             mountLine("0:61", "/", "/mnt/smb", "cifs", "//server/share") +
             mountLine("0:62", "/", "/mnt/ssh", "fuse.sshfs", "u@host:/") +
             mountLine("7:3", "/", "/snap/core/17", "squashfs", "/dev/loop3", "ro") +
             mountLine("11:0", "/", "/media/u/CDROM", "iso9660", "/dev/sr0", "ro") +
             mountLine("252:1", "/", "/var/tmp", "ext4", "/dev/zram1") +
             mountLine("43:0", "/", "/mnt/nbd", "ext4", "/dev/nbd0") +
             mountLine("8:33", "/", "/data", "ext4", "/dev/sdc1") + mountLine("0:63", "/", "/data", "tmpfs", "tmpfs") +
             mountLine("253:0", "/", "/var", "xfs", "/dev/mapper/vg-var"),
         {{u"/"_s, {100 * G, 10 * G}}, {u"/media/u/U 盘"_s, {8 * G, 8 * G}}},
         {u"/ 102400/10240"_s, u"/media/u/U 盘 8192/8192"_s, u"/var 0/0"_s}},
    };
    // An overlay root whose upperdir lies on sdb3 is listed once as /, and sdb3's own mount is not
    // listed again; an overlay whose upperdir lies on tmpfs counts for nothing. A container
    // overlay on /var adds no second drive. proc, tmpfs, network and FUSE mounts, squashfs on
    // loop, iso9660, zram and nbd are all dropped, as is the ext4 at /data, covered by a later
    // tmpfs mount there. The escape \040 in a mount point is read back as a blank.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList drives;
        // The callback stands in for asking a mount point's space: a point in the case's map gives
        // its total and free bytes, and any other point gives none, which shows as 0/0, like /var
        // in the last case.
        for (const DriveSpace& drive : drivesOfMountTable(c.table, [&](const QString& point) {
                 return c.spaces.contains(point) ? std::optional(c.spaces[point]) : std::nullopt;
             }))
            drives << u"%1 %2/%3"_s.arg(drive.name).arg(drive.totalBytes / M).arg(drive.freeBytes / M);
        EXPECT_EQ(drives, c.drives);
    }
}

TEST(LinuxSystemProbe, DrivesAreReadFromTheMountTableAndAskedForTheirBlocks) {
    FakeRoot root;
    // Only the mount table is faked. The probe reads <root>/proc/self/mountinfo and asks for
    // blocks at each mount point below the same root, so / resolves to the temporary folder and
    // /var does not exist.
    root.write(u"/proc/self/mountinfo"_s, mountLine("8:2", "/", "/", "ext4", "/dev/sda2") +
                                              mountLine("0:5", "/", "/proc", "proc", "proc") +
                                              mountLine("253:0", "/", "/var", "xfs", "/dev/mapper/vg-var"));
    const QList<DriveSpace> drives = LinuxSystemProbe(root.path()).drives();
    QStringList names;
    for (const DriveSpace& drive : drives) names << drive.name;
    // proc is dropped, while the device-mapper xfs volume stays even though its point cannot be
    // asked.
    ASSERT_EQ(names, QStringList({u"/"_s, u"/var"_s}));

    // Sizes are the volume's total and free blocks; a mount point that cannot be asked has none.
    const QStorageInfo volume(root.path());
    // The total matches that of the volume holding the temporary folder.
    EXPECT_EQ(drives[0].totalBytes, quint64(volume.bytesTotal()));
    EXPECT_GT(drives[0].freeBytes, 0u);
    EXPECT_LE(drives[0].freeBytes, drives[0].totalBytes);
    // Free counts the blocks kept for root too: where they are many, it lies near the
    // volume's free bytes, not near what an ordinary user may take.
    const qint64 reserved = volume.bytesFree() - volume.bytesAvailable();
    // Checked only where more than 64 MiB are reserved, so the gap is large enough to tell the two
    // values apart; the tolerance is half the reserve.
    if (reserved > (qint64(64) << 20)) {
        EXPECT_LT(std::llabs(qint64(drives[0].freeBytes) - volume.bytesFree()), reserved / 2);
    }
    // /var is missing below the fake root, so it shows 0/0 instead of being dropped.
    EXPECT_EQ(drives[1].totalBytes, 0u);
    EXPECT_EQ(drives[1].freeBytes, 0u);
}

TEST(ProcMemory, VirtualMemoryIsRamAndSwapInUseAgainstRamAndSwap) {
    // Committed memory beyond the commit limit is a common desktop state and no full memory.
    const QByteArray desktop = "MemTotal:       16777216 kB\nMemFree:         1048576 kB\n"
                               "MemAvailable:    8388608 kB\nSwapTotal:       2097152 kB\n"
                               "SwapFree:        1048576 kB\nCommitLimit:    10485760 kB\n"
                               "Committed_AS:   20971520 kB\n";
    // With no swap, the virtual values equal the physical ones.
    const QByteArray noSwap = "MemTotal:        4194304 kB\nMemAvailable:    1048576 kB\n"
                              "SwapTotal:             0 kB\nSwapFree:              0 kB\n";
    const struct {
        const char* name;
        QByteArray meminfo;
        MemoryStatus status;
        QString virtualSize, virtualUsed;
    } cases[] = {
        {"committed beyond the limit", desktop, {16ull << 30, 8ull << 30, 18ull << 30, 9ull << 30},
         u"虚拟18433MB    "_s, u"50.00%"_s},
        {"no swap", noSwap, {4ull << 30, 1ull << 30, 4ull << 30, 1ull << 30}, u"虚拟4097MB    "_s, u"75.00%"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // kB values are multiplied by 1024. Total virtual is MemTotal plus SwapTotal, and
        // available virtual is MemAvailable plus SwapFree: 16 + 2 = 18 GiB and 8 + 1 = 9 GiB.
        // MemFree, CommitLimit and Committed_AS play no part.
        const MemoryStatus status = memoryStatusOf(c.meminfo);
        EXPECT_EQ(std::tuple(status.totalPhysical, status.availablePhysical, status.totalVirtual, status.availableVirtual),
                  std::tuple(c.status.totalPhysical, c.status.availablePhysical, c.status.totalVirtual,
                             c.status.availableVirtual));
        // The C locale keeps digits and the decimal point fixed. The size text is the virtual
        // total in MiB plus one (18432 + 1 = 18433), after the prefix and before four blanks. The
        // used share is (total - available) / total to two places: (18 - 9) / 18 = 50.00% and (4 -
        // 1) / 4 = 75.00%.
        const MemoryReadout readout = memoryReadout(status, QLocale::c());
        EXPECT_EQ(readout.virtualSize, c.virtualSize);
        EXPECT_EQ(readout.virtualUsed, c.virtualUsed);
    }
}

TEST(LinuxSystemProbe, SerialIsTheFirstFixedWholeDisksFromSysfsOrUdev) {
    struct Disk {
        QString name;
        // Setting device to false leaves out the disk's device folder, as for the loop0 and zram0
        // entries.
        bool device = true;
        QByteArray removable = "0\n";
        QList<std::pair<QString, QByteArray>> files;  // below the disk's folder, or below the root
    };
    // This is a unit serial page: a 4-byte header whose bytes 2 and 3 give the length, 12 here,
    // followed by the serial text. Bytes beyond that length are not part of the serial.
    const QByteArray page80 = QByteArray("\x00\x80\x00\x0c", 4) + "  WD-ABC123  trailing";
    const struct {
        const char* name;
        QList<Disk> disks;
        QByteArray serial;
    } cases[] = {
        {"unit serial page, beyond its length ignored",
         {{u"loop0"_s, false, "0\n", {{u"/serial"_s, "loop"}}},
          {u"sda"_s, true, "0\n", {{u"/device/vpd_pg80"_s, page80}}}},
         "  WD-ABC123 "},
        {"name order, the device's own serial",
         {{u"sda"_s, true, "0\n", {{u"/device/vpd_pg80"_s, page80}}},
          {u"nvme0n1"_s, true, "0\n", {{u"/device/serial"_s, "S3EWNX0K  \n"}}}},
         "S3EWNX0K  \n"},
        {"virtio disk",
         {{u"vda"_s, true, "0\n", {{u"/serial"_s, "overlayblk"}}}},
         "overlayblk"},
        {"removable disk skipped, udev database",
         {{u"sda"_s, true, "1\n", {{u"/device/serial"_s, "CARD"}}},
          {u"sdb"_s, true, "0\n",
           {{u"/dev"_s, "8:16\n"},
            {u"/run/udev/data/b8:16"_s, "S:disk/by-id/x\nE:ID_SERIAL=Disk_XYZ\nE:ID_SERIAL_SHORT=XYZ\n"}}}},
         "XYZ"},
        {"nothing readable", {{u"sda"_s, true, "0\n", {{u"/dev"_s, "8:0\n"}}}}, {}},
        {"no disk", {{u"zram0"_s, false, "0\n", {}}}, {}},
    };
    // diskSerial walks /sys/block in name order, skipping entries without a device folder and
    // removable disks, and returns the first serial it finds, unaltered. It reads device/vpd_pg80
    // within its length, device/serial or the disk's own serial file, keeping blanks and newline.
    // Otherwise it reads the udev record b<major:minor> named by the dev file and takes
    // ID_SERIAL_SHORT over ID_SERIAL. nvme0n1 sorts before sda, so its serial wins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRoot root;
        for (const Disk& disk : c.disks) {
            const QString dir = u"/sys/block/"_s + disk.name;
            root.write(dir + u"/removable"_s, disk.removable);
            if (disk.device) root.mkdir(dir + u"/device"_s);
            for (const auto& [file, bytes] : disk.files)
                root.write(file.startsWith(u"/run"_s) ? file : dir + file, bytes);
        }
        // An empty result means no serial was found.
        EXPECT_EQ(LinuxSystemProbe(root.path()).diskSerial(), c.serial);
    }
}

TEST(LinuxSystemProbe, DisplayAdapterIsTheFirstDisplayDeviceByBusAddress) {
    struct Device {
        QString address;
        QByteArray vendor, device, deviceClass;
    };
    const Device bridge{u"0000:00:00.0"_s, "0x8086", "0x5914", "0x060000"};
    const Device intel{u"0000:00:02.0"_s, "0x8086", "0x5917", "0x030000"};
    const Device nvidia{u"0000:01:00.0"_s, "0x10de", "0x1c8d", "0x030200"};
    const struct {
        const char* name;
        QList<Device> devices;
        std::optional<QString> adapter;
    } cases[] = {
        {"lowest address wins", {nvidia, bridge, intel}, u"Intel Corporation UHD Graphics 620"_s},
        {"no display device", {bridge}, std::nullopt},
        {"a device the bus cannot describe", {{u"0000:00:03.0"_s, "0x8086", "0x5917", {}}}, std::nullopt},
        {"no bus", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRoot root;
        for (const Device& d : c.devices) {
            const QString dir = u"/sys/bus/pci/devices/"_s + d.address;
            root.write(dir + u"/vendor"_s, d.vendor + '\n');
            root.write(dir + u"/device"_s, d.device + '\n');
            // Leaving the class out models a device the bus cannot describe.
            if (!d.deviceClass.isEmpty()) root.write(dir + u"/class"_s, d.deviceClass + '\n');
        }
        // displayAdapter reads the vendor, device and class of each PCI device below the root and
        // takes the lowest bus address with display class 0x03. It names that device from its
        // vendor and device numbers, so 8086:5917 at 0000:00:02.0 wins over the class-0x03 device
        // at 0000:01:00.0 even though that one is written first. A bridge of class 0x06, or a
        // device with no class file, gives nothing.
        EXPECT_EQ(LinuxSystemProbe(root.path()).displayAdapter(), c.adapter);
    }
}

} // namespace
