// The skins' style sheets as the core library holds them, without any widget.

#include "window/skins.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Each of the six sheets must be non-empty, have no '@' left unfilled, name every listed selector,
// and differ from every other sheet.
TEST(SkinSheets, EachStylesEveryKindOfControlInItsOwnColours) {
    const QStringList kinds{u"#TForm1"_s,        u"QDialog"_s,      u"QMenu"_s,       u"QTabBar::tab"_s,
                            u"QTabWidget::pane"_s, u"QPushButton"_s, u"QToolButton"_s, u"QLineEdit"_s,
                            u"QComboBox"_s,     u"QCheckBox"_s,    u"QRadioButton"_s, u"QSlider"_s,
                            u"QScrollBar"_s,    u"QProgressBar"_s, u"QGroupBox"_s,    u"#FlatPanel2"_s,
                            u"#FlatPanel6"_s,   u"QStatusBar"_s};
    QStringList seen;
    // Indices 0 to 5 are the six skins.
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const QString sheet = skinStyleSheet(k);
        ASSERT_FALSE(sheet.isEmpty());
        EXPECT_FALSE(sheet.contains(u'@')) << "a placeholder is left";
        for (const QString& kind : kinds) EXPECT_TRUE(sheet.contains(kind)) << kind.toStdString();
        // `seen` holds the earlier sheets, so two skins sharing one sheet fail here.
        EXPECT_FALSE(seen.contains(sheet));
        seen << sheet;
    }
}
