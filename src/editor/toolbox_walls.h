// Edits of whole wall lists that the drawing toolbox applies: moving,
// mirroring, splitting and roughening, and the wall shapes it builds (circles
// and hatching). Plain functions over a vector of walls.
#pragma once
#include <functional>
#include <vector>

#include "bx_types.h"
#include "wall.h"

namespace morlin {

// True if the point lies strictly closer than `radius` to (x, y).
bool isNear(const Point& point, float x, float y, float radius);
// True if the wall's start or end point is near `point`.
bool wallEndNear(const Wall& wall, const Point& point, float radius);

void moveWall(Wall& wall, float dx, float dy);               // both end points
void moveWalls(std::vector<Wall>& walls, float dx, float dy); // every wall
void mirrorWallsY(std::vector<Wall>& walls);                 // negate the y of both end points
void mirrorWallsX(std::vector<Wall>& walls);                 // negate the x of both end points

// Every wall with an end point near `point` ends at its midpoint; a copy of it
// running from the midpoint to its old end, moved by offset(), is appended for
// each, after the pass, in order. Returns the number of walls appended.
size_t splitWallsNear(std::vector<Wall>& walls, const Point& point, float radius,
                      const std::function<Vec2()>& offset);

// Builds the edges of a regular polygon and of a hatching with the supplied
// wall maker, which receives the two end points of each edge in turn.
using WallMaker = std::function<void(const Point& from, const Point& to, bool closing)>;
// The n-gon around `centre` through (centre.x + radius, centre.y), counted
// from there; n is limited to 2..1024. The last edge (closing true) returns to
// the first vertex.
void makeCircleEdges(const Point& centre, float radius, int n, const WallMaker& make);
// Horizontal lines from x = from.x to x = to.x, `spacing` apart, starting at
// the truncated from.y and running towards to.y.
void makeHatchLines(const Point& from, const Point& to, int spacing, const WallMaker& make);

} // namespace morlin
