// Whole games replayed by orva-playtest on the fixture world "caves": a box
// with a ceiling above the start (320, 240), a checkpoint flag at (500, 240)
// facing its receiver to the right, and a teleport zone below the start that
// leads to receiver 1 (200, 120) of the level "hub".
#include <gtest/gtest.h>

#include <cmath>

#include "playtest_runner.h"

// Only the state command prints, and the expect lines print nothing when they hold. So standard
// output is this single line, showing the start's fuel 5.00, heading -90, and sx, sy equal to x,
// y.
TEST(PlaytestGame, StartsInTheGameOnTheWorldsStartLevel) {
    PlaytestRun run = runPlaytest("state\nexpect state GAME\nexpect level cave\nexpect x 320\nexpect deaths 0\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "state=GAME overlay=none level=cave x=320.00 y=240.00 rot=-90.00 alive=1 fuel=5.00 deaths=0 "
              "teleport=0 sx=320.00 sy=240.00 time=0 best=-\n");
}

// Twenty frames with up held lift the ship from y 240 and burn fuel. Twenty more after release
// keep lowering y by momentum while fuel stays equal. The heading of -90 points the thrust
// straight up, so x stays 320.
TEST(PlaytestGame, ThrustUpFliesUpAndBurnsFuelOnlyWhileHeld) {
    PlaytestRun run = runPlaytest("down up\nframes 20\nup up\nstate\nframes 20\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_LT(run.number(0, "y"), 239);
    EXPECT_LT(run.number(1, "y"), run.number(0, "y")) << "the ship coasts on";
    EXPECT_FLOAT_EQ(run.number(0, "x"), 320);
    EXPECT_LT(run.number(0, "fuel"), 5);
    EXPECT_FLOAT_EQ(run.number(1, "fuel"), run.number(0, "fuel"));
}

// framesWithStates gives one state line per frame, so distances between lines count frames.
// firstState returns 0 for no match, hence the crash check. The line before the crash holds the
// last live y, and a gap of 60 lines is the one second the respawn takes.
TEST(PlaytestGame, CrashIntoTheCeilingThenRespawnAtTheCheckpoint) {
    PlaytestRun run = runPlaytest("down up\n" + framesWithStates(240));
    ASSERT_EQ(run.status, 0) << run.err;
    size_t crash = run.firstState("alive", "0");
    size_t respawn = crash ? run.firstState("alive", "1", crash) : 0;
    ASSERT_GT(crash, 0u) << "the ship never crashed";
    EXPECT_NEAR(run.number(crash - 1, "y"), 160, 12) << "it crashed at the ceiling (y 150)";
    EXPECT_EQ(run.states[crash]["deaths"], "1");
    ASSERT_GT(respawn, 0u) << "the ship never came back";
    EXPECT_NEAR(double(respawn - crash), 60, 2) << "alive again a second after the crash";
    EXPECT_EQ(run.states[respawn]["x"], "500.00");
    EXPECT_EQ(run.states[respawn]["y"], "240.00");
    EXPECT_EQ(run.states[respawn]["rot"], "0.00") << "facing the flag's receiver";
    EXPECT_EQ(run.states.back()["deaths"], "1");
    EXPECT_GT(run.number(run.states.size() - 1, "x"), 500) << "still thrusting, now to the right";
}

// Joining each line's teleport digit gives a string such as 0…01…12…23…30…0, where phases 1, 2 and
// 3 are fade-out, glide and fade-in. The first '2' minus the first '1' is the fade-out length, and
// the level changes on the first glide frame.
TEST(PlaytestGame, TeleportFadesOutGlidesAndFadesInAtTheReceiver) {
    PlaytestRun run = runPlaytest("down down\n" + framesWithStates(330));
    ASSERT_EQ(run.status, 0) << run.err;
    std::string phases;
    for (auto& state : run.states)
        phases += state["teleport"];
    size_t out = phases.find('1'), glide = phases.find('2'), in = phases.find('3');
    ASSERT_NE(in, std::string::npos) << phases;
    EXPECT_EQ(glide - out, 26u) << "fade-out frames";
    EXPECT_EQ(phases.find('0', in) - in, 26u) << "fade-in frames";
    EXPECT_EQ(phases.find_first_not_of('2', glide), in);
    EXPECT_EQ(run.states[glide - 1]["level"], "cave");
    EXPECT_EQ(run.states[glide]["level"], "hub");
    EXPECT_EQ(run.states[in]["x"], "200.00");
    EXPECT_EQ(run.states[in]["y"], "120.00");
    EXPECT_EQ(run.states.back()["deaths"], "0");
}

TEST(PlaytestGame, PauseStandsTheGameStillAndEnterResumesWithoutAJump) {
    PlaytestRun run = runPlaytest("down up\nframes 30\nup up\nframes 5\n"
                                  "state\nframes 1\nstate\n"     // 0, 1: the speed per frame
                                  "tap escape\nstate\n"          // 2: paused
                                  "frames 120\nstate\n"          // 3: still paused, nothing moved
                                  "tap return\nframes 1\nstate\n" // 4: resumed on release
                                  "frames 1\nstate\n");          // 5: the first frame of flight again
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 6u);
    float speed = run.number(0, "y") - run.number(1, "y");
    ASSERT_GT(speed, 0.1f);
    EXPECT_EQ(run.states[2]["overlay"], "pause");
    EXPECT_EQ(run.states[3]["overlay"], "pause");
    EXPECT_EQ(run.states[3]["y"], run.states[2]["y"]);
    EXPECT_EQ(run.states[4]["overlay"], "none");
    EXPECT_EQ(run.states[4]["state"], "GAME");
    float jump = run.number(4, "y") - run.number(5, "y");
    EXPECT_GT(jump, 0);
    EXPECT_LE(jump, 6.5f * speed) << "at most five catch-up steps besides the frame's own";
}

// The tool must replay deterministically: two runs of the same keys print byte-identical output,
// including all 150 state lines.
TEST(PlaytestGame, ReplaysAreIdentical) {
    std::string script = "down up\ndown left\nframes 40\nup left\ndown s\n" + framesWithStates(150);
    PlaytestRun first = runPlaytest(script);
    PlaytestRun second = runPlaytest(script);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
}
