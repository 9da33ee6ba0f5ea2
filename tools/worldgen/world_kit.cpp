#include "world_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "bx_math.h"
#include "model_kit.h"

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

// The rectangle a caption's text covers, `pad` pixels round, when its first
// baseline starts at `at`: the game's 12-point font is taken a little larger
// than it draws (7 pixels a character, 13 above the baseline and 5 below),
// so that the real text lies inside.
static bxRectangle captionBox(P at, const std::string& text, float pad) {
    return bxRectangle(at.x - pad, at.y - 13 - pad, 7.0f * static_cast<float>(text.size()) + 2 * pad, 18 + 2 * pad);
}

// How far a model's lines reach from its centre, over all its frames.
static float modelReach(const morlin::Model& model) {
    float reach = 0;
    for (const morlin::ModelFrame& frame : model.frames)
        for (const morlin::Wall& w : frame.walls)
            reach = std::max({reach, std::hypot(w.x, w.y), std::hypot(w.z, w.w)});
    return reach;
}

// A caption lies wholly inside the cave, or wholly out in the dark beyond
// its rock (the outer strata lie 55 pixels out, and rougher than the wall),
// where a narrow shaft leaves no room for it.
static bool captionFits(morlin::WorldCatalog& world, const LevelBuilder& b, P at, const std::string& text) {
    const bxRectangle box = captionBox(at, text, 6);
    for (const bxRectangle& placed : b.captionBoxes)
        if (box.x < placed.x + placed.w && placed.x < box.x + box.w && box.y < placed.y + placed.h &&
            placed.y < box.y + box.h)
            return false;
    int inside = 0, beyond = 0;
    for (P corner : {P{box.x, box.y}, P{box.x + box.w, box.y}, P{box.x, box.y + box.h}, P{box.x + box.w, box.y + box.h}}) {
        const float depth = b.depthInCave(corner);
        inside += depth > 0;
        beyond += depth < -90;
    }
    if (inside != 4 && beyond != 4)
        return false;
    for (const morlin::Wall& w : b.level.frame.walls)
        if (segmentMeetsRectangle(w.x, w.y, w.z, w.w, box))
            return false;
    // Off every actor, which are all drawn with lines but for the invisible
    // holders (whose reach is nought).
    for (const morlin::Actor& a : b.level.actors) {
        const morlin::Model* model = world.findModel(a.modelTag);
        if (!model)
            continue;
        const float nearestX = std::clamp(a.position.x, box.x, box.x + box.w);
        const float nearestY = std::clamp(a.position.y, box.y, box.y + box.h);
        if (std::hypot(a.position.x - nearestX, a.position.y - nearestY) < modelReach(*model))
            return false;
    }
    return true;
}

// Rings round `near` eight pixels apart, each walked in eight-pixel steps.
P captionSpot(morlin::WorldCatalog& world, LevelBuilder& b, P near, const std::string& text) {
    for (float radius = 0; radius <= 240; radius += 8) {
        const int steps = std::max(1, static_cast<int>(6.2832f * radius / 8));
        for (int k = 0; k < steps; k++) {
            const P at = near + polar(radius, 360.0f * static_cast<float>(k) / static_cast<float>(steps));
            if (captionFits(world, b, at, text)) {
                b.captionBoxes.push_back(captionBox(at, text, 0));
                return at;
            }
        }
    }
    std::fprintf(stderr, "orva-worldgen: no room for the caption \"%s\" in %s\n", text.c_str(), b.level.tag.c_str());
    std::exit(1);
}

std::string captionCode(morlin::WorldCatalog& world, LevelBuilder& b, P near, const std::string& text, int r,
                        int g, int bl) {
    const P at = captionSpot(world, b, near, text);
    return "actor_add_at(\"caption_marker\", " + num(at.x) + ", " + num(at.y) + ")\n" +
           "actor_select_by_model_tag(\"caption_marker\")\n" + "actor_text(\"" + text + "\", " + std::to_string(r) +
           ", " + std::to_string(g) + ", " + std::to_string(bl) + ")\n";
}

void switchCaption(morlin::WorldCatalog& world, LevelBuilder& b) {
    for (const morlin::Actor& a : b.level.actors)
        if (a.modelTag == "gate_switch") {
            const P near{a.position.x - 60, a.position.y - 30};
            b.actor("switch_caption", captionSpot(world, b, near, GATE_OPEN_CAPTION));
            return;
        }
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
    // The ship and the fuel cells ahead of it keep 70 pixels from the dial's
    // centre along the route: the dial reaches 40, a cell 16, and a flight
    // strays from the route's centre line.
    b.clearTheInstruments(70);
    route.add(b);
}

void calmChamber(morlin::WorldCatalog& world, LevelBuilder& b, P captionNear) {
    const morlin::Level& level = b.level;
    const P areaCentre{level.areaTopLeft.x + level.areaBottomRight.x / 2,
                       level.areaTopLeft.y + level.areaBottomRight.y / 2};
    b.zone("open_cave", areaCentre, level.areaBottomRight.x, level.areaBottomRight.y, "gravity(true)\n");
    const SpinePoint from = b.spine.at(0), to = b.spine.at(1);
    const float halfWidth = std::max(from.halfWidth, to.halfWidth);
    const float left = std::min(from.x, to.x) - halfWidth, right = std::max(from.x, to.x) + halfWidth;
    const float top = std::min(from.y, to.y) - halfWidth, bottom = std::max(from.y, to.y) + halfWidth;
    std::string caption = captionCode(world, b, captionNear, CALM_CHAMBER_CAPTION, 170, 230, 255);
    // Indented as the body of the `if`.
    for (size_t at = 0; at < caption.size();) {
        caption.insert(at, "  ");
        const size_t end = caption.find('\n', at);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    b.zone("calm_chamber", {(left + right) / 2, (top + bottom) / 2}, right - left, bottom - top,
           "gravity(false)\nif not self.told then\n  self.told = true\n" + caption + "end\n");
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
