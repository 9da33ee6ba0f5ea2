// orva-worldgen OUTPUT_DIR ROUTE_DIR: builds the demo world in code and
// exports it as the YAML file set into OUTPUT_DIR/data (models, levels and
// the progress file), and the autopilot routes of the three worlds into
// ROUTE_DIR. The same program always writes the same files.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "model_kit.h"
#include "world_kit.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: orva-worldgen OUTPUT_DIR ROUTE_DIR\n", stderr);
        return 2;
    }
    std::string routeDir = argv[2];
    morlin::WorldCatalog world;
    world.models.clear();
    world.levels.clear();
    worldgen::addCoreModels(world);
    worldgen::addPlayModels(world);
    worldgen::addHazardModels(world);
    worldgen::addDecorModels(world);

    worldgen::buildIllusion(world);
    worldgen::WorldRoute earth = worldgen::buildEarthCaves(world);
    worldgen::WorldRoute mist = worldgen::buildMist(world);
    worldgen::WorldRoute pinky = worldgen::buildPinkyMines(world);
    world.relinkAllActors();
    world.startLevel = "earth_caves_01";
    world.startPosition = Vec2(510, 350);
    world.saveCount = 0;
    world.currentLevelIndex = 0;
    world.currentModelIndex = 0;

    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "orva-worldgen: cannot enter %s\n", argv[1]);
        return 1;
    }
    const morlin::WorldReport exported = world.exportFileSet();
    std::fputs(morlin::problemLines(exported.problems).c_str(), stderr);
    bool ok = bool(exported);
    if (routeDir[0] != '/') {
        std::fputs("orva-worldgen: ROUTE_DIR must be an absolute path\n", stderr);
        return 2;
    }
    ok = earth.write(routeDir + "/earth.route") && ok;
    ok = mist.write(routeDir + "/mist.route") && ok;
    ok = pinky.write(routeDir + "/pinky.route") && ok;
    std::printf("%zu models, %zu levels\n", world.models.size(), world.levels.size());
    return ok ? 0 : 1;
}
