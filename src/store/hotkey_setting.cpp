/*
 * Keeps the summon key in the [hotkey] section as portable key text; "off" in any case turns it
 * off, and text that is not one Ctrl, Alt or Meta chord reads as the default.
 */
#include "store/hotkey_setting.h"

#include <QKeySequence>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"hotkey"_s;
const QString kKey = u"summon"_s;
const QString kOff = u"off"_s;

} // namespace

std::optional<QKeyCombination> readHotKey(SettingsFile& file) {
    const QString text = file.readText(kSection, kKey, {});
    // A missing key reads as empty text, which parses to no key and so gives the default.
    if (text.trimmed().compare(kOff, Qt::CaseInsensitive) == 0) return std::nullopt;
    const QKeySequence stored = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (stored.count() != 1) return kDefaultHotKey;
    return isChord(stored[0]) ? stored[0] : kDefaultHotKey;
}

bool writeHotKey(SettingsFile& file, std::optional<QKeyCombination> key) {
    const QString text = key ? hotKeyText(*key) : kOff;
    // Compares raw text, so a stored "alt+space" is still rewritten as "Alt+Space".
    if (file.readText(kSection, kKey, {}) == text) return false;
    file.writeText(kSection, kKey, text);
    return true;
}

bool isChord(QKeyCombination key) {
    return (key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
           key.key() != Qt::Key_unknown;
}

QString hotKeyText(QKeyCombination key) {
    return QKeySequence(key).toString(QKeySequence::PortableText);
}
