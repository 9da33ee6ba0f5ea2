// Snapping (guide points per axis, then wall ends, then the grid), drawing a
// wall with Q, guide points placed with M, and the grid size keys and wheel.
#include "toolbox_fixture.h"

using morlin::Toolbox;
using morlin::Wall;

// `ends` and `grid` set the snapping switches, `snapped` is the expected return of snap(), and
// `out` is the expected point.
struct SnapCase {
    const char* name;
    std::vector<Vec2> guides;
    bool ends;
    bool grid;
    int gridSize;
    Vec2 query;
    bool snapped;
    Vec2 out;
};

class SnapOrder : public ToolboxTest, public ::testing::WithParamInterface<SnapCase> {};

// One wall with an end at (102, 101), just beside the usual query (100, 100).
TEST_P(SnapOrder, FirstSourceThatIsNearWins) {
    const SnapCase& c = GetParam();
    walls = {wall(102, 101, 300, 300)};
    toolbox.guidePoints = c.guides;
    settings().snapToEnds = c.ends;
    settings().snapToGrid = c.grid;
    settings().gridSize = c.gridSize;
    // `out` starts as the query, so a failed snap can be checked to leave it unchanged.
    Vec2 out = c.query;
    EXPECT_EQ(toolbox.snap(c.query, out, &walls), c.snapped);
    EXPECT_FLOAT_EQ(out.x, c.out.x);
    EXPECT_FLOAT_EQ(out.y, c.out.y);
}

