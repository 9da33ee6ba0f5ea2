// The play state's data, in plain groups. The values written here are the
// ones a level starts with: a level start assigns each group afresh
// (`ShipState::operator=({})`), so a new field needs only its line here.
// OrvaGame derives from every group, so the fields read as its own members
// (game.fuel, game.camera). Positions are level pixels, y down; angles are
// degrees; times are ticks().
#pragma once
#include <cstdint>
#include <string>

#include "bx_types.h"
#include "required_content.h"

// The ship: where it is, how it moves, and what the player may do with it.
struct ShipState {
    Vec2 shipPos{100, 100};    // crash tests, drawing, camera, spawning
    Vec2 shipVel{0, 0};        // pixels per flight step
    float shipDrawRot = -90;   // heading of the picture; eased during a teleport
    float brake = 1.0f;        // velocity and spin factor of the next step
    Vec2 physicsPos{100, 100}; // the integrated position; zone tests use it
    float shipRot = -90;       // heading, -90 points up
    float shipSpin = 0;        // degrees per flight step
    float fuel = 5.0f;
    float maxFuel = 5.0f;
    float thrustRamp = 0.5f;   // half thrust for the first 35 ms
    bool alive = true;
    bool visible = true;
    bool controllable = true;
    bool consumeFuel = true;   // true again at the end of every update
    std::string shipModelTag = morlin::SHIP_MODEL;
    // What the countdown over the ship shows, set by every flight step.
    struct SelfDestructHold {
        int msLeft = -1;       // until the ship blows up while S is held; -1 when it is not
    };
    SelfDestructHold selfDestruct;

    // The flight's clocks, which startClocks() sets to the level's first tick.
    int32_t stepsDone = 0;     // flight steps since stepClock
    uint32_t stepClock = 0;
    uint32_t thrustStart = 0;  // when the current thrusting began
    uint32_t lastParticle = 0;
    uint32_t holdStart = 0;    // when the self-destruct key began to be held
    uint32_t deathTime = 0;

    void startClocks(uint32_t now) {
        stepsDone = 0;
        stepClock = thrustStart = lastParticle = holdStart = now;
    }
};

// The values of the tweak panel's "reset settings", and the pull of gravity.
struct FlightTuning {
    float zoom = 1.0f;
    float shipScale = 1.0f;
    float thrustPower = 0.0115f;
    float turnSpeed = 0.035f;
    float friction = 0.99f;
    float angularFriction = 0.99f;
    Vec2 gravity{0, 0.0049f};  // velocity added per step in levels with gravity
};

// The camera: where the view is and how it moves.
struct CameraState {
    Vec2 camera{0, 0};         // world point at the screen's top-left corner
    int cameraMode = 1;        // 1 follows the ship, anything else holds
    Vec2 cameraTarget{0, 0};
    Vec2 cameraMoveTarget{0, 0};
    float cameraMoveSpeed = 0; // pixels per frame; 0 = not moving
};

// What the scripts change of the picture: colours, background, blending,
// shake and the fade at the end of the demo.
struct ViewEffects {
    Color displayColor{0, 0, 0, 255};    // the clear colour shown
    Color backgroundColor{0, 0, 0, 255}; // the colour it eases to
    std::string backgroundModelTag;      // "" draws no background tiles
    int backgroundCellWidth = 0;
    int backgroundCellHeight = 0;
    bool additiveBlending = true;
    float shakeX = 0;          // shake amplitudes, which decay every frame
    float shakeY = 0;
    Vec2 shakeOffset{0, 0};    // this frame's offset within them
    bool endFadeRequested = false;
    int endFade = 0;           // opacity of the end-of-demo fade
};

// A teleport under way: fade out, glide to the arrival point, fade in.
struct TeleportState {
    int teleportPhase = 0;     // 0 none, 1 fading out, 2 gliding, 3 fading in
    std::string teleportLevel;
    int teleportReceiver = 0;
    int fadeLevel = 0;         // curtain opacity; may pass 255, drawing clamps
    int fadeTarget = 0;
    Vec2 teleportShipScreen;   // where the ship is drawn during a teleport
    Vec2 teleportShipTarget;   // where it appears in the arrival level
    bool enteringPlanet = false; // zoom in while fading out
    bool leavingPlanet = false;  // zoom out while fading out
};

// Where a crash brings the ship back.
struct CheckpointState {
    std::string checkpointLevel;
    int checkpointReceiver = 1;
    Vec2 checkpointPos;        // z is kept with it
    int checkpointDirection = 0;
};
