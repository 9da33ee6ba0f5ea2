// A toolbox on a small wall list, driven frame by frame with fed input.
#pragma once
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "orva_test.h"
#include "toolbox.h"
#include "world_catalog.h"

class ToolboxTest : public ::testing::Test {
protected:
    morlin::WorldCatalog catalog;
    morlin::Toolbox toolbox;
    std::vector<morlin::Wall> walls;

    void SetUp() override;

    morlin::ToolSettings& settings() { return morlin::Toolbox::settings; }

    void frame();                                 // one update, then the end of the input frame
    void idleFrame();                             // the end of an input frame without an update
    void holdKey(int sym, int mods = 0);          // key down; its modifiers count from the next frame
    void letGo(int sym, int mods = 0);            // key up, followed by one update
    void pointAt(int x, int y);                   // move the mouse, one update
    void press();                                 // left button down, one update
    void release();                               // left button up, one update
    void drag(int x1, int y1, int x2, int y2);    // press at one point, release at another
    void wheel(int button);                       // a wheel click (4 up, 5 down), one update

    // A solid wall of the given colour.
    static morlin::Wall wall(float x1, float y1, float x2, float y2, uint8_t r = 200, uint8_t g = 100, uint8_t b = 50);
};

// Start and end of a wall as a flat list, for readable comparisons.
std::vector<float> ends(const morlin::Wall& wall);
