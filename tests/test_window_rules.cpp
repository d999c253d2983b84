// The window's rules apart from widgets: where edge auto-hide puts the window for a given
// cursor and screen.

#include "window/window_rules.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(AutoHide, LeavingHidesOnlyWhenTheCursorIsOutside) {
    const QRect window(101, 90, 224, 513);   // right edge at x 325, bottom edge at y 603
    struct Case {
        const char* what;
        QPoint cursor;
        QRect window;
        int screenTop;
        std::optional<int> top;
    } cases[] = {
        {"between two controls", {200, 300}, window, 0, std::nullopt},
        {"on the left and top edges", {101, 90}, window, 0, std::nullopt},
        {"on the last column and row", {324, 602}, window, 0, std::nullopt},
        {"on the right edge", {325, 300}, window, 0, -493},
        {"on the bottom edge", {200, 603}, window, 0, -493},
        {"far away", {900, 700}, window, 0, -493},
        {"a window 480 high", {0, 0}, QRect(101, 90, 224, 480), 0, -460},
        {"already hidden, cursor below", {200, 100}, QRect(101, -493, 224, 513), 0, -493},
        {"on a screen below another", {0, 0}, QRect(101, 900, 224, 513), 800, 307},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AutoHide::topOnLeave(c.cursor, c.window, c.screenTop), c.top);
    }
}

TEST(AutoHide, EnteringBringsDownOnlyAWindowAboveTheScreen) {
    struct Case {
        int top, screenTop;
        std::optional<int> newTop;
    } cases[] = {
        {-493, 0, 0}, {-1, 0, 0}, {0, 0, std::nullopt}, {90, 0, std::nullopt},
        {307, 800, 800}, {800, 800, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        EXPECT_EQ(AutoHide::topOnEnter(QRect(101, c.top, 224, 513), c.screenTop), c.newTop);
    }
}

TEST(Placement, AWindowOutOfTheWorkAreaMovesTheLeastWayIn) {
    const QRect small(0, 0, 1024, 576);   // 1024 x 600 with a 24-pixel panel below
    const struct {
        QRect frame;
        QRect available;
        QPoint placed;
    } cases[] = {
        {{101, 90, 227, 500}, {0, 0, 1280, 800}, {101, 90}},      // fits: stays
        {{101, 90, 227, 520}, small, {101, 56}},                   // too low: up
        {{900, 90, 227, 400}, small, {797, 90}},                   // past the right edge: left
        {{-50, -30, 227, 400}, small, {0, 0}},                     // above and left: in
        {{101, 90, 454, 1040}, small, {101, 0}},                   // higher than the area: top
        {{101, 90, 227, 500}, {1280, 24, 1024, 576}, {1280, 90}},  // a second screen with a top panel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.x() << "," << c.frame.y() << " in " << c.available.width());
        EXPECT_EQ(Placement::onScreen(c.frame, c.available), c.placed);
    }
}
