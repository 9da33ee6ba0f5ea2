// Every kind of change the modeler makes is one undo step: undone, the model
// is stored exactly as before; redone, exactly as after.
#include "scratch_folder.h"
#include "undo_fixture.h"

namespace {

// A named modeler scenario. make runs with the modeler already shown and must leave one finished
// edit on the current model.
struct ModelChange {
    const char* name;
    void (*make)(UndoTest& t);
};

class ModelChanges : public UndoTest, public ::testing::WithParamInterface<ModelChange> {};

TEST_P(ModelChanges, AreOneStepUndoneAndRedone) {
    ScratchWorkingFolder scratch(true);  // the rename log goes here
    toModeler();
    // The same keys edit the level when the level editor has focus (2 switches gravity there), so
    // the scenarios need the modeler shown.
    ASSERT_TRUE(modelerShown());
    const std::vector<uint8_t> before = storedBytes(model());
    GetParam().make(*this);
    ASSERT_FALSE(overlayOpen());
    const std::vector<uint8_t> after = storedBytes(model());
    ASSERT_NE(after, before) << "the change was made";
    // Drags that span many frames must still add exactly one step.
    EXPECT_EQ(modelUndos(), 1u);

    undo();
    EXPECT_EQ(storedBytes(model()), before);
    EXPECT_EQ(modelUndos(), 0u);
    EXPECT_EQ(modelRedos(), 1u);
    // After undoing a frame insertion or removal, the frame index must still fall inside the
    // restored frames.
    ASSERT_NE(model().currentFrame(), nullptr) << "the frame shown exists";

    redo();
    EXPECT_EQ(storedBytes(model()), after);
    EXPECT_EQ(modelUndos(), 1u);
    EXPECT_EQ(modelRedos(), 0u);
    ASSERT_NE(model().currentFrame(), nullptr);
    // Only cave's "boulder" is checked. It follows "rock", which the Renamed scenario retags.
    EXPECT_EQ(world.levels[0].actors[0].model, world.findModel(world.levels[0].actors[0].modelTag))
        << "actors are linked again";
}

INSTANTIATE_TEST_SUITE_P(
    Modeler, ModelChanges,
    ::testing::Values(
        ModelChange{"WallDrawnWithQ", [](UndoTest& t) { t.dragWith(SDLK_q, 0, -100, -100, -60, -80); }},
        ModelChange{"WallsScaledWithShiftN", [](UndoTest& t) { t.dragWith(SDLK_n, KMOD_LSHIFT, 0, 50, 20, 50); }},
        ModelChange{"AllFramesScaledWithAltN", [](UndoTest& t) { t.dragWith(SDLK_n, KMOD_LALT, 0, 50, 20, 50); }},
        ModelChange{"LightPlaced", [](UndoTest& t) { t.dragWith(SDLK_g, 0, -150, 100, -130, 100); }},
        ModelChange{"WallDeleted",
                    [](UndoTest& t) {
                        // (50, 0) is the end of the wall in rock's first frame.
                        t.pointAt(50, 0);
                        t.type(SDLK_KP_PERIOD);
                    }},
        ModelChange{"LightDeleted",
                    [](UndoTest& t) {
                        // Rock's light stands at (100, -100).
                        t.pointAt(100, -100);
                        t.type(SDLK_KP_PERIOD);
                    }},
        ModelChange{"EmptyFrameInserted", [](UndoTest& t) { t.type(SDLK_8, KMOD_LSHIFT); }},
        ModelChange{"FrameCopied", [](UndoTest& t) { t.type(SDLK_7, KMOD_LSHIFT); }},
        ModelChange{"FrameRemoved", [](UndoTest& t) { t.type(SDLK_BACKSLASH, KMOD_LSHIFT); }},
        ModelChange{"KillOnCollisionSwitched", [](UndoTest& t) { t.type(SDLK_2); }},
        ModelChange{"CollisionEventSwitched", [](UndoTest& t) { t.type(SDLK_3, KMOD_LSHIFT); }},
        ModelChange{"RunCodeSwitched", [](UndoTest& t) { t.type(SDLK_2, KMOD_LSHIFT); }},
        ModelChange{"SpeedLowered", [](UndoTest& t) { t.type(SDLK_3); }},
        ModelChange{"SpeedRaised", [](UndoTest& t) { t.type(SDLK_4); }},
        ModelChange{"PlayOnceSwitched", [](UndoTest& t) { t.type(SDLK_5); }},
        ModelChange{"RandomStartSwitched", [](UndoTest& t) { t.type(SDLK_5, KMOD_LSHIFT); }},
        ModelChange{"LoopSwitched", [](UndoTest& t) { t.type(SDLK_4, KMOD_LSHIFT); }},
        ModelChange{"CodeWrittenBack",
                    [](UndoTest& t) {
                        t.type(SDLK_c, KMOD_LCTRL);
                        t.typeText("x");
                        t.acceptText();
                    }},
        ModelChange{"Renamed",
                    [](UndoTest& t) {
                        t.type(SDLK_6);
                        t.typeText("pebble");
                        t.acceptText();
                    }}),
    [](const ::testing::TestParamInfo<ModelChange>& info) { return std::string(info.param.name); });

// The actors of "rock" in every level, by level, as "actor tag -> model tag,
// linked or not".
std::string rockFollowers(morlin::WorldCatalog& world) {
    std::string text;
    // Every actor of every level is listed, in level order and then actor order. "linked" needs a
    // non-null pointer equal to what findModel returns, so a pointer left on a moved or removed
    // model shows as unlinked.
    for (morlin::Level& level : world.levels)
        for (morlin::Actor& actor : level.actors)
            text += level.tag + ":" + actor.tag + "->" + actor.modelTag +
                    (actor.model && actor.model == world.findModel(actor.modelTag) ? " linked; " : " unlinked; ");
    return text;
}

TEST_F(UndoTest, UndoingARenameTakesTheActorsAlongInEveryLevel) {
    ScratchWorkingFolder scratch(true);  // the rename log goes here
    // This copy of "boulder" also follows "rock". It is placed in "reef" so the test reaches a
    // level other than the one shown.
    morlin::Actor pebble = world.levels[0].actors[0];
    pebble.tag = "far";
    world.levels[2].actors.push_back(pebble);
    // The pushed copy's model pointer must be set against the catalog before the first comparison.
    world.relinkAllActors();
    toModeler();
    const std::string before = rockFollowers(world);
    type(SDLK_6);
    typeText("pebble");
    acceptText();
    const std::string renamed = model().tag;  // the typed text goes before the old tag
    ASSERT_NE(renamed, "rock");
    // "cave" and "reef" hold the two actors. "lake" is empty and adds nothing to the text.
    const std::string after = "cave:boulder->" + renamed + " linked; reef:far->" + renamed + " linked; ";
    EXPECT_EQ(rockFollowers(world), after);

    undo();
    EXPECT_EQ(model().tag, "rock");
    EXPECT_EQ(rockFollowers(world), before);
    // Checked after the round trip: the before-text itself proves that both actors started out
    // linked to "rock".
    EXPECT_EQ(before, "cave:boulder->rock linked; reef:far->rock linked; ");
    redo();
    EXPECT_EQ(rockFollowers(world), after);
}

TEST_F(UndoTest, AModelDeletedWithF12ComesBackWithItsActors) {
    // A second follower of "rock" goes into "reef", so the deletion reaches a level that is not
    // shown.
    morlin::Actor second = world.levels[0].actors[0];
    second.tag = "far";
    world.levels[2].actors.push_back(second);
    world.relinkAllActors();
    toModeler();
    const std::vector<uint8_t> rockBefore = storedBytes(model());
    // Every level's bytes are kept, since F12 removes the model's actors from all of them.
    std::vector<std::vector<uint8_t>> levelsBefore;
    for (const morlin::Level& l : world.levels)
        levelsBefore.push_back(storedBytes(l));

    type(SDLK_F12);
    ASSERT_EQ(world.findModel("rock"), nullptr);
    // "reef" held only the copy, so it is empty now.
    ASSERT_TRUE(world.levels[2].actors.empty());

    undo();
    // The undo must recreate the model rather than leave only "ship".
    ASSERT_EQ(world.models.size(), 2u);
    EXPECT_EQ(model().tag, "rock") << "back at its place and shown";
    // Index 0 is where "rock" stood before the deletion.
    EXPECT_EQ(world.currentModelIndex, 0);
    EXPECT_EQ(storedBytes(model()), rockBefore);
    for (size_t i = 0; i < world.levels.size(); i++)
        EXPECT_EQ(storedBytes(world.levels[i]), levelsBefore[i]) << world.levels[i].tag;
    EXPECT_EQ(rockFollowers(world), "cave:boulder->rock linked; reef:far->rock linked; ");

    // Once another model changed after a deletion, Ctrl+Z undoes that change
    // and the deletion stays.
    type(SDLK_F12);
    // With "rock" gone, "ship" is the current model.
    ASSERT_EQ(model().tag, "ship");
    const std::vector<uint8_t> shipBefore = storedBytes(model());
    type(SDLK_2);  // kill on collision switched
    ASSERT_NE(storedBytes(model()), shipBefore);
    undo();
    EXPECT_EQ(storedBytes(model()), shipBefore);
    // Checked after the undo: the deletion was not reverted along with ship's switch.
    EXPECT_EQ(world.findModel("rock"), nullptr);
}

}  // namespace
