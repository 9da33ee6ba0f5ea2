// A modeler registered with its own state manager, on a small catalog, driven
// frame by frame with fed input and the manual clock.
#pragma once
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bx_state.h"
#include "modeler.h"
#include "orva_test.h"
#include "world_catalog.h"

// A state that only remembers how often it was entered (stands in for "GAME" and "EDIT").
class CountingState : public State {
public:
    void onEnter() override { entered++; }
    int entered = 0;
};

// A fresh folder with an empty "data" folder in it, the working folder until
// the object goes away.
class ScratchFolder {
public:
    explicit ScratchFolder(bool withDataFolder = true);
    ~ScratchFolder();
    const std::string path;

private:
    std::string previous;
};

class ModelerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void frame();                              // update and draw the states, close the input frame, 16 ms on
    void type(int sym, int mods = 0);          // the key goes down for one frame and comes up in the next
    void typeText(const std::string& text);    // lower-case letters, digits and '_' one after the other
    void hold(int sym, int mods = 0);          // the key goes down, one frame
    void letGo(int sym, int mods = 0);         // the key comes up, one frame
    void pointAt(float worldX, float worldY);  // the mouse over a world point of the model, one frame
    void press();                              // left button down, one frame
    void release();                            // left button up, one frame
    bool overlayOpen() const { return !manager.overlays.empty(); }

    morlin::Model& model() { return catalog.currentModel(); }
    morlin::ModelFrame& frameAt(size_t i) { return model().frames.at(i); }

    // Gives the current model `count` frames; frame i holds one wall whose start x is i * 10.
    void giveMarkedFrames(size_t count);
    std::vector<int> frameMarks();             // each frame's first wall's start x, -1 for an empty frame

    morlin::WorldCatalog catalog;
    StateManager manager;
    std::unique_ptr<morlin::Modeler> modeler;
    CountingState game, editor;
};
