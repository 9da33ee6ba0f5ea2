// Harmless things: mushrooms, fireflies, roots, mist wisps, soft crystals,
// stars and the turning ornaments of the menu's background, plus the
// background tiles some worlds lay behind their caves.
#include <cmath>

#include "model_kit.h"

namespace worldgen {

// One full turn in radians: with t = i / frames, sin(t * TAU) runs one whole cycle over a model's
// frames, so the last frame leads back smoothly into the first.
static const float TAU = 6.2832f;

// The first update stores the placement as the centre and a phase taken from it, so the wander
// stays round where the model was placed instead of drifting from wherever it last stood. For a
// placement at (100, 200) the phase is 27 % 6.28 = 1.88. The two sines in x reach up to 30 pixels
// either side, and the one in y 14.
static const char* const WANDER_UPDATE = R"(if this.cx == nil then
  this.cx = actor_x()
  this.cy = actor_y()
  this.phase = (this.cx * 0.13 + this.cy * 0.07) % 6.28
end
local t = time() * 0.001 + this.phase
actor_x(this.cx + math.sin(t * 0.9) * 24 + math.sin(t * 2.3) * 6)
actor_y(this.cy + math.sin(t * 1.3) * 14))";

// Sways in x only, 60 pixels either side of the placement, and leaves y alone. The phase comes
// from x: a placement at x = 400 gives 20 % 6.28 = 1.16.
static const char* const DRIFT_UPDATE = R"(if this.cx == nil then
  this.cx = actor_x()
  this.phase = (this.cx * 0.05) % 6.28
end
actor_x(this.cx + math.sin(time() * 0.0004 + this.phase) * 60))";

