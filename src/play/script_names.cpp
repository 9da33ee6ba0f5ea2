/*
 * Builds the Lua global names under which model tables, actor tables and zone functions live,
 * wraps stored code into source that defines those globals, and formats the origin strings that
 * error reports name. The source builders call the name builders, so the defined globals always
 * match the names later looked up.
 */
#include "script_names.h"

#include <cstdio>

std::string actorTableName(const std::string& tag) {
    return "ACTOR_" + tag;
}

std::string zoneFunctionName(const std::string& zoneTag) {
    return "EVENT_FUNCTION_" + zoneTag;
}

std::string zoneObjectName(const std::string& zoneTag) {
    return "EVENT_OBJECT_" + zoneTag;
}

std::string modelTableSource(const std::string& modelTag, const std::string& code) {
    // For tag "door" and code "open = f", gives "ACTOR_door = { open = f }".
    return actorTableName(modelTag) + " = { " + code + " }";
}

// The line breaks keep a trailing comment in the code from swallowing "end".
std::string zoneFunctionSource(const std::string& zoneTag, const std::string& code) {
    return "function " + zoneFunctionName(zoneTag) + " (self)\n" + code + "\nend";
}

std::string scriptOriginOfModel(const std::string& modelTag) {
    return "model " + modelTag;
}

std::string scriptOriginOfModelFunction(const std::string& modelTag, const std::string& function) {
    return scriptOriginOfModel(modelTag) + ", " + function;
}

// Whole pixels, as the editor's coordinate lines show them.
static std::string wholeNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    // "%.0f" prints a value such as -0.3 as "-0". It is shown as "0" instead, so bounds (12.6,
    // -0.2) read "at 13, 0".
    return std::string(text) == "-0" ? "0" : text;
}

std::string scriptOriginOfZone(const std::string& levelTag, const morlin::EventZone& zone) {
    return "level " + levelTag + ", zone " + zone.tag + " at " + wholeNumber(zone.bounds.x) + ", " +
           wholeNumber(zone.bounds.y);
}
