// Crash tests against the level and its deadly or listening actors, the
// crash sequence, and the respawn a second later.
#include "bx_audio.h"
#include "bx_clock.h"
#include "orva_game.h"
#include "required_content.h"

// Listening actors touched get their collided flag even in god mode; the
// first deadly one ends the test. The level's walls are looked up through
// the crash grid and the actors behind a box test; both give exactly the
// all-pairs answers, in the same order.
bool OrvaGame::crashTests() {
    morlin::Level& level = world.currentLevel();
    if (!godMode && levelGrid.crosses(shipFrame.walls, shipPos, level.frame)) return true;
    actorContacts.setShip(shipFrame.walls, shipPos);
    for (morlin::Actor& actor : level.actors) {
        const morlin::Model* model = actor.model;
        if (!model || !(model->killOnCollision || model->listenForCollision)) continue;
        morlin::ModelFrame* picture = actor.displayedFrame();
        if (!picture || !actorContacts.touches(actor, *picture)) continue;
        if (model->listenForCollision) actor.collided = true;
        if (model->killOnCollision && !godMode) return true;
    }
    return false;
}

// The explosion, shake and flash go through the script functions, so a world
// without the effect models shows none; the ship then waits at the last
// checkpoint for its respawn.
void OrvaGame::die() {
    playSound("dying");
    ScriptHost& host = scripts->host;
    for (const char* effect : {morlin::SHIP_EXPLODE_MODEL, morlin::EXPLOSION_STATIC_MODEL, morlin::EXPLOSION_CIRCLE_MODEL}) {
        host.callVa("actor_add_at", "sdd", effect, static_cast<double>(shipPos.x), static_cast<double>(shipPos.y));
    }
    host.callVa("screen_shake", "ii", truncateToInt(shipVel.x * 50), truncateToInt(shipVel.y * 50));
    host.callVa("screen_flash", "iii>", 255, 0, 0);
    alive = false;
    run.deaths++;
    deathTime = ticks();
    shipVel = Vec2(0, 0);
    shipDrawRot = 0;
    shipSpin = 0;
    host.callGlobal("checkpoint_recall");
}

// One second after the crash the ship lives again, with no catch-up steps
// for the time it was dead.
void OrvaGame::respawnIfDue() {
    if (ticks() - deathTime <= 1000) return;
    alive = true;
    holdStart = ticks();
    selfDestruct = SelfDestructHold();
    scripts->host.callVa("actor_add_at", "sdd", morlin::RESPAWN_MODEL, static_cast<double>(shipPos.x),
                         static_cast<double>(shipPos.y));
    stepsDone = 0;
    stepClock = ticks();
}
