// The fixed-step loop and the flight step: backlog, thrust ramp, fuel,
// turning, borders, gravity points, self-destruct.
#include <SDL/SDL.h>

#include <cmath>

#include "game_fixture.h"

namespace {

// Velocity is zeroed after start() so each step's change in velocity comes only from keys, gravity
// or friction.
class FlightTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start();
        game->shipVel = Vec2(0, 0);
    }

    // Released here so a key held in one test does not carry into the next.
    void TearDown() override {
        for (int key : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_s}) feedKeyHeld(key, false);
        GameTest::TearDown();
    }

    // One flight step at `ticksFromStart` milliseconds after the test began.
    void stepAt(uint32_t ticksFromStart) {
        // Times are absolute from kStartTicks, not increments, so the tests can list step times
        // such as 10, 20, 36.
        setManualTicks(kStartTicks + ticksFromStart);
        game->flightStep();
    }
};

// A velocity of 1 moves the ship one pixel per step, so the distance flown counts the steps run.
TEST_F(FlightTest, OneStepPerFrameAndAStallCostsAtMostSixSteps) {
    game->shipVel = Vec2(1, 0);
    game->stepsDone = 0;
    game->stepClock = ticks();
    float x = game->physicsPos.x;
    // Frames 16.66 ms apart: the loop keeps one step per frame.
    for (int frame = 1; frame <= 30; ++frame) {
        // ceil keeps each whole-millisecond tick at or past its frame's step boundary, so rounding
        // never leaves the clock short of a step.
        setManualTicks(kStartTicks + static_cast<uint32_t>(std::ceil(frame * OrvaGame::kStepMs)));
        int before = game->stepsDone;
        game->runFlightSteps();
        // Frame 1 is left unchecked. From frame 2 on, each call must run exactly one step.
        if (frame > 1) {
            EXPECT_EQ(game->stepsDone - before, 1) << "frame " << frame;
        }
    }
    EXPECT_NEAR(game->physicsPos.x - x, game->stepsDone, 1e-3);

    x = game->physicsPos.x;
    // A one-second stall would be about sixty steps of backlog, but the loop flies only 5 or 6 of
    // them.
    advanceManualTicks(1000);
    game->runFlightSteps();
    float steps = game->physicsPos.x - x;
    EXPECT_GE(steps, 5 - 1e-3);
    EXPECT_LE(steps, 6 + 1e-3);
}

// The ramp is measured from the last step without thrust, here 0. Steps at 10, 20 and 36 ms push
// with half power and steps at 46 and 56 with full power. Heading -90 means the push lowers vel.y.
// Releasing the key sets the ramp back to 0.5 at the next step.
TEST_F(FlightTest, ThrustPushesWithHalfStrengthUntil35MsHavePassed) {
    stepAt(0);  // not thrusting: the ramp starts here
    feedKeyHeld(SDLK_UP, true);
    float full = game->thrustPower;  // heading -90: straight up
    struct Step {
        uint32_t at;
        float push;
    } steps[] = {{10, 0.5f * full}, {20, 0.5f * full}, {36, 0.5f * full}, {46, full}, {56, full}};
    for (const Step& step : steps) {
        float before = game->shipVel.y;
        stepAt(step.at);
        EXPECT_NEAR(before - game->shipVel.y, step.push, 1e-6) << "step at " << step.at << " ms";
        EXPECT_NEAR(game->shipVel.x, 0, 1e-6);
    }
    EXPECT_FLOAT_EQ(game->thrustRamp, 1.0f);
    feedKeyHeld(SDLK_UP, false);
    stepAt(66);
    EXPECT_FLOAT_EQ(game->thrustRamp, 0.5f);
}

// Steps at 10, 27, 44, 61, 78 and 95 make six. Each costs 0.012 with both keys held, which gives
// 0.072 in all while the velocity stays zero.
TEST_F(FlightTest, UpAndDownTogetherCancelAndBurnDoubleFuel) {
    feedKeyHeld(SDLK_UP, true);
    feedKeyHeld(SDLK_DOWN, true);
    float fuel = game->fuel;
    for (uint32_t t = 10; t <= 100; t += 17) stepAt(t);
    EXPECT_NEAR(game->shipVel.x, 0, 1e-6);
    EXPECT_NEAR(game->shipVel.y, 0, 1e-6);
    EXPECT_NEAR(fuel - game->fuel, 6 * 0.012f, 1e-5);
}

