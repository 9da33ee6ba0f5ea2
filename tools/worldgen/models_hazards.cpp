// Things that kill: crystal spikes, spinning blades, orbiting mines and
// drifting jellies. Every line of them is in the danger hues, hot reds and
// oranges, the colours nothing harmless uses.
#include <cmath>

#include "model_kit.h"

namespace worldgen {

static const char* const SPIN_UPDATE = "actor_rot(actor_rot() + this.speed)";

// Circles its placement at 55 pixels, phase from its place so that
// neighbours do not move in step.
static const char* const ORBIT_UPDATE = R"(if this.cx == nil then
  this.cx = actor_x()
  this.cy = actor_y()
  this.phase = (this.cx * 0.37 + this.cy * 0.11) % 6.28
end
local a = time() * 0.0012 + this.phase
actor_x(this.cx + math.cos(a) * 55)
actor_y(this.cy + math.sin(a) * 55))";

// Bobs 35 pixels up and down about the placement's y, keeping x. The phase comes from x alone: x =
// 300 gives 63 % 6.28 = 0.2.
static const char* const BOB_UPDATE = R"(if this.cy == nil then
  this.cy = actor_y()
  this.phase = (actor_x() * 0.21) % 6.28
end
actor_y(this.cy + math.sin(time() * 0.0015 + this.phase) * 35))";

void addHazardModels(morlin::WorldCatalog& world) {
    addModel(world, "spike_crystal", {true, false, false, true, true, 180}, 4,
             [](Pen& p, int i, float) {
                 // Seeded afresh in every frame, so the five shards have the same shape in all
                 // four frames; only the base arc's alpha moves, between 120 and 160.
                 Rng rng(7);
                 p.type(morlin::LINE_SHIMMER);
                 for (int k = 0; k < 5; k++) {
                     // The shards fan out 26 degrees apart around -90, from -142 to -38 before
                     // their jitter of up to 6 either way; the middle one is 10 pixels longer.
                     float deg = -90 + (k - 2) * 26 + rng.range(-6, 6);
                     float len = 26 + rng.range(0, 18) + (k == 2 ? 10 : 0);
                     p.color(k % 2 ? Rgba{255, 80, 60} : Rgba{255, 140, 40});
                     p.crystal(polar(4, deg), len, 8, deg);
                 }
                 p.type(morlin::LINE_SOLID).color({255, 60, 40, 120.0f + 40 * (i % 2)}).arc({0, 0}, 14, 180, 360, 10);
                 p.light({0, -20}, 90, {255, 70, 30});
             },
             hooks("", ""));

    // There is no random start, and the turning comes from SPIN_UPDATE rather than the frames; the
    // frames only flicker the edges, with frame 1 the brightest.
    addModel(world, "spinner_blade", {true, false, false, true, false, 90}, 3,
             [](Pen& p, int i, float) {
                 Rgba edge = i == 1 ? Rgba{255, 170, 70} : Rgba{255, 110, 40};
                 for (int k = 0; k < 3; k++) {
                     float d = k * 120.0f;
                     // Three blades 120 degrees apart, each outlined from radius 5 out to a tip at
                     // 34.
                     p.color(edge).polyline({polar(5, d - 30), polar(34, d - 6), polar(30, d + 10), polar(5, d + 30)});
                 }
                 p.color({255, 150, 90}).ring({0, 0}, 5, 10);
                 p.light({0, 0}, 70, {255, 90, 30});
             },
             hooks("this.speed = 2.2", SPIN_UPDATE));

    addModel(world, "orbit_mine", {true, false, false, true, true, 110}, 4,
             [](Pen& p, int i, float t) {
                 p.color({255, 60, 90}).ring({0, 0}, 7, 12, t * 30);
                 p.color(i % 2 ? Rgba{255, 160, 60} : Rgba{255, 90, 60});
                 for (int k = 0; k < 8; k++)
                     p.line(polar(7, k * 45 + t * 45), polar(13, k * 45 + t * 45));
                 p.light({0, 0}, 80, {255, 50, 70});
             },
             hooks("", ORBIT_UPDATE));

    addModel(world, "drift_jelly", {true, false, false, true, true, 160}, 6,
             [](Pen& p, int, float t) {
                 // The bell breathes between 0.85 and 1.15 of its size, a half-width of 13.6 to
                 // 18.4 pixels.
                 float squeeze = 1 + 0.15f * std::sin(t * 6.2832f);
                 p.color({255, 100, 60}).arc({0, 0}, 16 * squeeze, 180, 360, 14);
                 p.color({255, 100, 60}).line({-16 * squeeze, 0}, {16 * squeeze, 0});
                 for (int k = -2; k <= 2; k++) {
                     // Five tentacles 6 pixels apart hang 28 pixels down, each swaying up to 4
                     // pixels and offset in phase by its index.
                     float x = k * 6.0f, sway = std::sin(t * 6.2832f + k) * 4;
                     p.color({255, 70, 40, 200}).polyline({{x, 0}, {x + sway, 10}, {x - sway, 20}, {x + sway * 0.5f, 28}});
                 }
                 p.light({0, -4}, 90, {255, 80, 40});
             },
             hooks("", BOB_UPDATE));
}

} // namespace worldgen
