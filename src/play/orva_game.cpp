// The play state's life: construction, level start, the per-frame order of
// preUpdate and update, and the tweak panel of the debug overlay.
#include "orva_game.h"

#include <SDL/SDL.h>

#include "bx_clock.h"
#include "bx_draw.h"
#include "bx_input.h"
#include "bx_math.h"
#include "bx_shell.h"
#include "required_content.h"
#include "script_play_api.h"
#include "script_world_api.h"

namespace {

OrvaGame* theGame = nullptr;

// Tweak panel buttons: plain functions acting on the one play state.
void gotoEditor() { stateManager().switchTo("EDIT"); }
void gotoModeler() { stateManager().switchTo("MODELER"); }
void fillFuel() { OrvaGame::instance()->fuel = 10.0f; }
void resetTweaks() { OrvaGame::instance()->resetSettings(); }
void snapWindowSize() { resetWindow(640, 480); }
void flipAdditiveBlending() {
    OrvaGame* game = OrvaGame::instance();
    game->additiveBlending = !game->additiveBlending;
}

}  // namespace

OrvaGame::OrvaGame(morlin::WorldCatalog* sharedWorld_) : sharedWorld(sharedWorld_) {
    // The play state never fades: it is on screen at full strength at once.
    fadeInTime = 0;
    fadeOutTime = 0;
    theGame = this;
    uint32_t now = ticks();
    stepClock = thrustStart = lastParticle = holdStart = now;
    scripts = std::make_unique<ScriptRuntime>();
    setupScripts();
    buildPanel();
}

OrvaGame::~OrvaGame() {
    if (theGame == this) theGame = nullptr;
}

OrvaGame* OrvaGame::instance() {
    return theGame;
}

// Entering from the menu or an editor starts afresh; closing the pause menu
// does not, since nothing sets the flag then.
void OrvaGame::onEnter() {
    if (!sharedWorld || !sharedWorld->restart) {
        // Back from an overlay (the pause menu): the time it stood open is
        // not flown.
        resumed = true;
        run.resumed = true;
        return;
    }
    startLevel();
    sharedWorld->restart = false;
}

void OrvaGame::setupScripts() {
    scripts->setup(world);
    registerPlayFunctions(scripts->host);
    defineScriptConstants(scripts->host);
    checkpointLevel.clear();
    checkpointReceiver = 1;
    checkpointDirection = 0;
    scripts->setPlayerPosition(&physicsPos);
}

void OrvaGame::resetSettings() {
    zoom = 1.0f;
    thrustPower = 0.0115f;
    turnSpeed = 0.035f;
    shipScale = 1.0f;
    angularFriction = 0.99f;
    friction = 0.99f;
    lineWidth = 4;
    lineAlpha = 175;
}

void OrvaGame::startLevel() {
    run.startTicks = ticks();
    run.deaths = 0;
    endFadeRequested = false;
    endFade = 0;
    displayColor = Color(0, 0, 0, displayColor.a);
    backgroundColor = Color(0, 0, 0, backgroundColor.a);
    shakeX = shakeY = 0;

    resetSettings();
    gravity = Vec2(0, 0.0049f);

    uint32_t now = ticks();
    holdStart = now;
    selfDestruct = SelfDestructHold();
    teleportPhase = 0;
    shipPos = physicsPos = Vec2(100, 100);
    shipVel = Vec2(0, 0);
    shipDrawRot = shipRot = shipSpin = 0;
    brake = 1.0f;
    fuel = maxFuel = 5.0f;
    alive = visible = controllable = consumeFuel = true;
    backgroundModelTag.clear();
    backgroundCellWidth = backgroundCellHeight = 0;
    additiveBlending = true;
    checkpointLevel.clear();
    checkpointReceiver = 1;
    checkpointDirection = 0;

    textModeOff();
    setCircleSegments(22);

    world = *sharedWorld;
    levelGrid.clear(); // the copy may reuse the old levels' storage
    world.relinkAllActors();
    shipPos = physicsPos = world.startPosition;
    world.selectLevel(world.startLevel);
    if (nextStart.requested) {
        if (nextStart.levelIndex >= 0 && nextStart.levelIndex < static_cast<int32_t>(world.levels.size()))
            world.currentLevelIndex = nextStart.levelIndex;
        shipPos = physicsPos = nextStart.position;
        nextStart = StartOverride();
    }

    // The old interpreter closes before the new one opens.
    scripts.reset();
    scripts = std::make_unique<ScriptRuntime>();
    setupScripts();

    stepsDone = 0;
    stepClock = ticks();
    shipModelTag = morlin::SHIP_MODEL;
    fuel = maxFuel = 5.0f;
    thrustStart = lastParticle = ticks();
    consumeFuel = true;
    shipRot = shipDrawRot = -90;
    shipScale = 1.0f;
    teleportPhase = 0;
    camera = Vec2(0, 0);
    cameraMode = 1;
    cameraTarget = cameraMoveTarget = Vec2(0, 0);
    cameraMoveSpeed = 0;
    additiveBlending = true;

    // Until a beacon holds the checkpoint, a crash brings the ship back where
    // and as the level began (no receiver is held, so every beacon is new).
    checkpointLevel = world.currentLevel().tag;
    checkpointReceiver = kNoCheckpointReceiver;
    checkpointPos = shipPos;
    checkpointDirection = truncateToInt(shipRot);

    // Times are kept for the worlds of the main menu, not for play from the
    // editors, which may start anywhere.
    run.start(editorAllowed ? "" : world.startLevel, world.currentLevel().tag, ticks());
}

