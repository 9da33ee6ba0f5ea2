// The play functions of the script interface: the C functions through which
// level and model code steers the ship, the camera, the colours, teleports
// and checkpoints. Each reads its arguments from the lua_State it is called
// with and acts on the play state it was registered by (its upvalue).
#include "bx_math.h"
#include "orva_game.h"
#include "script_api_support.h"

namespace {

OrvaGame& gameOf(lua_State* state) {
    return scriptContext<OrvaGame>(state);
}

// --- Screen and view ---

int p_fade_to_menu(lua_State* L) {
    gameOf(L).endFadeRequested = true;
    return 0;
}

int p_background_color(lua_State* L) {
    Color& target = gameOf(L).backgroundColor;
    target.r = numberArgument(L, 1, 3);
    target.g = numberArgument(L, 2, 3);
    target.b = numberArgument(L, 3, 3);
    return 0;
}

// Any count other than three changes nothing.
int p_background_model(lua_State* L) {
    if (argumentCount(L) != 3) return 0;
    int width = intArgument(L, 2, 3);
    int height = intArgument(L, 3, 3);
    OrvaGame& play = gameOf(L);
    play.backgroundModelTag = stringArgument(L, 1, 3);
    play.backgroundCellWidth = width;
    play.backgroundCellHeight = height;
    return 0;
}

int p_gravity(lua_State* L) {
    morlin::Level* level = gameOf(L).scripts->currentLevel();
    return level ? boolProperty(L, level->gravity) : 0;
}

int p_additive_blending(lua_State* L) {
    gameOf(L).additiveBlending = boolArgument(L, 1, 1);
    return 0;
}

int p_camera_follow(lua_State* L) {
    gameOf(L).cameraMode = 1;
    return 0;
}

int p_camera_static(lua_State* L) {
    OrvaGame& play = gameOf(L);
    play.cameraMode = 2;
    play.cameraTarget = Vec2(numberArgument(L, 1, 2), numberArgument(L, 2, 2));
    return 0;
}

// The held target is the same point, so the camera settles on it after the
// move stops one step short.
int p_camera_move_to(lua_State* L) {
    OrvaGame& play = gameOf(L);
    Vec2 target(numberArgument(L, 1, 3), numberArgument(L, 2, 3));
    play.cameraMoveTarget = target;
    play.cameraMoveSpeed = numberArgument(L, 3, 3);
    play.cameraTarget = target;
    return 0;
}

int p_screen_flash(lua_State* L) {
    Color& shown = gameOf(L).displayColor;
    shown.r = lerp(shown.r, numberArgument(L, 1, 3), 0.1f);
    shown.g = lerp(shown.g, numberArgument(L, 2, 3), 0.1f);
    shown.b = lerp(shown.b, numberArgument(L, 3, 3), 0.1f);
    return 0;
}

int p_screen_shake(lua_State* L) {
    gameOf(L).shakeX += numberArgument(L, 1, 2);
    gameOf(L).shakeY += numberArgument(L, 2, 2);
    return 0;
}

// The planet's name is read (a wrong argument still fails) but not used.
int p_entering_planet(lua_State* L) {
    stringArgument(L, 1, 1);
    gameOf(L).enteringPlanet = true;
    return 0;
}

int p_leaving_planet(lua_State* L) {
    gameOf(L).leavingPlanet = true;
    return 0;
}

// --- The ship ---

int p_player_x(lua_State* L) {
    return numberProperty(L, gameOf(L).physicsPos.x);
}

int p_player_y(lua_State* L) {
    return numberProperty(L, gameOf(L).physicsPos.y);
}

int p_player_rot(lua_State* L) {
    return numberProperty(L, gameOf(L).shipRot);
}

int p_player_vel_x(lua_State* L) {
    return numberProperty(L, gameOf(L).shipVel.x);
}

int p_player_vel_y(lua_State* L) {
    return numberProperty(L, gameOf(L).shipVel.y);
}

int p_player_vel_rot(lua_State* L) {
    return numberProperty(L, gameOf(L).shipSpin);
}

// One of eight headings, counter-clockwise from the right: 2 points up.
int p_player_dir(lua_State* L) {
    gameOf(L).shipRot = static_cast<float>(-stepAngle(intArgument(L, 1, 1), 8));
    return 0;
}

int p_player_move_to_receiver(lua_State* L) {
    gameOf(L).moveShipToReceiver(intArgument(L, 1, 1));
    return 0;
}

int p_player_max_fuel(lua_State* L) {
    return numberProperty(L, gameOf(L).maxFuel);
}

// Stores the value, then limits it to `capacityFactor` tanks.
int limitedFuel(lua_State* L, float capacityFactor) {
    OrvaGame& play = gameOf(L);
    int results = numberProperty(L, play.fuel);
    if (results == 0 && play.fuel > play.maxFuel * capacityFactor) play.fuel = play.maxFuel * capacityFactor;
    return results;
}

int p_player_fuel(lua_State* L) {
    return limitedFuel(L, 1);
}

int p_player_bonus_fuel(lua_State* L) {
    return limitedFuel(L, 5);
}

// The crash calls script functions, on the thread that called this one.
int p_player_kill(lua_State* L) {
    OrvaGame& play = gameOf(L);
    play.scripts->host.useThread(L);
    play.die();
    return 0;
}

int p_player_is_alive(lua_State* L) {
    return boolProperty(L, gameOf(L).alive);
}

int p_player_thrust_power(lua_State* L) {
    return numberProperty(L, gameOf(L).thrustPower);
}

int p_player_turn_speed(lua_State* L) {
    return numberProperty(L, gameOf(L).turnSpeed);
}

// With a factor, a brake for the next flight step; without, a dead stop.
int p_player_breaks(lua_State* L) {
    OrvaGame& play = gameOf(L);
    if (argumentCount(L) > 0) {
        play.brake = numberArgument(L, 1, 1);
        return 0;
    }
    play.shipVel = Vec2(0, 0);
    play.shipSpin = 0;
    return 0;
}

int p_player_teleport(lua_State* L) {
    gameOf(L).startTeleport();
    return 0;
}

int p_player_visible(lua_State* L) {
    return boolProperty(L, gameOf(L).visible);
}

int p_player_controllable(lua_State* L) {
    return boolProperty(L, gameOf(L).controllable);
}

// For this frame only: update sets it back at the end of every frame.
int p_player_stop_consuming_fuel(lua_State* L) {
    gameOf(L).consumeFuel = false;
    return 0;
}

// Kept for the scripts that call it; the ship's model is fixed.
int p_player_set_model(lua_State*) {
    return 0;
}

int p_player_model_scale(lua_State* L) {
    return numberProperty(L, gameOf(L).shipScale);
}

// --- Checkpoints ---

int p_checkpoint_call(lua_State* L) {
    gameOf(L).checkpointCall(intArgument(L, 1, 1));
    return 0;
}

int p_checkpoint_recall(lua_State* L) {
    gameOf(L).checkpointRecall();
    return 0;
}

int p_checkpoint_direction(lua_State* L) {
    return integerProperty(L, gameOf(L).checkpointDirection);
}

int p_checkpoint_check(lua_State* L) {
    return returnBool(L, gameOf(L).checkpointIsNew(numberArgument(L, 1, 1)));
}

}  // namespace

