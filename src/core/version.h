#pragma once

#include <QString>

// The product's version, as the tray hint, the caption strip and the dialogs show it.
inline const QString kVersion = QStringLiteral("v1.3");

// The product's caption, as the tray hint and the caption strip show it.
inline const QString kProductCaption = QStringLiteral("凡特睿(Vantrel) ") + kVersion;
