// Ship-against-actor contact: box test, then the exact wall-pair test.
#include "actor_contact.h"

#include <algorithm>
#include <cmath>

#include "bx_math.h"

namespace morlin {

namespace {

// As in the crash grid: far above the rounding of segmentIntersection and of
// the turned copies, far below anything drawn.
double boxMargin(double magnitude) { return 1e-3 + 1e-6 * magnitude; }

bool finite(double v) { return std::isfinite(v); }

// Grows the bounds over both end points of `wall` placed at `at`, with the
// float sums wallsCross forms.
template <class Bounds>
void widen(Bounds& b, const Wall& wall, const Vec2& at) {
    double xs[2] = {wall.x + at.x, wall.z + at.x};
    double ys[2] = {wall.y + at.y, wall.w + at.y};
    for (int i = 0; i < 2; ++i) {
        if (!finite(xs[i]) || !finite(ys[i]))
            b.known = false;
        b.minX = std::min(b.minX, xs[i]);
        b.maxX = std::max(b.maxX, xs[i]);
        b.minY = std::min(b.minY, ys[i]);
        b.maxY = std::max(b.maxY, ys[i]);
    }
}

// Turned copies of `walls` into `out`, reusing its storage.
void turnInto(const std::vector<Wall>& walls, float degrees, std::vector<Wall>& out) {
    out.clear();
    const float radians = degToRad(degrees);
    for (const Wall& wall : walls)
        out.push_back(rotatedCopy(wall, radians));
}

} // namespace

void ActorContactTest::setShip(const std::vector<Wall>& ship, const Vec2& position) {
    ship_ = &ship;
    shipPosition_ = position;
    turnedShipReady_ = false;
    Bounds b{INFINITY, INFINITY, -INFINITY, -INFINITY, true};
    for (const Wall& wall : ship)
        widen(b, wall, position);
    shipBounds_ = b;
}

ActorContactTest::Bounds ActorContactTest::pictureBounds(const Actor& actor, const ModelFrame& picture) const {
    Bounds b{INFINITY, INFINITY, -INFINITY, -INFINITY, true};
    const Vec2& at = actor.position;
    if (actor.rotation == 0) {
        for (const Wall& wall : picture.walls)
            widen(b, wall, at);
        return b;
    }
    // Turned about the origin, every end point stays within the largest
    // distance of an end point from the origin.
    double radius = 0;
    for (const Wall& wall : picture.walls) {
        radius = std::max(radius, std::hypot(double(wall.x), double(wall.y)));
        radius = std::max(radius, std::hypot(double(wall.z), double(wall.w)));
    }
    if (!finite(radius) || !finite(at.x) || !finite(at.y) || !finite(actor.rotation))
        b.known = false;
    b.minX = at.x - radius;
    b.maxX = at.x + radius;
    b.minY = at.y - radius;
    b.maxY = at.y + radius;
    return b;
}

bool ActorContactTest::touches(const Actor& actor, const ModelFrame& picture) {
    if (picture.walls.empty() || ship_->empty())
        return false;
    Bounds p = pictureBounds(actor, picture);
    if (p.known && shipBounds_.known) {
        double magnitude = std::max({std::fabs(p.minX), std::fabs(p.maxX), std::fabs(p.minY), std::fabs(p.maxY),
                                     std::fabs(shipBounds_.minX), std::fabs(shipBounds_.maxX),
                                     std::fabs(shipBounds_.minY), std::fabs(shipBounds_.maxY)});
        double margin = boxMargin(magnitude);
        if (p.minX > shipBounds_.maxX + margin || p.maxX < shipBounds_.minX - margin ||
            p.minY > shipBounds_.maxY + margin || p.maxY < shipBounds_.minY - margin)
            return false;
    }
    if (actor.rotation == 0)
        return wallsCross(*ship_, shipPosition_, picture.walls, actor.position);
    // What rotatedWallsCross(ship, shipPosition, 0, picture, position, rotation) does.
    if (!turnedShipReady_) {
        turnInto(*ship_, 0, turnedShip_);
        turnedShipReady_ = true;
    }
    turnInto(picture.walls, actor.rotation, turnedPicture_);
    return wallsCross(turnedShip_, shipPosition_, turnedPicture_, actor.position);
}

} // namespace morlin
