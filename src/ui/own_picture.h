#pragma once
// The program's own pictures, and the slot icons it wrote itself: their format is known.

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

// Reads the picture with Qt's own reader for `format`. Left to find the format itself, Qt
// would first load every installed image plugin to ask it whether it reads the file. A
// missing or unreadable file gives a null picture. A picture of the program's resources
// (":/...") does not change while it runs: it is read once and then shared.
inline QPixmap ownPicture(const QString& path, const char* format = "png") {
    const bool resource = path.startsWith(u':');
    QPixmap picture;
    if (resource && QPixmapCache::find(path, &picture)) return picture;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    picture = QPixmap::fromImage(reader.read());
    if (resource) QPixmapCache::insert(path, picture);
    return picture;
}
