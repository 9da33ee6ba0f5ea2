// A scratch folder holding a data directory, made the working directory for
// one test, and small worlds to save and load in it.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "world_catalog.h"

class ScratchDataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `text` to a file under the scratch folder (folders made as needed).
    void writeFile(const std::string& relative, const std::string& text);
    bool exists(const std::string& relative) const;
    std::string folder;

private:
    std::string previousDirectory;
};

// A world whose records are named "<prefix>_model_<i>" and "<prefix>_level_<i>",
// each level with `walls` walls and one actor of the first model.
morlin::WorldCatalog makeWorld(const std::string& prefix, int modelCount, int levelCount, int walls);

// The progress and the sorted tags of a catalog's models and levels, for comparisons.
std::string worldSignature(const morlin::WorldCatalog& world);

// The number of files with the extension in one folder of the data directory.
int countFiles(const std::string& folder, const std::string& extension);

// The files under `root` (every level of folders) and their bytes, keyed by
// path relative to it.
std::map<std::string, std::string> snapshotFiles(const std::string& root);

// One run of build/orva-world.
struct ToolRun {
    int status;        // the exit status, -1 if it did not exit, 124 if it ran for a minute and was ended
    std::string out;   // standard output and standard error together
};
ToolRun runTool(const std::string& arguments);
std::string worldToolPath();                     // build/orva-world
// Starts every shell command at once (each under `timeout 60`, its standard
// error with its output, no standard input) and waits for all of them.
std::vector<ToolRun> runCommandsTogether(const std::vector<std::string>& commands);
// Starts every run at once and waits for all of them.
std::vector<ToolRun> runToolsTogether(const std::vector<std::string>& arguments);
