// Walls built by the toolbox: circles, hatching, Shift+Q, freehand Ctrl+Q and
// the rainbow that steps the colour after each new wall.
#include <cmath>

#include "bx_math.h"
#include "toolbox_fixture.h"

using morlin::Wall;

// The cases show the edge count following gridSize, but never below 2 and never above 1024: a grid
// of 1 gives 2 edges and 5000 gives 1024.
struct CircleCase {
    int gridSize;
    size_t edges;
};

class CircleEdges : public ToolboxTest, public ::testing::WithParamInterface<CircleCase> {};

// Anchor (200, 150), radius 40: a closed chain of edges starting at (240, 150)
// with every vertex on the circle.
TEST_P(CircleEdges, ClosedChainAroundTheAnchor) {
    // Ends snapping is off so the press and release points are not pulled onto ends.
    settings().snapToEnds = false;
    // The grid size doubles as the number of edges the circle is cut into.
    settings().gridSize = GetParam().gridSize;
    holdKey(SDLK_c, KMOD_LSHIFT);
    pointAt(200, 150);
    press();                        // Shift+C also warps the mouse by (10, 10)
    // The release point sets the radius: 40 from the anchor (200, 150).
    pointAt(240, 150);
    release();
    ASSERT_EQ(walls.size(), GetParam().edges);
    EXPECT_FLOAT_EQ(walls.front().x, 240);
    EXPECT_FLOAT_EQ(walls.front().y, 150);
    for (size_t i = 0; i < walls.size(); ++i) {
        // The modulo pairs the last edge with the first, so the chain is also checked to close on
        // itself.
        const Wall& next = walls[(i + 1) % walls.size()];
        EXPECT_FLOAT_EQ(walls[i].z, next.x) << "edge " << i;
        EXPECT_FLOAT_EQ(walls[i].w, next.y) << "edge " << i;
        // Every start vertex must lie within 1e-3 of radius 40 from the anchor.
        EXPECT_NEAR(distance(walls[i].x, walls[i].y, 200, 150), 40, 1e-3) << "edge " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Toolbox, CircleEdges,
                         ::testing::Values(CircleCase{1, 2}, CircleCase{2, 2}, CircleCase{6, 6},
                                           CircleCase{1024, 1024}, CircleCase{5000, 1024}));

// Radius 30, from (100, 100) to (100, 130). The first vertex is still at (130, 100), to the right
// of the anchor rather than towards the pointer, and with two edges the first one ends at the
// opposite point (70, 100).
TEST_F(ToolboxTest, CircleOfTwoIsALensThroughTheOppositePoint) {
    settings().snapToEnds = false;
    settings().gridSize = 1;
    holdKey(SDLK_c, KMOD_LSHIFT);
    pointAt(100, 100);
    press();
    pointAt(100, 130);
    release();
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_FLOAT_EQ(walls[0].x, 130);
    EXPECT_NEAR(walls[0].z, 70, 1e-3);
    EXPECT_NEAR(walls[0].w, 100, 1e-3);
}

// Three edges starting at hue 0.5. The expected values fit a step of 0.03 after each of the first
// two edges: 0.5, then 0.53, then 0.56. The closing edge is drawn at 0.56 and does not step again,
// so the current colour is left at 0.56 too.
TEST_F(ToolboxTest, RainbowStepsAfterEveryCircleEdgeButTheClosingOne) {
    settings().snapToEnds = false;
    settings().gridSize = 3;
    settings().rainbow = true;
    settings().currentColor = hslToColor(0.5f, 1, 0.5f);
    holdKey(SDLK_c, KMOD_LSHIFT);
    pointAt(100, 100);
    press();
    pointAt(130, 100);
    release();
    ASSERT_EQ(walls.size(), 3u);
    EXPECT_NEAR(colorToHsl(walls[2].color).r, 0.56f, 0.01f);
    EXPECT_NEAR(colorToHsl(settings().currentColor).r, 0.56f, 0.01f);
}

// With the same 0.03 step, 0.98 becomes 1.01 and wraps to 0.01 rather than to 0. The alpha of 77
// must come through the hue change.
TEST_F(ToolboxTest, RainbowHueWrapsToOneHundredthNotZero) {
    settings().snapToEnds = false;
    settings().rainbow = true;
    Color start = hslToColor(0.98f, 1, 0.5f);
    start.a = 77;
    settings().currentColor = start;
    holdKey(SDLK_q, KMOD_LSHIFT);
    pointAt(10, 10);
    press();                        // Shift+Q appends the template on the press
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_NEAR(colorToHsl(walls[0].color).r, 0.98f, 0.005f);
    Color hsl = colorToHsl(settings().currentColor);
    EXPECT_NEAR(hsl.r, 0.01f, 0.002f);
    EXPECT_FLOAT_EQ(settings().currentColor.a, 77);
}

TEST_F(ToolboxTest, ShiftQChainsWallsFromClickToClick) {
    settings().snapToEnds = false;
    // A plain click only moves the anchor to (10, 10): no wall is added, so Shift+Q's first wall
    // starts there.
    pointAt(10, 10);
    press();
    release();
    holdKey(SDLK_q, KMOD_LSHIFT);
    pointAt(60, 10);
    // Each Shift+Q click adds a wall from the anchor to the click, then moves the anchor there, so
    // the walls chain.
    press();
    release();
    pointAt(60, 70);
    press();
    release();
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(ends(walls[0]), (std::vector<float>{10, 10, 60, 10}));
    EXPECT_EQ(ends(walls[1]), (std::vector<float>{60, 10, 60, 70}));
}

// The grid size of 20 acts as the shortest stroke: 10 px adds nothing, and the anchor stays at
// 100. Then 25 px gives the wall from 100 to 125, and the next 25 px gives the wall from 125 to
// 150.
TEST_F(ToolboxTest, FreehandAddsAWallPerTypedCtrlQOnceFarEnough) {
    settings().snapToEnds = false;
    settings().gridSize = 20;
    pointAt(100, 100);
    press();
    pointAt(110, 100);
    pressKey(SDLK_q, KMOD_LCTRL);   // 10 px from the anchor: too short
    frame();
    EXPECT_TRUE(walls.empty());
    pointAt(125, 100);
    pressKey(SDLK_q, KMOD_LCTRL);   // an auto-repeat of Ctrl+Q
    frame();
    pointAt(150, 100);
    pressKey(SDLK_q, KMOD_LCTRL);
    frame();
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(ends(walls[0]), (std::vector<float>{100, 100, 125, 100}));
    EXPECT_EQ(ends(walls[1]), (std::vector<float>{125, 100, 150, 100}));
}

// `rows` holds the expected y of each hatch wall, in the order the walls are added.
struct HatchCase {
    const char* name;
    float fromY, toY;
    std::vector<float> rows;
};

class Hatching : public ToolboxTest, public ::testing::WithParamInterface<HatchCase> {};

TEST_P(Hatching, RowsGridSizeApartTowardsThePointer) {
    const HatchCase& c = GetParam();
    settings().snapToEnds = false;
    // Each screen y maps to 0.25 below it in the world. The rows start at the anchor's y with the
    // fraction dropped (10.75 becomes 10), then step 20 towards the pointer without passing it.
    toolbox.view.y = 0.25f;            // world y of the pointer is fractional
    holdKey(SDLK_b, KMOD_LCTRL);
    drag(10, static_cast<int>(c.fromY), 50, static_cast<int>(c.toY));
    std::vector<float> rows;
    // Every hatch wall must be horizontal and span the drag's x range, 10 to 50.
    for (const Wall& w : walls) {
        EXPECT_FLOAT_EQ(w.x, 10);
        EXPECT_FLOAT_EQ(w.z, 50);
        EXPECT_FLOAT_EQ(w.y, w.w);
        rows.push_back(w.y);
    }
    EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Toolbox, Hatching,
    ::testing::Values(HatchCase{"Downwards", 11, 50, {10, 30}},   // anchor y 10.75 starts at 10
                      HatchCase{"Upwards", 51, 10, {50, 30, 10}},
                      HatchCase{"Flat", 31, 31, {30}}),
    [](const ::testing::TestParamInfo<HatchCase>& info) { return std::string(info.param.name); });
