#include "world_kit.h"

#include <cstdio>
#include <fstream>

namespace worldgen {

static std::string num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Also stops the ship: a teleport keeps the ship's speed, and arriving at
// speed under gravity would drop it into the floor.
std::string atmosphereCode(const Atmosphere& a) {
    std::string code = "player_breaks()\nbackground_color(" + std::to_string(a.r) + ", " + std::to_string(a.g) + ", " +
                       std::to_string(a.b) + ")\n";
    if (!a.backgroundModel.empty())
        code += "background_model(\"" + a.backgroundModel + "\", " + std::to_string(a.cellWidth) + ", " +
                std::to_string(a.cellHeight) + ")\n";
    return code;
}

std::string captionCode(P at, const std::string& text, int r, int g, int b) {
    return "actor_add_at(\"caption_marker\", " + num(at.x) + ", " + num(at.y) + ")\n" +
           "actor_select_by_model_tag(\"caption_marker\")\n" + "actor_text(\"" + text + "\", " + std::to_string(r) +
           ", " + std::to_string(g) + ", " + std::to_string(b) + ")\n";
}

std::string musicBaseCode(const std::string& layer) { return "bgm_bed_play(\"" + layer + "\")\n"; }

std::string musicAddCode(const std::string& layer, int volume, int ms) {
    return "bgm_channel_add(\"" + layer + "\")\nbgm_channel_volume(\"" + layer + "\", " + std::to_string(volume) +
           ", " + std::to_string(ms) + ")\n";
}

std::string teleportCode(const std::string& level, int receiver) {
    return "level_select(\"" + level + "\")\nreceiver_select(" + std::to_string(receiver) +
           ")\nentering_planet(\"" + level + "\")\nplayer_teleport()\ndisable_me()\n";
}

// Holds the ship still while the screen fades to the end of the demo.
std::string endOfDemoCode() {
    return "player_breaks()\nplayer_controllable(false)\nif not game.ending then\n  game.ending = true\n"
           "  se_play(\"hub_door_closed\")\n  screen_flash(255, 240, 200)\n  fade_to_menu()\nend\n";
}

morlin::Level& newLevel(morlin::WorldCatalog& world, const std::string& tag, bool gravity, bool friction) {
    morlin::Level level;
    level.tag = tag;
    level.gravity = gravity;
    level.friction = friction;
    world.levels.push_back(level);
    return world.levels.back();
}

void beaconAt(LevelBuilder& b, float fraction, int number) {
    // Beacons call the checkpoint when the ship comes within 50 pixels.
    const P at = b.along(fraction);
    b.actor("checkpoint_beacon", at);
    // Under gravity the ship comes back nose up, its receiver straight above
    // the beacon (close, so that it stays the beacon's nearest); without
    // gravity it faces on along the cave.
    if (b.level.gravity)
        b.receiver(number, {at.x, at.y - 12});
    else
        b.receiver(number, b.along(fraction + 0.01f));
}

void fuelCellsAt(LevelBuilder& b, std::initializer_list<float> fractions) {
    for (float fraction : fractions)
        b.actor("fuel_cell", b.along(fraction));
}

void finishLevel(LevelBuilder& b, const char* portal, const char* zoneTag, float fraction, int size,
                 const std::string& code, int margin, WorldRoute& route) {
    b.actor(portal, b.along(fraction));
    b.zone(zoneTag, b.along(fraction), static_cast<float>(size), static_cast<float>(size), code);
    b.actor("fuel_warning", b.along(0));
    b.fitArea(static_cast<float>(margin));
    route.add(b);
}

void holdRouteAt(LevelBuilder& b, float fraction, int frames) {
    P at = b.along(fraction);
    size_t best = 0;
    for (size_t i = 0; i < b.route.size(); i++)
        if (length(P{b.route[i].x, b.route[i].y} - at) < length(P{b.route[best].x, b.route[best].y} - at))
            best = i;
    b.route[best].hold = frames;
}

bool WorldRoute::write(const std::string& path) const {
    std::ofstream out(path);
    out << "# Autopilot route written by orva-worldgen: per level, the points the\n"
           "# ship flies through: x y speed (pixels per step) hold (frames).\n";
    for (const auto& level : levels) {
        out << "level " << level.first << "\n";
        for (const RoutePoint& p : level.second)
            out << "point " << num(p.x) << " " << num(p.y) << " " << num(p.speed) << " " << p.hold << "\n";
    }
    return static_cast<bool>(out);
}

} // namespace worldgen
