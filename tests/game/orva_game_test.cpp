// The play state's life: level start on entering, the private world copy,
// the end-of-demo fade and the pause key.
#include <SDL/SDL.h>

#include "game_fixture.h"

namespace {

TEST_F(GameTest, EnteringWithTheRestartFlagStartsAFreshCopyOfTheWorld) {
    shared.startPosition = Vec2(250, 260);
    addLevel("second");
    shared.startLevel = "second";
    start();
    EXPECT_FALSE(shared.restart);
    EXPECT_EQ(playLevel().tag, "second");
    EXPECT_FLOAT_EQ(game->physicsPos.x, 250);
    EXPECT_FLOAT_EQ(game->shipPos.y, 260);
    EXPECT_FLOAT_EQ(game->shipRot, -90);
    EXPECT_FLOAT_EQ(game->fuel, 5);
    EXPECT_EQ(OrvaGame::lineWidth, 4);
    EXPECT_EQ(OrvaGame::lineAlpha, 175);
    EXPECT_EQ(game->displayColor.r, 0);
    EXPECT_EQ(game->backgroundColor.g, 0);

    // Play changes only the copy.
    lua("level_set('cave') player_x(5) gravity(true)");
    EXPECT_FALSE(shared.levels[0].gravity);

    // Closing the pause menu re-enters without the flag: nothing restarts.
    game->onEnter();
    EXPECT_FLOAT_EQ(game->physicsPos.x, 5);
    EXPECT_EQ(playLevel().tag, "cave");

    shared.restart = true;
    game->onEnter();
    EXPECT_FLOAT_EQ(game->physicsPos.x, 250);
    EXPECT_EQ(playLevel().tag, "second");
    EXPECT_FALSE(playLevel().gravity);
}

TEST_F(GameTest, EachLevelStartOpensANewInterpreter) {
    start();
    lua("leftover = 1");
    shared.restart = true;
    game->onEnter();
    EXPECT_EQ(luaNumber("leftover or 0"), 0);
    EXPECT_FLOAT_EQ(luaNumber("player_y()"), 100);
}

TEST_F(GameTest, EndFadeSwitchesToTheEndScreenOnceItIsDark) {
    static State endScreen;
    stateManager().addState("BUY_ORVA", &endScreen);
    start();
    lua("fade_to_menu()");
    for (int frame = 1; frame <= 122; ++frame) game->preUpdate();
    EXPECT_EQ(OrvaGame::endFade, 244);
    EXPECT_NE(stateManager().currentName, "BUY_ORVA");
    game->preUpdate();  // 246: past 245
    EXPECT_EQ(stateManager().currentName, "BUY_ORVA");
    shared.restart = true;
    game->onEnter();
    EXPECT_FALSE(OrvaGame::endFadeRequested);
    EXPECT_EQ(OrvaGame::endFade, 0);
}

TEST_F(GameTest, EscapeOpensThePauseOverlayWhenOneIsProvided) {
    start();
    OrvaGame::makePauseMenu = nullptr;
    pressKey(SDLK_ESCAPE);
    runFrame();
    releaseKey(SDLK_ESCAPE);
    std::size_t overlays = stateManager().overlays.size();

    OrvaGame::makePauseMenu = []() { return new State(); };
    pressKey(SDLK_ESCAPE);
    runFrame();
    releaseKey(SDLK_ESCAPE);
    EXPECT_EQ(stateManager().overlays.size(), overlays + 1);
    stateManager().popOverlay();
    OrvaGame::makePauseMenu = nullptr;
}

TEST_F(GameTest, ResumingAfterALongPauseFliesAtMostSixSteps) {
    start();
    game->shipVel = Vec2(1, 0);
    runFrame();
    float x = game->physicsPos.x;
    advanceManualTicks(5000);  // the game stood still under an overlay
    runFrame(17);
    EXPECT_LE(game->physicsPos.x - x, 7 + 1e-3);
}

}  // namespace
