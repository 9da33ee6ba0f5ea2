// The deterministic driver behind orva-playtest: runs the real program's
// states frame by frame under the manual clock (1000/60 ms a frame, the
// fractions kept, so 60 frames are exactly 1000 ms) with a fixed random seed,
// and plays a script's keys and mouse into the input layer exactly as SDL
// would deliver them from a keyboard and a mouse.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <SDL/SDL.h>

#include "bx_shell.h"
#include "playtest_script.h"

// The random seed every playtest starts from.
constexpr unsigned kPlaytestSeed = 1;

// Exit statuses of a playtest.
enum PlaytestStatus { PLAYTEST_PASSED = 0, PLAYTEST_EXPECT_FAILED = 1, PLAYTEST_SCRIPT_ERROR = 2 };

class PlaytestDriver {
public:
    // Opens the window (640 x 480, windowed), switches to the manual clock at
    // tick 0 and to fed input, seeds the generator, installs the main loop's
    // update and draw callbacks and runs `startup` as the loop's first act.
    explicit PlaytestDriver(ShellCallback startup);

    // Runs the commands in order; state lines go to `out`, messages to `err`.
    PlaytestStatus run(const std::vector<PlaytestCommand>& commands, FILE* out, FILE* err);

    void runFrames(int count);          // stops early once the program quits
    void keyDown(int sym);
    void keyUp(int sym);
    void moveMouse(int x, int y);
    void mouseButton(int button, bool down);
    std::string stateLine() const;      // the line `state` prints
    std::string stateField(const std::string& field) const;
    int frameCount() const { return frames; }
    // Where relative `shot` file names are written; "" for the working directory.
    std::string shotDirectory;
    int deathCount() const { return deaths; }

private:
    void runOneFrame();
    void repeatHeldKey();               // SDL's key repeat at this frame's tick
    void countCrash();                  // a crash seen since the previous frame
    std::string shotPath(const std::string& name) const;
    PlaytestStatus runCommand(const PlaytestCommand& command, FILE* out, FILE* err);
    uint32_t frameTicks(int frame) const { return static_cast<uint32_t>(int64_t(frame) * 1000 / 60); }

    int frames = 0;                     // frames run so far
    int deaths = 0;                     // crashes since the start
    bool shipWasAlive = true;
    bool quit = false;
    int modifiers = 0;                  // SDL's modifier state
    bool keysDown[SDLK_LAST] = {};      // SDL's key state
    // SDL's key repeat: the last repeatable key pressed, until released.
    bool repeating = false;
    bool repeatStarted = false;
    uint32_t repeatStamp = 0;
    int repeatSym = 0;
    int repeatMods = 0;
};

// Reads and parses `scriptPath`, then runs it on a fresh driver whose
// relative shots go to `shotDirectory`.
int runPlaytestFile(const std::string& scriptPath, ShellCallback startup, const std::string& shotDirectory);
