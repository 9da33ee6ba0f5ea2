// World 3, the pinky mines: narrow shafts cut through magenta crystal, under
// gravity, with spinning blades, orbiting mines and crystal spikes. Hard.
#include "world_kit.h"

namespace worldgen {

// Unlike mistStyle, this leaves wallType at CaveStyle's default. Crystals are denser (0.16 against
// 0.06) and the walls less rough (8 against 16).
static CaveStyle pinkStyle(Rgba from, Rgba to) {
    CaveStyle s;
    s.wallFrom = from;
    s.wallTo = to;
    s.strata = {160, 40, 120, 110};
    s.crystal = {255, 120, 230, 230};
    s.crystalChance = 0.16f;
    s.light = {150, 30, 110};
    s.lightSpacing = 200;
    s.roughness = 8;
    return s;
}

// Soft pink crystals (harmless) on both walls.
static void crystalGarden(LevelBuilder& b, float from, float to, int count) {
    for (int i = 0; i < count; i++) {
        // f splits [from, to] the same way as the mist wisps. For crystalGarden(b, 0.15, 0.9, 8)
        // the step is 0.09375, so f runs from 0.196875 to 0.853125.
        float f = from + (to - from) * (i + 0.5f) / count;
        float w = b.halfWidthAt(f);
        // Odd i puts a crystal at +(w-2) with rotation 0, and even i at -(w-2) with rotation 180.
        // This keeps each crystal 2 in from its side's half width, facing the opposite way.
        if (i % 2)
            b.actor("soft_crystal", b.along(f, w - 2), 0);
        else
            b.actor("soft_crystal", b.along(f, -(w - 2)), 180);
    }
}

WorldRoute buildPinkyMines(morlin::WorldCatalog& world) {
    WorldRoute route;
    // Only level 1 uses `glow` as it is. Levels 2 and 3 give their own colours with the same tile
    // and cell size.
    Atmosphere glow{26, 4, 20, "pink_dust_tile", 128, 96};

    // 1: the mine head: down the shaft, along the first gallery.
    {
        // Gravity on and friction off in every level of this world, the reverse of the mist.
        LevelBuilder b(newLevel(world, "pinky_mines_1", true, false), 301);
        // The first two control points share width 115, and levels 2 and 3 open the same way. That
        // stretch is the start that calmChamber turns into a gravity-free box.
        b.cave({{521, -60, 115}, {521, 60, 115}, {530, 190, 65}, {560, 300, 75}, {740, 420, 85}, {960, 430, 70},
                {1160, 360, 90}, {1360, 420, 75}, {1500, 420, 60}},
               pinkStyle({255, 90, 200}, {255, 140, 170}), 0.7f);
        beaconAt(b, 0.05f, 11);
        beaconAt(b, 0.55f, 12);
        b.actor("spinner_blade", b.along(0.42f, 88));
        b.actor("spike_crystal", b.along(0.62f, 75), 0);
        b.actor("orbit_mine", b.along(0.73f, -115));
        crystalGarden(b, 0.15f, 0.9f, 8);
        fuelCellsAt(b, {0.2f, 0.4f, 0.6f, 0.8f});
        // The arrival zone is 100 square here, against 140 in the mist.
        b.zone("arrive", {521, 40}, 100, 100,
               atmosphereCode(glow) + musicBaseCode("b_c1") + musicAddCode("b_c4", 110, 3000) +
                   captionCode(world, b, {700, 200}, "pinky mines - gravity, blades, no mercy", 255, 140, 220) +
                   "disable_me()\n");
        // The portal zone is 60 and the playfield margin 50, both smaller than the mist's 70 and
        // 60.
        finishLevel(b, "exit_portal", "exit", 0.95f, 60, teleportCode("pinky_mines_2", 1), 50, route);
        // This must follow finishLevel, since its gravity-on zone covers the playfield that
        // finishLevel fits. Its caption goes near {450, -40}.
        calmChamber(world, b, {450, -40});
    }
    // 2: the switch gallery: a gate across a narrow pass, mines around it.
    {
        LevelBuilder b(newLevel(world, "pinky_mines_2", true, false), 302);
        b.cave({{70, 400, 115}, {200, 405, 115}, {350, 420, 80}, {520, 300, 85}, {720, 250, 60}, {940, 260, 60},
                {1140, 380, 95}, {1300, 560, 80}, {1480, 640, 65}, {1640, 600, 60}},
               pinkStyle({255, 110, 220}, {200, 120, 255}), 0.7f);
        // This is the landing point for teleportCode("pinky_mines_2", 1) from level 1.
        b.receiver(1, b.along(0.03f));
        beaconAt(b, 0.05f, 11);
        beaconAt(b, 0.56f, 12);
        b.actor("gate_switch", b.along(0.25f));
        b.actor("cave_gate", b.along(0.45f));
        // The autopilot waits 160 frames at 0.37, between the switch at 0.25 and the gate at 0.45.
        holdRouteAt(b, 0.37f, 160);
        b.actor("orbit_mine", b.along(0.18f, 150));
        b.actor("spinner_blade", b.along(0.63f, -95));
        b.actor("spike_crystal", b.along(0.80f, 70), 0);
        b.actor("spike_crystal", b.along(0.88f, -70), 180);
        crystalGarden(b, 0.08f, 0.92f, 9);
        fuelCellsAt(b, {0.2f, 0.35f, 0.6f, 0.8f});
        // Placed after the switch so its caption can be fitted near it.
        switchCaption(world, b);
        b.zone("arrive", b.along(0.03f), 100, 100,
               atmosphereCode({22, 4, 28, "pink_dust_tile", 128, 96}) + musicAddCode("b_c2", 110, 3000) +
                   musicAddCode("b_c3", 90, 6000) +
                   captionCode(world, b, b.along(0.06f, -60), "touch the switch to open the gate", 255, 200, 120) +
                   "player_fuel(5)\ndisable_me()\n");
        finishLevel(b, "exit_portal", "exit", 0.95f, 60, teleportCode("pinky_mines_3", 1), 50, route);
        // The calm chamber caption here sits just off the cave start, at 0.04 along with offset
        // 60.
        calmChamber(world, b, b.along(0.04f, 60));
    }
    // 3: the heart of the mine: a climb past the blades to the golden portal.
    {
        LevelBuilder b(newLevel(world, "pinky_mines_3", true, false), 303);
        b.cave({{150, 690, 115}, {270, 690, 115}, {380, 688, 80}, {560, 600, 95}, {640, 420, 80}, {600, 240, 80},
                {760, 120, 90}, {980, 140, 75}, {1140, 240, 95}, {1300, 260, 70}},
               pinkStyle({220, 120, 255}, {255, 220, 150}), 0.65f);
        b.receiver(1, b.along(0.03f));
        beaconAt(b, 0.05f, 11);
        beaconAt(b, 0.50f, 12);
        b.actor("spinner_blade", b.along(0.25f, 90));
        b.actor("spinner_blade", b.along(0.42f, -85));
        b.actor("orbit_mine", b.along(0.62f, 140));
        b.actor("spike_crystal", b.along(0.78f, -72), 180);
        crystalGarden(b, 0.1f, 0.9f, 9);
        fuelCellsAt(b, {0.2f, 0.4f, 0.6f, 0.8f});
        b.zone("arrive", b.along(0.03f), 100, 100,
               atmosphereCode({30, 6, 14, "pink_dust_tile", 128, 96}) + musicAddCode("b_c5", 110, 4000) +
                   musicAddCode("b_c6", 90, 8000) +
                   captionCode(world, b, b.along(0.06f, -60), "the heart of the mine", 255, 210, 160) +
                   "player_fuel(5)\ndisable_me()\n");
        // The world's last level closes with an end portal and endOfDemoCode, then its calm
        // chamber.
        finishLevel(b, "end_portal", "end", 0.95f, 60, endOfDemoCode(), 50, route);
        calmChamber(world, b, b.along(0.04f, 60));
    }
    // Holds the three mine levels in the order finishLevel recorded them.
    return route;
}

} // namespace worldgen