// With an empty tank no key acts, and the ramp keeps its rest value of 0.5.
TEST_F(FlightTest, WithoutFuelNoKeySteersOrThrusts) {
    game->fuel = 0;
    for (int key : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT}) feedKeyHeld(key, true);
    for (uint32_t t = 10; t <= 200; t += 17) stepAt(t);
    EXPECT_EQ(game->shipVel.x, 0);
    EXPECT_EQ(game->shipVel.y, 0);
    EXPECT_EQ(game->shipSpin, 0);
    EXPECT_EQ(game->fuel, 0);
    EXPECT_FLOAT_EQ(game->thrustRamp, 0.5f);
}

// The step that empties the tank leaves exactly 0, never a negative amount.
TEST_F(FlightTest, TheStepThatEmptiesTheTankEndsAtZero) {
    // Each amount is less than one step's cost (turning costs 0.0015 a step), so the step would
    // overdraw the tank. t keeps rising, 17, 34 and 51, so every case gets a new step.
    struct Case {
        const char* name;
        int key;
        float fuel;
    };
    const Case cases[] = {
        {"thrust", SDLK_UP, 0.004f},
        {"reverse", SDLK_DOWN, 0.001f},
        {"turn", SDLK_LEFT, 0.0007f},
    };
    uint32_t t = 0;
    for (const Case& c : cases) {
        game->fuel = c.fuel;
        feedKeyHeld(c.key, true);
        stepAt(t += 17);
        EXPECT_EQ(game->fuel, 0.0f) << c.name;
        feedKeyHeld(c.key, false);
    }
}

// The first step's spin is turnSpeed times angularFriction: the turn is added and then damped in
// the same step.
TEST_F(FlightTest, TurningSpinsAndBurnsFuelWhileNotStopConsuming) {
    feedKeyHeld(SDLK_LEFT, true);
    float fuel = game->fuel;
    stepAt(10);
    EXPECT_NEAR(game->shipSpin, -game->turnSpeed * game->angularFriction, 1e-6);
    EXPECT_NEAR(fuel - game->fuel, 0.0015f, 1e-6);
    game->consumeFuel = false;
    fuel = game->fuel;
    stepAt(20);
    EXPECT_EQ(game->fuel, fuel);
}

// A spin of 0.01 or -0.019 is dropped before it turns the ship: no rotation, spin 0. A spin of
// 0.03 or -0.5 turns the ship by its full amount and is then damped by 0.99.
TEST_F(FlightTest, SmallSpinSnapsToZeroWhenNoTurnKeyIsHeld) {
    struct Case {
        float spin;
        float after;
    } cases[] = {{0.01f, 0}, {-0.019f, 0}, {0.03f, 0.03f * 0.99f}, {-0.5f, -0.5f * 0.99f}};
    for (const Case& c : cases) {
        game->shipSpin = c.spin;
        float rot = game->shipRot;
        stepAt(10);
        EXPECT_NEAR(game->shipSpin, c.after, 1e-7) << "spin " << c.spin;
        EXPECT_NEAR(game->shipRot - rot, c.after == 0 ? 0 : c.spin, 1e-4) << "spin " << c.spin;
    }
}

// The cases imply a level from 0 to 1000 on both axes. For example, x -5 is put at 0 + 1, the
// velocity -2 is reversed to +2, and the move gives 3.
TEST_F(FlightTest, BordersPutTheShipOnePixelInsideAndReverseItsVelocity) {
    struct Case {
        Vec2 pos, vel;
        Vec2 after, velAfter;
    } cases[] = {
        {{-5, 500}, {-2, 0}, {3, 500}, {2, 0}},        // left: L + 1, then the move
        {{1005, 500}, {2, 0}, {997, 500}, {-2, 0}},    // right: L + W - 1
        {{500, -5}, {0, -2}, {500, 3}, {0, 2}},        // top
        {{500, 1005}, {0, 2}, {500, 997}, {0, -2}},    // bottom
        {{0, 500}, {0, 0}, {0, 500}, {0, 0}},          // on the edge is inside
    };
    for (const Case& c : cases) {
        game->physicsPos = game->shipPos = c.pos;
        game->shipVel = c.vel;
        stepAt(10);
        EXPECT_FLOAT_EQ(game->physicsPos.x, c.after.x);
        EXPECT_FLOAT_EQ(game->physicsPos.y, c.after.y);
        EXPECT_FLOAT_EQ(game->shipVel.x, c.velAfter.x);
        EXPECT_FLOAT_EQ(game->shipVel.y, c.velAfter.y);
        EXPECT_FLOAT_EQ(game->shipPos.x, game->physicsPos.x);
    }
}

