// Rectangle selection, duplicating with Return, moving with V and Shift+V,
// deleting at the pointer, and a selection that never outlives its walls.
#include <algorithm>
#include <cstdlib>

#include "toolbox_fixture.h"

using morlin::Wall;

// Three short walls far apart: around (50, 50), (250, 50) and (450, 50).
class SelectionTest : public ToolboxTest {
protected:
    void SetUp() override {
        ToolboxTest::SetUp();
        settings().snapToEnds = false;
        walls = {wall(40, 50, 60, 50), wall(240, 50, 260, 50), wall(440, 50, 460, 50)};
    }

    std::vector<size_t> selected() { return settings().selection.positions(); }

    // Drags a rectangle with S (with Shift when `add`), then lets S go.
    void selectBox(int x1, int y1, int x2, int y2, bool add) {
        int mods = add ? KMOD_LSHIFT : 0;
        holdKey(SDLK_s, mods);
        drag(x1, y1, x2, y2);
        releaseKey(SDLK_s, mods);
        feedModifiers(0);
        idleFrame();
    }

    // Presses and lets go of Return.
    void typeReturn() {
        pressKey(SDLK_RETURN);
        frame();
        letGo(SDLK_RETURN);
    }

    // Holds V (with Shift when `all`) and drags the mouse by (dx, dy) from
    // (x, y) in steps of at most 3 pixels, so ends at the pointer follow it.
    void dragWithV(int x, int y, int dx, int dy, bool all) {
        int mods = all ? KMOD_LSHIFT : 0;
        holdKey(SDLK_v, mods);
        pointAt(x, y);
        frame();                    // a movement reaches mouseDelta a frame later
        press();
        int steps = std::max(std::abs(dx), std::abs(dy)) / 3 + 1;
        for (int i = 1; i <= steps; ++i)
            pointAt(x + dx * i / steps, y + dy * i / steps);
        frame();
        release();
        letGo(SDLK_v, mods);
    }
};

TEST_F(SelectionTest, PlainSReplacesShiftSAddsWithoutDuplicates) {
    selectBox(30, 30, 70, 70, false);
    EXPECT_EQ(selected(), (std::vector<size_t>{0}));
    selectBox(230, 30, 270, 70, false);
    EXPECT_EQ(selected(), (std::vector<size_t>{1}));
    selectBox(20, 20, 280, 80, true);       // both first walls: the second is there already
    EXPECT_EQ(selected(), (std::vector<size_t>{1, 0}));
    selectBox(250, 80, 20, 20, true);       // dragged up and left: the same rectangle normalised
    EXPECT_EQ(selected(), (std::vector<size_t>{1, 0}));
}

TEST_F(SelectionTest, OneEndStrictlyInsideIsEnough) {
    selectBox(250, 40, 480, 60, false);     // the second wall's end and the third wall
    EXPECT_EQ(selected(), (std::vector<size_t>{1, 2}));
    selectBox(60, 40, 240, 60, false);      // ends on the edges only
    EXPECT_TRUE(selected().empty());
}

TEST_F(SelectionTest, ReturnWithNothingSelectedDoesNothing) {
    typeReturn();
    EXPECT_EQ(walls.size(), 3u);
}

TEST_F(SelectionTest, ReturnCopiesTheSelectionAndThenTheCopies) {
    selectBox(30, 30, 270, 70, false);
    typeReturn();
    ASSERT_EQ(walls.size(), 5u);
    EXPECT_EQ(ends(walls[3]), ends(walls[0]));
    EXPECT_EQ(ends(walls[4]), ends(walls[1]));
    EXPECT_EQ(selected(), (std::vector<size_t>{3, 4}));

    dragWithV(300, 300, 0, 100, false);     // only the copies move
    EXPECT_EQ(ends(walls[0]), (std::vector<float>{40, 50, 60, 50}));
    EXPECT_EQ(ends(walls[3]), (std::vector<float>{40, 150, 60, 150}));

    typeReturn();
    ASSERT_EQ(walls.size(), 7u);
    EXPECT_EQ(ends(walls[5]), ends(walls[3]));   // copies of the moved copies
    EXPECT_EQ(ends(walls[6]), ends(walls[4]));
    EXPECT_EQ(selected(), (std::vector<size_t>{5, 6}));
}

