#pragma once
// The typeface of the designed Chinese labels, "宋体" at 12 pixels. Where the desktop has no
// font of that name, fontconfig puts its own Chinese font in its place.

#include <QFont>
#include <QString>

inline QFont songtiFont(bool bold = false) {
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}
