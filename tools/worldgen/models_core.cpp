// The six models the play state spawns or draws itself: the ship, its
// exhaust, the three parts of a crash and the respawn flash.
#include <cmath>

#include "model_kit.h"

namespace worldgen {

// The ship points along +x; the play state turns it. Its lines are also what
// crashes, so it stays small and closed.
static void drawShip(Pen& p, int frame) {
    Rgba hull{170, 240, 255}, trim{255, 255, 255};
    Rgba engine = frame % 2 ? Rgba{255, 150, 40} : Rgba{255, 90, 20};
    p.color(hull).polyline({{11, 0}, {-8, -8}, {-4, 0}, {-8, 8}}, true);
    p.color(trim).polyline({{6, 0}, {-2, -3}, {-2, 3}}, true);
    p.color(engine).line({-6, -3}, {-6, 3});
}

// The ship's own outline, broken into pieces that fly apart and spin.
static void drawShipBreakup(Pen& p, float t) {
    const P pieces[][2] = {{{11, 0}, {-8, -8}}, {{-8, -8}, {-4, 0}}, {{-4, 0}, {-8, 8}}, {{-8, 8}, {11, 0}},
                           {{6, 0}, {-2, -3}}, {{-2, -3}, {-2, 3}}};
    float fade = 1 - t;
    int k = 0;
    for (const auto& piece : pieces) {
        P mid = (piece[0] + piece[1]) * 0.5f;
        P push = normalized(mid) * (4 + t * 70);
        float spin = (k % 2 ? 1 : -1) * t * 300;
        P a = rotated(piece[0] - mid, spin), b = rotated(piece[1] - mid, spin);
        p.color({170 + 85 * t, 240 - 120 * t, 255 - 200 * t, 255 * fade});
        p.line(mid + push + a, mid + push + b);
        k++;
    }
}

void addCoreModels(morlin::WorldCatalog& world) {
    std::string still = hooks("", "");
    addModel(world, "player_ship_scaled", {false, false, false, true, false, 200}, 2,
             [](Pen& p, int i, float) { drawShip(p, i); }, still);

    // Exhaust: a spark that stretches, cools from white to red and is gone in
    // a third of a second; it also removes itself should the animation stall.
    ModelFlags spark{false, false, true, false, false, 60};
    addModel(world, "thruster_particle", spark, 5,
             [](Pen& p, int i, float t) {
                 Rgba c = mix(Rgba{255, 250, 200}, Rgba{255, 40, 10, 40}, t);
                 p.color(c).line({0, 0}, {-3 - 6 * t, 0});
                 p.color(dim(c, 0.6f)).line({-2, -1 - i * 0.5f}, {-5 - 4 * t, 0});
                 p.color(dim(c, 0.6f)).line({-2, 1 + i * 0.5f}, {-5 - 4 * t, 0});
             },
             hooks("this.age = 0", "this.age = this.age + 1\nif this.age > 40 then actor_delete_me() end"));

    addModel(world, "player_ship_explode", {false, false, true, false, false, 70}, 9,
             [](Pen& p, int, float t) { drawShipBreakup(p, t); }, still);

    // A flickering star of hot lines that burns out.
    addModel(world, "explosion_static", {false, false, true, false, false, 60}, 7,
             [](Pen& p, int i, float t) {
                 Rng rng(100 + i);
                 p.type(morlin::LINE_FLICKER);
                 for (int k = 0; k < 14; k++) {
                     float deg = k * 360.0f / 14 + rng.range(-10, 10);
                     float r0 = 3 + t * 20, r1 = 14 + rng.range(0, 30) * (1 - t * 0.5f);
                     p.color(mix(Rgba{255, 255, 160}, Rgba{255, 60, 0, 60}, t));
                     p.line(polar(r0, deg), polar(r0 + r1, deg));
                 }
                 p.light({0, 0}, 220 * (1 - t), {255, 120, 40});
             },
             still);

    // Two rings racing outwards.
    addModel(world, "explosion_growing_circle", {false, false, true, false, false, 45}, 10,
             [](Pen& p, int, float t) {
                 p.color(mix(Rgba{255, 200, 120}, Rgba{255, 0, 60, 30}, t)).ring({0, 0}, 6 + t * 110, 32, t * 40);
                 p.color(mix(Rgba{255, 255, 255, 200}, Rgba{120, 0, 255, 20}, t)).ring({0, 0}, 3 + t * 70, 24);
             },
             still);

    // The respawn: a ring that gathers onto the ship's place, with sparks.
    addModel(world, "player_respawn", {false, false, true, false, false, 55}, 10,
             [](Pen& p, int, float t) {
                 float r = 60 * (1 - t) + 4;
                 p.color(mix(Rgba{80, 160, 255, 120}, Rgba{220, 255, 255}, t)).ring({0, 0}, r, 28, t * 90);
                 p.color(mix(Rgba{40, 255, 200, 80}, Rgba{255, 255, 255}, t));
                 for (int k = 0; k < 8; k++) {
                     float deg = k * 45 + t * 120;
                     p.line(polar(r + 8, deg), polar(r + 2, deg));
                 }
                 p.light({0, 0}, 60 + 120 * t, {120, 220, 255});
             },
             still);
}

} // namespace worldgen