void addDecorModels(morlin::WorldCatalog& world) {
    // No init or update code; the frame and collision hooks take their empty defaults.
    std::string still = hooks("", "");
    // Harmless, deaf to collisions, looping, 220 ms a frame; the random start keeps neighbours
    // from swaying in step.
    ModelFlags sway{false, false, false, true, true, 220};

    addModel(world, "glow_mushroom", sway, 6,
             [](Pen& p, int, float t) {
                 // The cap leans up to 3 pixels, and the stem's middle point half as far, so the
                 // foot stays put. At frame 1, t = 1/6 and the lean is about 2.6.
                 float lean = std::sin(t * TAU) * 3;
                 p.color({200, 170, 120}).polyline({{0, 0}, {lean * 0.5f, -8}, {lean, -16}});
                 p.color({120, 255, 200}).arc({lean, -16}, 10, 180, 360, 10);
                 p.color({120, 255, 200}).line({lean - 10, -16}, {lean + 10, -16});
                 p.color({200, 255, 230, 160}).line({lean - 4, -20}, {lean - 1, -23});
                 p.light({lean, -18}, 70, {80, 255, 190});
             },
             still);

    addModel(world, "firefly", {false, false, false, true, true, 150}, 4,
             [](Pen& p, int i, float) {
                 // Odd frames are bright and opaque and even ones dimmer and see-through, and the
                 // light's radius (55 against 35) blinks with them.
                 Rgba c = i % 2 ? Rgba{255, 255, 140} : Rgba{200, 255, 80, 180};
                 p.color(c).star({0, 0}, 1.2f, 4, 4, i * 22.5f);
                 p.light({0, 0}, i % 2 ? 55 : 35, {230, 255, 90});
             },
             hooks("", WANDER_UPDATE));

    addModel(world, "hanging_roots", sway, 6,
             [](Pen& p, int, float t) {
                 // Five roots 7 pixels apart; the centre one is 36 long, the outer ones 24.
                 for (int k = -2; k <= 2; k++) {
                     float x = k * 7.0f, len = 36 - std::abs(k) * 6.0f;
                     std::vector<P> root;
                     for (int s = 0; s <= 6; s++) {
                         float y = len * s / 6;
                         // The sway grows with s, so each root's base at the wall holds still
                         // while its tip swings up to 4.8 pixels; the s * 0.6 term sends a ripple
                         // down the root.
                         root.push_back({x + std::sin(t * TAU + k + s * 0.6f) * s * 0.8f, y});
                     }
                     p.color({150, 110, 60}).polyline(root);
                 }
             },
             still);

    addModel(world, "mist_wisp", {false, false, false, true, true, 260}, 8,
             [](Pen& p, int, float t) {
                 for (int band = 0; band < 3; band++) {
                     std::vector<P> wave;
                     for (int s = 0; s <= 12; s++) {
                         float x = -60 + s * 10.0f;
                         wave.push_back({x, band * 9.0f + std::sin(x * 0.06f + t * TAU + band) * 4});
                     }
                     // Three bands 9 pixels apart, fading from alpha 70 to 55 to 40.
                     p.color({190, 210, 255, 70.0f - band * 15}).polyline(wave);
                 }
             },
             hooks("", DRIFT_UPDATE));

    addModel(world, "soft_crystal", {false, false, false, true, true, 300}, 4,
             [](Pen& p, int i, float) {
                 p.type(morlin::LINE_SHIMMER);
                 const float angles[] = {-100, -70, -125, -55};
                 for (int k = 0; k < 4; k++)
                     p.color(k % 2 ? Rgba{255, 150, 230} : Rgba{200, 140, 255})
                         .crystal({k * 3.0f - 4, 0}, 18 + k * 5.0f + (i == k ? 3 : 0), 6, angles[k]);
                 p.light({0, -14}, 80, {255, 120, 230});
             },
             still);

    addModel(world, "star_glint", {false, false, false, true, true, 200}, 6,
             [](Pen& p, int i, float) {
                 // s runs 1, 2, 3, 3, 2, 1 over frames 0 to 5, so the glint swells and shrinks:
                 // its arms reach 3 * s and its alpha goes from 100 to 180.
                 float s = i < 3 ? 1 + i : 6 - i;
                 p.color({255, 255, 255, 60.0f + 40 * s}).line({-3 * s, 0}, {3 * s, 0});
                 p.color({255, 255, 255, 60.0f + 40 * s}).line({0, -3 * s}, {0, 3 * s});
             },
             still);

    // A mandala of arches that turns a little each frame: the menu runs no
    // code, so the turning is in the frames.
    addModel(world, "illusion_mandala", {false, false, false, true, false, 110}, 12,
             [](Pen& p, int, float t) {
                 // turn reaches 27.5 degrees at frame 11. The next step, 30, is the arches' own
                 // spacing, so the loop back to frame 0 does not jump.
                 float turn = t * 30;
                 for (int k = 0; k < 12; k++) {
                     float d = k * 30 + turn;
                     // (k % 4) / 3 gives 0, 1/3, 2/3 and 1 in turn, so the colours run from violet
                     // to pink four times around the ring.
                     Rgba c = mix(Rgba{120, 80, 255}, Rgba{255, 120, 220}, (k % 4) / 3.0f);
                     // Each arch is centred 70 pixels out along its own direction and spans d +
                     // 100 to d + 260, so its middle faces the mandala's centre.
                     p.color(c).arc(polar(70, d), 38, d + 100, d + 260, 10);
                 }
                 p.type(morlin::LINE_SHIMMER).color({140, 220, 255}).star({0, 0}, 30, 62, 12, -turn * 2);
                 p.type(morlin::LINE_SOLID).color({255, 255, 255, 140}).ring({0, 0}, 18, 24, turn);
                 p.light({0, 0}, 260, {150, 90, 255});
             },
             still);

    // Background tiles, drawn faint in screen space behind a world.
    addModel(world, "mist_tile", {false, false, false, true, false, 500}, 4,
             [](Pen& p, int, float t) {
                 for (int band = 0; band < 2; band++) {
                     std::vector<P> wave;
                     for (int s = 0; s <= 8; s++) {
                         float x = s * 20.0f;
                         // Two bands, at y = 30 and y = 90, with their phases 2 apart so they do
                         // not move together.
                         wave.push_back({x, 30 + band * 60 + std::sin(x * 0.04f + t * TAU + band * 2) * 6});
                     }
                     p.color({120, 140, 200, 28}).polyline(wave);
                 }
             },
             still);
    addModel(world, "pink_dust_tile", {false, false, false, true, false, 350}, 4,
             [](Pen& p, int i, float) {
                 // The generator is reseeded in every frame, so the motes keep their places and
                 // only their brightness changes. Each of the six is bright in exactly one frame
                 // of the four: k = 0 and 4 in frame 0, 3 in frame 1, 2 in frame 2, 1 and 5 in
                 // frame 3.
                 Rng rng(31);
                 for (int k = 0; k < 6; k++) {
                     P at{rng.range(0, 128), rng.range(0, 96)};
                     float a = (k + i) % 4 == 0 ? 90 : 35;
                     p.color({255, 110, 200, a}).line(at, at + P{1.5f, 1.5f});
                 }
             },
             still);
}

} // namespace worldgen
