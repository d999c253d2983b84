/*
 * Three checks each take arbitrary input bytes and run part of the program on them. Each compares
 * the result with a plain reference or a round trip, and returns an empty string when they agree
 * or a description of the first mismatch. checkSettingsRoundTrip loads the bytes as a settings
 * file, records a fixed set of keys, overwrites the first four, commits and reloads, then requires
 * the saved file to keep every input line in order apart from the rewritten keys. checkTexts
 * compares parseInteger with referenceInteger and round-trips colour values through ColorText.
 * checkVersionPage compares latestVersion with a title scan, and TextBetween with referenceBetween
 * on input split at NUL bytes.
 */
#include "fuzz/checks.h"

#include "about/version_page.h"
#include "core/color_text.h"
#include "core/integer_text.h"
#include "store/settings_file.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// One setting as a section and key name; kKeys holds one entry whose section name is empty.
struct Key {
    const char16_t* section;
    const char16_t* key;
};

// Keys whose values the round trip compares; the first ones it also writes.
const Key kKeys[] = {
    {u"set", u"skin"},      {u"main", u"name_1"},    {u"t1", u"t1_path_1"},   {u"added", u"added_1"},
    {u"set", u"toumingdu"}, {u"main", u"show_1"},    {u"t1", u"t1_name_1"},   {u"web", u"web_name_1"},
    {u"", u"stray"},        {u"main", u"web_name1"},
};
// Values written to the first kWrittenCount keys, paired by index: set/skin gets "3", main/name_1
// the Han text with a space, and so on.
const QString kWritten[] = {u"3"_s, u"工作 x"_s, u"/usr/bin/a b"_s, u"新"_s};
constexpr qsizetype kWrittenCount = std::size(kWritten);

// Each mark is tried in order against what is left of the first line, so both can be stripped if
// they follow one another.
const QByteArrayView kBoms[] = {"\xEF\xBB\xBF", "\x84\x31\x95\x33"};

// The lines of a file as the reader splits them, a leading byte-order mark left out.
QList<QByteArrayView> linesOf(QByteArrayView bytes) {
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A CR, an LF or a CR LF pair ends a line, so a lone CR breaks a line too.
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.append(bytes.sliced(start, i - start));
        // CR directly followed by LF is one break, so "a\r\nb" gives two lines and no empty one
        // between them.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last fragment without a break becomes a line; a trailing break adds no empty line, so
    // "a\n" and "a" both give one line, and empty input gives none.
    if (start < bytes.size()) lines.append(bytes.sliced(start));
    for (QByteArrayView bom : kBoms)
        if (!lines.isEmpty() && lines.front().startsWith(bom)) lines.front() = lines.front().sliced(bom.size());
    return lines;
}

// Percent-encoding shows control bytes and undecodable bytes as readable ASCII in a message.
QString shown(QByteArrayView line) { return QString::fromLatin1(line.toByteArray().toPercentEncoding()); }

} // namespace

