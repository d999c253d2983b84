#pragma once

class QTranslator;

// What every start sets on the application before it makes a window: its name and desktop
// entry, its icon on every window, that the last window closed does not end it, Qt's own
// Chinese texts (through `translator`, which must outlive the application) and the
// 12-pixel font.
void setUpApplication(QTranslator& translator);
