/*
 * Turns raw machine readings into the page's texts. Processor registers become hex groups. The
 * brand is assembled from three extended CPUID functions and split into two labels. Byte counts
 * become gigabytes rounded to hundredths, and drive totals are summed by parsing those rounded
 * texts back with the same locale.
 */
#include "sysinfo/sysinfo_rules.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// For example, 0x306C3 becomes "000306C3" and then "0003-06C3".
QString hexPair(quint32 value) {
    const QString digits = QString::number(value, 16).toUpper().rightJustified(8, u'0');
    return digits.left(4) + u'-' + digits.mid(4);
}

// The unsigned cast keeps bytes above 127, which are negative as char, from counting as blank.
bool isBlank(char byte) { return static_cast<unsigned char>(byte) <= 32; }

// Bytes of value 32 or less removed from both ends.
QByteArray trimmedBlanks(const QByteArray& bytes) {
    qsizetype begin = 0, end = bytes.size();
    while (begin < end && isBlank(bytes[begin])) ++begin;
    while (end > begin && isBlank(bytes[end - 1])) --end;
    // All-blank input leaves begin equal to end and gives an empty array.
    return bytes.mid(begin, end - begin);
}

// What a label shows of its bytes: everything up to the first NUL.
QString uptoNul(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? bytes : bytes.left(nul));
}

QString shortest(double value, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // The 'g' format with 15 digits drops trailing zeros, so 12.50 gives "12.5" and 100 gives
    // "100".
    return plain.toString(value, 'g', 15);
}

} // namespace

QString CpuSignature(const CpuidRegisters& function1) {
    return hexPair(function1.eax) + u'-' + hexPair(function1.edx) + u'-' + hexPair(function1.ecx);
}

QByteArray cpuBrandBytes(SystemProbe& probe) {
    const auto highest = probe.cpuid(0x80000000);
    // There is no brand when there is no reply or when the highest extended function is 0x80000000
    // or less.
    if (!highest || highest->eax <= 0x80000000) return {};
    QByteArray brand;
    for (quint32 function = 0x80000002; function <= 0x80000004; ++function) {
        // A function that gives no reply adds 16 NUL bytes.
        const CpuidRegisters r = probe.cpuid(function).value_or(CpuidRegisters{});
        for (quint32 reg : {r.eax, r.ebx, r.ecx, r.edx})
            for (int shift = 0; shift < 32; shift += 8) brand.append(char(reg >> shift));
    }
    return brand;
}

CpuBrandText CpuBrand(const QByteArray& brand) {
    const QString nineSpaces(9, u' ');
    if (brand.isEmpty()) return {std::nullopt, nineSpaces};
    // Bytes 28..47 form the second label. One trailing NUL is chopped so the nine spaces follow
    // the text, and any earlier NUL still cuts them off.
    QByteArray second = brand.mid(28, 20);
    if (second.endsWith('\0')) second.chop(1);
    // Only the first 16 bytes are trimmed. Bytes 16..27 are appended as they are, and the result
    // is cut at the first NUL.
    return {uptoNul(trimmedBlanks(brand.left(16)) + brand.mid(16, 12)),
            uptoNul(second + nineSpaces.toLatin1())};
}

QString sizeText(quint64 bytes, const QLocale& locale) {
    const double gigabytes = double(bytes) / 1024 / 1024 / 1024;
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return shortest(std::nearbyint(gigabytes * 100) / 100, locale);
}

VolumeSizeTexts VolumeSizes(const DriveSpace& drive, const QLocale& locale) {
    return {sizeText(drive.freeBytes, locale), sizeText(drive.totalBytes, locale)};
}

QString DriveLine(const QString& drive, const VolumeSizeTexts& sizes) {
    return drive + u"盘 剩:"_s + sizes.free + u"G 总:"_s + sizes.total + u'G';
}

QString driveTotalText(const QStringList& totals, const QLocale& locale) {
    double sum = 0;
    // Text that does not parse adds 0.
    for (const QString& total : totals) sum += locale.toDouble(total);
    return shortest(sum, locale) + u"G  "_s;
}

QString DiskSerialText(const QByteArray& serial) { return uptoNul(trimmedBlanks(serial)); }
