// The flight instruments in the window's top-right corner (centre 540, 100).
#include "render_fixture.h"

class InstrumentsTest : public RenderTest {};

static bool reddish(const Rgba8& p) { return p.r > 100 && p.r > p.g + 40 && p.r > p.b + 40; }
static bool greenish(const Rgba8& p) { return p.g > 100 && p.g > p.r + 40; }
static bool dark(const Rgba8& p) { return p.r + p.g + p.b < 30; }

TEST_F(InstrumentsTest, FuelRingGrowsClockwiseFromStraightUp) {
    enum Shade { DARK, RED, GREEN };
    struct Case {
        float fuel;
        Shade right, down, left; // the ring 30 px right of, below and left of the centre
    };
    const Case cases[] = {
        {0, DARK, DARK, DARK},
        {1.7f, RED, DARK, DARK},      // 2.2 radians: past three o'clock only
        {3.0f, RED, RED, DARK},       // 3.8 radians: past six o'clock
        {5.0f, RED, RED, RED},        // the full ring
        {12.0f, GREEN, RED, RED},     // 7 beyond 5: green over the first 2.2 radians
        {25.0f, GREEN, GREEN, GREEN}, // 20 beyond 5: the green ring closes too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fuel " + std::to_string(c.fuel));
        game().fuel = c.fuel;
        drawFrame();
        const Rgba8 probes[3] = {readPixel(540 + 30, 100 + 12), readPixel(540, 130), readPixel(510, 100)};
        const Shade wanted[3] = {c.right, c.down, c.left};
        for (int i = 0; i < 3; i++) {
            SCOPED_TRACE("probe " + std::to_string(i));
            if (wanted[i] == DARK)
                EXPECT_TRUE(dark(probes[i]));
            else if (wanted[i] == RED)
                EXPECT_TRUE(reddish(probes[i]));
            else
                EXPECT_TRUE(greenish(probes[i]));
        }
    }
}

TEST_F(InstrumentsTest, VelocityCrossMovesTenPixelsPerUnitAndStaysInItsBox) {
    struct Case {
        Vec2 velocity;
        int x, y;     // a pixel on the cross's vertical bar
        bool lit;
    };
    const Case cases[] = {
        {Vec2(0.85f, 0), 548, 101, true},
        {Vec2(0.05f, 0), 548, 101, false},
        {Vec2(0.05f, 10), 540, 117, true},   // pinned to the box's lower edge
        {Vec2(0.05f, -10), 540, 83, true},   // and to its upper edge
        {Vec2(0.05f, 0.5f), 540, 117, false},
    };
    game().fuel = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("velocity " + std::to_string(c.velocity.x) + ", " + std::to_string(c.velocity.y));
        game().shipVel = c.velocity;
        drawFrame();
        Rgba8 p = readPixel(c.x, c.y);
        if (c.lit)
            EXPECT_TRUE(reddish(p)) << int(p.r) << " " << int(p.g) << " " << int(p.b);
        else
            EXPECT_TRUE(dark(p)) << int(p.r) << " " << int(p.g) << " " << int(p.b);
    }
}

TEST_F(InstrumentsTest, StayInTheCornerWhateverTheCameraAndZoom) {
    game().fuel = 5;
    game().camera = Vec2(1000, -700);
    game().cameraTarget = game().camera;
    game().zoom = 3;
    drawFrame();
    EXPECT_TRUE(reddish(readPixel(540, 130)));
}
