// The run's times and the ghost's track, counted once a frame after the play
// frame (also in a frame that ended at a crash).
#include <SDL/SDL.h>

#include "bx_clock.h"
#include "bx_input.h"
#include "orva_game.h"

morlin::GhostSample OrvaGame::shipSample() const {
    morlin::GhostSample sample;
    sample.x = shipPos.x;
    sample.y = shipPos.y;
    sample.angle = shipDrawRot;
    const bool shown = visible && alive && teleportPhase == 0;
    const bool steering = shown && controllable && fuel > 0;
    sample.flags = static_cast<uint8_t>((shown ? morlin::GHOST_SHOWN : 0) |
                                        (steering && keyHeld(SDLK_UP) ? morlin::GHOST_THRUST : 0) |
                                        (steering && keyHeld(SDLK_DOWN) ? morlin::GHOST_REVERSE : 0));
    return sample;
}

void OrvaGame::timeRun() {
    if (!run.running)
        return;
    // The end of the demo ends the run: the closing fade is not flown.
    if (endFadeRequested) {
        run.finish();
        return;
    }
    const int32_t steps = run.stepsDue(ticks());
    const morlin::GhostSample ship = shipSample();
    for (int32_t k = 0; k < steps; k++)
        run.step(ship);
    // A level is finished when a teleport left it; a crash that brings the
    // ship back to a beacon of an earlier level does not finish it.
    const std::string& level = world.currentLevel().tag;
    if (level != run.current().time.level)
        run.enterLevel(level, teleportPhase != 0);
}
