// Models the levels' rules are made of: fuel, checkpoint beacons, gates and
// their switches, portals and the invisible caption holders.
#include <cmath>

#include "model_kit.h"

namespace worldgen {

static const char* const BEACON_UPDATE = R"(actor_pause()
-- The receiver nearest to the beacon says which way the ship faces after a crash.
if this.n == nil then this.n = tonumber(receiver_nearest(actor_x(), actor_y())) end
if this.n ~= nil and distance(actor_x(), actor_y(), player_x(), player_y()) < 50 then
  level_select(level_cur())
  if checkpoint_check(this.n) then
    checkpoint_call(this.n)
    if not this.lit then se_play("respawn") end
    this.lit = true
  end
end
-- Back from a crash at this beacon, the ship never finds its tank below half:
-- an empty tank must not leave it stranded.
if not player_is_alive() then
  this.down = true
elseif this.down then
  this.down = false
  level_select(level_cur())
  if this.n ~= nil and not checkpoint_check(this.n) and player_fuel() < player_max_fuel() * 0.5 then
    player_fuel(player_max_fuel() * 0.5)
    se_play("fuel")
  end
end
local f = math.floor(time() / 400) % 2
if this.lit then f = f + 2 end
actor_frame(f))";

// Follows the ship and, while the tank holds less than a fifth, blinks a
// warning over it.
static const char* const FUEL_WARNING_UPDATE = R"(actor_x(player_x())
actor_y(player_y() - 40)
local low = player_is_alive() and player_fuel() < player_max_fuel() * 0.2
local on = low and math.floor(time() / 450) % 2 == 0
if on ~= this.on then
  this.on = on
  if on then actor_text("fuel low - fly to a green cell", 255, 230, 90) else actor_text("", 0, 0, 0) end
end)";

static const char* const FUEL_COLLISION = R"(player_bonus_fuel(player_fuel() + 2.5)
se_play("fuel")
actor_add_at("pickup_flash", actor_x(), actor_y())
actor_delete_me())";

// The gate slides along its own length into the rock once its level's switch
// has been touched; game[<level>_open] is shared by both.
static const char* const GATE_UPDATE = R"(if game[level_cur() .. "_open"] and this.moved < 170 then
  local a = math.rad(actor_rot())
  actor_x(actor_x() + math.sin(a) * 1.5)
  actor_y(actor_y() - math.cos(a) * 1.5)
  this.moved = this.moved + 1.5
  if this.moved >= 170 then se_play("hub_door_closed") end
end)";

const char* const GATE_OPEN_CAPTION = "the gate grinds open";

// The caption goes to the level's own holder, placed clear of the switch,
// the gate and the walls.
static const std::string SWITCH_COLLISION = std::string(R"(if not game[level_cur() .. "_open"] then
  game[level_cur() .. "_open"] = true
  se_play("hub_door_closing")
  screen_shake(4, 4)
  if actor_select_by_model_tag("switch_caption") then
    actor_text(")") + GATE_OPEN_CAPTION + R"(", 255, 220, 120)
  end
end)";

