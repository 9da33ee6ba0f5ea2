// Ship flight: the fixed-step loop and one 16.66 ms step of keys, fuel,
// borders, gravity points, gravity, friction and brake.
#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>

#include "bx_clock.h"
#include "bx_input.h"
#include "bx_math.h"
#include "orva_game.h"
#include "required_content.h"

namespace {

// Milliseconds between two particles of the exhaust or the self-destruct.
const uint32_t kParticleInterval = 75;
// Thrusting pushes with half strength for this long.
const uint32_t kThrustRampMs = 35;
const float kRadiansPerDegree = 0.017453292f;

}  // namespace

// The steps due since stepClock, on the same rules as the run's clock.
void OrvaGame::runFlightSteps() {
    // The first frame after the state is entered again flies one step, however
    // long an overlay stood over the game.
    if (resumed) {
        resumed = false;
        resumeStepClock(ticks(), stepClock, stepsDone);
    }
    for (int32_t steps = takeDueSteps(ticks(), stepClock, stepsDone); steps > 0; --steps) flightStep();
}

void OrvaGame::flightStep() {
    if (controllable) {
        selfDestructStep();
        steerStep();
    }
    keepInsideLevel();
    pullToGravityPoints();
    integrateStep();
}

// Holding S sprays particles and crashes the ship after two seconds; it works
// without fuel.
void OrvaGame::selfDestructStep() {
    uint32_t now = ticks();
    if (!keyHeld(SDLK_s)) {
        holdStart = now;
        selfDestruct.msLeft = -1;
        return;
    }
    selfDestruct.msLeft = std::max(0, 2000 - static_cast<int>(now - holdStart));
    if (visible && now - lastParticle > kParticleInterval) {
        lastParticle = now;
        float vx = randomInt(-180, 180) * kRadiansPerDegree;
        float vy = randomInt(-180, 180) * kRadiansPerDegree;
        float rot = static_cast<float>(randomInt(-180, 180));
        emitParticle(shipPos.x, shipPos.y, vx, vy, rot);
    }
    // Once: the hold must last two seconds again before the next crash, even
    // when a frame runs several steps or the key stays down past a respawn.
    if (alive && now - holdStart > 2000) {
        holdStart = now;
        die();
    }
}

// Turning and thrusting; nothing steers without fuel.
void OrvaGame::steerStep() {
    uint32_t now = ticks();
    if (fuel <= 0) {
        fuel = 0;
        thrustRamp = 0.5f;
        thrustStart = now;
        return;
    }
    const int turnKeys[2] = {SDLK_LEFT, SDLK_RIGHT};
    for (int side = 0; side < 2; ++side) {
        float sign = side == 0 ? -1.0f : 1.0f;
        if (keyHeld(turnKeys[side])) {
            if (now - lastParticle > kParticleInterval) {
                lastParticle = now;
                emitParticle(shipPos.x, shipPos.y, 0, 0, shipDrawRot + 45 * sign);
            }
            shipSpin += turnSpeed * sign;
            burnFuel(0.0015f);
        } else if (std::fabs(shipSpin) < 0.02f) {
            shipSpin = 0;
        }
    }

    float pushX = thrustPower * std::cos(degToRad(shipDrawRot)) * thrustRamp;
    float pushY = thrustPower * std::sin(degToRad(shipDrawRot)) * thrustRamp;
    bool up = keyHeld(SDLK_UP);
    float exhaust = -1;
    if (up) {
        shipVel.x += pushX;
        shipVel.y += pushY;
        burnFuel(0.006f);
    }
    if (keyHeld(SDLK_DOWN)) {
        shipVel.x -= pushX;
        shipVel.y -= pushY;
        burnFuel(0.006f);
        thrustRamp = 0.5f;
        exhaust = 2;
    } else {
        thrustRamp = 0.5f;
        if (!up) {
            thrustStart = now;
            return;
        }
    }

    if (now - thrustStart > kThrustRampMs) thrustRamp = 1.0f;
    if (visible && now - lastParticle > kParticleInterval) {
        lastParticle = now;
        for (float side : {-1.0f, 1.0f}) {
            float angle = degToRad(shipDrawRot + 50 * side + randomInt(-10, 10));
            emitParticle(shipPos.x, shipPos.y, std::cos(angle) * 0.15f * exhaust, std::sin(angle) * 0.15f * exhaust,
                         shipDrawRot + 30 * side);
        }
    }
}

void OrvaGame::burnFuel(float amount) {
    if (consumeFuel) fuel = std::max(0.0f, fuel - amount);
}

// One axis of the border test: past an edge (strictly), the ship is put one
// pixel inside it and its velocity on that axis reversed.
static void bounceInside(float& position, float& velocity, float edge, float extent) {
    if (edge > position) {
        position = edge + 1;
        velocity = -velocity;
    }
    if (edge + extent < position) {
        position = edge + extent - 1;
        velocity = -velocity;
    }
}

void OrvaGame::keepInsideLevel() {
    const morlin::Level& level = world.currentLevel();
    bounceInside(physicsPos.x, shipVel.x, level.areaTopLeft.x, level.areaBottomRight.x);
    bounceInside(physicsPos.y, shipVel.y, level.areaTopLeft.y, level.areaBottomRight.y);
}

// Each gravity point pulls with 0.05 / distance per step. A point exactly
// under the ship has no direction to pull in and is skipped for that step.
void OrvaGame::pullToGravityPoints() {
    for (const Vec2& point : world.currentLevel().gravPoints) {
        float dx = shipPos.x - point.x;
        float dy = shipPos.y - point.y;
        float dist = std::sqrt(dx * dx + dy * dy);
        if (dist == 0) continue;
        float angle = std::atan2(dy, dx);
        float pull = 1 / (dist + dist) * 0.1f;
        shipVel.x -= std::cos(angle) * pull;
        shipVel.y -= std::sin(angle) * pull;
    }
}

// Friction, gravity and brake act on the velocity, then the ship moves.
void OrvaGame::integrateStep() {
    const morlin::Level& level = world.currentLevel();
    if (level.friction) {
        shipVel.x *= friction;
        shipVel.y *= friction;
    }
    if (level.gravity) {
        shipVel.x += gravity.x;
        shipVel.y += gravity.y;
    }
    shipVel.x *= brake;
    shipVel.y *= brake;
    physicsPos.x += shipVel.x;
    physicsPos.y += shipVel.y;
    shipRot += shipSpin * brake;
    shipSpin = shipSpin * brake * angularFriction;
    brake = 1.0f;
    shipPos = physicsPos;
    shipDrawRot = shipRot;
}

// Exhaust and self-destruct particles are ordinary actors added through the
// script function, so the game data decides how they look and live.
void OrvaGame::emitParticle(float x, float y, float vx, float vy, float rot) {
    ScriptHost& host = scripts->host;
    host.pushGlobal("actor_add_particle");
    host.pushString(morlin::THRUSTER_PARTICLE_MODEL);
    for (float value : {x, y, vx, vy, rot}) host.pushNumber(value);
    host.callPushed(6);
}
