// Every kind of change the level editor makes is one undo step: undone, the
// level is stored exactly as before; redone, exactly as after.
#include "scratch_folder.h"
#include "undo_fixture.h"

namespace {

// A named scenario. The name becomes the test's suffix through the name generator at the end of
// the instantiation. make must leave exactly one finished edit on the level shown.
struct LevelChange {
    const char* name;
    // Captureless lambdas convert to this plain function pointer, so each scenario can be written
    // as a constant aggregate.
    void (*make)(UndoTest& t);
};

class LevelChanges : public UndoTest, public ::testing::WithParamInterface<LevelChange> {};

TEST_P(LevelChanges, AreOneStepUndoneAndRedone) {
    ScratchWorkingFolder scratch(true);  // the rename log goes here
    // The comparison uses saved bytes, not fields, so "as before" means the file written would be
    // identical.
    const std::vector<uint8_t> before = storedBytes(level());
    GetParam().make(*this);
    // An overlay still open would mean the edit is unfinished and nothing has been written back
    // yet.
    ASSERT_FALSE(overlayOpen());
    const std::vector<uint8_t> after = storedBytes(level());
    // Without this check, a scenario that changed nothing would pass every check below.
    ASSERT_NE(after, before) << "the change was made";
    // Edits that span many frames, such as drags, must still add a single step.
    EXPECT_EQ(levelUndos(), 1u);

    undo();
    EXPECT_EQ(storedBytes(level()), before);
    EXPECT_EQ(levelUndos(), 0u);
    EXPECT_EQ(levelRedos(), 1u);
    // With the undo stack empty, the second Ctrl+Z must leave the level as it is.
    undo();
    EXPECT_EQ(storedBytes(level()), before) << "nothing older to undo";

    redo();
    EXPECT_EQ(storedBytes(level()), after);
    EXPECT_EQ(levelUndos(), 1u);
    EXPECT_EQ(levelRedos(), 0u);
    // Model pointers are not part of the stored bytes, so only relinking after the redo can
    // satisfy this.
    for (const morlin::Actor& actor : level().actors)
        EXPECT_EQ(actor.model, world.findModel(actor.modelTag)) << "actors are linked again";
}

INSTANTIATE_TEST_SUITE_P(
    LevelEditor, LevelChanges,
    ::testing::Values(
        LevelChange{"WallDrawnWithQ", [](UndoTest& t) { t.dragWith(SDLK_q, 0, 50, 200, 90, 240); }},
        LevelChange{"WallEndDraggedWithV", [](UndoTest& t) { t.dragWith(SDLK_v, 0, 100, 100, 120, 130); }},
        LevelChange{"WallsPaintedWithP",
                    [](UndoTest& t) {
                        // The cave wall is yellow (255, 255, 0, 255), so painting it with this
                        // colour changes its stored bytes.
                        morlin::Toolbox::settings.currentColor = Color(1, 2, 3, 255);
                        t.press(SDLK_p);
                        // (200, 100) is the end of the cave wall.
                        t.pointAt(200, 100);
                        t.release(SDLK_p);
                    }},
        LevelChange{"WallsMirroredWithCtrlV", [](UndoTest& t) { t.type(SDLK_v, KMOD_LCTRL); }},
        LevelChange{"WallSplitWithD",
                    [](UndoTest& t) {
                        // The split happens at the wall's end point (200, 100).
                        t.pointAt(200, 100);
                        t.type(SDLK_d, KMOD_LSHIFT);
                    }},
        LevelChange{"ActorPlaced", [](UndoTest& t) { t.clickWith(SDLK_a, 0, 250, 200); }},
        LevelChange{"ActorDeleted",
                    [](UndoTest& t) {
                        // The actor "boulder" stands at (300, 300).
                        t.pointAt(300, 300);
                        t.type(SDLK_KP_PERIOD);
                    }},
        LevelChange{"WholeLevelDraggedWithShiftV",
                    [](UndoTest& t) { t.dragWith(SDLK_v, KMOD_LSHIFT, 320, 200, 330, 210); }},
        LevelChange{"ZonePlaced", [](UndoTest& t) { t.dragWith(SDLK_c, 0, 50, 250, 90, 290); }},
        LevelChange{"ZoneCodeWrittenBack",
                    [](UndoTest& t) {
                        // The zone's bounds start at (400, 50). Ctrl+A then writes the typed "x"
                        // back into its code.
                        t.clickWith(SDLK_c, KMOD_LCTRL, 400, 50);
                        t.typeText("x");
                        t.acceptText();
                    }},
        LevelChange{"ReceiverPlaced", [](UndoTest& t) { t.clickWith(SDLK_x, 0, 520, 200); }},
        LevelChange{"GravityPointPlaced", [](UndoTest& t) { t.clickWith(SDLK_PERIOD, 0, 60, 300); }},
        LevelChange{"LightPlaced", [](UndoTest& t) { t.dragWith(SDLK_g, 0, 450, 400, 470, 400); }},
        LevelChange{"NotePlaced",
                    [](UndoTest& t) {
                        t.clickWith(SDLK_n, 0, 250, 420);
                        t.type(SDLK_q, KMOD_LCTRL);  // the text editor closes without a change
                    }},
        LevelChange{"NoteTextWrittenBack",
                    [](UndoTest& t) {
                        // The note "hi" stands at (200, 400).
                        t.clickWith(SDLK_h, KMOD_LSHIFT, 200, 400);
                        t.typeText("yo");
                        t.acceptText();
                    }},
        LevelChange{"AreaCornerMoved",
                    [](UndoTest& t) {
                        t.pointAt(20, 30);
                        t.type(SDLK_LEFTBRACKET);
                    }},
        LevelChange{"GravitySwitched", [](UndoTest& t) { t.type(SDLK_2); }},
        LevelChange{"FrictionSwitched", [](UndoTest& t) { t.type(SDLK_3); }},
        LevelChange{"Renamed",
                    [](UndoTest& t) {
                        t.type(SDLK_6);
                        t.typeText("deep");
                        t.acceptText();
                    }},
        LevelChange{"ActorsLosingTheirModelInTheModeler",
                    [](UndoTest& t) {
                        // In the modeler the current model is "rock" (index 0), so its actor
                        // "boulder" disappears from "cave".
                        t.toModeler();
                        t.type(SDLK_F12);  // deletes "rock" and its actors in every level
                        t.toLevelEditor();
                    }}),
    [](const ::testing::TestParamInfo<LevelChange>& info) { return std::string(info.param.name); });

}  // namespace
