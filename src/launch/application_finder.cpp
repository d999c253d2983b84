/*
 * Sorts applications by name and indexes them for typed search, one FindKey per application in the
 * order given, so the places find returns are positions in that same list. find ranks each key
 * against the parsed query, keeps those that match and orders them by rank.
 */
#include "launch/application_finder.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

void sortByName(QList<Application>& applications) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable sort, case-insensitive: names the collator counts as equal keep the order they came
    // in.
    std::stable_sort(applications.begin(), applications.end(),
                     [&](const Application& a, const Application& b) { return collator.compare(a.name, b.name) < 0; });
}

ApplicationFinder::ApplicationFinder(const QList<Application>& applications, Spelling& spelling) {
    keys_.reserve(applications.size());
    for (const Application& application : applications)
        keys_ << FindKey::of(spelling, application.name,
                             QStringList{application.genericName, application.program} + application.keywords);
}

QList<int> ApplicationFinder::find(const QString& query) const {
    QList<int> found(keys_.size());
    // Starts as every place from 0 to n-1, which is the answer for an empty query.
    std::iota(found.begin(), found.end(), 0);
    const FindQuery typed(query);
    if (typed.empty()) return found;
    QList<std::pair<MatchRank, int>> ranked;
    for (int index : found)
        if (const auto rank = typed.rank(keys_[index])) ranked.push_back({*rank, index});
    // Stable, so entries of equal rank stay in index order, and so in name order for a sorted
    // list.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    found.clear();
    for (const auto& [rank, index] : ranked) found << index;
    return found;
}
