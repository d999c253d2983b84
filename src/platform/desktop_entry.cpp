/*
 * Reads desktop entry files and interprets their values. readDesktopEntry and readDesktopGroup
 * both read a whole file of at most 1 MiB, look only at lines inside the [Desktop Entry] group and
 * unescape the values. The first fills fixed fields, while the second keeps only the keys the
 * caller asks for. desktopExecArguments splits an Exec value into arguments under the quoting
 * rules and drops the field codes. localeVariants, localizedKeys and localizedValue look up
 * translated keys from the most specific to the plain key, and desktopList splits semicolon lists.
 */
#include "platform/desktop_entry.h"

#include "store/disk_file.h"

#include <QFile>
#include <QStringTokenizer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// \s \n \t \r \\ of a string value; any other backslash stays for the Exec quoting rules.
QString unescapeString(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end is copied as it stands.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value[i + 1].unicode()) {
        case 's': out += u' '; break;
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'r': out += u'\r'; break;
        case '\\': out += u'\\'; break;
        // For any other escape the backslash is kept and continue skips the ++i, so the next
        // character is read normally: "\$" stays "\$" for the Exec rules.
        default: out += c; continue;
        }
        ++i;
    }
    return out;
}

} // namespace

std::optional<DesktopEntry> readDesktopEntry(const QString& path) {
    // Far above any real entry, translations and all.
    constexpr qint64 kMaxEntryBytes = 1 << 20;
    const FileRead file = readWholeFile(path, kMaxEntryBytes);
    // Any outcome other than Read gives no entry.
    if (file.outcome != FileRead::Outcome::Read) return std::nullopt;
    DesktopEntry entry;
    QString type;
    bool inGroup = false;
    for (const QString& rawLine : QString::fromUtf8(file.bytes).split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            // Only lines inside [Desktop Entry] count; any later group header, such as an action
            // group, ends it.
            inGroup = line == u"[Desktop Entry]"_s;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inGroup || equals < 0) continue;
        const QString key = line.left(equals).trimmed();
        // A repeated key overwrites the earlier value, except Hidden, which only accumulates.
        const QString value = unescapeString(line.mid(equals + 1).trimmed());
        if (key == u"Type"_s) type = value;
        else if (key == u"Name"_s) entry.name = value;
        else if (key == u"Icon"_s) entry.icon = value;
        else if (key == u"Exec"_s) entry.exec = value;
        else if (key == u"Terminal"_s) entry.terminal = value == u"true"_s;
        else if (key == u"Hidden"_s) entry.hidden = entry.hidden || value == u"true"_s;
        else if (key == u"X-GNOME-Autostart-enabled"_s) entry.hidden = entry.hidden || value == u"false"_s;
    }
    if (type != u"Application"_s || entry.exec.isEmpty()) return std::nullopt;
    return entry;
}

QStringList desktopExecArguments(const QString& exec) {
    // Outside quotes, any of these characters makes the whole Exec value invalid and returns an
    // empty list.
    static const QString reserved = u"\t\n'\\><~|&;$*?#()`"_s;
    static const QString escapable = u"\"`$\\"_s;
    static const QString droppedCodes = u"fFuUickdDnNvm"_s;

    QStringList args;
    QString current;
    bool inArgument = false;  // something, perhaps an empty quoted string, has begun an argument
    bool quoted = false;
    bool onlyCodes = true;    // nothing but dropped field codes so far in this argument
    bool hadCode = false;
    // Pushes the argument unless it held nothing but dropped codes: "%U" alone vanishes,
    // "--file=%f" keeps "--file=", and "" keeps an empty argument.
    const auto finish = [&] {
        if (inArgument && !(onlyCodes && hadCode)) args << current;
        current.clear();
        inArgument = hadCode = false;
        onlyCodes = true;
    };

    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == u'%') {
            const QChar code = i + 1 < exec.size() ? exec[i + 1] : QChar();
            // The code character is consumed; a '%' at the very end leaves code null and reaches
            // the invalid branch.
            ++i;
            inArgument = true;
            if (code == u'%') {
                current += u'%';
                onlyCodes = false;
            } else if (!code.isNull() && droppedCodes.contains(code)) {
                hadCode = true;
            } else {
                return {};
            }
        } else if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\') {
                // Inside quotes a backslash may escape only the characters in escapable; any other
                // escape makes the value invalid.
                if (i + 1 == exec.size() || !escapable.contains(exec[i + 1])) return {};
                current += exec[++i];
            } else {
                current += c;
            }
        } else if (c == u' ') {
            // Runs of spaces produce no empty arguments, because finish pushes only after
            // something has started an argument.
            finish();
        } else if (c == u'"') {
            // A quote can open in the middle of a word, so a"b c" gives the single argument "ab
            // c".
            quoted = inArgument = true;
            onlyCodes = false;
        } else if (reserved.contains(c)) {
            return {};
        } else {
            current += c;
            inArgument = true;
            onlyCodes = false;
        }
    }
    // An unclosed quote makes the value invalid; for example, foo "a b" %U gives ["foo", "a b"].
    if (quoted) return {};
    finish();
    // An empty program name, as in "" x, makes the value invalid.
    if (!args.isEmpty() && args.first().isEmpty()) return {};
    return args;
}

