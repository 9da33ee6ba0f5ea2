#include "toolbox_walls.h"

#include <algorithm>
#include <cmath>

#include "bx_math.h"

namespace morlin {

// Strict Euclidean nearness, as every pointer test of the toolbox uses it.
bool isNear(const Point& point, float x, float y, float radius) {
    return distance(point.x, point.y, x, y) < radius;
}

// Start or end point near `point`.
bool wallEndNear(const Wall& wall, const Point& point, float radius) {
    return isNear(point, wall.x, wall.y, radius) || isNear(point, wall.z, wall.w, radius);
}

// Moves a wall without turning it.
void moveWall(Wall& wall, float dx, float dy) {
    wall.x += dx;
    wall.y += dy;
    wall.z += dx;
    wall.w += dy;
}

// Moves every wall of the list.
void moveWalls(std::vector<Wall>& walls, float dx, float dy) {
    for (Wall& wall : walls)
        moveWall(wall, dx, dy);
}

// Mirrors the list across the x axis.
void mirrorWallsY(std::vector<Wall>& walls) {
    for (Wall& wall : walls) {
        wall.y = -wall.y;
        wall.w = -wall.w;
    }
}

// Mirrors the list across the y axis.
void mirrorWallsX(std::vector<Wall>& walls) {
    for (Wall& wall : walls) {
        wall.x = -wall.x;
        wall.z = -wall.z;
    }
}

// Halves the walls near `point`; the second halves are collected first and
// appended afterwards, so the pass never meets a wall it has just made.
size_t splitWallsNear(std::vector<Wall>& walls, const Point& point, float radius,
                      const std::function<Vec2()>& offset) {
    std::vector<Wall> halves;
    for (Wall& wall : walls) {
        if (!wallEndNear(wall, point, radius))
            continue;
        float midX = (wall.x + wall.z) / 2;
        float midY = (wall.y + wall.w) / 2;
        Wall half = wall;
        Vec2 shift = offset();
        half.x = midX;
        half.y = midY;
        half.z += shift.x;
        half.w += shift.y;
        wall.z = midX;
        wall.w = midY;
        halves.push_back(half);
    }
    walls.insert(walls.end(), halves.begin(), halves.end());
    return halves.size();
}

// Vertices at angles accumulated in float, step 2*pi/n, edge k from vertex k
// to vertex k + 1 and the last edge back to vertex 0.
void makeCircleEdges(const Point& centre, float radius, int n, const WallMaker& make) {
    n = std::clamp(n, 2, 1024);
    const float step = 6.2831855f / static_cast<float>(n);
    std::vector<Point> vertices;
    vertices.reserve(static_cast<size_t>(n));
    float angle = 0;
    for (int k = 0; k < n; ++k) {
        vertices.emplace_back(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
        angle += step;
    }
    for (int k = 0; k < n; ++k) {
        bool closing = k == n - 1;
        make(vertices[static_cast<size_t>(k)], vertices[closing ? 0 : static_cast<size_t>(k) + 1], closing);
    }
}

// Downwards while below to.y, else upwards while above to.y - 1.
void makeHatchLines(const Point& from, const Point& to, int spacing, const WallMaker& make) {
    const int g = std::max(spacing, 1);
    int y = static_cast<int>(from.y);
    auto line = [&](int row) {
        make(Point(from.x, static_cast<float>(row)), Point(to.x, static_cast<float>(row)), false);
    };
    if (to.y > from.y) {
        for (; static_cast<float>(y) < to.y; y += g)
            line(y);
    } else {
        for (; static_cast<float>(y) > to.y - 1; y -= g)
            line(y);
    }
}

} // namespace morlin
