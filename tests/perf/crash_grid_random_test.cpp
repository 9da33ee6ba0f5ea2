// The crash tests' broad phase against the all-pairs test it replaces: over
// many random placements and rotations, including end points shared with
// the ship and walls that only touch, the grid must give the same verdicts,
// and the play state the same crash, the same collided flags and the same
// first deadly actor as the all-pairs reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "all_pairs_crash_test.h"
#include "crash_world.h"
#include "bx_math.h"
#include "orva_game.h"
#include "orva_test.h"
#include "required_content.h"
#include "static_wall_grid.h"

namespace {

morlin::Wall wall(float x1, float y1, float x2, float y2) { return solidWall(x1, y1, x2, y2); }

// Random walls on a coarse integer lattice, so that end points are shared,
// walls meet end to middle and run along each other: the cases where
// rounding decides. Chains share end points; some walls have length 0.
class RandomWalls {
public:
    explicit RandomWalls(unsigned seed) : random_(seed) {}

    float lattice(int cells) { return float(std::uniform_int_distribution<int>(0, cells)(random_)) * 5.0f; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    float angle() { return std::uniform_real_distribution<float>(-360, 360)(random_); }

    std::vector<morlin::Wall> level(int count, int cells) {
        std::vector<morlin::Wall> walls;
        while (int(walls.size()) < count) {
            switch (pick(4)) {
            case 0: { // a chain of walls sharing end points
                float x = lattice(cells), y = lattice(cells);
                for (int link = 0; link < 5; ++link) {
                    float nx = x + float(pick(5) - 2) * 5, ny = y + float(pick(5) - 2) * 5;
                    walls.push_back(wall(x, y, nx, ny));
                    x = nx;
                    y = ny;
                }
                break;
            }
            case 1: { // axis-aligned, often collinear with another
                float at = lattice(cells), from = lattice(cells), to = lattice(cells);
                walls.push_back(pick(2) ? wall(from, at, to, at) : wall(at, from, at, to));
                break;
            }
            case 2: { // zero length
                float x = lattice(cells), y = lattice(cells);
                walls.push_back(wall(x, y, x, y));
                break;
            }
            default: // anything, off the lattice
                walls.push_back(wall(lattice(cells) + 0.37f, lattice(cells) - 0.61f, lattice(cells), lattice(cells)));
            }
        }
        walls.resize(size_t(count));
        return walls;
    }

private:
    std::mt19937 random_;
};

// A ship like the game's: a closed outline around its origin, then scaled
// and turned the way the play state turns its picture each frame.
morlin::ModelFrame shipPicture(float degrees, float scale) {
    morlin::ModelFrame ship;
    for (const morlin::Wall& w : {wall(-5, -5, 10, 0), wall(10, 0, -5, 5), wall(-5, 5, -5, -5), wall(-2, 0, 3, 0)})
        ship.addWall(w);
    ship.scale(scale);
    ship.rotate(degToRad(degrees));
    return ship;
}

// Where a ship goes: anywhere, with one of its corners on a level wall's end
// point (shared end point), or on a point inside a level wall (touching).
Vec2 placeShip(RandomWalls& random, const morlin::ModelFrame& ship, const std::vector<morlin::Wall>& level, int cells) {
    const morlin::Wall& target = level[size_t(random.pick(int(level.size())))];
    const morlin::Wall& corner = ship.walls[size_t(random.pick(int(ship.walls.size())))];
    switch (random.pick(4)) {
    case 0:
        return Vec2(target.x - corner.x, target.y - corner.y);
    case 1: {
        float t = float(random.pick(5)) / 4.0f;
        return Vec2(target.x + (target.z - target.x) * t - corner.z, target.y + (target.w - target.y) * t - corner.w);
    }
    default: // anywhere over the level and around it
        return Vec2(random.lattice(cells * 3 / 2) - float(cells), random.lattice(cells * 3 / 2) - float(cells));
    }
}

TEST(CrashGrid, GivesTheAllPairsVerdictOverManyPlacementsAndRotations) {
    struct Case {
        const char* what;
        int walls, cells;
        float badCoordinate; // 0, or put into one wall of the level
        float shipScale;
        // Both answers must occur, or the comparison proves little. A wall
        // with a NaN end crosses every wall in all-pairs (its direction is
        // NaN) and one running to infinity nearly every wall, so there the
        // grid must say so too.
        int minMisses, maxMisses;
    } cases[] = {
        {"dense small level", 300, 40, 0, 1.0f, 300, 2700},
        {"sparse large level", 5000, 2000, 0, 1.0f, 300, 2700},
        {"a wall running to infinity", 400, 40, std::numeric_limits<float>::infinity(), 1.0f, 1, 100},
        {"a wall with a NaN end", 400, 40, std::numeric_limits<float>::quiet_NaN(), 1.0f, 0, 0},
        {"large ship", 800, 120, 0, 7.5f, 300, 2700},
    };
    for (const Case& c : cases) {
        RandomWalls random(unsigned(c.walls * 31 + c.cells));
        morlin::ModelFrame level;
        level.walls = random.level(c.walls, c.cells);
        if (c.badCoordinate != 0)
            level.walls[7] = wall(0, 3, c.badCoordinate, 40);
        level.rebuild();
        morlin::StaticWallGrid grid;
        int crossings = 0, misses = 0;
        for (int placement = 0; placement < 3000; ++placement) {
            float degrees = placement % 4 == 0 ? float(90 * random.pick(4)) : random.angle();
            morlin::ModelFrame ship = shipPicture(degrees, c.shipScale);
            Vec2 at = placeShip(random, ship, level.walls, c.cells);
            bool expected = morlin::wallsCross(ship.walls, at, level.walls, Vec2(0, 0));
            ASSERT_EQ(grid.crosses(ship.walls, at, level), expected)
                << c.what << ": placement " << placement << " at (" << at.x << ", " << at.y << ") turned " << degrees;
            (expected ? crossings : misses)++;
        }
        EXPECT_EQ(grid.rebuildCount(), 1u) << c.what << ": the walls never changed";
        EXPECT_GE(crossings, 300) << c.what;
        EXPECT_GE(misses, c.minMisses) << c.what;
        EXPECT_LE(misses, c.maxMisses) << c.what;
    }
}

TEST(CrashGrid, AShipWithCoordinatesThatAreNotFiniteMeetsEveryWall) {
    RandomWalls random(5);
    morlin::ModelFrame level;
    level.walls = random.level(200, 20);
    level.rebuild();
    morlin::StaticWallGrid grid;
    for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        morlin::ModelFrame ship = shipPicture(30, 1);
        ship.walls[1].z = bad;
        for (Vec2 at : {Vec2(20, 20), Vec2(bad, 5)})
            EXPECT_EQ(grid.crosses(ship.walls, at, level), morlin::wallsCross(ship.walls, at, level.walls, Vec2(0, 0)))
                << bad << " at " << at.x;
    }
}

// The whole crash test of the play state against the reference, actors
// included: kill, listen, both or neither, turned or not, overlapping each
// other so that one placement touches several.
class PlayCrashComparison : public ::testing::Test {
protected:
    void SetUp() override {
        prepareCrashWorld(shared);
        morlin::Model& ship = addModel(morlin::SHIP_MODEL, {wall(-5, -5, 10, 0), wall(10, 0, -5, 5), wall(-5, 5, -5, -5)});
        ship.killOnCollision = false;
        struct Kind {
            const char* tag;
            bool kill, listen;
        } kinds[] = {{"mine", true, false}, {"bell", false, true}, {"trap", true, true}, {"cloud", false, false}};
        for (const Kind& k : kinds) {
            morlin::Model& model =
                addModel(k.tag, {wall(-10, 0, 10, 0), wall(10, 0, 0, 15), wall(0, 15, -10, 0), wall(0, -10, 0, 15)});
            model.killOnCollision = k.kill;
            model.listenForCollision = k.listen;
        }
        RandomWalls random(77);
        shared.levels.emplace_back();
        morlin::Level& level = shared.levels.back();
        level.tag = "field";
        level.areaBottomRight = Vec2(200, 200);
        level.frame.walls = random.level(500, 40);
        level.frame.rebuild();
        for (int i = 0; i < 60; ++i) {
            level.actors.emplace_back();
            level.actors.back().modelTag = kinds[i % 4].tag;
            level.actors.back().position = Vec2(random.lattice(40), random.lattice(40));
            level.actors.back().rotation = i % 3 == 0 ? 0.0f : random.angle();
        }
        shared.startLevel = "field";
        shared.startPosition = Vec2(50, 50);
        game = std::make_unique<OrvaGame>(&shared);
        shared.restart = true;
        game->onEnter();
    }
    void TearDown() override { game.reset(); }