// The end at (102, 101) is about 2.2 px from (100, 100) and wins over the grid. The cases show a 5
// px reach, with exactly 5 not counting. A guide snaps each axis on its own, and a later guide
// overrides an earlier one. Once a guide has snapped, the wall end and the grid are not tried.
// Grid rounding also works below zero: (-41, -39) becomes (-40, -40).
INSTANTIATE_TEST_SUITE_P(
    Toolbox, SnapOrder,
    ::testing::Values(
        SnapCase{"NothingNear", {}, false, false, 20, Vec2(100, 100), false, Vec2(100, 100)},
        SnapCase{"WallEnd", {}, true, false, 20, Vec2(100, 100), true, Vec2(102, 101)},
        SnapCase{"WallEndBeforeGrid", {}, true, true, 20, Vec2(100, 100), true, Vec2(102, 101)},
        SnapCase{"GridWhenEndsOff", {}, false, true, 20, Vec2(103, 98), true, Vec2(100, 100)},
        SnapCase{"GridTooFar", {}, false, true, 20, Vec2(110, 110), false, Vec2(110, 110)},
        SnapCase{"GridNegative", {}, false, true, 20, Vec2(-41, -39), true, Vec2(-40, -40)},
        // 3 px to the right and 40 px above: x only, and nothing else is asked.
        SnapCase{"GuideOneAxisOnly", {Vec2(103, 60)}, true, true, 20, Vec2(100, 100), true, Vec2(103, 100)},
        SnapCase{"GuideAxesFromTwoPoints", {Vec2(97, 0), Vec2(0, 104)}, true, false, 20, Vec2(100, 100), true,
                 Vec2(97, 104)},
        SnapCase{"LaterGuideOverrides", {Vec2(98, 0), Vec2(103, 0)}, false, false, 20, Vec2(100, 100), true,
                 Vec2(103, 100)},
        SnapCase{"GuideAtExactlyRadiusIgnored", {Vec2(105, 300)}, true, false, 20, Vec2(100, 100), true,
                 Vec2(102, 101)}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

// Without a wall list the near end at (102, 101) is never looked at, so nothing snaps under the
// fixture's settings.
TEST_F(ToolboxTest, SnapWithoutWallListSkipsEnds) {
    walls = {wall(102, 101, 300, 300)};
    Vec2 out(100, 100);
    EXPECT_FALSE(toolbox.snap(Vec2(100, 100), out, nullptr));
    EXPECT_FLOAT_EQ(out.x, 100);
}

TEST_F(ToolboxTest, QDrawsExactlyFromPressToReleaseWithoutSnapping) {
    settings().snapToEnds = false;
    holdKey(SDLK_q);
    drag(41, 38, 117, 83);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(ends(walls[0]), (std::vector<float>{41, 38, 117, 83}));
    // After the wall is drawn, the anchor is left at the release point.
    EXPECT_FLOAT_EQ(toolbox.anchor.x, 117);
}

// Both ends round to the nearest multiple of the grid: (41, 38) becomes (40, 40) and (118, 83)
// becomes (120, 80).
TEST_F(ToolboxTest, QOnTheGridLandsOnMultiplesOfTheGrid) {
    settings().snapToGrid = true;
    holdKey(SDLK_q);
    drag(41, 38, 118, 83);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(ends(walls[0]), (std::vector<float>{40, 40, 120, 80}));
}

// Holding R gives the shimmer line type. The colour's 10.9 is stored as 10 in drawColor, and alpha
// 128 is kept. The second press, at (102, 12), snaps to the first wall's end at (100, 10).
TEST_F(ToolboxTest, QTakesColourAndLineTypeAndSnapsToTheLastEnd) {
    settings().currentColor = Color(10.9f, 20, 30, 128);
    holdKey(SDLK_r);
    holdKey(SDLK_q);
    drag(10, 10, 100, 10);
    drag(102, 12, 100, 100);   // starts on the first wall's end
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(ends(walls[1]), (std::vector<float>{100, 10, 100, 100}));
    EXPECT_EQ(walls[0].type, morlin::LINE_SHIMMER);
    EXPECT_EQ(walls[0].drawColor[0], 10);
    EXPECT_FLOAT_EQ(walls[0].color.a, 128);
}

TEST_F(ToolboxTest, GuidePointPlacedWithMSnapsTheNextWallOnOneAxis) {
    settings().snapToEnds = false;
    holdKey(SDLK_m);
    // With M the drag places a guide point at the release point (200, 150) and adds no wall.
    drag(0, 0, 200, 150);
    letGo(SDLK_m);
    ASSERT_EQ(toolbox.guidePoints.size(), 1u);
    EXPECT_FLOAT_EQ(toolbox.guidePoints[0].x, 200);
    EXPECT_TRUE(walls.empty());

    holdKey(SDLK_q);
    // The release x of 203 is 3 px from the guide's 200 and is pulled onto it. The y of 300 is far
    // from 150 and stays.
    drag(50, 50, 203, 300);    // 3 px right of the guide's column, far below it
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(ends(walls[0]), (std::vector<float>{50, 50, 200, 300}));
}

struct GridKeyCase {
    const char* name;
    int start;
    bool grid;
    // Wheel buttons share this field with key symbols; the test tells them apart before sending
    // either.
    int sym;       // a key, or a wheel button (4 up, 5 down)
    int mods;
    int expected;
};

class GridSizeKeys : public ToolboxTest, public ::testing::WithParamInterface<GridKeyCase> {};

// Shift+bracket changes the size only while the grid is on, but the wheel changes it either way.
// Neither goes below 1.
TEST_P(GridSizeKeys, NeverBelowOne) {
    const GridKeyCase& c = GetParam();
    settings().gridSize = c.start;
    settings().snapToGrid = c.grid;
    if (c.sym == SDL_BUTTON_WHEELUP || c.sym == SDL_BUTTON_WHEELDOWN) {
        wheel(c.sym);
    } else {
        pressKey(c.sym, c.mods);
        frame();
    }
    EXPECT_EQ(settings().gridSize, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Toolbox, GridSizeKeys,
    ::testing::Values(GridKeyCase{"BraceAtOneStaysOne", 1, true, SDLK_LEFTBRACKET, KMOD_LSHIFT, 1},
                      GridKeyCase{"BraceShrinks", 20, true, SDLK_LEFTBRACKET, KMOD_LSHIFT, 19},
                      GridKeyCase{"BraceGrows", 20, true, SDLK_RIGHTBRACKET, KMOD_LSHIFT, 21},
                      GridKeyCase{"BracesNeedTheGrid", 20, false, SDLK_RIGHTBRACKET, KMOD_LSHIFT, 20},
                      GridKeyCase{"PlainBracketIsNotABrace", 20, true, SDLK_RIGHTBRACKET, 0, 20},
                      GridKeyCase{"WheelUpGrows", 1, false, SDL_BUTTON_WHEELUP, 0, 2},
                      GridKeyCase{"WheelDownAtOneStaysOne", 1, false, SDL_BUTTON_WHEELDOWN, 0, 1},
                      GridKeyCase{"WheelDownShrinks", 20, false, SDL_BUTTON_WHEELDOWN, 0, 19}),
    [](const ::testing::TestParamInfo<GridKeyCase>& info) { return std::string(info.param.name); });

// Shift+G switches the grid on in the same frame as the brace, and the brace still counts, growing
// the size from 20 to 21.
TEST_F(ToolboxTest, GridSwitchedOnInTheSameFrameTakesTheBrace) {
    settings().snapToGrid = false;
    pressKey(SDLK_g, KMOD_LSHIFT);
    pressKey(SDLK_RIGHTBRACKET, KMOD_LSHIFT);
    frame();
    EXPECT_TRUE(settings().snapToGrid);
    EXPECT_EQ(settings().gridSize, 21);
}
