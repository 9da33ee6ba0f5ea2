// The whole program from its start-up: the main menu, its three start levels,
// the pause menu's way back, the end-of-demo screen, missing sounds, and the
// game's saves next to files it could not read.
// Each test builds a small world in a scratch folder that borrows the
// program's own pictures and font.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bx_file.h"
#include "playtest_runner.h"
#include "required_content.h"
#include "scratch_folder.h"
#include "world_catalog.h"

namespace {

// A level with a large playfield and one wall, so every start position is inside.
morlin::Level openLevel(const std::string& tag) {
    morlin::Level level;
    level.tag = tag;
    level.areaTopLeft = Vec2(-2000, -2000);
    level.areaBottomRight = Vec2(6000, 6000);
    level.frame.addWall(morlin::Wall(-500, 900, 2500, 900, 200, 120, 255, 255, morlin::LINE_SOLID));
    return level;
}

class StartupPlaytest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeFolderWithProgramMedia();
        ASSERT_NE(folder, "");
    }
    void TearDown() override { removeTree(folder); }

    // The program's sounds and music, which a test may leave out.
    void shareAudio() {
        std::string source = std::string(ORVA_SOURCE_DIR) + "/data/audio";
        ASSERT_EQ(symlink(source.c_str(), (folder + "/data/audio").c_str()), 0);
    }

    // The menu's background level, its three start levels and a ship; the
    // third start level ends the demo as soon as the ship is in it. `extra`
    // adds to the world before it is written.
    void writeWorld(const std::function<void(morlin::WorldCatalog&)>& extra = nullptr) {
        morlin::WorldCatalog world;
        world.models[0].tag = morlin::SHIP_MODEL;
        world.models[0].frames[0].addWall(morlin::Wall(-8, -6, 10, 0, 255, 255, 255, 255, morlin::LINE_SOLID));
        world.models[0].frames[0].addWall(morlin::Wall(10, 0, -8, 6, 255, 255, 255, 255, morlin::LINE_SOLID));
        world.levels.clear();
        world.levels.push_back(openLevel(morlin::MENU_BACKGROUND_LEVEL));
        for (const morlin::MenuStart& start : morlin::MENU_STARTS)
            world.levels.push_back(openLevel(start.level));
        morlin::EventZone end;
        end.bounds = bxRectangle(500, 20, 40, 40); // around the third start position (521, 40)
        end.code = "fade_to_menu()";
        world.levels.back().events.push_back(end);
        if (extra)
            extra(world);
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        bool exported(world.exportFileSet());
        ASSERT_EQ(chdir(here), 0);
        ASSERT_TRUE(exported);
    }

    PlaytestRun play(const std::string& script) { return runPlaytestIn(script, folder, ""); }

    std::string read(const std::string& relative) const {
        std::string bytes;
        EXPECT_TRUE(readWholeFile(folder + "/" + relative, bytes)) << relative;
        return bytes;
    }

    void write(const std::string& relative, const std::string& bytes) {
        std::string error;
        ASSERT_TRUE(makeDirectory(parentFolder(folder + "/" + relative)));
        ASSERT_TRUE(writeFileDurably(folder + "/" + relative, bytes, error)) << error;
    }

    // The world on disk, loaded as the next start would; false if incomplete.
    bool loadSaved(morlin::WorldCatalog& world) {
        char here[4096];
        EXPECT_NE(getcwd(here, sizeof here), nullptr);
        EXPECT_EQ(chdir(folder.c_str()), 0);
        bool complete(world.loadWorld());
        EXPECT_EQ(chdir(here), 0);
        return complete;
    }

    std::string folder;
};

