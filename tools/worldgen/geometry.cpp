/*
 * Implements the vector maths, the seeded random source and the pen declared in geometry.h. Every
 * shape the pen draws (polyline, arc, ring, star, crystal) comes down to line(), which turns the
 * pen's current colour and line type into one wall added to its frame; light() adds to the frame's
 * lights instead. smoothCurve and roughen only build point lists for the pen to draw. roughen
 * takes its noise from an Rng passed by reference, so every call moves the caller's sequence on.
 */
#include "geometry.h"

#include <cmath>

namespace worldgen {

// Converts degrees to radians; every angle in this file is given in degrees.
static const float DEG = 3.14159265f / 180.0f;

float length(P a) { return std::sqrt(a.x * a.x + a.y * a.y); }

P normalized(P a) {
    float l = length(a);
    // A zero-length vector gives (1, 0) instead of dividing by zero, so callers always get a unit
    // direction.
    return l > 0 ? P{a.x / l, a.y / l} : P{1, 0};
}

P polar(float radius, float degrees) {
    return {radius * std::cos(degrees * DEG), radius * std::sin(degrees * DEG)};
}

P rotated(P a, float degrees) {
    float c = std::cos(degrees * DEG), s = std::sin(degrees * DEG);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

float Rng::unit() {
    // One linear congruential step; the uint32_t arithmetic wraps, so it is taken modulo 2^32.
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never
    // rounds up to 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
}

float Rng::range(float lo, float hi) { return lo + (hi - lo) * unit(); }

// For n <= 0 the modulus is 1, so the result is 0. For n > 0, the % sends a product that rounds up
// to n back to 0.
int Rng::below(int n) { return static_cast<int>(unit() * static_cast<float>(n)) % (n > 0 ? n : 1); }

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba dim(Rgba c, float factor) { return {c.r, c.g, c.b, c.a * factor}; }

// Clamps to 0..255 before the cast, because converting an out-of-range float to uint8_t is
// undefined.
static uint8_t channel(float v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

void Pen::line(P a, P b) {
    frame.addWall(morlin::Wall(a.x, a.y, b.x, b.y, channel(current.r), channel(current.g), channel(current.b),
                               channel(current.a), lineType_));
}

void Pen::polyline(const std::vector<P>& points, bool closed) {
    // n points make n - 1 segments; fewer than two points draw nothing.
    for (size_t i = 0; i + 1 < points.size(); i++)
        line(points[i], points[i + 1]);
    // Closing needs at least three points, because closing two would draw the same segment again.
    if (closed && points.size() > 2)
        line(points.back(), points.front());
}

void Pen::ring(P centre, float radius, int segments, float startDegrees) {
    // A ring is a 360-degree arc whose last point lands on its first, so no closing segment is
    // needed.
    arc(centre, radius, startDegrees, startDegrees + 360, segments);
}

void Pen::arc(P centre, float radius, float fromDegrees, float toDegrees, int segments) {
    std::vector<P> points;
    // segments + 1 points span the arc. For example, 4 segments from 0 to 360 degrees give points
    // at 0, 90, 180, 270 and 360.
    for (int i = 0; i <= segments; i++)
        points.push_back(centre + polar(radius, fromDegrees + (toDegrees - fromDegrees) * i / segments));
    polyline(points);
}

void Pen::star(P centre, float inner, float outer, int points, float startDegrees) {
    std::vector<P> outline;
    // Even indices lie on the outer radius and odd ones on the inner, 180/points degrees apart.
    // For example, 5 points give 10 vertices 36 degrees apart.
    for (int i = 0; i < points * 2; i++)
        outline.push_back(centre + polar(i % 2 ? inner : outer, startDegrees + 180.0f * i / points));
    polyline(outline, true);
}

void Pen::crystal(P base, float lengthPx, float widthPx, float degrees) {
    P along = polar(1, degrees), across = polar(1, degrees + 90);
    float half = widthPx * 0.5f;
    // Two base corners straddle the axis; the sides run straight to 3/4 of the length, then taper
    // to the tip. The base edge is left open.
    P l0 = base + across * half, r0 = base - across * half;
    P l1 = l0 + along * (lengthPx * 0.75f), r1 = r0 + along * (lengthPx * 0.75f);
    P tip = base + along * lengthPx;
    polyline({l0, l1, tip, r1, r0});
    line(base + along * (lengthPx * 0.1f), tip);   // the middle facet edge
}

void Pen::light(P at, float luminance, Rgba c) {
    frame.lights.push_back(morlin::Light(at.x, at.y, luminance, c.r, c.g, c.b));
}

std::vector<P> smoothCurve(const std::vector<P>& c, float spacing) {
    std::vector<P> out;
    if (c.size() < 2)
        return c;
    for (size_t i = 0; i + 1 < c.size(); i++) {
        // The end points stand in for their missing neighbours, so the curve still passes through
        // the first and last control points.
        P p0 = c[i ? i - 1 : 0], p1 = c[i], p2 = c[i + 1], p3 = c[i + 2 < c.size() ? i + 2 : i + 1];
        // Each segment gets at least one sample, even when it is shorter than the spacing.
        int steps = std::max(1, static_cast<int>(length(p2 - p1) / spacing));
        for (int s = 0; s < steps; s++) {
            float t = static_cast<float>(s) / steps, t2 = t * t, t3 = t2 * t;
            // This is the uniform Catmull-Rom polynomial: it gives p1 at t = 0 and reaches p2 at t
            // = 1.
            P q = (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
            out.push_back(q);
        }
    }
    // t never reaches 1 inside the loop, so the last control point is appended here.
    out.push_back(c.back());
    return out;
}

std::vector<P> roughen(const std::vector<P>& points, float amplitude, Rng& rng) {
    std::vector<P> out = points;
    float phaseA = rng.range(0, 6.28f), phaseB = rng.range(0, 6.28f);
    // The first and last points are left where they are, so a roughened line still meets its
    // neighbours.
    for (size_t i = 1; i + 1 < points.size(); i++) {
        P tangent = normalized(points[i + 1] - points[i - 1]);
        P normal{-tangent.y, tangent.x};
        // Two sines at random phases plus jitter keep |n| at most 1.0, so no point moves further
        // than the amplitude.
        float n = std::sin(i * 0.7f + phaseA) * 0.5f + std::sin(i * 1.9f + phaseB) * 0.3f + rng.range(-0.2f, 0.2f);
        out[i] = points[i] + normal * (n * amplitude);
    }
    return out;
}

} // namespace worldgen