// The point is 100 pixels below the ship, so the pull is 0.05 / 100 = 0.0005 straight down.
TEST_F(FlightTest, GravityPointPullsInverselyWithDistanceAndNotAtZero) {
    playLevel().gravPoints.push_back(Vec2(100, 200));  // 100 below the ship
    stepAt(10);
    EXPECT_NEAR(game->shipVel.y, 0.05f / 100, 1e-7);
    EXPECT_NEAR(game->shipVel.x, 0, 1e-7);

    // At zero distance the pull is skipped rather than divided by zero, so no NaN reaches the
    // position.
    game->shipVel = Vec2(0, 0);
    game->physicsPos = game->shipPos = Vec2(100, 200);
    stepAt(20);
    EXPECT_EQ(game->shipVel.x, 0);
    EXPECT_EQ(game->shipVel.y, 0);
    EXPECT_FALSE(std::isnan(game->physicsPos.x));
}

// Level gravity adds 0.0049 to vel.y and friction multiplies x by 0.99, then brake 0.5 halves
// both. The spin is halved before the ship turns (rotation -90 + 1) and damped after. The brake
// then returns to 1.
TEST_F(FlightTest, LevelGravityFrictionAndBrakeActInOrder) {
    playLevel().gravity = true;
    playLevel().friction = true;
    game->shipVel = Vec2(1, 0);
    game->shipSpin = 2;
    game->brake = 0.5f;
    stepAt(10);
    EXPECT_NEAR(game->shipVel.x, 1 * 0.99f * 0.5f, 1e-6);
    EXPECT_NEAR(game->shipVel.y, 0.0049f * 0.5f, 1e-6);
    EXPECT_NEAR(game->shipRot, -90 + 2 * 0.5f, 1e-5);
    EXPECT_NEAR(game->shipSpin, 2 * 0.5f * 0.99f, 1e-6);
    EXPECT_FLOAT_EQ(game->brake, 1.0f);
    EXPECT_FLOAT_EQ(game->shipDrawRot, game->shipRot);
}

// The hold counts from the last step without S. 2000 ms is not enough; the crash comes only after
// more than 2000 ms. The empty tank plays no part.
TEST_F(FlightTest, HoldingSForTwoSecondsCrashesEvenWithoutFuel) {
    game->fuel = 0;
    stepAt(0);  // S not held: the hold starts counting here
    feedKeyHeld(SDLK_s, true);
    stepAt(1000);
    stepAt(2000);
    EXPECT_TRUE(game->alive);
    stepAt(2001);
    EXPECT_FALSE(game->alive);
}

// A frame that runs several flight steps (or a key held on) crashes the ship
// once; the next crash needs another two-second hold.
TEST_F(FlightTest, SelfDestructCrashesOncePerHold) {
    // The four steps in one held press add only one death. The count starts over at the crash, so
    // 3500 is too soon, while 4060 is more than 2000 ms after any of the steps from 2001 to 2052.
    stepAt(0);
    feedKeyHeld(SDLK_s, true);
    for (uint32_t t : {2001u, 2018u, 2035u, 2052u})
        stepAt(t);
    EXPECT_EQ(game->run.deaths, 1);
    game->alive = true;  // as the respawn a second later does
    stepAt(3500);
    EXPECT_EQ(game->run.deaths, 1);
    stepAt(4060);
    EXPECT_EQ(game->run.deaths, 2);
}

// Releasing S at 1600 restarts the count there, and 3000 is only 1400 ms later.
TEST_F(FlightTest, ReleasingSRestartsTheCount) {
    stepAt(0);
    feedKeyHeld(SDLK_s, true);
    stepAt(1500);
    feedKeyHeld(SDLK_s, false);
    stepAt(1600);
    feedKeyHeld(SDLK_s, true);
    stepAt(3000);
    EXPECT_TRUE(game->alive);
}

