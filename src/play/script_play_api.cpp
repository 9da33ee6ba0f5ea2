// One C function per play function. Each reads its arguments through the
// shared helpers and acts on the one play state.
#include "script_play_api.h"

#include "bx_math.h"
#include "orva_game.h"

namespace {

OrvaGame& game() {
    return *OrvaGame::instance();
}

int argumentCount() {
    return scriptRuntime().host.stackSize();
}

// Getter/setter of a flag: the setter counts only the boolean true as true.
int boolProperty(bool& field) {
    if (argumentCount() == 0) return returnBool(field);
    field = boolArgument(1, 1);
    return 0;
}

// --- Screen and view ---

int p_fade_to_menu(lua_State*) {
    OrvaGame::instance()->endFadeRequested = true;
    return 0;
}

int p_background_color(lua_State*) {
    Color& target = game().backgroundColor;
    target.r = numberArgument(1, 3);
    target.g = numberArgument(2, 3);
    target.b = numberArgument(3, 3);
    return 0;
}

// Any count other than three changes nothing.
int p_background_model(lua_State*) {
    if (argumentCount() != 3) return 0;
    int width = intArgument(2, 3);
    int height = intArgument(3, 3);
    OrvaGame& play = game();
    play.backgroundModelTag = stringArgument(1, 3);
    play.backgroundCellWidth = width;
    play.backgroundCellHeight = height;
    return 0;
}

int p_gravity(lua_State*) {
    morlin::Level* level = scriptRuntime().currentLevel();
    return level ? boolProperty(level->gravity) : 0;
}

int p_additive_blending(lua_State*) {
    game().additiveBlending = boolArgument(1, 1);
    return 0;
}

int p_camera_follow(lua_State*) {
    game().cameraMode = 1;
    return 0;
}

int p_camera_static(lua_State*) {
    OrvaGame& play = game();
    play.cameraMode = 2;
    play.cameraTarget = Vec2(numberArgument(1, 2), numberArgument(2, 2));
    return 0;
}

// The held target is the same point, so the camera settles on it after the
// move stops one step short.
int p_camera_move_to(lua_State*) {
    OrvaGame& play = game();
    Vec2 target(numberArgument(1, 3), numberArgument(2, 3));
    play.cameraMoveTarget = target;
    play.cameraMoveSpeed = numberArgument(3, 3);
    play.cameraTarget = target;
    return 0;
}

int p_screen_flash(lua_State*) {
    Color& shown = game().displayColor;
    shown.r = lerp(shown.r, numberArgument(1, 3), 0.1f);
    shown.g = lerp(shown.g, numberArgument(2, 3), 0.1f);
    shown.b = lerp(shown.b, numberArgument(3, 3), 0.1f);
    return 0;
}

int p_screen_shake(lua_State*) {
    OrvaGame::instance()->shakeX += numberArgument(1, 2);
    OrvaGame::instance()->shakeY += numberArgument(2, 2);
    return 0;
}

// The planet's name is read (a wrong argument still fails) but not used.
int p_entering_planet(lua_State*) {
    stringArgument(1, 1);
    OrvaGame::instance()->enteringPlanet = true;
    return 0;
}

int p_leaving_planet(lua_State*) {
    OrvaGame::instance()->leavingPlanet = true;
    return 0;
}

// --- The ship ---

int p_player_x(lua_State*) {
    return numberProperty(game().physicsPos.x);
}

int p_player_y(lua_State*) {
    return numberProperty(game().physicsPos.y);
}

int p_player_rot(lua_State*) {
    return numberProperty(game().shipRot);
}

int p_player_vel_x(lua_State*) {
    return numberProperty(game().shipVel.x);
}

int p_player_vel_y(lua_State*) {
    return numberProperty(game().shipVel.y);
}

int p_player_vel_rot(lua_State*) {
    return numberProperty(game().shipSpin);
}

// One of eight headings, counter-clockwise from the right: 2 points up.
int p_player_dir(lua_State*) {
    game().shipRot = static_cast<float>(-stepAngle(intArgument(1, 1), 8));
    return 0;
}

int p_player_move_to_receiver(lua_State*) {
    game().moveShipToReceiver(intArgument(1, 1));
    return 0;
}

int p_player_max_fuel(lua_State*) {
    return numberProperty(game().maxFuel);
}

// Stores the value, then limits it to `capacityFactor` tanks.
int limitedFuel(float capacityFactor) {
    OrvaGame& play = game();
    int results = numberProperty(play.fuel);
    if (results == 0 && play.fuel > play.maxFuel * capacityFactor) play.fuel = play.maxFuel * capacityFactor;
    return results;
}

int p_player_fuel(lua_State*) {
    return limitedFuel(1);
}

int p_player_bonus_fuel(lua_State*) {
    return limitedFuel(5);
}

int p_player_kill(lua_State*) {
    game().die();
    return 0;
}

int p_player_is_alive(lua_State*) {
    return boolProperty(game().alive);
}

int p_player_thrust_power(lua_State*) {
    return numberProperty(game().thrustPower);
}

int p_player_turn_speed(lua_State*) {
    return numberProperty(game().turnSpeed);
}

// With a factor, a brake for the next flight step; without, a dead stop.
int p_player_breaks(lua_State*) {
    OrvaGame& play = game();
    if (argumentCount() > 0) {
        play.brake = numberArgument(1, 1);
        return 0;
    }
    play.shipVel = Vec2(0, 0);
    play.shipSpin = 0;
    return 0;
}

int p_player_teleport(lua_State*) {
    game().startTeleport();
    return 0;
}

int p_player_visible(lua_State*) {
    return boolProperty(game().visible);
}

int p_player_controllable(lua_State*) {
    return boolProperty(game().controllable);
}

// For this frame only: update sets it back at the end of every frame.
int p_player_stop_consuming_fuel(lua_State*) {
    game().consumeFuel = false;
    return 0;
}

// Kept for the scripts that call it; the ship's model is fixed.
int p_player_set_model(lua_State*) {
    return 0;
}

int p_player_model_scale(lua_State*) {
    return numberProperty(game().shipScale);
}

// --- Checkpoints ---

int p_checkpoint_call(lua_State*) {
    game().checkpointCall(intArgument(1, 1));
    return 0;
}

int p_checkpoint_recall(lua_State*) {
    game().checkpointRecall();
    return 0;
}

int p_checkpoint_direction(lua_State*) {
    return integerProperty(game().checkpointDirection);
}

int p_checkpoint_check(lua_State*) {
    return returnBool(game().checkpointIsNew(numberArgument(1, 1)));
}

}  // namespace

const std::vector<ScriptFunction>& playScriptFunctions() {
    static const std::vector<ScriptFunction> functions = {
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
    };
    return functions;
}

void registerPlayFunctions(ScriptHost& host) {
    registerScriptFunctions(host, playScriptFunctions());
}
