// The play functions as scripts call them.
#include <functional>

#include "game_fixture.h"

namespace {

// Each test starts from a running game whose level 0 also has receiver 4 at (321, 123), for the
// receiver and teleport checks below.
class PlayApiTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Added to the shared world before start(), so the level the game plays holds it:
        // ShipCommands moves the ship there and expects exactly (321, 123).
        shared.levels[0].receivers.emplace_back(4, Vec2(321, 123));
        start();
    }
};

// Pairs a script function's name with a reference to the OrvaGame field it reads and writes, so
// one loop can test both directions for every number function.
struct NumberRow {
    const char* name;
    std::function<float&(OrvaGame&)> field;
};

// With more than one argument, the setters take the last one: `name(1, 7.5)` stores 7.5, not 1.
TEST_F(PlayApiTest, NumberGettersAndSettersUseTheLastArgument) {
    const NumberRow rows[] = {
        {"player_x", [](OrvaGame& g) -> float& { return g.physicsPos.x; }},
        {"player_y", [](OrvaGame& g) -> float& { return g.physicsPos.y; }},
        {"player_rot", [](OrvaGame& g) -> float& { return g.shipRot; }},
        {"player_vel_x", [](OrvaGame& g) -> float& { return g.shipVel.x; }},
        {"player_vel_y", [](OrvaGame& g) -> float& { return g.shipVel.y; }},
        {"player_vel_rot", [](OrvaGame& g) -> float& { return g.shipSpin; }},
        {"player_max_fuel", [](OrvaGame& g) -> float& { return g.maxFuel; }},
        {"player_thrust_power", [](OrvaGame& g) -> float& { return g.thrustPower; }},
        {"player_turn_speed", [](OrvaGame& g) -> float& { return g.turnSpeed; }},
        {"player_model_scale", [](OrvaGame& g) -> float& { return g.shipScale; }},
    };
    // Per row: set through Lua and read the field, write the field and read it back through Lua
    // with no argument, then check that a string argument makes the call fail.
    for (const NumberRow& row : rows) {
        std::string name = row.name;
        lua(name + "(1, 7.5)");
        EXPECT_FLOAT_EQ(row.field(*game), 7.5f) << name;
        row.field(*game) = -2.25f;
        EXPECT_FLOAT_EQ(luaNumber(name + "()"), -2.25f) << name;
        EXPECT_NE(game->scripts->host.runStringStatus(name + "('x')"), 0) << name << " takes numbers only";
        // Cleared after the failing call so the next row starts from an empty stack.
        game->scripts->host.clearStack();
    }
}

// Same as NumberRow but for bool fields, so the loop below can flip each flag both ways.
struct FlagRow {
    const char* name;
    std::function<bool&(OrvaGame&)> field;
};

// In Lua the number 1 is truthy, yet these setters store false for it: only the boolean `true`
// sets a flag.
TEST_F(PlayApiTest, FlagGettersAndSettersCountOnlyTrueAsTrue) {
    // The gravity row reads the level the game is playing, not shared.levels, which play leaves
    // alone.
    const FlagRow rows[] = {
        {"gravity", [](OrvaGame& g) -> bool& { return g.world.currentLevel().gravity; }},
        {"player_is_alive", [](OrvaGame& g) -> bool& { return g.alive; }},
        {"player_visible", [](OrvaGame& g) -> bool& { return g.visible; }},
        {"player_controllable", [](OrvaGame& g) -> bool& { return g.controllable; }},
    };
    for (const FlagRow& row : rows) {
        std::string name = row.name;
        lua(name + "(true)");
        EXPECT_TRUE(row.field(*game)) << name;
        EXPECT_TRUE(luaBool(name + "()")) << name;
        lua(name + "(1)");
        EXPECT_FALSE(row.field(*game)) << name;
        EXPECT_FALSE(luaBool(name + "()")) << name;
    }
}

// The tank caps plain fuel at maxFuel (5) and bonus fuel at five tanks (25). The two getters read
// the same value: after player_fuel(2), player_bonus_fuel() returns 2. With maxFuel 1, a bonus of
// 7 is cut to 5.
TEST_F(PlayApiTest, FuelIsCappedByTheTankOrFiveTanks) {
    lua("player_fuel(100)");
    EXPECT_FLOAT_EQ(game->fuel, 5);
    lua("player_bonus_fuel(100)");
    EXPECT_FLOAT_EQ(game->fuel, 25);
    lua("player_fuel(2)");
    EXPECT_FLOAT_EQ(luaNumber("player_bonus_fuel()"), 2);
    lua("player_max_fuel(1) player_bonus_fuel(7)");
    EXPECT_FLOAT_EQ(luaNumber("player_fuel()"), 5);
}

