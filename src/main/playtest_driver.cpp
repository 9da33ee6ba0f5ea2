#include "playtest_driver.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "bx_capture.h"
#include "bx_clock.h"
#include "bx_file.h"
#include "bx_input.h"
#include "bx_state.h"
#include "gui_code_editor.h"
#include "gui_list_box.h"
#include "orva_game.h"
#include "pause_menu.h"

// The main loop's callbacks, as the program installs them.
static void updateStates() { stateManager().updateStates(static_cast<int>(ticks())); }
static void drawStates() { stateManager().drawStates(); }

// The lock keys toggle their modifier on every press and send no release.
static int lockOfKey(int sym) {
    if (sym == SDLK_CAPSLOCK)
        return KMOD_CAPS;
    if (sym == SDLK_NUMLOCK)
        return KMOD_NUM;
    return 0;
}

// Sends a key event and sets the held-key and modifier state the queries read.
static void sendKey(bool down, int sym, int eventMods, int heldMods) {
    feedKeyHeld(sym, down);
    feedModifiers(heldMods);
    SDL_Event event = makeKeyEvent(down, sym, eventMods);
    handleEvent(event);
}

PlaytestDriver::PlaytestDriver(ShellCallback startup) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    useManualClock(true);
    setManualTicks(frameTicks(0));
    if (!openWindow(640, 480, true, false)) {
        std::fprintf(stderr, "orva-playtest: cannot open the window: %s\n", SDL_GetError());
        std::exit(PLAYTEST_SCRIPT_ERROR);
    }
    useFedInput(true);
    resetInput();
    std::srand(kPlaytestSeed);
    setUpdateCallback(updateStates);
    setDrawCallback(drawStates);
    setStartupCallback(startup);
    runStartup();
    if (OrvaGame* game = OrvaGame::instance())
        shipWasAlive = game->alive;
}

// The tick count of the frame about to run is set before it and again after
// it, so the frame limiter's wait does not count and the script's events
// between frames carry the next frame's time, as SDL's would.
void PlaytestDriver::runOneFrame() {
    setManualTicks(frameTicks(frames));
    repeatHeldKey();
    if (!runFrame())
        quit = true;
    frames++;
    setManualTicks(frameTicks(frames));
    countCrash();
}

void PlaytestDriver::runFrames(int count) {
    for (int i = 0; i < count && !quit; i++)
        runOneFrame();
}

// SDL 1.2 repeats the last pressed key (not a modifier) once it has been held
// longer than the delay, then whenever the interval has passed, checking as it
// pumps the events at the start of a frame.
void PlaytestDriver::repeatHeldKey() {
    if (!repeating)
        return;
    int delay = 0, interval = 0;
    SDL_GetKeyRepeat(&delay, &interval);
    if (delay == 0)
        return;
    uint32_t now = ticks();
    uint32_t held = now - repeatStamp;
    if (!repeatStarted) {
        if (held > static_cast<uint32_t>(delay)) {
            repeatStamp = now;
            repeatStarted = true;
        }
    } else if (held > static_cast<uint32_t>(interval)) {
        repeatStamp = now;
        SDL_Event event = makeKeyEvent(true, repeatSym, repeatMods);
        handleEvent(event);
    }
}

void PlaytestDriver::countCrash() {
    OrvaGame* game = OrvaGame::instance();
    if (!game)
        return;
    if (shipWasAlive && !game->alive)
        deaths++;
    shipWasAlive = game->alive;
}

// As SDL 1.2: a press of a key already down is dropped; a modifier's own event
// carries the mask from before its press and after its release.
void PlaytestDriver::keyDown(int sym) {
    if (int lock = lockOfKey(sym)) {
        modifiers ^= lock;
        keysDown[sym] = (modifiers & lock) != 0;
        sendKey(keysDown[sym], sym, modifiers, modifiers);
        return;
    }
    if (keysDown[sym])
        return;
    keysDown[sym] = true;
    int before = modifiers;
    modifiers |= modifierOfKey(sym);
    sendKey(true, sym, before, modifiers);
    if (modifierOfKey(sym) == 0) {
        repeating = true;
        repeatStarted = false;
        repeatStamp = ticks();
        repeatSym = sym;
        repeatMods = before;
    }
}

