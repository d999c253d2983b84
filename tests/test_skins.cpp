// The six skins: what start-up makes of the stored index, choosing from the menu and from
// the header's squares, and what is written back.

#include "window/skins.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <cmath>

namespace {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(const QColor& c) {
    // Converts one sRGB channel in 0..1 to linear light, with 0.03928 as the linear-segment
    // threshold. The channels are then weighted 0.2126, 0.7152 and 0.0722.
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    // Ordering the luminances keeps the ratio at 1 or more. Black on white gives (1 + 0.05) / (0 +
    // 0.05) = 21.
    const auto [dark, light] = std::minmax({luminance(a), luminance(b)});
    return (light + 0.05) / (dark + 0.05);
}

// The contrast of a label's text on what lies behind it: the window drawn with and without
// the text, and of the pixels the text changes the strongest, which is the text's own colour
// (the others are its smoothed edges) against the background under it.
double textContrast(QLabel* label) {
    // Grabbing from the top window includes whatever the parents paint under the label, not only
    // the label itself.
    QWidget* top = label->window();
    const QRect area(label->mapTo(top, QPoint()), label->size());
    const QImage with = top->grab(area).toImage();
    const QString text = label->text();
    // The text is cleared for the second grab and restored at once, so the label ends unchanged.
    label->setText({});
    const QImage without = top->grab(area).toImage();
    label->setText(text);
    // Starts at 1, the ratio of equal colours, so a label whose text changes no pixel scores 1 and
    // fails the 4.5 check.
    double strongest = 1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            strongest = std::max(strongest, contrast(with.pixelColor(x, y), without.pixelColor(x, y)));
    return strongest;
}

} // namespace

class Skins : public MainWindowTest {
protected:
    // The menu items checked and the squares pressed, by index.
    QList<int> checkedItems() const {
        QList<int> out;
        for (int k = 0; k < 6; ++k)
            if (checked(u"N_%1"_s.arg(k))) out << k;
        return out;
    }
    QList<int> pressedSquares() const {
        QList<int> out;
        for (int k = 0; k < 6; ++k)
            if (find<QToolButton>(skins()[k].square)->isChecked()) out << k;
        return out;
    }
    QByteArray savedSkin() {
        // Closing the window writes the data file. The "skin=" entry is then cut out up to its
        // CRLF.
        window->close();
        const QByteArray saved = readFile(dataPath());
        const qsizetype at = saved.indexOf("skin=");
        return saved.mid(at, saved.indexOf("\r\n", at) - at);
    }
};

// An empty file gives skin 1. 0 and 5 are kept. 7 and -1 lie outside 0..5: nothing is marked and
// skin 1 is applied, yet the stored value is written back as it was.
TEST_F(Skins, StartUpAppliesTheStoredSkinOrKeepsTheDesignedOne) {
    const struct {
        QByteArray ini;
        QList<int> marked;
        int inForce;
        QByteArray written;
    } cases[] = {
        {"", {1}, 1, "skin=1"},
        {"[set]\r\nskin=0\r\n", {0}, 0, "skin=0"},
        {"[set]\r\nskin=5\r\n", {5}, 5, "skin=5"},
        {"[set]\r\nskin=7\r\n", {}, 1, "skin=7"},
        {"[set]\r\nskin=-1\r\n", {}, 1, "skin=-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        // Removing the file makes each case start from its own ini alone.
        QFile::remove(dataPath());
        start(c.ini);
        EXPECT_EQ(checkedItems(), c.marked);
        EXPECT_EQ(pressedSquares(), c.marked);
        EXPECT_EQ(qApp->styleSheet(), skinStyleSheet(c.inForce));
        EXPECT_EQ(savedSkin(), c.written);
    }
}

TEST_F(Skins, MenuChoosesOneSkinAndPressesItsSquare) {
    // Starts from an out-of-range index, so nothing is marked before the first menu choice.
    start("[set]\r\nskin=7\r\n");
    for (int k : {5, 0, 3}) {
        SCOPED_TRACE(k);
        find<QAction>(u"N_%1"_s.arg(k))->trigger();
        EXPECT_EQ(checkedItems(), QList<int>{k});
        EXPECT_EQ(pressedSquares(), QList<int>{k});
        EXPECT_EQ(qApp->styleSheet(), skinStyleSheet(k));
    }
    // Choosing the skin in force keeps it marked.
    find<QAction>(u"N_3"_s)->trigger();
    EXPECT_EQ(checkedItems(), QList<int>{3});
    EXPECT_EQ(savedSkin(), "skin=3");
}

// Clicking the pressed square again lifts it, leaving every square up, while the skin stays
// applied and its menu item marked.
TEST_F(Skins, SquaresReleaseEachOtherAndMayAllBeUp) {
    start();
    click(skins()[4].square);
    EXPECT_EQ(pressedSquares(), QList<int>{4});
    EXPECT_EQ(checkedItems(), QList<int>{4});
    EXPECT_EQ(qApp->styleSheet(), skinStyleSheet(4));
    // The pressed square clicked again: all squares up, the same skin applied and marked.
    click(skins()[4].square);
    EXPECT_TRUE(pressedSquares().isEmpty());
    EXPECT_EQ(checkedItems(), QList<int>{4});
    EXPECT_EQ(qApp->styleSheet(), skinStyleSheet(4));
    EXPECT_EQ(savedSkin(), "skin=4");
}

TEST_F(Skins, APressedSquareKeepsItsColourInsideARedFrame) {
    start();
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        auto* square = find<QToolButton>(skins()[k].square);
        // The square's inside at (4, 4) must show the swatch colour in both states. The edge pixel
        // at (0, 4) must be red only when pressed.
        const QColor swatch = ColorText::displayColor(skins()[k].colour, square->palette());
        for (bool pressed : {false, true}) {
            square->setChecked(pressed);
            const QImage image = square->grab().toImage();
            EXPECT_EQ(image.pixelColor(4, 4), swatch);
            EXPECT_EQ(image.pixelColor(0, 4) == QColor(Qt::red), pressed);
        }
    }
}