// player_dir does not take degrees: 2 gives heading -90 and -1.7 gives 45.
TEST_F(PlayApiTest, ShipCommands) {
    lua("player_dir(2)");
    EXPECT_FLOAT_EQ(game->shipRot, -90);
    lua("player_dir(-1.7)");
    EXPECT_FLOAT_EQ(game->shipRot, 45);

    // z is set first to show that moving to a receiver changes x and y and keeps z.
    game->physicsPos.z = 7;
    lua("player_move_to_receiver(4)");
    EXPECT_FLOAT_EQ(game->physicsPos.x, 321);
    EXPECT_FLOAT_EQ(game->shipPos.y, 123);
    EXPECT_FLOAT_EQ(game->shipPos.z, 7);
    // No receiver 5 exists in this level, and the ship ends up at x 0.
    lua("player_move_to_receiver(5)");
    EXPECT_FLOAT_EQ(game->shipPos.x, 0);

    // With an argument player_breaks stores a brake factor. Without one it stops the ship and its
    // spin at once.
    lua("player_breaks(0.25)");
    EXPECT_FLOAT_EQ(game->brake, 0.25f);
    game->shipVel = Vec2(3, 4);
    game->shipSpin = 2;
    lua("player_breaks()");
    EXPECT_EQ(game->shipVel.x, 0);
    EXPECT_EQ(game->shipVel.y, 0);
    EXPECT_EQ(game->shipSpin, 0);

    // The model name is ignored: the ship keeps SHIP_MODEL.
    lua("player_set_model('anything')");
    EXPECT_EQ(game->shipModelTag, morlin::SHIP_MODEL);

    lua("player_kill()");
    EXPECT_FALSE(game->alive);
}

// One call turns fuel use off for the current frame only; the next frame's update turns it back
// on.
TEST_F(PlayApiTest, StopConsumingFuelLastsOneFrame) {
    lua("player_stop_consuming_fuel()");
    EXPECT_FALSE(game->consumeFuel);
    runFrame();
    EXPECT_TRUE(game->consumeFuel);
}

// player_teleport only records what level_select and receiver_select chose and moves the teleport
// to phase 1. The planet flags are set apart from it.
TEST_F(PlayApiTest, TeleportUsesTheSelectedLevelAndReceiver) {
    lua("level_select('cave') receiver_select(4) leaving_planet() player_teleport()");
    EXPECT_EQ(game->teleportPhase, 1);
    EXPECT_EQ(game->teleportLevel, "cave");
    EXPECT_EQ(game->teleportReceiver, 4);
    EXPECT_TRUE(OrvaGame::instance()->leavingPlanet);
    EXPECT_NE(game->scripts->host.runStringStatus("entering_planet()"), 0) << "the planet's name is required";
    game->scripts->host.clearStack();
    lua("entering_planet('earth')");
    EXPECT_TRUE(OrvaGame::instance()->enteringPlanet);
}

// background_model needs both cell sizes: with one, the tag stays empty. Fractional sizes are
// truncated, so 40.9 and 30.2 give 40 and 30. camera_static sets mode 2, camera_follow mode 1, and
// camera_move_to writes both cameraMoveTarget and cameraTarget.
TEST_F(PlayApiTest, ViewSettings) {
    lua("fade_to_menu()");
    EXPECT_TRUE(OrvaGame::instance()->endFadeRequested);

    lua("background_model('tile', 40)");
    EXPECT_EQ(game->backgroundModelTag, "");
    lua("background_model('tile', 40.9, 30.2)");
    EXPECT_EQ(game->backgroundModelTag, "tile");
    EXPECT_EQ(game->backgroundCellWidth, 40);
    EXPECT_EQ(game->backgroundCellHeight, 30);

    lua("additive_blending(false)");
    EXPECT_FALSE(game->additiveBlending);
    lua("additive_blending(true)");
    EXPECT_TRUE(game->additiveBlending);

    lua("camera_static(12, 34)");
    EXPECT_EQ(game->cameraMode, 2);
    EXPECT_FLOAT_EQ(game->cameraTarget.y, 34);
    lua("camera_move_to(5, 6, 7)");
    EXPECT_FLOAT_EQ(game->cameraMoveTarget.x, 5);
    EXPECT_FLOAT_EQ(game->cameraTarget.y, 6);
    EXPECT_FLOAT_EQ(game->cameraMoveSpeed, 7);
    lua("camera_follow()");
    EXPECT_EQ(game->cameraMode, 1);

    lua("background_color(1, 2, 3)");
    EXPECT_FLOAT_EQ(game->backgroundColor.g, 2);
}

// Truncated toward zero, not floored: -45.7 gives -45, not -46.
TEST_F(PlayApiTest, CheckpointDirectionIsStoredTruncated) {
    lua("checkpoint_direction(45.7)");
    EXPECT_EQ(game->checkpointDirection, 45);
    lua("checkpoint_direction(-45.7)");
    EXPECT_FLOAT_EQ(luaNumber("checkpoint_direction()"), -45);
}

