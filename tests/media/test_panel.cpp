// The tweak panel driven by fed mouse input under Xvfb.
#include <gtest/gtest.h>

#include <functional>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_panel.h"
#include "media_fixtures.h"
#include "orva_test.h"

namespace {

int callbackCalls = 0;
void countCall() { callbackCalls++; }

// With the panel at its start position (300, 20), the rows start at
// (310, 50) and each number row is textHeight("Aq") high.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        unloadFonts();
        loadFont(proggyFontPath, "proggy", 12, false, false);
        callbackCalls = 0;
        clearFrame();
        idleAt(0, 0);
    }
    void TearDown() override { unloadFonts(); }

    Panl panel;

    // One frame: the input of the frame, then the panel, then the end of the frame.
    void frame(const std::function<void()>& input = [] {}) {
        input();
        panel.run();
        endFrame();
    }
    void idleAt(int x, int y) {
        moveMouse(x, y);
        endFrame();
        endFrame();
    }
    // Press at one point and release at another, a frame each.
    void pressAndRelease(int x, int y, int releaseX, int releaseY) {
        frame([&] {
            moveMouse(x, y);
            pressMouseButton(1);
        });
        frame([&] {
            moveMouse(releaseX, releaseY);
            releaseMouseButton(1);
        });
    }
    void click(int x, int y) { pressAndRelease(x, y, x, y); }
    // Moves the mouse, lets a frame pass so that the move is no longer this
    // frame's movement, then presses: a drag starts without a jump.
    void moveThenPress(int x, int y) {
        frame([&] { moveMouse(x, y); });
        frame();
        frame([] { pressMouseButton(1); });
    }

    // Top-left origin of row i, where its buttons are placed.
    Point rowOrigin(size_t i) const {
        float y = panel.pos.y + 30;
        for (size_t r = 0; r < i; r++)
            y += panel.rows[r]->size().y;
        return Point(panel.pos.x + 10, y);
    }
    int lessX(size_t i) const { return static_cast<int>(rowOrigin(i).x); }
    int moreX(size_t i) const { return static_cast<int>(rowOrigin(i).x) + 12; }
    int buttonY(size_t i) const { return static_cast<int>(rowOrigin(i).y) - 2; }
};

struct ClampCase {
    int start;
    bool more;  // click ">" rather than "<"
    int expected;
};

