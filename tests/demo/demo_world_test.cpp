// The shipped demo world: it passes the world check, it is what orva-worldgen
// writes, and each of its three worlds can be flown from the menu choice to
// the end-of-demo screen without a crash by its recorded playtest, with fuel
// to spare all the way, and neither the ship nor a fuel cell it has still to
// pick up is ever under the instruments.
//
// The playtests run on a copy of data/: choosing a world in the main menu
// saves the working bundle and removes the YAML files of the folder the game
// runs in, which must never be the repository's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "orva_test.h"
#include "required_content.h"
#include "scratch_folder.h"
#include "tool_run.h"
#include "world_catalog.h"

namespace fs = std::filesystem;

namespace {

std::string sourcePath(const std::string& relative) { return std::string(ORVA_SOURCE_DIR) + "/" + relative; }

// The last line of the script's output that starts with "state=".
std::string lastStateLine(const std::string& out) {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line))
        if (line.rfind("state=", 0) == 0)
            last = line;
    return last;
}

// The number after " name=" in a state line; -1 when the field is missing.
float stateNumber(const std::string& line, const std::string& name) {
    size_t at = line.find(" " + name + "=");
    return at == std::string::npos ? -1 : std::stof(line.substr(at + name.size() + 2));
}

// The lowest fuel of the state lines printed while the ship flies in play
// (alive, no teleport).
float lowestFuelInFlight(const std::string& out) {
    std::istringstream lines(out);
    std::string line;
    float lowest = 1e9f;
    while (std::getline(lines, line))
        if (line.rfind("state=GAME ", 0) == 0 && line.find(" alive=1 ") != std::string::npos &&
            line.find(" teleport=0") != std::string::npos)
            lowest = std::min(lowest, stateNumber(line, "fuel"));
    return lowest;
}

// The closest the ship's picture comes to the instruments, whose dial (40
// pixels round) is centred 100 pixels in from the top-right corner of the
// playtests' 640 x 480 window; over the state lines while the ship is shown
// in play.
float closestToTheInstruments(const std::string& out) {
    std::istringstream lines(out);
    std::string line;
    float closest = 1e9f;
    while (std::getline(lines, line))
        if (line.rfind("state=GAME ", 0) == 0 && line.find(" alive=1 ") != std::string::npos)
            closest = std::min(closest, std::hypot(stateNumber(line, "sx") - 540, stateNumber(line, "sy") - 100));
    return closest;
}

// The word after " name=" in a state line.
std::string stateWord(const std::string& line, const std::string& name) {
    size_t at = line.find(" " + name + "=");
    if (at == std::string::npos) return "";
    at += name.size() + 2;
    return line.substr(at, line.find(' ', at) - at);
}

// The world in the repository's data/.
morlin::WorldCatalog shippedWorld() {
    char previous[4096];
    EXPECT_NE(getcwd(previous, sizeof previous), nullptr);
    EXPECT_EQ(chdir(ORVA_SOURCE_DIR), 0);
    morlin::WorldCatalog world;
    EXPECT_TRUE(world.loadFileSet());
    EXPECT_EQ(chdir(previous), 0);
    return world;
}

// The fuel cells of each shipped level, read from the repository's data/.
std::map<std::string, std::vector<Vec2>> shippedFuelCells() {
    const morlin::WorldCatalog world = shippedWorld();
    std::map<std::string, std::vector<Vec2>> cells;
    for (const morlin::Level& level : world.levels)
        for (const morlin::Actor& actor : level.actors)
            if (actor.modelTag == "fuel_cell")
                cells[level.tag].push_back(actor.position);
    return cells;
}

