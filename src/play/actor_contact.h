// The ship-against-actor part of the crash tests, with a bounding-box test
// in front of the wall pairs.
//
// touches() answers exactly what wallsCross (unturned actor) or
// rotatedWallsCross (turned actor) answers for the ship's and the picture's
// walls: when the boxes overlap it runs that very test, on copies turned by
// the same rotatedCopy; when they lie apart by more than any rounding could
// bridge, no pair can cross. The turned copies live in buffers kept from
// frame to frame, so a turned actor costs no allocation.
#pragma once
#include <vector>

#include "actor.h"
#include "bx_types.h"
#include "model_frame.h"
#include "wall.h"

namespace morlin {

class ActorContactTest {
public:
    // The ship's walls, already scaled and turned, placed at `position`;
    // `ship` must stay unchanged while actors are tested against it.
    void setShip(const std::vector<Wall>& ship, const Vec2& position);
    // Whether a ship wall crosses a wall of `picture` shown by `actor`.
    bool touches(const Actor& actor, const ModelFrame& picture);

private:
    struct Bounds {
        double minX, minY, maxX, maxY;
        bool known;                        // false when a coordinate is not finite
    };
    // The picture's walls as placed by the actor, or unknown.
    Bounds pictureBounds(const Actor& actor, const ModelFrame& picture) const;

    const std::vector<Wall>* ship_ = nullptr;
    Vec2 shipPosition_;
    Bounds shipBounds_{0, 0, 0, 0, false};
    std::vector<Wall> turnedShip_;         // the ship turned by 0 degrees, as rotatedWallsCross turns it
    bool turnedShipReady_ = false;
    std::vector<Wall> turnedPicture_;
};

} // namespace morlin