TEST_F(SelectionTest, VWithoutSelectionPullsTheEndsAtThePointer) {
    walls.push_back(wall(60, 50, 60, 120));     // shares the first wall's end
    dragWithV(60, 50, 5, 30, false);
    EXPECT_EQ(ends(walls[0]), (std::vector<float>{40, 50, 65, 80}));
    EXPECT_EQ(ends(walls[3]), (std::vector<float>{65, 80, 60, 120}));
    EXPECT_EQ(ends(walls[1]), (std::vector<float>{240, 50, 260, 50}));
}

TEST_F(SelectionTest, ShiftVMovesEveryWall) {
    dragWithV(300, 300, -10, 20, true);
    EXPECT_EQ(ends(walls[0]), (std::vector<float>{30, 70, 50, 70}));
    EXPECT_EQ(ends(walls[2]), (std::vector<float>{430, 70, 450, 70}));
}

TEST_F(SelectionTest, QClearsTheSelection) {
    selectBox(30, 30, 70, 70, false);
    holdKey(SDLK_q);
    drag(100, 200, 150, 200);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(walls.size(), 4u);
}

TEST_F(SelectionTest, DeleteAtPointerRemovesTheFirstWallThenGuidePoints) {
    walls.insert(walls.begin() + 1, wall(260, 50, 300, 90));   // second wall ending at (260, 50)
    toolbox.guidePoints = {Vec2(500, 400), Vec2(501, 401)};
    selectBox(30, 30, 70, 70, false);
    pointAt(261, 51);
    toolbox.deleteAtPointer(walls);
    ASSERT_EQ(walls.size(), 3u);
    EXPECT_EQ(ends(walls[1]), (std::vector<float>{240, 50, 260, 50}));   // the later one stays
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(toolbox.guidePoints.size(), 2u);

    pointAt(501, 401);
    toolbox.deleteAtPointer(walls);
    EXPECT_EQ(walls.size(), 3u);
    ASSERT_EQ(toolbox.guidePoints.size(), 1u);
    EXPECT_FLOAT_EQ(toolbox.guidePoints[0].x, 501);
}

// The editor removes the selected walls itself, then V is dragged: nothing
// may be written through the stale selection.
TEST_F(SelectionTest, SelectionForgetsAListThatShrankBehindItsBack) {
    selectBox(20, 20, 480, 80, false);
    ASSERT_EQ(selected().size(), 3u);
    walls.erase(walls.begin() + 1, walls.end());
    walls.reserve(1000);                        // moved storage: stale pointers would now dangle
    dragWithV(300, 300, 0, 40, false);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(ends(walls[0]), (std::vector<float>{40, 50, 60, 50}));
}

TEST_F(SelectionTest, SelectionIsDroppedWhenAnotherListIsEdited) {
    selectBox(20, 20, 480, 80, false);
    std::vector<Wall> other = walls;            // same length, another list
    toolbox.update(other);
    endFrame();
    EXPECT_TRUE(selected().empty());
    typeReturn();
    EXPECT_EQ(walls.size(), 3u);
}

TEST_F(SelectionTest, ToolboxAppendsKeepTheSelection) {
    selectBox(30, 30, 70, 70, false);
    holdKey(SDLK_q, KMOD_LSHIFT);               // Shift+Q appends without clearing
    pointAt(300, 300);
    press();
    release();
    letGo(SDLK_q, KMOD_LSHIFT);
    EXPECT_EQ(walls.size(), 4u);
    EXPECT_EQ(selected(), (std::vector<size_t>{0}));
}
