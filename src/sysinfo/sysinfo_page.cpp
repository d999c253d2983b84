/*
 * Builds the configuration page at fixed positions inside four group boxes and fills it from the
 * platform's system probe and memory status. Each entry runs SystemInfoRefresh under guarded. That
 * reads the processor, address, operating system, disk serial, drives and display adapter. It
 * formats them with the sysinfo rules and writes them into labels, read-only edits and the
 * partition list. The memory rows are updated separately by showMemory, which runs when the page
 * is shown and on each tick while it is visible. The widgets are parented to the page or its
 * boxes, and the page keeps pointers only to those that refresh writes.
 */
#include "sysinfo/sysinfo_page.h"

#include "core/chinese_font.h"
#include "core/guard.h"
#include "sysinfo/memory_readout.h"
#include "sysinfo/sysinfo_rules.h"
#include "ui/designed_child.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// The box is parented to `parent`, so Qt deletes it along with the parent.
QGroupBox* box(QWidget* parent, const QString& name, const QString& title, const QRect& geometry) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    group->setGeometry(geometry);
    return group;
}

// The bar holds a percentage in 0..100 and shows no text, since the percentage has its own label.
// Only the row changes between bars: the left edge is 8 and the width is 110.
QProgressBar* bar(QWidget* parent, const QString& name, int top) {
    auto* b = designedChild<QProgressBar>(parent, name, {8, top, 110, 12});
    b->setRange(0, 100);
    b->setTextVisible(false);
    return b;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* l = designedChild<QLabel>(parent, name, geometry);
    l->setText(text);
    return l;
}

// A read-only edit, read out by the caption of the label before it.
// A read-only edit right of its label, named after it. It starts past the label's text
// where a translation or a font makes the text wider than designed, keeping its right edge.
QLineEdit* readOnlyEdit(QWidget* parent, const QString& name, QRect geometry, const QLabel* caption) {
    // A caption at x 6 whose trimmed text is 60 px wide ends at 68. That is past 62, so the edit
    // starts at 68 and narrows.
    const int textEnd = caption->x() + caption->fontMetrics().horizontalAdvance(caption->text().trimmed()) + 2;
    if (textEnd > geometry.x()) geometry.setLeft(textEnd);
    auto* edit = designedChild<QLineEdit>(parent, name, geometry);
    edit->setReadOnly(true);
    // The name is trimmed so the padding spaces of the caption text are not part of what is read
    // out.
    edit->setAccessibleName(caption->text().trimmed());
    return edit;
}

// A text longer than its edit shows from its beginning.
void showFromStart(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    // setText leaves the cursor at the end, and moving it to 0 scrolls the view back to the first
    // character.
    edit->setCursorPosition(0);
}

} // namespace

