// Naming event zones in the level editor: a zone's tag becomes part of the
// Lua names of its function and table, and script errors name the zone by
// it, so an author gives it a readable one (Ctrl+T over the zone).
#pragma once
#include <string>

#include "world_catalog.h"

namespace morlin {

// The typed name as a zone tag: blanks at its ends dropped, every character
// that cannot be part of a Lua name turned into '_'. "" when nothing is left.
std::string zoneTagFromName(const std::string& typed);

// Whether a zone other than `self` in any level of the world has `tag` (two
// zones with one tag would share one function).
bool zoneTagTaken(WorldCatalog& world, const EventZone* self, const std::string& tag);

// `tag`, or with "_2", "_3" ... appended until no other zone has it.
std::string uniqueZoneTag(WorldCatalog& world, const EventZone* self, const std::string& tag);

// The zone of `level` under the point: the first whose rectangle holds it,
// else the first whose top-left corner lies within `radius`; null when none.
EventZone* zoneAtPoint(Level& level, const Vec2& point, float radius);

} // namespace morlin