std::optional<QHash<QString, QString>> readDesktopGroup(const QString& path, const QStringList& wanted) {
    const FileRead read = readWholeFile(path, 1 << 20);
    if (read.outcome != FileRead::Outcome::Read) return std::nullopt;
    QHash<QString, QString> group;
    bool inGroup = false;
    for (QStringView rawLine : QStringTokenizer(QString::fromUtf8(read.bytes), u'\n')) {
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            inGroup = line == u"[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines without '=' and lines whose key would be empty are skipped.
        if (!inGroup || equals <= 0) continue;
        // Most lines are translations the caller does not look at: they are not kept.
        const QStringView key = line.left(equals).trimmed();
        const auto want = std::find(wanted.begin(), wanted.end(), key);
        // The stored key is the caller's own string; when a key repeats, the later line's value
        // replaces the earlier one.
        if (want != wanted.end()) group.insert(*want, unescapeString(line.mid(equals + 1).trimmed().toString()));
    }
    return group;
}

QStringList localeVariants(const QString& locale) {
    // lang_COUNTRY.ENCODING@MODIFIER: the encoding plays no part.
    const qsizetype at = locale.indexOf(u'@');
    const QString modifier = at < 0 ? QString() : locale.mid(at + 1);
    const QString base = (at < 0 ? locale : locale.left(at)).section(u'.', 0, 0);
    const QString lang = base.section(u'_', 0, 0);
    // An empty locale, C or POSIX gives no variants, so only the plain keys are used.
    if (lang.isEmpty() || lang == u"C"_s || lang == u"POSIX"_s) return {};
    QStringList variants;
    const bool country = base.contains(u'_');
    if (country && !modifier.isEmpty()) variants << base + u'@' + modifier;
    if (country) variants << base;
    if (!modifier.isEmpty()) variants << lang + u'@' + modifier;
    variants << lang;
    return variants;
}

QStringList localizedKeys(const QString& key, const QStringList& variants) {
    QStringList keys;
    for (const QString& variant : variants) keys << key + u'[' + variant + u']';
    // The plain key comes last, as the fallback after every variant.
    return keys << key;
}

QString localizedValue(const QHash<QString, QString>& group, const QString& key, const QStringList& variants) {
    for (const QString& name : localizedKeys(key, variants))
        if (const QString value = group.value(name); !value.isEmpty()) return value;
    return {};
}

QStringList desktopList(const QString& value) {
    QStringList items;
    QString item;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // "\;" gives a literal semicolon inside an item; any other backslash is kept.
        if (value[i] == u'\\' && i + 1 < value.size() && value[i + 1] == u';') {
            item += value[++i];
        } else if (value[i] == u';') {
            // Empty items are skipped, so "a;;b;" gives just a and b.
            if (!item.isEmpty()) items << item;
            item.clear();
        } else {
            item += value[i];
        }
    }
    if (!item.isEmpty()) items << item;
    return items;
}
