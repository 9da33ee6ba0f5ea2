/*
 * Drives a Toolbox one frame at a time with fed input. SetUp opens the shared test window, resets
 * the static settings that every Toolbox shares, and runs one update. Each helper feeds mouse or
 * key input and mostly ends with frame, which updates the toolbox on the fixture's walls and then
 * closes the input frame.
 */
#include "toolbox_fixture.h"

using morlin::Wall;

void ToolboxTest::SetUp() {
    openTestWindow();
    // Fresh settings, except that the guide picture stays loaded for the run.
    bool guideLoaded = morlin::Toolbox::settings.guideLoaded;
    morlin::Toolbox::settings = morlin::ToolSettings();
    morlin::Toolbox::settings.guideLoaded = guideLoaded;
    toolbox.init(&catalog);
    // Each test thus begins after one update on an empty wall list.
    frame();
}

void ToolboxTest::frame() {
    toolbox.update(walls);
    endFrame();
}

void ToolboxTest::idleFrame() { endFrame(); }

void ToolboxTest::holdKey(int sym, int mods) {
    pressKey(sym, mods);
    // Only the input frame is closed here, so no update sees the press until the caller's next
    // frame.
    idleFrame();
}

void ToolboxTest::letGo(int sym, int mods) {
    releaseKey(sym, mods);
    frame();
}

void ToolboxTest::pointAt(int x, int y) {
    moveMouse(x, y);
    frame();
}

void ToolboxTest::press() {
    pressMouseButton(SDL_BUTTON_LEFT);
    frame();
}

void ToolboxTest::release() {
    releaseMouseButton(SDL_BUTTON_LEFT);
    frame();
}

void ToolboxTest::drag(int x1, int y1, int x2, int y2) {
    pointAt(x1, y1);
    press();
    pointAt(x2, y2);
    release();
}

// The wheel's press and release land in the same frame, as one click.
void ToolboxTest::wheel(int button) {
    pressMouseButton(button);
    releaseMouseButton(button);
    frame();
}

Wall ToolboxTest::wall(float x1, float y1, float x2, float y2, uint8_t r, uint8_t g, uint8_t b) {
    // Every fixture wall is opaque and of the solid line type.
    return Wall(x1, y1, x2, y2, r, g, b, 255, morlin::LINE_SOLID);
}

std::vector<float> ends(const Wall& wall) { return {wall.x, wall.y, wall.z, wall.w}; }
