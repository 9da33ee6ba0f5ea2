// Both editors in one state manager over a small furnished world (three
// levels, two models), driven frame by frame with fed input and the manual
// clock. The level editor is shown first, on the level "cave".
#pragma once
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bx_state.h"
#include "edit_history.h"
#include "level_editor.h"
#include "modeler.h"
#include "orva_test.h"
#include "world_catalog.h"

class UndoTest : public ::testing::Test {
public:
    morlin::WorldCatalog world;
    StateManager manager;
    std::unique_ptr<morlin::Editor> editor;
    std::unique_ptr<morlin::Modeler> modeler;
    State game;                                  // stands in for "GAME"
    int changingFrames = 0;                      // frames that changed the level or model shown

    void frame();                                // update, draw, end of the input frame, 16 ms on
    void press(int sym, int mods = 0);           // key down, one frame
    void release(int sym, int mods = 0);         // key up, one frame
    void type(int sym, int mods = 0);            // both
    void typeText(const std::string& text);      // lower-case letters and digits
    void pointAt(float x, float y);              // the pointer over a world point of the editor shown, one frame
    void buttonDown();                           // left button, one frame
    void buttonUp();
    // Holding the key: the button goes down at `from`, the pointer moves to
    // `to` two pixels a frame, and the button comes up there.
    void dragWith(int sym, int mods, float fromX, float fromY, float toX, float toY);
    void clickWith(int sym, int mods, float x, float y) { dragWith(sym, mods, x, y, x, y); }

    void undo();                                 // Ctrl+Z
    void redo();                                 // Ctrl+Y
    void acceptText() { type(SDLK_a, KMOD_LCTRL); } // the code editor writes back and closes
    void toModeler();                            // F1; the model's first frame is shown
    void toLevelEditor() { type(SDLK_F2); }

    morlin::Level& level() { return world.currentLevel(); }
    morlin::Model& model() { return world.currentModel(); }
    morlin::EditHistory& history() { return morlin::EditHistory::of(&world); }
    size_t levelUndos() { return history().levels.undoCount(size_t(world.currentLevelIndex)); }
    size_t levelRedos() { return history().levels.redoCount(size_t(world.currentLevelIndex)); }
    size_t modelUndos() { return history().models.undoCount(size_t(world.currentModelIndex)); }
    size_t modelRedos() { return history().models.redoCount(size_t(world.currentModelIndex)); }
    bool modelerShown() { return manager.activeState() == modeler.get(); }
    bool overlayOpen() { return !manager.overlays.empty(); }

protected:
    void SetUp() override;
    void TearDown() override;
};

// The world of UndoTest. "cave" holds one of everything, away from where the
// tests place new things: a wall (100, 100)-(200, 100) with a light at
// (600, 50) in its frame, an actor of "rock" at (300, 300), a zone at
// (400, 50), receiver 1 at (500, 300), a gravity point at (50, 400), a light
// at (560, 400) and a note at (200, 400). "lake" and "reef" are empty. The
// model "rock" has two frames, the first with a wall (0, 0)-(50, 0) and a
// light at (100, -100); "ship" is a default model.
void furnishWorld(morlin::WorldCatalog& world);

// The bytes a record is saved as: the judge of "the same level" that owes
// nothing to the history's own comparison.
std::vector<uint8_t> storedBytes(const morlin::Level& level);
std::vector<uint8_t> storedBytes(const morlin::Model& model);