TEST_F(StartupPlaytest, EachChoiceStartsItsLevelOnReleaseAtTheMenusPosition) {
    shareAudio();
    writeWorld();
    for (const morlin::MenuStart& start : morlin::MENU_STARTS) {
        std::string key(1, start.key);
        char position[128];
        std::snprintf(position, sizeof position, "expect x %.2f\nexpect y %.2f\n", start.x, start.y);
        PlaytestRun run = play("frames 5\nexpect state MENU\n"
                               "down " + key + "\nframes 3\nexpect state MENU\n"
                               "up " + key + "\nframes 3\nexpect state GAME\n"
                               "expect level " + start.level + "\n" + position +
                               // A player who never pressed Shift+E has no editor keys.
                               "tap f1\nframes 2\nexpect state GAME\n");
        EXPECT_EQ(run.status, 0) << start.level << "\n" << run.err;
    }
}

TEST_F(StartupPlaytest, PauseResumesWithEnterOrEscapeOrReturnsToTheMenuAndChoosingAgainRestarts) {
    shareAudio();
    writeWorld();
    PlaytestRun run = play("frames 3\ntap 1\nframes 3\nexpect state GAME\n"
                           "tap escape\nframes 2\nexpect overlay pause\n"
                           "tap return\nframes 2\nexpect overlay none\n"
                           // Escape opens it and, pressed again, closes it.
                           "tap escape\nframes 2\nexpect overlay pause\n"
                           "tap escape\nframes 2\nexpect overlay none\nframes 3\nexpect overlay none\n"
                           "down up\nframes 40\nup up\nframes 2\nstate\n"
                           "tap escape\nframes 2\ntap m\nframes 2\nexpect state MENU\nexpect overlay none\n"
                           "tap 1\nframes 3\nexpect state GAME\nexpect x 510.00\nexpect y 350.00\n");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_NE(run.states[0].at("x") + "," + run.states[0].at("y"), "510.00,350.00") << "the ship flew before the pause";
}

// Shift+E from the menu opens the level editor; its "Test" button, and F1 in
// the modeler, lead to the game, which starts afresh at the start position.
TEST_F(StartupPlaytest, EditorsLeadBackIntoARestartedGame) {
    shareAudio();
    writeWorld();
    const std::string flyAwayAndLeave = "tap 1\nframes 3\ndown up\nframes 30\nup up\nframes 2\nstate\n"
                                        "tap escape\nframes 2\ntap m\nframes 2\nexpect state MENU\n";
    const std::string openEditor = "down left shift\ndown e\nframes 2\nup e\nup left shift\nframes 3\n"
                                   "expect state EDIT\n";
    const std::string restarted = "expect state GAME\nexpect x 510.00\nexpect y 350.00\n";
    PlaytestRun run = play(flyAwayAndLeave + openEditor +
                           // The panel's second row is "Test".
                           "mouse 320 68\nframes 1\nclick left\nframes 3\n" + restarted + flyAwayAndLeave +
                           openEditor + "tap f1\nframes 3\nexpect state MODELER\ntap f1\nframes 3\n" + restarted);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_NE(run.states[0].at("y"), "350.00") << "the ship flew before leaving";
}

TEST_F(StartupPlaytest, FadeToMenuEndsOnTheEndScreenAndReturnGoesBackOnRelease) {
    shareAudio();
    writeWorld();
    PlaytestRun run = play("tap 3\nframes 400\nexpect state BUY_ORVA\n"
                           "down return\nframes 5\nexpect state BUY_ORVA\n"
                           "up return\nframes 2\nexpect state MENU\n");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

TEST_F(StartupPlaytest, MissingSoundsAndMusicDoNotStopTheStart) {
    writeWorld();
    PlaytestRun run = play("frames 5\nexpect state MENU\ntap 2\nframes 3\nexpect state GAME\n");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* line : {"orva: missing sound data/audio/se/fuel.wav\n",
                             "orva: missing sound data/audio/bgm/slow_burn.wav\n",
                             "orva: missing sound data/audio/bgm/b_c6.ogg\n"})
        EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
}

