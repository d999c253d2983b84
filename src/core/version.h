#pragma once

#include <QString>

// The product's version, as the tray hint, the caption strip and the dialogs show it.
inline const QString kVersion = QStringLiteral("v1.3");
// The application's id on the desktop: the name of its desktop entry, its icons, its
// metadata and its autostart entry.
inline const QString kApplicationId = QStringLiteral("io.github.vantrel.Vantrel");

// The product's caption, as the tray hint and the caption strip show it.
inline const QString kProductCaption = QStringLiteral("凡特睿(Vantrel) ") + kVersion;
