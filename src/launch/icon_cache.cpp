/*
 * Renders launch targets' icons onto white and saves them as BMP files at IconPath places, one per
 * filled program slot, which the find line later loads as row icons. Each file is written to a
 * temporary name beside its place and then renamed over it.
 */
#include "launch/icon_cache.h"

#include <QPainter>
#include <QTemporaryFile>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

QImage iconOnWhite(IconSource& icons, const QString& target, qreal devicePixelRatio) {
    const QImage icon = icons.largeIcon(target, devicePixelRatio);
    if (icon.isNull()) return {};
    // RGB32 has no alpha, so filling white and then drawing the icon puts any transparent parts on
    // white; the copied pixel ratio keeps the drawing at full size.
    QImage picture(icon.size(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(icon.devicePixelRatio());
    picture.fill(Qt::white);
    QPainter(&picture).drawImage(0, 0, icon);
    return picture;
}

bool captureIcon(IconSource& icons, const QString& target, const QString& bmpPath) {
    QImage bitmap = iconOnWhite(icons, target, 1.0);
    if (bitmap.isNull()) {
        // With no icon, a plain white 32 × 32 bitmap is still written, so the slot gets a file.
        bitmap = QImage(32, 32, QImage::Format_RGB32);
        bitmap.fill(Qt::white);
    }
    // Written beside its place and renamed over it: a link lying there is replaced, and
    // what it points to is never written.
    QTemporaryFile file(bmpPath + u".XXXXXX"_s);
    if (!file.open() || !bitmap.save(&file, "BMP")) return false;
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(bmpPath).constData()) != 0)
        return false;
    // Only after the rename succeeds is the temporary kept from removal; on any earlier failure
    // QTemporaryFile deletes it.
    file.setAutoRemove(false);
    return true;
}

QList<SlotRef> captureProgramIcons(IconSource& icons, const LaunchModel& model, const QString& folder) {
    QList<SlotRef> captured;
    for (int g = 1; g <= groupCount(GroupKind::Program); ++g)
        for (int n = 1; n <= kSlotsPerGroup; ++n) {
            const LaunchSlot& slot = model.group(GroupKind::Program, g).slots[n - 1];
            // Slots whose `now` is 0 are skipped; the result lists, by 1-based group and slot,
            // only the files actually written.
            if (slot.now != 0 && captureIcon(icons, slot.path, IconPath(folder, g, n)))
                captured.push_back({g, n});
        }
    return captured;
}
