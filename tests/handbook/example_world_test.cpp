// The handbook's example world, docs/example/data: the world its tutorial
// builds. It passes the world check, its files are exactly what the
// editors' export writes (so they are what the tutorial's steps produce,
// not hand-written YAML the editors would never save), and its recorded
// playtest flies it from the main menu through both caves to the closing
// screen without a crash.
//
// After changing the example, record its playtest again on a copy of data/
// with the example's world in it:
//   orva-autopilot -C COPY 1 tests/data/handbook/example.route tests/data/handbook/example.playtest
//
// Saving and flying run on copies: choosing a world in the main menu saves
// the working bundle and removes the YAML files of the folder it runs in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "orva_test.h"
#include "scratch_folder.h"
#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

const std::string kExample = std::string(ORVA_SOURCE_DIR) + "/docs/example";

std::string tool(const std::string& name) { return std::string(ORVA_BINARY_DIR) + "/" + name; }

// The world's files, relative to data/: the models, the levels and the
// progress file.
std::vector<std::string> worldFiles(const std::string& data) {
    std::vector<std::string> files;
    for (const char* sub : {"models", "levels"})
        for (const auto& entry : fs::directory_iterator(data + "/" + sub))
            files.push_back(std::string(sub) + "/" + entry.path().filename().string());
    files.push_back("WORKING.qzt");
    std::sort(files.begin(), files.end());
    return files;
}

// The state lines ("state=...") of a playtest's output.
std::vector<std::string> stateLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("state=", 0) == 0)
            lines.push_back(line);
    return lines;
}

} // namespace

TEST(ExampleWorld, PassesTheWorldCheck) {
    ToolRun run = runTool(tool("orva-world") + " -C " + kExample + " check");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out + run.err, "");
}

TEST(ExampleWorld, IsWhatTheEditorsExportWrites) {
    ScratchWorkingFolder folder(false);
    fs::copy(kExample + "/data", folder.path + "/data", fs::copy_options::recursive);
    ToolRun run = runTool(tool("orva-world") + " -C " + folder.path + " export");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::vector<std::string> shipped = worldFiles(kExample + "/data");
    EXPECT_EQ(worldFiles(folder.path + "/data"), shipped) << "the export writes other files";
    for (const std::string& file : shipped) {
        std::string written = readWholeFile(folder.path + "/data/" + file);
        std::string kept = readWholeFile(kExample + "/data/" + file);
        // The export counts itself as a save.
        if (file == "WORKING.qzt")
            kept.replace(kept.find("save count: 0"), 13, "save count: 1");
        EXPECT_EQ(written, kept) << file << " is not as the export writes it";
    }
}

// The playtest, recorded by orva-autopilot on the route next to it, starts at
// the main menu and presses 1, which starts earth_caves_01.
TEST(ExampleWorld, FlownFromTheMenuToTheEnd) {
    openTestWindow();
    ScratchWorkingFolder folder(false);
    // The program's pictures, sounds and font, with the example's world in
    // place of the demo's.
    fs::copy(std::string(ORVA_SOURCE_DIR) + "/data", folder.path + "/data", fs::copy_options::recursive);
    for (const char* demo : {"models", "levels"})
        fs::remove_all(folder.path + "/data/" + demo);
    fs::remove(folder.path + "/data/WORKING.qzt");
    fs::remove(folder.path + "/data/WORKING.qzb");
    fs::copy(kExample + "/data", folder.path + "/data", fs::copy_options::recursive);

    std::string script = readWholeFile(testDataPath("handbook/example.playtest"));
    ASSERT_NE(script.find("\ntap 1\n"), std::string::npos) << "the script does not start the world from the menu";
    EXPECT_NE(script.find("\nexpect state BUY_ORVA\n"), std::string::npos) << "the script checks no end";
    EXPECT_NE(script.find("\nexpect deaths 0\n"), std::string::npos) << "the script allows crashes";
    // The state after every run of frames, to see which levels were flown.
    std::istringstream lines(script);
    std::string line, flight;
    while (std::getline(lines, line))
        flight += line + "\n" + (line.rfind("frames ", 0) == 0 ? "state\n" : "");
    std::ofstream(folder.path + "/flight.txt") << flight << "state\n";
    ToolRun run = runTool(tool("orva-playtest") + " -C " + folder.path + " " + folder.path + "/flight.txt");
    std::vector<std::string> states = stateLines(run.out);
    ASSERT_FALSE(states.empty()) << run.out << run.err;
    EXPECT_EQ(run.status, 0) << run.err << "last state: " << states.back();
    EXPECT_NE(states.back().find("state=BUY_ORVA "), std::string::npos) << states.back();
    EXPECT_NE(states.back().find(" deaths=0 "), std::string::npos) << states.back();
    EXPECT_EQ(run.err.find("script error"), std::string::npos) << run.err;
    // Through the gate and the teleport: the game reached the second cave.
    size_t first = states.size(), second = states.size();
    for (size_t i = 0; i < states.size(); i++) {
        bool game = states[i].find("state=GAME ") != std::string::npos;
        if (game && first == states.size() && states[i].find(" level=earth_caves_01 ") != std::string::npos)
            first = i;
        if (game && second == states.size() && states[i].find(" level=mist_01 ") != std::string::npos)
            second = i;
    }
    EXPECT_LT(first, states.size()) << "the flight never played the first cave";
    EXPECT_LT(second, states.size()) << "the flight never reached the second cave";
    EXPECT_LT(first, second);
}
