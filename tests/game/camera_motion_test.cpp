// The camera's follow, move and hold, the colour easing and flash, and the
// decaying shake.
#include <cmath>

#include "game_fixture.h"

namespace {

// SetUp puts the camera back at the origin after start, so every expected value is one step away
// from (0, 0).
class CameraTest : public GameTest {
protected:
    // From a camera at the origin: entering took the view's first step.
    void SetUp() override {
        GameTest::SetUp();
        start();
        game->camera = Vec2(0, 0);
    }
};

TEST_F(CameraTest, FollowStandsStillInALevelNarrowerThanTheWindow) {
    // A 400 by 300 level is smaller than the 640 by 480 window, so the camera settles on the
    // centred position and stays there when the ship moves.
    playLevel().areaBottomRight = Vec2(400, 300);
    game->shipPos = Vec2(100, 100);
    for (int frame = 0; frame < 60; ++frame) game->moveCamera();
    // Centred: the level's corner sits at ((640 - 400) / 2, (480 - 300) / 2).
    EXPECT_NEAR(game->camera.x, -120, 1e-3);
    EXPECT_NEAR(game->camera.y, -90, 1e-3);
    game->shipPos = Vec2(300, 250);
    game->moveCamera();
    EXPECT_NEAR(game->camera.x, -120, 1e-3);
    EXPECT_NEAR(game->camera.y, -90, 1e-3);
}

// Each follow step moves 40% of the way to the ship less half the window: (500 - 320) * 0.4 = 72
// and (500 - 240) * 0.4 = 104.
TEST_F(CameraTest, FollowEasesTowardTheShipAndWaitsWhileItIsDead) {
    game->shipPos = Vec2(500, 500);  // the middle of a 1000 x 1000 level
    game->moveCamera();
    EXPECT_FLOAT_EQ(game->camera.x, 0.4f * (500 - 320));
    EXPECT_FLOAT_EQ(game->camera.y, 0.4f * (500 - 240));
    Vec2 before = game->camera;
    // While the ship is dead the camera does not move, wherever the ship is.
    game->alive = false;
    game->shipPos = Vec2(900, 900);
    game->moveCamera();
    EXPECT_FLOAT_EQ(game->camera.x, before.x);
    EXPECT_FLOAT_EQ(game->camera.y, before.y);
}

TEST_F(CameraTest, MoveStopsOneStepShortThenTheHeldCameraEasesOn) {
    // Steps of 10 toward x 25 give 10 and 20; a third would pass 25, so the move stops at 20 and
    // its speed goes to 0, then the held camera eases 40% of the rest, 20 + 0.4 * 5 = 22.
    lua("camera_static(0, 0) camera_move_to(25, 0, 10)");
    const float expected[] = {10, 20, 20};
    for (float x : expected) {
        game->moveCamera();
        EXPECT_NEAR(game->camera.x, x, 1e-4);
        EXPECT_NEAR(game->camera.y, 0, 1e-4);
    }
    EXPECT_EQ(game->cameraMoveSpeed, 0);
    game->moveCamera();
    EXPECT_NEAR(game->camera.x, 22, 1e-4);
}

// Without camera_static the follow step runs instead of the move, and the move speed is left
// unchanged.
TEST_F(CameraTest, FollowingOverridesAMove) {
    lua("camera_move_to(300, 0, 10)");
    game->shipPos = Vec2(500, 500);
    game->moveCamera();
    EXPECT_FLOAT_EQ(game->camera.x, 0.4f * (500 - 320));
    EXPECT_EQ(game->cameraMoveSpeed, 10);
}

// Each frame the amplitude is truncated, used as the bound of the offset, then scaled by 0.9: 3
// gives 2.7, 2.7 becomes 2 and gives 1.8, 1.8 becomes 1 and gives 0.9, and 0.9 becomes 0.
TEST_F(CameraTest, ShakeDecaysAfterTruncationAndOffsetsStayWithinIt) {
    const float stored[] = {2.7f, 1.8f, 0.9f, 0};
    const int bound[] = {3, 2, 1, 0};
    for (int round = 0; round < 50; ++round) {
        OrvaGame::instance()->shakeX = 3;
        OrvaGame::instance()->shakeY = -3;  // reversed bounds still give offsets within them
        for (int frame = 0; frame < 4; ++frame) {
            game->shakeView();
            const Vec2 offset = game->shakeOffset;
            EXPECT_LE(std::fabs(offset.x), bound[frame]);
            EXPECT_LE(std::fabs(offset.y), bound[frame]);
            EXPECT_FLOAT_EQ(OrvaGame::instance()->shakeX, stored[frame]);
            EXPECT_FLOAT_EQ(OrvaGame::instance()->shakeY, -stored[frame]);
        }
    }
}

// Any number a script passes makes a shake that decays on its own side of
// zero (a plain conversion of 1e10 or NaN gave the lowest int, a flipped,
// two-billion-pixel shake).
TEST_F(CameraTest, ShakesOfAnySizeStayOnTheirSideAndDecay) {
    // Huge and infinite amplitudes stay finite with their sign after one frame; NaN ends up as 0.
    struct Case {
        const char* call;
        int sign;  // of the amplitude after one frame
    };
    const Case cases[] = {
        {"screen_shake(1e10, 1e10)", 1},
        {"screen_shake(-1e10, -1e10)", -1},
        {"screen_shake(1/0, 1/0)", 1},
        {"screen_shake(-1/0, -1/0)", -1},
        {"screen_shake(0/0, 0/0)", 0},
    };
    for (const Case& c : cases) {
        // screen_shake adds to what is stored, so each case starts from zero.
        OrvaGame::instance()->shakeX = OrvaGame::instance()->shakeY = 0;
        lua(c.call);
        game->shakeView();
        const Vec2 offset = game->shakeOffset;
        EXPECT_TRUE(std::isfinite(offset.x) && std::isfinite(offset.y)) << c.call;
        for (float amplitude : {OrvaGame::instance()->shakeX, OrvaGame::instance()->shakeY}) {
            EXPECT_TRUE(std::isfinite(amplitude)) << c.call;
            EXPECT_EQ((amplitude > 0) - (amplitude < 0), c.sign) << c.call << ": " << amplitude;
        }
    }
    // Clears the amplitudes read through OrvaGame::instance() so the last case's shake is not left
    // behind.
    OrvaGame::instance()->shakeX = OrvaGame::instance()->shakeY = 0;
}

// Amplitudes add: 2 + 1 = 3 and 3 - 1 = 2.
TEST_F(CameraTest, ScreenShakeAddsToTheAmplitudes) {
    lua("screen_shake(2, 3) screen_shake(1, -1)");
    EXPECT_FLOAT_EQ(OrvaGame::instance()->shakeX, 3);
    EXPECT_FLOAT_EQ(OrvaGame::instance()->shakeY, 2);
}

// The shown colour starts at 0 and moves 10% of the gap a frame: 200 becomes 20 after one frame,
// and after 20 frames about 175.7, above 174.
TEST_F(CameraTest, ShownColourEasesTenPercentAFrameTowardTheBackground) {
    lua("background_color(200, 100, 50)");
    game->easeDisplayColor();
    EXPECT_FLOAT_EQ(game->displayColor.r, 20);
    EXPECT_FLOAT_EQ(game->displayColor.g, 10);
    EXPECT_FLOAT_EQ(game->displayColor.b, 5);
    for (int frame = 1; frame < 20; ++frame) game->easeDisplayColor();
    EXPECT_NEAR(game->displayColor.r, 200 * (1 - std::pow(0.9, 20)), 1e-3);
    EXPECT_GT(game->displayColor.r, 200 * 0.87f);
}

// A flash adds 10% of its colour to the shown colour at once, 25.5 and 10, and leaves the
// background at 0, so the next easing takes it 10% back toward 0.
TEST_F(CameraTest, FlashMovesTheShownColourOnceAndTheEasingBringsItBack) {
    lua("screen_flash(255, 0, 100)");
    EXPECT_FLOAT_EQ(game->displayColor.r, 25.5f);
    EXPECT_FLOAT_EQ(game->displayColor.b, 10);
    EXPECT_FLOAT_EQ(game->backgroundColor.r, 0);
    game->easeDisplayColor();
    EXPECT_FLOAT_EQ(game->displayColor.r, 25.5f * 0.9f);
}

}  // namespace
