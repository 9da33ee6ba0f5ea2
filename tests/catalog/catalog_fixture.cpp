#include "catalog_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "directory_listing.h"
#include "bx_file.h"

void ScratchDataTest::SetUp() {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previousDirectory = cwd;
    char pattern[] = "/tmp/orva-catalog-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    ASSERT_EQ(chdir(folder.c_str()), 0);
    ASSERT_TRUE(makeDirectory("data"));
}

void ScratchDataTest::TearDown() {
    ASSERT_EQ(chdir(previousDirectory.c_str()), 0);
    removeTree(folder);
}

void ScratchDataTest::writeFile(const std::string& relative, const std::string& text) {
    std::string path = folder + "/" + relative;
    for (size_t slash = path.find('/', folder.size() + 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        makeDirectory(path.substr(0, slash));
    std::ofstream(path, std::ios::binary) << text;
}

bool ScratchDataTest::exists(const std::string& relative) const {
    return fileExists(folder + "/" + relative);
}

morlin::WorldCatalog makeWorld(const std::string& prefix, int modelCount, int levelCount, int walls) {
    morlin::WorldCatalog world;
    world.models.clear();
    world.levels.clear();
    for (int i = 0; i < modelCount; i++) {
        morlin::Model model;
        model.tag = prefix + "_model_" + std::to_string(i);
        model.frames[0].addWall(morlin::Wall(0, 0, 10, float(i), 255, 0, 0, 255, morlin::LINE_SOLID));
        world.models.push_back(model);
    }
    for (int i = 0; i < levelCount; i++) {
        morlin::Level level;
        level.tag = prefix + "_level_" + std::to_string(i);
        for (int w = 0; w < walls; w++)
            level.frame.walls.push_back(
                morlin::Wall(float(w), 0, float(w), 100, 0, 255, 0, 255, morlin::LINE_SOLID));
        level.frame.refresh();
        morlin::Actor actor;
        actor.modelTag = world.models[0].tag;
        level.actors.push_back(actor);
        world.levels.push_back(level);
    }
    world.startLevel = prefix + "_level_0";
    world.relinkAllActors();
    return world;
}

std::string worldSignature(const morlin::WorldCatalog& world) {
    // A file set loads in file-name order, so the entries are compared sorted.
    std::vector<std::string> entries;
    for (const morlin::Model& model : world.models)
        entries.push_back("model " + model.tag);
    for (const morlin::Level& level : world.levels)
        entries.push_back("level " + level.tag + "(" + std::to_string(level.frame.walls.size()) + ")");
    std::sort(entries.begin(), entries.end());
    std::string signature = "save " + std::to_string(world.saveCount) + " start " + world.startLevel + ";";
    for (const std::string& entry : entries)
        signature += " " + entry;
    return signature;
}

int countFiles(const std::string& folder, const std::string& extension) {
    morlin::DirectoryListing listing;
    listing.addExtension(extension);
    return listing.list(folder);
}

std::map<std::string, std::string> snapshotFiles(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::string relative = entry.path().string().substr(root.size() + 1);
        if (entry.is_directory())
            files[relative + "/"] = "";
        else
            readWholeFile(entry.path().string(), files[relative]);
    }
    return files;
}

std::string worldToolPath() { return std::string(ORVA_BINARY_DIR) + "/orva-world"; }

std::vector<ToolRun> runToolsTogether(const std::vector<std::string>& arguments) {
    std::vector<std::string> commands;
    for (const std::string& args : arguments)
        commands.push_back(worldToolPath() + " " + args);
    return runCommandsTogether(commands);
}

std::vector<ToolRun> runCommandsTogether(const std::vector<std::string>& commands) {
    std::vector<FILE*> pipes;
    for (const std::string& command : commands)
        pipes.push_back(popen(("timeout 60 " + command + " 2>&1 </dev/null").c_str(), "r"));
    std::vector<ToolRun> runs;
    for (FILE* pipe : pipes) {
        ToolRun run{-1, ""};
        if (pipe) {
            char buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                run.out.append(buffer, n);
            int status = pclose(pipe);
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        runs.push_back(run);
    }
    return runs;
}

ToolRun runTool(const std::string& arguments) { return runToolsTogether({arguments})[0]; }