// A missing picture is named, with every other missing file, and the start
// stops with a line that says why instead of at the first drawing of it.
TEST_F(StartupPlaytest, AMissingPictureIsNamedAndStopsTheStart) {
    writeWorld();
    const std::string imgs = folder + "/data/imgs";
    ASSERT_EQ(unlink(imgs.c_str()), 0);
    ASSERT_TRUE(makeDirectory(imgs));
    const std::string source = std::string(ORVA_SOURCE_DIR) + "/data/imgs/";
    for (const char* picture : {"orva_font.png", "buy_orva.png"})
        ASSERT_EQ(symlink((source + picture).c_str(), (imgs + "/" + picture).c_str()), 0);
    PlaytestRun run = play("frames 5\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("orva: missing picture data/imgs/light_blur.png\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("orva: missing sound data/audio/se/dying.wav\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("orva: cannot start without its pictures"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("check"), std::string::npos) << run.err;
}

const char* const BROKEN_MODEL = "tag: typo\nframes: []\nloop: ture\n";
const char* const BROKEN_LEVEL = "tag: broken\ngravity: maybe\n";
const char* const OPEN_EDITOR = "frames 3\ndown left shift\ndown e\nframes 2\nup e\nup left shift\nframes 3\n"
                                "expect state EDIT\n";

// Every save the game makes (choosing a world in the menu, Ctrl+S and Alt+S in
// the editor) keeps the bytes of a model and a level file that did not read,
// saves the rest, and the next start loads what was saved.
TEST_F(StartupPlaytest, GameSavesKeepFilesThatDidNotRead) {
    struct Case {
        const char* name;
        std::string script;
        bool bundle; // the save writes the bundle, else the file set
    };
    // The modifier goes down a frame before the key, as a hand does it.
    const Case cases[] = {
        {"menu choice", "frames 3\ntap 1\nframes 3\nexpect state GAME\n", true},
        {"Ctrl+S", std::string(OPEN_EDITOR) + "down left ctrl\nframes 1\ntap s\nup left ctrl\nframes 2\n", true},
        {"Alt+S", std::string(OPEN_EDITOR) + "down left alt\nframes 1\ntap s\nup left alt\nframes 2\n", false},
    };
    shareAudio();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeTree(folder + "/data/unreadable");
        removeFile(folder + "/data/WORKING.qzb");
        writeWorld();
        write("data/models/typo.qzm", BROKEN_MODEL);
        write("data/levels/broken.qzl", BROKEN_LEVEL);
        PlaytestRun run = play(c.script);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_NE(run.err.find("kept as data/unreadable/levels/broken.qzl"), std::string::npos) << run.err;

        EXPECT_EQ(read("data/unreadable/models/typo.qzm"), BROKEN_MODEL);
        EXPECT_EQ(read("data/unreadable/levels/broken.qzl"), BROKEN_LEVEL);
        EXPECT_EQ(fileExists(folder + "/data/WORKING.qzb"), c.bundle);
        morlin::WorldCatalog saved;
        EXPECT_TRUE(loadSaved(saved));
        EXPECT_NE(saved.findLevel(morlin::MENU_BACKGROUND_LEVEL), nullptr);
        EXPECT_EQ(saved.levels.size(), 1 + std::size(morlin::MENU_STARTS));
        EXPECT_EQ(saved.saveCount, 1);
    }
}

// A level file edited and a level file added while the game sits at the menu
// (by an editor, by git pull) survive the save that choosing a world makes:
// each is kept aside with its bytes, and standard error says which. The
// playtest shows it has loaded by a frame grab and waits, its clock standing
// still, until the test has changed the files.
TEST_F(StartupPlaytest, FilesChangedWhileAtTheMenuSurviveChoosingAWorld) {
    shareAudio();
    writeWorld();
    const std::string editedName = std::string("data/levels/") + morlin::MENU_STARTS[1].level + ".qzl";
    const std::string edited = read(editedName) + "# a comment from an editor\n";
    const std::string added = read(std::string("data/levels/") + morlin::MENU_STARTS[2].level + ".qzl");
    const std::string loaded = folder + "/loaded.png", go = folder + "/go";
    std::atomic<bool> finished{false};
    PlaytestRun run;
    std::thread game([&] {
        run = play("frames 3\nexpect state MENU\nshot " + loaded + "\nwait " + go +
                   "\ntap 1\nframes 3\nexpect state GAME\n");
        finished = true;
    });
    while (!fileExists(loaded) && !finished)
        usleep(10000);
    write(editedName, edited);
    write("data/levels/pulled.qzl", added);
    write("go", "");
    game.join();
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(read("data/unreadable/levels/" + editedName.substr(12)), edited);
    EXPECT_EQ(read("data/unreadable/levels/pulled.qzl"), added);
    EXPECT_NE(run.err.find(editedName + ": changed on disk after the world was loaded; kept as data/unreadable/"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("data/levels/pulled.qzl: appeared after the world was loaded; kept as data/unreadable/"),
              std::string::npos)
        << run.err;
    morlin::WorldCatalog saved;
    EXPECT_TRUE(loadSaved(saved)) << "the saved world is complete";
    EXPECT_EQ(saved.levels.size(), 1 + std::size(morlin::MENU_STARTS));
}

// A bundle that does not read is kept aside before choosing a world saves a
// new one.
TEST_F(StartupPlaytest, ChoosingAWorldKeepsADamagedBundleAside) {
    shareAudio();
    const std::string damaged = std::string("\x02\x05\x00\x00\x00", 5) + "truncated";
    write("data/WORKING.qzb", damaged);
    PlaytestRun run = play("frames 3\nexpect state MENU\ntap 1\nframes 3\n");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(read("data/unreadable/WORKING.qzb"), damaged);
    morlin::WorldCatalog saved;
    EXPECT_TRUE(loadSaved(saved)) << "the new bundle is complete";
}

// Before any beacon, a crash brings the ship back to the level's start
// position and heading. The fixture's levels have no beacon: the ship backs
// down into the floor at y 900 from the first start position (510, 350).
TEST_F(StartupPlaytest, ACrashBeforeAnyBeaconRespawnsAtTheLevelsStart) {
    shareAudio();
    writeWorld();
    PlaytestRun run = play("frames 3\ntap 1\nframes 3\nexpect state GAME\ndown down\n" + framesWithStates(700));
    ASSERT_EQ(run.status, 0) << run.err;
    size_t crash = run.firstState("alive", "0");
    size_t respawn = crash ? run.firstState("alive", "1", crash) : 0;
    ASSERT_GT(crash, 0u) << "the ship never crashed";
    EXPECT_GT(run.number(crash - 1, "y"), 850) << "it crashed on the floor";
    ASSERT_GT(respawn, 0u) << "the ship never came back";
    EXPECT_EQ(run.states[respawn]["level"], morlin::MENU_STARTS[0].level);
    EXPECT_EQ(run.states[respawn]["x"], "510.00");
    EXPECT_EQ(run.states[respawn]["y"], "350.00");
    EXPECT_EQ(run.states[respawn]["rot"], "-90.00") << "nose up, as the level began";
}

// What a program started on a pseudo-terminal wrote there, and how it ended.
struct TerminalRun {
    int status = -1;  // exit status, -1 if it did not exit by itself
    std::string output;
};

// Runs `program` with `arguments` in `folder` on a new pseudo-terminal, with
// HOME in the folder and neither DISPLAY nor WAYLAND_DISPLAY set. A program
// still running after a generous time is killed and reported as not exited.
TerminalRun runOnTerminalWithoutDisplay(const std::string& folder, const std::string& program,
                                        const std::vector<std::string>& arguments) {
    TerminalRun run;
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return run;
    const std::string slaveName = ptsname(master);
    // Held open here too, so that what the program wrote can still be read
    // after it has exited and closed its side.
    int heldSlave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    pid_t child = fork();
    if (child == 0) {
        setsid();
        close(heldSlave);
        int slave = open(slaveName.c_str(), O_RDWR);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("HOME", (folder + "/home").c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // Read until the program has exited and the terminal has nothing more.
    int status = 0;
    bool exited = false;
    for (int round = 0; round < 600 && !exited; round++) {
        pollfd ready{master, POLLIN, 0};
        char buffer[4096];
        ssize_t n = poll(&ready, 1, 50) > 0 ? read(master, buffer, sizeof buffer) : 0;
        if (n > 0)
            run.output.append(buffer, static_cast<size_t>(n));
        else
            usleep(50000); // the terminal is closed or quiet: wait for the exit
        exited = waitpid(child, &status, WNOHANG) == child;
    }
    if (!exited) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    } else if (WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    pollfd ready{master, POLLIN, 0};
    char buffer[4096];
    ssize_t n;
    while (poll(&ready, 1, 200) > 0 && (n = read(master, buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<size_t>(n));
    close(heldSlave);
    close(master);
    return run;
}

// Without a display the programs say so and stop at once: they never start a
// text-terminal video driver (which switches the terminal's screen, hides
// its cursor and asks for mouse reports), and never fill the player's
// folder first.
TEST_F(StartupPlaytest, WithoutADisplayTheProgramsSaySoAndLeaveTheTerminalAlone) {
    ASSERT_TRUE(makeDirectory(folder + "/home"));
    ASSERT_TRUE(makeDirectory(folder + "/empty"));
    const std::string script = folder + "/script.txt";
    std::string error;
    ASSERT_TRUE(writeFileDurably(script, "frames 1\n", error)) << error;
    const struct {
        const char* program;
        std::vector<std::string> arguments;
    } cases[] = {{"orva", {}}, {"orva", {"--window"}}, {"orva-playtest", {script}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        TerminalRun run =
            runOnTerminalWithoutDisplay(folder + "/empty", std::string(ORVA_BINARY_DIR) + "/" + c.program, c.arguments);
        EXPECT_EQ(run.status, 1) << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find("DISPLAY"), std::string::npos) << run.output.substr(0, 2000);
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "a terminal control sequence was written";
        EXPECT_LT(run.output.size(), 400u) << "one line, not a flood";
        EXPECT_FALSE(fileExists(folder + "/home/.local/share/orva")) << "the player's folder was filled";
    }
}

// A world from a stranger, played from the menu: each model or zone tries a
// way out of the sandbox or past its limits. Each attempt ends in a script
// error naming its origin, no file appears, and the game goes on: a last
// actor moves the ship one pixel every frame.
TEST_F(StartupPlaytest, AStrangersWorldCannotReachOutOrStallTheGame) {
    struct Escape {
        const char* name;      // model tag, or zone tag for zone code
        const char* function;  // "init" or "update" of a model, "" for a zone
        const char* code;      // MARKER is a file the attempt must not make
        const char* error;     // part of its error line
    };
    const std::vector<Escape> escapes = {
        {"io_open", "init", "io.open('MARKER', 'w'):write('x')", "attempt to index global 'io' (a nil value)"},
        {"os_execute", "init", "os.execute('touch MARKER')", "attempt to call field 'execute' (a nil value)"},
        {"io_popen", "init", "local id = io.popen('id'):read('*a')", "attempt to index global 'io'"},
        {"os_getenv", "init", "assert(os.getenv('HOME'))", "attempt to call field 'getenv'"},
        {"dump", "init", "loadstring(string.dump(function() end))()", "attempt to call field 'dump'"},
        {"bytecode", "init", "assert(loadstring('\\27Lua\\81\\0\\1\\4\\8\\4\\8\\0'))()",
         "precompiled code is not accepted"},
        {"loadlib", "init", "package.loadlib('libc.so.6', 'system')('touch MARKER')", "attempt to index global 'package'"},
        {"require", "init", "local ok, e = pcall(require, 'io') assert(ok, e)", "attempt to call a nil value"},
        {"getfenv_0", "init", "getfenv(0).io.open('MARKER', 'w')", "attempt to index field 'io' (a nil value)"},
        {"getfenv_print", "init", "getfenv(print).os.execute('touch MARKER')", "attempt to call field 'execute'"},
        {"setfenv_0", "init", "setfenv(0, setmetatable({}, {__index = _G}))", "setfenv cannot replace the globals"},
        {"g_route", "init", "_G['i' .. 'o'].open('MARKER', 'w')", "(a nil value)"},
        {"string_meta", "init", "getmetatable('').__index.dump(print)", "attempt to index a boolean value"},
        {"co_wrap", "init", "coroutine.wrap(os.execute)('touch MARKER')", "bad argument #1 to 'wrap'"},
        {"huge_rep", "init", "game.kept = string.rep('x', 1e8)", "longer than 16 MB"},
        {"memory", "init", "local t = {} for i = 1, 1e8 do t[i] = i .. '' end", "not enough memory"},
        {"sethook", "update", "pcall(function() debug.sethook() end) while true do end", "script took too long"},
        {"pattern", "update", "string.find(string.rep('a', 3000), string.rep('a-', 8) .. 'b')",
         "script took too long (in string.find)"},
        {"rep_loop", "update", "while true do string.rep('x', 1000000) end", "script took too long (in string.rep)"},
        {"zone_io", "", "io.open('MARKER', 'w'):write('x')", "attempt to index global 'io'"},
        {"zone_setfenv", "", "setfenv(1, getfenv(print)) os.execute('touch MARKER')", "attempt to call field 'execute'"},
    };
    const morlin::MenuStart& start = morlin::MENU_STARTS[0];
    writeWorld([&](morlin::WorldCatalog& world) {
        morlin::Level& level = *std::find_if(world.levels.begin(), world.levels.end(),
                                             [&](const morlin::Level& l) { return l.tag == start.level; });
        // A model whose `function` runs `code`, and its actor, far from the ship.
        auto addActorOf = [&](const std::string& tag, const std::string& function, const std::string& code) {
            morlin::Model model;
            model.tag = tag;
            model.code.clear();
            for (const char* name : {"init", "update", "frame", "collision"})
                model.code += std::string(name) + " = function(this) " + (function == name ? code : "") + " end,\n";
            model.killOnCollision = false;
            world.models.push_back(model);
            level.actors.emplace_back();
            level.actors.back().modelTag = tag;
            level.actors.back().position = Vec2(start.x - 400, start.y + 300);
        };
        for (const Escape& escape : escapes) {
            std::string code = escape.code;
            size_t marker = code.find("MARKER");
            if (marker != std::string::npos)
                code.replace(marker, 6, folder + "/escaped_" + escape.name);
            if (*escape.function == '\0') {
                morlin::EventZone zone;
                zone.tag = escape.name;
                zone.bounds = bxRectangle(start.x - 20, start.y - 20, 40, 40);
                zone.code = code;
                level.events.push_back(zone);
                continue;
            }
            addActorOf(escape.name, escape.function, code);
        }
        addActorOf("heartbeat", "update", "player_x(player_x() + 1)");
    });
    PlaytestRun run = play("frames 5\ndown 1\nframes 3\nup 1\nframes 3\nexpect state GAME\n"
                           "frames 10\nstate\n" + framesWithStates(20));
    EXPECT_EQ(run.status, 0) << run.err;
    for (const Escape& escape : escapes) {
        // A zone is named with its level and its place.
        std::string origin = *escape.function ? "model " + std::string(escape.name) + ", " + escape.function + ": "
                                              : "level " + std::string(start.level) + ", zone " + escape.name + " at ";
        std::string prefix = "script error: " + origin;
        size_t line = run.err.find(prefix);
        ASSERT_NE(line, std::string::npos) << origin << "\n" << run.err;
        std::string text = run.err.substr(line, run.err.find('\n', line) - line);
        EXPECT_NE(text.find(escape.error), std::string::npos) << text;
        EXPECT_EQ(run.err.find(prefix, line + 1), std::string::npos) << "reported more than once: " << origin;
        EXPECT_FALSE(fileExists(folder + "/escaped_" + escape.name)) << escape.name;
    }
    // The game steps by the clock, one step per frame give or take one.
    ASSERT_EQ(run.states.size(), 21u) << run.out;
    EXPECT_EQ(run.states[20]["state"], "GAME");
    EXPECT_EQ(run.states[20]["alive"], "1");
    EXPECT_NEAR(run.number(20, "x") - run.number(0, "x"), 20, 1) << "steps went by without the heartbeat";
}

} // namespace
