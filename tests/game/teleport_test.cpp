// Teleports between two levels, checkpoints and the ship's screen point.
#include "game_fixture.h"

namespace {

// "cave" (1000 x 1000) with a zone around the ship's start that teleports to
// receiver 3 of "moon" (a 639 x 479 level), where a zone at the arrival point
// counts how often it fires.
class TeleportTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        morlin::Level& moon = addLevel("moon");
        moon.receivers.emplace_back(3, Vec2(300, 200));
        addZone(0, "level_select('moon') receiver_select(" + std::to_string(receiver) + ") player_teleport() disable_me()",
                bxRectangle(50, 50, 100, 100));
        addZone(1, "arrivals = (arrivals or 0) + 1", bxRectangle(250, 150, 100, 100));
    }

    void addZone(std::size_t levelIndex, const std::string& code, const bxRectangle& bounds) {
        morlin::Level& level = shared.levels.at(levelIndex);
        level.events.emplace_back();
        level.events.back().code = code;
        level.events.back().bounds = bounds;
    }

    // Frames until the teleport leaves `phase`.
    int framesIn(int phase) {
        int frames = 0;
        while (game->teleportPhase == phase && frames < 1000) {
            runFrame();
            ++frames;
        }
        return frames;
    }

    int receiver = 3;
};

TEST_F(TeleportTest, FadesOutGlidesAndFadesInWithOneArrivalFiring) {
    start();
    runFrame();
    ASSERT_EQ(game->teleportPhase, 1);
    EXPECT_EQ(game->teleportLevel, "moon");
    EXPECT_EQ(game->teleportReceiver, 3);

    EXPECT_EQ(framesIn(1), 26);
    EXPECT_EQ(game->fadeLevel, 260);
    EXPECT_EQ(playLevel().tag, "moon");
    // The moon is smaller than the window, so it is centred in it.
    EXPECT_FLOAT_EQ(game->teleportShipTarget.x, 300.5f);
    EXPECT_FLOAT_EQ(game->teleportShipTarget.y, 200.5f);
    EXPECT_EQ(luaNumber("arrivals or 0"), 0);

    int glide = framesIn(2);
    EXPECT_GT(glide, 1);
    EXPECT_EQ(luaNumber("arrivals"), 1);
    EXPECT_FLOAT_EQ(game->shipPos.x, 300);
    EXPECT_FLOAT_EQ(game->shipPos.y, 200);
    EXPECT_LT(distance(game->teleportShipScreen.x, game->teleportShipScreen.y, 300.5f, 200.5f), 0.5f);

    // The frame that ended the glide lowered the curtain once already; 25
    // frames more keep zones off, the 26th ends the teleport and lets them
    // fire again.
    for (int frame = 1; frame <= 25; ++frame) {
        runFrame();
        ASSERT_EQ(game->teleportPhase, 3) << "frame " << frame;
    }
    EXPECT_EQ(game->fadeLevel, 0);
    EXPECT_EQ(luaNumber("arrivals"), 1) << "zones stay off while the curtain lifts";
    EXPECT_TRUE(game->visible);
    runFrame();
    EXPECT_EQ(game->teleportPhase, 0);
    EXPECT_EQ(game->fadeLevel, 0);
    EXPECT_EQ(luaNumber("arrivals"), 2);
}

// A zone at the arrival point that teleports on: the second teleport runs
// whole, fading out and in again, and lands in the third level.
TEST_F(TeleportTest, AnArrivalZoneThatTeleportsAgainStartsAWholeTeleport) {
    morlin::Level& mars = addLevel("mars");
    mars.receivers.emplace_back(5, Vec2(120, 80));
    shared.levels[1].events.back().code = "level_select('mars') receiver_select(5) player_teleport() disable_me()";
    start();
    runFrame();
    framesIn(1);
    framesIn(2);
    ASSERT_EQ(game->teleportPhase, 1) << "the arrival zone started the next teleport";
    EXPECT_EQ(game->teleportLevel, "mars");
    EXPECT_EQ(framesIn(1), 26) << "it fades out like any teleport";
    EXPECT_GT(game->fadeLevel, 255);
    EXPECT_EQ(playLevel().tag, "mars");
    framesIn(2);
    EXPECT_EQ(framesIn(3), 26) << "and fades in";
    EXPECT_EQ(game->teleportPhase, 0);
    EXPECT_EQ(game->fadeLevel, 0);
    EXPECT_FLOAT_EQ(game->shipPos.x, 120);
    EXPECT_FLOAT_EQ(game->shipPos.y, 80);
}

TEST_F(TeleportTest, NoFlightDuringATeleport) {
    start();
    runFrame();  // the zone starts the teleport
    runFrame();  // the first fading frame puts the ship at the arrival point
    EXPECT_FLOAT_EQ(game->physicsPos.x, 300);
    EXPECT_FLOAT_EQ(game->shipPos.x, 100) << "the ship is drawn where it left until it lands";
    game->shipVel = Vec2(5, 0);
    runFrame();
    EXPECT_FLOAT_EQ(game->physicsPos.x, 300);
}

TEST_F(TeleportTest, PlanetEffectsZoomDuringTheFadeAndEndAfterIt) {
    start();
    lua("entering_planet('mars')");
    runFrame();  // the teleport starts at the end of this frame
    runFrame();
    runFrame();
    EXPECT_NEAR(game->zoom, 1.02f, 1e-5);
    framesIn(1);
    EXPECT_FLOAT_EQ(game->zoom, 1.0f);
    EXPECT_TRUE(OrvaGame::instance()->enteringPlanet);
    framesIn(2);
    EXPECT_FALSE(OrvaGame::instance()->enteringPlanet);
}

