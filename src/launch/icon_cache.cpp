#include "launch/icon_cache.h"

#include <QPainter>
#include <QTemporaryFile>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

bool captureIcon(IconSource& icons, const QString& target, const QString& bmpPath) {
    const QImage icon = icons.largeIcon(target);
    QImage bitmap(icon.isNull() ? QSize(32, 32) : icon.size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    if (!icon.isNull()) QPainter(&bitmap).drawImage(0, 0, icon);
    // Written beside its place and renamed over it: a link lying there is replaced, and
    // what it points to is never written.
    QTemporaryFile file(bmpPath + u".XXXXXX"_s);
    if (!file.open() || !bitmap.save(&file, "BMP")) return false;
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(bmpPath).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

QList<SlotRef> captureProgramIcons(IconSource& icons, const LaunchModel& model, const QString& folder) {
    QList<SlotRef> captured;
    for (int g = 1; g <= groupCount(GroupKind::Program); ++g)
        for (int n = 1; n <= kSlotsPerGroup; ++n) {
            const LaunchSlot& slot = model.group(GroupKind::Program, g).slots[n - 1];
            if (slot.now != 0 && captureIcon(icons, slot.path, IconPath(folder, g, n)))
                captured.push_back({g, n});
        }
    return captured;
}
