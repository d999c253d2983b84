#pragma once
// Finding an installed application by typing, as the find line finds a slot: by name, and
// for Chinese names by their pinyin and its initials ("wx" finds 微信), and anywhere in its
// generic name, its keywords and the file name of its program.

#include "core/ports.h"
#include "launch/slot_finder.h"

#include <QList>

// Orders applications by their names as the user's language orders words.
void sortByName(QList<Application>& applications);

class ApplicationFinder {
public:
    // Indexes the applications, in the order given. This spells every Chinese name, which
    // takes a while for hundreds (the first time in a run a tenth of a second more), so it
    // is best done off the user-interface thread.
    ApplicationFinder(const QList<Application>& applications, Spelling& spelling);

    // The places of the applications matching `query`, best first, ties in their order;
    // every place for a query of only spaces or nothing.
    QList<int> find(const QString& query) const;

private:
    QList<FindKey> keys_;
};