QString checkSettingsRoundTrip(QByteArrayView input) {
    // In memory where the system offers it: a save flushes its file to the disk.
    static QTemporaryDir dir((QDir(u"/dev/shm"_s).exists() ? u"/dev/shm"_s : QDir::tempPath()) + u"/vantrel-fuzz-XXXXXX"_s);
    // The directory is static, so every call reuses this one file and truncates it first.
    const QString path = dir.filePath(u"data.ini"_s);
    {
        QFile file(path);
        // A short write is reported as a failure of the harness rather than of the code under
        // test.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input.data(), input.size()) != input.size())
            return u"cannot write the input"_s;
    }
    SettingsFile before(path);
    if (!before.loadProblem().isEmpty()) return {};  // such a file is never written
    // Every key's value is recorded before the writes, with "-" as the default when it is missing,
    // so untouched keys can be checked after the reload.
    QString values[std::size(kKeys)];
    for (size_t k = 0; k < std::size(kKeys); ++k) values[k] = before.readText(kKeys[k].section, kKeys[k].key, u"-"_s);

    // kKeys and kWritten are paired by index; the expected values of the overwritten keys become
    // the written ones.
    for (qsizetype k = 0; k < kWrittenCount; ++k) {
        before.writeText(kKeys[k].section, kKeys[k].key, kWritten[k]);
        values[k] = kWritten[k];
    }
    before.commit();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return u"the save left no file"_s;
    // The saved bytes are kept for the line-by-line comparison below.
    const QByteArray saved = file.readAll();
    // The written values hold Chinese, so the next start reads them back only in the
    // encoding the save wrote them in.
    SettingsFile after(path);
    // Every key, written or not, must read back the value expected for it.
    for (size_t k = 0; k < std::size(kKeys); ++k) {
        const QString value = after.readText(kKeys[k].section, kKeys[k].key, u"-"_s);
        if (value != values[k])
            return u"[%1] %2 reads '%3' instead of '%4'"_s.arg(QStringView(kKeys[k].section), QStringView(kKeys[k].key),
                                                             value, values[k]);
    }

    // Every line of the input is in the output in its order, except the lines of the keys
    // written, which may give way to the lines that the writes made, all in the file's one
    // encoding.
    const QList<QByteArrayView> original = linesOf(input), output = linesOf(saved);
    constexpr auto kStateless = QStringConverter::Flag::Stateless;
    // For each written key it makes the section header at index 2k and the key=value line at 2k+1,
    // in the given encoding.
    const auto madeLines = [](QStringEncoder encoder) {
        QList<QByteArray> made;
        for (qsizetype k = 0; k < kWrittenCount; ++k) {
            made.append(encoder.encode(u"[%1]"_s.arg(QStringView(kKeys[k].section))));
            made.append(encoder.encode(QStringView(kKeys[k].key).toString() + u'=' + kWritten[k]));
        }
        return made;
    };
    const QList<QByteArray> utf8Made = madeLines(QStringEncoder(QStringEncoder::Utf8, kStateless));
    const QList<QByteArray> gbMade = madeLines(QStringEncoder("GB18030", kStateless));
    // The line of main/name_1, "name_1=工作 x", tells which.
    const bool utf8 = output.contains(utf8Made[3]);
    if (!utf8 && !output.contains(gbMade[3])) return u"the save wrote no line name_1"_s;
    const QList<QByteArray>& made = utf8 ? utf8Made : gbMade;
    QStringDecoder decoder = utf8 ? QStringDecoder(QStringDecoder::Utf8, kStateless) : QStringDecoder("GB18030", kStateless);
    // A line counts as a written key's line when the text before its first '=', decoded, trimmed
    // and lowercased, equals one of the written key names, whatever section it lies in.
    const auto writtenKeyLine = [&](QByteArrayView line) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) return false;
        const QString key = QString(decoder.decode(line.first(equals))).trimmed().toLower();
        for (qsizetype k = 0; k < kWrittenCount; ++k)
            if (key == QStringView(kKeys[k].key)) return true;
        return false;
    };
    // Cursor i walks the input while the output is scanned: an equal line advances it; a made line
    // replaces the input line only if that is a written key's line, and otherwise counts as
    // inserted; any other line fails. With input "[set]","skin=1" and output "[set]","skin=3", the
    // first matches and the second is made[1] replacing a key line, so i reaches 2.
    qsizetype i = 0;
    for (const QByteArrayView line : output) {
        if (i < original.size() && original[i] == line) {
            ++i;
        } else if (made.contains(line)) {
            if (i < original.size() && writtenKeyLine(original[i])) ++i;
        } else {
            return u"line '%1' of the output is no line of the input"_s.arg(shown(line));
        }
    }
    // Input lines left over at the end were dropped by the save.
    if (i < original.size()) return u"line '%1' of the input is lost"_s.arg(shown(original[i]));
    return {};
}

namespace {

// The integer rule told plainly: an optional sign and decimal digits within 32 bits, or
// "$" and one to eight hexadecimal digits taken as the 32-bit pattern.
std::optional<qint32> referenceInteger(const QString& text) {
    const QByteArray latin = text.toLatin1();
    // Text holding any character outside Latin-1 does not survive the conversion and is rejected.
    if (QString::fromLatin1(latin) != text) return std::nullopt;
    if (latin.startsWith('$')) {
        const QByteArray digits = latin.mid(1);
        if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
        for (char c : digits)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // Up to eight hex digits fit 32 bits, and the cast keeps the bit pattern, so "$FFFFFFFF"
        // yields -1.
        return qint32(std::strtoul(digits.constData(), nullptr, 16));
    }
    QByteArray digits = latin.startsWith('-') || latin.startsWith('+') ? latin.mid(1) : latin;
    if (digits.isEmpty()) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    while (digits.size() > 1 && digits.startsWith('0')) digits.remove(0, 1);
    // More than ten digits cannot fit 32 bits; ten may, so they are converted in 64 bits and
    // range-checked: -2147483648 passes, 2147483648 does not.
    if (digits.size() > 10) return std::nullopt;
    const qint64 value = (latin.startsWith('-') ? -1 : 1) * std::strtoll(digits.constData(), nullptr, 10);
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) return std::nullopt;
    return qint32(value);
}

} // namespace

