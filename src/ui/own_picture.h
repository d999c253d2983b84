#pragma once
// The program's own pictures, and the slot icons it wrote itself: their format is known.

#include <QFile>
#include <QImageReader>
#include <QPixmap>

// Reads the picture with Qt's own reader for `format`. Left to find the format itself, Qt
// would first load every installed image plugin to ask it whether it reads the file. A
// missing or unreadable file gives a null picture.
inline QPixmap ownPicture(const QString& path, const char* format = "png") {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
