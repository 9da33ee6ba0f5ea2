// What a level author does with the whole program: the start position saved
// as it was loaded, `check` on the start, the end of the demo under --game.
// Each test writes a small world into a scratch folder that borrows the
// program's pictures and font.
#include <gtest/gtest.h>

#include <unistd.h>

#include "bx_file.h"
#include "code_snippets.h"
#include "playtest_runner.h"
#include "required_content.h"
#include "scratch_folder.h"
#include "tool_run.h"
#include "world_catalog.h"

namespace {

// The ship, and one level "cave" whose playfield runs from (0, 0) to
// (1000, 800), with a floor at y = 700; the world starts in it at (510, 350).
morlin::WorldCatalog caveWorld() {
    morlin::WorldCatalog world;
    world.models[0].tag = morlin::SHIP_MODEL;
    world.models[0].frames[0].addWall(morlin::Wall(-8, -6, 10, 0, 255, 255, 255, 255, morlin::LINE_SOLID));
    world.models[0].frames[0].addWall(morlin::Wall(10, 0, -8, 6, 255, 255, 255, 255, morlin::LINE_SOLID));
    morlin::Level& cave = world.levels[0];
    cave.tag = "cave";
    cave.areaTopLeft = Vec2(0, 0);
    cave.areaBottomRight = Vec2(1000, 800);
    cave.frame.addWall(morlin::Wall(0, 700, 1000, 700, 200, 120, 255, 255, morlin::LINE_SOLID));
    world.startLevel = "cave";
    world.startPosition = Vec2(510, 350);
    return world;
}

class LevelAuthorTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeFolderWithProgramMedia();
        ASSERT_NE(folder, "");
    }
    void TearDown() override { removeTree(folder); }

    void save(morlin::WorldCatalog world) {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        bool exported(world.exportFileSet());
        ASSERT_EQ(chdir(here), 0);
        ASSERT_TRUE(exported);
    }

    // The world on disk, loaded as the next start would.
    morlin::WorldCatalog loadSaved() {
        char here[4096];
        EXPECT_NE(getcwd(here, sizeof here), nullptr);
        EXPECT_EQ(chdir(folder.c_str()), 0);
        morlin::WorldCatalog world;
        world.loadWorld();
        EXPECT_EQ(chdir(here), 0);
        return world;
    }

    ToolRun check() { return runTool(std::string(ORVA_BINARY_DIR) + "/orva-world -C " + folder + " check"); }

    std::string folder;
};

const char* const OPEN_EDITOR = "down left shift\ndown e\nframes 2\nup e\nup left shift\nframes 2\n"
                                "expect state EDIT\n";
// Alt counts from the frame after it went down, as SDL reports it.
const char* const EXPORT = "down left alt\nframes 1\ndown s\nframes 2\nup s\nup left alt\nframes 2\n";

// The menu once set the start's x to 0 as it opened: the editor showed the
// marker at the left edge, Alt+S wrote it and F1 started outside the cave.
TEST_F(LevelAuthorTest, TheLoadedStartPositionSurvivesTheMenuTheEditorAndAnExport) {
    save(caveWorld());
    PlaytestRun run = runPlaytestIn(std::string("frames 5\nexpect state MENU\n") + OPEN_EDITOR + EXPORT +
                                        "tap f1\nframes 2\nexpect state MODELER\ntap f1\nframes 3\n"
                                        "expect state GAME\nexpect level cave\nexpect x 510\nexpect y 350\n",
                                    folder, "");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    morlin::WorldCatalog saved = loadSaved();
    EXPECT_EQ(saved.startLevel, "cave");
    EXPECT_FLOAT_EQ(saved.startPosition.x, 510);
    EXPECT_FLOAT_EQ(saved.startPosition.y, 350);
}

