#pragma once
// Finding a slot by typing: an index over the occupied slots of all shown groups of both
// kinds, matched by display name, by the file name of a program's path or the host of an
// address, and for Chinese names by their pinyin and its initials ("wx" finds 微信,
// "bjdx" and "beijing" find 北京大学).
//
// The index is built on the first search, not before, and brought up to date on every
// search: a slot whose caption or target changed since is read again, the others are not.
// The same matching finds installed applications in the chooser (ApplicationFinder).

#include "core/ports.h"
#include "launch/launch_model.h"

#include <QList>
#include <QStringList>
#include <array>

// How well a name matches, best first; ties keep their order.
enum class MatchRank { ExactName, NamePrefix, InitialsPrefix, Substring };

// What a name is found by: the name itself, its spelling in Latin letters (the pinyin of
// Chinese characters) and that spelling's initials, and other texts that match wherever
// they hold the query.
struct FindKey {
    QString name;          // case-folded
    QString spelling;      // the pinyin and other words, joined, lower case
    QString initials;      // the first letter of each syllable or word
    QStringList others;    // case-folded

    // spelling: gives the pinyin of Chinese names. Spelling one costs a few microseconds;
    // the first costs a tenth of a second once. Safe on any thread.
    static FindKey of(Spelling& spelling, const QString& name, const QStringList& others);
};

// What the user typed, ready to be compared with keys.
class FindQuery {
public:
    explicit FindQuery(const QString& typed);
    // Only spaces, or nothing: it finds nothing.
    bool empty() const { return folded_.trimmed().isEmpty(); }
    // The name itself, then names beginning with the query (in writing or in pinyin), then
    // pinyin initials beginning with it, then the query anywhere in the name, its pinyin or
    // initials, or the other texts. Letter case is ignored.
    std::optional<MatchRank> rank(const FindKey& key) const;

private:
    QString folded_;
    QString letters_;   // its letters and digits alone
};

struct SlotMatch {
    GroupKind kind = GroupKind::Program;
    int group = 0;
    int slot = 0;
    MatchRank rank = MatchRank::Substring;
    bool operator==(const SlotMatch&) const = default;
};

class SlotFinder {
public:
    // spelling: gives the pinyin of Chinese names.
    SlotFinder(const LaunchModel& model, Spelling& spelling) : model_(model), spelling_(spelling) {}

    // The slots matching `query`, best first as FindQuery ranks them, the target's file
    // name or host found anywhere in it; an empty query finds nothing.
    QList<SlotMatch> find(const QString& query);

private:
    // What a slot is found by, kept with the caption and target it was made from.
    struct Entry {
        QString caption, target;   // as the slot showed them when the entry was made
        FindKey key;
    };

    void refresh();
    Entry entryFor(GroupKind kind, const QString& caption, const QString& target) const;

    const LaunchModel& model_;
    Spelling& spelling_;
    // Program slots 1.1 .. 5.10, then web slots 1.1 .. 3.10; empty while free.
    std::array<std::optional<Entry>, 8 * kSlotsPerGroup> entries_{};
};
