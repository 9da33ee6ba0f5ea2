// The level editor registered in a state manager of its own, over a catalog
// of three small levels, driven frame by frame with fed input.
#pragma once
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bx_state.h"
#include "level_editor.h"
#include "orva_test.h"
#include "scratch_folder.h"
#include "world_catalog.h"

// The TrueType Proggy font of Debian's fonts-proggy package.
extern const char* const proggyFontPath;

class EditorTest : public ::testing::Test {
protected:
    morlin::WorldCatalog world;
    StateManager manager;
    std::unique_ptr<morlin::Editor> editor;
    State modeler, game;                  // stand-ins for the states the editor leads to

    void SetUp() override;
    void TearDown() override;

    morlin::Level& level() { return world.currentLevel(); }
    morlin::Toolbox& toolbox() { return editor->toolbox; }
    State* active() { return manager.activeState(); }

    void frame();                                  // update, draw, end of the input frame, 16 ms on
    void press(int sym, int mods = 0);             // key down, one frame
    void release(int sym, int mods = 0);           // key up, one frame
    void type(int sym, int mods = 0);              // both
    void typeText(const std::string& text);        // lower-case letters, digits and '_'
    void pointAt(int x, int y);                    // move the mouse, one frame
    void clickButton(int button);                  // SDL button down, a frame, up, a frame
    // Holding the key, press the left button at (x1, y1) and release it at (x2, y2).
    void dragWith(int sym, int mods, int x1, int y1, int x2, int y2);
    void clickWith(int sym, int mods, int x, int y) { dragWith(sym, mods, x, y, x, y); }
};
