// The world functions of the script interface, run from Lua in a small
// world: numbers and angles, the selected actor's getters and setters,
// finding, adding and removing actors, levels, receivers and zones, and
// pictures built line by line.
#include "script_world_fixture.h"

#include <functional>

#include "bx_clock.h"

namespace {

// Home holds two ships and a rock between them, three receivers (3 and 7 in
// the same place) and a zone over the ship's position; "away" holds a rock;
// two levels share the tag "twin".
class WorldFunctionsTest : public ScriptWorldTest {
protected:
    // Level indices are home 0, away 1, twin 2 and twin 3; model indices are ship 0, rock 1 and
    // spark 2. The model order matters to the tests that read world.models[1] and world.models[2].
    void SetUp() override {
        ScriptWorldTest::SetUp();
        addLevel("away");
        addLevel("twin");
        addLevel("twin");
        addModel("ship");
        addModel("rock");
        addModel("spark");
        addActor("ship", 10, 20);
        addActor("rock", 30, 40);
        addActor("ship", 50, 60);
        // The fourth argument puts this rock in level 1, "away", so the home level holds exactly
        // three actors.
        addActor("rock", 1, 1, 1);
        // Receivers 3 and 7 are at the same point, so a nearest-receiver search ties between them
        // and has to pick one by list order.
        level().receivers = {morlin::Receiver(3, Vec2(100, 0)), morlin::Receiver(5, Vec2(0, 100)),
                             morlin::Receiver(7, Vec2(100, 0))};
        // The zone's code calls on_zone only when a test has defined it, so frames run before that
        // stay quiet. The pointer is kept so tests can read the zone's enabled flag.
        zone = &addZone("if on_zone then on_zone(self) end", bxRectangle(0, 0, 100, 100));
        // ship is the player position the fixture hands to the runtime in start(). (50, 50) lies
        // inside the zone's bounds.
        ship = Vec2(50, 50);
    }

    // Index 1 is the rock at (30, 40), between the two ships.
    morlin::Actor& rock() { return level().actors[1]; }

