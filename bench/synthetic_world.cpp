// Generators of the benchmarks' synthetic worlds.
#include "synthetic_world.h"

#include <cmath>
#include <random>

#include "required_content.h"

namespace bench {

// Four comma-ended Lua fields, not a whole chunk. init sets this.count to 0 and each update adds
// one, so each call of update does almost no work of its own.
const char* const kSmallUpdateCode =
    "init = function(this) this.count = 0 end,\n"
    "update = function(this) this.count = this.count + 1 end,\n"
    "frame = function(this) end,\n"
    "collision = function(this) end,\n";

namespace {

// Rocks are roughly 60 pixels wide; the area gives each rock about
// 200 x 200 pixels, so a ship mostly flies between them.
float caveSide(int walls) { return 200.0f * std::sqrt(float(walls) / 8.0f); }

// Only the end points vary; every synthetic wall gets the same remaining arguments.
morlin::Wall wall(float x1, float y1, float x2, float y2) {
    return morlin::Wall(x1, y1, x2, y2, 120, 200, 255, 255, morlin::LINE_SOLID);
}

// A closed ring of `sides` walls around (x, y) with a ragged radius.
void addRock(morlin::ModelFrame& frame, float x, float y, float radius, int sides, std::mt19937& random) {
    // Each vertex lies at 70–100% of `radius`, so a rock of radius 30 has its corners between 21
    // and 30 pixels from its centre.
    std::uniform_real_distribution<float> ragged(0.7f, 1.0f);
    std::vector<Vec2> points;
    for (int i = 0; i < sides; ++i) {
        // Even angular steps; with 8 sides each step is a quarter of pi, about 0.785 radians.
        float a = 6.2831853f * float(i) / float(sides);
        float r = radius * ragged(random);
        points.emplace_back(x + r * std::cos(a), y + r * std::sin(a));
    }
    // The modulo joins the last point back to the first (with 8 sides, i = 7 pairs with 0), so the
    // ring has exactly `sides` walls and is closed.
    for (int i = 0; i < sides; ++i) {
        const Vec2& p = points[size_t(i)];
        const Vec2& q = points[size_t((i + 1) % sides)];
        frame.walls.push_back(wall(p.x, p.y, q.x, q.y));
    }
}

morlin::Model& addModel(morlin::WorldCatalog& world, const std::string& tag, int sides, float radius) {
    world.models.emplace_back();
    morlin::Model& model = world.models.back();
    model.tag = tag;
    model.code.clear();
    model.runCode = false;
    model.frames.assign(1, morlin::ModelFrame());
    // Reseeded on every call, so any two models with the same sides and radius get identical
    // shapes.
    std::mt19937 random(7);
    // With zero sides the frame stays empty; the caller fills the ship's frame itself.
    if (sides > 0)
        addRock(model.frames[0], 0, 0, radius, sides, random);
    model.frames[0].rebuild();
    return model;
}

// The ship and the effect models the play state names.
void addGameModels(morlin::WorldCatalog& world) {
    // Cleared first, so the catalog holds only the models added here and the ship is the first
    // model.
    world.models.clear();
    morlin::Model& ship = addModel(world, morlin::SHIP_MODEL, 0, 0);
    morlin::ModelFrame& picture = ship.frames[0];
    picture.walls = {wall(-6, -5, 10, 0), wall(10, 0, -6, 5), wall(-6, 5, -3, 0),
                     wall(-3, 0, -6, -5), wall(-4, -2, -8, 0), wall(-8, 0, -4, 2)};
    picture.rebuild();
    // Five effect models, each a four-sided rock of radius 6, all set to play once.
    for (const char* tag : {morlin::THRUSTER_PARTICLE_MODEL, morlin::SHIP_EXPLODE_MODEL,
                            morlin::EXPLOSION_STATIC_MODEL, morlin::EXPLOSION_CIRCLE_MODEL, morlin::RESPAWN_MODEL})
        addModel(world, tag, 4, 6).playOnce = true;
}

morlin::Level caveLevel(const std::string& tag, int walls, int actors, std::mt19937& random) {
    morlin::Level level;
    level.tag = tag;
    float side = caveSide(walls);
    level.areaTopLeft = Vec2(0, 0);
    level.areaBottomRight = Vec2(side, side);
    std::uniform_real_distribution<float> place(0, side);
    std::uniform_real_distribution<float> size(20, 35);
    // One rock of eight walls per eight requested walls, so the count is rounded down to a
    // multiple of 8. For 20,000 walls that is 2,500 rocks on a side of 200 × √2500 = 10,000
    // pixels.
    for (int rocks = walls / 8; rocks > 0; --rocks)
        addRock(level.frame, place(random), place(random), size(random), 8, random);
    level.frame.rebuild();
    const char* kinds[] = {"mine", "bell", "drifter"};
    for (int i = 0; i < actors; ++i) {
        level.actors.emplace_back();
        morlin::Actor& actor = level.actors.back();
        actor.tag = "actor_" + std::to_string(i);
        actor.modelTag = kinds[i % 3];
        actor.position = Vec2(place(random), place(random));
        // Odd indices keep rotation 0; even ones get i % 360, so actor 362 gets 2.
        actor.rotation = i % 2 ? 0.0f : float(i % 360);
    }
    return level;
}

// mine kills on collision, bell only listens, and drifter does neither.
void addActorModels(morlin::WorldCatalog& world) {
    addModel(world, "mine", 8, 12).killOnCollision = true;
    morlin::Model& bell = addModel(world, "bell", 6, 10);
    bell.killOnCollision = false;
    bell.listenForCollision = true;
    morlin::Model& drifter = addModel(world, "drifter", 5, 10);
    drifter.killOnCollision = false;
    drifter.listenForCollision = false;
}

// Starts play in the world's first level at `start`, its actors linked.
void startInFirstLevel(morlin::WorldCatalog& world, const Vec2& start) {
    // Needs at least one level. Links actors only after all models and levels are in place.
    world.startLevel = world.levels.front().tag;
    world.startPosition = start;
    world.currentLevelIndex = 0;
    world.relinkAllActors();
}

} // namespace

// Uses the same side as caveLevel for this wall count, so every position falls inside the cave
// area. Seed 99 keeps the sequence fixed.
std::vector<Vec2> shipPositions(int walls, int count) {
    std::mt19937 random(99);
    std::uniform_real_distribution<float> place(0, caveSide(walls));
    std::vector<Vec2> positions;
    for (int i = 0; i < count; ++i)
        positions.emplace_back(place(random), place(random));
    return positions;
}

morlin::WorldCatalog caveWorld(int walls, int actors) {
    morlin::WorldCatalog world;
    addGameModels(world);
    addActorModels(world);
    std::mt19937 random(1234);
    world.levels.clear();
    world.levels.push_back(caveLevel("cave", walls, actors, random));
    startInFirstLevel(world, Vec2(100, 100));
    return world;
}

// No actor models here. ticker is the only model that runs code.
morlin::WorldCatalog scriptedWorld(int actors) {
    morlin::WorldCatalog world;
    addGameModels(world);
    morlin::Model& ticker = addModel(world, "ticker", 4, 5);
    ticker.killOnCollision = false;
    ticker.code = kSmallUpdateCode;
    ticker.runCode = true;
    world.levels.clear();
    world.levels.emplace_back();
    morlin::Level& level = world.levels.back();
    level.tag = "hall";
    level.areaBottomRight = Vec2(2000, 2000);
    for (int i = 0; i < actors; ++i) {
        level.actors.emplace_back();
        level.actors.back().tag = "ticker_" + std::to_string(i);
        level.actors.back().modelTag = "ticker";
        // Rows of 40 actors spaced 50 pixels apart; actor 85 sits at (250, 100).
        level.actors.back().position = Vec2(float(i % 40) * 50, float(i / 40) * 50);
    }
    startInFirstLevel(world, Vec2(1000, 1000));
    return world;
}

morlin::WorldCatalog fileSetWorld(int levels, int wallsPerLevel) {
    morlin::WorldCatalog world;
    addGameModels(world);
    addActorModels(world);
    // One generator shared by all levels, so each level differs from the others while every run
    // gets the same world.
    std::mt19937 random(4321);
    world.levels.clear();
    for (int i = 0; i < levels; ++i)
        world.levels.push_back(caveLevel("level_" + std::to_string(i), wallsPerLevel, 20, random));
    startInFirstLevel(world, Vec2(100, 100));
    return world;
}

} // namespace bench
