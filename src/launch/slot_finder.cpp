/*
 * Builds and searches an index over the launch slots of both kinds. FindKey::of turns a name into
 * a case-folded name, a Latin spelling with the initials of its words, and other case-folded
 * texts. FindQuery::rank sets a typed query against one key and returns the best rank that
 * applies. SlotFinder::find first calls refresh, which walks the model's slots in the order
 * entries_ is laid out and rebuilds only the entries whose caption or target changed. It then
 * ranks each entry and sorts stably, so slots of equal rank keep their order.
 */
#include "launch/slot_finder.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// An index below this is a program slot; web slots take the places after it.
constexpr int kProgramSlots = 5 * kSlotsPerGroup;

// A name made only of code units below 0x80 is used as its own spelling, with no transliteration.
bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The letters and digits of a text, case-folded: what pinyin and initials are compared with.
QString lettersOf(const QString& text) {
    QString letters;
    // Spaces and punctuation are dropped, so "Bei Jing" gives "beijing" and can prefix a spelling
    // that has no separators.
    for (QChar c : text.toCaseFolded())
        if (c.isLetterOrNumber()) letters += c;
    return letters;
}

} // namespace

FindKey FindKey::of(Spelling& spelling, const QString& name, const QStringList& others) {
    // Only the name is filled here; spelling, initials and others start empty and are built below.
    FindKey key{name.toCaseFolded(), {}, {}, {}};
    // Words are runs of letters and digits: the syllables of the pinyin and the words of
    // a Latin name alike.
    const QString latin = isAscii(name) ? name : spelling.latin(name);
    // inWord says whether the previous character was a letter or digit. A letter after anything
    // else starts a word and adds its initial, so "Visual Studio Code" gives spelling
    // "visualstudiocode" and initials "vsc".
    bool inWord = false;
    for (QChar c : latin.toLower()) {
        const bool letter = c.isLetterOrNumber();
        if (letter) {
            key.spelling += c;
            if (!inWord) key.initials += c;
        }
        inWord = letter;
    }
    // Empty texts are skipped, so a target with no file name or host adds nothing.
    for (const QString& other : others)
        if (!other.isEmpty()) key.others << other.toCaseFolded();
    return key;
}

FindQuery::FindQuery(const QString& typed) : folded_(typed.toCaseFolded()), letters_(lettersOf(typed)) {}

std::optional<MatchRank> FindQuery::rank(const FindKey& key) const {
    if (key.name == folded_) return MatchRank::ExactName;
    // A query with no letters or digits skips the spelling and initials checks, because an empty
    // string would prefix every spelling.
    const bool spelled = !letters_.isEmpty();
    if (key.name.startsWith(folded_) || (spelled && key.spelling.startsWith(letters_)))
        return MatchRank::NamePrefix;
    if (spelled && key.initials.startsWith(letters_)) return MatchRank::InitialsPrefix;
    if (key.name.contains(folded_) ||
        std::any_of(key.others.begin(), key.others.end(), [&](const QString& other) { return other.contains(folded_); }) ||
        (spelled && (key.spelling.contains(letters_) || key.initials.contains(letters_))))
        return MatchRank::Substring;
    return std::nullopt;
}

SlotFinder::Entry SlotFinder::entryFor(GroupKind kind, const QString& caption, const QString& target) const {
    const QString targetName = kind == GroupKind::Program ? QFileInfo(target).fileName()
                                                          : QUrl::fromUserInput(target).host();
    return {caption, target, FindKey::of(spelling_, caption, {targetName})};
}

void SlotFinder::refresh() {
    // index advances once for every slot visited, in the same order in which find turns an index
    // back into kind, group and slot.
    int index = 0;
    for (GroupKind kind : {GroupKind::Program, GroupKind::Web}) {
        for (int g = 1; g <= groupCount(kind); ++g) {
            const LaunchGroup& group = model_.group(kind, g);
            for (int n = 0; n < kSlotsPerGroup; ++n) {
                std::optional<Entry>& entry = entries_[index++];
                const QString& caption = group.display[n].caption;
                const LaunchSlot& slot = group.slots[n];
                // A slot whose caption is "+" would start filling when opened: it is empty.
                if (group.show != 1 || slot.now != 1 || caption == u"+"_s) {
                    entry.reset();
                } else if (!entry || entry->caption != caption || entry->target != slot.path) {
                    entry = entryFor(kind, caption, slot.path);
                }
            }
        }
    }
}

QList<SlotMatch> SlotFinder::find(const QString& query) {
    const FindQuery typed(query);
    // A blank query returns before refresh, so it neither builds nor updates the index.
    if (typed.empty()) return {};
    refresh();

    QList<SlotMatch> found;
    for (int index = 0; index < int(entries_.size()); ++index) {
        if (!entries_[index]) continue;
        const auto rank = typed.rank(entries_[index]->key);
        if (!rank) continue;
        const bool program = index < kProgramSlots;
        // With ten slots per group, program index 23 gives group 3, slot 4, and web index
        // kProgramSlots + 5 gives group 1, slot 6.
        const int place = program ? index : index - kProgramSlots;
        found.push_back({program ? GroupKind::Program : GroupKind::Web, place / kSlotsPerGroup + 1,
                         place % kSlotsPerGroup + 1, *rank});
    }
    // MatchRank is declared best first, so comparing the enum values orders the matches from best
    // to worst.
    std::stable_sort(found.begin(), found.end(),
                     [](const SlotMatch& a, const SlotMatch& b) { return a.rank < b.rank; });
    return found;
}