    morlin::EventZone* zone = nullptr;
};

// Pure functions, with the argument convention: extra leading arguments
// are ignored and numbers are truncated where the function takes integers.
TEST_F(WorldFunctionsTest, NumberFunctionsGiveTheirResults) {
    // The Lua argument conventions worked through: lerp(2, 4, 0.25) gives 2 + 0.25·(4 − 2) = 2.5.
    // slice_to_degree(3, 8) gives 3·360/8 = 135. In degree_to_slice(180.9, 4.9), truncation gives
    // 180 and 4 before dividing. Numeric strings are coerced like numbers.
    start();
    const char* const checks[] = {
        "lerp(2, 4, 0.25) == 2.5",
        "lerp(99, 2, 4, 0.25) == 2.5",
        "distance(0, 0, 3, 4) == 5",
        "math.abs(angle_to(0, 0, 0, 10) - 1.5708) < 1e-4",
        "math.abs(angle_to(0, 0, -1, 0) - math.pi) < 1e-4",
        "degree_to_slice(-90, 4) == 1",
        "degree_to_slice(180.9, 4.9) == 2",
        "slice_to_degree(3, 8) == 135",
        "slice_to_degree(99, 3, 8) == 135",
        "slice_to_degree(3.9, 8.7) == 135",
        "slice_to_degree(3, 0) == 0",
        "'2.5' + 0 == lerp('2', '3', '0.5')",
    };
    // Each expression is asserted on its own, so a failure names the expression that failed.
    for (const char* check : checks) EXPECT_TRUE(holds(check)) << check;
}

TEST_F(WorldFunctionsTest, WrongOrMissingArgumentsRaiseLuasArgumentError) {
    start();
    const std::vector<std::pair<const char*, const char*>> calls = {
        {"lerp(1, 'x', 2)", "bad argument #2 to 'lerp' (number expected, got string)"},
        {"lerp(1, 2)", "bad argument #3 to 'lerp' (number expected, got no value)"},
        {"actor_add_at({}, 1, 2)", "bad argument #1 to 'actor_add_at' (string expected, got table)"},
        {"set_line_color(1, 2, 3, nil)", "bad argument #4 to 'set_line_color' (number expected, got nil)"},
    };
    // run() cannot be used here because it expects success. Each failing call is checked for Lua's
    // standard argument-error text, and the stack is cleared so errors do not pile up between
    // calls.
    for (const auto& call : calls) {
        EXPECT_NE(0, host().runStringStatus(call.first)) << call.first;
        EXPECT_NE(std::string::npos, host().lastError().find(call.second)) << host().lastError();
        host().clearStack();
    }
}

// With the manual clock, setup happens at tick 1000. time() then reports the 1600 ticks since the
// program began, and delta_time() reports the 600 since setup.
TEST_F(WorldFunctionsTest, TimeCountsFromTheProgramAndFromSetup) {
    useManualClock(true);
    setManualTicks(1000);
    start();
    setManualTicks(1600);
    EXPECT_EQ("1600", eval("time()"));
    EXPECT_EQ("600", eval("delta_time()"));
    // Switches back to the real clock before the test ends.
    useManualClock(false);
}

// Each getter/setter on the selected actor: a set through the last argument
// reaches the field, and the getter gives it back.
TEST_F(WorldFunctionsTest, ActorGettersAndSettersActOnTheSelectedActor) {
    struct Property {
        const char* name;
        const char* argument;
        const char* expected;
        std::function<float(const morlin::Actor& rock, const morlin::WorldCatalog& world)> field;
    };
    // The "1, 2.5" arguments show that a setter uses its last argument. actor_frame truncates
    // toward zero, so 2.7 becomes 2 and −1.5 becomes −1. actor_animation_speed writes the rock's
    // model, models[1], rather than the actor.
    const std::vector<Property> properties = {
        {"actor_x", "1, 2.5", "2.5", [](const morlin::Actor& rock, const morlin::WorldCatalog&) { return rock.position.x; }},
        {"actor_y", "1, 2.5", "2.5", [](const morlin::Actor& rock, const morlin::WorldCatalog&) { return rock.position.y; }},
        {"actor_vel_x", "-0.5", "-0.5", [](const morlin::Actor& rock, const morlin::WorldCatalog&) { return rock.velocity.x; }},
        {"actor_vel_y", "0.25", "0.25", [](const morlin::Actor& rock, const morlin::WorldCatalog&) { return rock.velocity.y; }},
        {"actor_rot", "270", "270", [](const morlin::Actor& rock, const morlin::WorldCatalog&) { return rock.rotation; }},
        {"actor_frame", "2.7", "2", [](const morlin::Actor& rock, const morlin::WorldCatalog&) { return static_cast<float>(rock.currentFrame); }},
        {"actor_frame", "-1.5", "-1", [](const morlin::Actor& rock, const morlin::WorldCatalog&) { return static_cast<float>(rock.currentFrame); }},
        {"actor_animation_speed", "250.9", "250",
         [](const morlin::Actor&, const morlin::WorldCatalog& world) { return static_cast<float>(world.models[1].animationSpeed); }},
    };
    start();
    for (const Property& p : properties) {
        SCOPED_TRACE(std::string(p.name) + "(" + p.argument + ")");
        // The rock is selected again before each property, so every check starts from the same
        // selection.
        run("actor_select_by_model_tag('rock')");
        // select('#', …) of 0 shows that a setter returns no values.
        EXPECT_EQ("0", eval(std::string("select('#', ") + p.name + "(" + p.argument + "))"));
        EXPECT_EQ(p.expected, eval(std::string(p.name) + "()"));
        EXPECT_EQ(std::stof(p.expected), p.field(rock(), world));
    }
    // The loop count is set from C++ because only its getter is checked.
    rock().loopCount = 4;
    EXPECT_EQ("4", eval("actor_loop_count()"));
    // The ships kept their values.
    EXPECT_EQ(10, level().actors[0].position.x);
    EXPECT_EQ(0, level().actors[2].rotation);
}

TEST_F(WorldFunctionsTest, ActorSwitchesActOnTheSelectedActor) {
    struct Switch {
        const char* code;
        std::function<bool(const morlin::Actor&)> done;
    };
    const std::vector<Switch> switches = {
        {"actor_pause()", [](const morlin::Actor& a) { return a.paused; }},
        {"actor_pause() actor_play()", [](const morlin::Actor& a) { return !a.paused; }},
        {"actor_stop_executing()", [](const morlin::Actor& a) { return !a.runCode; }},
        {"actor_delete_me()", [](const morlin::Actor& a) { return a.remove; }},
        {"use_custom_mesh()", [](const morlin::Actor& a) { return a.useOwnFrame; }},
        {"actor_reset_animation()", [](const morlin::Actor& a) { return a.loopCount == 0 && a.currentFrame == 0; }},
    };
    start();
    // A copy of the untouched rock, restored before each switch so every switch is checked alone.
    const morlin::Actor pristine = rock();
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.code);
        rock() = pristine;
        // Non-zero loop count and frame make actor_reset_animation's effect visible.
        rock().loopCount = 2;
        rock().currentFrame = 3;
        run(std::string("actor_select_by_model_tag('rock') ") + s.code);
        EXPECT_TRUE(s.done(rock()));
        // The first ship must not pick up any of the switches.
        EXPECT_FALSE(level().actors[0].paused || level().actors[0].remove || level().actors[0].useOwnFrame);
    }
}

