// Teleports (fade out, glide to the arrival point, fade in), checkpoints, the
// direct move to a receiver, and the screen point the camera keeps the ship at.
#include <cmath>

#include "bx_math.h"
#include "bx_shell.h"
#include "orva_game.h"

namespace {

// The screen coordinate of `ship` on one axis: a level no larger than the
// window is centred in it; a larger one maps its edges to the window's.
float screenCoordinate(float ship, float edge, float extent, float window) {
    if (extent <= window) return (window - extent) * 0.5f + (ship - edge);
    return mapRange(ship, edge, edge + extent, 0, window, true);
}

}  // namespace

void OrvaGame::startTeleport() {
    teleportPhase = 1;
    fadeLevel = 0;
    fadeTarget = 255;
    teleportLevel = scripts->selectedLevelName;
    teleportReceiver = scripts->selectedReceiver;
}

// The phases run in sequence within one frame: the frame that ends a phase
// also takes the first step of the next.
void OrvaGame::advanceTeleport() {
    if (teleportPhase == 1) {
        if (enteringPlanet) zoom += 0.01f;
        if (leavingPlanet) zoom -= 0.007f;
        if (fadeLevel == 0) {
            // Look at the arrival level for a moment to learn where the ship
            // will appear on the screen there.
            int32_t departure = world.currentLevelIndex;
            teleportShipScreen = Vec2(shipPos.x - camera.x, shipPos.y - camera.y);
            world.selectLevel(teleportLevel);
            physicsPos = world.currentLevel().receiverPosition(teleportReceiver);
            Vec2 departurePos = shipPos;
            shipPos = physicsPos;
            teleportShipTarget = shipScreenPoint();
            shipPos = departurePos;
            world.currentLevelIndex = departure;
        }
        fadeLevel += 10;
        if (fadeLevel > fadeTarget) {
            teleportPhase = 2;
            fadeTarget = 0;
            world.selectLevel(teleportLevel);
        }
    }
    if (teleportPhase == 2) {
        zoom = 1.0f;
        teleportShipScreen.x = lerp(teleportShipScreen.x, teleportShipTarget.x, 0.04f);
        teleportShipScreen.y = lerp(teleportShipScreen.y, teleportShipTarget.y, 0.04f);
        shipDrawRot = lerp(shipDrawRot, shipRot, 0.05f);
        float left = distance(teleportShipScreen.x, teleportShipScreen.y, teleportShipTarget.x, teleportShipTarget.y);
        if (left < 0.5f) {
            // Zones are otherwise off during a teleport; one at the arrival
            // point fires now.
            scripts->frame(true);
            shipPos = physicsPos;
            // A zone there that teleports on starts a whole teleport of its
            // own, fade out included, from the next frame.
            if (teleportPhase == 1) return;
            teleportPhase = 3;
        }
    }
    if (teleportPhase == 3) {
        enteringPlanet = false;
        leavingPlanet = false;
        visible = true;
        fadeLevel -= 10;
        if (fadeLevel < fadeTarget) {
            teleportPhase = 0;
            fadeLevel = 0;
        }
    }
}

Vec2 OrvaGame::shipScreenPoint() {
    const morlin::Level& level = world.currentLevel();
    return Vec2(screenCoordinate(shipPos.x, level.areaTopLeft.x, level.areaBottomRight.x, windowWidth()),
                screenCoordinate(shipPos.y, level.areaTopLeft.y, level.areaBottomRight.y, windowHeight()));
}

// The checkpoint is the calling actor's place, facing its receiver. Called
// with no actor selected (zone code before any selection) it keeps the
// ship's own place and heading instead.
void OrvaGame::checkpointCall(int receiver) {
    checkpointLevel = scripts->selectedLevelName;
    checkpointReceiver = receiver;
    run.passBeacon(receiver);
    const morlin::Actor* actor = scripts->selectedActor();
    if (!actor) {
        checkpointPos = physicsPos;
        checkpointDirection = truncateToInt(shipRot);
        return;
    }
    Vec2 target = world.currentLevel().receiverPosition(receiver);
    // In double with this factor (just under 180 / pi) a straight-down
    // receiver gives 89.999995; one degree away from zero and truncated, 90.
    double degrees = std::atan2(static_cast<double>(target.y - actor->position.y),
                                static_cast<double>(target.x - actor->position.x)) * 57.295776;
    if (degrees > 0) degrees += 1;
    if (degrees < 0) degrees -= 1;
    checkpointDirection = truncateToInt(degrees);
    checkpointPos = actor->position;
}

void OrvaGame::checkpointRecall() {
    world.selectLevel(checkpointLevel);
    physicsPos = shipPos = checkpointPos;
    shipRot = static_cast<float>(checkpointDirection);
}

bool OrvaGame::checkpointIsNew(float receiver) {
    return !(checkpointLevel == scripts->selectedLevelName && static_cast<float>(checkpointReceiver) == receiver);
}

void OrvaGame::moveShipToReceiver(int receiver) {
    Vec2 target = world.currentLevel().receiverPosition(receiver);
    physicsPos.x = target.x;
    physicsPos.y = target.y;
    shipPos.x = target.x;
    shipPos.y = target.y;
    shipPos.z = physicsPos.z;
}
