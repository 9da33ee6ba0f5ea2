// The all-pairs crash tests, the reference for the play state's broad phase.
#include "all_pairs_crash_test.h"

namespace morlin {

// Walks every wall pair without any culling. The level walls come first, then the actors in list
// order. A killing actor returns at once, so listeners later in the list keep their collided flag
// unset.
bool allPairsCrashTests(const ModelFrame& ship, const Vec2& shipPos, Level& level, bool godMode) {
    // The level's walls sit at the origin, hence the zero offset; in god mode they are not tested
    // at all.
    if (!godMode && wallsCross(ship.walls, shipPos, level.frame.walls, Vec2(0, 0)))
        return true;
    for (Actor& actor : level.actors) {
        const Model* model = actor.model;
        if (!model || !(model->killOnCollision || model->listenForCollision))
            continue;
        ModelFrame* picture = actor.displayedFrame();
        if (!picture)
            continue;
        // The rotated test is given a ship rotation of 0 and the actor's own angle.
        bool touched = actor.rotation == 0
                           ? wallsCross(ship.walls, shipPos, picture->walls, actor.position)
                           : rotatedWallsCross(ship.walls, shipPos, 0, picture->walls, actor.position, actor.rotation);
        if (!touched)
            continue;
        // The flag is set before the kill check, so an actor that both listens and kills is still
        // marked when the ship crashes on it.
        if (model->listenForCollision)
            actor.collided = true;
        if (model->killOnCollision && !godMode)
            return true;
    }
    return false;
}

} // namespace morlin