TEST_F(WorldFunctionsTest, ActorTextSetsAFadingCaptionOnlyWithFourArguments) {
    start();
    run("actor_select_by_model_tag('rock') actor_text('Hello', 10, 20, 30)");
    EXPECT_EQ("Hello", rock().caption);
    EXPECT_EQ(10, rock().captionColor[0]);
    EXPECT_EQ(20, rock().captionColor[1]);
    EXPECT_EQ(30, rock().captionColor[2]);
    // The caption starts at full fade, an alpha of 3.
    EXPECT_EQ(3.0f, rock().captionAlpha);
    EXPECT_EQ("Hello", eval("actor_text()"));
    // The rock is still selected from the earlier chunk. With only three arguments, actor_text
    // leaves the caption unchanged.
    run("actor_text('Other', 1, 2)");
    EXPECT_EQ("Hello", rock().caption);
}

TEST_F(WorldFunctionsTest, SelectionFunctionsFindTheLastActorOfAModel) {
    start();
    // actor_object gives the global ACTOR_<tag> table of the last actor of the model. That is the
    // ship at index 2, not the one at index 0.
    const std::string lastShip = "ACTOR_" + level().actors[2].tag;
    EXPECT_TRUE(holds("actor_object('ship') == " + lastShip));
    EXPECT_TRUE(holds("select('#', actor_object('none')) == 0"));
    EXPECT_EQ(nullptr, runtime->selectedActor());  // actor_object does not select

    EXPECT_TRUE(holds("actor_select_by_model_tag('ship')"));
    EXPECT_EQ(&level().actors[2], runtime->selectedActor());
    // A failed selection returns false and leaves no actor selected.
    EXPECT_TRUE(holds("actor_select_by_model_tag('none') == false"));
    EXPECT_EQ(nullptr, runtime->selectedActor());

    // actor_select_me goes back to the actor whose function runs.
    run("function on_update(this, model) if model == 'rock' then "
        "  actor_select_by_model_tag('ship') actor_select_me() actor_x(123) end end");
    runtime->frame(false);
    EXPECT_EQ(123, rock().position.x);
    EXPECT_EQ(50, level().actors[2].position.x);
}