QString checkTexts(QByteArrayView input) {
    const QString text = QString::fromUtf8(input);
    // Optionals compare equal when both are empty or both hold the same value, so acceptance and
    // value must both agree.
    if (parseInteger(text) != referenceInteger(text)) return u"'%1' reads as another integer"_s.arg(text);

    if (input.size() >= 4) {
        // The first four bytes, little-endian, form a colour value: bytes 01 02 03 04 give
        // 0x04030201, which must read back unchanged after writing.
        const ColorValue value = quint8(input[0]) | quint8(input[1]) << 8 | quint8(input[2]) << 16 |
                                 ColorValue(quint8(input[3])) << 24;
        const QString written = ColorText::fromColor(value);
        if (ColorText::toColor(written) != value) return u"%1 is written as '%2', which reads otherwise"_s.arg(value).arg(written);
    }
    if (const std::optional<ColorValue> colour = ColorText::toColor(text)) {
        const QString name = ColorText::fromColor(*colour);
        // Text that reads as a colour must either be that colour's integer reading or match,
        // ignoring case, the name written for it.
        const bool asInteger = referenceInteger(text) && ColorValue(*referenceInteger(text)) == *colour;
        if (!asInteger && name.compare(text, Qt::CaseInsensitive) != 0)
            return u"'%1' reads as colour %2, written '%3'"_s.arg(text).arg(*colour).arg(name);
    } else if (referenceInteger(text)) {
        // Every text the integer rule accepts must also read as a colour.
        return u"'%1' is an integer but no colour"_s.arg(text);
    }
    return {};
}

namespace {

// TextBetween told plainly: where the start marker first stands, then the first place
// from the second character after it where the end marker stands.
QString referenceBetween(QStringView line, QStringView start, QStringView end) {
    // An empty marker gives an empty result.
    if (start.isEmpty() || end.isEmpty()) return {};
    // Only the first place the start marker stands is used; if no end marker follows it, the
    // result is empty even when a later start has one.
    for (qsizetype p = 0; p + start.size() <= line.size(); ++p) {
        if (line.sliced(p, start.size()) != start) continue;
        const qsizetype from = p + start.size();
        // The search starts one character past the start marker, so with "[" and "]" the line
        // "[]x]" gives "]x".
        for (qsizetype q = from + 1; q + end.size() <= line.size(); ++q)
            if (line.sliced(q, end.size()) == end) return line.sliced(from, q - from).toString();
        return {};
    }
    return {};
}

QString shownVersion(const std::optional<QString>& version) {
    return version ? u"'%1'"_s.arg(*version) : u"none"_s;
}

} // namespace

QString checkVersionPage(QByteArrayView input) {
    const QByteArray page = input.toByteArray();
    const QString text = pageText(page);
    std::optional<QString> expected;
    qsizetype start = 0;
    // i runs up to text.size() inclusive, so a last line without a break is examined too.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n') continue;
        const QStringView line = QStringView(text).sliced(start, i - start);
        // Only the first line holding both title tags counts; expected stays empty when no such
        // line exists.
        if (line.contains(u"<title>") && line.contains(u"</title>")) {
            expected = referenceBetween(line, u"最新版本", u"</title>");
            break;
        }
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    const std::optional<QString> latest = latestVersion(page);
    // Both the presence and the text of the version must agree with the title scan.
    if (latest != expected)
        return u"the page announces %1 instead of %2"_s.arg(shownVersion(latest), shownVersion(expected));

    // With at least two NUL bytes the input is split into line, start marker and end marker, so
    // "ab[x]\0[\0]" compares both readers on "ab[x]" and expects "x"; with fewer NUL bytes this
    // check is skipped.
    const qsizetype first = input.indexOf('\0');
    const qsizetype second = first < 0 ? -1 : input.indexOf('\0', first + 1);
    if (second < 0) return {};
    const QString line = pageText(input.first(first).toByteArray());
    const QString startMarker = pageText(input.sliced(first + 1, second - first - 1).toByteArray());
    const QString endMarker = pageText(input.sliced(second + 1).toByteArray());
    const QString between = TextBetween(line, startMarker, endMarker);
    if (between != referenceBetween(line, startMarker, endMarker))
        return u"between '%1' and '%2' in '%3' stands '%4'"_s.arg(startMarker, endMarker, line, between);
    return {};
}