void PlaytestDriver::keyUp(int sym) {
    if (lockOfKey(sym) || !keysDown[sym])
        return;
    keysDown[sym] = false;
    modifiers &= ~modifierOfKey(sym);
    sendKey(false, sym, modifiers, modifiers);
    if (repeating && repeatSym == sym)
        repeating = false;
}

void PlaytestDriver::moveMouse(int x, int y) {
    feedMousePosition(x, y);
    handleEvent(makeMouseMotionEvent(x, y));
}

void PlaytestDriver::mouseButton(int button, bool down) { handleEvent(makeMouseButtonEvent(down, button)); }

// What kind of dialog lies on top of the states: none, pause, list, code, or
// selecter; "other" for a kind this driver does not know.
static std::string overlayKind() {
    const std::vector<State*>& overlays = stateManager().overlays;
    if (overlays.empty())
        return "none";
    State* top = overlays.back();
    if (dynamic_cast<morlin::PauseMenu*>(top))
        return "pause";
    if (dynamic_cast<GUI_ListBox*>(top))
        return "list";
    if (dynamic_cast<GUI_CodeEditor*>(top))
        return "code";
    return "other";
}

// The current level of the world the current state shows: the play state's
// own copy in "GAME", the shared world elsewhere.
static std::string shownLevelTag(OrvaGame* game) {
    if (!game)
        return "-";
    StateManager& manager = stateManager();
    morlin::WorldCatalog* world = manager.current == game ? &game->world : game->sharedWorld;
    if (!world || world->levels.empty())
        return "-";
    return world->currentLevel().tag;
}

// Where the ship is drawn in the window (without the shake): in a teleport
// at its gliding screen point, otherwise its place seen through the camera.
static Vec2 shipWindowPosition(const OrvaGame* game) {
    if (!game)
        return Vec2(0, 0);
    if (game->teleportPhase != 0)
        return Vec2(game->teleportShipScreen.x, game->teleportShipScreen.y);
    return Vec2(game->shipPos.x * game->zoom - game->camera.x, game->shipPos.y * game->zoom - game->camera.y);
}

static std::string formatNumber(float x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(x));
    return std::strcmp(text, "-0.00") == 0 ? "0.00" : text;
}

std::string PlaytestDriver::stateField(const std::string& field) const {
    OrvaGame* game = OrvaGame::instance();
    if (field == "state")
        return stateManager().currentName.empty() ? "-" : stateManager().currentName;
    if (field == "overlay")
        return overlayKind();
    if (field == "level")
        return shownLevelTag(game);
    if (field == "deaths")
        return std::to_string(deaths);
    if (field == "x")
        return formatNumber(game ? game->shipPos.x : 0);
    if (field == "y")
        return formatNumber(game ? game->shipPos.y : 0);
    if (field == "rot")
        return formatNumber(game ? game->shipRot : 0);
    if (field == "alive")
        return game && game->alive ? "1" : "0";
    if (field == "fuel")
        return formatNumber(game ? game->fuel : 0);
    if (field == "teleport")
        return std::to_string(game ? game->teleportPhase : 0);
    if (field == "sx" || field == "sy") {
        const Vec2 shown = shipWindowPosition(game);
        return formatNumber(field == "sx" ? shown.x : shown.y);
    }
    // The current level's time and its kept best, in flight steps; "-"
    // without a kept best.
    if (field == "time")
        return std::to_string(game ? game->run.levelSteps() : 0);
    if (field == "best") {
        const int32_t best = game ? game->run.levelBest() : -1;
        return best < 0 ? "-" : std::to_string(best);
    }
    return "";
}

std::string PlaytestDriver::stateLine() const {
    std::string line;
    for (const std::string& field : playtestStateFields())
        line += (line.empty() ? "" : " ") + field + "=" + stateField(field);
    return line;
}

