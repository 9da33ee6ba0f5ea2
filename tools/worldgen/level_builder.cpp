/*
 * Implements the level builder. cave() must run before along, halfWidthAt, depthInCave or
 * offsetOutline, because it fills the sampled centre line, the half widths and the running
 * distances that they read. cave() also appends to route, which closestToTheInstruments reads
 * together with the fuel_cell actors and the playfield set by fitArea; clearTheInstruments
 * therefore comes after the cave, the actors and fitArea. Every random choice draws from the one
 * Rng, so changing the order or number of calls changes every shape drawn after it.
 */
#include "level_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace worldgen {

// The Rng is seeded once per builder, so the same seed and the same calls give the same level.
LevelBuilder::LevelBuilder(morlin::Level& level, uint32_t seed) : level(level), rng(seed) {}

// The pen draws into level.frame, whose walls are the ones fitArea later measures.
Pen LevelBuilder::pen() { return Pen(level.frame); }

// The outline on one side of the centre line (side +1 right, -1 left) at the
// half width plus `extra`, with noise. Points that a tight bend would push
// back into the cave are dropped, so the inside of a bend never folds over.
std::vector<P> LevelBuilder::offsetOutline(float side, float extra, float amplitude) {
    std::vector<P> raw;
    // Each call draws fresh phases, so the wall and the two strata lines get different noise.
    float phaseA = rng.range(0, 6.28f), phaseB = rng.range(0, 6.28f);
    for (size_t i = 0; i < centre.size(); i++) {
        // The tangent uses both neighbours, falling back to a one-sided difference at each end.
        P tangent = normalized(centre[std::min(i + 1, centre.size() - 1)] - centre[i ? i - 1 : 0]);
        P normal{-tangent.y * side, tangent.x * side};
        // The noise follows distance along the line at 0.05 radians a pixel, so the slow wave
        // repeats about every 126 pixels whatever the sample spacing.
        float d = distances[i] * 0.05f;
        float noise = std::sin(d + phaseA) * 0.5f + std::sin(d * 2.7f + phaseB) * 0.3f + rng.range(-0.25f, 0.25f);
        raw.push_back(centre[i] + normal * (widths[i] + extra + noise * amplitude));
    }
    std::vector<P> kept;
    for (const P& q : raw) {
        bool clear = true;
        for (size_t j = 0; j < centre.size() && clear; j++)
            clear = length(q - centre[j]) >= (widths[j] + extra) * 0.8f;
        if (clear)
            kept.push_back(q);
    }
    return kept;
}

