// Drawing helpers of the world generator: a pen that adds coloured walls to a
// frame, noisy polylines, crystals, arches, rings and stars, and a small
// deterministic random source so that every run writes the same world.
#pragma once
#include <cstdint>
#include <vector>

#include "model_frame.h"
#include "wall.h"

namespace worldgen {

struct P {
    float x = 0, y = 0;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, float k) { return {a.x * k, a.y * k}; }
float length(P a);
P normalized(P a);
P polar(float radius, float degrees);
P rotated(P a, float degrees);

// Same seed, same numbers, on every machine (a plain linear congruential
// generator: the standard distributions differ between libraries).
class Rng {
public:
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    float unit();                          // [0, 1)
    float range(float lo, float hi);       // [lo, hi)
    int below(int n);                      // 0 .. n-1
private:
    uint32_t state;
};

struct Rgba {
    float r, g, b, a = 255;
};
Rgba mix(Rgba a, Rgba b, float t);
Rgba dim(Rgba c, float factor);            // the alpha scaled

class Pen {
public:
    Pen(morlin::ModelFrame& frame) : frame(frame) {}
    Pen& color(Rgba c) { current = c; return *this; }
    Pen& type(int lineType) { lineType_ = lineType; return *this; }
    void line(P a, P b);
    void polyline(const std::vector<P>& points, bool closed = false);
    void ring(P centre, float radius, int segments, float startDegrees = 0);
    void arc(P centre, float radius, float fromDegrees, float toDegrees, int segments);
    void star(P centre, float inner, float outer, int points, float startDegrees = 0);
    // A crystal: a long hexagonal prism seen from the side, pointing along `degrees`.
    void crystal(P base, float lengthPx, float widthPx, float degrees);
    void light(P at, float luminance, Rgba c);
    morlin::ModelFrame& frame;
private:
    Rgba current{255, 255, 255, 255};
    int lineType_ = morlin::LINE_SOLID;
};

// A smooth curve through the control points (Catmull-Rom), sampled about
// every `spacing` pixels.
std::vector<P> smoothCurve(const std::vector<P>& controls, float spacing);

// Moves every inner point of a polyline by smooth noise of the given
// amplitude along the line's normal.
std::vector<P> roughen(const std::vector<P>& points, float amplitude, Rng& rng);

} // namespace worldgen
