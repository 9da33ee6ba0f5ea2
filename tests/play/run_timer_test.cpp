// The run's clock and records: steps as the flight counts them, nothing for
// a pause, levels finished only by a teleport or the end, beacon splits
// against the kept best, and kept times only for runs that keep them.
#include <gtest/gtest.h>

#include "best_times_display.h"
#include "run_timer.h"
#include "scratch_folder.h"

namespace {

// The tick count of frame `frame` at 60 frames a second, as the playtests run.
uint32_t frameTicks(int frame) { return static_cast<uint32_t>(int64_t(frame) * 1000 / 60); }

// Runs `frames` frames from `first`, counting each frame's steps into the run.
void fly(RunTimer& run, int first, int frames) {
    for (int f = first; f < first + frames; f++) {
        const int32_t steps = run.stepsDue(frameTicks(f));
        for (int32_t k = 0; k < steps; k++)
            run.step(morlin::GhostSample());
    }
}

// `count` steps of the current level, the ship at x = the level's step.
void steps(RunTimer& run, int count) {
    for (int k = 0; k < count; k++) {
        morlin::GhostSample ship;
        ship.x = static_cast<float>(run.levelSteps() + 1);
        ship.flags = morlin::GHOST_SHOWN;
        run.step(ship);
    }
}

} // namespace

TEST(RunTimer, CountsFlightStepsAndNothingForAPause) {
    ScratchWorkingFolder folder(true);
    RunTimer run;
    run.start("w", "a", frameTicks(0));
    fly(run, 1, 600);
    // 600 frames of 16.67 ms are 600.24 steps of 16.66 ms, counted as the
    // flight counts them: a step as soon as it has begun.
    const int32_t first = run.levelSteps();
    EXPECT_EQ(first, 601);
    // The pause menu stood open for 3000 frames; back in the game, the
    // first frame counts one step, and the rest as before.
    run.resumed = true;
    fly(run, 3601, 600);
    EXPECT_EQ(run.levelSteps(), 2 * first);
    EXPECT_EQ(run.totalSteps, 2 * first);
    // A stall of the machine: the backlog is dropped to five steps.
    fly(run, 6000, 1);
    EXPECT_LE(run.levelSteps(), 2 * first + 6);
}

TEST(RunTimer, FinishesLevelsByTeleportsAndTheEndAndKeepsTheFaster) {
    ScratchWorkingFolder folder(true);
    for (int32_t firstLevelSteps : {300, 400, 200}) {
        RunTimer run;
        run.start("w", "a", frameTicks(0));
        steps(run, firstLevelSteps);
        run.passBeacon(7);
        steps(run, 100);
        // A crash took the ship back to a beacon of another level: "b" is
        // not finished, and its time is not offered.
        run.enterLevel("b", true);
        steps(run, 50);
        run.enterLevel("c", false);
        steps(run, 50);
        run.enterLevel("d", true);
        steps(run, 60);
        run.finish();
        steps(run, 60);
        EXPECT_EQ(run.levelSteps(), 60) << "the closing fade is not timed";
        EXPECT_EQ(run.totalSteps, firstLevelSteps + 260);

        const std::vector<morlin::RunTimeLine> lines = morlin::runTimeLines(run);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0].name, "a");
        EXPECT_EQ(lines[1].name, "c");
        EXPECT_EQ(lines[2].name, "d");
        EXPECT_EQ(lines[3].name, "total");
        const bool fastest = firstLevelSteps != 400;
        EXPECT_EQ(lines[0].newBest, fastest) << firstLevelSteps;
        EXPECT_EQ(lines[3].newBest, fastest) << firstLevelSteps;
        EXPECT_EQ(lines[0].time, morlin::formatRunTime(firstLevelSteps + 100));
        EXPECT_EQ(lines[0].best, "best " + morlin::formatRunTime(firstLevelSteps == 200 ? 300 : 400));
        EXPECT_EQ(lines[2].newBest, firstLevelSteps == 300) << "d's first time is its best";

        const morlin::BestTimes kept = morlin::loadBestTimes();
        EXPECT_EQ(kept.level("a")->steps, firstLevelSteps == 200 ? 300 : 400);
        EXPECT_EQ(kept.world("w")->steps, (firstLevelSteps == 200 ? 200 : 300) + 260);
        EXPECT_EQ(kept.level("b"), nullptr);
        EXPECT_EQ(kept.level("a")->beacon(7)->steps, firstLevelSteps == 200 ? 200 : 300);
        EXPECT_EQ(kept.level("a")->ghostSteps, kept.level("a")->steps);
    }
}

// Compared at a beacon: behind the best by the steps more it took, and the
// ghost where the best run was at the same step of the level.
TEST(RunTimer, ASplitAndTheGhostFollowTheBestRun) {
    ScratchWorkingFolder folder(true);
    RunTimer best;
    best.start("w", "a", frameTicks(0));
    steps(best, 300);
    best.passBeacon(4);
    steps(best, 100);
    best.finish();

    RunTimer run;
    run.start("w", "a", frameTicks(0));
    steps(run, 10);
    ASSERT_NE(run.ghostNow(), nullptr);
    EXPECT_NEAR(run.ghostNow()->x, 10, 0.5f) << "the best run's tenth step";
    steps(run, 320);
    EXPECT_FALSE(run.splitShown);
    run.passBeacon(4);
    EXPECT_TRUE(run.splitShown);
    EXPECT_EQ(run.splitDifference, 30);
    steps(run, 100);
    EXPECT_EQ(run.ghostNow(), nullptr) << "the ghost's run ended at step 400";

    run.toggleGhost();
    run.start("w", "a", frameTicks(0));
    steps(run, 10);
    EXPECT_EQ(run.ghostNow(), nullptr) << "the ghost stays hidden";
    EXPECT_EQ(run.levelBest(), 400);
}

// Play from the editors keeps no times.
TEST(RunTimer, ARunWithoutAWorldKeepsNothing) {
    ScratchWorkingFolder folder(true);
    RunTimer run;
    run.start("", "a", frameTicks(0));
    steps(run, 100);
    run.finish();
    EXPECT_TRUE(morlin::loadBestTimes().levels.empty());
    EXPECT_EQ(morlin::runTimeLines(run).back().best, "");
}
