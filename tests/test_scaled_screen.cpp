// The window on a screen scaled to twice its pixels: a program slot shows its icon made at
// that scale, while the captured bitmap stays 32 x 32.

#include "support/window_fixture.h"

#include <QImage>

TEST_F(MainWindowTest, SlotIconsAreMadeAtTheScreensPixelRatio) {
    const struct {
        bool iconFound;
        qreal shownRatio;
    } cases[] = {{true, 2.0}, {false, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iconFound);
        fake.icons.none = !c.iconFound;
        start("[main]\r\nshow_1=1\r\n[t1]\r\nt1_now_1=1\r\nt1_name_1=计算器\r\nt1_path_1=/usr/bin/calc\r\n");
        const QPixmap shown = find<QLabel>(u"Image1"_s)->pixmap();
        ASSERT_FALSE(shown.isNull());
        // Where the desktop has no icon the slot shows the bitmap captured on disk.
        EXPECT_EQ(shown.devicePixelRatio(), c.shownRatio);
        EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(32, 32));
        QImage bitmap;
        ASSERT_TRUE(bitmap.load(iconPath(u"1.1.bmp"_s), "BMP"));
        EXPECT_EQ(bitmap.size(), QSize(32, 32));
    }
}
