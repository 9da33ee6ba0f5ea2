/*
 * Sets up a shared editor test rig. SetUp opens a test window and makes the proggy font current.
 * It names three levels cave, lake and reef and one model rock, then registers the editor beside
 * placeholder modeler and game states under EDIT, MODELER and GAME, and draws a first frame. Each
 * input helper feeds SDL-style events and then runs frame(), which updates and draws the states
 * and advances the manual clock by 16 ticks, so a helper's effect can be checked as soon as it
 * returns. TearDown pops every overlay and resets the fed input.
 */
#include "editor_fixture.h"

#include "bx_font.h"
#include "bx_input.h"
#include "level_selecter.h"

const char* const proggyFontPath = "/usr/share/fonts/truetype/proggy/ProggyTiny.ttf";

void EditorTest::SetUp() {
    openTestWindow();
    // The font is loaded only when none is current, so a later SetUp reuses the one already there.
    if (!currentFont())
        loadFont(proggyFontPath, "proggy", 12, false, false);
    selectFont("proggy");
    setManualTicks(1000);
    world.levels[0].tag = "cave";
    world.addLevel();
    world.levels[1].tag = "lake";
    world.addLevel();
    world.levels[2].tag = "reef";
    world.currentLevelIndex = 0;
    world.models[0].tag = "rock";
    GUI_LEVEL_SELECTER::selectedLevel = 0;
    editor = std::make_unique<morlin::Editor>(&world);
    manager.updateStates(static_cast<int>(ticks()));
    manager.addState("EDIT", editor.get());
    manager.addState("MODELER", &modeler);
    manager.addState("GAME", &game);
    manager.switchTo("EDIT");
    frame();
}

void EditorTest::TearDown() {
    while (!manager.overlays.empty())
        manager.popOverlay();
    resetTestInput();
}

void EditorTest::frame() {
    manager.updateStates(static_cast<int>(ticks()));
    clearFrame();
    manager.drawStates();
    endFrame();
    advanceManualTicks(16);
}

void EditorTest::press(int sym, int mods) {
    pressKey(sym, mods);
    frame();
}

void EditorTest::release(int sym, int mods) {
    releaseKey(sym, mods);
    frame();
}

void EditorTest::type(int sym, int mods) {
    press(sym, mods);
    release(sym, mods);
}

void EditorTest::typeText(const std::string& text) {
    for (char c : text) {
        // '_' goes out as Shift+minus; every other character is sent as its own code, so this
        // covers only characters whose code is also their key symbol.
        if (c == '_')
            type(SDLK_MINUS, KMOD_LSHIFT);
        else
            type(c);
    }
}

void EditorTest::pointAt(int x, int y) {
    moveMouse(x, y);
    frame();
}

void EditorTest::clickButton(int button) {
    pressMouseButton(button);
    frame();
    releaseMouseButton(button);
    frame();
}

void EditorTest::dragWith(int sym, int mods, int x1, int y1, int x2, int y2) {
    // The key stays held for the whole drag, and the pointer moves with the button still up, so
    // the button press lands at (x1, y1).
    pressKey(sym, mods);
    pointAt(x1, y1);
    pressMouseButton(SDL_BUTTON_LEFT);
    frame();
    pointAt(x2, y2);
    releaseMouseButton(SDL_BUTTON_LEFT);
    frame();
    releaseKey(sym, mods);
    frame();
}
