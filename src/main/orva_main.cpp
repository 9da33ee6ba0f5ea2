// The program's entry point: install the shell's callbacks, open the window
// and run the main loop until the window is closed.
#include "bx_shell.h"
#include "bx_state.h"

static void update() { stateManager().updateStates(static_cast<int>(ticks())); }

static void draw() { stateManager().drawStates(); }

int main(int, char**) {
    setUpdateCallback(update);
    setDrawCallback(draw);
    openWindow(640, 480, true, true);
    return runMainLoop();
}
