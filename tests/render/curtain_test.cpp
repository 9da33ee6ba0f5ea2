// The teleport curtain with the ship above it, and the end-of-demo fade over
// everything.
#include "render_fixture.h"

class CurtainTest : public RenderTest {};

TEST_F(CurtainTest, CurtainHidesTheWorldButNotTheGlidingShip) {
    struct Case {
        int phase;
        int fadeLevel;
        int endFade;
        int wallAtLeast, wallAtMost; // green of a wall pixel
        bool shipOnScreen;           // the ship drawn at its screen place
    };
    const Case cases[] = {
        {0, 0, 0, 200, 255, false},    // no teleport: the ship is in the world
        {1, 0, 0, 200, 255, true},     // the curtain starts clear
        {1, 128, 0, 100, 155, true},   // half drawn
        {2, 300, 0, 0, 5, true},       // past 255: fully black, not wrapped round
        {0, 0, 255, 0, 5, false},      // the end fade covers everything
        {2, 300, 255, 0, 5, false},    // ... the gliding ship too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + " fade " + std::to_string(c.fadeLevel) + " end " +
                     std::to_string(c.endFade));
        SetUp();
        level().frame.addWall(rowWall(100, 500, 300, 0, 255, 0));
        game().shipFrame = morlin::ModelFrame();
        game().shipFrame.addWall(rowWall(-20, 20, 0, 255, 0, 0));
        game().visible = true;
        game().shipPos = Vec2(320, 400);
        game().teleportShipScreen = Vec2(100, 50);
        game().teleportPhase = c.phase;
        game().fadeLevel = c.fadeLevel;
        OrvaGame::instance()->endFade = c.endFade;
        drawFrame();
        Rgba8 wall = readPixel(300, 300);
        EXPECT_GE(wall.g, c.wallAtLeast);
        EXPECT_LE(wall.g, c.wallAtMost);
        EXPECT_EQ(readPixel(100, 50).r > 200, c.shipOnScreen);
        EXPECT_EQ(readPixel(320, 400).r > 200, c.phase == 0 && c.endFade == 0) << "the ship in the world";
    }
    OrvaGame::instance()->endFade = 0;
}