// The closest a fuel cell comes to the instruments' dial while the ship
// flies in play, until the ship has picked it up: the camera draws a cell
// where the ship's picture is, moved by the cell's distance from the ship.
// A cell counts as picked up once the ship comes within 30 pixels of it, or
// when the fuel jumps up between two state lines (the nearest cell left).
float closestFuelCellToTheInstruments(const std::string& out, const std::map<std::string, std::vector<Vec2>>& cells) {
    std::istringstream lines(out);
    std::string line;
    std::map<std::string, std::vector<bool>> taken;
    float closest = 1e9f, lastFuel = 1e9f;
    while (std::getline(lines, line)) {
        if (line.rfind("state=GAME ", 0) != 0 || line.find(" alive=1 ") == std::string::npos ||
            line.find(" teleport=0") == std::string::npos)
            continue;
        const auto found = cells.find(stateWord(line, "level"));
        const float fuel = stateNumber(line, "fuel");
        const bool refilled = fuel > lastFuel + 1;
        lastFuel = fuel;
        if (found == cells.end()) continue;
        const std::vector<Vec2>& here = found->second;
        std::vector<bool>& gone = taken[found->first];
        gone.resize(here.size(), false);
        const Vec2 ship(stateNumber(line, "x"), stateNumber(line, "y"));
        size_t nearest = here.size();
        for (size_t i = 0; i < here.size(); i++) {
            if (gone[i]) continue;
            const float away = std::hypot(here[i].x - ship.x, here[i].y - ship.y);
            if (away < 30) gone[i] = true;
            if (nearest == here.size() || away < std::hypot(here[nearest].x - ship.x, here[nearest].y - ship.y))
                nearest = i;
        }
        if (refilled && nearest < here.size()) gone[nearest] = true;
        for (size_t i = 0; i < here.size(); i++)
            if (!gone[i])
                closest = std::min(closest, std::hypot(stateNumber(line, "sx") + here[i].x - ship.x - 540,
                                                       stateNumber(line, "sy") + here[i].y - ship.y - 100));
    }
    return closest;
}

// The script with a state line after every run of frames, so that the
// output follows the whole flight.
std::string withStateAfterEveryFrames(const std::string& script) {
    std::istringstream lines(script);
    std::string line, traced;
    while (std::getline(lines, line)) {
        traced += line + "\n";
        if (line.rfind("frames ", 0) == 0)
            traced += "state\n";
    }
    return traced;
}

// Replays tests/data/demo/<world>.playtest on a copy of the shipped data,
// printing the state after every run of frames and once more at its end.
ToolRun flyWorld(const std::string& world) {
    openTestWindow();
    ScratchWorkingFolder folder(false);
    fs::copy(sourcePath("data"), folder.path + "/data", fs::copy_options::recursive);
    std::string script = readWholeFile(testDataPath("demo/" + world + ".playtest"));
    EXPECT_NE(script.find("\nexpect state BUY_ORVA\n"), std::string::npos) << world << ": the script checks no end";
    EXPECT_NE(script.find("\nexpect deaths 0\n"), std::string::npos) << world << ": the script allows crashes";
    std::ofstream(folder.path + "/flight.txt") << withStateAfterEveryFrames(script) << "state\n";
    return runTool(std::string(ORVA_BINARY_DIR) + "/orva-playtest -C " + folder.path + " " + folder.path +
                   "/flight.txt");
}

// Where receiver `number` of the level stands.
bool receiverAt(const morlin::Level& level, int number, Vec2& at) {
    for (const morlin::Receiver& receiver : level.receivers)
        if (receiver.tag == number) {
            at = receiver.pos;
            return true;
        }
    return false;
}

// Where a level starts: the main menu's start for the first level of a
// world, else receiver 1, where the teleport from the level before arrives.
bool levelStart(const morlin::Level& level, Vec2& start) {
    for (const morlin::MenuStart& menu : morlin::MENU_STARTS)
        if (level.tag == menu.level) {
            start = Vec2(menu.x, menu.y);
            return true;
        }
    return receiverAt(level, 1, start);
}

// Starts the game straight in `level` at `at` on a copy of the shipped data
// and runs `script` there.
ToolRun playFrom(const std::string& level, Vec2 at, const std::string& script) {
    openTestWindow();
    ScratchWorkingFolder folder(false);
    fs::copy(sourcePath("data"), folder.path + "/data", fs::copy_options::recursive);
    std::ofstream(folder.path + "/data/WORKING.qzt")
        << "save count: 0\nstart level: " << level << "\nstart position: [" << at.x << ", " << at.y << "]\n";
    std::ofstream(folder.path + "/script.txt") << script;
    return runTool(std::string(ORVA_BINARY_DIR) + "/orva-playtest -C " + folder.path + " --game " + folder.path +
                   "/script.txt");
}

} // namespace

TEST(DemoWorld, PassesTheWorldCheck) {
    ToolRun run = runTool(std::string(ORVA_BINARY_DIR) + "/orva-world -C " + ORVA_SOURCE_DIR + " check");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out + run.err, "");
}

