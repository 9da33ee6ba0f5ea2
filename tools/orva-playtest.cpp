// orva-playtest: replays a script of keys and mouse moves on the real game,
// frame by frame under a virtual clock with a fixed random seed, and prints
// or checks the state of play as the script asks.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bx_shell.h"
#include "playtest_driver.h"
#include "orva_startup.h"
#include "playtest_startup.h"
#include "world_folder.h"

// USAGE serves twice: --help prints it to standard output with status 0, and usageError prints it
// to standard error with status 2.
static const char* const USAGE =
    "usage: orva-playtest [-C DIR] [--game] SCRIPT\n"
    "\n"
    "Runs the game under a virtual clock (1000/60 ms a frame) with a fixed random\n"
    "seed, taking its input from SCRIPT, one command a line (# starts a comment):\n"
    "\n"
    "  frames N           run N frames\n"
    "  down KEY / up KEY  press or release a key, by SDL's key name (up, left,\n"
    "                     escape, return, space, s, 1, left shift, f1 ...)\n"
    "  tap KEY            down, one frame, up\n"
    "  mouse X Y          move the pointer\n"
    "  press BUTTON / release BUTTON / click BUTTON   left, middle or right\n"
    "  wheel up|down      one click of the wheel\n"
    "  shot FILE.png      save the last frame\n"
    "  wait FILE          wait until FILE exists, the game's clock standing still\n"
    "                     (for a test that changes files between two steps)\n"
    "  state              print state=NAME overlay=KIND level=TAG x= y= rot= alive=\n"
    "                     fuel= deaths=N teleport=PHASE sx= sy= time=N best=N (sx,\n"
    "                     sy: where the ship is drawn in the window; time, best:\n"
    "                     the level's time and its best in 16.66 ms flight steps,\n"
    "                     best=- when none is kept)\n"
    "  expect FIELD VALUE stop with status 1 unless the state line agrees\n"
    "\n"
    "  -C DIR   work as if started in DIR, the folder that holds data/; without\n"
    "           it, the working folder when it holds a world, else the player's\n"
    "           own ($XDG_DATA_HOME/orva)\n"
    "  --game   start straight in the game on the world's start level instead of\n"
    "           at the main menu (for small worlds without the program's pictures);\n"
    "           fade_to_menu() ends on the closing screen, which leads nowhere\n"
    "\n"
    "Exit status: 0 the script ran to its end, 1 an expect failed or there is no\n"
    "display, 2 a script or usage error.\n";

// Every argument mistake ends here, so each one exits with status 2, the "script or usage error"
// status that USAGE promises.
static int usageError(const char* message) {
    std::fprintf(stderr, "orva-playtest: %s\n", message);
    std::fputs(USAGE, stderr);
    return 2;
}

int main(int argc, char** argv) {
    std::string directory, script;
    // The main menu start is the default; --game only swaps the callback, so giving it twice
    // changes nothing.
    ShellCallback startup = orvaStartup;
    for (int i = 1; i < argc; i++) {
        // --help or -h returns at once wherever it stands, and the arguments after it are never
        // checked.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--game") == 0) {
            startup = startStraightIntoGame;
        } else if (std::strcmp(argv[i], "-C") == 0) {
            // A -C given as the last argument has no folder to take.
            if (i + 1 >= argc)
                return usageError("-C needs a directory");
            // The pre-increment consumes the folder, so the loop does not take it for the script
            // name.
            directory = argv[++i];
        } else if (script.empty()) {
            script = argv[i];
        } else {
            return usageError("only one script at a time");
        }
    }
    if (script.empty())
        return usageError("no script given");
    // The script and the shots are named from where the tool was started,
    // the data from DIR.
    char here[4096];
    // When getcwd fails, the start directory is empty, so a relative name such as "a.txt" becomes
    // "/a.txt".
    std::string startDirectory = getcwd(here, sizeof here) ? here : "";
    // A relative script name is resolved now, against the start folder, so that it keeps naming
    // the same file once the tool works as if started in DIR. Absolute names stay as they are.
    if (script[0] != '/')
        script = startDirectory + "/" + script;
    // Checked before anything is copied into the player's folder.
    std::string noDisplay;
    // Without a display the tool exits with status 1, not 2, as USAGE states.
    if (!displayFound(noDisplay)) {
        std::fprintf(stderr, "orva-playtest: %s\n", noDisplay.c_str());
        return 1;
    }
    std::string error;
    // When the world folder cannot be entered, the error text is printed and the status is 2.
    if (!enterWorldFolder(directory, error)) {
        std::fprintf(stderr, "orva-playtest: %s\n", error.c_str());
        return 2;
    }
    // The playtest's own result becomes the exit status. The start folder goes with it so that the
    // names given to shot and wait resolve as the script's name did.
    return runPlaytestFile(script, startup, startDirectory);
}
