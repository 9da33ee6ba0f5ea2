// How changes become steps: continuous actions, redo dropped by a new change,
// the step limit, and which record an undo acts on when the level, the model
// or the editor shown changes.
#include "bx_input.h"
#include "scratch_folder.h"
#include "undo_fixture.h"

namespace {

using morlin::Toolbox;

struct ContinuousAction {
    const char* name;
    bool inModeler;
    void (*prepare)(UndoTest& t);  // furnishing that is not part of the action, or null
    void (*make)(UndoTest& t);
};

class ContinuousActions : public UndoTest, public ::testing::WithParamInterface<ContinuousAction> {};

// The action changes the record over several frames, yet one undo takes it
// all back.
TEST_P(ContinuousActions, AreOneStep) {
    const ContinuousAction& c = GetParam();
    if (c.inModeler)
        toModeler();
    if (c.prepare) {
        c.prepare(*this);
        history().worldReloaded();  // the furnishing is no step
        frame();
    }
    const std::vector<uint8_t> before = c.inModeler ? storedBytes(model()) : storedBytes(level());
    changingFrames = 0;
    c.make(*this);
    EXPECT_GE(changingFrames, 3) << "a change over several frames";
    EXPECT_EQ(c.inModeler ? modelUndos() : levelUndos(), 1u);
    undo();
    EXPECT_EQ(c.inModeler ? storedBytes(model()) : storedBytes(level()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Editors, ContinuousActions,
    ::testing::Values(
        ContinuousAction{"WallEndDraggedWithV", false, nullptr,
                         [](UndoTest& t) { t.dragWith(SDLK_v, 0, 100, 100, 140, 160); }},
        ContinuousAction{"SelectionDraggedWithV", false,
                         [](UndoTest& t) { t.dragWith(SDLK_s, 0, 90, 90, 210, 110); },  // selects the wall
                         [](UndoTest& t) {
                             ASSERT_EQ(Toolbox::settings.selection.size(), 1u);
                             t.dragWith(SDLK_v, 0, 150, 150, 170, 190);
                         }},
        ContinuousAction{"LevelDraggedWithShiftV", false, nullptr,
                         [](UndoTest& t) { t.dragWith(SDLK_v, KMOD_LSHIFT, 320, 200, 340, 220); }},
        ContinuousAction{"PaintStrokeWithAColourDrag", false,
                         [](UndoTest& t) {
                             t.pointAt(100, 100);
                             Toolbox::settings.currentColor = Color(100, 100, 100, 255);
                         },
                         [](UndoTest& t) {
                             t.press(SDLK_p);  // paints at once
                             t.press(SDLK_8);
                             for (int y = 99; y >= 96; y--)
                                 t.pointAt(100, static_cast<float>(y));  // red rises; the wall end stays near
                             t.release(SDLK_8);
                             t.release(SDLK_p);
                         }},
        ContinuousAction{"DeleteHeldOverSeveralActors", false,
                         [](UndoTest& t) {
                             for (float x : {306.0f, 312.0f}) {  // a row 6 pixels apart from (300, 300)
                                 morlin::Actor actor = t.level().actors[0];
                                 actor.position.x = x;
                                 t.level().actors.push_back(actor);
                             }
                             t.pointAt(300, 300);
                         },
                         [](UndoTest& t) {
                             t.press(SDLK_KP_PERIOD);
                             for (float x = 302; x <= 312; x += 2)
                                 t.pointAt(x, 300);
                             t.release(SDLK_KP_PERIOD);
                             EXPECT_TRUE(t.level().actors.empty());
                         }},
        ContinuousAction{"FreehandStrokeWithCtrlQ", false, nullptr,
                         [](UndoTest& t) {
                             pressKey(SDLK_q, KMOD_LCTRL);
                             t.pointAt(20, 200);
                             t.buttonDown();
                             for (float x = 45; x <= 120; x += 25) {
                                 t.pointAt(x, 200);
                                 pressKey(SDLK_q, KMOD_LCTRL);  // the key repeats while held
                                 t.frame();
                             }
                             t.buttonUp();
                             t.release(SDLK_q);
                         }},
        ContinuousAction{"ModelWallDraggedWithV", true, nullptr,
                         [](UndoTest& t) { t.dragWith(SDLK_v, 0, 50, 0, 80, 40); }},
        ContinuousAction{"ModelDeleteHeld", true,
                         [](UndoTest& t) {
                             // Two more walls from (50, 0), where the first ends.
                             t.model().frames[0].addWall(morlin::Wall(50, 0, 50, 60, 1, 1, 1, 255, 'w'));
                             t.model().frames[0].addWall(morlin::Wall(50, 0, 90, 60, 1, 1, 1, 255, 'w'));
                             t.pointAt(50, 0);
                         },
                         [](UndoTest& t) {
                             t.press(SDLK_KP_PERIOD);  // one wall goes each frame
                             t.frame();
                             t.frame();
                             t.release(SDLK_KP_PERIOD);
                             EXPECT_TRUE(t.model().frames[0].walls.empty());
                         }}),
    [](const ::testing::TestParamInfo<ContinuousAction>& info) { return std::string(info.param.name); });

TEST_F(UndoTest, ClicksWhileTheKeyStaysHeldAreStepsOfTheirOwn) {
    pressKey(SDLK_q);
    pointAt(20, 200);
    buttonDown();
    pointAt(60, 200);
    buttonUp();
    buttonDown();
    pointAt(60, 240);
    buttonUp();
    release(SDLK_q);
    ASSERT_EQ(level().frame.walls.size(), 3u);
    EXPECT_EQ(levelUndos(), 2u);
    undo();
    EXPECT_EQ(level().frame.walls.size(), 2u);
}

TEST_F(UndoTest, AChangeAfterAnUndoDropsTheRedoSteps) {
    type(SDLK_2);  // gravity on
    type(SDLK_3);  // friction on
    undo();
    undo();
    ASSERT_EQ(levelRedos(), 2u);
    clickWith(SDLK_PERIOD, 0, 60, 300);  // a gravity point
    EXPECT_EQ(levelRedos(), 0u);
    EXPECT_EQ(levelUndos(), 1u);
    redo();
    EXPECT_FALSE(level().gravity);
    EXPECT_FALSE(level().friction);
    EXPECT_EQ(level().gravPoints.size(), 2u);
}

TEST_F(UndoTest, TheHundredAndFirstLevelStepDropsTheOldest) {
    for (int i = 0; i < 101; i++)
        clickWith(SDLK_PERIOD, 0, static_cast<float>(10 + 6 * i), 300);
    ASSERT_EQ(level().gravPoints.size(), 102u);
    EXPECT_EQ(levelUndos(), 100u);
    for (int i = 0; i < 101; i++)
        undo();
    EXPECT_EQ(level().gravPoints.size(), 2u) << "the first point's step was dropped";
    EXPECT_EQ(levelRedos(), 100u);
}

TEST_F(UndoTest, TheHundredAndFirstModelStepDropsTheOldest) {
    toModeler();
    const uint32_t speed = model().animationSpeed;
    for (int i = 0; i < 101; i++)
        type(SDLK_4);
    ASSERT_EQ(model().animationSpeed, speed + 505);
    EXPECT_EQ(modelUndos(), 100u);
    for (int i = 0; i < 101; i++)
        undo();
    EXPECT_EQ(model().animationSpeed, speed + 5);
}

TEST_F(UndoTest, UndoActsOnTheLevelShown) {
    type(SDLK_2);                     // cave: gravity on
    type(SDLK_PERIOD, KMOD_LSHIFT);   // '>' shows lake
    type(SDLK_3);                     // lake: friction on
    undo();
    EXPECT_FALSE(world.levels[1].friction);
    EXPECT_TRUE(world.levels[0].gravity);
    undo();
    EXPECT_TRUE(world.levels[0].gravity) << "lake has nothing more to undo";
    type(SDLK_COMMA, KMOD_LSHIFT);    // '<' shows cave again
    EXPECT_EQ(levelUndos(), 1u);
    undo();
    EXPECT_FALSE(world.levels[0].gravity);
    EXPECT_EQ(history().levels.redoCount(1), 1u) << "lake keeps its redo step";
}

TEST_F(UndoTest, UndoActsOnTheModelShown) {
    toModeler();
    type(SDLK_2);                     // rock: kill on collision switched
    type(SDLK_PERIOD, KMOD_LSHIFT);   // '>' shows ship
    const bool shipKills = model().killOnCollision;
    undo();
    EXPECT_EQ(model().killOnCollision, shipKills);
    type(SDLK_COMMA, KMOD_LSHIFT);
    undo();
    EXPECT_EQ(world.models[0].killOnCollision, true);
}

TEST_F(UndoTest, TheHistorySurvivesSwitchingEditors) {
    type(SDLK_2);                     // cave: gravity on
    toModeler();
    type(SDLK_4);                     // rock: faster
    const uint32_t faster = model().animationSpeed;
    toLevelEditor();
    undo();
    EXPECT_FALSE(level().gravity);
    EXPECT_EQ(model().animationSpeed, faster) << "the level editor undoes levels only";
    toModeler();
    undo();
    EXPECT_EQ(model().animationSpeed, faster - 5);
    toLevelEditor();
    redo();
    EXPECT_TRUE(level().gravity);
}

// The history goes by position: a deleted level takes its steps with it and
// the levels after it keep theirs.
TEST_F(UndoTest, DeletingALevelKeepsTheStepsOfTheOthers) {
    type(SDLK_PERIOD, KMOD_LSHIFT);   // lake
    type(SDLK_2);
    type(SDLK_PERIOD, KMOD_LSHIFT);   // reef
    type(SDLK_3);
    type(SDLK_3);
    type(SDLK_COMMA, KMOD_LSHIFT);    // lake
    type(SDLK_F12);                   // lake goes; cave is shown
    ASSERT_EQ(level().tag, "cave");
    EXPECT_EQ(levelUndos(), 0u);
    type(SDLK_PERIOD, KMOD_LSHIFT);   // reef
    ASSERT_EQ(level().tag, "reef");
    EXPECT_EQ(levelUndos(), 2u);
    type(SDLK_n, KMOD_LCTRL);         // a new level at the end
    EXPECT_EQ(levelUndos(), 0u);
    undo();
    EXPECT_EQ(world.levels.size(), 3u);
}

TEST_F(UndoTest, ReloadingTheWorldDropsTheHistory) {
    ScratchWorkingFolder scratch(true);
    type(SDLK_s, KMOD_LCTRL);         // saves the world as it is
    type(SDLK_2);
    toModeler();
    type(SDLK_4);
    type(SDLK_l, KMOD_LCTRL);         // reloads it
    EXPECT_EQ(modelUndos(), 0u);
    toLevelEditor();
    EXPECT_FALSE(level().gravity);
    EXPECT_EQ(levelUndos(), 0u);
    undo();
    EXPECT_FALSE(level().gravity);
}

// Undo replaces the walls, so a selection made on them would name other
// walls, even when their number did not change.
TEST_F(UndoTest, UndoDropsTheWallSelection) {
    dragWith(SDLK_s, 0, 90, 90, 210, 110);
    ASSERT_EQ(Toolbox::settings.selection.size(), 1u);
    type(SDLK_v, KMOD_LCTRL);  // mirrored: the same number of walls
    undo();
    EXPECT_TRUE(Toolbox::settings.selection.empty());
}

// An actor restored by an undo is linked to the model sequence as it is now,
// not as it was when the step was taken.
TEST_F(UndoTest, UndoneActorsAreLinkedToTheModelsOfNow) {
    pointAt(300, 300);
    type(SDLK_KP_PERIOD);             // the actor goes
    toModeler();
    for (int i = 0; i < 8; i++)
        type(SDLK_n, KMOD_LCTRL);     // new models: the sequence moves in memory
    toLevelEditor();
    undo();
    ASSERT_EQ(level().actors.size(), 1u);
    EXPECT_EQ(level().actors[0].model, &world.models[0]);
}

}  // namespace
