// A long flight through the shipped demo in one process: the three recorded
// demo flights over and over, each round followed by a stretch of crashing
// into a cave ceiling and respawning, in the real program under the playtest
// driver. Along the way it samples what would show a leak: the bytes the
// program has allocated, the values left on the Lua stack between frames, and
// the Lua heap after a full collection while the ship keeps crashing in one
// level.
//
// Two settings size it. ORVA_SOAK_MINUTES is the virtual time to fly (at
// least three rounds are flown whatever it says, since the memory check
// compares later rounds with the second). ORVA_SOAK_FLIGHT_FRAMES cuts each
// demo flight after that many frames, 0 flying it to its end. The test suite
// flies the short form, every world's first stretch and the whole crash
// sequence; `bash tools/orva.sh soak` flies 30 minutes of whole flights.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bx_shell.h"
#include "orva_game.h"
#include "orva_startup.h"
#include "orva_test.h"
#include "playtest_driver.h"
#include "playtest_script.h"
#include "scratch_folder.h"
#include "script_test_limits.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORVA_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVA_SOAK_ASAN 1
#endif
#endif
#ifdef ORVA_SOAK_ASAN
// The sanitizer runtime's count of live allocations (declared here: GCC
// ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace fs = std::filesystem;

namespace {

// Bytes handed out by malloc and new and not yet freed.
std::size_t allocatedBytes() {
#ifdef ORVA_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A whole number from the environment, or the fallback when it is unset or
// not a number of at least `least`.
int settingFromEnvironment(const char* name, int fallback, int least) {
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return *end == '\0' && value >= least && value <= 1000000 ? int(value) : fallback;
}

int soakMinutes() { return settingFromEnvironment("ORVA_SOAK_MINUTES", 5, 1); }
int flightFrameLimit() { return settingFromEnvironment("ORVA_SOAK_FLIGHT_FRAMES", 1200, 0); }
const int MIN_ROUNDS = 3;

// A recorded demo flight without its checks: in later rounds the actors
// stand elsewhere, the route may crash, and the flight goes on anyway.
std::vector<PlaytestCommand> demoFlight(const std::string& world) {
    std::vector<PlaytestCommand> commands;
    std::string error;
    std::string script = readWholeFile(testDataPath("demo/" + world + ".playtest"));
    if (!parsePlaytestScript(script, commands, error))
        ADD_FAILURE() << world << ": " << error;
    commands.erase(std::remove_if(commands.begin(), commands.end(),
                                  [](const PlaytestCommand& c) { return c.verb == PLAYTEST_EXPECT; }),
                   commands.end());
    return commands;
}

class DemoSoak {
public:
    explicit DemoSoak(PlaytestDriver& driver) : driver(driver) {}

    // Frames one at a time, so that the Lua stack is looked at after each.
    void frames(int count) {
        for (int i = 0; i < count; i++) {
            driver.runFrames(1);
            if (ScriptRuntime* scripts = playingScripts())
                maxStackValues = std::max(maxStackValues, scripts->host.stackSize());
        }
    }

    void tap(int sym) {
        driver.keyDown(sym);
        frames(1);
        driver.keyUp(sym);
    }

    // Flies the commands, stopping once `frameLimit` frames have run when it
    // is not 0.
    void fly(const std::vector<PlaytestCommand>& commands, int frameLimit) {
        int flown = 0;
        for (const PlaytestCommand& command : commands) {
            if (frameLimit > 0 && flown >= frameLimit)
                break;
            if (command.verb == PLAYTEST_FRAMES) {
                int count = frameLimit > 0 ? std::min(command.number, frameLimit - flown) : command.number;
                frames(count);
                flown += count;
            } else {
                ASSERT_EQ(driver.run({command}, stdout, stderr), PLAYTEST_PASSED) << "line " << command.line;
            }
        }
        releaseKeys();
    }

    // From the game (through the pause menu) or the end screen.
    void backToMenu() {
        for (int attempt = 0; attempt < 3 && state() != "MENU"; attempt++) {
            if (state() == "BUY_ORVA") {
                tap(SDLK_RETURN);
            } else {
                tap(SDLK_ESCAPE);
                frames(5);
                tap(SDLK_m);
            }
            frames(60);
        }
        ASSERT_EQ(state(), "MENU");
    }

    // World 1 with the thrust held up: the ship hits the ceiling, explodes,
    // respawns, and does it again. The Lua heap of the level's interpreter
    // is sampled after each crash. Returns the number of crashes.
    int crashRepeatedly(int attempts) {
        const int deathsBefore = driver.deathCount();
        tap(SDLK_1);
        frames(120);
        EXPECT_EQ(state(), "GAME");
        for (int i = 0; i < attempts; i++) {
            driver.keyDown(SDLK_UP);
            frames(150);
            driver.keyUp(SDLK_UP);
            frames(250);
            if (ScriptRuntime* scripts = playingScripts())
                luaHeapSamples.push_back(scriptHeapBytesAfterCollection(scripts->host));
        }
        return driver.deathCount() - deathsBefore;
    }

    std::string state() const { return driver.stateField("state"); }

    int maxStackValues = 0;
    std::vector<std::size_t> luaHeapSamples;

private:
    ScriptRuntime* playingScripts() const {
        OrvaGame* game = OrvaGame::instance();
        return game && state() == "GAME" ? game->scripts.get() : nullptr;
    }

    void releaseKeys() {
        for (int sym : {SDLK_UP, SDLK_LEFT, SDLK_RIGHT, SDLK_DOWN, SDLK_SPACE})
            driver.keyUp(sym);
    }

    PlaytestDriver& driver;
};

TEST(DemoSoak, FlownForLongWithoutGrowingMemoryOrTheLuaStackOrHeap) {
    const int totalFrames = soakMinutes() * 60 * 60;
    const int frameLimit = flightFrameLimit();
    ScratchWorkingFolder folder(false);
    fs::copy(std::string(ORVA_SOURCE_DIR) + "/data", folder.path + "/data", fs::copy_options::recursive);
    PlaytestDriver driver(orvaStartup);
    // Parsed once the driver has started SDL, which names the keys.
    const std::vector<std::vector<PlaytestCommand>> flights = {demoFlight("earth"), demoFlight("mist"),
                                                               demoFlight("pinky")};
    DemoSoak soak(driver);

    std::vector<std::size_t> heapAtMenu;
    std::vector<std::size_t> luaHeapFirst, luaHeapLast;
    int rounds = 0;
    while ((driver.frameCount() < totalFrames || rounds < MIN_ROUNDS) && !HasFatalFailure()) {
        for (const std::vector<PlaytestCommand>& flight : flights) {
            soak.fly(flight, frameLimit);
            soak.backToMenu();
        }
        soak.luaHeapSamples.clear();
        EXPECT_GE(soak.crashRepeatedly(8), 6) << "the ship did not crash as planned";
        soak.backToMenu();
        if (!soak.luaHeapSamples.empty()) {
            luaHeapFirst.push_back(soak.luaHeapSamples.front());
            luaHeapLast.push_back(*std::max_element(soak.luaHeapSamples.begin(), soak.luaHeapSamples.end()));
        }
        heapAtMenu.push_back(allocatedBytes());
        rounds++;
        std::printf("round %d: %d frames, %d deaths, %zu bytes allocated, Lua heap %zu..%zu bytes\n", rounds,
                    driver.frameCount(), driver.deathCount(), heapAtMenu.back(),
                    luaHeapFirst.empty() ? 0 : luaHeapFirst.back(), luaHeapLast.empty() ? 0 : luaHeapLast.back());
        std::fflush(stdout);
    }
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(driver.frameCount(), totalFrames);

    // Nothing is left on the Lua stack between frames.
    EXPECT_EQ(soak.maxStackValues, 0);
    // Eight crashes and respawns in one level leave the Lua heap where the
    // first left it, give or take what one frame's garbage can hold.
    for (std::size_t i = 0; i < luaHeapFirst.size(); i++)
        EXPECT_LE(luaHeapLast[i], luaHeapFirst[i] + 16 * 1024) << "round " << i + 1;
    // The first round allocates what the program keeps for good (pictures,
    // sounds, glyphs, driver state); after it, rounds that do the same must
    // not add up. A leak of one actor, table or wall per frame would add
    // megabytes a round.
    if (heapAtMenu.size() >= 2) {
        std::size_t settled = heapAtMenu[1];
        for (std::size_t i = 2; i < heapAtMenu.size(); i++)
            EXPECT_LE(heapAtMenu[i], settled + 512 * 1024) << "round " << i + 1;
    }
    // Closes audio and video as the program does when it quits.
    shutdownShell();
}

} // namespace
