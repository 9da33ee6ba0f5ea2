// Editing what is already in the level: deleting at the pointer, dragging
// the whole level, the playfield corners, the switches and tag slots,
// renaming, and moving between levels and states.
#include <iostream>
#include <sstream>

#include "bx_font.h"
#include "bx_input.h"
#include "gui_list_box.h"
#include "editor_fixture.h"

using morlin::Actor;
using morlin::Receiver;
using morlin::Wall;

// Delete with Num Lock off is the keypad's period key.
static const int deleteKey = SDLK_KP_PERIOD;

// Builds an actor with only a tag and a position, so tests can tell actors apart by tag after
// deletions.
static Actor actorAt(const std::string& tag, float x, float y) {
    Actor actor;
    actor.tag = tag;
    actor.position = Vec2(x, y);
    return actor;
}

// Collects tags in the level's order, so one comparison checks both which actors remain and their
// order.
static std::vector<std::string> actorTags(const morlin::Level& level) {
    std::vector<std::string> tags;
    for (const Actor& actor : level.actors)
        tags.push_back(actor.tag);
    return tags;
}

TEST_F(EditorTest, DeleteRemovesEverythingPlacedNearThePointerAndKeepsTheOrder) {
    // near1 lies on the pointer at (200, 100) and near2 about 3.6 pixels from it; first, middle
    // and last are far away and must survive in their order.
    level().actors = {actorAt("first", 50, 50), actorAt("near1", 200, 100), actorAt("middle", 300, 300),
                      actorAt("near2", 203, 102), actorAt("last", 60, 60)};
    level().events.resize(2);
    level().events[0].bounds = bxRectangle(201, 99, 40, 40);   // corner at the pointer
    level().events[1].bounds = bxRectangle(150, 60, 80, 80);   // covers the pointer, corner far away
    level().notes.resize(1);
    level().notes[0].pos = Vec2(199, 101);
    // These sit 4 and 5 pixels below the pointer; only the 4-pixel one counts as near, so the one
    // at y 105 remains.
    level().gravPoints = {Vec2(200, 104), Vec2(200, 105)};
    // The light is 2 pixels from the pointer and goes too.
    level().lights = {morlin::Light(198, 100, 30, 1, 2, 3)};
    pointAt(200, 100);
    // press runs a single frame with the key down, so every removal checked below happens in that
    // one frame.
    press(deleteKey);
    EXPECT_EQ(actorTags(level()), (std::vector<std::string>{"first", "middle", "last"}));
    ASSERT_EQ(level().events.size(), 1u);
    EXPECT_FLOAT_EQ(level().events[0].bounds.x, 150);
    EXPECT_TRUE(level().notes.empty());
    ASSERT_EQ(level().gravPoints.size(), 1u) << "exactly 5 pixels away is not near";
    EXPECT_FLOAT_EQ(level().gravPoints[0].y, 105);
    EXPECT_TRUE(level().lights.empty());
}

TEST_F(EditorTest, DeleteOverAWallEndAndAReceiverRemovesTheFirstWallAndTheReceiverInOneFrame) {
    level().frame.walls = {Wall(100, 100, 200, 100, 255, 0, 0, 255, morlin::LINE_SOLID),
                           Wall(100, 100, 100, 200, 0, 255, 0, 255, morlin::LINE_SOLID),
                           Wall(300, 300, 400, 300, 0, 0, 255, 255, morlin::LINE_SOLID)};
    // Receiver 1 is about 1.4 pixels from the pointer at (101, 100); receiver 2 is far and stays.
    level().receivers = {Receiver(1, Vec2(102, 101)), Receiver(2, Vec2(400, 400))};
    // The pointer is 1 pixel from the end shared by the first two walls, yet only the first of
    // them goes in this frame.
    pointAt(101, 100);
    pressKey(deleteKey);
    frame();
    ASSERT_EQ(level().frame.walls.size(), 2u);
    EXPECT_FLOAT_EQ(level().frame.walls[0].z, 100) << "the second wall, sharing the end, stays";
    EXPECT_FLOAT_EQ(level().frame.walls[0].w, 200);
    ASSERT_EQ(level().receivers.size(), 1u);
    EXPECT_EQ(level().receivers[0].tag, 2);
    // The key is still held, so this frame deletes the remaining wall at that end and leaves only
    // the far blue one.
    frame();
    EXPECT_EQ(level().frame.walls.size(), 1u) << "the key acts in every frame it is held";
}

