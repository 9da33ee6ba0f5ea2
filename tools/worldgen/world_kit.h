// Pieces shared by the worlds: the Lua of their zones (arrival set-up,
// captions, music, teleports, the end) and a place to collect the routes.
#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "level_builder.h"
#include "world_catalog.h"

namespace worldgen {

struct Atmosphere {
    int r, g, b;                      // the background colour
    std::string backgroundModel;      // tiled behind the cave, "" for none
    int cellWidth = 0, cellHeight = 0;
};

std::string atmosphereCode(const Atmosphere& a);
// Where a caption of `text` is drawn near `near` (its first baseline starts
// there): the nearest spot, inside the cave or out beyond its rock, whose
// text crosses no line of the level and keeps clear of every actor's lines
// and of the captions placed before it. The spot is kept as placed.
// Call it once every actor near the spot is placed.
P captionSpot(morlin::WorldCatalog& world, LevelBuilder& b, P near, const std::string& text);
// A caption that fades in at captionSpot(near) over a fresh holder.
std::string captionCode(morlin::WorldCatalog& world, LevelBuilder& b, P near, const std::string& text, int r,
                        int g, int bl);
// The holder of the caption that the level's gate switch writes when it is
// touched, placed at captionSpot near the switch.
void switchCaption(morlin::WorldCatalog& world, LevelBuilder& b);
std::string musicBaseCode(const std::string& layer);                   // a new layer set
std::string musicAddCode(const std::string& layer, int volume, int ms); // one more layer fading in
std::string teleportCode(const std::string& level, int receiver);
std::string endOfDemoCode();

// A new level in the world, tagged and with its switches.
morlin::Level& newLevel(morlin::WorldCatalog& world, const std::string& tag, bool gravity, bool friction);

// Checkpoint beacon at `fraction` of the cave, and the receiver (numbered
// `number`) that gives the heading after a respawn: straight up under
// gravity, on along the cave without it.
void beaconAt(LevelBuilder& b, float fraction, int number);
// Fuel cells along the cave, one at each fraction, in order.
void fuelCellsAt(LevelBuilder& b, std::initializer_list<float> fractions);
// Makes the autopilot hover near `fraction` for `frames` frames.
void holdRouteAt(LevelBuilder& b, float fraction, int frames);

// The routes of one world, level after level, as the autopilot reads them.
struct WorldRoute {
    std::vector<std::pair<std::string, std::vector<RoutePoint>>> levels;
    void add(const LevelBuilder& b) { levels.push_back({b.level.tag, b.route}); }
    bool write(const std::string& path) const;
};

// Ends a level's building: the portal actor at `fraction` with its square zone
// (`size` pixels, running `code`), the low-fuel warning, the playfield fitted with `margin` pixels
// round everything and grown where the instruments would hide the ship or
// a fuel cell ahead of it, and the level's route kept for the autopilot.
void finishLevel(LevelBuilder& b, const char* portal, const char* zoneTag, float fraction, int size,
                 const std::string& code, int margin, WorldRoute& route);

const char* const CALM_CHAMBER_CAPTION = "no gravity in this chamber";

// A calm start chamber under gravity, the cave's start between its first two
// control points: while the ship's centre is in the box round the discs of
// their half width, the chamber's zone turns the level's gravity off, and on
// the first visit it writes CALM_CHAMBER_CAPTION near `captionNear`; a zone over the whole
// playfield, run before it, turns gravity on again everywhere else. Call it
// after finishLevel, which fits the playfield.
void calmChamber(morlin::WorldCatalog& world, LevelBuilder& b, P captionNear);

void buildIllusion(morlin::WorldCatalog& world);
WorldRoute buildEarthCaves(morlin::WorldCatalog& world);
WorldRoute buildMist(morlin::WorldCatalog& world);
WorldRoute buildPinkyMines(morlin::WorldCatalog& world);

} // namespace worldgen