TEST_F(Skins, ASlotKeepsItsCaptionColourThroughEverySkinChange) {
    // Slot 1 is stored with clRed; slot 2 has no colour.
    start("[main]\r\nshow_1=1\r\n[t1]\r\nt1_now_1=1\r\nt1_name_1=x\r\nt1_path_1=/bin/x\r\n"
          "t1_color_1=clRed\r\nt1_now_2=1\r\nt1_name_2=y\r\nt1_path_2=/bin/y\r\n");
    window->show();
    // 5 appears twice so that choosing the skin already in force is covered too.
    for (int k : {0, 1, 2, 3, 4, 5, 5}) {
        SCOPED_TRACE(k);
        find<QAction>(u"N_%1"_s.arg(k))->trigger();
        EXPECT_EQ(captionColour(u"Button1"_s), QColor(Qt::red));
        // A slot never coloured takes the skin's button text.
        EXPECT_NE(captionColour(u"Button2"_s), QColor(Qt::red));
    }
    window->close();
    // The slot's colour is written back unchanged after all the skin changes.
    EXPECT_TRUE(readFile(dataPath()).contains("t1_color_1=clRed\r\n"));
}

TEST_F(Skins, EveryTextIsReadableInEverySkin) {
    start("[main]\r\nshow_1=1\r\nweb_show_1=1\r\n");
    window->show();
    // Ticking Timer1 gives the clock label its text before contrast is measured.
    tick(u"Timer1"_s);   // the header's clock
    windows->about().present();
    windows->update().show();
    auto* pages = find<QTabWidget>(u"PageControl2"_s);
    const QList<QWidget*> dialogs{&windows->about(), &windows->update()};
    for (int k = 0; k < 6; ++k) {
        find<QAction>(u"N_%1"_s.arg(k))->trigger();
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            // The dialogs do not depend on the page, so they are checked only alongside the first
            // page.
            for (QWidget* top : QList<QWidget*>{window} + (page == 0 ? dialogs : QList<QWidget*>{}))
                for (QLabel* label : top->findChildren<QLabel*>()) {
                    if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
                    SCOPED_TRACE(u"skin %1, %2 %3 \"%4\""_s.arg(k).arg(top->objectName(), label->objectName(),
                                                                 label->text()).toStdString());
                    // 4.5 is the web accessibility guidelines' minimum contrast for normal text.
                    EXPECT_GE(textContrast(label), 4.5);
                }
        }
    }
}

