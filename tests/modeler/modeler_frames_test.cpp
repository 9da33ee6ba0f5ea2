// The frame keys: inserting an empty frame, copying, removing and stepping,
// and the selection when the edited frame changes under it.
#include "modeler_fixture.h"

namespace {

struct Keystroke {
    int sym;
    int mods;
};

const Keystroke star{SDLK_8, KMOD_LSHIFT};
const Keystroke ampersand{SDLK_7, KMOD_LSHIFT};
const Keystroke bar{SDLK_BACKSLASH, KMOD_LSHIFT};
const Keystroke left{SDLK_LEFT, 0};
const Keystroke right{SDLK_RIGHT, 0};

struct FrameKeyCase {
    const char* name;
    size_t frames;               // marked frames at the start (see giveMarkedFrames)
    int startIndex;
    std::vector<Keystroke> keys;
    std::vector<int> marks;      // frame marks afterwards, -1 an empty frame
    int index;                   // current frame index afterwards
};

class FrameKeys : public ModelerTest, public ::testing::WithParamInterface<FrameKeyCase> {};

TEST_P(FrameKeys, ChangeTheFrameListAndTheCounter) {
    const FrameKeyCase& c = GetParam();
    giveMarkedFrames(c.frames);
    model().currentFrameIndex = c.startIndex;
    for (const Keystroke& key : c.keys)
        type(key.sym, key.mods);
    EXPECT_EQ(frameMarks(), c.marks);
    EXPECT_EQ(model().currentFrameIndex, c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Modeler, FrameKeys,
    ::testing::Values(
        // '*' on a one-frame model: frame 2 of 2, the new empty one.
        FrameKeyCase{"StarInsertsAnEmptyFrameAfterTheCurrent", 1, 0, {star}, {0, -1}, 1},
        FrameKeyCase{"StarInTheMiddle", 3, 1, {star}, {0, 10, -1, 20}, 2},
        // '&' then: frame 3 of 3, the copy standing before the frame it copies.
        FrameKeyCase{"StarThenAmpersand", 1, 0, {star, ampersand}, {0, -1, -1}, 2},
        FrameKeyCase{"AmpersandCopiesBeforeAndFollowsTheOriginal", 3, 1, {ampersand}, {0, 10, 10, 20}, 2},
        FrameKeyCase{"BarOnTheFirstFrameKeepsIndexZero", 3, 0, {bar}, {10, 20}, 0},
        FrameKeyCase{"BarStepsBackToThePreviousFrame", 3, 2, {bar}, {0, 10}, 1},
        FrameKeyCase{"BarKeepsTheLastFrame", 2, 1, {bar, bar, bar}, {0}, 0},
        FrameKeyCase{"LeftWrapsToTheLast", 3, 0, {left}, {0, 10, 20}, 2},
        FrameKeyCase{"RightWrapsToTheFirst", 3, 2, {right}, {0, 10, 20}, 0}),
    [](const ::testing::TestParamInfo<FrameKeyCase>& info) { return std::string(info.param.name); });

TEST_F(ModelerTest, AmpersandCopiesWallsAndLights) {
    giveMarkedFrames(1);
    frameAt(0).lights.push_back(morlin::Light(5, 6, 70, 1, 2, 3));
    type(ampersand.sym, ampersand.mods);
    ASSERT_EQ(model().frames.size(), 2u);
    ASSERT_EQ(frameAt(0).lights.size(), 1u);
    EXPECT_FLOAT_EQ(frameAt(0).lights[0].luminance, 70);
    EXPECT_EQ(frameAt(0).walls.size(), 1u);
}

TEST_F(ModelerTest, FrameKeysOnAModelWithoutFramesLeaveItUsable) {
    model().frames.clear();
    model().currentFrameIndex = 0;
    type(ampersand.sym, ampersand.mods);
    type(bar.sym, bar.mods);
    EXPECT_TRUE(model().frames.empty());
    type(star.sym, star.mods);
    ASSERT_EQ(model().frames.size(), 1u);
    EXPECT_EQ(model().currentFrameIndex, 0);
}

// The selection is made on the first frame; '|' removes that frame, and the
// second one moves into its place with as many walls. Dragging with V must
// then move nothing: the selection belonged to the removed frame.
TEST_F(ModelerTest, RemovingTheEditedFrameDropsTheSelection) {
    giveMarkedFrames(2);
    for (size_t i = 0; i < 2; i++)
        frameAt(i).addWall(morlin::Wall(50, 100, 60, 100, 0, 255, 0, 255, morlin::LINE_SOLID));
    pointAt(-20, 50);
    hold(SDLK_s);
    press();
    pointAt(80, 250);
    release();
    letGo(SDLK_s);
    ASSERT_EQ(morlin::Toolbox::settings.selection.size(), 2u);

    type(bar.sym, bar.mods);
    ASSERT_EQ(frameMarks(), std::vector<int>{10});
    hold(SDLK_v);
    press();
    pointAt(-100, -100);
    frame(); // the move reaches mouseDelta() a frame later
    release();
    letGo(SDLK_v);
    EXPECT_FLOAT_EQ(frameAt(0).walls[0].x, 10);
    EXPECT_FLOAT_EQ(frameAt(0).walls[1].x, 50);
}

TEST_F(ModelerTest, SpaceHeldPlaysThePreviewAndOtherwiseItStaysOnTheEditedFrame) {
    giveMarkedFrames(3);
    model().animationSpeed = 100;
    for (int i = 0; i < 30; i++)
        frame();
    EXPECT_EQ(model().currentFrameIndex, 0) << "half a second without Space";

    hold(SDLK_SPACE);
    int changes = 0;
    int last = model().currentFrameIndex;
    for (int i = 0; i < 30; i++) {
        frame();
        changes += model().currentFrameIndex != last;
        last = model().currentFrameIndex;
    }
    // A change at the first tick more than 100 ms after the last: every 7th frame of 16 ms.
    EXPECT_GE(changes, 4);
    EXPECT_LE(changes, 5);
    letGo(SDLK_SPACE);
    int stopped = model().currentFrameIndex;
    for (int i = 0; i < 30; i++)
        frame();
    EXPECT_EQ(model().currentFrameIndex, stopped);
}

} // namespace
