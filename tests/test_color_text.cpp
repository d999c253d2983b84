// ColorText: colour values to text and back, and how values look on this desktop.
#include "core/color_text.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Packs red into the low byte, green into the next and blue into bits 16 to 23, so rgb(0x12, 0x34,
// 0x56) is 0x563412. That is why its text form below reads $00563412, with blue first.
constexpr ColorValue rgb(quint32 red, quint32 green, quint32 blue) { return red | green << 8 | blue << 16; }
// A desktop colour keeps its index in the low bits under a top byte of 0xFF, so sys(8) is
// 0xFF000008. Read as a signed 32-bit number that is -16777208, the decimal form the reading test
// accepts.
constexpr ColorValue sys(quint32 index) { return 0xFF000000 + index; }

struct Identifier {
    const char16_t* name;
    ColorValue value;
};

// The table pairs each identifier with its value. Index 25 has no entry, so sys(25) is written in
// hex in the next test. clNone and clDefault sit outside both the rgb range (top byte 0) and the
// sys range (top byte 0xFF).
const Identifier kIdentifiers[] = {
    {u"clBlack", rgb(0, 0, 0)},
    {u"clMaroon", rgb(128, 0, 0)},
    {u"clGreen", rgb(0, 128, 0)},
    {u"clOlive", rgb(128, 128, 0)},
    {u"clNavy", rgb(0, 0, 128)},
    {u"clPurple", rgb(128, 0, 128)},
    {u"clTeal", rgb(0, 128, 128)},
    {u"clGray", rgb(128, 128, 128)},
    {u"clSilver", rgb(192, 192, 192)},
    {u"clRed", rgb(255, 0, 0)},
    {u"clLime", rgb(0, 255, 0)},
    {u"clYellow", rgb(255, 255, 0)},
    {u"clBlue", rgb(0, 0, 255)},
    {u"clFuchsia", rgb(255, 0, 255)},
    {u"clAqua", rgb(0, 255, 255)},
    {u"clWhite", rgb(255, 255, 255)},
    {u"clMoneyGreen", rgb(192, 220, 192)},
    {u"clSkyBlue", rgb(166, 202, 240)},
    {u"clCream", rgb(255, 251, 240)},
    {u"clMedGray", rgb(160, 160, 164)},
    {u"clScrollBar", sys(0)},
    {u"clBackground", sys(1)},
    {u"clActiveCaption", sys(2)},
    {u"clInactiveCaption", sys(3)},
    {u"clMenu", sys(4)},
    {u"clWindow", sys(5)},
    {u"clWindowFrame", sys(6)},
    {u"clMenuText", sys(7)},
    {u"clWindowText", sys(8)},
    {u"clCaptionText", sys(9)},
    {u"clActiveBorder", sys(10)},
    {u"clInactiveBorder", sys(11)},
    {u"clAppWorkSpace", sys(12)},
    {u"clHighlight", sys(13)},
    {u"clHighlightText", sys(14)},
    {u"clBtnFace", sys(15)},
    {u"clBtnShadow", sys(16)},
    {u"clGrayText", sys(17)},
    {u"clBtnText", sys(18)},
    {u"clInactiveCaptionText", sys(19)},
    {u"clBtnHighlight", sys(20)},
    {u"cl3DDkShadow", sys(21)},
    {u"cl3DLight", sys(22)},
    {u"clInfoText", sys(23)},
    {u"clInfoBk", sys(24)},
    {u"clHotLight", sys(26)},
    {u"clGradientActiveCaption", sys(27)},
    {u"clGradientInactiveCaption", sys(28)},
    {u"clMenuHighlight", sys(29)},
    {u"clMenuBar", sys(30)},
    {u"clNone", 0x1FFFFFFF},
    {u"clDefault", 0x20000000},
};

// fromColor must give the table's exact mixed-case spelling, while toColor must take the name as
// written, lowered or raised. Lookup by text ignores case, but writing always uses one spelling.
TEST(ColorText, EveryIdentifierRoundTripsByValueAndByTextInAnyCase) {
    for (const Identifier& id : kIdentifiers) {
        const QString name = QString::fromUtf16(id.name);
        // Puts the identifier into any failure message, so a failing entry in the loop can be told
        // from the others.
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ColorText::fromColor(id.value), name);
        EXPECT_EQ(ColorText::toColor(name), id.value);
        EXPECT_EQ(ColorText::toColor(name.toLower()), id.value);
        EXPECT_EQ(ColorText::toColor(name.toUpper()), id.value);
    }
    // The named constants on the class follow the same packing as the table.
    EXPECT_EQ(ColorText::clBlack, rgb(0, 0, 0));
    EXPECT_EQ(ColorText::clWindowText, sys(8));
}

