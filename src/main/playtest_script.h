// The script language of orva-playtest: one command a line, "#" starts a
// comment line. Parsed whole before anything runs, so a bad line stops the
// playtest before its first frame.
#pragma once
#include <string>
#include <vector>

enum PlaytestVerb {
    PLAYTEST_FRAMES,   // frames N
    PLAYTEST_DOWN,     // down KEY
    PLAYTEST_UP,       // up KEY
    PLAYTEST_TAP,      // tap KEY: down, one frame, up
    PLAYTEST_MOUSE,    // mouse X Y
    PLAYTEST_PRESS,    // press BUTTON
    PLAYTEST_RELEASE,  // release BUTTON
    PLAYTEST_CLICK,    // click BUTTON: press and release
    PLAYTEST_WHEEL,    // wheel up|down
    PLAYTEST_SHOT,     // shot FILE.png
    PLAYTEST_STATE,    // state
    PLAYTEST_EXPECT,   // expect FIELD VALUE
    PLAYTEST_WAIT,     // wait FILE: until FILE exists, no frame run meanwhile
};

struct PlaytestCommand {
    PlaytestVerb verb = PLAYTEST_STATE;
    int line = 0;          // line number in the script, from 1
    int number = 0;        // frame count, SDL key symbol, SDL mouse button, or x
    int y = 0;             // mouse y
    std::string text;      // file name, or expected field
    std::string value;     // expected value
};

// The fields of the state line, in the order they are printed.
const std::vector<std::string>& playtestStateFields();

// The SDL 1.2 key symbol whose SDL_GetKeyName is `name` ("left shift",
// "return", "f1", "s"); -1 when no key has that name. Needs SDL's video
// subsystem, which names the keys.
int keyForName(const std::string& name);

// Parses a whole script. On failure returns false and says which line and why
// in `error`.
bool parsePlaytestScript(const std::string& text, std::vector<PlaytestCommand>& commands, std::string& error);