void LevelBuilder::cave(const std::vector<SpinePoint>& spine_, const CaveStyle& style, float routeSpeed) {
    // The spine is stored because the half width lookup below indexes spine[k] and spine[k + 1].
    spine = spine_;
    std::vector<P> controls;
    for (const SpinePoint& s : spine)
        controls.push_back({s.x, s.y});
    // The centre line is sampled about every 14 pixels.
    centre = smoothCurve(controls, 14);
    widths.clear();
    distances.clear();
    // Half widths follow the control points, eased between them.
    std::vector<float> controlDistance{0};
    // These are distances along the straight lines between control points, not along the smooth
    // curve.
    for (size_t i = 1; i < controls.size(); i++)
        controlDistance.push_back(controlDistance.back() + length(controls[i] - controls[i - 1]));
    float run = 0;
    for (size_t i = 0; i < centre.size(); i++) {
        if (i)
            run += length(centre[i] - centre[i - 1]);
        distances.push_back(run);
    }
    float total = run, controlTotal = controlDistance.back();
    for (size_t i = 0; i < centre.size(); i++) {
        // A sample's distance along the curve is scaled onto the control polyline, because the two
        // lengths differ. For example, with a curve of 1000 and a polyline of 950, a sample at 500
        // maps to 475.
        float d = distances[i] / total * controlTotal;
        size_t k = 0;
        // k stops at the second-to-last control point, so k + 1 always exists.
        while (k + 2 < controlDistance.size() && controlDistance[k + 1] < d)
            k++;
        // The floor of 1 guards against dividing by zero when two control points coincide.
        float t = (d - controlDistance[k]) / std::max(1.0f, controlDistance[k + 1] - controlDistance[k]);
        t = std::min(1.0f, std::max(0.0f, t));
        // Smoothstep easing: for example, t = 0.25 becomes 0.15625, so the width changes slowly
        // near each control point.
        t = t * t * (3 - 2 * t);
        widths.push_back(spine[k].halfWidth + (spine[k + 1].halfWidth - spine[k].halfWidth) * t);
    }

    Pen p = pen();
    for (float side : {1.0f, -1.0f}) {
        // The wall itself, coloured from the entrance to the end.
        std::vector<P> wall = offsetOutline(side, 0, style.roughness);
        p.type(style.wallType);
        for (size_t i = 0; i + 1 < wall.size(); i++) {
            // i / size never reaches 1, so the last segment comes close to wallTo without quite
            // reaching it.
            p.color(mix(style.wallFrom, style.wallTo, static_cast<float>(i) / wall.size()));
            p.line(wall[i], wall[i + 1]);
        }
        // Fainter strata behind it give the rock depth.
        p.type(morlin::LINE_SOLID);
        // Strata lie 22 and 55 pixels beyond the wall, rougher the further out they are.
        p.color(style.strata).polyline(offsetOutline(side, 22, style.roughness * 1.4f));
        p.color(dim(style.strata, 0.5f)).polyline(offsetOutline(side, 55, style.roughness * 2));
        // Crystals grow from the wall into the rock.
        p.color(style.crystal).type(style.crystalType);
        // Crystals are skipped at the first and last two outline points.
        for (size_t i = 2; i + 2 < wall.size(); i++)
            if (rng.unit() < style.crystalChance) {
                // Dropped points make the wall shorter than the centre line, so the centre index
                // is found in proportion to the wall index; out points from there toward the wall.
                P out = normalized(wall[i] - centre[std::min(centre.size() - 1, i * centre.size() / wall.size())]);
                // 57.29578 converts radians to degrees; the crystal leans up to 35 degrees either
                // way.
                float deg = std::atan2(out.y, out.x) * 57.29578f + rng.range(-35, 35);
                // The crystal starts 4 pixels outside the wall, in the rock.
                p.crystal(wall[i] + out * 4, rng.range(14, 34), rng.range(5, 9), deg);
            }
    }
    // Rounded ends close the cave behind its entrance and beyond its end.
    p.type(style.wallType);
    for (int end = 0; end < 2; end++) {
        size_t i = end ? centre.size() - 1 : 0;
        // The tangent points outward at each end: back from centre[1] to centre[0] at the start,
        // and onward at the end.
        P tangent = normalized(end ? centre[i] - centre[i - 1] : centre[0] - centre[1]);
        float deg = std::atan2(tangent.y, tangent.x) * 57.29578f;
        p.color(end ? style.wallTo : style.wallFrom);
        std::vector<P> cap;
        for (int k = 0; k <= 12; k++)
            cap.push_back(centre[i] + polar(widths[i] + rng.range(-3, 3), deg - 90 + 180.0f * k / 12));
        p.polyline(cap);
    }
    // Glow along the cave.
    for (float d = style.lightSpacing * 0.5f; d < total; d += style.lightSpacing)
        light(along(d / total), rng.range(180, 300), style.light);

    // The route: the centre line about every 40 pixels, and its end.
    float next = 0;
    // A route point is added once the distance passes the next mark, and the last sample is always
    // added. Points are appended to any earlier route, never cleared.
    for (size_t i = 0; i < centre.size(); i++)
        if (distances[i] >= next || i + 1 == centre.size()) {
            route.push_back({centre[i].x, centre[i].y, routeSpeed});
            next = distances[i] + 40;
        }
}

P LevelBuilder::along(float fraction, float side) const {
    // The fraction is clamped to 0..1, so values outside it give the cave's ends.
    float want = std::min(1.0f, std::max(0.0f, fraction)) * distances.back();
    size_t i = 0;
    // i stops at size - 2, so i + 1 always exists.
    while (i + 2 < centre.size() && distances[i + 1] < want)
        i++;
    // The 0.001 floor keeps two coincident samples from dividing by zero.
    float t = (want - distances[i]) / std::max(0.001f, distances[i + 1] - distances[i]);
    P q = centre[i] + (centre[i + 1] - centre[i]) * t;
    P tangent = normalized(centre[i + 1] - centre[i]);
    // The normal (-ty, tx) is the side that offsetOutline calls +1.
    return q + P{-tangent.y, tangent.x} * side;
}

float LevelBuilder::halfWidthAt(float fraction) const {
    float want = std::min(1.0f, std::max(0.0f, fraction)) * distances.back();
    size_t i = 0;
    // Returns the half width of the last sample not beyond the wanted distance, without
    // interpolating.
    while (i + 1 < centre.size() && distances[i + 1] < want)
        i++;
    return widths[i];
}

float LevelBuilder::depthInCave(P q) const {
    float depth = -1e9f;
    // Takes the largest half width minus distance over all samples, so any sample whose circle
    // holds q makes the result positive.
    for (size_t i = 0; i < centre.size(); i++)
        depth = std::max(depth, widths[i] - length(q - centre[i]));
    return depth;
}

void LevelBuilder::actor(const std::string& model, P at, float rotation) {
    morlin::Actor a;
    // The per-builder counter keeps tags unique even when the same model is placed twice.
    a.tag = level.tag + "_" + std::to_string(actorCount++) + "_" + model;
    a.modelTag = model;
    a.position = Vec2(at.x, at.y);
    a.rotation = rotation;
    level.actors.push_back(a);
}

void LevelBuilder::zone(const std::string& name, P centre_, float width, float height, const std::string& code) {
    morlin::EventZone z;
    z.tag = level.tag + "_" + name;
    // The rectangle is built from its corner, so the given centre is shifted by half the size.
    z.bounds = bxRectangle(centre_.x - width / 2, centre_.y - height / 2, width, height);
    z.code = code;
    level.events.push_back(z);
}

void LevelBuilder::receiver(int number, P at) { level.receivers.push_back(morlin::Receiver(number, Vec2(at.x, at.y))); }

