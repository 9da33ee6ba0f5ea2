// The level selecter: opened by Shift+T in the level editor, it browses the
// levels, takes a direction from the arrow keys and turns the drawn zone into
// a teleport to the receiver clicked.
#include <lua.hpp>

#include "level_selecter.h"
#include "editor_fixture.h"

using morlin::Receiver;

class SelecterTest : public EditorTest {
protected:
    // Drags out a zone from (150, 300) to (110, 340) with Shift+T.
    GUI_LEVEL_SELECTER* open() {
        dragWith(SDLK_t, KMOD_LSHIFT, 150, 300, 110, 340);
        return dynamic_cast<GUI_LEVEL_SELECTER*>(active());
    }
    void clickAt(int x, int y) {
        pointAt(x, y);
        clickButton(SDL_BUTTON_LEFT);
    }
};

struct DirectionCase {
    const char* name;
    std::vector<int> arrows;
    int expected;
};

class Directions : public SelecterTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(Directions, ArrowsHeldChooseOneOfEight) {
    GUI_LEVEL_SELECTER* selecter = open();
    ASSERT_NE(selecter, nullptr);
    for (int arrow : GetParam().arrows)
        pressKey(arrow);
    frame();
    EXPECT_EQ(selecter->direction, GetParam().expected);
    for (int arrow : GetParam().arrows)
        releaseKey(arrow);
    frame();
    EXPECT_EQ(selecter->direction, GetParam().expected) << "kept with no arrow held";
}

INSTANTIATE_TEST_SUITE_P(
    LevelSelecter, Directions,
    ::testing::Values(DirectionCase{"Right", {SDLK_RIGHT}, 0}, DirectionCase{"RightUp", {SDLK_RIGHT, SDLK_UP}, 1},
                      DirectionCase{"Up", {SDLK_UP}, 2}, DirectionCase{"UpLeft", {SDLK_LEFT, SDLK_UP}, 3},
                      DirectionCase{"Left", {SDLK_LEFT}, 4}, DirectionCase{"LeftDown", {SDLK_DOWN, SDLK_LEFT}, 5},
                      DirectionCase{"Down", {SDLK_DOWN}, 6}, DirectionCase{"DownRight", {SDLK_RIGHT, SDLK_DOWN}, 7}),
    [](const ::testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.name); });

TEST_F(SelecterTest, ReleasingRightFromUpAndRightLeavesUp) {
    GUI_LEVEL_SELECTER* selecter = open();
    ASSERT_NE(selecter, nullptr);
    EXPECT_EQ(selecter->direction, 0);
    pressKey(SDLK_UP);
    pressKey(SDLK_RIGHT);
    frame();
    EXPECT_EQ(selecter->direction, 1);
    releaseKey(SDLK_RIGHT);
    frame();
    EXPECT_EQ(selecter->direction, 2);
    releaseKey(SDLK_UP);
    type(SDLK_q, KMOD_LCTRL);
    selecter = open();
    ASSERT_NE(selecter, nullptr);
    EXPECT_EQ(selecter->direction, 0) << "every new selecter starts at 0";
}

TEST_F(SelecterTest, AngleBracketsWrapAroundTheLevels) {
    world.addLevel();
    world.addLevel();
    world.currentLevelIndex = 0;
    ASSERT_NE(open(), nullptr);
    type(SDLK_COMMA, KMOD_LSHIFT);  // '<' on level 1 of 5
    EXPECT_EQ(GUI_LEVEL_SELECTER::selectedLevel, 4);
    type(SDLK_PERIOD, KMOD_LSHIFT);  // '>' on level 5 of 5
    EXPECT_EQ(GUI_LEVEL_SELECTER::selectedLevel, 0);
}

