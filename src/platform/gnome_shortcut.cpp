/*
 * Keeps one custom keybinding in GNOME's media-keys settings by running gsettings. write sets the
 * entry's name, command and binding at a path of its own, then appends that path to the
 * custom-keybindings list only if absent; remove takes the path out of the list and resets the
 * entry. Lists are read by parsing what gsettings prints and written back as array text. A key
 * combination becomes accelerator text through acceleratorText and xkbKeyName.
 */
#include "platform/gnome_shortcut.h"

#include <QKeySequence>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kList = u"org.gnome.settings-daemon.plugins.media-keys"_s;
const QString kListKey = u"custom-keybindings"_s;
const QString kPath = u"/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/vantrel/"_s;
// gsettings addresses a relocatable schema as SCHEMA:PATH, the path beginning and ending with a
// slash.
const QString kEntry = u"org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:"_s + kPath;
const QString kName = u"凡特睿 (Vantrel)"_s;

// Runs gsettings with `arguments`, never through a shell; its output, or none when it failed.
std::optional<QString> gsettings(const QStringList& arguments) {
    QProcess process;
    process.start(u"gsettings"_s, arguments);
    // Waits at most ten seconds; a timeout, a crash and a nonzero exit all count as failure.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    // Trimming drops the newline gsettings ends its output with.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The list as gsettings prints it: "@as []" or "['/a/', '/b/']". Paths hold no quotes.
QStringList pathsOf(const QString& printed) {
    QStringList paths;
    // Each single-quoted run is one path: "['/a/', '/b/']" gives /a/ and /b/, "@as []" gives none.
    static const QRegularExpression quoted(u"'([^']*)'"_s);
    for (const QRegularExpressionMatch& match : quoted.globalMatch(printed)) paths << match.captured(1);
    return paths;
}

QString printed(const QStringList& paths) {
    QStringList quoted;
    for (const QString& path : paths) quoted << u'\'' + path + u'\'';
    // ["/a/", "/b/"] gives "['/a/', '/b/']"; no paths give "[]".
    return u'[' + quoted.join(u", "_s) + u']';
}

// A GVariant text string, as gsettings parses a value.
QString variantText(const QString& text) {
    QString escaped = text;
    // Backslashes are doubled before quotes are escaped, so the backslashes added for quotes stay
    // single: it's gives 'it\'s'.
    escaped.replace(u'\\', u"\\\\"_s).replace(u'\'', u"\\'"_s);
    return u'\'' + escaped + u'\'';
}

std::optional<QStringList> storedPaths() {
    const auto list = gsettings({u"get"_s, kList, kListKey});
    // A failed read is nullopt, kept apart from an empty list so that callers never overwrite a
    // list they could not read.
    return list ? std::optional(pathsOf(*list)) : std::nullopt;
}

} // namespace

bool GnomeShortcut::offered() {
    if (QStandardPaths::findExecutable(u"gsettings"_s).isEmpty()) return false;
    // list-keys prints one key name per line.
    return gsettings({u"list-keys"_s, kList}).value_or(QString()).split(u'\n').contains(kListKey);
}

bool GnomeShortcut::present() const { return storedPaths().value_or(QStringList()).contains(kPath); }

bool GnomeShortcut::write(QKeyCombination key) const {
    const QString accelerator = gnomeAccelerator(key);
    std::optional<QStringList> paths = storedPaths();
    // A key without an X name or an unreadable list stops before anything is written.
    if (accelerator.isEmpty() || !paths) return false;
    // The first failing field ends the write; fields set before it stay set.
    for (const auto& [field, value] : {std::pair{u"name"_s, kName}, {u"command"_s, command_}, {u"binding"_s, accelerator}})
        if (!gsettings({u"set"_s, kEntry, field, variantText(value)})) return false;
    // An already listed path leaves the list untouched, so it never holds our path twice.
    if (paths->contains(kPath)) return true;
    *paths << kPath;
    // The list read above is written back whole with our path appended, so the user's entries keep
    // their place.
    return gsettings({u"set"_s, kList, kListKey, printed(*paths)}).has_value();
}

void GnomeShortcut::remove() const {
    // removeAll drops every copy; the list is rewritten only when it held at least one.
    if (std::optional<QStringList> paths = storedPaths(); paths && paths->removeAll(kPath) > 0)
        gsettings({u"set"_s, kList, kListKey, printed(*paths)});
    // Runs even when the list could not be read, clearing the entry's name, command and binding.
    gsettings({u"reset-recursively"_s, kEntry});
}

QString gnomeAccelerator(QKeyCombination key) {
    // Meta is written as Super, so Ctrl+Alt+Space gives "<Control><Alt>space".
    return acceleratorText(key, {u"<Control>"_s, u"<Alt>"_s, u"<Shift>"_s, u"<Super>"_s});
}

QString acceleratorText(QKeyCombination key, const std::array<QString, 4>& modifierNames) {
    const QString name = xkbKeyName(key.key());
    if (name.isEmpty()) return {};
    const Qt::KeyboardModifier modifiers[] = {Qt::ControlModifier, Qt::AltModifier, Qt::ShiftModifier,
                                              Qt::MetaModifier};
    QString text;
    // Modifiers always come in this fixed order, whatever order they were pressed in.
    for (int m = 0; m < 4; ++m)
        if (key.keyboardModifiers() & modifiers[m]) text += modifierNames[m];
    return text + name;
}

QString xkbKeyName(Qt::Key key) {
    // Qt's codes for A–Z and 0–9 equal their characters, so Key_A gives "a" and Key_7 gives "7".
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QString(QChar(key).toLower());
    const struct {
        Qt::Key key;
        QString name;
    } named[] = {{Qt::Key_Space, u"space"_s}, {Qt::Key_Return, u"Return"_s}, {Qt::Key_PageUp, u"Page_Up"_s},
                 {Qt::Key_PageDown, u"Page_Down"_s}, {Qt::Key_Print, u"Print"_s}};
    // These five are matched here before the generic fallback below.
    for (const auto& n : named)
        if (n.key == key) return n.name;
    // F1..F35, Escape, Tab, Insert, Delete, Home, End, Pause: Qt's names are X's.
    return QKeySequence(key).toString(QKeySequence::PortableText);
}
