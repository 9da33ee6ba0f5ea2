// The play state's life: level start on entering, the private world copy,
// the end-of-demo fade and the pause key.
#include <SDL/SDL.h>

#include <functional>

#include "bx_font.h"
#include "frame_region.h"
#include "game_fixture.h"
#include "media_loading.h"
#include "pad_events.h"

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

// Whatever the last level's scripts, keys or panel changed, the next level
// starts from the same values: each case changes one thing, then enters again.
TEST_F(GameTest, ALevelStartForgetsWhatTheLastLevelChanged) {
    struct Case {
        const char* change;                       // Lua run in the last level
        std::function<void(OrvaGame&)> direct;    // or a change the scripts cannot make
        std::function<bool(const OrvaGame&)> isStartValue;
    };
    const Case cases[] = {
        {"player_fuel(1)", nullptr, [](const OrvaGame& g) { return g.fuel == 5 && g.maxFuel == 5; }},
        {"player_dir(0)", nullptr, [](const OrvaGame& g) { return g.shipRot == -90 && g.shipDrawRot == -90; }},
        {"player_visible(false) player_controllable(false)", nullptr,
         [](const OrvaGame& g) { return g.visible && g.controllable; }},
        {"player_breaks(0.5) player_stop_consuming_fuel()", nullptr,
         [](const OrvaGame& g) { return g.brake == 1 && g.consumeFuel; }},
        {"", [](OrvaGame& g) { g.thrustRamp = 1; g.shipSpin = 3; g.alive = false; },
         [](const OrvaGame& g) { return g.thrustRamp == 0.5f && g.shipSpin == 0 && g.alive; }},
        {"player_model_scale(3) player_thrust_power(1) player_turn_speed(1)", nullptr,
         [](const OrvaGame& g) { return g.shipScale == 1 && g.thrustPower == 0.0115f && g.turnSpeed == 0.035f; }},
        {"", [](OrvaGame& g) { g.zoom = 2; g.friction = 0.5f; OrvaGame::lineWidth = 9; OrvaGame::lineAlpha = 9; },
         [](const OrvaGame& g) { return g.zoom == 1 && g.friction == 0.99f && OrvaGame::lineWidth == 4 && OrvaGame::lineAlpha == 175; }},
        {"camera_static(50, 60)", nullptr,
         [](const OrvaGame& g) { return g.cameraMode == 1 && g.cameraTarget.x == 0 && g.cameraTarget.y == 0; }},
        {"camera_move_to(50, 60, 3)", nullptr, [](const OrvaGame& g) { return g.cameraMoveSpeed == 0; }},
        {"background_color(90, 90, 90) screen_flash(255, 255, 255)", nullptr,
         [](const OrvaGame& g) { return g.backgroundColor.r == 0 && g.displayColor.g == 0; }},
        {"background_model('cave_tile', 8, 8) additive_blending(false)", nullptr,
         [](const OrvaGame& g) { return g.backgroundModelTag.empty() && g.backgroundCellWidth == 0 && g.additiveBlending; }},
        {"screen_shake(40, 40)", nullptr, [](const OrvaGame& g) { return g.shakeX == 0 && g.shakeY == 0; }},
        {"fade_to_menu()", [](OrvaGame& g) { g.endFade = 100; },
         [](const OrvaGame& g) { return !g.endFadeRequested && g.endFade == 0; }},
        {"entering_planet('moon') leaving_planet()", nullptr,
         [](const OrvaGame& g) { return !g.enteringPlanet && !g.leavingPlanet; }},
        {"level_select('cave') receiver_select(2) player_teleport()", nullptr,
         [](const OrvaGame& g) { return g.teleportPhase == 0 && g.fadeLevel == 0; }},
        {"level_select('cave') checkpoint_call(3)", nullptr,
         [](const OrvaGame& g) {
             return g.checkpointReceiver == OrvaGame::kNoCheckpointReceiver && g.checkpointPos.x == 100 &&
                    g.checkpointDirection == -90;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        start();
        lua(c.change);
        if (c.direct) c.direct(*game);
        shared.restart = true;
        game->onEnter();
        EXPECT_TRUE(c.isStartValue(*game));
    }
}

// draw() shows the state update() left: drawing twice changes nothing, and
// only the next update moves the camera, eases the colour and decays the
// shake.
TEST_F(GameTest, DrawingChangesNothingAndUpdateMovesTheView) {
    start();
    game->shipPos = game->physicsPos = Vec2(600, 600);
    lua("background_color(200, 100, 50) screen_shake(30, 20)");
    runFrame();
    const Vec2 camera = game->camera, shakeOffset = game->shakeOffset;
    const Color shown = game->displayColor;
    const float shakeX = game->shakeX;
    for (int k = 0; k < 2; ++k) game->draw();
    EXPECT_EQ(game->camera.x, camera.x);
    EXPECT_EQ(game->camera.y, camera.y);
    EXPECT_EQ(game->displayColor.r, shown.r);
    EXPECT_EQ(game->shakeX, shakeX);
    EXPECT_EQ(game->shakeOffset.x, shakeOffset.x);
    EXPECT_EQ(game->shakeOffset.y, shakeOffset.y);

    runFrame();
    EXPECT_GT(game->camera.x, camera.x);
    EXPECT_GT(game->displayColor.r, shown.r);
    EXPECT_LT(game->shakeX, shakeX);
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
    EXPECT_EQ(OrvaGame::instance()->endFade, 244);
    EXPECT_NE(stateManager().currentName, "BUY_ORVA");
    game->preUpdate();  // 246: past 245
    EXPECT_EQ(stateManager().currentName, "BUY_ORVA");
    shared.restart = true;
    game->onEnter();
    EXPECT_FALSE(OrvaGame::instance()->endFadeRequested);
    EXPECT_EQ(OrvaGame::instance()->endFade, 0);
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

// A pad's A button thrusts and its Start button pauses, through the keys the
// game reads.
TEST_F(GameTest, APadFliesAndPausesTheGame) {
    start();
    game->shipVel = Vec2(0, 0);
    handleEvent(makePadButtonEvent(true, 0));
    for (int frame = 0; frame < 10; frame++)
        runFrame();
    EXPECT_LT(game->shipVel.y, 0) << "thrust up, the ship's nose";
    handleEvent(makePadButtonEvent(false, 0));
    runFrame();

    OrvaGame::makePauseMenu = []() { return new State(); };
    std::size_t overlays = stateManager().overlays.size();
    handleEvent(makePadButtonEvent(true, 7));
    runFrame();
    handleEvent(makePadButtonEvent(false, 7));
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

// However long the pause menu (or any overlay) stood open, the first frame
// after it closes flies one step.
TEST_F(GameTest, TheFirstFrameAfterAnOverlayFliesOneStep) {
    start();
    runFrame();
    advanceManualTicks(5000);  // under the pause menu
    game->onEnter();           // as the state manager calls it when the overlay closes
    game->shipVel = Vec2(1, 0);  // one pixel a step
    float x = game->physicsPos.x;
    runFrame(17);
    EXPECT_NEAR(game->physicsPos.x - x, 1, 0.05);
    x = game->physicsPos.x;
    runFrame(17);
    EXPECT_NEAR(game->physicsPos.x - x, 1, 0.05) << "and then one a frame again";
}

// Alt+F and Alt+R act once per press, however long the keys are held; Alt+R
// brings back a 640 x 480 window from full screen.
TEST_F(GameTest, AltFAndAltRActOncePerPress) {
    start();
    const bool wasFullscreen = fullscreenOn();
    auto holdAltWith = [&](int sym, int frames) {
        feedModifiers(KMOD_LALT);  // Alt goes down a frame before the key
        endFrame();
        pressKey(sym, KMOD_LALT);
        for (int i = 0; i < frames; i++) {
            game->preUpdate();
            endFrame();
        }
        releaseKey(sym, 0);
        endFrame();
    };
    holdAltWith(SDLK_f, 5);
    EXPECT_NE(fullscreenOn(), wasFullscreen) << "toggled once";
    holdAltWith(SDLK_f, 4);
    EXPECT_EQ(fullscreenOn(), wasFullscreen) << "and back";
    if (!fullscreenOn())
        holdAltWith(SDLK_f, 1);
    ASSERT_TRUE(fullscreenOn());
    holdAltWith(SDLK_r, 5);
    EXPECT_FALSE(fullscreenOn());
    EXPECT_EQ(windowWidth(), 640);
    EXPECT_EQ(windowHeight(), 480);
    if (wasFullscreen != fullscreenOn())
        toggleFullscreen();
}

// With the editors enabled the window shows the latest script error at its
// bottom left; a player who never enabled them sees nothing there.
TEST_F(GameTest, AScriptErrorShowsInTheWindowOnlyWithTheEditorsEnabled) {
    shared.levels[0].events.emplace_back();
    shared.levels[0].events.back().bounds = bxRectangle(0, 0, 1000, 1000);
    shared.levels[0].events.back().code = "error('the gate has no hinge')";
    if (!currentFont())
        loadFont(morlin::fontPath(), "proggy", 12, false, false);
    ASSERT_NE(currentFont(), nullptr) << "the text needs the font";
    auto errorPixels = [&](bool editorsEnabled) {
        OrvaGame::editorAllowed = editorsEnabled;
        start();
        runFrame();
        clearFrame();
        game->draw();
        FrameRegion band = grabRegion(6, windowHeight() - 72, 400, 34);
        return band.count([](const Rgba8& p) { return p.r > 180 && p.g < 140 && p.b < 120; });
    };
    ::testing::internal::CaptureStderr();
    const int player = errorPixels(false);
    const int author = errorPixels(true);
    OrvaGame::editorAllowed = true;
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("the gate has no hinge"), std::string::npos);
    EXPECT_EQ(player, 0);
    EXPECT_GT(author, 30) << "the origin line in its red";
    EXPECT_NE(game->scripts->host.latestReportedError().message.find("the gate has no hinge"), std::string::npos);
}

// A newcomer's help in flight: for the first seconds of a run a caption under
// the instruments says the ring is the fuel, and while S is held a red
// countdown over the ship shows the self-destruct coming.
TEST_F(GameTest, TheFuelCaptionShowsAtFirstAndHoldingSCountsDown) {
    if (!currentFont())
        loadFont(std::string(ORVA_SOURCE_DIR) + "/data/fonts/proggy.ttf", "proggy", 12, false, false);
    ASSERT_NE(currentFont(), nullptr) << "the text needs the font";
    OrvaGame::editorAllowed = false;
    start();
    auto drawn = [&](int x, int y, int w, int h, bool (*match)(const Rgba8&)) {
        clearFrame();
        game->draw();
        return grabRegion(x, y, w, h).count(match);
    };
    auto captionPixel = [](const Rgba8& p) { return p.r > 150 && p.g > 120 && p.b > 120 && p.r > p.b + 15; };
    auto countdownPixel = [](const Rgba8& p) { return p.r > 180 && p.g < 140 && p.b < 120; };
    // The caption's lines end at x 630, below the ring (centre 540, 100).
    runFrame();
    EXPECT_GT(drawn(420, 150, 215, 40, captionPixel), 30) << "no caption under the instruments";

    // The countdown, left of the instruments in the window's corner.
    EXPECT_EQ(drawn(0, 0, 440, 480, countdownPixel), 0) << "a countdown with S up";
    pressKey(SDLK_s);
    for (int i = 0; i < 50; i++) runFrame();
    ASSERT_TRUE(game->alive);
    EXPECT_GT(drawn(0, 0, 440, 480, countdownPixel), 30) << "no countdown while S is held";
    // Paused (no update runs), it stays as it was and never counts on.
    const int shownAtPause = drawn(0, 0, 440, 480, countdownPixel);
    advanceManualTicks(5000);
    EXPECT_EQ(drawn(0, 0, 440, 480, countdownPixel), shownAtPause);
    for (int i = 0; i < 80 && game->alive; i++) runFrame();
    if (!game->alive) runFrame();
    EXPECT_FALSE(game->alive) << "the ship did not blow up";
    EXPECT_EQ(drawn(0, 0, 440, 480, countdownPixel), 0) << "a countdown after the crash";
    releaseKey(SDLK_s);

    advanceManualTicks(16000);
    runFrame();
    EXPECT_EQ(drawn(420, 150, 215, 40, captionPixel), 0) << "the caption stays on";
    OrvaGame::editorAllowed = true;
}

}  // namespace