class PanelClampTest : public PanelTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(PanelClampTest, IntRowStepsAndStaysInItsRange) {
    int value = GetParam().start;
    panel.addInt("count", &value, 0, 3);
    frame();
    int x = GetParam().more ? moreX(0) : lessX(0);
    click(x, buttonY(0));
    EXPECT_EQ(value, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelClampTest,
                         ::testing::Values(ClampCase{0, false, 0},  // "<" at the minimum
                                           ClampCase{1, false, 0},  // "<" steps down
                                           ClampCase{2, true, 3},   // ">" steps up
                                           ClampCase{3, true, 3},   // ">" at the maximum
                                           ClampCase{-7, true, 1},  // clamped every frame, then stepped
                                           ClampCase{9, false, 2}));

// Holding ">" on a float row: the first repeat comes after 21 frames (the
// press frame counts), then after 11, 7, 6, 5, 4 more.
TEST_F(PanelTest, HeldButtonRepeatsFasterAndFaster) {
    float value = 0;
    panel.addFloat("zoom", &value, 0, 10, 0.001f);
    frame();
    std::vector<int> repeatFrames;
    float last = value;
    for (int f = 1; f <= 60; f++) {
        frame([&] {
            if (f == 1) {
                moveMouse(moreX(0), buttonY(0));
                pressMouseButton(1);
            }
        });
        if (value != last)
            repeatFrames.push_back(f);
        last = value;
    }
    ASSERT_GE(repeatFrames.size(), 6u);
    std::vector<int> gaps = {repeatFrames[0]};
    for (size_t i = 1; i < 6; i++)
        gaps.push_back(repeatFrames[i] - repeatFrames[i - 1]);
    EXPECT_EQ(gaps, (std::vector<int>{21, 11, 7, 6, 5, 4}));
    EXPECT_NEAR(value, 0.001f * repeatFrames.size(), 1e-5);

    // Releasing over the button adds one last step and resets the schedule.
    float held = value;
    frame([] { releaseMouseButton(1); });
    EXPECT_NEAR(value, held + 0.001f, 1e-6);
    EXPECT_EQ(panel.rows[0]->repeatStep, 1);
    EXPECT_EQ(panel.rows[0]->repeatCount, 0);
}

// A press on a button followed by a release outside it does nothing; the
// same press released inside acts, which shows the buttons are hit.
TEST_F(PanelTest, ReleasingOutsideAButtonDoesNothing) {
    int number = 1;
    bool flag = false;
    panel.addInt("number", &number, 0, 10);
    panel.addBool("flag", &flag);
    panel.addCallback("call", countCall);
    frame();
    struct Button {
        int x, y;
    };
    const Button buttons[] = {{moreX(0), buttonY(0)}, {lessX(1), buttonY(1)}, {lessX(2) + 5, buttonY(2)}};
    for (const Button& b : buttons)
        pressAndRelease(b.x, b.y, b.x + 40, b.y + 40);
    EXPECT_EQ(number, 1);
    EXPECT_FALSE(flag);
    EXPECT_EQ(callbackCalls, 0);
    for (const Button& b : buttons)
        click(b.x, b.y);
    EXPECT_EQ(number, 2);
    EXPECT_TRUE(flag);
    EXPECT_EQ(callbackCalls, 1);
    // A release over a button that was not pressed does nothing either.
    pressAndRelease(lessX(1) + 60, buttonY(1), lessX(1), buttonY(1));
    EXPECT_TRUE(flag);
}

// Folding hides the rows (none drawn, none handling input); the folded
// button unfolds the panel again.
TEST_F(PanelTest, FoldAndUnfold) {
    int number = 5;
    panel.addInt("number", &number, 0, 10);
    frame();
    int foldX = static_cast<int>(panel.pos.x + panel.extent.x + 5), foldY = static_cast<int>(panel.pos.y + 10);
    click(foldX, foldY);
    ASSERT_TRUE(panel.folded);
    EXPECT_EQ(panel.pos.x, 300);
    EXPECT_EQ(panel.pos.y, 20);

    clearFrame();
    frame();
    FrameRegion rowArea = grabRegion(335, 35, 120, 30);
    EXPECT_TRUE(litBox(rowArea).empty) << "a folded panel draws no rows";
    EXPECT_FALSE(litBox(grabRegion(300, 20, 30, 30)).empty) << "the folded button is drawn";
    click(moreX(0), buttonY(0));
    EXPECT_EQ(number, 5) << "a folded panel handles no row input";

    click(315, 35);
    ASSERT_FALSE(panel.folded);
    clearFrame();
    frame();
    EXPECT_FALSE(litBox(grabRegion(335, 35, 120, 30)).empty);
}

// Dragging the title bar moves the panel by the mouse movement of each frame;
// pressing the fold button does not drag.
TEST_F(PanelTest, DragByTheTitleBar) {
    int number = 0;
    panel.addInt("number", &number, 0, 10);
    frame();
    moveThenPress(305, 25);
    ASSERT_TRUE(panel.dragging);
    frame([] { moveMouse(325, 35); });
    frame([] { moveMouse(345, 40); });
    frame();
    EXPECT_EQ(panel.pos.x, 340);
    EXPECT_EQ(panel.pos.y, 35);
    frame([] { releaseMouseButton(1); });
    frame([] { moveMouse(400, 100); });
    frame();
    EXPECT_EQ(panel.pos.x, 340);
    EXPECT_EQ(panel.pos.y, 35);

    int foldX = static_cast<int>(panel.pos.x + panel.extent.x + 5), foldY = static_cast<int>(panel.pos.y + 10);
    moveThenPress(foldX, foldY);
    frame([&] { moveMouse(foldX + 30, foldY + 30); });
    frame();
    EXPECT_EQ(panel.pos.x, 340);
    EXPECT_EQ(panel.pos.y, 35);
    EXPECT_FALSE(panel.folded) << "released away from the fold button";
    frame([] { releaseMouseButton(1); });
}

TEST_F(PanelTest, FoldedButtonDrags) {
    panel.folded = true;
    frame();
    moveThenPress(302, 22);
    frame([] { moveMouse(312, 42); });
    frame();
    frame([] { releaseMouseButton(1); });
    EXPECT_EQ(panel.pos.x, 310);
    EXPECT_EQ(panel.pos.y, 40);
    EXPECT_TRUE(panel.folded) << "released outside the plus circle";
}

TEST_F(PanelTest, RowSizesAndExtent) {
    float zoom = 1.5f;
    int alpha = 7;
    bool god = false;
    panel.addFloat("zoom", &zoom, 0, 10, 0.001f);
    panel.addInt("line alpha", &alpha, 0, 255);
    panel.addBool("god mode", &god);
    panel.addCallback("toggle", countCall);
    panel.addLabel("label");
    panel.addDivider();
    frame();
    EXPECT_EQ(panel.rows[0]->size().x, textWidth("zoom 1.50000") + 30);
    EXPECT_EQ(panel.rows[1]->size().x, textWidth("line alpha 7") + 30);
    EXPECT_EQ(panel.rows[1]->size().y, textHeight("Aq"));
    EXPECT_EQ(panel.rows[3]->size().y, textHeight("pA") + 5);
    EXPECT_EQ(panel.rows[5]->name, "---------------------");
    float height = 10, width = 10;
    for (auto& row : panel.rows) {
        height += row->size().y;
        width = std::max(width, row->size().x);
    }
    EXPECT_EQ(panel.extent.x, width);
    EXPECT_EQ(panel.extent.y, height);
}

} // namespace
