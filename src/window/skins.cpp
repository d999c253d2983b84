#include "window/skins.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// What makes each skin: the values of the style sheet's placeholders. The designed look,
// 黑酷风格, has black chrome and silver buttons around light pages; 橙色旋风 warm orange
// chrome around cream pages; 黑色诱惑 black chrome lit by the desktop's highlight colour;
// 灰白机器 plain grey machinery on white, no gradients; 蓝色水晶 glassy blue with a light
// sheen on every face; 银色品位 brushed silver with dark engraved text.
struct Placeholder {
    const char* name;                   // "@name@" in the sheet
    std::array<const char*, 6> values;  // in the order of the skins
};
constexpr Placeholder kPlaceholders[] = {
    //               橙色旋风   黑酷风格   黑色诱惑   灰白机器   蓝色水晶   银色品位
    {"window",     {"#f6dcc0", "#1c1c1c", "#121212", "#d6d6d6", "#cfe3fa", "#d4d4d0"}},
    {"page",       {"#fff8ef", "#ebebeb", "#f1f1f1", "#ffffff", "#f2f8ff", "#f7f7f4"}},
    {"menuText",   {"#2b1600", "#f2f2f2", "#ffffff", "#202020", "#0b2240", "#222220"}},
    {"menu",       {"#fff8ef", "#262626", "#1a1a1a", "#ffffff", "#f4f9ff", "#f7f7f4"}},
    {"line",       {"#b45a0b", "#000000", "#000000", "#6e6e6e", "#2a64ad", "#8e8e88"}},
    {"chrome",
     {"stop:0 #f7a54c, stop:1 #cf650b", "stop:0 #4a4a4a, stop:0.5 #262626, stop:1 #0a0a0a",
      "stop:0 #2c2c2c, stop:1 #050505", "#5e5e5e",
      "stop:0 #3b74bd, stop:0.49 #2a64ad, stop:0.5 #1f57a0, stop:1 #164a8a",
      "stop:0 #fbfbfa, stop:0.45 #dcdcd8, stop:1 #b4b4ae"}},
    {"radius",     {"3px", "2px", "0px", "0px", "4px", "2px"}},
    {"chromeText", {"#2b1600", "#f2f2f2", "#ffffff", "#ffffff", "#ffffff", "#2a2a26"}},
    {"strip",      {"#fff1e0", "#e4e4e4", "#e9e9e9", "#f4f4f4", "#e6f1ff", "#efefea"}},
    {"accent",
     {"#e9811f", "#101010", "palette(highlight)", "#6e6e6e",
      "stop:0 #8cc4ff, stop:0.5 #3d8ae0, stop:0.51 #2a72cc, stop:1 #4a94e8", "#8e8e86"}},
    // The dot of a ticked box, one colour where the accent is a gradient.
    {"mark",       {"#e9811f", "#101010", "palette(highlight)", "#6e6e6e", "#2a72cc", "#8e8e86"}},
    {"accentText",
     {"#ffffff", "#ffffff", "palette(highlighted-text)", "#ffffff", "#ffffff", "#ffffff"}},
    {"disabled",   {"#b89a7c", "#8a8a8a", "#7a7a7a", "#a8a8a8", "#8aa2c0", "#a6a6a0"}},
    {"tabText",    {"#4a2300", "#111111", "#111111", "#202020", "#0d3770", "#2a2a26"}},
    {"tab",
     {"#fbe0c2", "#bcbcbc", "#b4b4b4", "#e2e2e2",
      "stop:0 #ffffff, stop:0.5 #dcecff, stop:0.51 #c6dfff, stop:1 #e4f0ff",
      "stop:0 #f6f6f3, stop:1 #d4d4ce"}},
    {"tabHover",   {"#fde9d3", "#d2d2d2", "#cacaca", "#f0f0f0", "#e9f3ff", "#ecece8"}},
    {"button",
     {"stop:0 #fffaf3, stop:1 #fbdcb8", "stop:0 #fbfbfb, stop:1 #cfcfcf",
      "stop:0 #ffffff, stop:1 #d9d9d9", "#ffffff",
      "stop:0 #ffffff, stop:0.5 #e6f1ff, stop:0.51 #d2e6ff, stop:1 #eaf4ff",
      "stop:0 #ffffff, stop:1 #d8d8d2"}},
    {"hover",      {"#ffe9cf", "#e6e6e6", "#ececec", "#ededed", "#dcecff", "#ecece8"}},
    {"text",       {"#2b1600", "#111111", "#111111", "#202020", "#0b2240", "#222220"}},
    {"groove",     {"#fbe3c8", "#5a5a5a", "#3a3a3a", "#e6e6e6", "#d9e9fb", "#e2e2dc"}},
    {"progress",
     {"#f0a050", "#9a9a9a", "palette(highlight)", "#b4b4b4",
      "stop:0 #bfe0ff, stop:0.5 #7ab6f2, stop:0.51 #5aa0ec, stop:1 #8cc4ff", "#c4c4bc"}},
    {"group",      {"#fff3e4", "#f4f4f4", "#f8f8f8", "#fafafa", "#f7fbff", "#fbfbf8"}},
    {"groupTitle", {"#a24f06", "#111111", "#111111", "#404040", "#1c5cb0", "#55554e"}},
};

// A value, or a gradient from top to bottom where the value gives its stops.
QString sheetValue(const char* value) {
    const QLatin1StringView text(value);
    return text.startsWith("stop:"_L1) ? u"qlineargradient(x1:0, y1:0, x2:0, y2:1, %1)"_s.arg(text)
                                       : QString(text);
}

} // namespace

QString skinStyleSheet(int index) {
    QFile file(u":/skins/skin.qss"_s);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString sheet = QString::fromUtf8(file.readAll());
    for (const Placeholder& placeholder : kPlaceholders)
        sheet.replace(u"@%1@"_s.arg(QLatin1StringView(placeholder.name)),
                      sheetValue(placeholder.values.at(index)));
    return sheet;
}
