// orva-bench-world: writes a synthetic world's YAML file set (the models the
// game names and LEVELS cave levels of WALLS walls and 20 actors each) into
// DIR/data/, for measuring by hand what a load of large levels costs, e.g.
//   orva-bench-world /tmp/big 1 100000
//   cd /tmp/big && /usr/bin/time -v orva-world check
// Options add records of one kind in bulk: to the first level --actors N,
// --zones N, --lights N, --notes N; --frames N adds a model "reel" of N
// frames without walls, the smallest entry a model's list can have.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bx_file.h"
#include "synthetic_world.h"

namespace {

struct Bulk {
    long actors = 0, zones = 0, lights = 0, notes = 0, frames = 0;
};

// Reads "--KIND N" pairs; false on anything else.
bool readBulk(int argc, char** argv, Bulk& bulk) {
    for (int i = 0; i + 1 < argc; i += 2) {
        long* count = nullptr;
        const char* kinds[] = {"--actors", "--zones", "--lights", "--notes", "--frames"};
        long* counts[] = {&bulk.actors, &bulk.zones, &bulk.lights, &bulk.notes, &bulk.frames};
        for (size_t k = 0; k < 5; ++k)
            if (std::strcmp(argv[i], kinds[k]) == 0)
                count = counts[k];
        if (!count || (*count = std::atol(argv[i + 1])) < 0)
            return false;
    }
    return argc % 2 == 0;
}

// Records spread over the level's playfield in a fixed pattern.
Vec2 spot(const morlin::Level& level, long i) {
    float width = level.areaBottomRight.x, height = level.areaBottomRight.y;
    return Vec2(float(i % 997) / 997.0f * width, float(i % 991) / 991.0f * height);
}

void addBulk(morlin::WorldCatalog& world, const Bulk& bulk) {
    morlin::Level& level = world.levels.front();
    for (long i = 0; i < bulk.actors; ++i) {
        level.actors.emplace_back();
        level.actors.back().tag = "a_" + std::to_string(i);
        level.actors.back().modelTag = "mine";
        level.actors.back().position = spot(level, i);
    }
    for (long i = 0; i < bulk.zones; ++i) {
        level.events.emplace_back();
        morlin::EventZone& zone = level.events.back();
        zone.tag = "zone_" + std::to_string(i);
        Vec2 at = spot(level, i);
        zone.bounds = bxRectangle(at.x, at.y, 40, 40);
    }
    for (long i = 0; i < bulk.lights; ++i) {
        Vec2 at = spot(level, i);
        level.lights.emplace_back(at.x, at.y, 0.5f, 255.0f, 200.0f, 100.0f);
    }
    for (long i = 0; i < bulk.notes; ++i) {
        level.notes.emplace_back();
        level.notes.back().pos = spot(level, i);
        level.notes.back().text = "note " + std::to_string(i);
    }
    if (bulk.frames > 0) {
        world.models.emplace_back();
        world.models.back().tag = "reel";
        world.models.back().frames.assign(size_t(bulk.frames), morlin::ModelFrame());
    }
}

} // namespace

int main(int argc, char** argv) {
    Bulk bulk;
    if (argc < 4 || !readBulk(argc - 4, argv + 4, bulk)) {
        std::fputs("usage: orva-bench-world DIR LEVELS WALLS [--actors N] [--zones N] [--lights N] [--notes N] "
                   "[--frames N]\n",
                   stderr);
        return 2;
    }
    const std::string dir = argv[1];
    int levels = std::atoi(argv[2]), walls = std::atoi(argv[3]);
    if (levels < 1 || walls < 0) {
        std::fputs("orva-bench-world: LEVELS must be at least 1 and WALLS not negative\n", stderr);
        return 2;
    }
    if (!makeDirectory(dir) || chdir(dir.c_str()) != 0 || !makeDirectory("data") || !makeDirectory("data/models") ||
        !makeDirectory("data/levels")) {
        std::fprintf(stderr, "orva-bench-world: cannot make %s/data/\n", dir.c_str());
        return 1;
    }
    morlin::WorldCatalog world = bench::fileSetWorld(levels, walls);
    addBulk(world, bulk);
    const morlin::WorldReport exported = world.exportFileSet();
    std::fputs(morlin::problemLines(exported.problems).c_str(), stderr);
    return exported ? 0 : 1;
}
