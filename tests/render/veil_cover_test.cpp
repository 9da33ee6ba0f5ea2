// The veil cover marks every cell a drawing may touch, and no far-off cell.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "veil_cover.h"

namespace {

// The number of pixels of a 640 x 480 window the cover marks.
long coveredPixels(const VeilCover& cover) {
    long covered = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            covered += cover.covered(x, y);
    return covered;
}

TEST(VeilCover, SegmentsMarkTheCellsAlongThemWithTheirMargin) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    struct Case {
        const char* what;
        Vec2 a, b;
        float margin;
        Vec2 mustCover[2]; // pixels the line's pixels reach
        long mostCovered;  // the mark stays near the line
    };
    const Case cases[] = {
        {"a short line", {100, 100}, {110, 100}, 3, {{100, 97}, {113, 103}}, 3 * 16 * 16 * 2},
        {"a diagonal across the window", {0, 0}, {639, 479}, 3, {{320, 240}, {636, 476}}, 640L * 480 / 6},
        {"a line from far off into the window", {-1e9f, 240}, {320, 240}, 3, {{0, 240}, {320, 243}}, 640L * 48},
        {"a line with an end at infinity", {320, 240}, {inf, 240}, 2, {{0, 0}, {639, 479}}, 640L * 480},
        {"a line wholly left of the window", {-100, 10}, {-20, 400}, 4, {{-1, -1}, {-1, -1}}, 0},
        {"a line below the window", {10, 600}, {600, 700}, 4, {{-1, -1}, {-1, -1}}, 0},
        {"a line with a NaN end", {nan, 10}, {100, 100}, 4, {{0, 0}, {639, 479}}, 640L * 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VeilCover cover;
        cover.reset(640, 480);
        cover.markSegment(c.a, c.b, c.margin);
        for (const Vec2& p : c.mustCover) {
            if (p.x < 0)
                continue;
            EXPECT_TRUE(cover.covered(int(p.x), int(p.y))) << p.x << ", " << p.y;
        }
        EXPECT_LE(coveredPixels(cover), c.mostCovered);
    }
}

TEST(VeilCover, RectanglesAreTheMarkedRunsOfEachRowClippedToTheWindow) {
    VeilCover cover;
    cover.reset(50, 20); // cells of 16: the last column and row are narrow
    cover.markRect(0, 0, 40, 5);
    cover.markRect(45, 18, 49, 19);
    const std::vector<float> expected = {
        0, 0, 48, 16,   // the first row's three cells merged
        32, 16, 18, 4,  // two cells, the last cut at the window's corner
    };
    EXPECT_EQ(cover.rectangles(), expected);
    cover.reset(50, 20);
    EXPECT_TRUE(cover.rectangles().empty());
    cover.markWhole();
    EXPECT_EQ(cover.rectangles(), (std::vector<float>{0, 0, 50, 16, 0, 16, 50, 4}));
}

} // namespace
