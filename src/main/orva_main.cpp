// The program's entry point: install the shell's callbacks, open the window
// (640 by 480, resizable, full screen) and run the main loop.
#include <SDL/SDL.h>

#include <cstdio>

#include "bx_shell.h"
#include "bx_state.h"
#include "orva_startup.h"

static void update() { stateManager().updateStates(static_cast<int>(ticks())); }

static void draw() { stateManager().drawStates(); }

int main(int, char**) {
    setStartupCallback(orvaStartup);
    setUpdateCallback(update);
    setDrawCallback(draw);
    // Without a window (no display, no OpenGL) there is nothing to play on:
    // say why and stop, rather than run on drawing nowhere.
    if (!openWindow(640, 480, true, true)) {
        std::fprintf(stderr, "orva: cannot open the window: %s\n", SDL_GetError());
        return 1;
    }
    return runMainLoop();
}
