#pragma once
// Freedesktop desktop entries (.desktop files): the few keys the launcher needs.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

struct DesktopEntry {
    QString name;
    QString icon;
    QString exec;
    bool terminal = false;
    // Hidden=true, or GNOME's X-GNOME-Autostart-enabled=false: the user switched it off.
    bool hidden = false;
};

// The [Desktop Entry] group of an application entry, its string escapes resolved; nothing
// when the file is no regular file of at most 1 MiB, cannot be read, is no application or
// has no Exec. Reading never waits (a pipe named like an entry is refused). Localised keys
// are ignored.
std::optional<DesktopEntry> readDesktopEntry(const QString& path);

// The program and its arguments that an Exec value asks for, started with no files: field
// codes for files, URLs, icon, name and location expand to nothing, "%%" to "%". Empty when
// the value is malformed (an unclosed quote, an unquoted reserved character, a bad escape
// inside quotes, an unknown field code) or names no program.
QStringList desktopExecArguments(const QString& exec);

// The keys `wanted` of a desktop entry's [Desktop Entry] group that it holds, with their
// values, string escapes resolved; localized keys go by their whole name ("Name[zh_CN]").
// Read only from a regular file of at most 1 MiB, never blocking; nothing when the file
// cannot be read so.
std::optional<QHash<QString, QString>> readDesktopGroup(const QString& path, const QStringList& wanted);

// The locales a localized key is looked up under for the messages locale `locale`, written
// as LC_MESSAGES is (lang_COUNTRY.ENCODING@MODIFIER), best first: lang_COUNTRY@MODIFIER,
// lang_COUNTRY, lang@MODIFIER, lang, each where the locale has its parts. None for C and POSIX.
QStringList localeVariants(const QString& locale);

// The whole names of a localized key for the locale variants given, best first.
QStringList localizedKeys(const QString& key, const QStringList& variants);
// A localized key's value (Name, GenericName, Keywords…) for the locale variants given:
// key[variant] for the first variant the group holds a value for, else the key itself.
QString localizedValue(const QHash<QString, QString>& group, const QString& key, const QStringList& variants);

// The items of a list value ("a;b;c;"), "\;" standing for a semicolon inside an item;
// empty items dropped.
QStringList desktopList(const QString& value);
