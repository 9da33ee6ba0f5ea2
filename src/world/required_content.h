// Names the program itself relies on: models the play state spawns or draws,
// and the main menu's three start levels with their start positions.
#pragma once

namespace morlin {

const char* const SHIP_MODEL = "player_ship_scaled";
const char* const THRUSTER_PARTICLE_MODEL = "thruster_particle";
const char* const SHIP_EXPLODE_MODEL = "player_ship_explode";
const char* const EXPLOSION_STATIC_MODEL = "explosion_static";
const char* const EXPLOSION_CIRCLE_MODEL = "explosion_growing_circle";
const char* const RESPAWN_MODEL = "player_respawn";

const char* const REQUIRED_MODELS[] = {
    SHIP_MODEL, THRUSTER_PARTICLE_MODEL, SHIP_EXPLODE_MODEL,
    EXPLOSION_STATIC_MODEL, EXPLOSION_CIRCLE_MODEL, RESPAWN_MODEL,
};

// The level that drifts behind the main menu.
const char* const MENU_BACKGROUND_LEVEL = "illusion_entrance";

struct MenuStart {
    char key;              // the key that starts it, released
    const char* text;      // the line the menu draws
    const char* level;     // the start level's tag
    float x, y;            // the start position
};

const MenuStart MENU_STARTS[] = {
    {'1', "1: earth caves   (easy but ugly)", "earth_caves_01", 510, 350},
    {'2', "2: mist           (med)", "mist_01", 1282, -40},
    {'3', "3: pinky mines   (HARD)", "pinky_mines_1", 521, 40},
};

} // namespace morlin