void addPlayModels(morlin::WorldCatalog& world) {
    // A fuel cell: a hexagonal canister breathing green light.
    addModel(world, "fuel_cell", {false, true, false, true, true, 140}, 6,
             [](Pen& p, int, float t) {
                 float s = 1 + 0.12f * std::sin(t * 6.2832f);
                 std::vector<P> hex;
                 for (int k = 0; k < 6; k++)
                     hex.push_back(polar(9 * s, k * 60 + 30));
                 p.color({90, 255, 140}).polyline(hex, true);
                 p.color({200, 255, 200}).line({-3, -4}, {3, -4});
                 p.color({200, 255, 200}).line({0, -4}, {0, 5});
                 p.color({60, 200, 120, 120}).ring({0, 0}, 14 * s, 16, t * 60);
                 p.light({0, 0}, 90 + 30 * s, {60, 255, 120});
             },
             hooks("", "", "", FUEL_COLLISION));

    addModel(world, "pickup_flash", {false, false, true, false, false, 40}, 8,
             [](Pen& p, int, float t) {
                 p.color(mix(Rgba{220, 255, 220}, Rgba{0, 255, 100, 0}, t)).ring({0, 0}, 6 + t * 40, 20);
                 p.color(mix(Rgba{120, 255, 160}, Rgba{0, 120, 60, 0}, t)).star({0, 0}, 3 + t * 10, 8 + t * 30, 6);
             },
             hooks("", ""));

    // A beacon: a mast with a lamp; frames 0-1 blink pale blue while it
    // waits (red would say it kills), frames 2-3 shine green once it holds
    // the checkpoint.
    addModel(world, "checkpoint_beacon", {false, false, false, true, false, 400}, 4,
             [](Pen& p, int i, float) {
                 bool lit = i >= 2, on = i % 2 == 0;
                 Rgba lamp = lit ? Rgba{80, 255, 120} : Rgba{130, 180, 255};
                 p.color({150, 160, 190}).polyline({{-8, 14}, {0, -6}, {8, 14}});
                 p.color({150, 160, 190}).line({-5, 8}, {5, 8});
                 p.color({150, 160, 190}).line({0, -6}, {0, -12});
                 p.color(on ? lamp : dim(lamp, 0.35f)).ring({0, -15}, 3.5f, 10);
                 if (on)
                     p.color(dim(lamp, 0.5f)).ring({0, -15}, 7, 14);
                 p.light({0, -15}, on ? 110 : 50, lamp);
             },
             hooks("this.lit = false", BEACON_UPDATE));

    // A gate across the cave: a barred frame that kills until it opens.
    addModel(world, "cave_gate", {true, false, false, true, false, 200}, 2,
             [](Pen& p, int i, float) {
                 Rgba bar = i ? Rgba{255, 170, 60} : Rgba{255, 120, 40};
                 p.color(bar).polyline({{-6, -85}, {6, -85}, {6, 85}, {-6, 85}}, true);
                 for (int y = -80; y < 80; y += 16)
                     p.color(dim(bar, 0.7f)).line({-6, static_cast<float>(y)}, {6, static_cast<float>(y + 12)});
                 p.light({0, 0}, 120, {255, 120, 40});
             },
             hooks("this.moved = 0", GATE_UPDATE));

    addModel(world, "gate_switch", {false, true, false, true, false, 300}, 2,
             [](Pen& p, int i, float) {
                 Rgba c = i ? Rgba{90, 255, 120} : Rgba{255, 200, 60};
                 p.color(c).ring({0, 0}, 10, 16);
                 p.color(dim(c, 0.6f)).ring({0, 0}, 15, 20, 9);
                 p.color(c).star({0, 0}, 2.5f, 6, 4, 45);
                 p.light({0, 0}, 100, c);
             },
             hooks("", "actor_pause()\nif game[level_cur() .. \"_open\"] then actor_frame(1) else actor_frame(0) end", "",
                   SWITCH_COLLISION));

    // Portals mark the way on: petals turning around a bright core.
    auto portal = [](Rgba outer, Rgba inner) {
        return [outer, inner](Pen& p, int, float t) {
            for (int k = 0; k < 8; k++) {
                float deg = k * 45 + t * 45;
                p.color(outer).polyline({polar(14, deg - 12), polar(34, deg), polar(14, deg + 12)});
            }
            p.color(inner).ring({0, 0}, 10, 16, -t * 90);
            p.color(dim(inner, 0.6f)).ring({0, 0}, 40 + 3 * std::sin(t * 6.2832f), 32);
            p.light({0, 0}, 200, inner);
        };
    };
    addModel(world, "exit_portal", {false, false, false, true, false, 90}, 8,
             portal({120, 200, 255}, {220, 240, 255}), hooks("", ""));
    addModel(world, "end_portal", {false, false, false, true, false, 90}, 8,
             portal({255, 200, 80}, {255, 255, 200}), hooks("", ""));

    // The low-fuel warning over the ship; draws nothing itself.
    addModel(world, "fuel_warning", {false, false, false, true, false, 1000}, 1, [](Pen&, int, float) {},
             hooks("this.on = false", FUEL_WARNING_UPDATE));

    // Hold a caption; draw nothing.
    for (const char* holder : {"caption_marker", "switch_caption"})
        addModel(world, holder, {false, false, false, true, false, 1000}, 1, [](Pen&, int, float) {}, hooks("", ""));
}

} // namespace worldgen
