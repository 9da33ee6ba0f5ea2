/*
 * Prepares each modeler test. SetUp opens a text-mode test window, makes sure a font is loaded and
 * starts the manual clock at 1000 ms. It then builds a Modeler on the catalog, registers it with
 * two counting states in one StateManager and switches to it. Every input helper feeds one event
 * and then calls frame(), so each key or button change gets its own frame and the clock moves 16
 * ms. ScratchFolder lends a temporary working folder and restores the old one when destroyed.
 */
#include "modeler_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "bx_clock.h"
#include "bx_font.h"
#include "bx_input.h"

static const char* const proggyFontPath = "/usr/share/fonts/truetype/proggy/ProggyTiny.ttf";

ScratchFolder::ScratchFolder(bool withDataFolder)
    : path([] {
          // This must be a writable array, because mkdtemp rewrites the trailing X's in place; on
          // failure mkdtemp returns null and path stays empty.
          char pattern[] = "/tmp/modeler_test_XXXXXX";
          const char* made = mkdtemp(pattern);
          return std::string(made ? made : "");
      }()),
      previous(std::filesystem::current_path().string()) {
    // A failure is only recorded, and the test then goes on in the old working folder.
    if (path.empty() || chdir(path.c_str()) != 0)
        ADD_FAILURE() << "no scratch folder";
    if (withDataFolder)
        std::filesystem::create_directory("data");
}

ScratchFolder::~ScratchFolder() {
    if (chdir(previous.c_str()) != 0)
        std::abort(); // the rest of the run would write in the wrong place
    // The error_code overload keeps remove_all from throwing out of a destructor, and chdir runs
    // first so the folder being removed is not the working one.
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::remove_all(path, ignored);
}

void ModelerTest::SetUp() {
    openTestWindow();
    textModeOn();
    if (!currentFont())
        loadFont(proggyFontPath, "proggy", 12, false, false);
    selectFont("proggy");
    setManualTicks(1000);
    modeler = std::make_unique<morlin::Modeler>(&catalog);
    manager.updateStates(static_cast<int>(ticks()));
    manager.addState("GAME", &game);
    manager.addState("EDIT", &editor);
    manager.addState("MODELER", modeler.get());
    manager.switchTo("MODELER");
    // Zeroed here so each test counts only the entries its own keys cause.
    game.entered = editor.entered = 0;
    frame();
}

void ModelerTest::TearDown() {
    while (!manager.overlays.empty())
        manager.popOverlay();
    resetTestInput();
}

void ModelerTest::frame() {
    manager.updateStates(static_cast<int>(ticks()));
    clearFrame();
    manager.drawStates();
    endFrame();
    advanceManualTicks(16);
}

void ModelerTest::type(int sym, int mods) {
    hold(sym, mods);
    letGo(sym, mods);
}

void ModelerTest::typeText(const std::string& text) {
    for (char c : text) {
        if (c == '_')
            type(SDLK_MINUS, KMOD_LSHIFT);
        else
            type(c);
    }
}

void ModelerTest::hold(int sym, int mods) {
    pressKey(sym, mods);
    frame();
}

void ModelerTest::letGo(int sym, int mods) {
    releaseKey(sym, mods);
    frame();
}

void ModelerTest::pointAt(float worldX, float worldY) {
    moveMouse(static_cast<int>(worldX + modeler->toolbox.view.x), static_cast<int>(worldY + modeler->toolbox.view.y));
    frame();
}

void ModelerTest::press() {
    pressMouseButton(SDL_BUTTON_LEFT);
    frame();
}

void ModelerTest::release() {
    releaseMouseButton(SDL_BUTTON_LEFT);
    frame();
}

// With count 3 the marks are {0, 10, 20}: each frame gets one vertical wall at x = i * 10.
void ModelerTest::giveMarkedFrames(size_t count) {
    model().frames.assign(count, morlin::ModelFrame());
    for (size_t i = 0; i < count; i++) {
        float mark = static_cast<float>(i * 10);
        frameAt(i).addWall(morlin::Wall(mark, 100, mark, 200, 255, 0, 0, 255, morlin::LINE_SOLID));
    }
    model().currentFrameIndex = 0;
}

std::vector<int> ModelerTest::frameMarks() {
    std::vector<int> marks;
    for (const morlin::ModelFrame& frame : model().frames)
        marks.push_back(frame.walls.empty() ? -1 : static_cast<int>(frame.walls[0].x));
    return marks;
}
