// The pause menu overlay: its scribbles and its keys.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "bx_draw.h"
#include "pad_events.h"
#include "bx_state.h"
#include "orva_test.h"
#include "pause_menu.h"

using morlin::PauseMenu;

// A state that counts its updates, standing in for the game under the menu.
class CountingState : public State {
public:
    void update() override { updates++; }
    void onEnter() override { entries++; }
    int updates = 0;
    int entries = 0;
};

class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        setManualTicks(1000);
        while (!manager.overlays.empty())
            manager.popOverlay();
        manager.addState("GAME", &game);
        manager.addState("MENU", &menu);
        manager.switchTo("GAME");
        clearQuitRequest();
    }

    // One frame of the states at the manual clock, then 17 ms pass.
    void frame() {
        manager.updateStates(static_cast<int>(ticks()));
        clearFrame();
        manager.drawStates();
        endFrame();
        advanceManualTicks(17);
    }

    void tapKey(int sym) {
        pressKey(sym);
        frame();
        releaseKey(sym);
    }

    StateManager manager;
    CountingState game, menu;
};

TEST_F(PauseMenuTest, ScribblesNeverExceedTwentyAcrossOpenings) {
    PauseMenu::scribbles.clear();
    for (int opening = 0; opening < 8; opening++) {
        manager.pushOverlay(new PauseMenu());
        for (int i = 0; i < 12; i++) {
            frame();
            ASSERT_LE(PauseMenu::scribbles.size(), PauseMenu::maxScribbles);
        }
        manager.popOverlay();
    }
    EXPECT_EQ(PauseMenu::scribbles.size(), PauseMenu::maxScribbles);
    // Five ten-pixel steps per tick on the newest scribble.
    for (const morlin::Wall& wall : PauseMenu::scribbles.back().walls) {
        float length = std::abs(wall.z - wall.x) + std::abs(wall.w - wall.y);
        EXPECT_FLOAT_EQ(length, 10);
        EXPECT_EQ(wall.type, morlin::LINE_SHIMMER);
    }
}

TEST_F(PauseMenuTest, StandsTheGameStillAndEnterResumesOnRelease) {
    manager.pushOverlay(new PauseMenu());
    int before = game.updates;
    pressKey(SDLK_RETURN);
    frame();
    frame();
    EXPECT_EQ(manager.overlays.size(), 1u) << "holding Enter does nothing yet";
    EXPECT_EQ(game.updates, before) << "the game stands still under the menu";
    releaseKey(SDLK_RETURN);
    int entries = game.entries;
    frame();
    EXPECT_TRUE(manager.overlays.empty());
    EXPECT_EQ(game.entries, entries + 1) << "the game is entered again, not restarted by the menu";
    EXPECT_EQ(manager.currentName, "GAME");
}

// A pad's Start (the Pause key) opens the menu on its press; the release of
// that press leaves it open, the next press and release resume.
TEST_F(PauseMenuTest, APadsStartResumesOnItsNextPress) {
    handleEvent(makePadButtonEvent(true, 7));
    frame();
    manager.pushOverlay(new PauseMenu());  // as the game does in that frame
    frame();
    handleEvent(makePadButtonEvent(false, 7));
    frame();
    frame();
    EXPECT_EQ(manager.overlays.size(), 1u) << "the opening press does not also close it";
    handleEvent(makePadButtonEvent(true, 7));
    frame();
    EXPECT_EQ(manager.overlays.size(), 1u) << "it resumes on the release";
    handleEvent(makePadButtonEvent(false, 7));
    frame();
    EXPECT_TRUE(manager.overlays.empty());
    EXPECT_EQ(manager.currentName, "GAME");
}

TEST_F(PauseMenuTest, KeysGoToTheMainMenuOrQuit) {
    manager.pushOverlay(new PauseMenu());
    tapKey('m');
    frame();
    EXPECT_TRUE(manager.overlays.empty());
    EXPECT_EQ(manager.currentName, "MENU");
    EXPECT_FALSE(quitRequested());

    manager.pushOverlay(new PauseMenu());
    tapKey('q');
    frame();
    EXPECT_TRUE(quitRequested());
    clearQuitRequest();
}

// Pixels of a coarse grid over the window whose red lies within 3 of `value`.
static int gridPixelsNear(int value) {
    int count = 0;
    for (int y = 5; y < 480; y += 40)
        for (int x = 5; x < 640; x += 40)
            if (std::abs(readPixel(x, y).r - value) <= 3)
                count++;
    return count;
}

TEST_F(PauseMenuTest, EveryScribbleLaysOneMoreVeilOverWhatLiesBeneath) {
    const int gridSize = 16 * 12;
    PauseMenu::scribbles.clear();
    manager.pushOverlay(new PauseMenu());
    for (int scribbles : {1, 20}) {
        while (PauseMenu::scribbles.size() < size_t(scribbles))
            frame();
        // The game beneath is white; each veil lets 230/255 of it through.
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        setProjection();
        manager.drawStates();
        int expected = static_cast<int>(255 * std::pow(230.0 / 255.0, scribbles) + 0.5);
        SCOPED_TRACE("scribbles " + std::to_string(scribbles) + ", expected red " + std::to_string(expected));
        EXPECT_GT(gridPixelsNear(expected), gridSize * 8 / 10);
    }
    manager.popOverlay();
}
