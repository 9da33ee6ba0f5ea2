#include "orva_test.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdlib>

#include <unistd.h>

static bool windowOpen = false;

void openTestWindow() {
    if (!windowOpen) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "x11", 0); // never fall back to a terminal driver
        // The X server may be busy starting or resetting for a moment, so a
        // failed open is tried again before the tests give up.
        for (int attempt = 0; attempt < 20 && !windowOpen; attempt++) {
            windowOpen = openWindow(640, 480, false, false);
            if (!windowOpen) {
                SDL_Quit();
                usleep(250000);
            }
        }
        if (!windowOpen)
            std::abort(); // every caller needs a GL context; no display means no test
    }
    useManualClock(true);
    useFedInput(true);
    resetTestInput();
}

void resetTestInput() {
    useFedInput(true);
    resetInput();
    // resetInput keeps characters; a release in text mode forgets them all.
    SDL_Event up = makeKeyEvent(false, 0, 0);
    handleEvent(up);
    endInputFrame();
    endInputFrame();
}

void pressKey(int sym, int mods) {
    feedKeyHeld(sym, true);
    feedModifiers(mods);
    SDL_Event event = makeKeyEvent(true, sym, mods);
    handleEvent(event);
}

void releaseKey(int sym, int mods) {
    feedKeyHeld(sym, false);
    feedModifiers(mods);
    SDL_Event event = makeKeyEvent(false, sym, mods);
    handleEvent(event);
}

void moveMouse(int x, int y) {
    feedMousePosition(x, y);
    handleEvent(makeMouseMotionEvent(x, y));
}

void pressMouseButton(int button) { handleEvent(makeMouseButtonEvent(true, button)); }
void releaseMouseButton(int button) { handleEvent(makeMouseButtonEvent(false, button)); }

void endFrame() { endInputFrame(); }

void clearFrame() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    setProjection();
}

std::string testDataPath(const std::string& relative) { return std::string(ORVA_TEST_DATA_DIR) + "/" + relative; }