TEST_F(LevelAuthorTest, CheckNamesAStartOutsideItsLevelsPlayfieldOrAMissingStartLevel) {
    struct Case {
        const char* name;
        const char* level;
        Vec2 start;
        const char* problem; // "" when the start is fine
    };
    const Case cases[] = {
        {"inside", "cave", Vec2(510, 350), ""},
        {"on the playfield's corner", "cave", Vec2(1000, 800), ""},
        {"right of it", "cave", Vec2(1200, 350),
         "data/WORKING.qzt: start position (1200, 350) lies outside the playfield of level cave, from (0, 0) to "
         "(1000, 800)"},
        {"above it", "cave", Vec2(510, -1), "start position (510, -1) lies outside the playfield of level cave"},
        {"no such level", "gone", Vec2(510, 350), "data/WORKING.qzt: start level gone does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        morlin::WorldCatalog world = caveWorld();
        world.startLevel = c.level;
        world.startPosition = c.start;
        save(world);
        ToolRun run = check();
        if (c.problem[0] == '\0') {
            EXPECT_EQ(run.err.find("data/WORKING.qzt"), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
        }
    }
}

// --game registers no menu, and the end fade once stayed black for good.
TEST_F(LevelAuthorTest, FadeToMenuUnderGameReachesTheClosingScreen) {
    morlin::WorldCatalog world = caveWorld();
    morlin::EventZone end;
    end.bounds = bxRectangle(480, 320, 60, 60);
    end.code = "fade_to_menu()";
    world.levels[0].events.push_back(end);
    save(world);
    PlaytestRun run = runPlaytestIn("frames 60\nexpect state GAME\nframes 100\nexpect state BUY_ORVA\n", folder,
                                    "--game");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

// F5 in the level editor plays the level from the pointer; F1 goes back, and
// the world's own start is left as it was.
TEST_F(LevelAuthorTest, PlayFromHerePutsTheShipAtThePointerAndKeepsTheWorldsStart) {
    save(caveWorld());
    PlaytestRun run = runPlaytestIn(std::string("frames 3\n") + OPEN_EDITOR +
                                        "mouse 300 200\nframes 2\ntap f5\nframes 2\n"
                                        "expect state GAME\nexpect level cave\nexpect x 300\nexpect y 200\n"
                                        "tap f1\nframes 2\nexpect state EDIT\n"
                                        "tap f1\nframes 2\ntap f1\nframes 2\nexpect state GAME\n"
                                        "expect x 510\nexpect y 350\n" + EXPORT,
                                    folder, "");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    morlin::WorldCatalog saved = loadSaved();
    EXPECT_FLOAT_EQ(saved.startPosition.x, 510);
    EXPECT_FLOAT_EQ(saved.startPosition.y, 350);
}

// Ctrl+T over a zone opens its tag; the name typed there is saved, shown by
// the script errors of its code with its level and place.
TEST_F(LevelAuthorTest, ANamedZonesErrorNamesItWithItsLevelAndPlace) {
    morlin::WorldCatalog world = caveWorld();
    morlin::EventZone zone;
    zone.tag = "z1";
    zone.bounds = bxRectangle(280, 180, 60, 40);
    zone.code = "error('the door is stuck')";
    world.levels[0].events.push_back(zone);
    save(world);
    PlaytestRun run = runPlaytestIn(std::string("frames 3\n") + OPEN_EDITOR +
                                        "mouse 300 200\nframes 2\n"
                                        "down left ctrl\ntap t\nup left ctrl\nframes 3\nexpect overlay code\n"
                                        "tap backspace\ntap backspace\ntap d\ntap o\ntap o\ntap r\n"
                                        "down left ctrl\ntap a\nup left ctrl\nframes 3\nexpect overlay none\n" +
                                        EXPORT + "tap f5\nframes 5\nexpect state GAME\n",
                                    folder, "");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.err.find("script error: level cave, zone door at 280, 180: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the door is stuck"), std::string::npos) << run.err;
    morlin::WorldCatalog saved = loadSaved();
    ASSERT_EQ(saved.levels.size(), 1u);
    ASSERT_EQ(saved.levels[0].events.size(), 1u);
    EXPECT_EQ(saved.levels[0].events[0].tag, "door");
}

// A world `check` passes: the cave is the menu's first start level, the
// other two exist, and so do the models the game spawns.
morlin::WorldCatalog completeWorld() {
    morlin::WorldCatalog world = caveWorld();
    world.levels[0].tag = morlin::MENU_STARTS[0].level;
    world.startLevel = world.levels[0].tag;
    for (size_t i = 1; i < sizeof morlin::MENU_STARTS / sizeof morlin::MENU_STARTS[0]; i++) {
        morlin::Level level;
        level.tag = morlin::MENU_STARTS[i].level;
        level.receivers.push_back(morlin::Receiver(1, Vec2(100, 100)));
        world.levels.push_back(level);
    }
    for (const char* tag : morlin::REQUIRED_MODELS) {
        if (world.findModel(tag))
            continue;
        world.models.emplace_back();
        world.models.back().tag = tag;
        world.models.back().runCode = false;
    }
    return world;
}

// Every ready-made code, its names filled with the examples, in the world
// where it belongs: zone code in a zone round the start, model code in a
// model with an actor near the start, next to the actors its names need.
TEST_F(LevelAuthorTest, EveryReadyMadeCodePassesCheckAndRunsInALevel) {
    for (const CodeSnippet& snippet : codeSnippets()) {
        SCOPED_TRACE(snippet.title);
        morlin::WorldCatalog world = completeWorld();
        morlin::Level& cave = world.levels[0];
        const std::string code = fillSnippet(snippet, snippet.names);
        EXPECT_EQ(code.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << code;
        for (const auto& name : snippet.names) {
            if (name.first.find("MODEL") == std::string::npos)
                continue;
            world.models.emplace_back();
            world.models.back().tag = name.second;
            world.models.back().runCode = false;
            cave.actors.push_back(morlin::Actor(world.models, name.second));
            cave.actors.back().position = Vec2(700, 300);
        }
        if (snippet.kind == "zone code") {
            morlin::EventZone zone;
            zone.tag = "snippet";
            zone.bounds = bxRectangle(480, 320, 60, 60);
            zone.code = code;
            cave.events.push_back(zone);
        } else {
            world.models.emplace_back();
            world.models.back().tag = "snippet";
            world.models.back().code = code;
            world.models.back().killOnCollision = false;
            cave.actors.push_back(morlin::Actor(world.models, "snippet"));
            cave.actors.back().position = Vec2(300, 300);
        }
        world.relinkAllActors();
        save(world);
        ToolRun checked = check();
        EXPECT_EQ(checked.status, 0) << checked.err;
        EXPECT_EQ(checked.err, "");
        PlaytestRun run = runPlaytestIn("frames 120\nstate\n", folder, "--game");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("script error"), std::string::npos) << run.err;
        // A sound the --game start has not loaded is named on standard
        // output without a line break, so the state line is searched for.
        EXPECT_NE(run.out.find("state=GAME"), std::string::npos) << run.out;
        if (snippet.title == "teleport to a receiver") {
            EXPECT_NE(run.out.find("level=mist_01"), std::string::npos) << run.out;
        }
        removeTree(folder + "/data/levels");
        removeTree(folder + "/data/models");
    }
}

} // namespace

namespace {

// The playtest lines that type `text` on a US keyboard, as an author would.
std::string typing(const std::string& text) {
    static const std::string shifted = "_()\"<>:";
    static const std::string unshifted = "-90',.;";
    std::string script;
    for (char c : text) {
        size_t shift = shifted.find(c);
        if (c == ' ')
            script += "tap space\n";
        else if (c == '\n')
            script += "tap return\n";
        else if (shift != std::string::npos)
            script += "down left shift\ntap " + std::string(1, unshifted[shift]) + "\nup left shift\n";
        else
            script += "tap " + std::string(1, c) + "\n";
    }
    return script;
}

// Holding `keys` (SDL names, held in order), a left click from one window
// point to another; the release places.
std::string dragWith(const std::vector<std::string>& keys, int x1, int y1, int x2, int y2) {
    std::string script;
    for (const std::string& key : keys)
        script += "down " + key + "\nframes 1\n";
    script += "mouse " + std::to_string(x1) + " " + std::to_string(y1) + "\nframes 1\npress left\nframes 1\n";
    script += "mouse " + std::to_string(x2) + " " + std::to_string(y2) + "\nframes 1\nrelease left\nframes 1\n";
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        script += "up " + *key + "\n";
    return script + "frames 1\n";
}

// Key 6, the random tag deleted with Backspace, the name typed, Ctrl+A.
std::string rename(const std::string& name) {
    std::string script = "tap 6\nframes 2\n";
    for (int i = 0; i < 30; i++)
        script += "tap backspace\n";
    return script + typing(name) + "down left ctrl\ntap a\nup left ctrl\nframes 2\n";
}

const char* const CTRL_N = "down left ctrl\ntap n\nup left ctrl\nframes 2\n";

// The tutorial's key steps, from a folder with no world: the three levels
// named, walls drawn, the start marked, a model named fuel_cell and placed,
// a zone with code, everything exported; `check` then finds only the models
// the game spawns missing.
TEST_F(LevelAuthorTest, TheTutorialsKeyStepsFromAnEmptyFolderMakeAWorldThatChecks) {
    const std::string script = std::string("frames 3\n") + OPEN_EDITOR + rename("earth_caves_01") + CTRL_N +
                               rename("mist_01") + CTRL_N + rename("pinky_mines_1") +
                               "down left shift\ntap ,\ntap ,\nup left shift\nframes 2\n" +
                               // A tunnel's ceiling and floor, and the start between them.
                               dragWith({"q"}, 100, 150, 500, 150) + dragWith({"q"}, 100, 350, 500, 350) +
                               dragWith({"left ctrl", "p"}, 300, 250, 300, 250) +
                               // The fuel cell's model, then one placed in the tunnel.
                               "tap f1\nframes 2\nexpect state MODELER\n" + rename("fuel_cell") +
                               "tap f2\nframes 2\nexpect state EDIT\n" + dragWith({"a"}, 200, 200, 200, 200) +
                               // A zone and its code.
                               dragWith({"c"}, 350, 180, 450, 320) + dragWith({"left ctrl", "c"}, 350, 180, 350, 180) +
                               "frames 2\nexpect overlay code\n" + typing("\nplayer_fuel(player_max_fuel())\n") +
                               "down left ctrl\ntap a\nup left ctrl\nframes 2\nexpect overlay none\n" + EXPORT;
    PlaytestRun run = runPlaytestIn(script, folder, "");
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    morlin::WorldCatalog saved = loadSaved();
    ASSERT_EQ(saved.levels.size(), 3u);
    EXPECT_EQ(saved.levels[0].tag, "earth_caves_01");
    EXPECT_EQ(saved.levels[1].tag, "mist_01");
    EXPECT_EQ(saved.levels[2].tag, "pinky_mines_1");
    const morlin::Level& cave = saved.levels[0];
    ASSERT_EQ(cave.frame.walls.size(), 2u);
    EXPECT_FLOAT_EQ(cave.frame.walls[1].y, 350);
    ASSERT_EQ(cave.actors.size(), 1u);
    EXPECT_EQ(cave.actors[0].modelTag, "fuel_cell");
    EXPECT_FLOAT_EQ(cave.actors[0].position.x, 200);
    ASSERT_EQ(cave.events.size(), 1u);
    EXPECT_EQ(cave.events[0].code, "-- Event Code\nplayer_fuel(player_max_fuel())\n");
    EXPECT_EQ(saved.startLevel, "earth_caves_01");
    EXPECT_FLOAT_EQ(saved.startPosition.x, 300);
    EXPECT_FLOAT_EQ(saved.startPosition.y, 250);

    ToolRun checked = check();
    EXPECT_EQ(checked.status, 1);
    std::string expected;
    for (const char* tag : morlin::REQUIRED_MODELS)
        expected += std::string("data: the model ") + tag + ", which the game spawns, does not exist\n";
    EXPECT_EQ(checked.err, expected);
}

} // namespace