class TeleportToMissingReceiverTest : public TeleportTest {
protected:
    void SetUp() override {
        receiver = 9;
        TeleportTest::SetUp();
    }
};

TEST_F(TeleportToMissingReceiverTest, ArrivesAtTheOrigin) {
    start();
    runFrame();
    framesIn(1);
    framesIn(2);
    EXPECT_EQ(playLevel().tag, "moon");
    EXPECT_FLOAT_EQ(game->physicsPos.x, 0);
    EXPECT_FLOAT_EQ(game->physicsPos.y, 0);
}

// A post at (200, 200) in "cave" with receivers below, right of and above it.
class CheckpointTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        morlin::Level& cave = shared.levels[0];
        cave.receivers.emplace_back(1, Vec2(200, 300));
        cave.receivers.emplace_back(2, Vec2(300, 200));
        cave.receivers.emplace_back(3, Vec2(200, 100));
        addModel("post", {});
        addActor("post", 200, 200);
        addLevel("moon");
        start();
    }
};

TEST_F(CheckpointTest, FacesFromTheCallingActorToItsReceiver) {
    struct Case {
        int receiver;
        int direction;
    } cases[] = {{1, 90}, {2, 0}, {3, -90}};
    for (const Case& c : cases) {
        std::string n = std::to_string(c.receiver);
        lua("level_select('cave') actor_select_by_model_tag('post') checkpoint_call(" + n + ")");
        EXPECT_EQ(game->checkpointDirection, c.direction) << "receiver " << n;
        EXPECT_EQ(game->checkpointLevel, "cave");
        EXPECT_FLOAT_EQ(game->checkpointPos.x, 200);
        EXPECT_FLOAT_EQ(game->checkpointPos.y, 200);
        EXPECT_FALSE(luaBool("checkpoint_check(" + n + ")")) << "receiver " << n;
        EXPECT_TRUE(luaBool("checkpoint_check(" + n + " + 0.5)"));
        EXPECT_TRUE(luaBool("checkpoint_check(" + std::to_string(c.receiver + 1) + ")"));
    }
    lua("level_select('moon')");
    EXPECT_TRUE(luaBool("checkpoint_check(3)"));
}

TEST_F(CheckpointTest, WithoutASelectedActorTheShipsPlaceIsKept) {
    game->physicsPos = game->shipPos = Vec2(40, 50);
    game->shipRot = 45.5f;
    lua("level_select('cave') actor_select_by_model_tag('none') checkpoint_call(2)");
    EXPECT_FLOAT_EQ(game->checkpointPos.x, 40);
    EXPECT_FLOAT_EQ(game->checkpointPos.y, 50);
    EXPECT_EQ(game->checkpointDirection, 45);
    EXPECT_EQ(game->checkpointReceiver, 2);
}

// A heading a script set out of all range is stored clamped.
TEST_F(CheckpointTest, AHeadingBeyondTheIntRangeIsStoredClamped) {
    const struct {
        const char* rotation;
        int direction;
    } cases[] = {{"1e10", INT_MAX}, {"-1e10", INT_MIN}, {"0/0", 0}, {"-1/0", INT_MIN}};
    for (const auto& c : cases) {
        lua(std::string("player_rot(") + c.rotation + ") level_select('cave') actor_select_by_model_tag('none') checkpoint_call(2)");
        EXPECT_EQ(game->checkpointDirection, c.direction) << c.rotation;
    }
}

TEST_F(CheckpointTest, RecallReturnsToTheCheckpointsLevelPlaceAndHeading) {
    lua("level_select('cave') actor_select_by_model_tag('post') checkpoint_call(1)");
    lua("level_set('moon')");
    game->physicsPos = game->shipPos = Vec2(5, 5);
    lua("checkpoint_recall()");
    EXPECT_EQ(playLevel().tag, "cave");
    EXPECT_FLOAT_EQ(game->physicsPos.x, 200);
    EXPECT_FLOAT_EQ(game->shipPos.y, 200);
    EXPECT_FLOAT_EQ(game->shipRot, 90);

    // A checkpoint level that no longer exists leaves the level unchanged.
    game->checkpointLevel = "gone";
    lua("level_set('moon') checkpoint_recall()");
    EXPECT_EQ(playLevel().tag, "moon");
}

TEST_F(GameTest, ShipScreenPointCentresSmallLevelsAndMapsLargeOnes) {
    struct Case {
        Vec2 area, extent, ship;
        Vec2 screen;
    } cases[] = {
        {{0, 0}, {400, 300}, {100, 100}, {220, 190}},      // centred
        {{0, 0}, {1000, 1000}, {500, 500}, {320, 240}},    // proportional
        {{0, 0}, {1000, 1000}, {1100, -50}, {640, 0}},     // clamped to the window
        {{-500, 0}, {1280, 300}, {140, 0}, {320, 90}},     // one axis each way
    };
    start();
    for (const Case& c : cases) {
        playLevel().areaTopLeft = c.area;
        playLevel().areaBottomRight = c.extent;
        game->shipPos = c.ship;
        Vec2 screen = game->shipScreenPoint();
        EXPECT_FLOAT_EQ(screen.x, c.screen.x);
        EXPECT_FLOAT_EQ(screen.y, c.screen.y);
    }
}

}  // namespace
