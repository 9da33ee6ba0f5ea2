// Whole-list keys (mirrors, split, roughen, rotate, scale), colour keys,
// painting and picking, the settings keys and the editors' pick helpers.
#include <cmath>
#include <cstdlib>

#include "bx_math.h"
#include "toolbox_fixture.h"

using morlin::Toolbox;
using morlin::Wall;

// One mirror key with its modifiers, and the ends expected once it is released.
struct MirrorCase {
    const char* name;
    int sym;
    int mods;
    std::vector<float> expected;
};

class Mirrors : public ToolboxTest, public ::testing::WithParamInterface<MirrorCase> {};

// The wall (10, 20)-(30, -40) after pressing and releasing the key.
TEST_P(Mirrors, ReleasingTheKeyMirrorsEveryWall) {
    const MirrorCase& c = GetParam();
    // The two equal walls show that every wall is mirrored, not only the first.
    walls = {wall(10, 20, 30, -40), wall(10, 20, 30, -40)};
    holdKey(c.sym, c.mods);
    // This update sees the key held, so the walls must still be unchanged after it.
    frame();
    EXPECT_EQ(ends(walls[0]), (std::vector<float>{10, 20, 30, -40})) << "acts on release, not on press";
    letGo(c.sym, c.mods);
    EXPECT_EQ(ends(walls[0]), c.expected);
    EXPECT_EQ(ends(walls[1]), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Toolbox, Mirrors,
    ::testing::Values(MirrorCase{"CtrlVNegatesY", SDLK_v, KMOD_LCTRL, {10, -20, 30, 40}},
                      MirrorCase{"CtrlHNegatesX", SDLK_h, KMOD_LCTRL, {-10, 20, -30, -40}},
                      MirrorCase{"BackspaceNegatesX", SDLK_BACKSPACE, 0, {-10, 20, -30, -40}}),
    [](const ::testing::TestParamInfo<MirrorCase>& info) { return std::string(info.param.name); });

TEST_F(ToolboxTest, HoldingBackspaceTakesTheCurrentColourAsBackground) {
    settings().currentColor = Color(1, 2, 3, 4);
    holdKey(SDLK_BACKSPACE);
    frame();
    EXPECT_FLOAT_EQ(settings().backgroundColor.r, 1);
    // The copy includes alpha 4, not only the colour channels.
    EXPECT_FLOAT_EQ(settings().backgroundColor.a, 4);
}

TEST_F(ToolboxTest, SplitHalvesTheWallsAtThePointerAndAppendsTheSecondHalves) {
    walls = {wall(0, 0, 100, 0, 1, 2, 3), wall(300, 300, 400, 300), wall(100, 0, 100, 60, 4, 5, 6)};
    walls[0].type = morlin::LINE_PULSE;
    // The pointer at (101, 1) lies beside the shared end (100, 0) of walls 0 and 2; wall 1 is far
    // away and stays whole.
    pointAt(101, 1);
    holdKey(SDLK_d, KMOD_LSHIFT);
    letGo(SDLK_d, KMOD_LSHIFT);
    // Three walls plus two appended halves. Each touched wall is cut at its midpoint: (0, 0)-(100,
    // 0) at (50, 0), and (100, 0)-(100, 60) at (100, 30).
    ASSERT_EQ(walls.size(), 5u);
    EXPECT_EQ(ends(walls[0]), (std::vector<float>{0, 0, 50, 0}));
    EXPECT_EQ(ends(walls[1]), (std::vector<float>{300, 300, 400, 300}));
    EXPECT_EQ(ends(walls[2]), (std::vector<float>{100, 0, 100, 30}));
    EXPECT_EQ(ends(walls[3]), (std::vector<float>{50, 0, 100, 0}));
    EXPECT_EQ(ends(walls[4]), (std::vector<float>{100, 30, 100, 60}));
    // An appended half keeps the type and colour of the wall it came from.
    EXPECT_EQ(walls[3].type, morlin::LINE_PULSE);
    EXPECT_FLOAT_EQ(walls[3].color.r, 1);
    EXPECT_FLOAT_EQ(walls[4].color.r, 4);
}

TEST_F(ToolboxTest, RoughenMovesTheOldEndOfEachNewHalfByUpToTwentyPixels) {
    walls = {wall(0, 0, 100, 0), wall(100, 100, 0, 100)};
    pointAt(100, 50);
    moveMouse(100, 0);
    frame();
    holdKey(SDLK_r, KMOD_LCTRL);
    letGo(SDLK_r, KMOD_LCTRL);
    // Only wall 0 is cut: wall 1 lies 100 px below the pointer's final place at (100, 0).
    ASSERT_EQ(walls.size(), 3u);
    EXPECT_EQ(ends(walls[0]), (std::vector<float>{0, 0, 50, 0}));
    // The midpoint end of the new half stays where it is.
    EXPECT_FLOAT_EQ(walls[2].x, 50);
    EXPECT_FLOAT_EQ(walls[2].y, 0);
    // The old end (100, 0) moves by -20 to 19 on each axis, giving x 80..119 and y -20..19.
    EXPECT_GE(walls[2].z, 80);
    EXPECT_LE(walls[2].z, 119);
    EXPECT_GE(walls[2].w, -20);
    EXPECT_LE(walls[2].w, 19);
}

TEST_F(ToolboxTest, ShiftBTurnsEveryWallByThePointersAngle) {
    // Snapping is off, so the drag's points are not pulled onto wall ends.
    settings().snapToEnds = false;
    walls = {wall(1, 0, 2, 0)};
    holdKey(SDLK_b, KMOD_LSHIFT);
    // A quarter turn about (0, 0) takes (x, y) to (-y, x): (1, 0)-(2, 0) becomes (0, 1)-(0, 2).
    drag(0, 0, 0, 10);              // P straight down: a quarter turn
    EXPECT_NEAR(walls[0].x, 0, 1e-5);
    EXPECT_NEAR(walls[0].y, 1, 1e-5);
    EXPECT_NEAR(walls[0].z, 0, 1e-5);
    EXPECT_NEAR(walls[0].w, 2, 1e-5);
}

TEST_F(ToolboxTest, ShiftNScalesByTheDragFromTheAnchor) {
    settings().snapToEnds = false;
    walls = {wall(10, 20, -30, 40)};
    holdKey(SDLK_n, KMOD_LSHIFT);
    // The factor 1.5 multiplies each coordinate: (10, 20)-(-30, 40) becomes (15, 30)-(-45, 60).
    drag(100, 100, 600, 300);       // 1 + 500 / 1000
    EXPECT_EQ(ends(walls[0]), (std::vector<float>{15, 30, -45, 60}));
}

struct ChannelCase {
    int sym;
    int channel;    // 0 red, 1 green, 2 blue, 3 alpha
};

class ColourKeys : public ToolboxTest, public ::testing::WithParamInterface<ChannelCase> {};

// Moving up raises the channel; 300 px down takes it to 0, not below; the
// other channels stay.
TEST_P(ColourKeys, MouseMovesTheChannelWithinRange) {
    const ChannelCase& c = GetParam();
    settings().currentColor = Color(100, 100, 100, 100);
    auto channel = [&](int i) {
        const Color& col = settings().currentColor;
        const float values[4] = {col.r, col.g, col.b, col.a};
        return values[i];
    };
    pointAt(300, 300);
    holdKey(c.sym, KMOD_LSHIFT);    // any modifiers
    pointAt(300, 270);
    frame();
    // The 30 px move up from 300 to 270 raises 100 to 130, one step per pixel.
    EXPECT_FLOAT_EQ(channel(c.channel), 130);
    pointAt(300, 570);
    frame();
    EXPECT_FLOAT_EQ(channel(c.channel), 0);
    // The next channel, with alpha wrapping round to red, keeps its 100.
    EXPECT_FLOAT_EQ(channel((c.channel + 1) % 4), 100);
    pointAt(300, 0);
    frame();
    // Moving to the top of the window clamps the channel at 255.
    EXPECT_FLOAT_EQ(channel(c.channel), 255);
}

INSTANTIATE_TEST_SUITE_P(Toolbox, ColourKeys,
                         ::testing::Values(ChannelCase{SDLK_8, 0}, ChannelCase{SDLK_9, 1}, ChannelCase{SDLK_0, 2},
                                           ChannelCase{SDLK_MINUS, 3}));

TEST_F(ToolboxTest, PaintGivesTheCurrentColourAndShiftPPicksAWallsColour) {
    walls = {wall(0, 0, 50, 50, 1, 2, 3), wall(50, 50, 90, 0, 4, 5, 6), wall(200, 200, 300, 300, 7, 8, 9)};
    walls[1].type = morlin::LINE_FLICKER;
    // (52, 51) is next to the end (50, 50) that walls 0 and 1 share; wall 2 is far away.
    pointAt(52, 51);
    holdKey(SDLK_p, KMOD_LSHIFT);
    frame();
    EXPECT_FLOAT_EQ(settings().currentColor.r, 4) << "the last wall at the pointer gives its colour";
    letGo(SDLK_p, KMOD_LSHIFT);

    settings().currentColor = Color(10.7f, 20, 30, 40);
    holdKey(SDLK_p);
    frame();
    for (int i : {0, 1}) {
        EXPECT_FLOAT_EQ(walls[i].color.r, 10.7f);
        // drawColor holds the colour cut to whole numbers: 10.7 becomes 10, not 11.
        EXPECT_EQ(walls[i].drawColor[0], 10);
        EXPECT_EQ(walls[i].drawColor[3], 40);
        // Painting also sets animValue to the new alpha.
        EXPECT_FLOAT_EQ(walls[i].animValue, 40);
    }
    // Painting changes the colour only; the flicker type stays.
    EXPECT_EQ(walls[1].type, morlin::LINE_FLICKER);
    EXPECT_FLOAT_EQ(walls[2].color.r, 7);
}

TEST_F(ToolboxTest, SettingKeysSwitchTheSharedSettings) {
    struct KeyCase {
        int sym, mods;
        bool* flag;
    };
    const KeyCase cases[] = {{SDLK_r, KMOD_LSHIFT, &settings().rainbow},
                             {SDLK_l, KMOD_LSHIFT, &settings().snapToEnds},
                             {SDLK_g, KMOD_LSHIFT, &settings().snapToGrid},
                             {SDLK_1, 0, &settings().showInfo},
                             {SDLK_g, KMOD_LALT, &settings().guideVisible},
                             {SDLK_k, KMOD_LALT, &settings().keyCardVisible}};
    for (const KeyCase& c : cases) {
        bool before = *c.flag;
        holdKey(c.sym, c.mods);     // Alt counts from the frame after it went down
        frame();
        letGo(c.sym, c.mods);
        EXPECT_NE(*c.flag, before) << "key " << c.sym << " mods " << c.mods;
    }
    // T held for one update moves the line type of the fresh settings to LINE_PULSE.
    holdKey(SDLK_t);
    frame();
    EXPECT_EQ(settings().lineType, morlin::LINE_PULSE);
}

TEST_F(ToolboxTest, RightDragPansAndHomeRestoresTheView) {
    toolbox.home = Vec2(7, 8);
    pointAt(100, 100);
    frame();                        // the move to the start is not part of the pan
    pressMouseButton(SDL_BUTTON_RIGHT);
    pointAt(130, 90);
    frame();
    releaseMouseButton(SDL_BUTTON_RIGHT);
    frame();
    // The right drag from (100, 100) to (130, 90) shifts the view by (30, -10).
    EXPECT_FLOAT_EQ(toolbox.view.x, 30);
    EXPECT_FLOAT_EQ(toolbox.view.y, -10);
    // Window x 130 minus view x 30 gives world x 100.
    EXPECT_FLOAT_EQ(toolbox.pointerWorld().x, 100);
    holdKey(SDLK_HOME);
    frame();
    // Home sets the view back to the toolbox's home point.
    EXPECT_FLOAT_EQ(toolbox.view.x, 7);
    EXPECT_FLOAT_EQ(toolbox.view.y, 8);
}

TEST_F(ToolboxTest, ShiftXNumbersPastTheHighestReceiver) {
    pressKey(SDLK_x, KMOD_LSHIFT);
    frame();
    EXPECT_EQ(toolbox.receiverTag, 2) << "no receivers: one more than 1";
    catalog.currentLevel().receivers = {morlin::Receiver(4, Vec2(0, 0)), morlin::Receiver(9, Vec2(5, 5))};
    pressKey(SDLK_x, KMOD_LSHIFT);
    frame();
    // With tags 4 and 9 present, the next tag is 9 + 1.
    EXPECT_EQ(toolbox.receiverTag, 10);
}

TEST_F(ToolboxTest, PickHelpersTakeTheFirstActorAndTheLastReceiver) {
    std::vector<morlin::Actor> actors(3);
    actors[0].position = Vec2(300, 300);
    actors[1].position = Vec2(101, 100);
    actors[2].position = Vec2(100, 101);
    for (size_t i = 0; i < actors.size(); ++i)
        actors[i].tag = "actor" + std::to_string(i);
    std::vector<morlin::Receiver> receivers = {morlin::Receiver(3, Vec2(100, 102)),
                                               morlin::Receiver(8, Vec2(99, 100)),
                                               morlin::Receiver(5, Vec2(100, 200))};
    // Actors 1 and 2 and receivers 3 and 8 all lie within 2 px of the pointer. The actor pick
    // keeps the first, actor1; the receiver pick keeps the last, tag 8.
    pointAt(100, 100);
    toolbox.pickActorTag(actors);
    toolbox.pickReceiverTag(receivers);
    EXPECT_EQ(toolbox.pickedActorTag, "actor1");
    EXPECT_EQ(toolbox.receiverTag, 8);
}

TEST_F(ToolboxTest, InitResetsTheSharedSettingsButKeepsTheGuide) {
    settings().gridSize = 3;
    settings().rainbow = true;
    settings().guideVisible = true;
    settings().backgroundColor = Color(9, 9, 9, 99);
    morlin::Toolbox second;
    second.init(&catalog);
    // Init of any toolbox resets the static settings: grid 20 and rainbow off, while guideVisible
    // stays on.
    EXPECT_EQ(Toolbox::settings.gridSize, 20);
    EXPECT_FALSE(Toolbox::settings.rainbow);
    EXPECT_TRUE(Toolbox::settings.guideVisible);
    EXPECT_FLOAT_EQ(Toolbox::backgroundColor().r, 0);
    // The background's red goes back to 0 while its alpha 99 stays.
    EXPECT_FLOAT_EQ(Toolbox::backgroundColor().a, 99);
    EXPECT_GE(Toolbox::currentColor().r, 50);
    EXPECT_LT(Toolbox::currentColor().r, 200);
    // A new toolbox starts numbering receivers at 1.
    EXPECT_EQ(second.receiverTag, 1);
}
