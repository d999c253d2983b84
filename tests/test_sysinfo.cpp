// The "配置" page: the texts made from what the machine reports, and the refresh each entry
// to the page runs against a described machine.
#include "sysinfo/sysinfo_page.h"
#include "sysinfo/sysinfo_rules.h"
#include "support/fakes.h"
#include "support/window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// A decimal point and a decimal comma: the size and total texts are checked in both.
const QLocale dot(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::German, QLocale::Germany);

// Extends bytes to exactly size bytes with fill, NULs unless told otherwise, as a fixed-width
// field would hold them; every caller passes a size no smaller than the bytes.
QByteArray padded(const QByteArray& bytes, qsizetype size, char fill = '\0') {
    return bytes + QByteArray(size - bytes.size(), fill);
}

// The register fields come in CPUID order, eax first; the signature is the first, fourth and third
// fields as eight hex digits each with leading zeros kept, so 0x000306A9 gives 0003-06A9 and
// 0x0000000A gives 0000-000A, and the second field never shows.
TEST(SysInfoRules, SignatureIsEaxEdxEcxInUpperCaseHexSplitAfterFourDigits) {
    const struct {
        CpuidRegisters registers;
        QString signature;
    } cases[] = {
        {{0x000306A9, 0x12345678, 0x7FBAE3BE, 0x1A2B3C4D}, u"0003-06A9-1A2B-3C4D-7FBA-E3BE"_s},
        {{0, 0, 0, 0}, u"0000-0000-0000-0000-0000-0000"_s},
        {{0xFFFFFFFF, 0, 0x00A00000, 0x0000000A}, u"FFFF-FFFF-0000-000A-00A0-0000"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(CpuSignature(c.registers), c.signature);
}

// The first part is the first 28 bytes, as "Intel(R) Core(TM) i7-8650U C" shows, and the second is
// what follows; the cases fix how leading blanks, control bytes, trailing NULs and a missing brand
// come out in each part.
TEST(SysInfoRules, BrandSplitsIntoTrimmedFirstPartAndSecondPartWithNineSpaces) {
    const QString nine(9, u' ');
    const struct {
        const char* name;
        QByteArray brand;
        QString first, second;
    } cases[] = {
        {"brand ending in NULs", padded("Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz", 48),
         u"Intel(R) Core(TM) i7-8650U C"_s, u"PU @ 1.90GHz"_s},
        {"first sixteen bytes blank", QByteArray(16, ' ') + "AMD Ryzen 7 " + padded("5800X", 20),
         u"AMD Ryzen 7 "_s, u"5800X"_s},
        {"blanks and control bytes around the first part",
         padded("\t \x01Genuine", 16, ' ') + " Proc essor " + padded("Z", 20), u"Genuine Proc essor "_s,
         u"Z"_s},
        {"47 bytes and a final NUL", padded(QByteArray(47, 'x'), 48), QString(28, u'x'),
         QString(19, u'x') + nine},
        {"48 bytes without a NUL", QByteArray(28, 'y') + QByteArray(20, 'z'), QString(28, u'y'),
         QString(20, u'z') + nine},
        {"no brand", {}, {}, nine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CpuBrandText text = CpuBrand(c.brand);
        EXPECT_EQ(text.first.value_or(QString()), c.first);
        // Any brand bytes at all give a first part; no bytes leave it unset.
        EXPECT_EQ(text.first.has_value(), !c.brand.isEmpty());
        EXPECT_EQ(text.second, c.second);
    }
}

TEST(SysInfoRules, BrandBytesComeFromTheExtendedFunctionsWhenTheProcessorHasThem) {
    const QByteArray brand = padded("Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz", 48);
    FakeSystemProbe probe;
    EXPECT_TRUE(cpuBrandBytes(probe).isEmpty());  // highest extended function 0
    probe.setBrand(brand);
    EXPECT_EQ(cpuBrandBytes(probe), brand);
    // The brand needs the extended functions up to 0x80000004, so a highest extended function
    // below that gives no bytes.
    probe.registers[0x80000000].eax = 0x80000000;
    EXPECT_TRUE(cpuBrandBytes(probe).isEmpty());
    probe.registers[0x80000000].eax = 0x80000004;
    // Without CPUID nothing is read, however many extended functions are reported.
    probe.hasCpuid = false;
    EXPECT_TRUE(cpuBrandBytes(probe).isEmpty());
}

// A gigabyte here is 2^30 bytes, so 107374182400 is 100 of them; results are rounded to hundredths
// with trailing zeros dropped, and the last case shows no group separator even in a locale that
// has one.
TEST(SysInfoRules, SizesAreHundredthsOfGigabytesInTheShortestForm) {
    const struct {
        quint64 bytes;
        QLocale locale;
        QString text;
    } cases[] = {
        {107374182400ull, dot, u"100"_s},
        {13207024435ull, dot, u"12.3"_s},
        {13207024435ull, comma, u"12,3"_s},
        {1000202043392ull, dot, u"931.51"_s},
        {134217728ull, dot, u"0.12"_s},  // 12.5 hundredths: halves go to the even neighbour
        {402653184ull, dot, u"0.38"_s},  // 37.5 hundredths
        {0, dot, u"0"_s},
        {1234567ull << 30, dot, u"1234567"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(sizeText(c.bytes, c.locale), c.text);
    }
    // A volume is given as name, total bytes, free bytes; its texts come back free first, and the
    // line puts 盘 after the name and G after each size.
    const VolumeSizeTexts sizes = VolumeSizes({u"C"_s, 107374182400ull, 13207024435ull}, dot);
    EXPECT_EQ(DriveLine(u"C"_s, sizes), u"C盘 剩:12.3G 总:100G"_s);
    EXPECT_EQ(DriveLine(u"/home"_s, {u"0"_s, u"931.51"_s}), u"/home盘 剩:0G 总:931.51G"_s);
}

// The totals added are the already rounded texts, read in the given locale, so German "931,51"
// counts as 931.51; the sum is rounded again, so 0.1 + 0.2 shows 0.3, and an empty list gives 0.
TEST(SysInfoRules, TotalSumsTheShownSizes) {
    const struct {
        QStringList totals;
        QLocale locale;
        QString text;
    } cases[] = {
        {{u"100"_s, u"931.51"_s}, dot, u"1031.51G  "_s},
        {{u"100"_s, u"931,51"_s}, comma, u"1031,51G  "_s},
        {{}, dot, u"0G  "_s},
        {{u"0.1"_s, u"0.2"_s}, dot, u"0.3G  "_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.totals.join(u' ').toStdString());
        EXPECT_EQ(driveTotalText(c.totals, c.locale), c.text);
    }
}

// Leading NULs and blanks go, the text ends at the next NUL so the "XY" after it is lost, and a
// serial of control bytes alone shows as empty.
TEST(SysInfoRules, SerialIsTrimmedForShowing) {
    const struct {
        QByteArray serial;
        QString shown;
    } cases[] = {
        {"  WD-WCC4 E123\n", u"WD-WCC4 E123"_s},
        {QByteArray("\0\0S3EW\0XY  ", 11), u"S3EW"_s},
        {"\x01\x1f", {}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(DiskSerialText(c.serial), c.shown);
}

class SysInfoPageTest : public ::testing::Test {
protected:
    SysInfoPageTest() {
        // CPUID leaf 1 gives the signature; the second field is not part of it.
        fake.probe.registers[1] = {0x000306A9, 0, 0x7FBAE3BE, 0x1A2B3C4D};
        fake.probe.setBrand(padded("Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz", 48));
        fake.probe.processors = 8;
        fake.probe.serial = "  WD-WCC4E123   ";
        // Volumes as name, total, free: 100 + 931.51 make the 1031.51 total the page must show.
        fake.probe.driveList = {{u"/"_s, 107374182400ull, 13207024435ull},
                                {u"/home"_s, 1000202043392ull, 0}};
    }
    // Controls are found by object name, line edits before labels; a name matching neither fails
    // the test and reads as empty.
    QString text(const QString& name) {
        if (auto* edit = page.findChild<QLineEdit*>(name)) return edit->text();
        if (auto* label = page.findChild<QLabel*>(name)) return label->text();
        ADD_FAILURE() << "no control " << name.toStdString();
        return {};
    }
    QStringList drives() {
        QStringList lines;
        auto* list = page.findChild<QListWidget*>(u"ListBox1"_s);
        for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
        return lines;
    }

    // Members are built in this order, so the fakes exist before the bundle the page is handed.
    FakePlatform fake;
    Platform platform = fake.bundle();
    SysInfoPage page{platform, nullptr};
};

TEST_F(SysInfoPageTest, EntryFillsEveryFieldFromTheMachine) {
    // Before any entry the brand label still shows its placeholder.
    EXPECT_EQ(text(u"Label21"_s), u"1 CPU名称   "_s);
    // The IP, system and adapter texts below are not set by the fixture, so they come from the
    // fake's own defaults.
    page.entered();
    const std::pair<QString, QString> expected[] = {
        {u"Edit17"_s, u"0003-06A9-1A2B-3C4D-7FBA-E3BE"_s},
        {u"Label21"_s, u"Intel(R) Core(TM) i7-8650U C"_s},
        {u"Label28"_s, u"PU @ 1.90GHz"_s},
        {u"Edit18"_s, u"8"_s},
        {u"Label37"_s, u"内网IP 192.168.1.20      "_s},
        {u"Label27"_s, u"Debian GNU/Linux 12 (bookworm) 系统     "_s},
        {u"Edit19"_s, u"WD-WCC4E123"_s},
        {u"Edit20"_s, u"1031.51G  "_s},
        {u"Label36"_s, u"Intel Corporation UHD Graphics 620"_s},
    };
    for (const auto& [name, shown] : expected) EXPECT_EQ(text(name), shown) << name.toStdString();
    EXPECT_EQ(drives(), QStringList({u"/盘 剩:12.3G 总:100G"_s, u"/home盘 剩:0G 总:931.51G"_s}));
    // A refresh that succeeds shows no dialog.
    EXPECT_TRUE(fake.dialogs.calls.isEmpty());
}

TEST_F(SysInfoPageTest, EveryEntryRebuildsTheDriveList) {
    // Two entries leave two rows, not four: each entry empties the list before filling it.
    page.entered();
    page.entered();
    EXPECT_EQ(drives().size(), 2);
    fake.probe.driveList.removeFirst();
    page.entered();
    EXPECT_EQ(drives(), QStringList({u"/home盘 剩:0G 总:931.51G"_s}));
    EXPECT_EQ(text(u"Edit20"_s), u"931.51G  "_s);
    fake.probe.driveList.clear();
    page.entered();
    EXPECT_TRUE(drives().isEmpty());
    EXPECT_EQ(text(u"Edit20"_s), u"0G  "_s);
}

TEST_F(SysInfoPageTest, AMachineWithoutBrandCpuidOrAdapterShowsTheFallbacks) {
    // Without the extended functions there is no brand: the first label keeps its placeholder and
    // the second shows the nine spaces of an empty brand.
    fake.probe.registers.remove(0x80000000);
    fake.probe.adapter.reset();
    page.entered();
    EXPECT_EQ(text(u"Label21"_s), u"1 CPU名称   "_s);
    EXPECT_EQ(text(u"Label28"_s), QString(9, u' '));
    EXPECT_EQ(text(u"Label36"_s), u"没有发现显卡设备信息"_s);

    // Without CPUID the signature is empty too.
    fake.probe.hasCpuid = false;
    page.entered();
    EXPECT_EQ(text(u"Edit17"_s), QString());
    EXPECT_EQ(text(u"Label28"_s), QString(9, u' '));
}

// The signature and processor count are refreshed before the address is resolved and the drive
// list is already emptied, but every field from the IP label on keeps what the first entry showed,
// and the resolver's message appears as an error box.
TEST_F(SysInfoPageTest, AnUnresolvableAddressStopsTheRefreshThere) {
    page.entered();
    const QStringList later = {u"Label37"_s, u"Label27"_s, u"Edit19"_s, u"Edit20"_s, u"Label36"_s};
    QStringList before;
    for (const QString& name : later) before << text(name);

    fake.probe.registers[1] = {0x000906EA, 0, 0, 0};
    fake.probe.processors = 2;
    fake.probe.os = u"Other"_s;
    fake.probe.serial = "NEW";
    fake.probe.driveList = {{u"/data"_s, 1ull << 30, 0}};
    fake.probe.adapter = u"Other adapter"_s;
    fake.probe.addressError = u"Name or service not known"_s;
    page.entered();

    EXPECT_EQ(fake.dialogs.errors(), QStringList{u"Name or service not known"_s});
    EXPECT_EQ(text(u"Edit17"_s), u"0009-06EA-0000-0000-0000-0000"_s);
    EXPECT_EQ(text(u"Edit18"_s), u"2"_s);
    EXPECT_TRUE(drives().isEmpty());
    for (qsizetype i = 0; i < later.size(); ++i) EXPECT_EQ(text(later[i]), before[i]) << later[i].toStdString();
}

// Pages 1, 2, 3 and 0 leave the probe unread; only index 4, the system page, reads it and fills
// its fields.
TEST_F(MainWindowTest, OnlyEnteringTheSystemPageReadsTheMachine) {
    launch();
    auto* pages = find<QTabWidget>(u"PageControl2"_s);
    for (int index : {1, 2, 3, 0}) pages->setCurrentIndex(index);
    EXPECT_EQ(fake.probe.queries, 0);
    pages->setCurrentIndex(4);
    EXPECT_GT(fake.probe.queries, 0);
    EXPECT_EQ(text(u"Label37"_s), u"内网IP 192.168.1.20      "_s);
}

} // namespace