TEST_F(EditorTest, ShiftVWithTheButtonDragsEverythingPlaced) {
    level().actors = {actorAt("a", 10, 20)};
    level().receivers = {Receiver(1, Vec2(30, 40))};
    level().events.resize(1);
    level().events[0].bounds = bxRectangle(50, 60, 5, 6);
    level().gravPoints = {Vec2(70, 80)};
    level().lights = {morlin::Light(90, 100, 5, 0, 0, 0)};
    level().notes.resize(1);
    level().notes[0].pos = Vec2(110, 120);
    level().frame.walls = {Wall(0, 0, 10, 0, 9, 9, 9, 255, morlin::LINE_SOLID)};
    // With Shift+V held, the button goes down at (300, 300) and up after moving to (305, 290), so
    // everything shifts by (+5, -10): actor x from 10 to 15, receiver y from 40 to 30, light y
    // from 100 to 90.
    pressKey(SDLK_v, KMOD_LSHIFT);
    pointAt(300, 300);
    frame();  // the mouse's movement shows one frame late
    pressMouseButton(SDL_BUTTON_LEFT);
    frame();
    pointAt(305, 290);
    frame();
    releaseMouseButton(SDL_BUTTON_LEFT);
    frame();
    releaseKey(SDLK_v, KMOD_LSHIFT);
    EXPECT_FLOAT_EQ(level().actors[0].position.x, 15);
    EXPECT_FLOAT_EQ(level().receivers[0].pos.y, 30);
    EXPECT_FLOAT_EQ(level().events[0].bounds.x, 55);
    EXPECT_FLOAT_EQ(level().events[0].bounds.w, 5) << "the zone keeps its size";
    EXPECT_FLOAT_EQ(level().gravPoints[0].x, 75);
    EXPECT_FLOAT_EQ(level().lights[0].y, 90);
    EXPECT_FLOAT_EQ(level().notes[0].pos.x, 115);
    EXPECT_FLOAT_EQ(level().frame.walls[0].x, 5) << "the toolbox moves the walls in step";
}

TEST_F(EditorTest, BracketsMoveOnePlayfieldCornerAndKeepTheOther) {
    level().areaTopLeft = Vec2(100, 100);
    level().areaBottomRight = Vec2(200, 150);  // bottom right corner at (300, 250)
    pointAt(80, 90);
    // areaBottomRight holds the size measured from areaTopLeft. After '[' at (80, 90), the corner
    // stays at (300, 250), so the size becomes 220 by 160.
    type(SDLK_LEFTBRACKET);
    EXPECT_FLOAT_EQ(level().areaTopLeft.x, 80);
    EXPECT_FLOAT_EQ(level().areaTopLeft.y, 90);
    EXPECT_FLOAT_EQ(level().areaBottomRight.x, 220);
    EXPECT_FLOAT_EQ(level().areaBottomRight.y, 160);
    pointAt(400, 300);
    // After ']' at (400, 300), the size becomes 400 - 80 by 300 - 90, that is 320 by 210, and the
    // top-left corner stays.
    type(SDLK_RIGHTBRACKET);
    EXPECT_FLOAT_EQ(level().areaTopLeft.x, 80);
    EXPECT_FLOAT_EQ(level().areaBottomRight.x, 320);
    EXPECT_FLOAT_EQ(level().areaBottomRight.y, 210);
}

TEST_F(EditorTest, TwoAndThreeFlipGravityAndFriction) {
    // Key 2 first turns gravity on. Then 3 turns friction on, and a second 2 turns gravity back
    // off.
    type(SDLK_2);
    EXPECT_TRUE(level().gravity);
    EXPECT_FALSE(level().friction);
    type(SDLK_3);
    type(SDLK_2);
    EXPECT_FALSE(level().gravity);
    EXPECT_TRUE(level().friction);
}

TEST_F(EditorTest, TagSlotsTakeTheLevelTagAConsoleLineAndAnActorTag) {
    type(SDLK_4);
    EXPECT_EQ(toolbox().levelTagSlot, "cave");

    std::istringstream console("typed_level\nsecond\n");
    // '$' reads a line from standard input, so the console text is swapped in for this one key and
    // put back before any assertion.
    std::streambuf* saved = std::cin.rdbuf(console.rdbuf());
    type(SDLK_4, KMOD_LSHIFT);  // '$'
    std::cin.rdbuf(saved);
    EXPECT_EQ(toolbox().levelTagSlot, "typed_level");

    level().actors = {actorAt("far", 10, 10), actorAt("here", 250, 250), actorAt("also", 251, 250)};
    // The pointer is 1 pixel from here and about 1.4 from also, and '%' must pick here.
    pointAt(250, 251);
    type(SDLK_5, KMOD_LSHIFT);  // '%'
    EXPECT_EQ(toolbox().pickedActorTag, "here");
}

TEST_F(EditorTest, ShiftAMakesTheModelOfTheActorAtThePointerCurrent) {
    world.addModel();
    world.models[1].tag = "crab";
    // The current model is set to rock, so a change to index 1 can only come from Shift+A over the
    // actor whose modelTag is crab.
    world.currentModelIndex = 0;
    Actor crab = actorAt("c", 120, 120);
    crab.modelTag = "crab";
    level().actors = {crab};
    pointAt(121, 120);
    press(SDLK_a, KMOD_LSHIFT);
    frame();
    release(SDLK_a, KMOD_LSHIFT);
    EXPECT_EQ(world.currentModelIndex, 1);
}