// Keys change neither velocity nor spin, but the existing velocity still moves the ship one pixel.
TEST_F(FlightTest, NotControllableIgnoresKeysButStillFlies) {
    game->controllable = false;
    game->shipVel = Vec2(1, 0);
    feedKeyHeld(SDLK_UP, true);
    feedKeyHeld(SDLK_LEFT, true);
    float x = game->physicsPos.x;
    stepAt(10);
    EXPECT_FLOAT_EQ(game->physicsPos.x, x + 1);
    EXPECT_EQ(game->shipVel.y, 0);
    EXPECT_EQ(game->shipSpin, 0);
}

}  // namespace

namespace {

// Particles are actors of "thruster_particle" added through the script
// function; the ship points up at (100, 100).
class ExhaustTest : public GameTest {
protected:
    // The particle model must exist before start() so the game can add exhaust actors. They land
    // in the level's actor list, which particles() returns.
    void SetUp() override {
        GameTest::SetUp();
        addModel(morlin::THRUSTER_PARTICLE_MODEL, {});
        start();
    }

    void TearDown() override {
        for (int key : {SDLK_UP, SDLK_DOWN, SDLK_LEFT}) feedKeyHeld(key, false);
        GameTest::TearDown();
    }

    void stepAt(uint32_t ticksFromStart) {
        setManualTicks(kStartTicks + ticksFromStart);
        game->flightStep();
    }

    std::vector<morlin::Actor>& particles() { return playLevel().actors; }
};

// Emission needs strictly more than 75 ms. The two particles leave at 0.15 with mirrored x
// velocities, 30 degrees either side of heading -90. The step at 100 adds none, since less than 75
// ms have passed since 76.
TEST_F(ExhaustTest, ThrustEmitsTwoParticlesBehindTheShipEvery75Ms) {
    feedKeyHeld(SDLK_UP, true);
    stepAt(75);
    EXPECT_TRUE(particles().empty()) << "75 ms is not yet more than 75";
    stepAt(76);
    ASSERT_EQ(particles().size(), 2u);
    for (const morlin::Actor& particle : particles()) {
        EXPECT_FLOAT_EQ(particle.position.x, 100);
        EXPECT_GT(particle.velocity.y, 0) << "forward thrust blows the exhaust down, behind the ship";
        EXPECT_NEAR(std::hypot(particle.velocity.x, particle.velocity.y), 0.15f, 1e-5);
    }
    EXPECT_GT(particles()[0].velocity.x, 0);
    EXPECT_LT(particles()[1].velocity.x, 0);
    EXPECT_FLOAT_EQ(particles()[0].rotation, -120);
    EXPECT_FLOAT_EQ(particles()[1].rotation, -60);
    stepAt(100);
    EXPECT_EQ(particles().size(), 2u);
}

// Reverse thrust blows the exhaust up, ahead of the ship, at 0.3, which is twice the forward
// speed.
TEST_F(ExhaustTest, ReverseThrustBlowsForwardAtTwiceTheSpeed) {
    feedKeyHeld(SDLK_DOWN, true);
    stepAt(76);
    ASSERT_EQ(particles().size(), 2u);
    for (const morlin::Actor& particle : particles()) {
        EXPECT_LT(particle.velocity.y, 0);
        EXPECT_NEAR(std::hypot(particle.velocity.x, particle.velocity.y), 0.3f, 1e-5);
    }
}

// Turning left gives a single particle at -135 with no x velocity. A hidden ship emits nothing
// even while thrusting, so the count stays at 1.
TEST_F(ExhaustTest, TurningEmitsOneStillParticleAndAHiddenShipNoExhaust) {
    feedKeyHeld(SDLK_LEFT, true);
    stepAt(76);
    ASSERT_EQ(particles().size(), 1u);
    EXPECT_FLOAT_EQ(particles()[0].rotation, -135);
    EXPECT_EQ(particles()[0].velocity.x, 0);

    feedKeyHeld(SDLK_LEFT, false);
    feedKeyHeld(SDLK_UP, true);
    game->visible = false;
    stepAt(200);
    EXPECT_EQ(particles().size(), 1u);
}

}  // namespace
