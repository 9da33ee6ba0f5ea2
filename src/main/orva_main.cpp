// The program's entry point: read the command line, enter the world's
// folder, install the shell's callbacks, open the window (640 by 480,
// resizable, full screen unless --window) and run the main loop.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bx_shell.h"
#include "bx_state.h"
#include "orva_startup.h"
#include "world_folder.h"

static const char* const USAGE =
    "usage: orva [-C DIR] [--window]\n"
    "\n"
    "Flies the ship through the caves of the world in DIR/data. Without -C the\n"
    "world is the working folder's when it holds one (data/levels, data/models\n"
    "or data/WORKING.qzb), else the player's own in $XDG_DATA_HOME/orva\n"
    "(~/.local/share/orva), which the first start fills with the shipped world.\n"
    "\n"
    "  -C DIR        play and edit the world in DIR/data\n"
    "  --window      start in a 640 x 480 window instead of full screen\n"
    "  --version     print the version and stop\n"
    "  -h, --help    print this help and stop\n";

static void update() { stateManager().updateStates(static_cast<int>(ticks())); }

static void draw() { stateManager().drawStates(); }

static int usageError(const std::string& message) {
    std::fprintf(stderr, "orva: %s\n", message.c_str());
    std::fputs(USAGE, stderr);
    return 2;
}

int main(int argc, char** argv) {
    std::string directory;
    bool fullscreen = true;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("orva %s\n", ORVA_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--window") == 0) {
            fullscreen = false;
        } else if (std::strcmp(argv[i], "-C") == 0) {
            if (++i >= argc)
                return usageError("-C needs a folder");
            directory = argv[i];
        } else {
            return usageError(std::string("unknown option: ") + argv[i]);
        }
    }
    // Checked before anything is copied into the player's folder.
    std::string noDisplay;
    if (!displayFound(noDisplay)) {
        std::fprintf(stderr, "orva: %s\n", noDisplay.c_str());
        return 1;
    }
    std::string error;
    if (!enterWorldFolder(directory, error)) {
        std::fprintf(stderr, "orva: %s\n", error.c_str());
        return 1;
    }
    setStartupCallback(orvaStartup);
    setUpdateCallback(update);
    setDrawCallback(draw);
    // Without a window (no display, no OpenGL) there is nothing to play on:
    // say why and stop, rather than run on drawing nowhere.
    if (!openWindow(640, 480, true, fullscreen)) {
        std::fprintf(stderr, "orva: cannot open the window: %s\n", SDL_GetError());
        return 1;
    }
    return runMainLoop();
}
