// World 1, the earth caves: wide tunnels of brown rock and mossy green, roots,
// glowing mushrooms and fireflies. No gravity at first; friction in the second
// cave, gravity in the third. Easy.
#include "world_kit.h"

namespace worldgen {

static CaveStyle earthStyle(Rgba from, Rgba to) {
    CaveStyle s;
    s.wallFrom = from;
    s.wallTo = to;
    s.strata = {120, 80, 40, 110};
    s.crystal = {120, 255, 170, 200};
    s.crystalChance = 0.05f;
    s.light = {120, 90, 40};
    s.roughness = 12;
    return s;
}

// Roots hang from the upper wall, mushrooms stand on the lower one.
static void plantLife(LevelBuilder& b, float from, float to, int count) {
    for (int i = 0; i < count; i++) {
        float f = from + (to - from) * (i + 0.5f) / count;
        float w = b.halfWidthAt(f);
        b.actor("hanging_roots", b.along(f, -(w - 4)));
        b.actor("glow_mushroom", b.along(f + 0.02f, w - 6));
        if (i % 2 == 0)
            b.actor("firefly", b.along(f + 0.01f, -w * 0.5f));
    }
}

WorldRoute buildEarthCaves(morlin::WorldCatalog& world) {
    WorldRoute route;
    Atmosphere air{18, 12, 6, "", 0, 0};

    // 1: a winding tunnel to a mushroom chamber; one spike to steer around.
    {
        LevelBuilder b(newLevel(world, "earth_caves_01", false, false), 101);
        // The first room is wide round the start and its beacon, so that a
        // newcomer finding the keys does not meet the rock at once.
        b.cave({{400, 345, 140}, {540, 350, 140}, {720, 360, 85}, {920, 290, 110}, {1120, 320, 85}, {1300, 450, 85},
                {1460, 600, 110}, {1680, 640, 100}, {1840, 620, 80}},
               earthStyle({170, 120, 60}, {120, 200, 90}), 1.0f);
        beaconAt(b, 0.05f, 11);
        beaconAt(b, 0.55f, 12);
        b.actor("spike_crystal", b.along(0.27f, 100), 0);
        b.actor("spike_crystal", b.along(0.80f, 100), 0);
        plantLife(b, 0.1f, 0.9f, 6);
        fuelCellsAt(b, {0.36f, 0.72f});
        b.zone("arrive", {510, 350}, 140, 140,
               atmosphereCode(air) + musicBaseCode("b_c1") +
                   captionCode(world, b, {560, 280}, "earth caves - arrows steer, up thrusts", 230, 200, 140) +
                   "disable_me()\n");
        b.zone("deeper", b.along(0.33f), 160, 200,
               captionCode(world, b, b.along(0.30f, -60), "green cells are fuel", 140, 255, 160) + "disable_me()\n");
        finishLevel(b, "exit_portal", "exit", 0.96f, 70, teleportCode("earth_caves_02", 1), 60, route);
    }
    // 2: a longer tunnel with friction; a gate that its switch opens.
    {
        LevelBuilder b(newLevel(world, "earth_caves_02", false, true), 102);
        b.cave({{100, 200, 80}, {350, 220, 90}, {560, 330, 110}, {760, 340, 65}, {980, 330, 65},
                {1200, 260, 110}, {1420, 300, 90}, {1560, 460, 90}, {1620, 640, 100}},
               earthStyle({140, 110, 70}, {190, 150, 60}), 0.6f);
        b.receiver(1, b.along(0.03f));
        beaconAt(b, 0.05f, 11);
        beaconAt(b, 0.62f, 12);
        b.actor("gate_switch", b.along(0.30f));
        b.actor("cave_gate", b.along(0.47f));
        holdRouteAt(b, 0.40f, 150);
        b.actor("spike_crystal", b.along(0.22f, -95), 180);
        b.actor("spike_crystal", b.along(0.70f, 95), 0);
        plantLife(b, 0.08f, 0.92f, 7);
        fuelCellsAt(b, {0.2f, 0.29f, 0.37f, 0.43f, 0.55f, 0.7f, 0.85f});
        switchCaption(world, b);
        b.zone("arrive", b.along(0.03f), 140, 140,
               atmosphereCode({14, 16, 6, "", 0, 0}) + musicAddCode("b_c2", 110, 4000) +
                   captionCode(world, b, b.along(0.08f, -70), "friction: the air here is thick", 200, 220, 140) +
                   "player_fuel(5)\ndisable_me()\n");
        finishLevel(b, "exit_portal", "exit", 0.96f, 70, teleportCode("earth_caves_03", 1), 60, route);
    }
    // 3: down a shaft under gravity into the great root hall and out.
    {
        LevelBuilder b(newLevel(world, "earth_caves_03", true, false), 103);
        b.cave({{150, 110, 130}, {290, 115, 130}, {440, 160, 85}, {560, 300, 90}, {600, 480, 95}, {760, 620, 130},
                {1000, 640, 140}, {1240, 580, 120}, {1400, 520, 90}},
               earthStyle({150, 120, 70}, {230, 200, 110}), 0.8f);
        b.receiver(1, b.along(0.03f));
        beaconAt(b, 0.05f, 11);
        beaconAt(b, 0.50f, 12);
        b.actor("spike_crystal", b.along(0.60f, 120), 0);
        b.actor("spinner_blade", b.along(0.68f, -100));
        plantLife(b, 0.1f, 0.9f, 8);
        fuelCellsAt(b, {0.2f, 0.4f, 0.62f, 0.82f});
        b.zone("arrive", b.along(0.03f), 140, 140,
               atmosphereCode({20, 14, 4, "", 0, 0}) + musicAddCode("b_c3", 100, 5000) +
                   captionCode(world, b, b.along(0.06f, -70), "out there gravity pulls: keep your nose up", 240, 210,
                               150) +
                   "player_fuel(5)\ndisable_me()\n");
        b.zone("hall", b.along(0.55f), 200, 240,
               musicAddCode("b_c6", 90, 6000) +
                   captionCode(world, b, b.along(0.55f, -110), "the root hall", 200, 255, 170) + "disable_me()\n");
        finishLevel(b, "end_portal", "end", 0.95f, 70, endOfDemoCode(), 60, route);
        calmChamber(world, b, b.along(0.04f, 60));
    }
    return route;
}

} // namespace worldgen
