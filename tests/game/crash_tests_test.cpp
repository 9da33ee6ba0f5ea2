// Crash tests against level walls and actors, the crash sequence, the
// respawn, and a world without a ship picture.
#include <algorithm>
#include <cmath>

#include "game_fixture.h"

namespace {

// The ship sits at (100, 100) unturned: its corners are (95, 95), (110, 100)
// and (95, 105).
class CrashTest : public GameTest {
protected:
    // Sets both the drawn and the physics pose, then rebuilds the ship's frame so the crash test
    // sees the triangle where it now stands.
    void placeShip() {
        game->shipDrawRot = game->shipRot = 0;
        game->shipPos = game->physicsPos = Vec2(100, 100);
        game->rebuildShipFrame();
    }

    // Counts actors with the given model, which is how the tests see the effects a crash spawns.
    int actorsOfModel(const std::string& modelTag) {
        const std::vector<morlin::Actor>& actors = playLevel().actors;
        return static_cast<int>(std::count_if(actors.begin(), actors.end(),
                                              [&](const morlin::Actor& a) { return a.modelTag == modelTag; }));
    }
};

// Only a proper crossing counts: a wall that merely starts at a ship corner, runs along from it,
// or lies wholly inside the ship does not crash, and god mode stops level walls crashing.
TEST_F(CrashTest, LevelWallsCrashOnlyWhenTheyCrossAShipLine) {
    struct Case {
        const char* what;
        morlin::Wall wall;
        bool crash;
    } cases[] = {
        {"crossing", wall(80, 100, 120, 100), true},
        {"beside", wall(80, 150, 120, 150), false},
        {"from a ship corner outward", wall(110, 100, 110, 50), false},
        {"along from a ship corner", wall(110, 100, 150, 100), false},
        {"inside the ship", wall(97, 99, 99, 101), false},
    };
    start();
    for (const Case& c : cases) {
        // Replaces the level's walls with this case's single wall.
        playLevel().frame.walls.assign(1, c.wall);
        placeShip();
        OrvaGame::godMode = false;
        EXPECT_EQ(game->crashTests(), c.crash) << c.what;
        OrvaGame::godMode = true;
        EXPECT_FALSE(game->crashTests()) << c.what << " in god mode";
    }
}

// killOnCollision decides the crash and listenForCollision the collided mark; god mode stops the
// crash but still marks a listener.
TEST_F(CrashTest, ActorsCrashOrListenByTheirModelFlags) {
    struct Case {
        bool kill, listen, god;
        bool crash, collided;
    } cases[] = {
        {true, false, false, true, false},
        {false, true, false, false, true},
        {true, true, false, true, true},
        {true, true, true, false, true},
        {false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Keeps only the ship model added in SetUp and clears the actors, so each case has a
        // single post; start then builds a fresh game.
        shared.models.resize(1);
        for (morlin::Level& level : shared.levels) level.actors.clear();
        morlin::Model& post = addModel("post", {wall(0, -20, 0, 20)});
        post.killOnCollision = c.kill;
        post.listenForCollision = c.listen;
        addActor("post", 100, 100);
        start();
        placeShip();
        OrvaGame::godMode = c.god;
        EXPECT_EQ(game->crashTests(), c.crash) << c.kill << c.listen << c.god;
        EXPECT_EQ(playLevel().actors[0].collided, c.collided) << c.kill << c.listen << c.god;
    }
}

// Unturned, the post spans y 145 to 180 at x 100; turned 180 degrees it spans y 100 to 135,
// crossing the ship's line from (110, 100) to (95, 105) near y 103.3.
TEST_F(CrashTest, RotatedActorsAreTestedTurnedAboutTheirOrigin) {
    // Unturned the post stands below the ship; turned half round it reaches
    // up through the ship's lower right line.
    addModel("post", {wall(0, 5, 0, 40)});
    addActor("post", 100, 140);
    start();
    placeShip();
    EXPECT_FALSE(game->crashTests());
    playLevel().actors[0].rotation = 180;
    EXPECT_TRUE(game->crashTests());
}

// Actors are tested in list order: the first bell is marked, the mine crashes the ship and stops
// the test, so the second bell is never marked.
TEST_F(CrashTest, AKillingActorStopsTheTestButEarlierListenersAreMarked) {
    morlin::Model& bell = addModel("bell", {wall(0, -20, 0, 20)});
    bell.killOnCollision = false;
    bell.listenForCollision = true;
    addModel("mine", {wall(0, -20, 0, 20)});
    addActor("bell", 100, 100);
    addActor("mine", 101, 100);
    addActor("bell", 102, 100);
    start();
    placeShip();
    EXPECT_TRUE(game->crashTests());
    EXPECT_TRUE(playLevel().actors[0].collided);
    EXPECT_FALSE(playLevel().actors[2].collided);
}

// The ship starts on the bell, and its collision function runs on each of the three frames while
// the ship stays alive.
TEST_F(CrashTest, ListeningActorGetsItsCollisionCallEveryFrameOfContact) {
    morlin::Model& bell = addModel("bell", {wall(0, -20, 0, 20)},
                                   "init = function(this) end, update = function(this) end,"
                                   "frame = function(this) end,"
                                   "collision = function(this) rings = (rings or 0) + 1 end,");
    bell.killOnCollision = false;
    bell.listenForCollision = true;
    addActor("bell", 100, 100);
    shared.startPosition = Vec2(100, 100);
    start();
    for (int frame = 0; frame < 3; ++frame) runFrame(1);
    EXPECT_TRUE(game->alive);
    EXPECT_EQ(luaNumber("rings"), 3);
}

TEST_F(CrashTest, CrashEndsTheFrameAndPutsTheShipAtTheCheckpoint) {
    // The ticker counts script updates so the test can see on which frames scripts ran; the effect
    // models are there for the actors a crash spawns.
    addModel("ticker", {}, "init = function(this) end, update = function(this) ticks_seen = (ticks_seen or 0) + 1 end,"
                           "frame = function(this) end, collision = function(this) end,");
    for (const char* effect : {morlin::SHIP_EXPLODE_MODEL, morlin::EXPLOSION_STATIC_MODEL,
                               morlin::EXPLOSION_CIRCLE_MODEL, morlin::RESPAWN_MODEL}) {
        addModel(effect, {});
    }
    addActor("ticker", 500, 500);
    start();
    runFrame();
    EXPECT_EQ(luaNumber("ticks_seen"), 1);

    // The crash moves the ship straight to this checkpoint, with the checkpoint's direction and
    // zero velocity.
    game->checkpointLevel = "cave";
    game->checkpointPos = Vec2(300, 300);
    game->checkpointDirection = 90;
    playLevel().frame.walls.assign(1, wall(80, 100, 120, 100));
    game->shipPos = game->physicsPos = Vec2(100, 100);
    game->shipVel = Vec2(0.1f, -0.06f);
    runFrame();
    EXPECT_FALSE(game->alive);
    EXPECT_EQ(luaNumber("ticks_seen"), 1) << "the scripts must not run in the crash frame";
    EXPECT_FLOAT_EQ(game->shipPos.x, 300);
    EXPECT_FLOAT_EQ(game->physicsPos.y, 300);
    EXPECT_FLOAT_EQ(game->shipRot, 90);
    EXPECT_EQ(game->shipVel.x, 0);
    // A shake of 50 times the velocity (5, -3), which the frame's view step
    // has already shown once and decayed.
    EXPECT_FLOAT_EQ(game->shakeX, 4.5f);
    EXPECT_FLOAT_EQ(game->shakeY, -2.7f);
    EXPECT_LE(std::fabs(game->shakeOffset.x), 5);
    EXPECT_LE(std::fabs(game->shakeOffset.y), 3);
    EXPECT_EQ(actorsOfModel(morlin::SHIP_EXPLODE_MODEL), 1);
    EXPECT_EQ(actorsOfModel(morlin::EXPLOSION_CIRCLE_MODEL), 1);

    // Dead: no flight, scripts still run; after a second the ship respawns
    // without a burst of catch-up steps.
    game->shipVel = Vec2(1, 0);
    // 500 ms after the crash the ship is still dead and does not fly on its new velocity; another
    // 501 ms pass the one-second wait and it respawns.
    runFrame(500);
    EXPECT_FALSE(game->alive);
    EXPECT_FLOAT_EQ(game->shipPos.x, 300);
    EXPECT_EQ(luaNumber("ticks_seen"), 2);
    runFrame(501);
    EXPECT_TRUE(game->alive);
    EXPECT_EQ(actorsOfModel(morlin::RESPAWN_MODEL), 1);
    // The dead time is not made up as catch-up flight steps in the first frame after the respawn.
    runFrame(17);
    EXPECT_LE(game->stepsDone, 2);
    EXPECT_LE(game->shipPos.x, 302);
}

// With no ship model, or one with no walls, the ship's frame is empty, so even the wall across y
// 100 does not crash it.
TEST_F(CrashTest, WithoutAShipPictureNothingCrashesAndTheGameGoesOn) {
    shared.models.clear();
    addModel("empty", {});
    shared.levels[0].frame.addWall(wall(0, 100, 1000, 100));
    start();
    for (const char* shipModel : {"no_such_model", "empty"}) {
        game->shipModelTag = shipModel;
        game->shipPos = game->physicsPos = Vec2(100, 100);
        runFrame();
        EXPECT_TRUE(game->shipFrame.walls.empty()) << shipModel;
        EXPECT_TRUE(game->alive) << shipModel;
    }
}

}  // namespace
