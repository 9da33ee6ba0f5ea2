// Building blocks of the crash-grid tests' worlds: plain solid walls, models
// of one frame and no code, and a fresh play-state setting.
#pragma once
#include <string>
#include <vector>

#include "orva_game.h"
#include "orva_test.h"
#include "world_catalog.h"

inline morlin::Wall solidWall(float x1, float y1, float x2, float y2) {
    return morlin::Wall(x1, y1, x2, y2, 255, 255, 255, 255, morlin::LINE_SOLID);
}

// A model of one frame of `walls`, with no code, appended to the world.
inline morlin::Model& addPictureModel(morlin::WorldCatalog& world, const std::string& tag,
                                      const std::vector<morlin::Wall>& walls) {
    world.models.emplace_back();
    morlin::Model& model = world.models.back();
    model.tag = tag;
    model.code.clear();
    model.runCode = false;
    model.frames.assign(1, morlin::ModelFrame());
    for (const morlin::Wall& w : walls)
        model.frames[0].addWall(w);
    return model;
}

// The window and clock ready, god mode off, and `world` emptied.
inline void prepareCrashWorld(morlin::WorldCatalog& world) {
    openTestWindow();
    setManualTicks(100000);
    OrvaGame::godMode = false;
    world.models.clear();
    world.levels.clear();
}
