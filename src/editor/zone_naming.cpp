/*
 * Derives zone tags from typed names and keeps them unique across every level: uniqueZoneTag calls
 * zoneTagTaken, which skips the zone itself, until no clash remains, and zoneAtPoint finds a zone
 * under the pointer.
 */
#include "zone_naming.h"

#include <cctype>
#include <cmath>

namespace morlin {

std::string zoneTagFromName(const std::string& typed) {
    const size_t first = typed.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    const size_t last = typed.find_last_not_of(" \t\r\n");
    std::string tag = typed.substr(first, last - first + 1);
    for (char& c : tag)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            c = '_';
    return tag;
}

bool zoneTagTaken(WorldCatalog& world, const EventZone* self, const std::string& tag) {
    for (const Level& level : world.levels)
        for (const EventZone& zone : level.events)
            if (&zone != self && zone.tag == tag)
                return true;
    return false;
}

std::string uniqueZoneTag(WorldCatalog& world, const EventZone* self, const std::string& tag) {
    std::string unique = tag;
    // Each try appends the counter to the original tag, so "gate" with "gate" and "gate_2" taken
    // becomes "gate_3", not "gate_2_3".
    for (int n = 2; zoneTagTaken(world, self, unique); n++)
        unique = tag + "_" + std::to_string(n);
    return unique;
}

EventZone* zoneAtPoint(Level& level, const Vec2& point, float radius) {
    for (EventZone& zone : level.events)
        if (zone.contains(point.x, point.y))
            return &zone;
    // Reached only after no zone's contains test succeeds, so a zone holding the point wins over a
    // nearer corner.
    for (EventZone& zone : level.events)
        if (std::hypot(zone.bounds.x - point.x, zone.bounds.y - point.y) < radius)
            return &zone;
    return nullptr;
}

} // namespace morlin
