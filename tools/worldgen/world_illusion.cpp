// "illusion_entrance", the level that drifts behind the main menu: a gate of
// nested arches over a crystal floor under a sky of glints, with a turning
// mandala in the gate. The menu draws it from (0, 300) downwards, so the
// picture lies above y = 180.
#include "world_kit.h"

namespace worldgen {

static void arches(Pen& p, P centre) {
    for (int k = 0; k < 7; k++) {
        float r = 170 + k * 22.0f;
        Rgba c = mix(Rgba{90, 60, 255, 230}, Rgba{255, 90, 200, 120}, k / 6.0f);
        p.color(c).type(k % 3 == 1 ? morlin::LINE_SHIMMER : morlin::LINE_SOLID).arc(centre, r, 180, 360, 48);
        // The pillars carry each arch down to the floor.
        p.line(centre + P{-r, 0}, centre + P{-r, 120});
        p.line(centre + P{r, 0}, centre + P{r, 120});
    }
    // Keystones.
    p.type(morlin::LINE_SOLID).color({255, 220, 255});
    for (int k = -3; k <= 3; k++) {
        float d = -90 + k * 18.0f;
        p.line(centre + polar(165, d), centre + polar(320, d));
    }
}

static void crystalFloor(Pen& p, Rng& rng, float y) {
    p.type(morlin::LINE_SOLID).color({160, 90, 255, 200});
    std::vector<P> floor;
    for (float x = -140; x <= 800; x += 20)
        floor.push_back({x, y + rng.range(-4, 4)});
    p.polyline(floor);
    for (float x = -120; x <= 780; x += rng.range(18, 40)) {
        Rgba c = rng.unit() < 0.5f ? Rgba{255, 130, 230} : Rgba{130, 200, 255};
        p.type(morlin::LINE_SHIMMER).color(c).crystal({x, y}, rng.range(14, 60), rng.range(6, 12),
                                                      -90 + rng.range(-30, 30));
    }
}

void buildIllusion(morlin::WorldCatalog& world) {
    morlin::Level& level = newLevel(world, "illusion_entrance", false, false);
    LevelBuilder b(level, 7);
    Pen p = b.pen();
    arches(p, {320, 60});
    crystalFloor(p, b.rng, 180);
    // Rays fanning out behind the gate.
    for (int k = 0; k < 24; k++) {
        float d = 180 + k * 7.5f + 3.75f;
        p.type(morlin::LINE_PULSE).color({120, 80, 255, 90}).line(P{320, 60} + polar(340, d), P{320, 60} + polar(520, d));
    }
    // A horizon of soft hills beyond the arches.
    p.type(morlin::LINE_SOLID).color({70, 50, 160, 150});
    std::vector<P> hills = roughen(smoothCurve({{-160, 120}, {60, 70}, {200, 110}, {440, 60}, {620, 100}, {820, 70}}, 20),
                                   6, b.rng);
    p.polyline(hills);
    b.actor("illusion_mandala", {320, 60});
    b.actor("exit_portal", {320, 60});
    for (int k = 0; k < 26; k++)
        b.actor("star_glint", {b.rng.range(-120, 780), b.rng.range(-420, -120)});
    for (int k = 0; k < 5; k++)
        b.actor("soft_crystal", {60.0f + k * 130, 178});
    b.light({320, 60}, 420, {90, 50, 200});
    b.light({80, 160}, 260, {200, 60, 160});
    b.light({560, 160}, 260, {60, 120, 220});
    b.fitArea(40);
}

} // namespace worldgen
