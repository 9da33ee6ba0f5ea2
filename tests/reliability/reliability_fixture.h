// Shared pieces of the reliability tests: a scratch folder per test, a large
// world built in code, and signatures that tell two worlds apart.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "world_catalog.h"

// Gives each test an empty scratch folder (removed afterwards); the working
// directory is the same before and after the test.
class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `action` with `path` (made, with a data/ folder in it) as the
    // working directory, then returns to the previous one.
    bool inFolder(const std::string& path, const std::function<bool()>& action);

    std::string folder;
};

// A world of `models` models and `levels` levels named "<prefix>_model_<i>"
// and "<prefix>_level_<i>"; each level has `walls` walls, one actor of every
// model, a zone and a receiver.
morlin::WorldCatalog largeWorld(const std::string& prefix, int models, int levels, int walls);

// The progress, the sorted tags of models and levels with each level's
// counts of walls, actors, zones and receivers, and the form the world is
// stored in ("bundle" or "file set").
std::string worldSignature(const morlin::WorldCatalog& world, bool storedAsBundle);

// Loads the world in `path`/data as the game does at start-up and returns
// its signature; what the load wrote to standard error goes to `errors`.
std::string loadedSignature(const std::string& path, std::string& errors);
