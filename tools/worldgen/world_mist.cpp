// World 2, the mist: pale blue halls full of drifting wisps, thick air
// (friction), whirlpools that pull (gravity points) and jellies that kill.
// Medium.
#include "world_kit.h"

namespace worldgen {

// Every mist level takes its walls from this, so only the wall gradient from `from` to `to`
// differs between levels. The shimmer line type, strata and crystal colours, light colour and
// spacing, and roughness are the same for all of them.
static CaveStyle mistStyle(Rgba from, Rgba to) {
    CaveStyle s;
    s.wallFrom = from;
    s.wallTo = to;
    s.wallType = morlin::LINE_SHIMMER;
    s.strata = {90, 110, 170, 90};
    s.crystal = {200, 230, 255, 160};
    s.crystalChance = 0.06f;
    s.light = {60, 90, 160};
    s.lightSpacing = 220;
    s.roughness = 16;
    return s;
}

static void wisps(LevelBuilder& b, float from, float to, int count) {
    for (int i = 0; i < count; i++) {
        // Each wisp sits in the middle of one of `count` equal slices of [from, to]. For wisps(b,
        // 0.1, 0.9, 8) the slices are 0.1 wide, so f runs 0.15, 0.25, … 0.85.
        float f = from + (to - from) * (i + 0.5f) / count;
        // Odd i gives a positive offset and even i a negative one, so the wisps alternate sides.
        // Each offset is 0.55 of the cave's half width at f.
        b.actor("mist_wisp", b.along(f, (i % 2 ? 1 : -1) * b.halfWidthAt(f) * 0.55f));
    }
}

// A whirlpool: a pull point with a slow spiral of light drawn round it.
static void whirlpool(LevelBuilder& b, P at) {
    // The pull point is what acts on the ship; the spiral and the light are drawn at the same spot
    // to mark it.
    b.gravityPoint(at);
    Pen p = b.pen();
    p.type(morlin::LINE_PULSE).color({140, 170, 255, 90});
    std::vector<P> spiral;
    // The radius grows by 0.9 per point, from 4 at k=0 to 39.1 at k=39, while the angle steps by
    // 24 per point.
    for (int k = 0; k < 40; k++)
        spiral.push_back(at + polar(4 + k * 0.9f, k * 24.0f));
    p.polyline(spiral);
    b.light(at, 160, {80, 110, 255});
}

WorldRoute buildMist(morlin::WorldCatalog& world) {
    WorldRoute route;
    // Only level 1 uses `fog` as it is. Levels 2 and 3 pass their own colours with the same tile
    // and cell size.
    Atmosphere fog{10, 14, 26, "mist_tile", 160, 120};

    // 1: down from the sky into the mist, past a whirlpool.
    {
        // No gravity, with friction (newLevel's last two flags), for every mist level.
        LevelBuilder b(newLevel(world, "mist_01", false, true), 201);
        // The cave starts at y -110, above the others' zero line, so the ship comes down into it
        // from above.
        b.cave({{1282, -110, 80}, {1282, 60, 90}, {1200, 260, 120}, {1000, 400, 130}, {780, 430, 110},
                {580, 520, 100}, {480, 700, 110}, {520, 860, 90}},
               mistStyle({170, 200, 255}, {120, 150, 230}), 0.6f);
        beaconAt(b, 0.05f, 11);
        beaconAt(b, 0.55f, 12);
        whirlpool(b, b.along(0.38f, -95));
        b.actor("drift_jelly", b.along(0.48f, 105));
        wisps(b, 0.1f, 0.9f, 8);
        b.actor("star_glint", b.along(0.02f, -50));
        b.actor("star_glint", b.along(0.04f, 55));
        fuelCellsAt(b, {0.2f, 0.4f, 0.6f, 0.8f});
        // musicBaseCode starts a new layer set only here, on the world's first level; later levels
        // only add layers. The caption is placed after every actor, as captionSpot requires.
        b.zone("arrive", {1282, -40}, 140, 140,
               atmosphereCode(fog) + musicBaseCode("b_c1") + musicAddCode("b_c6", 70, 6000) +
                   captionCode(world, b, {1020, -20}, "the mist - thick air, soft pulls", 190, 210, 255) + "disable_me()\n");
        // This lands on receiver 1, which mist_02 places at 0.03 of its cave.
        finishLevel(b, "exit_portal", "exit", 0.96f, 70, teleportCode("mist_02", 1), 60, route);
    }
    // 2: a long gallery of jellies with a whirlpool in each bay.
    {
        LevelBuilder b(newLevel(world, "mist_02", false, true), 202);
        b.cave({{120, 300, 85}, {380, 300, 120}, {640, 220, 135}, {900, 300, 120}, {1160, 420, 135},
                {1420, 380, 120}, {1640, 260, 100}, {1800, 300, 85}},
               mistStyle({150, 180, 255}, {200, 170, 255}), 0.6f);
        // This is the landing point for teleportCode("mist_02", 1) from level 1.
        b.receiver(1, b.along(0.03f));
        beaconAt(b, 0.05f, 11);
        beaconAt(b, 0.52f, 12);
        whirlpool(b, b.along(0.25f, 100));
        whirlpool(b, b.along(0.62f, -100));
        b.actor("drift_jelly", b.along(0.30f, -110));
        b.actor("drift_jelly", b.along(0.45f, 110));
        b.actor("drift_jelly", b.along(0.70f, 110));
        wisps(b, 0.05f, 0.95f, 10);
        fuelCellsAt(b, {0.2f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f});
        // From level 2 on, the arrival code also runs player_fuel(5).
        b.zone("arrive", b.along(0.03f), 140, 140,
               atmosphereCode({12, 12, 30, "mist_tile", 160, 120}) + musicAddCode("b_c2", 110, 4000) +
                   captionCode(world, b, b.along(0.07f, -80), "jellies sting: give them room", 255, 170, 220) +
                   "player_fuel(5)\ndisable_me()\n");
        finishLevel(b, "exit_portal", "exit", 0.96f, 70, teleportCode("mist_03", 1), 60, route);
    }
    // 3: up through a gated chimney to the lantern at the top.
    {
        LevelBuilder b(newLevel(world, "mist_03", false, true), 203);
        b.cave({{200, 900, 85}, {420, 860, 110}, {600, 720, 95}, {620, 520, 70}, {560, 330, 110},
                {720, 180, 110}, {940, 140, 95}, {1080, 160, 80}},
               mistStyle({200, 190, 255}, {255, 230, 200}), 0.6f);
        b.receiver(1, b.along(0.03f));
        beaconAt(b, 0.05f, 11);
        beaconAt(b, 0.60f, 12);
        b.actor("gate_switch", b.along(0.22f));
        b.actor("cave_gate", b.along(0.45f), 90);
        // The autopilot hovers at 0.37, between the switch at 0.22 and the gate at 0.45, for 150
        // frames.
        holdRouteAt(b, 0.37f, 150);
        whirlpool(b, b.along(0.72f, 90));
        b.actor("drift_jelly", b.along(0.15f, -95));
        wisps(b, 0.05f, 0.9f, 7);
        fuelCellsAt(b, {0.2f, 0.34f, 0.6f, 0.8f});
        // This comes after the switch is placed, because its caption is fitted near the switch.
        switchCaption(world, b);
        b.zone("arrive", b.along(0.03f), 140, 140,
               atmosphereCode({16, 12, 30, "mist_tile", 160, 120}) + musicAddCode("b_c5", 100, 5000) +
                   captionCode(world, b, b.along(0.07f, -80), "find the switch, then climb", 210, 200, 255) +
                   "player_fuel(5)\ndisable_me()\n");
        // The last level ends in an end portal that runs endOfDemoCode instead of a teleport.
        finishLevel(b, "end_portal", "end", 0.95f, 70, endOfDemoCode(), 60, route);
    }
    // Holds the three levels in the order finishLevel added them.
    return route;
}

} // namespace worldgen
