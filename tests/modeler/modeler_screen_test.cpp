// What the modeler draws: the edited frame in full colour, the other frames
// faintly with the onion skin, its lights and texts. With ORVA_SCREENSHOT_DIR
// set, the frame is also saved as modeler.png there.
#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "bx_capture.h"
#include "bx_shell.h"
#include "modeler_fixture.h"

namespace {

// The brightest green channel in a small square around a window pixel.
int brightestGreen(int x, int y) {
    int best = 0;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            best = std::max(best, static_cast<int>(readPixel(x + dx, y + dy).g));
    return best;
}

// Left of the centre, clear of the panel and the texts.
const int probeX = 220;

// A wall of the ship picture, in a glowing colour.
morlin::Wall shipWall(float x1, float y1, float x2, float y2, uint8_t r, uint8_t g, uint8_t b) {
    return morlin::Wall(x1, y1, x2, y2, r, g, b, 255, morlin::LINE_SOLID);
}

// Three frames of a small ship whose flame grows; frame 2 is edited.
void buildShip(morlin::Model& model) {
    model.tag = "aaa_ship_with_flame";
    model.frames.assign(3, morlin::ModelFrame());
    for (size_t i = 0; i < 3; i++) {
        morlin::ModelFrame& frame = model.frames[i];
        float tilt = 12.0f * static_cast<float>(i);
        frame.addWall(shipWall(0, -80 + tilt, 60, 60, 255, 60, 200));
        frame.addWall(shipWall(60, 60, 0, 30, 255, 60, 200));
        frame.addWall(shipWall(0, 30, -60, 60, 255, 60, 200));
        frame.addWall(shipWall(-60, 60, 0, -80 + tilt, 255, 60, 200));
        float flame = 60 + 25.0f * static_cast<float>(i);
        frame.addWall(shipWall(-20, 48, 0, flame + 30, 255, 200, 0));
        frame.addWall(shipWall(0, flame + 30, 20, 48, 255, 200, 0));
        frame.addWall(shipWall(-120.5f, 120.5f, 120.5f, 120.5f, 0, 200, 255));
    }
    model.frames[2].lights.push_back(morlin::Light(0, 90, 45, 255, 160, 0));
    model.currentFrameIndex = 2;
}

TEST_F(ModelerTest, OnionSkinShowsTheEditedFrameFullAndTheOthersFaintly) {
    buildShip(model());
    model().frames[0].walls[6] = shipWall(-120.5f, -150.5f, 120.5f, -150.5f, 255, 255, 255);
    model().frames[0].refresh();
    type(SDLK_F4);
    pointAt(200, -200);
    frame();
    manager.updateStates(static_cast<int>(ticks()));
    clearFrame();
    manager.drawStates();
    const int centreY = windowHeight() / 2;
    EXPECT_GE(brightestGreen(probeX, centreY + 120), 195) << "the edited frame's floor line in full colour";
    int faint = brightestGreen(probeX, centreY - 150);
    EXPECT_GT(faint, 20) << "another frame's line is shown";
    EXPECT_LT(faint, 70) << "... at alpha 50";
    if (const char* dir = std::getenv("ORVA_SCREENSHOT_DIR")) {
        EXPECT_TRUE(saveFramePng(std::string(dir) + "/modeler.png"));
    }
    endFrame();
}

TEST_F(ModelerTest, WithoutOnionSkinOnlyTheEditedFrameIsDrawn) {
    buildShip(model());
    model().frames[0].walls[6] = shipWall(-120.5f, -150.5f, 120.5f, -150.5f, 255, 255, 255);
    model().frames[0].refresh();
    pointAt(200, -200);
    manager.updateStates(static_cast<int>(ticks()));
    clearFrame();
    manager.drawStates();
    EXPECT_EQ(brightestGreen(probeX, windowHeight() / 2 - 150), 0);
    endFrame();
}

} // namespace
