// ScriptRuntime setup: the globals it builds from a world, the `init` calls
// of the actors, and what it leaves selected.
#include "script_world_fixture.h"

#include "bx_text.h"

namespace {

// The level "away" is added second, so the third ship and the zone sit in it; the checks that
// follow therefore cover the globals of a level that is not the current one.
TEST_F(ScriptWorldTest, SetupBuildsTheGlobalsOfEveryModelActorAndZone) {
    addModel("ship");
    addModel("rock").runCode = false;
    addLevel("away");
    addActor("ship", 10, 20);
    addActor("rock");
    addActor("ship", 30, 40, 1);
    morlin::EventZone& zone = addZone("log('zone')", bxRectangle(0, 0, 10, 10), 1);
    run("function on_init(this, model) log(model .. ' ' .. actor_x() .. ' ' .. tostring(this)) end");
    start();

    // After setup, `game` is a table with no keys at all.
    EXPECT_TRUE(holds("type(game) == 'table' and next(game) == nil"));
    // table_compare is tried with a strict subset on each side in turn, so a check that only
    // walked one table's keys would fail one of the two negative cases.
    EXPECT_TRUE(holds("table_compare({a = 1, b = 'x'}, {b = 'x', a = 1})"));
    EXPECT_TRUE(holds("not table_compare({a = 1}, {a = 1, b = 2})"));
    EXPECT_TRUE(holds("not table_compare({a = 1, b = 2}, {a = 1})"));
    EXPECT_TRUE(holds("type(ACTOR_ship) == 'table' and type(ACTOR_ship.update) == 'function'"));
    // A model with runCode off gets no `ACTOR_` table of its own, although its actors still get
    // tables in the loop below.
    EXPECT_TRUE(holds("ACTOR_rock == nil"));
    EXPECT_TRUE(holds("type(EVENT_FUNCTION_" + zone.tag + ") == 'function'"));
    EXPECT_TRUE(holds("type(EVENT_OBJECT_" + zone.tag + ") == 'table'"));

    // Every actor, also one of a model without code, has a table under a
    // fresh tag; the stored tags name nothing.
    std::string expectedInits;
    for (morlin::Level& each : world.levels) {
        for (morlin::Actor& actor : each.actors) {
            SCOPED_TRACE(actor.modelTag);
            // rfind from position 0 returns 0 only when the tag starts with "aaa_", and the length
            // is compared with a tag from randomTag(20).
            EXPECT_EQ(0u, actor.tag.rfind("aaa_", 0));
            EXPECT_EQ(randomTag(20).size(), actor.tag.size());
            EXPECT_TRUE(holds("type(ACTOR_" + actor.tag + ") == 'table'"));
            if (actor.modelTag == "ship") {
                // Passing the x position and the actor table through eval formats them the way Lua
                // does, so the log can match `actor_x()` and `tostring(this)` from on_init
                // exactly, which proves `this` was the actor's own table.
                expectedInits += (expectedInits.empty() ? "" : ",") + std::string("ship ") +
                                 eval(std::to_string(static_cast<int>(actor.position.x))) + " " +
                                 eval("ACTOR_" + actor.tag);
            }
        }
    }
    for (int stored = 1; stored <= 3; ++stored)
        EXPECT_TRUE(holds("ACTOR_stored_" + std::to_string(stored) + " == nil"));
    // `init` ran once per actor with code, in level order, with the actor
    // as its argument and as the selected actor.
    EXPECT_EQ(expectedInits, takeLog());
    // The init calls leave nothing selected once setup returns: no actor, no `me`, no zone and no
    // level name.
    EXPECT_EQ(nullptr, runtime->selectedActor());
    EXPECT_EQ(nullptr, runtime->me());
    EXPECT_EQ(nullptr, runtime->currentZone);
    EXPECT_EQ("", runtime->selectedLevelName);
}

// Each interpreter's functions act on the runtime that set it up, whichever
// was set up last: a second level start does not take over the first.
TEST_F(ScriptWorldTest, TwoRuntimesEachActOnTheirOwnWorld) {
    start();
    // Clearing the levels and adding one tagged "elsewhere" gives level_cur in the second
    // interpreter an answer that differs from "home".
    morlin::WorldCatalog otherWorld;
    otherWorld.levels.clear();
    otherWorld.levels.emplace_back();
    otherWorld.levels.back().tag = "elsewhere";
    otherWorld.currentLevelIndex = 0;
    ScriptRuntime other;
    // The second runtime is set up after the fixture's, so a runtime taken over by the last setup
    // would break the checks on the first.
    other.setup(otherWorld);
    run("first_level = level_cur() level_select('home') receiver_select(4)");
    EXPECT_EQ("home", eval("first_level"));
    EXPECT_EQ("home", runtime->selectedLevelName);
    EXPECT_EQ(4, runtime->selectedReceiver);
    EXPECT_EQ(0, other.host.runStringStatus("second_level = level_cur() receiver_select(7)"));
    EXPECT_EQ("elsewhere", other.host.getGlobalString("second_level"));
    EXPECT_EQ(7, other.selectedReceiver);
    // The first runtime's receiver is still 4 after the second script selected 7.
    EXPECT_EQ(4, runtime->selectedReceiver);
    // The second script never called level_select, so its runtime's level name stays empty.
    EXPECT_EQ("", other.selectedLevelName);
}

TEST_F(ScriptWorldTest, SetupRegistersTheWorldFunctionsButNotTheConstants) {
    start();
    const char* const names[] = {
        "time", "delta_time", "lerp", "distance", "angle_to", "disable_me", "degree_to_slice",
        "slice_to_degree", "se_play", "bgm_play", "bgm_skip_to", "bgm_resume", "bgm_pause", "bgm_stop",
        "bgm_fade_out", "bgm_fade_in", "bgm_bed_play", "bgm_channel_add", "bgm_channel_volume",
        "actor_object", "actor_select_by_model_tag", "actor_select_me", "actor_add", "actor_add_at",
        "actor_add_particle", "actor_remove", "actor_remove_all", "actor_delete_me", "actor_x", "actor_y",
        "actor_vel_x", "actor_vel_y", "actor_rot", "actor_play", "actor_pause", "actor_frame",
        "actor_animation_speed", "actor_loop_count", "actor_reset_animation", "actor_text",
        "actor_stop_executing", "level_set", "level_select", "level_cur", "receiver_select",
        "receiver_nearest", "point_inside_cur_event", "use_custom_mesh", "empty_mesh", "add_line",
        "set_line_color", "set_line_type"};
    for (const char* name : names) EXPECT_TRUE(holds("type(" + std::string(name) + ") == 'function'")) << name;
    // The play state defines the constants after its own functions.
    EXPECT_TRUE(holds("MIX_MAX_VOLUME == nil"));
    // Once defineScriptConstants has run, MIX_MAX_VOLUME reads 128.
    defineScriptConstants(host());
    EXPECT_EQ("128", eval("MIX_MAX_VOLUME"));
}

// The mother's init adds a spark while setup is still running; a count of one shows the spark is
// not initialised both when it is added and again by setup's pass over the actors.
TEST_F(ScriptWorldTest, AnActorAddedByAnInitIsInitialisedOnce) {
    addModel("mother");
    addModel("spark");
    addActor("mother");
    run("inits = 0 "
        "function on_init(this, model) "
        "  if model == 'mother' then actor_add_at('spark', 1, 2) else inits = inits + 1 end "
        "end");
    start();
    EXPECT_EQ("1", eval("inits"));
    ASSERT_EQ(2u, level().actors.size());
    EXPECT_TRUE(holds("type(ACTOR_" + level().actors[1].tag + ") == 'table'"));
}

// Even with frameChanged and collided set across two frames, none of the four hooks logs, yet the
// actor still has its table.
TEST_F(ScriptWorldTest, AModelWithRunCodeOffGetsNoCalls) {
    addModel("rock").runCode = false;
    addActor("rock");
    run("function on_init() log('init') end function on_update() log('update') end "
        "function on_frame() log('frame') end function on_collision() log('collision') end");
    start();
    level().actors[0].frameChanged = true;
    level().actors[0].collided = true;
    runtime->frame(true);
    runtime->frame(true);
    EXPECT_EQ("", takeLog());
    EXPECT_TRUE(holds("type(ACTOR_" + level().actors[0].tag + ") == 'table'"));
}

}  // namespace