// A value no identifier names is written as $ followed by all 32 bits in eight upper-case hex
// digits, and reads back to the same value. This holds even for an unnamed desktop index.
TEST(ColorText, ValuesWithoutIdentifierAreWrittenAsEightUpperCaseHexDigits) {
    // rgb(1, 0, 0) shows the zero padding that keeps the width at eight. sys(31) lies past the
    // last named index, 30. 0xFFFFFFFF, the largest value, still round-trips.
    const std::pair<ColorValue, QString> cases[] = {
        {rgb(0x12, 0x34, 0x56), u"$00563412"_s},
        {rgb(0xAB, 0xCD, 0xEF), u"$00EFCDAB"_s},
        {rgb(1, 0, 0), u"$00000001"_s},
        {sys(25), u"$FF000019"_s},  // a desktop colour number with no name
        {sys(31), u"$FF00001F"_s},
        {0xFFFFFFFF, u"$FFFFFFFF"_s},
    };
    // Each case is checked both ways, so a value that writes correctly but reads back differently
    // still fails.
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ColorText::fromColor(value), text);
        EXPECT_EQ(ColorText::toColor(text), value);
    }
}

// toColor answers with an empty optional for text it does not accept. Decimal and $-hex integers
// are accepted alongside identifiers.
TEST(ColorText, ReadsIdentifiersAndIntegers) {
    // "255" is red because red is the low byte, and 5649426 is 0x563412 in decimal. Refused: empty
    // text, a bare "cl", a misspelling, a colour word without the prefix, a leading blank (no
    // trimming), "$" with no digits, non-hex digits, nine hex digits (more than 32 bits), a '#'
    // prefix, and digits followed by letters.
    const std::pair<QString, std::optional<ColorValue>> cases[] = {
        {u"clblack"_s, rgb(0, 0, 0)},
        {u"0"_s, rgb(0, 0, 0)},
        {u"255"_s, rgb(255, 0, 0)},
        {u"clRed"_s, rgb(255, 0, 0)},
        {u"$ff"_s, rgb(255, 0, 0)},
        {u"$00563412"_s, rgb(0x12, 0x34, 0x56)},
        {u"5649426"_s, rgb(0x12, 0x34, 0x56)},
        {u"-16777208"_s, sys(8)},
        {u""_s, std::nullopt},
        {u"cl"_s, std::nullopt},
        {u"clBlak"_s, std::nullopt},
        {u"red"_s, std::nullopt},
        {u" clRed"_s, std::nullopt},
        {u"$"_s, std::nullopt},
        {u"$GG"_s, std::nullopt},
        {u"$123456789"_s, std::nullopt},
        {u"#FF0000"_s, std::nullopt},
        {u"12abc"_s, std::nullopt},
    };
    // The expected value is an optional, so a refusal and a wrong colour are told apart by the
    // same comparison.
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ColorText::toColor(text), value);
    }
    // Black read in any form is written back by its name.
    EXPECT_EQ(ColorText::fromColor(*ColorText::toColor(u"0")), u"clBlack"_s);
}

// displayColor gives a plain value its own red, green and blue. A desktop index is looked up as a
// palette role. Any index without a role, and clNone and clDefault, fall back to the Active
// group's WindowText.
TEST(ColorText, DisplaysPlainColoursAsRgbAndDesktopColoursThroughThePalette) {
    // Every role of every group gets a colour of its own, so a wrong role shows.
    QPalette palette;
    // n rises across all three groups and every role, and green and blue stay fixed. No two
    // entries share a colour, so a result taken from the wrong role or the wrong group cannot
    // compare equal by chance.
    int n = 0;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(group, QPalette::ColorRole(role), QColor::fromRgb(n++, 7, 9));
    // The expected colour for every value that falls back, and for the two window-text indices.
    const QColor windowText = palette.color(QPalette::Active, QPalette::WindowText);

    // Menu text (7) and window text (8) share WindowText. Index 5 maps to Base. Gray text (17) is
    // the only case read from the Disabled group rather than Active. Indices 25 and 200 and the
    // two special values fall back.
    const std::pair<ColorValue, QColor> cases[] = {
        {rgb(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)},
        {rgb(255, 251, 240), QColor(255, 251, 240)},
        {sys(8), windowText},
        {sys(7), windowText},
        {sys(18), palette.color(QPalette::Active, QPalette::ButtonText)},
        {sys(5), palette.color(QPalette::Active, QPalette::Base)},
        {sys(15), palette.color(QPalette::Active, QPalette::Button)},
        {sys(13), palette.color(QPalette::Active, QPalette::Highlight)},
        {sys(14), palette.color(QPalette::Active, QPalette::HighlightedText)},
        {sys(17), palette.color(QPalette::Disabled, QPalette::WindowText)},
        {sys(23), palette.color(QPalette::Active, QPalette::ToolTipText)},
        {sys(24), palette.color(QPalette::Active, QPalette::ToolTipBase)},
        {sys(25), windowText},
        {sys(200), windowText},
        {0x1FFFFFFF, windowText},
        {0x20000000, windowText},
    };
    // The trace uses fromColor, so a failing case shows by its identifier or hex text.
    for (const auto& [value, shown] : cases) {
        SCOPED_TRACE(ColorText::fromColor(value).toStdString());
        EXPECT_EQ(ColorText::displayColor(value, palette), shown);
    }
}

} // namespace