struct RenameCase {
    const char* name;
    bool logFolder;        // "data" exists, so the rename log can be written
    const char* typed;     // replaces the tag "cave" in the text editor
    const char* tagPrefix; // the level's tag afterwards starts with this
    // This length checks the whole tag in cases where only its start is fixed.
    size_t tagLength;
    // The expected content of data/rename_list.txt; it is empty when nothing is logged or no data
    // folder exists.
    const char* log;
};

// Each RenameCase runs the same key sequence, and its name only labels the instance.
class Rename : public EditorTest, public ::testing::WithParamInterface<RenameCase> {};

// Key 6 opens the tag; the typed text replaces it and Ctrl+A accepts.
TEST_P(Rename, SixRenamesTheLevelWhenTheEditorCloses) {
    const RenameCase& c = GetParam();
    ScratchWorkingFolder scratch(c.logFolder);
    type(SDLK_6);
    ASSERT_NE(active(), editor.get()) << "the tag editor is open";
    // Four Right presses move to the end of the four-letter tag cave, and four Backspaces then
    // clear it.
    for (int i = 0; i < 4; i++)
        type(SDLK_RIGHT);
    for (int i = 0; i < 4; i++)
        type(SDLK_BACKSPACE);
    typeText(c.typed);
    type(SDLK_a, KMOD_LCTRL);
    EXPECT_EQ(active(), editor.get());
    // rfind from position 0 matches only at the start, so this is a prefix check.
    EXPECT_EQ(world.levels[0].tag.rfind(c.tagPrefix, 0), 0u) << world.levels[0].tag;
    EXPECT_EQ(world.levels[0].tag.size(), c.tagLength) << world.levels[0].tag;
    EXPECT_EQ(readWholeFile("data/rename_list.txt"), c.log);
}

// Renaming to the taken reef gives a 26-character tag starting tag_already_taken_aaa_, while the
// log still records reef. Typing cave or nothing changes nothing and logs nothing.
INSTANTIATE_TEST_SUITE_P(
    LevelEditor, Rename,
    ::testing::Values(
        RenameCase{"ToAFreeTag", true, "grotto", "grotto", 6, "level:\ncave\n    ->\ngrotto\n\n\n"},
        RenameCase{"ToATakenTagLogsTheTypedTag", true, "reef", "tag_already_taken_aaa_", 26,
                   "level:\ncave\n    ->\nreef\n\n\n"},
        RenameCase{"ToItsOwnTagDoesNothing", true, "cave", "cave", 4, ""},
        RenameCase{"ToNothingDoesNothing", true, "", "cave", 4, ""},
        RenameCase{"WithoutALogStillRenames", false, "grotto", "grotto", 6, ""}),
    [](const ::testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.name); });

TEST_F(EditorTest, CancellingTheTagEditorLeavesTheTag) {
    ScratchWorkingFolder scratch(true);
    type(SDLK_6);
    typeText("x");
    // Ctrl+Q leaves the tag editor without applying the typed x.
    type(SDLK_q, KMOD_LCTRL);
    EXPECT_EQ(active(), editor.get());
    EXPECT_EQ(level().tag, "cave");
    EXPECT_EQ(readWholeFile("data/rename_list.txt"), "");
    // Entering the editor again on another level renames nothing.
    std::string other = world.levels[1].tag;
    world.currentLevelIndex = 1;
    // onEnter is called directly on lake to show that the cancelled edit renames nothing there
    // either.
    editor->onEnter();
    EXPECT_EQ(world.levels[1].tag, other);
    EXPECT_EQ(readWholeFile("data/rename_list.txt"), "");
}

// The top of the list box label of item i, as the list box places it.
static bxRectangle listLabel(int i, const std::string& tag) {
    // Labels start at x 30 with rows 20 pixels apart, so item 0 sits at y 30 and item 2 (reef) at
    // y 70.
    return measureTextAt(std::to_string(i + 1) + ". " + tag, 30, 50.0f + 20 * i - 20);
}

TEST_F(EditorTest, MiddleButtonListsTheLevelsHoverShowsOneAndARightClickRestores) {
    // Starting on lake lets the final check tell a restore to index 1 apart from staying on the
    // hovered reef.
    world.currentLevelIndex = 1;
    clickButton(SDL_BUTTON_MIDDLE);
    auto* list = dynamic_cast<GUI_ListBox*>(active());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->items, (std::vector<std::string>{"cave", "lake", "reef"}));
    bxRectangle third = listLabel(2, "reef");
    // Pointing 3 pixels into reef's label at half its height hovers that item.
    pointAt(static_cast<int>(third.x + 3), static_cast<int>(third.y + third.h / 2));
    EXPECT_EQ(world.currentLevelIndex, 2) << "the hovered level shows behind the list";
    clickButton(SDL_BUTTON_RIGHT);
    EXPECT_EQ(active(), editor.get());
    EXPECT_EQ(world.currentLevelIndex, 1);
}

