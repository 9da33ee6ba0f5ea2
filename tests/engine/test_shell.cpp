// The main loop on the manual clock: frame limiter, quit rules, resize and
// the fps measure.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL/SDL.h>

#include "orva_test.h"

namespace {

// Counters bumped by the callbacks below; SetUp zeroes them so each test counts only its own
// calls.
int updates = 0;
int draws = 0;
int startups = 0;
uint32_t workPerFrame = 0;   // manual milliseconds the update "takes"
bool quitInUpdate = false;

void countStartup() { startups++; }

// Moving the manual clock by workPerFrame makes the update seem to take that long, which is the
// time the frame limiter must pad out or leave alone.
void countUpdate() {
    updates++;
    advanceManualTicks(workPerFrame);
    if (quitInUpdate)
        requestQuit();
}

void countDraw() { draws++; }

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        // Drains events left in the queue, such as a pushed SDL_QUIT or resize from another test,
        // so they cannot end or change this test's first frame.
        SDL_Event pending;
        while (SDL_PollEvent(&pending)) {
        }
        updates = draws = startups = 0;
        workPerFrame = 0;
        quitInUpdate = false;
        // A quit request left over from an earlier test would make the first runFrame return false
        // at once.
        clearQuitRequest();
        setStartupCallback(countStartup);
        setUpdateCallback(countUpdate);
        setDrawCallback(countDraw);
        setFrameRate(60);
    }
    void TearDown() override {
        // Clears the callbacks so nothing calls into this fixture's counters after the test ends.
        setStartupCallback(nullptr);
        setUpdateCallback(nullptr);
        setDrawCallback(nullptr);
        clearQuitRequest();
    }
};

TEST_F(ShellTest, LimiterPadsShortFramesAndLeavesLongOnesAlone) {
    struct Case {
        int fps;
        uint32_t work;
        uint32_t frameLength;
    };
    // Each case gives the frame length the limiter must produce: at 60 fps with 5 ms of work the
    // frame takes 1000 / 60 = 16 ms, so 11 ms are padded; with 25 ms of work the frame is already
    // longer than 16 and stays 25.
    const Case cases[] = {
        {60, 0, 16},   // 1000 / 60 in integers
        {60, 5, 16},
        {60, 16, 16},
        {60, 25, 25},  // a slow frame is not delayed further
        {0, 3, 1000},  // below 2 means one frame a second
        {1, 3, 1000},
        {100, 2, 10},
    };
    for (const Case& c : cases) {
        setFrameRate(c.fps);
        workPerFrame = c.work;
        // Three frames per case check that the length holds on every frame, not only on the first.
        for (int frame = 0; frame < 3; frame++) {
            uint32_t before = ticks();
            ASSERT_TRUE(runFrame());
            EXPECT_EQ(ticks() - before, c.frameLength) << "fps " << c.fps << " work " << c.work;
        }
    }
    // Seven cases of three frames each give 21 updates and 21 draws.
    EXPECT_EQ(updates, 21);
    EXPECT_EQ(draws, 21);
}

TEST_F(ShellTest, FrameRateBelowTwoBecomesOne) {
    setFrameRate(0);
    EXPECT_EQ(frameRate(), 1);
    setFrameRate(-7);
    EXPECT_EQ(frameRate(), 1);
    setFrameRate(2);
    EXPECT_EQ(frameRate(), 2);
}

// The quit asked for inside the update does not stop that frame's draw; the frame after it returns
// false without calling either callback.
TEST_F(ShellTest, QuitDuringUpdateStillDrawsThatFrame) {
    quitInUpdate = true;
    EXPECT_TRUE(runFrame());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(runFrame());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(draws, 1);
}

// A window close seen while polling events makes runFrame return false before the update and draw,
// and it is kept as a quit request.
TEST_F(ShellTest, WindowCloseEndsTheFrameBeforeUpdateAndDraw) {
    SDL_Event quit;
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 0);
    EXPECT_FALSE(runFrame());
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(quitRequested());
}

// The update asks to quit on its first call, so the loop ends after one frame.
TEST_F(ShellTest, MainLoopRunsStartupThenFramesUntilQuit) {
    quitInUpdate = true;
    runStartup();
    while (runFrame()) {
    }
    EXPECT_EQ(startups, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(draws, 1);
}

// With no callbacks set, runFrame still reports that the loop should go on.
TEST_F(ShellTest, MissingCallbacksAreSkipped) {
    setStartupCallback(nullptr);
    setUpdateCallback(nullptr);
    setDrawCallback(nullptr);
    runStartup();
    EXPECT_TRUE(runFrame());
    EXPECT_EQ(updates + draws + startups, 0);
}

TEST_F(ShellTest, ResizeEventRecreatesTheVideoModeAtTheNewSize) {
    SDL_Event resize;
    resize.type = SDL_VIDEORESIZE;
    resize.resize.type = SDL_VIDEORESIZE;
    resize.resize.w = 800;
    resize.resize.h = 600;
    ASSERT_EQ(SDL_PushEvent(&resize), 0);
    ASSERT_TRUE(runFrame());
    EXPECT_EQ(windowWidth(), 800);
    EXPECT_EQ(windowHeight(), 600);
    GLint viewport[4];
    // The viewport is read after setProjection, which the test expects to use the new window size.
    setProjection();
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
    // Puts the window back to 640 by 480 and checks that the width took.
    resetWindow(640, 480);
    EXPECT_EQ(windowWidth(), 640);
}

// 200 frames of 16 ms cover 3200 manual milliseconds, so several one-second periods have closed
// before the measure is read.
TEST_F(ShellTest, MeasuresFramesPerSecondOverEachSecond) {
    setFrameRate(60);
    for (int frame = 0; frame < 200; frame++)
        ASSERT_TRUE(runFrame());
    // 16 ms frames: a period closes on the 63rd frame after 1008 ms.
    EXPECT_GE(measuredFps(), 62u);
    EXPECT_LE(measuredFps(), 63u);
}

} // namespace
