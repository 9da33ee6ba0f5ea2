// The crash grid follows the level's walls: it is rebuilt when they change
// (through the frame's operations, a refresh after in-place edits, another
// current level, a new level start) and not when only their colours step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crash_world.h"
#include "orva_game.h"
#include "orva_test.h"
#include "required_content.h"

namespace {

morlin::Wall wall(float x1, float y1, float x2, float y2) { return solidWall(x1, y1, x2, y2); }

// Two levels of 200 short walls far from the ship at (100, 100); enough for
// the grid to be used.
class CrashGridRebuild : public ::testing::Test {
protected:
    void SetUp() override {
        prepareCrashWorld(shared);
        addPictureModel(shared, morlin::SHIP_MODEL, {wall(-5, -5, 10, 0), wall(10, 0, -5, 5), wall(-5, 5, -5, -5)});
        for (const char* tag : {"cave", "other"}) {
            shared.levels.emplace_back();
            morlin::Level& level = shared.levels.back();
            level.tag = tag;
            level.areaBottomRight = Vec2(3000, 3000);
            for (int i = 0; i < 200; ++i)
                level.frame.walls.push_back(wall(1000 + float(i % 20) * 30, 1000 + float(i / 20) * 30,
                                                 1010 + float(i % 20) * 30, 1010 + float(i / 20) * 30));
            level.frame.rebuild();
        }
        shared.startLevel = "cave";
        shared.startPosition = Vec2(100, 100);
        start();
    }
    void TearDown() override { game.reset(); }

    void start() {
        if (!game)
            game = std::make_unique<OrvaGame>(&shared);
        shared.restart = true;
        game->onEnter();
        game->shipDrawRot = 0;
        game->rebuildShipFrame();
    }

    morlin::Level& playLevel() { return game->world.currentLevel(); }

    morlin::WorldCatalog shared;
    std::unique_ptr<OrvaGame> game;
};

TEST_F(CrashGridRebuild, EveryChangeOfTheWallsReachesTheCrashTest) {
    const morlin::Wall acrossShip = wall(80, 100, 120, 100);
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a wall added", [&] { playLevel().frame.addWall(acrossShip); }},
        {"a wall moved in place, then refreshed",
         [&] {
             playLevel().frame.walls[123] = acrossShip;
             playLevel().frame.refresh();
         }},
        {"the walls scaled", [&] { playLevel().frame.scale(0.1f); }},
        {"another level made current",
         [&] {
             // Same wall count, no refresh: only the level differs.
             game->world.levels[1].frame.walls[5] = acrossShip;
             game->world.selectLevel("other");
         }},
        {"a level start after the editor moved a wall without refresh",
         [&] {
             shared.levels[0].frame.walls[7] = acrossShip;
             start();
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_FALSE(game->crashTests()) << c.what;
        c.change();
        game->shipPos = Vec2(100, 100);
        EXPECT_TRUE(game->crashTests()) << c.what;
        EXPECT_TRUE(game->levelGrid.indexes(playLevel().frame)) << c.what;
        TearDown();
    }
}

TEST_F(CrashGridRebuild, WallColoursSteppingEveryTickDoNotRebuildTheGrid) {
    playLevel().frame.walls[3].type = morlin::LINE_SHIMMER;
    playLevel().frame.refresh();
    EXPECT_FALSE(game->crashTests());
    size_t rebuilds = game->levelGrid.rebuildCount();
    for (int tick = 0; tick < 40; ++tick) {
        advanceManualTicks(17);
        game->world.tick(false);
        EXPECT_FALSE(game->crashTests());
    }
    EXPECT_EQ(game->levelGrid.rebuildCount(), rebuilds);
    // ...while a real change after those ticks is still seen.
    playLevel().frame.addWall(wall(100, 80, 100, 120));
    EXPECT_TRUE(game->crashTests());
    EXPECT_EQ(game->levelGrid.rebuildCount(), rebuilds + 1);
}

} // namespace