TEST_F(EditorTest, AngleBracketsStepThroughTheLevelsAndWrap) {
    // '<' from cave wraps round to the last level, reef; '>' then wraps back to cave, and a second
    // '>' steps on to lake.
    type(SDLK_COMMA, KMOD_LSHIFT);  // '<'
    EXPECT_EQ(level().tag, "reef");
    type(SDLK_PERIOD, KMOD_LSHIFT);  // '>'
    EXPECT_EQ(level().tag, "cave");
    type(SDLK_PERIOD, KMOD_LSHIFT);
    EXPECT_EQ(level().tag, "lake");
}

TEST_F(EditorTest, CtrlNAndF12AddAndDeleteLevelsAndDropTheWallSelection) {
    level().frame.walls = {Wall(100, 100, 120, 100, 1, 1, 1, 255, morlin::LINE_SOLID)};
    // Dragging with S over x 90 to 130 and y 90 to 110 encloses the single wall and selects it.
    dragWith(SDLK_s, 0, 90, 90, 130, 110);
    ASSERT_EQ(morlin::Toolbox::settings.selection.size(), 1u);
    // Ctrl+N appends a fourth level at index 3 and makes it current.
    type(SDLK_n, KMOD_LCTRL);
    EXPECT_EQ(world.levels.size(), 4u);
    EXPECT_EQ(world.currentLevelIndex, 3);
    EXPECT_TRUE(morlin::Toolbox::settings.selection.empty());

    world.currentLevelIndex = 0;
    dragWith(SDLK_s, 0, 90, 90, 130, 110);
    ASSERT_EQ(morlin::Toolbox::settings.selection.size(), 1u);
    // F12 deletes the current level cave, so lake moves to index 0 and becomes current.
    type(SDLK_F12);
    EXPECT_EQ(world.levels.size(), 3u);
    EXPECT_EQ(level().tag, "lake");
    EXPECT_TRUE(morlin::Toolbox::settings.selection.empty());
}

TEST_F(EditorTest, EveryFrameSetsTheRestartFlagAndTextMode) {
    // Both are cleared first, so the single frame below has to set them again.
    world.restart = false;
    textModeOff();
    frame();
    EXPECT_TRUE(world.restart);
    EXPECT_TRUE(textModeEnabled());
}

TEST_F(EditorTest, F1AndF2GoToTheModeler) {
    type(SDLK_F1);
    EXPECT_EQ(manager.currentName, "MODELER");
    // switchTo brings the editor back directly, so F2 is also pressed from the editor.
    manager.switchTo("EDIT");
    type(SDLK_F2);
    EXPECT_EQ(manager.currentName, "MODELER");
}

// The panel's second row, "Test", lies one row below "Goto Modeler".
TEST_F(EditorTest, TheTestButtonStartsTheGame) {
    const morlin::Toolbox& box = toolbox();
    // Each panel row is the text height plus 5. The point sits 12 in from the panel's left and one
    // row below its first row at 30, less 3 to stay inside the second row.
    const float rowHeight = static_cast<float>(textHeight("pA") + 5);
    const int x = static_cast<int>(box.panel.pos.x + 12);
    const int y = static_cast<int>(box.panel.pos.y + 30 + rowHeight - 3);
    pointAt(x, y);
    clickButton(SDL_BUTTON_LEFT);
    EXPECT_EQ(manager.currentName, "GAME");
}

// With info hidden, zones are not drawn at all.
TEST_F(EditorTest, HidingInfoHidesTheZones) {
    level().events.resize(1);
    // The zone's top edge runs along y 200 from x 100 to 300, and the check samples x 150 to 249
    // on it.
    level().events[0].bounds = bxRectangle(100, 200, 200, 100);
    pointAt(500, 400);
    auto purpleOnTheTopEdge = [] {
        int count = 0;
        for (int x = 150; x < 250; x++) {
            Rgba8 pixel = readPixel(x, 200);
            // The outline flickers with an alpha of 200 to 255, so its blue
            // is 200 at the faintest.
            count += pixel.r > 100 && pixel.g < 30 && pixel.b > 180;
        }
        return count;
    };
    EXPECT_GT(purpleOnTheTopEdge(), 50);
    // Key 1 hides the info, and the assertion confirms this before the edge is read again.
    type(SDLK_1);
    ASSERT_FALSE(morlin::Toolbox::showInfo());
    EXPECT_EQ(purpleOnTheTopEdge(), 0);
}