void OrvaGame::preUpdate() {
    if (endFadeRequested) {
        endFade += 2;
        if (endFade > 245) stateManager().switchTo("BUY_ORVA");
    }
    // Once per press: each switch re-creates the video mode.
    if (keyPressedAlt('f')) toggleFullscreen();
    if (keyPressedAlt('r')) leaveFullscreen();
}

void OrvaGame::update() {
    if (editorAllowed && (keyTyped(SDLK_F1) || mouseButtonReleased(1))) stateManager().switchTo("EDIT");
    // Escape, or the Pause key a pad's Start button gives.
    if ((keyTyped(SDLK_ESCAPE) || keyTyped(SDLK_PAUSE)) && makePauseMenu) stateManager().pushOverlay(makePauseMenu());
    // G, or the Back button of a pad.
    if (keyTyped('g')) run.toggleGhost();

    playFrame();
    timeRun();
}

void OrvaGame::playFrame() {
    rebuildShipFrame();
    if (alive) {
        if (teleportPhase == 0) {
            // A crash ends the frame here: no scripts, and the stack keeps
            // what the crash sequence left until the next frame clears it.
            if (crashTests()) {
                die();
                return;
            }
            runFlightSteps();
        }
    } else {
        respawnIfDue();
    }

    advanceTeleport();
    if (teleportPhase == 0) world.tick(false);
    consumeFuel = true;
    scripts->frame(alive && teleportPhase == 0);
    scripts->host.clearStack();
}

void OrvaGame::buildPanel() {
    panel.addCallback("goto editor", gotoEditor);
    panel.addCallback("goto modeler", gotoModeler);
    panel.addDivider();
    panel.addBool("god mode", &godMode);
    panel.addCallback("fuel = 10", fillFuel);
    panel.addDivider();
    panel.addCallback("reset settings", resetTweaks);
    panel.addDivider();
    panel.addLabel("controls:");
    panel.addFloat("thrust power", &thrustPower, 0, 10, 0.0001f);
    panel.addFloat("turn speed", &turnSpeed, 0, 10, 0.0001f);
    panel.addFloat("angular friction", &angularFriction, 0, 10, 0.001f);
    panel.addDivider();
    panel.addLabel("grafx:");
    panel.addFloat("zoom", &zoom, 0, 10, 0.001f);
    panel.addFloat("ship scale", &shipScale, 0, 10, 0.001f);
    panel.addInt("line width", &lineWidth, 0, 100);
    panel.addInt("line alpha", &lineAlpha, 0, 255);
    panel.addDivider();
    panel.addCallback("toggle fullscreen", toggleFullscreen);
    panel.addCallback("snap window size", snapWindowSize);
    panel.addCallback("toggle additive blending", flipAdditiveBlending);
}
