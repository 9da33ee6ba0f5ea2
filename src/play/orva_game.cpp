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
    startClocks(ticks());
    // Until the first level start sets them to black.
    displayColor = backgroundColor = Color(100, 255, 255, 255);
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
// does not, since nothing sets the flag then. Either way the game is drawn
// in this frame before its next update, so the view takes its step now.
void OrvaGame::onEnter() {
    if (!sharedWorld || !sharedWorld->restart) {
        // Back from an overlay (the pause menu): the time it stood open is
        // not flown.
        resumed = true;
        run.resumed = true;
    } else {
        startLevel();
        sharedWorld->restart = false;
    }
    stepView();
}

void OrvaGame::setupScripts() {
    scripts->setup(world);
    scripts->host.registerFunctions(playFunctions, this);
    defineScriptConstants(scripts->host);
    scripts->setPlayerPosition(&physicsPos);
}

void OrvaGame::resetSettings() {
    FlightTuning::operator=({});
    lineWidth = 4;
    lineAlpha = 175;
}

// Everything of the level before goes, and the new level's scripts start on
// the state it begins with: their init functions see the ship where and as
// it starts, and what they change stays.
void OrvaGame::startLevel() {
    ShipState::operator=({});
    CameraState::operator=({});
    ViewEffects::operator=({});
    TeleportState::operator=({});
    resetSettings();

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
    // Until a beacon holds the checkpoint, a crash brings the ship back where
    // and as the level began (no receiver is held, so every beacon is new).
    CheckpointState::operator=({world.currentLevel().tag, kNoCheckpointReceiver, shipPos, truncateToInt(shipRot)});

    // The old interpreter closes before the new one opens.
    scripts.reset();
    scripts = std::make_unique<ScriptRuntime>();
    setupScripts();

    // The flight starts after the init functions, however long they ran.
    startClocks(ticks());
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
    if (editorAllowed && keyTyped('d')) debugOverlay = !debugOverlay;

    playFrame();
    timeRun();
    stepView();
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