// MIX_MAX_VOLUME mirrors SDL_mixer's maximum volume, 128. The actor placed before start() runs its
// init while the play functions are not yet defined, so early_x is never assigned and reads as -1.
// The actor added afterwards reads the ship's start x, 100.
TEST_F(PlayApiTest, PlayFunctionsAndTheVolumeConstantComeAfterTheSetup) {
    EXPECT_FLOAT_EQ(luaNumber("MIX_MAX_VOLUME"), 128);
    // An init runs during the setup, before the play functions exist.
    shared.models.emplace_back();
    shared.models.back().tag = "early";
    shared.models.back().code =
        "init = function(this) early_x = player_x() end, update = function(this) end,"
        "frame = function(this) end, collision = function(this) end,";
    addActor("early", 0, 0);
    start();
    EXPECT_EQ(luaNumber("early_x or -1"), -1);
    lua("actor_add_at('early', 1, 1)");
    EXPECT_FLOAT_EQ(luaNumber("early_x"), 100);
}

// Zone code that nudges the ship and reads it back through the play
// functions, run as it stands or from inside a coroutine.
struct CoroutineRow {
    const char* name;
    const char* code;
};

// Parameterized over CoroutineRow. Flight records the ship's position, velocity and the nudge
// count after five frames.
class ZoneCoroutineTest : public GameTest, public ::testing::WithParamInterface<CoroutineRow> {
protected:
    struct Flight {
        Vec2 position;
        Vec2 velocity;
        float nudges;
    };
};

// flyThroughZone replaces level 0's zones with one zone covering (0, 0) to (1000, 1000). The zone
// defines nudge and then runs the given code. Each run restarts the game, so the plain run and the
// wrapped run start from the same state.
TEST_P(ZoneCoroutineTest, ZoneCodeInsideACoroutineMovesTheShipAsItDoesOutside) {
    const std::string nudge =
        "local function nudge() player_vel_x(player_vel_x() + 2) player_y(player_y() + 1) "
        "nudged = (nudged or 0) + 1 end ";
    auto flyThroughZone = [&](const std::string& code) {
        shared.levels[0].events.clear();
        shared.levels[0].events.emplace_back();
        shared.levels[0].events.back().bounds = bxRectangle(0, 0, 1000, 1000);
        shared.levels[0].events.back().code = nudge + code;
        start();
        for (int frame = 0; frame < 5; ++frame) runFrame();
        return Flight{game->physicsPos, game->shipVel, luaNumber("nudged or 0")};
    };
    const Flight plain = flyThroughZone("nudge()");
    EXPECT_GT(plain.nudges, 0) << "the zone ran";
    const Flight wrapped = flyThroughZone(GetParam().code);
    EXPECT_EQ(wrapped.nudges, plain.nudges);
    EXPECT_FLOAT_EQ(wrapped.position.x, plain.position.x);
    EXPECT_FLOAT_EQ(wrapped.position.y, plain.position.y);
    EXPECT_FLOAT_EQ(wrapped.velocity.x, plain.velocity.x);
}

// Each instance is named after its row, so gtest prints wrap, resume or kept.
INSTANTIATE_TEST_SUITE_P(
    Coroutines, ZoneCoroutineTest,
    ::testing::Values(CoroutineRow{"wrap", "coroutine.wrap(nudge)()"},
                      CoroutineRow{"resume", "assert(coroutine.resume(coroutine.create(nudge)))"},
                      // One coroutine kept across frames, resumed once a frame.
                      CoroutineRow{"kept", "mover = mover or coroutine.wrap(function() "
                                           "while true do nudge() coroutine.yield() end end) mover()"}),
    [](const ::testing::TestParamInfo<CoroutineRow>& info) { return std::string(info.param.name); });

// The init of an actor added from inside a coroutine also sees player_x() as 100. The three
// results come back through coroutine.resume: true, 101 and 100.
TEST_F(PlayApiTest, ScriptFunctionsInsideACoroutine) {
    shared.models.emplace_back();
    shared.models.back().tag = "probe";
    shared.models.back().code =
        "init = function(this) this.seen_x = player_x() end, update = function(this) end,"
        "frame = function(this) end, collision = function(this) end,";
    start();
    // Results land on the coroutine's stack, including an actor's table
    // whose init ran back in the scripts on the way.
    lua("co_result = {coroutine.resume(coroutine.create(function(a, b) "
        "local probe = actor_add_at('probe', a, b) return player_x() + 1, probe.seen_x end), 3, 4)}");
    EXPECT_TRUE(luaBool("co_result[1]"));
    EXPECT_FLOAT_EQ(luaNumber("co_result[2]"), 101);
    EXPECT_FLOAT_EQ(luaNumber("co_result[3]"), 100);
    // A wrong argument fails that coroutine only, with the usual message,
    // and the next coroutine works.
    lua("ok, message = coroutine.resume(coroutine.create(function() player_x('far') end))");
    EXPECT_FALSE(luaBool("ok"));
    EXPECT_TRUE(luaBool("message:find('bad argument', 1, true) ~= nil")) << game->scripts->host.getGlobalString("message");
    game->scripts->host.clearStack();
    EXPECT_FLOAT_EQ(luaNumber("select(2, coroutine.resume(coroutine.create(function() return player_y() end)))"), 100);
    // Every call above must leave the host's stack empty, including the failed coroutine.
    EXPECT_EQ(game->scripts->host.stackSize(), 0);
}

}  // namespace