TEST_F(WorldFunctionsTest, AddedActorsAreLinkedPlacedInitialisedAndReturned) {
    // The init hook stores the position it sees, which shows that a new actor is placed and
    // selected before its init runs.
    run("function on_init(this, model) this.born = {actor_x(), actor_y()} end");
    start();
    struct Addition {
        const char* call;
        Vec2 position, velocity;
        float rotation;
    };
    // A number places the actor on the receiver with that number: 5 gives (0, 100), and 3.9 is
    // truncated to 3, giving (100, 0). No receiver 42 exists, which leaves the actor at (0, 0).
    // actor_add_particle also takes a velocity and a rotation.
    const std::vector<Addition> additions = {
        {"actor_add('spark', 5)", Vec2(0, 100), Vec2(), 0},
        {"actor_add('spark', 3.9)", Vec2(100, 0), Vec2(), 0},
        {"actor_add('spark', 42)", Vec2(0, 0), Vec2(), 0},
        {"actor_add_at('spark', 7, 8)", Vec2(7, 8), Vec2(), 0},
        {"actor_add_particle('spark', 1, 2, 3, 4, 45)", Vec2(1, 2), Vec2(3, 4), 45},
    };
    // The rock is selected first, so each addition can be checked for putting the selection back
    // on it.
    run("actor_select_by_model_tag('rock')");
    for (const Addition& a : additions) {
        SCOPED_TRACE(a.call);
        run(std::string("added = ") + a.call);
        const morlin::Actor& actor = level().actors.back();
        EXPECT_EQ("spark", actor.modelTag);
        EXPECT_EQ(&world.models[2], actor.model);
        // rfind with position 0 checks that the new tag starts with "aaa_".
        EXPECT_EQ(0u, actor.tag.rfind("aaa_", 0));
        EXPECT_EQ(a.position.x, actor.position.x);
        EXPECT_EQ(a.position.y, actor.position.y);
        EXPECT_EQ(a.velocity.x, actor.velocity.x);
        EXPECT_EQ(a.velocity.y, actor.velocity.y);
        EXPECT_EQ(a.rotation, actor.rotation);
        EXPECT_TRUE(holds("added == ACTOR_" + actor.tag));
        // std::to_string prints the float with six decimals, which Lua still reads as the same
        // number.
        EXPECT_TRUE(holds("added.born[1] == " + std::to_string(a.position.x) + " and added.born[2] == " +
                          std::to_string(a.position.y)));
        EXPECT_EQ(&rock(), runtime->selectedActor());  // the selection is back on the rock
    }
    // A model tag that names no model adds nothing, returns nothing and says why.
    size_t before = level().actors.size();
    // The unknown-tag message goes to standard error and is captured so it can be checked.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(holds("actor_add_at('ghost', 1, 1) == nil"));
    EXPECT_TRUE(holds("actor_add_particle('ghost', 1, 1, 0, 0, 0) == nil"));
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(before, level().actors.size());
    EXPECT_NE(errors.find("script error: actor_add(\"ghost\"): no model has this tag"), std::string::npos) << errors;
    // Additions go only to the current level, so "away" still holds just its rock.
    EXPECT_EQ(1u, level(1).actors.size());
}

TEST_F(WorldFunctionsTest, RemovalMarksTheCurrentLevelOrEveryLevel) {
    start();
    // actor_remove marks only the current level's actors of the model; actor_remove_all marks them
    // in every level.
    run("actor_remove('ship')");
    EXPECT_TRUE(level().actors[0].remove && level().actors[2].remove);
    EXPECT_FALSE(rock().remove);

    run("actor_remove_all('rock')");
    EXPECT_TRUE(rock().remove);
    EXPECT_TRUE(level(1).actors[0].remove);
    // A frame drops the marked actors of the current level only. The rock in "away" stays in its
    // list until that level is current and a frame runs.
    runtime->frame(true);
    EXPECT_TRUE(level().actors.empty());
    // The other level's rock leaves its list when that level is played.
    ASSERT_EQ(1u, level(1).actors.size());
    run("level_set('away')");
    runtime->frame(true);
    EXPECT_TRUE(level(1).actors.empty());
}

TEST_F(WorldFunctionsTest, LevelFunctionsSetAndSelectLevelsByTag) {
    start();
    EXPECT_EQ("home", eval("level_cur()"));
    run("level_set('away')");
    // Index 1 is "away".
    EXPECT_EQ(1, world.currentLevelIndex);
    EXPECT_EQ("away", eval("level_cur()"));
    // An unknown tag leaves the current level as it was.
    run("level_set('nowhere')");
    EXPECT_EQ("away", eval("level_cur()"));
    // Of the two levels tagged "twin", the last, index 3, is chosen.
    run("level_set('twin')");
    EXPECT_EQ(3, world.currentLevelIndex);

    // level_select also picks the last "twin". receiver_select truncates 4.8 to 4.
    run("level_select('twin') receiver_select(4.8)");
    EXPECT_EQ("twin", runtime->selectedLevelName);
    EXPECT_EQ(&level(3), runtime->selectedLevel);
    EXPECT_EQ(4, runtime->selectedReceiver);
    // An unknown tag keeps the previous selection.
    run("level_select('nowhere')");
    EXPECT_EQ("twin", runtime->selectedLevelName);
    EXPECT_EQ(&level(3), runtime->selectedLevel);
}