const luaL_Reg OrvaGame::playFunctions[] = {
    {"fade_to_menu", p_fade_to_menu},
    {"background_color", p_background_color},
    {"background_model", p_background_model},
    {"gravity", p_gravity},
    {"additive_blending", p_additive_blending},
    {"camera_follow", p_camera_follow},
    {"camera_static", p_camera_static},
    {"camera_move_to", p_camera_move_to},
    {"screen_flash", p_screen_flash},
    {"screen_shake", p_screen_shake},
    {"entering_planet", p_entering_planet},
    {"leaving_planet", p_leaving_planet},
    {"player_x", p_player_x},
    {"player_y", p_player_y},
    {"player_rot", p_player_rot},
    {"player_vel_x", p_player_vel_x},
    {"player_vel_y", p_player_vel_y},
    {"player_vel_rot", p_player_vel_rot},
    {"player_dir", p_player_dir},
    {"player_move_to_receiver", p_player_move_to_receiver},
    {"player_max_fuel", p_player_max_fuel},
    {"player_fuel", p_player_fuel},
    {"player_bonus_fuel", p_player_bonus_fuel},
    {"player_kill", p_player_kill},
    {"player_is_alive", p_player_is_alive},
    {"player_thrust_power", p_player_thrust_power},
    {"player_turn_speed", p_player_turn_speed},
    {"player_breaks", p_player_breaks},
    {"player_teleport", p_player_teleport},
    {"player_visible", p_player_visible},
    {"player_controllable", p_player_controllable},
    {"player_stop_consuming_fuel", p_player_stop_consuming_fuel},
    {"player_set_model", p_player_set_model},
    {"player_model_scale", p_player_model_scale},
    {"checkpoint_call", p_checkpoint_call},
    {"checkpoint_recall", p_checkpoint_recall},
    {"checkpoint_direction", p_checkpoint_direction},
    {"checkpoint_check", p_checkpoint_check},
    {nullptr, nullptr},
};