TEST(DemoWorld, IsWhatTheGeneratorWrites) {
    std::string generator = std::string(ORVA_BINARY_DIR) + "/tools/worldgen/orva-worldgen";
    if (!fs::exists(generator))
        GTEST_SKIP() << "orva-worldgen is not built";
    ScratchWorkingFolder folder(true);
    ToolRun run = runTool(generator + " " + folder.path + " " + folder.path);
    ASSERT_EQ(run.status, 0) << run.err;
    int compared = 0;
    for (const char* sub : {"data/models", "data/levels"}) {
        for (const auto& entry : fs::directory_iterator(sourcePath(sub))) {
            std::string name = entry.path().filename().string();
            EXPECT_EQ(readWholeFile(folder.path + "/" + sub + "/" + name), readWholeFile(entry.path().string()))
                << sub << "/" << name << " differs from the generator's";
            compared++;
        }
        for (const auto& entry : fs::directory_iterator(folder.path + "/" + sub))
            EXPECT_TRUE(fs::exists(sourcePath(std::string(sub) + "/" + entry.path().filename().string())))
                << entry.path().filename() << " is generated but not shipped";
    }
    EXPECT_GT(compared, 0);
    for (const char* route : {"earth.route", "mist.route", "pinky.route"})
        EXPECT_EQ(readWholeFile(folder.path + "/" + route), readWholeFile(testDataPath(std::string("demo/") + route)))
            << route;
}

// Each world flown to the end without a crash, never below its fuel margin
// (a newcomer flies worse than the recorded route, the more so on the easier
// worlds; a tank holds 5 units) and never under the instruments.
TEST(DemoWorld, EachWorldFlownToTheEndWithItsFuelMargin) {
    struct Case {
        const char* world;
        float lowestFuel;
    } cases[] = {
        {"earth", 0.40f * 5},
        {"mist", 0.30f * 5},
        {"pinky", 0.20f * 5},
    };
    const std::map<std::string, std::vector<Vec2>> cells = shippedFuelCells();
    for (const Case& c : cases) {
        ToolRun run = flyWorld(c.world);
        EXPECT_EQ(run.status, 0) << c.world << ": " << run.err;
        EXPECT_NE(lastStateLine(run.out).find("state=BUY_ORVA "), std::string::npos) << c.world << ": " << run.out;
        EXPECT_NE(lastStateLine(run.out).find(" deaths=0 "), std::string::npos) << c.world << ": " << run.out;
        const float lowest = lowestFuelInFlight(run.out);
        EXPECT_GE(lowest, c.lowestFuel) << c.world;
        EXPECT_LE(lowest, 25) << c.world << ": no state line in flight (five tanks are the most)";
        // The ship reaches about 15 pixels from its centre.
        EXPECT_GE(closestToTheInstruments(run.out), 40 + 15) << c.world << ": the instruments cover the ship";
        // A fuel cell's ring reaches 16 pixels from its centre.
        EXPECT_GE(closestFuelCellToTheInstruments(run.out, cells), 40 + 16)
            << c.world << ": the instruments cover a fuel cell";
    }
}

// A newcomer finding the keys: in every level with gravity the ship left
// alone at the level's start for ten seconds stays alive and where it was,
// while at the level's middle beacon, outside the start chamber, it falls.
TEST(DemoWorld, EveryLevelWithGravityStartsCalm) {
    const morlin::WorldCatalog world = shippedWorld();
    bool anyGravity = false;
    for (const morlin::Level& level : world.levels) {
        if (!level.gravity)
            continue;
        anyGravity = true;
        SCOPED_TRACE(level.tag);
        Vec2 start, middle;
        ASSERT_TRUE(levelStart(level, start)) << "no start";
        ASSERT_TRUE(receiverAt(level, 12, middle)) << "no middle beacon";

        ToolRun alone = playFrom(level.tag, start, "frames 600\nstate\n");
        ASSERT_EQ(alone.status, 0) << alone.err;
        const std::string still = lastStateLine(alone.out);
        EXPECT_EQ(stateWord(still, "level"), level.tag) << still;
        EXPECT_EQ(stateWord(still, "alive"), "1") << still;
        EXPECT_EQ(stateWord(still, "deaths"), "0") << still;
        // Ten seconds of the level's gravity would drop the ship some 900 pixels.
        EXPECT_LT(std::hypot(stateNumber(still, "x") - start.x, stateNumber(still, "y") - start.y), 10) << still;

        // One second of free fall is about 9 pixels.
        ToolRun outside = playFrom(level.tag, middle, "frames 60\nstate\n");
        ASSERT_EQ(outside.status, 0) << outside.err;
        const std::string fallen = lastStateLine(outside.out);
        EXPECT_GT(stateNumber(fallen, "y") - middle.y, 4) << fallen;
    }
    EXPECT_TRUE(anyGravity) << "the shipped world has no level with gravity";
}
