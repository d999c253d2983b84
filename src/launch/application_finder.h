#pragma once
// Finding an installed application by typing, as the find line finds a slot: by name, and
// for Chinese names by their pinyin and its initials ("wx" finds 微信), and anywhere in its
// generic name, its keywords and the file name of its program.

#include "core/ports.h"
#include "launch/slot_finder.h"

#include <QList>

class ApplicationFinder {
public:
    // Orders the applications by name and indexes them; this spells every Chinese name,
    // which takes a while for hundreds, so it is best done off the user-interface thread.
    explicit ApplicationFinder(QList<Application> applications);

    // In name order.
    const QList<Application>& applications() const { return applications_; }
    // The places in applications() of those matching `query`, best first, ties in name
    // order; every application for a query of only spaces or nothing.
    QList<int> find(const QString& query) const;

private:
    QList<Application> applications_;
    QList<FindKey> keys_;
};