void LevelBuilder::gravityPoint(P at) { level.gravPoints.push_back(Vec2(at.x, at.y)); }

void LevelBuilder::light(P at, float luminance, Rgba colour) {
    level.lights.push_back(morlin::Light(at.x, at.y, luminance, colour.r, colour.g, colour.b));
}

void LevelBuilder::note(P at, const std::string& text) {
    morlin::LevelNote n;
    n.pos = Vec2(at.x, at.y);
    n.text = text;
    level.notes.push_back(n);
}

void LevelBuilder::fitArea(float margin) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // Each wall runs from (x, y) to (z, w), so both ends are measured.
    for (const morlin::Wall& w : level.frame.walls) {
        minX = std::min({minX, w.x, w.z});
        maxX = std::max({maxX, w.x, w.z});
        minY = std::min({minY, w.y, w.w});
        maxY = std::max({maxY, w.y, w.w});
    }
    level.areaTopLeft = Vec2(std::floor(minX - margin), std::floor(minY - margin));
    // areaBottomRight holds the size, not a corner. For example, walls from x 100 to 900 with a
    // margin of 50 give a left edge of 50 and a width of 900.
    level.areaBottomRight = Vec2(std::ceil(maxX - minX + 2 * margin), std::ceil(maxY - minY + 2 * margin));
}

// The game's 640 x 480 window and its instruments' dial, in the top-right corner.
static const P WINDOW{640, 480}, DIAL{540, 100};

// Where the camera shows a point of the playfield on one axis while the ship
// is at `ship`: a playfield smaller than the window is centred in it, a
// larger one is mapped onto it.
static float shownAt(float point, float ship, float edge, float extent, float window) {
    // For example, a playfield 400 wide in a 640 window shows the ship at 120 + (ship - edge). One
    // 1280 wide, with the ship 640 from the edge, shows it at 320.
    const float shipShown = extent <= window ? (window - extent) * 0.5f + (ship - edge)
                                             : (std::clamp(ship, edge, edge + extent) - edge) / extent * window;
    // Other points are drawn offset from the ship's picture by their distance from the ship.
    return shipShown + point - ship;
}

float LevelBuilder::closestToTheInstruments() const {
    // Each fuel cell counts until the route comes nearest to it.
    std::vector<std::pair<P, size_t>> cells;
    for (const morlin::Actor& a : level.actors) {
        if (a.modelTag != "fuel_cell")
            continue;
        const P at{a.position.x, a.position.y};
        size_t reached = 0;
        // reached becomes the route index nearest to the cell; the strict < keeps the first of
        // equal distances.
        for (size_t i = 0; i < route.size(); i++)
            if (length(P{route[i].x, route[i].y} - at) < length(P{route[reached].x, route[reached].y} - at))
                reached = i;
        cells.push_back({at, reached});
    }
    auto shown = [&](P point, P ship) {
        return P{shownAt(point.x, ship.x, level.areaTopLeft.x, level.areaBottomRight.x, WINDOW.x),
                 shownAt(point.y, ship.y, level.areaTopLeft.y, level.areaBottomRight.y, WINDOW.y)};
    };
    float closest = 1e9f;
    for (size_t i = 0; i < route.size(); i++) {
        const P ship{route[i].x, route[i].y};
        // The ship's own picture is always checked.
        closest = std::min(closest, length(shown(ship, ship) - DIAL));
        for (const auto& cell : cells)
            if (i < cell.second)
                closest = std::min(closest, length(shown(cell.first, ship) - DIAL));
    }
    return closest;
}

void LevelBuilder::clearTheInstruments(float clearance) {
    const Vec2 topLeft = level.areaTopLeft, size = level.areaBottomRight;
    float best = -1, bestUp = 0, bestDown = 0, bestRight = 0;
    // 17 steps each way give 4913 combinations, each one checked over the whole route.
    for (float up = 0; up <= 400; up += 25)
        for (float down = 0; down <= 400; down += 25)
            for (float right = 0; right <= 400; right += 25) {
                // Skips any growth whose total is not smaller than the best so far; on a tie, the
                // first one found is kept.
                if (best >= 0 && up + down + right >= best)
                    continue;
                // Growing up moves the top edge and adds to the height; growing right only adds
                // width. The left edge never moves.
                level.areaTopLeft = Vec2(topLeft.x, topLeft.y - up);
                level.areaBottomRight = Vec2(size.x + right, size.y + up + down);
                if (closestToTheInstruments() >= clearance) {
                    best = up + down + right;
                    bestUp = up;
                    bestDown = down;
                    bestRight = right;
                }
            }
    if (best < 0) {
        std::fprintf(stderr, "orva-worldgen: no playfield of %s keeps the instruments clear\n", level.tag.c_str());
        // Ends the whole program with status 1.
        std::exit(1);
    }
    // The loop leaves the last trial area in place, so the best one is set again here.
    level.areaTopLeft = Vec2(topLeft.x, topLeft.y - bestUp);
    level.areaBottomRight = Vec2(size.x + bestRight, size.y + bestUp + bestDown);
}

} // namespace worldgen
