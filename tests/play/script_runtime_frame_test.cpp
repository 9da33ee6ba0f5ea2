// The runtime's per-frame pass: zones under the ship, removal of finished
// and marked actors, the actors' update, frame and collision calls, and the
// selections held across calls that add actors.
#include "script_world_fixture.h"

namespace {

TEST_F(ScriptWorldTest, ZonesUnderTheShipFireInListOrderUntilTheyDisableThemselves) {
    ship = Vec2(50, 50);
    addLevel("away");
    const std::string counting = addZone("log('first') self.count = (self.count or 0) + 1", bxRectangle(0, 0, 100, 100)).tag;
    addZone("log('once') disable_me()", bxRectangle(40, 40, 20, 20));
    addZone("log('edge')", bxRectangle(50, 40, 10, 20));  // the ship is on its edge
    addZone("log('disabled')", bxRectangle(0, 0, 100, 100)).enabled = false;
    addZone("log('last') log(level_cur())", bxRectangle(0, 0, 100, 100));
    addZone("log('other level')", bxRectangle(0, 0, 100, 100), 1);
    start();

    runtime->selectedReceiver = 7;
    runtime->frame(true);
    EXPECT_EQ("first,once,last,home", takeLog());
    EXPECT_EQ("home", runtime->selectedLevelName);
    EXPECT_EQ(&level(), runtime->selectedLevel);
    EXPECT_EQ(0, runtime->selectedReceiver);
    EXPECT_EQ(nullptr, runtime->currentZone);

    runtime->frame(true);
    EXPECT_EQ("first,last,home", takeLog());
    EXPECT_EQ("2", eval("EVENT_OBJECT_" + counting + ".count"));

    runtime->frame(false);
    EXPECT_EQ("", takeLog());
}

TEST_F(ScriptWorldTest, UpdateFrameAndCollisionRunAsTheActorsFlagsSay) {
    addModel("ship");
    addActor("ship", 5, 6);
    run("function on_update(this) log('update ' .. actor_x()) end "
        "function on_frame(this) log('frame ' .. actor_y()) end "
        "function on_collision(this) log('collision ' .. tostring(this == actor_object('ship'))) end");
    start();
    level().actors[0].frameChanged = true;
    level().actors[0].collided = true;
    runtime->frame(true);
    EXPECT_EQ("update 5,frame 6,collision true", takeLog());
    EXPECT_FALSE(level().actors[0].frameChanged);
    EXPECT_FALSE(level().actors[0].collided);
    EXPECT_EQ(&level().actors[0], runtime->selectedActor());
    EXPECT_EQ(&level().actors[0], runtime->me());

    runtime->frame(true);
    EXPECT_EQ("update 5", takeLog());
}

TEST_F(ScriptWorldTest, AnActorMarkedForRemovalInItsUpdateGetsNoFurtherCalls) {
    addModel("ship");
    addActor("ship");
    run("function on_update() actor_delete_me() end "
        "function on_frame() log('frame') end function on_collision() log('collision') end");
    start();
    std::string tag = level().actors[0].tag;
    level().actors[0].frameChanged = true;
    level().actors[0].collided = true;
    runtime->frame(true);
    EXPECT_EQ("", takeLog());
    EXPECT_TRUE(level().actors.empty());
    EXPECT_TRUE(holds("ACTOR_" + tag + " == nil"));
}

// Adjacent marked actors catch a removal that walks forwards and skips the
// actor moving into the place just freed.
TEST_F(ScriptWorldTest, MarkedActorsLeaveTheListAndTheirTablesAfterThePass) {
    addModel("ship");
    for (int i = 0; i < 5; ++i) addActor("ship", static_cast<float>(i));
    run("function on_update(this) log(actor_x()) if this.doomed then actor_delete_me() end end");
    start();
    std::vector<std::string> tags;
    for (const morlin::Actor& actor : level().actors) tags.push_back(actor.tag);
    for (int doomed : {0, 1, 3, 4}) run("ACTOR_" + tags[doomed] + ".doomed = true");

    runtime->frame(true);
    EXPECT_EQ("0,1,2,3,4", takeLog());
    ASSERT_EQ(1u, level().actors.size());
    EXPECT_EQ(tags[2], level().actors[0].tag);
    for (int doomed : {0, 1, 3, 4}) EXPECT_TRUE(holds("ACTOR_" + tags[doomed] + " == nil")) << doomed;
    EXPECT_TRUE(holds("ACTOR_" + tags[2] + " ~= nil"));
}

TEST_F(ScriptWorldTest, AFinishedPlayOnceActorIsRemovedBeforeTheActorPass) {
    addModel("blast").playOnce = true;
    addActor("blast", 1);
    addActor("blast", 2);
    run("function on_update() log(actor_x()) end");
    start();
    std::string finished = level().actors[0].tag;
    level().actors[0].loopCount = 1;
    runtime->frame(true);
    EXPECT_EQ("2", takeLog());
    ASSERT_EQ(1u, level().actors.size());
    EXPECT_EQ(2, level().actors[0].position.x);
    EXPECT_TRUE(holds("ACTOR_" + finished + " == nil"));
}

// The spawner adds enough actors to move the list several times inside its
// own update; its selection and `me` must still be the spawner afterwards.
TEST_F(ScriptWorldTest, ActorsAddedDuringThePassAreInitialisedAtOnceAndUpdatedInTheSamePass) {
    addModel("spawner");
    addModel("spark");
    addActor("spawner", 500, 600);
    run("spark_inits, spark_updates = 0, 0 "
        "function on_init(this, model) "
        "  if model == 'spark' then spark_inits = spark_inits + 1 this.born_x = actor_x() end "
        "end "
        "function on_update(this, model) "
        "  if model == 'spark' then spark_updates = spark_updates + 1 return end "
        "  if spawned then return end "
        "  spawned = true "
        "  for i = 1, 40 do actor_add_at('spark', i, 0) end "
        "  log('inits during update ' .. spark_inits) "
        "  actor_x(99) "
        "  actor_select_by_model_tag('spark') "
        "  actor_select_me() "
        "  actor_y(77) "
        "end");
    start();
    runtime->frame(true);
    EXPECT_EQ("inits during update 40", takeLog());
    EXPECT_EQ("40", eval("spark_updates"));
    ASSERT_EQ(41u, level().actors.size());
    EXPECT_EQ(99, level().actors[0].position.x);
    EXPECT_EQ(77, level().actors[0].position.y);
    for (std::size_t i = 1; i < level().actors.size(); ++i) {
        EXPECT_EQ(static_cast<float>(i), level().actors[i].position.x);
        EXPECT_EQ(std::to_string(i), eval("ACTOR_" + level().actors[i].tag + ".born_x"));
    }
}

// An actor that runs no code still becomes `me` but leaves the selection on
// the last actor whose update ran; both outlive the pass and find their
// actors after removals have moved them up, so the next frame's zone code
// acts on the right actor.
TEST_F(ScriptWorldTest, MeAndTheSelectionOutliveThePassAndFollowTheirActorsAcrossRemovals) {
    ship = Vec2(50, 50);
    addModel("doomed");
    addModel("coder");
    addModel("still").runCode = false;
    addActor("doomed", 1);
    addActor("coder", 2);
    addActor("still", 3);
    addZone("actor_x(42)", bxRectangle(0, 0, 100, 100));
    run("function on_update(this, model) if model == 'doomed' then actor_delete_me() end end");
    start();

    runtime->frame(false);
    ASSERT_EQ(2u, level().actors.size());
    EXPECT_EQ(&level().actors[0], runtime->selectedActor());
    EXPECT_EQ(&level().actors[1], runtime->me());

    runtime->frame(true);
    EXPECT_EQ(42, level().actors[0].position.x);
    EXPECT_EQ(3, level().actors[1].position.x);
}

// Zone code that runs before any selection, or after the selected actor
// left its level, finds no actor: the actor functions do nothing.
TEST_F(ScriptWorldTest, ActorFunctionsWithoutASelectedActorDoNothingAndReturnNothing) {
    ship = Vec2(5, 5);
    addModel("rock").runCode = false;
    addActor("rock", 10, 20);
    addZone("if probe then probe() end", bxRectangle(0, 0, 10, 10));
    run("function probe() "
        "  for _, name in ipairs({'actor_x', 'actor_y', 'actor_vel_x', 'actor_vel_y', 'actor_rot', "
        "      'actor_frame', 'actor_animation_speed', 'actor_loop_count', 'actor_text'}) do "
        "    log(name .. ' ' .. select('#', _G[name]()))"
        "    _G[name](3) "
        "  end "
        "  actor_text('caption', 1, 2, 3) actor_pause() actor_delete_me() actor_stop_executing() "
        "  use_custom_mesh() actor_reset_animation() "
        "end");
    start();
    morlin::Actor before = level().actors[0];

    runtime->frame(true);
    EXPECT_EQ("actor_x 0,actor_y 0,actor_vel_x 0,actor_vel_y 0,actor_rot 0,actor_frame 0,"
              "actor_animation_speed 0,actor_loop_count 0,actor_text 0", takeLog());
    const morlin::Actor& after = level().actors[0];
    EXPECT_EQ(before.position.x, after.position.x);
    EXPECT_EQ(before.rotation, after.rotation);
    EXPECT_EQ("", after.caption);
    EXPECT_FALSE(after.paused);
    EXPECT_FALSE(after.remove);
    EXPECT_FALSE(after.useOwnFrame);
    EXPECT_EQ(before.runCode, after.runCode);
    EXPECT_EQ(400u, world.models[0].animationSpeed);

    // Selected, removed, then gone: the stale selection finds nothing.
    run("probe = nil actor_select_by_model_tag('rock') actor_delete_me()");
    runtime->frame(true);
    ASSERT_TRUE(level().actors.empty());
    run("log(select('#', actor_x())) actor_x(1)");
    EXPECT_EQ("0", takeLog());
}

}  // namespace