    morlin::Model& addModel(const std::string& tag, const std::vector<morlin::Wall>& walls) {
        return addPictureModel(shared, tag, walls);
    }

    // Each actor's collided flag after a crash test that started with all clear.
    static std::vector<bool> collidedAfter(morlin::Level& level, bool& crashed, const std::function<bool()>& test) {
        for (morlin::Actor& actor : level.actors)
            actor.collided = false;
        crashed = test();
        std::vector<bool> flags;
        for (const morlin::Actor& actor : level.actors)
            flags.push_back(actor.collided);
        return flags;
    }

    morlin::WorldCatalog shared;
    std::unique_ptr<OrvaGame> game;
};

TEST_F(PlayCrashComparison, SameCrashesAndCollidedFlagsAsAllPairs) {
    RandomWalls random(2024);
    morlin::Level& level = game->world.currentLevel();
    int crashes = 0, contactsWithoutCrash = 0;
    for (int placement = 0; placement < 2000; ++placement) {
        OrvaGame::godMode = placement % 5 == 0;
        game->shipDrawRot = placement % 4 == 0 ? float(90 * random.pick(4)) : random.angle();
        game->rebuildShipFrame();
        game->shipPos = placeShip(random, game->shipFrame, level.frame.walls, 40);
        if (placement % 3 == 0) { // on an actor instead of a wall
            const morlin::Actor& actor = level.actors[size_t(random.pick(int(level.actors.size())))];
            game->shipPos = Vec2(actor.position.x + float(random.pick(5)) - 2, actor.position.y);
        }
        bool expected = false, crashed = false;
        std::vector<bool> expectedFlags = collidedAfter(level, expected, [&] {
            return morlin::allPairsCrashTests(game->shipFrame, game->shipPos, level, OrvaGame::godMode);
        });
        std::vector<bool> flags = collidedAfter(level, crashed, [&] { return game->crashTests(); });
        ASSERT_EQ(crashed, expected) << "placement " << placement;
        ASSERT_EQ(flags, expectedFlags) << "placement " << placement;
        crashes += crashed;
        contactsWithoutCrash += !crashed && std::count(flags.begin(), flags.end(), true) > 0;
    }
    EXPECT_GT(crashes, 100);
    EXPECT_GT(contactsWithoutCrash, 20);
    OrvaGame::godMode = false;
}

} // namespace