TEST_F(Skins, TheDriveListKeepsItsSilverAndTheAboutMemoItsDialogsFace) {
    start();
    window->show();
    windows->about().present();
    auto* pages = find<QTabWidget>(u"PageControl2"_s);
    // Shows the page that holds ListBox1 so its grab is actually painted.
    for (int page = 0; page < pages->count(); ++page)
        if (pages->widget(page)->findChild<QWidget*>(u"ListBox1"_s)) pages->setCurrentIndex(page);
    auto* memo = windows->about().findChild<QPlainTextEdit*>(u"FlatMemo1"_s);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        find<QAction>(u"N_%1"_s.arg(k))->trigger();
        // The pixel at (80, 20) inside the drive list must be silver, C0C0C0, in every skin.
        EXPECT_EQ(find(u"ListBox1"_s)->grab().toImage().pixelColor(80, 20), QColor(0xC0, 0xC0, 0xC0));
        const QImage face = windows->about().grab().toImage();
        const QPoint inMemo = memo->mapTo(&windows->about(), QPoint(memo->width() - 20, memo->height() - 4));
        // A point near the memo's bottom right must match a point 3 px left of the memo, on the
        // dialog's face.
        EXPECT_EQ(face.pixelColor(inMemo), face.pixelColor(memo->mapTo(&windows->about(), QPoint(-3, 40))));
    }
}

TEST_F(Skins, TheOpacitySliderStepsByItsArrowButtonsInEverySkin) {
    start();
    window->show();
    auto* slider = find<QScrollBar>(u"ScrollBar1"_s);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        find<QAction>(u"N_%1"_s.arg(k))->trigger();
        // From 200, a click on the left arrow at x = 3 must lower the value by one step to 198,
        // and a click on the right arrow must raise it back to 200.
        slider->setValue(200);
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(3, slider->height() / 2));
        EXPECT_EQ(slider->value(), 198);
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 4, slider->height() / 2));
        EXPECT_EQ(slider->value(), 200);
    }
}

TEST_F(Skins, LongTextsShowWhole) {
    start();
    window->show();
    windows->about().present();
    // Each label in FlatGroupBox1 must be at least as wide as its text.
    for (QLabel* line : windows->about().findChild<QGroupBox*>(u"FlatGroupBox1"_s)->findChildren<QLabel*>()) {
        SCOPED_TRACE(line->text().toStdString());
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width());
    }
    for (const auto& [label, edit] : {std::pair(u"Label22"_s, u"Edit17"_s), std::pair(u"Label29"_s, u"Edit20"_s)}) {
        SCOPED_TRACE(label.toStdString());
        auto* caption = find<QLabel>(label);
        // Each edit must start at or right of where its caption's trimmed text ends.
        EXPECT_GE(find(edit)->x(), caption->x() + caption->fontMetrics().horizontalAdvance(caption->text().trimmed()));
    }
    // Walks ComboBox1, ComboBox2 and so on until `findChild` finds none. Each popup list must be
    // at least as wide as its widest entry.
    for (int n = 1; auto* services = window->findChild<QComboBox*>(u"ComboBox%1"_s.arg(n)); ++n) {
        SCOPED_TRACE(n);
        EXPECT_GE(services->view()->minimumWidth(), services->view()->sizeHintForColumn(0));
    }
}

TEST(SkinSheets, ATickedBoxShowsTheSkinsMark) {
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        qApp->setStyleSheet(skinStyleSheet(k));
        QCheckBox box(u"x"_s);
        box.resize(40, 20);
        const QImage unticked = box.grab().toImage();
        box.setChecked(true);
        const QImage ticked = box.grab().toImage();
        // The mark is where the two differ; a colour the sheet failed to give draws black.
        QPoint sum;
        int changed = 0;
        for (int y = 0; y < ticked.height(); ++y)
            for (int x = 0; x < ticked.width(); ++x)
                if (ticked.pixel(x, y) != unticked.pixel(x, y)) {
                    sum += QPoint(x, y);
                    ++changed;
                }
        ASSERT_GT(changed, 0);
        // The mark's centre is the average of the changed pixels, with QPoint division rounding.
        // Changes at (2,5) and (4,7) sum to (6,12) and give (3,6).
        EXPECT_NE(ticked.pixelColor(sum / changed), QColor(Qt::black));
    }
    // Clears the application sheet so tests run later in this process start without it.
    qApp->setStyleSheet({});
}
