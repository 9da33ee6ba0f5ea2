// The program's entry point: install the shell's callbacks, open the window
// (640 by 480, resizable, full screen) and run the main loop.
#include "bx_shell.h"
#include "bx_state.h"
#include "orva_startup.h"

static void update() { stateManager().updateStates(static_cast<int>(ticks())); }

static void draw() { stateManager().drawStates(); }

int main(int, char**) {
    setStartupCallback(orvaStartup);
    setUpdateCallback(update);
    setDrawCallback(draw);
    openWindow(640, 480, true, true);
    return runMainLoop();
}