TEST_F(WorldFunctionsTest, ReceiverNearestNamesTheFirstOfTheNearestReceivers) {
    start();
    // From (90, 10), receivers 3 and 7 are both about 14.1 away and receiver 5 about 127. On this
    // tie, and on the exact one at (100, 0), the first in the list, 3, is named as a string.
    EXPECT_TRUE(holds("receiver_nearest(90, 10) == '3'"));
    EXPECT_TRUE(holds("receiver_nearest(100, 0) == '3'"));
    EXPECT_TRUE(holds("receiver_nearest(0, 90) == '5'"));
    run("level_set('away')");
    // A level without receivers gives no value.
    EXPECT_TRUE(holds("select('#', receiver_nearest(0, 0)) == 0"));
}

TEST_F(WorldFunctionsTest, ZoneFunctionsActOnlyOnTheZoneWhoseCodeRuns) {
    start();
    // Outside zone code, no zone is current, so the check is false and disable_me changes nothing.
    EXPECT_TRUE(holds("point_inside_cur_event(50, 50) == false"));
    run("disable_me()");
    EXPECT_TRUE(zone->enabled);

    // Inside the zone's code, (50, 50) is inside and (0, 50) is not. With four arguments the last
    // two, (99, 99), are checked. After switching away from the zone's level, the check is false.
    // After disable_me it is also false.
    run("function on_zone(self) "
        "  log(point_inside_cur_event(50, 50)) log(point_inside_cur_event(0, 50)) "
        "  log(point_inside_cur_event(1, 2, 99, 99)) "
        "  level_set('away') log(point_inside_cur_event(50, 50)) level_set('home') "
        "  disable_me() log(point_inside_cur_event(50, 50)) "
        "end");
    runtime->frame(true);
    EXPECT_EQ("true,false,true,false,false", takeLog());
    EXPECT_FALSE(zone->enabled);
}

TEST_F(WorldFunctionsTest, ScriptsBuildTheSelectedActorsOwnPicture) {
    start();
    run("actor_select_by_model_tag('rock') add_line(0, 0, 5, 5)");
    // Before use_custom_mesh, add_line leaves the actor's own picture empty.
    EXPECT_TRUE(rock().ownFrame.walls.empty());  // not drawn with its own picture yet

    // A light added directly, to show that empty_mesh keeps lights.
    rock().ownFrame.lights.emplace_back(1, 2, 3, 4, 5, 6);
    // Colour components wrap to a byte: 266 becomes 10, −1 becomes 255, and 300.7 becomes 300 and
    // then 44. The line type 116.5 is truncated to 116.
    run("use_custom_mesh() set_line_color(266, -1, 300.7, 255) set_line_type(116.5) add_line(1, 2, 3, 4)");
    ASSERT_EQ(1u, rock().ownFrame.walls.size());
    const morlin::Wall& wall = rock().ownFrame.walls[0];
    EXPECT_EQ(1, wall.x);
    EXPECT_EQ(2, wall.y);
    EXPECT_EQ(3, wall.z);
    EXPECT_EQ(4, wall.w);
    EXPECT_EQ(10, wall.color.r);
    EXPECT_EQ(255, wall.color.g);
    EXPECT_EQ(44, wall.color.b);
    EXPECT_EQ(255, wall.color.a);
    EXPECT_EQ(morlin::LINE_PULSE, wall.type);
    // Each line adds four vertices, so the second line brings the count to eight.
    EXPECT_EQ(4u, rock().ownFrame.vertices.size());

    run("add_line(5, 6, 7, 8)");
    EXPECT_EQ(8u, rock().ownFrame.vertices.size());
    run("empty_mesh()");
    EXPECT_TRUE(rock().ownFrame.walls.empty());
    // Clearing the walls also resets the cached wall count.
    EXPECT_EQ(0, rock().ownFrame.cachedWallCount);
    EXPECT_EQ(1u, rock().ownFrame.lights.size());
    // The pen is the program's, not the level's.
    EXPECT_EQ(10, scriptLinePen().color[0]);
    EXPECT_EQ(116, scriptLinePen().type);
}

}  // namespace
