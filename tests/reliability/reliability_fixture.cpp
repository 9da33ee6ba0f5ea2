/*
 * Builds the shared pieces of the reliability tests: a scratch folder under /tmp made in SetUp and
 * removed in TearDown, a large world built in code, and text signatures that compare worlds.
 * loadedSignature moves into a folder, loads the world found there and infers its storage form
 * from the files on disk, so its result can be compared with a signature built from a world held
 * in memory. Both inFolder and loadedSignature go back to the previous working directory after
 * their work.
 */
#include "reliability_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

void ScratchFolderTest::SetUp() {
    char pattern[] = "/tmp/orva-reliability-XXXXXX";
    // mkdtemp replaces the six X's in place, so pattern then holds the new folder's path; a null
    // return fails the test before folder is set.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
}

void ScratchFolderTest::TearDown() { fs::remove_all(folder); }

bool ScratchFolderTest::inFolder(const std::string& path, const std::function<bool()>& action) {
    // The data folder is made first so a save inside action has somewhere to write; this also
    // creates path itself if it is missing.
    fs::create_directories(path + "/data");
    fs::path previous = fs::current_path();
    fs::current_path(path);
    bool result = action();
    fs::current_path(previous);
    return result;
}

morlin::WorldCatalog largeWorld(const std::string& prefix, int models, int levels, int walls) {
    morlin::WorldCatalog world;
    // Cleared so the world holds only what the loops below add, whatever a default catalog starts
    // with.
    world.models.clear();
    world.levels.clear();
    for (int i = 0; i < models; i++) {
        morlin::Model model;
        model.tag = prefix + "_model_" + std::to_string(i);
        // Each model's wall ends at y = i, so models differ in geometry as well as in tag.
        model.frames[0].addWall(morlin::Wall(0, 0, 10, float(i), 255, 0, 0, 255, morlin::LINE_SOLID));
        world.models.push_back(model);
    }
    for (int i = 0; i < levels; i++) {
        morlin::Level level;
        level.tag = prefix + "_level_" + std::to_string(i);
        for (int w = 0; w < walls; w++)
            level.frame.walls.push_back(morlin::Wall(float(w), float(i), float(w) + 3.5f, 100, 0, 255, uint8_t(w), 255,
                                                     w % 4));
        level.frame.refresh();
        // One actor per model: with 4 models, each level gets 4 actors, tagged like
        // "big_level_2_big_model_0".
        for (const morlin::Model& model : world.models) {
            morlin::Actor actor;
            actor.tag = level.tag + "_" + model.tag;
            actor.modelTag = model.tag;
            level.actors.push_back(actor);
        }
        morlin::EventZone zone;
        zone.tag = level.tag + "_zone";
        // Every zone's code sends the player to receiver 1 of level 0, the receiver that each
        // level adds at (50, 50).
        zone.code = "level_select(\"" + prefix + "_level_0\")\nreceiver_select(\"1\")\nplayer_teleport()\n";
        level.events.push_back(zone);
        level.receivers.push_back(morlin::Receiver(1, Vec2(50, 50)));
        world.levels.push_back(level);
    }
    world.startLevel = prefix + "_level_0";
    world.startPosition = Vec2(50, 50);
    world.saveCount = 10;
    // Called last, once every model and actor is in place.
    world.relinkAllActors();
    return world;
}

std::string worldSignature(const morlin::WorldCatalog& world, bool storedAsBundle) {
    // A file set loads in file-name order, so the entries are compared sorted.
    std::vector<std::string> entries;
    for (const morlin::Model& model : world.models)
        entries.push_back("model " + model.tag + " frames " + std::to_string(model.frames.size()));
    for (const morlin::Level& level : world.levels)
        entries.push_back("level " + level.tag + " walls " + std::to_string(level.frame.walls.size()) + " actors " +
                          std::to_string(level.actors.size()) + " zones " + std::to_string(level.events.size()) +
                          " receivers " + std::to_string(level.receivers.size()));
    std::sort(entries.begin(), entries.end());
    // For example "bundle, save 10, start big_level_0;" followed by one indented line for each
    // sorted entry.
    std::string signature = std::string(storedAsBundle ? "bundle" : "file set") + ", save " +
                            std::to_string(world.saveCount) + ", start " + world.startLevel + ";";
    for (const std::string& entry : entries)
        signature += "\n  " + entry;
    return signature;
}

std::string loadedSignature(const std::string& path, std::string& errors) {
    fs::path previous = fs::current_path();
    fs::current_path(path);
    morlin::WorldCatalog loaded;
    // loadWorld is called after the directory change because it reads relative paths; its problems
    // become the errors text.
    errors = morlin::problemLines(loaded.loadWorld().problems);
    // What load world reads: the file set when any model file exists.
    bool fileSet = false;
    if (fs::is_directory("data/models"))
        for (const fs::directory_entry& entry : fs::directory_iterator("data/models"))
            fileSet = fileSet || entry.path().extension() == ".qzm";
    fs::current_path(previous);
    return worldSignature(loaded, !fileSet);
}
