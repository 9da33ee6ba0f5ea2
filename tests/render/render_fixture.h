// One play state over a small world built in code, set up for pixel tests
// of its draw(): a 640 x 480 level that fills the window (so the camera stays
// at the origin), black background, no shake, no debug overlay.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "bx_capture.h"
#include "orva_game.h"
#include "orva_test.h"
#include "world_catalog.h"

class RenderTest : public ::testing::Test {
protected:
    static morlin::WorldCatalog& shared() {
        static morlin::WorldCatalog world;
        return world;
    }

    // The one play state of the test program, made on first use.
    static OrvaGame& game() {
        static OrvaGame* instance = nullptr;
        if (!instance) {
            openTestWindow();
            shared().models.clear();
            shared().levels.clear();
            shared().levels.emplace_back();
            shared().levels.back().tag = "room";
            shared().levels.back().areaBottomRight = Vec2(640, 480);
            shared().startLevel = "room";
            shared().startPosition = Vec2(320, 240);
            instance = new OrvaGame(&shared());
        }
        return *instance;
    }

    // Starts the level afresh from `shared()` and calms every effect.
    void SetUp() override {
        openTestWindow();
        OrvaGame& g = game();
        shared().restart = true;
        g.onEnter();
        OrvaGame::editorAllowed = false;
        g.shakeX = g.shakeY = 0;
        g.cameraMode = 2;
        g.visible = false; // no ship unless a test shows one
    }

    // The play state's level, where tests put walls.
    morlin::Level& level() { return game().world.currentLevel(); }

    // A horizontal wall through the middle of pixel row `row`.
    static morlin::Wall rowWall(float x1, float x2, int row, uint8_t r, uint8_t g, uint8_t b) {
        float y = static_cast<float>(row) + 0.5f;
        return morlin::Wall(x1, y, x2, y, r, g, b, 255, morlin::LINE_SOLID);
    }

    // One frame of the play state's drawing on a cleared window.
    void drawFrame() {
        clearFrame();
        game().draw();
    }

    static int brightness(const Rgba8& p) { return p.r + p.g + p.b; }
};
