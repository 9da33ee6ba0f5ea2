// Builds one level: a cave carved along a centre line (its walls, strata,
// crystals and lights), the things placed in it, and the autopilot route
// that flies the centre line.
#pragma once
#include <string>
#include <vector>

#include "geometry.h"
#include "level.h"

namespace worldgen {

// One control point of a cave's centre line and the cave's half width there.
struct SpinePoint {
    float x, y, halfWidth;
};

// How a cave looks.
struct CaveStyle {
    Rgba wallFrom, wallTo;         // the wall colour from the entrance to the end
    int wallType = morlin::LINE_SOLID;
    Rgba strata;                   // the fainter layers behind the wall
    Rgba crystal;                  // crystals growing into the rock
    int crystalType = morlin::LINE_SHIMMER;
    float crystalChance = 0.08f;   // per outline point
    Rgba light;                    // the glow along the cave
    float lightSpacing = 260;
    float roughness = 10;          // amplitude of the wall noise
};

// A point the autopilot flies to, at a speed in pixels per flight step; it
// hovers there for `hold` frames first when `hold` is set.
struct RoutePoint {
    float x, y, speed;
    int hold = 0;
};

class LevelBuilder {
public:
    LevelBuilder(morlin::Level& level, uint32_t seed);

    // Carves the cave and appends its centre line to the route.
    void cave(const std::vector<SpinePoint>& spine, const CaveStyle& style, float routeSpeed);
    // A point at `fraction` (0..1) of the way along the centre line, moved
    // `side` pixels to its right (negative: left).
    P along(float fraction, float side = 0) const;
    float halfWidthAt(float fraction) const;
    // How deep `q` lies in the cave: the most by which it is inside the half
    // width round a point of the centre line; negative outside the cave.
    float depthInCave(P q) const;

    void actor(const std::string& model, P at, float rotation = 0);
    void zone(const std::string& name, P centre, float width, float height, const std::string& code);
    void receiver(int number, P at);
    void gravityPoint(P at);
    void light(P at, float luminance, Rgba colour);
    void note(P at, const std::string& text);
    // The playfield: the walls' bounding box and a margin.
    void fitArea(float margin);
    // Grows the playfield (up, down and to the right, by the least in all,
    // in steps of 25 pixels up to 400 each way) until, along the route, the
    // ship and each fuel cell it has still to reach keep `clearance` pixels
    // from the centre of the instruments' dial: the camera maps the playfield
    // onto the window, so growing it moves the ship's picture, and what lies
    // ahead of the ship with it. Stops the program when no growth will do.
    void clearTheInstruments(float clearance);
    // The closest the ship's picture or that of a fuel cell still ahead comes
    // to the dial's centre while the ship flies the route.
    float closestToTheInstruments() const;
    Pen pen();

    morlin::Level& level;
    Rng rng;
    std::vector<RoutePoint> route;
    std::vector<SpinePoint> spine;  // the cave's control points
    // The boxes of the captions the level's code will write, so that a later
    // caption keeps clear of the earlier ones.
    std::vector<bxRectangle> captionBoxes;

private:
    std::vector<P> centre;         // the sampled centre line
    std::vector<float> widths;     // its half width at each sample
    std::vector<float> distances;  // distance along the line at each sample
    int actorCount = 0;
    std::vector<P> offsetOutline(float side, float extra, float amplitude);
};

} // namespace worldgen
