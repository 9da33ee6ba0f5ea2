// Shared pieces of the GUI tests: the window with the Proggy font, typing
// frame by frame, a driven state manager with an editor-like state below the
// overlays, a scratch working folder, and frame reads.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bx_capture.h"
#include "frame_region.h"
#include "bx_state.h"

// The Proggy TrueType font of Debian's fonts-proggy package.
extern const char* const proggyFontPath;

// Opens the test window in text mode with the font "proggy" loaded and current.
void openGuiWindow();

// One frame in which the key goes down and `frame` runs, then one in which it
// comes up again (and `frame` runs again); the input frame is closed after each.
void typeKey(int sym, int mods, const std::function<void()>& frame);

// A state standing in for the editor below the overlays: it counts how often
// it is entered and draws a few glowing segments, as a level would look.
class EditorStandIn : public State {
public:
    void onEnter() override { entered++; }
    void draw() override;
    int entered = 0;
};

// A state manager whose current state is an EditorStandIn, driven frame by
// frame on the manual clock.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void frame();                         // update and draw the states, close the input frame, 16 ms on
    void press(int sym, int mods = 0);    // a key goes down and one frame runs
    void release(int sym, int mods = 0);  // the key comes up and one frame runs
    void type(int sym, int mods = 0);     // both
    void saveScreenshot(const std::string& name); // the frame as <name>.png when ORVA_SCREENSHOT_DIR is set

    StateManager manager;
    EditorStandIn editor;
};

// A fresh, empty folder that is the working folder until the object goes away.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    std::vector<std::string> entries() const; // names in the folder, sorted
    const std::string path;

private:
    std::string previous;
};

std::string readFile(const std::string& path);                     // whole file, empty if missing
void writeFile(const std::string& path, const std::string& bytes); // replaces the file

// True when every channel is within `tolerance` of (r, g, b).
bool near(const Rgba8& pixel, int r, int g, int b, int tolerance = 3);