// Numbers agree when they print the same at the state line's precision;
// everything else must match exactly.
static bool valuesAgree(const std::string& shown, const std::string& expected) {
    char* shownEnd = nullptr;
    char* expectedEnd = nullptr;
    double a = std::strtod(shown.c_str(), &shownEnd);
    double b = std::strtod(expected.c_str(), &expectedEnd);
    if (shown.empty() || expected.empty() || *shownEnd != '\0' || *expectedEnd != '\0')
        return shown == expected;
    return formatNumber(static_cast<float>(a)) == formatNumber(static_cast<float>(b));
}

std::string PlaytestDriver::shotPath(const std::string& name) const {
    if (shotDirectory.empty() || name.empty() || name[0] == '/')
        return name;
    return shotDirectory + "/" + name;
}

PlaytestStatus PlaytestDriver::runCommand(const PlaytestCommand& command, FILE* out, FILE* err) {
    switch (command.verb) {
    case PLAYTEST_FRAMES: runFrames(command.number); break;
    case PLAYTEST_DOWN: keyDown(command.number); break;
    case PLAYTEST_UP: keyUp(command.number); break;
    case PLAYTEST_TAP:
        keyDown(command.number);
        runFrames(1);
        keyUp(command.number);
        break;
    case PLAYTEST_MOUSE: moveMouse(command.number, command.y); break;
    case PLAYTEST_PRESS: mouseButton(command.number, true); break;
    case PLAYTEST_RELEASE: mouseButton(command.number, false); break;
    case PLAYTEST_CLICK:
        // Held for one frame, as a hand would: a press and release between two
        // frames would never be seen down.
        mouseButton(command.number, true);
        runFrames(1);
        mouseButton(command.number, false);
        break;
    case PLAYTEST_WHEEL:
        mouseButton(command.number, true);
        mouseButton(command.number, false);
        break;
    case PLAYTEST_SHOT:
        if (!saveFramePng(shotPath(command.text))) {
            std::fprintf(err, "orva-playtest: line %d: cannot write %s\n", command.line, command.text.c_str());
            return PLAYTEST_SCRIPT_ERROR;
        }
        break;
    case PLAYTEST_WAIT:
        // Another program (a test) changes something between two steps and
        // says when it is done by making the file; the game's clock stands still.
        while (!fileExists(shotPath(command.text)))
            SDL_Delay(10);
        break;
    case PLAYTEST_STATE:
        std::fprintf(out, "%s\n", stateLine().c_str());
        std::fflush(out);
        break;
    case PLAYTEST_EXPECT: {
        std::string shown = stateField(command.text);
        if (!valuesAgree(shown, command.value)) {
            std::fprintf(err, "orva-playtest: line %d: expected %s=%s, the state is %s\n", command.line,
                         command.text.c_str(), command.value.c_str(), stateLine().c_str());
            return PLAYTEST_EXPECT_FAILED;
        }
        break;
    }
    }
    return PLAYTEST_PASSED;
}

PlaytestStatus PlaytestDriver::run(const std::vector<PlaytestCommand>& commands, FILE* out, FILE* err) {
    for (const PlaytestCommand& command : commands) {
        PlaytestStatus status = runCommand(command, out, err);
        if (status != PLAYTEST_PASSED)
            return status;
    }
    return PLAYTEST_PASSED;
}

int runPlaytestFile(const std::string& scriptPath, ShellCallback startup, const std::string& shotDirectory) {
    std::ifstream file(scriptPath);
    if (!file) {
        std::fprintf(stderr, "orva-playtest: cannot read %s\n", scriptPath.c_str());
        return PLAYTEST_SCRIPT_ERROR;
    }
    std::stringstream text;
    text << file.rdbuf();
    PlaytestDriver driver(startup);
    driver.shotDirectory = shotDirectory;
    std::vector<PlaytestCommand> commands;
    std::string error;
    if (!parsePlaytestScript(text.str(), commands, error)) {
        std::fprintf(stderr, "orva-playtest: %s: %s\n", scriptPath.c_str(), error.c_str());
        return PLAYTEST_SCRIPT_ERROR;
    }
    int status = driver.run(commands, stdout, stderr);
    shutdownShell();
    return status;
}
