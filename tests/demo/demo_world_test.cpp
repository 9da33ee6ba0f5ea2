// The shipped demo world: it passes the world check, it is what orva-worldgen
// writes, and each of its three worlds can be flown from the menu choice to
// the end-of-demo screen without a crash by its recorded playtest.
//
// The playtests run on a copy of data/: choosing a world in the main menu
// saves the working bundle and removes the YAML files of the folder the game
// runs in, which must never be the repository's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "orva_test.h"
#include "scratch_folder.h"
#include "tool_run.h"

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

// Replays tests/data/demo/<world>.playtest on a copy of the shipped data and
// prints the state once more at its end.
ToolRun flyWorld(const std::string& world) {
    openTestWindow();
    ScratchWorkingFolder folder(false);
    fs::copy(sourcePath("data"), folder.path + "/data", fs::copy_options::recursive);
    std::string script = readWholeFile(testDataPath("demo/" + world + ".playtest"));
    EXPECT_NE(script.find("\nexpect state BUY_ORVA\n"), std::string::npos) << world << ": the script checks no end";
    EXPECT_NE(script.find("\nexpect deaths 0\n"), std::string::npos) << world << ": the script allows crashes";
    std::ofstream(folder.path + "/flight.txt") << script << "state\n";
    return runTool(std::string(ORVA_BINARY_DIR) + "/orva-playtest -C " + folder.path + " " + folder.path +
                   "/flight.txt");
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

TEST(DemoWorld, EarthCavesFlownToTheEnd) {
    ToolRun run = flyWorld("earth");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(lastStateLine(run.out).find("state=BUY_ORVA "), std::string::npos) << run.out;
    EXPECT_NE(lastStateLine(run.out).find(" deaths=0 "), std::string::npos) << run.out;
}

TEST(DemoWorld, MistFlownToTheEnd) {
    ToolRun run = flyWorld("mist");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(lastStateLine(run.out).find("state=BUY_ORVA "), std::string::npos) << run.out;
    EXPECT_NE(lastStateLine(run.out).find(" deaths=0 "), std::string::npos) << run.out;
}

TEST(DemoWorld, PinkyMinesFlownToTheEnd) {
    ToolRun run = flyWorld("pinky");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(lastStateLine(run.out).find("state=BUY_ORVA "), std::string::npos) << run.out;
    EXPECT_NE(lastStateLine(run.out).find(" deaths=0 "), std::string::npos) << run.out;
}