SysInfoPage::SysInfoPage(Platform& platform, QWidget* parent) : Page(parent), platform_(platform) {
    setObjectName(u"TabSheet18"_s);
    // The disk box starts at 270, which leaves the band from 222 to 270 for the operating system
    // and address labels. Those labels sit directly on the page.
    QGroupBox* cpu = box(this, u"FlatGroupBox1"_s, u"CPU"_s, {2, 0, 176, 86});
    QGroupBox* memory = box(this, u"FlatGroupBox2"_s, u"内存"_s, {2, 88, 176, 88});
    QGroupBox* adapter = box(this, u"FlatGroupBox4"_s, u"显卡"_s, {2, 178, 176, 44});
    QGroupBox* disk = box(this, u"FlatGroupBox3"_s, u"硬盘"_s, {2, 270, 176, 104});

    // These texts only show until the first refresh. Label21 keeps its text when the processor
    // reports no brand.
    label21_ = label(cpu, u"Label21"_s, u"1 CPU名称   "_s, {6, 16, 166, 14});
    label28_ = label(cpu, u"Label28"_s, u"8 CPU型号  "_s, {6, 30, 166, 14});
    // The caption label is created inline and used only to place and name the edit. The page keeps
    // no pointer to it.
    edit17_ = readOnlyEdit(cpu, u"Edit17"_s, {62, 46, 110, 18},
                           label(cpu, u"Label22"_s, u"CPU序列号   "_s, {6, 46, 56, 18}));
    edit18_ = readOnlyEdit(cpu, u"Edit18"_s, {62, 66, 40, 18}, label(cpu, u"Label23"_s, u"核心数   "_s, {6, 66, 56, 18}));

    // The heading never changes, so its pointer is not kept.
    label(memory, u"Label25"_s, u"使用率   "_s, {122, 14, 52, 16});
    physicalSize_ = label(memory, u"Label24"_s, u"4 物理内存      "_s, {8, 16, 110, 16});
    physicalBar_ = bar(memory, u"FlatProgressBar1"_s, 34);
    physicalUsed_ = label(memory, u"Label31"_s, u"%"_s, {122, 32, 52, 16});
    virtualSize_ = label(memory, u"Label30"_s, u"2 虚拟内存    "_s, {8, 50, 110, 16});
    virtualBar_ = bar(memory, u"FlatProgressBar2"_s, 68);
    virtualUsed_ = label(memory, u"Label35"_s, u"%"_s, {122, 66, 52, 16});

    label36_ = label(adapter, u"Label36"_s, u"5 显卡名称    "_s, {6, 14, 166, 28});
    // Word wrap lets a long adapter name use both lines of the 28 px label.
    label36_->setWordWrap(true);

    label27_ = label(this, u"Label27"_s, u"7 操作系统   "_s, {4, 224, 174, 30});
    label27_->setWordWrap(true);
    label37_ = label(this, u"Label37"_s, u"3 内网IP   "_s, {4, 254, 174, 16});

    edit19_ = readOnlyEdit(disk, u"Edit19"_s, {62, 16, 110, 18}, label(disk, u"Label26"_s, u"物理号   "_s, {6, 16, 56, 18}));
    edit20_ = readOnlyEdit(disk, u"Edit20"_s, {76, 36, 96, 18},
                           label(disk, u"Label29"_s, u"硬盘总容量   "_s, {6, 36, 70, 18}));
    listBox1_ = designedChild<QListWidget>(disk, u"ListBox1"_s, {6, 56, 166, 44});
    listBox1_->setAccessibleName(u"磁盘分区"_s);
    listBox1_->setFont(songtiFont());
}

void SysInfoPage::entered() {
    // The refresh runs on every entry, so nothing read earlier is cached between visits.
    guarded(platform_.dialogs, this, [this] { SystemInfoRefresh(); });
}

void SysInfoPage::SystemInfoRefresh() {
    SystemProbe& probe = platform_.probe;
    // The list is cleared before any probe call, so partitions from an earlier visit never mix
    // with the new ones.
    listBox1_->clear();
    const auto function1 = probe.cpuid(1);
    // When function 1 gives no reply, the serial edit is emptied.
    showFromStart(edit17_, function1 ? CpuSignature(*function1) : QString());
    const CpuBrandText brand = CpuBrand(cpuBrandBytes(probe));
    // An absent first text leaves Label21 as it was.
    if (brand.first) label21_->setText(*brand.first);
    label28_->setText(brand.second);
    showFromStart(edit18_, QString::number(probe.processorCount()));
    // The operating system name is read before the address, but it is written only after the
    // address line.
    const QString os = probe.osName();
    // A machine without an address ends the refresh here, with the rest as it was.
    label37_->setText(u"内网IP "_s + probe.localAddress() + u"      "_s);
    label27_->setText(os + u" 系统     "_s);
    showFromStart(edit19_, DiskSerialText(probe.diskSerial()));

    // The same locale formats each size and parses the totals back, so the decimal separator
    // always matches.
    const QLocale locale = QLocale::system();
    QStringList totals;
    for (const DriveSpace& drive : probe.drives()) {
        const VolumeSizeTexts sizes = VolumeSizes(drive, locale);
        listBox1_->addItem(DriveLine(drive.name, sizes));
        totals << sizes.total;
    }
    // The total adds the rounded per-drive texts, not the raw bytes. For example, 99.99 and 100.01
    // give "200G  ".
    showFromStart(edit20_, driveTotalText(totals, locale));
    // When the probe finds no adapter, a fixed notice replaces the name.
    label36_->setText(probe.displayAdapter().value_or(u"没有发现显卡设备信息"_s));
}

void SysInfoPage::showMemory() {
    // All six widgets are set from one readout, so the sizes, bars and percentages come from the
    // same status.
    const MemoryReadout readout = memoryReadout(platform_.memory.status(), QLocale::system());
    physicalSize_->setText(readout.physicalSize);
    virtualSize_->setText(readout.virtualSize);
    physicalBar_->setValue(readout.physicalBar);
    virtualBar_->setValue(readout.virtualBar);
    physicalUsed_->setText(readout.physicalUsed);
    virtualUsed_->setText(readout.virtualUsed);
}