// "lake" is shown while "cave" is edited; the first of two receivers within
// 10 pixels of the click is the destination.
TEST_F(SelecterTest, ClickOnAReceiverAddsTheZoneWithTeleportCodeToTheEditedLevel) {
    world.levels[1].receivers = {Receiver(2, Vec2(300, 100)), Receiver(4, Vec2(100, 100)),
                                 Receiver(9, Vec2(104, 100))};
    GUI_LEVEL_SELECTER* selecter = open();
    ASSERT_NE(selecter, nullptr);
    const std::string zoneTag = selecter->zone.tag;
    type(SDLK_PERIOD, KMOD_LSHIFT);
    pressKey(SDLK_DOWN);
    frame();
    releaseKey(SDLK_DOWN);
    clickAt(102, 100);
    EXPECT_EQ(active(), editor.get());
    EXPECT_TRUE(world.levels[1].events.empty());
    ASSERT_EQ(world.levels[0].events.size(), 1u);
    const morlin::EventZone& zone = world.levels[0].events[0];
    EXPECT_EQ(zone.code,
              "player_dir(6);\n"
              "level_select(\"lake\");\n"
              "receiver_select(\"4\");\n"
              "player_teleport();\n"
              "player_breaks();");
    EXPECT_EQ(zone.tag, zoneTag);
    EXPECT_TRUE(zone.enabled);
    EXPECT_EQ((std::vector<float>{zone.bounds.x, zone.bounds.y, zone.bounds.w, zone.bounds.h}),
              (std::vector<float>{110, 300, 40, 40}));
    EXPECT_EQ(GUI_LEVEL_SELECTER::selectedLevel, 1) << "kept for the next selecter";
}

TEST_F(SelecterTest, ClicksAreMeasuredInTheShownLevelPannedByTheRightButton) {
    world.levels[0].receivers = {Receiver(3, Vec2(200, 200))};
    ASSERT_NE(open(), nullptr);
    pointAt(400, 400);
    frame();  // the mouse's movement shows one frame late
    pressMouseButton(SDL_BUTTON_RIGHT);
    frame();
    pointAt(450, 420);
    frame();
    releaseMouseButton(SDL_BUTTON_RIGHT);
    frame();
    clickAt(200, 200);
    EXPECT_TRUE(world.levels[0].events.empty()) << "the receiver has moved with the view";
    clickAt(250, 220);
    ASSERT_EQ(world.levels[0].events.size(), 1u);
    EXPECT_NE(world.levels[0].events[0].code.find("receiver_select(\"3\");"), std::string::npos);
}

TEST_F(SelecterTest, ClickAwayStaysOpenAndCtrlQAddsNothing) {
    world.levels[0].receivers = {Receiver(3, Vec2(200, 200))};
    ASSERT_NE(open(), nullptr);
    clickAt(211, 200);
    EXPECT_NE(dynamic_cast<GUI_LEVEL_SELECTER*>(active()), nullptr);
    type(SDLK_q, KMOD_LCTRL);
    EXPECT_EQ(active(), editor.get());
    EXPECT_TRUE(world.levels[0].events.empty());
}

// Levels deleted while the shared index pointed past them: the last level is shown.
TEST_F(SelecterTest, AnIndexPastTheLastLevelShowsTheLastLevel) {
    world.levels[2].receivers = {Receiver(5, Vec2(60, 60))};
    GUI_LEVEL_SELECTER::selectedLevel = 9;
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(GUI_LEVEL_SELECTER::selectedLevel, 2);
    clickAt(60, 60);
    ASSERT_EQ(world.levels[0].events.size(), 1u);
    EXPECT_NE(world.levels[0].events[0].code.find("level_select(\"reef\");"), std::string::npos);
}

// Runs teleport code with the script functions replaced by recorders and
// returns the argument level_select received.
static std::string levelSelectedBy(const std::string& code) {
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    const char* recorders =
        "picked = nil\n"
        "function player_dir(d) end\n"
        "function level_select(t) picked = t end\n"
        "function receiver_select(n) end\n"
        "function player_teleport() end\n"
        "function player_breaks() end\n";
    std::string picked = "<code did not run>";
    if (luaL_dostring(lua, recorders) == 0 && luaL_dostring(lua, code.c_str()) == 0) {
        lua_getglobal(lua, "picked");
        if (lua_isstring(lua, -1))
            picked = lua_tostring(lua, -1);
    }
    lua_close(lua);
    return picked;
}

// A level tag is typed freely; quotes, backslashes and line breaks in it stay
// inside the string instead of becoming code.
TEST(LevelSelecterCode, TheLevelTagReachesTheScriptUnchanged) {
    for (const std::string tag : {"lake", "say \"hi\"", "back\\slash", "two\nlines", "x\"); os.exit(1); --"})
        EXPECT_EQ(levelSelectedBy(GUI_LEVEL_SELECTER::teleportCode(3, tag, 7)), tag);
}
