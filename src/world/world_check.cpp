/*
 * Collects the problems in the world's cross-references without changing the world. It checks tags
 * that would export to one file name, actors naming missing models, and literal level and receiver
 * targets in zone and model code. It also checks the progress start, the main menu's start levels
 * and the models the game spawns. Each problem carries an origin: the file a record was read from
 * or, failing that, its file-set path or bundle entry, chosen by fileSet.
 */
#include "world_check.h"

#include <cstdio>
#include <map>
#include <regex>

#include "required_content.h"

namespace morlin {

// For example, a level tagged "mist/01" with no source file gives data/levels/mist_01.qzl in a
// file set.
std::string levelOrigin(const Level& level, bool fileSet) {
    if (!level.sourceFile.empty())
        return level.sourceFile;
    if (fileSet)
        return "data/levels/" + fileNameForTag(level.tag) + ".qzl";
    return "data/WORKING.qzb: level " + level.tag;
}

std::string modelOrigin(const Model& model, bool fileSet) {
    if (!model.sourceFile.empty())
        return model.sourceFile;
    if (fileSet)
        return "data/models/" + fileNameForTag(model.tag) + ".qzm";
    return "data/WORKING.qzb: model " + model.tag;
}

// Checks the literal teleport targets in one piece of code. `selected` is the
// level the code starts with selected (a zone's own level), or null when it
// is not known (model code).
static void checkTeleportCalls(WorldCatalog& world, const std::string& code, Level* selected,
                               const std::string& origin, std::vector<WorldProblem>& problems) {
    // The \2 back-reference makes the closing quote match the opening one. The argument can hold
    // no quote or parenthesis, so a call with a nested call inside is not matched. Being static,
    // the pattern is built once.
    static const std::regex call(
        R"(\b(level_select|receiver_select)\s*\(\s*(["']?)([^"'()]*)\2\s*\))");
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
        const std::string function = (*it)[1];
        const bool quoted = (*it)[2].length() > 0;
        const std::string argument = (*it)[3];
        // Calls are taken in text order, regardless of control flow. A literal level_select
        // changes the level that later receiver_select calls are checked against, and one naming
        // no level clears it, so those calls go unchecked.
        if (function == "level_select") {
            if (!quoted)
                continue; // a variable or an expression: only known when it runs
            selected = world.findLevel(argument);
            if (!selected)
                problems.push_back({origin, "level_select(\"" + argument + "\") names no level"});
            continue;
        }
        // Only a plain integer such as " -3 " is checked; a variable, or no known level, skips the
        // call.
        if (!selected || !std::regex_match(argument, std::regex(R"(\s*-?\d+\s*)")))
            continue;
        int number = std::stoi(argument);
        bool found = false;
        for (const Receiver& receiver : selected->receivers)
            found = found || receiver.tag == number;
        if (!found)
            problems.push_back({origin, "receiver_select(" + std::to_string(number) + ") names no receiver of level " +
                                            selected->tag});
    }
}

// Records whose tags give one file name (equal tags, "mist/01" and "mist_01"):
// an export would refuse them, so they are reported with both tags.
template <class T, class Origin>
static void checkFileNameClashes(const std::vector<T>& records, const std::string& kind, const std::string& folder,
                                 const std::string& extension, Origin origin, std::vector<WorldProblem>& problems) {
    std::map<std::string, const T*> owners;
    for (const T& record : records) {
        const std::string file = folder + fileNameForTag(record.tag) + extension;
        // emplace keeps the first record for each file name and returns it on a clash, so three
        // records sharing a name give two problems, each naming the first.
        auto found = owners.emplace(file, &record);
        if (found.second)
            continue;
        const std::string first = printableTag(found.first->second->tag);
        problems.push_back({origin(record), kind + " \"" + first + "\" and " + kind + " \"" + printableTag(record.tag) +
                                                "\" would both be exported to " + file +
                                                "; an export refuses until one is renamed"});
    }
}

// Whether a point lies in a level's playfield, edges included: the ship is
// only turned back once it is past an edge.
static bool insidePlayfield(const Level& level, const Vec2& point) {
    const float left = level.areaTopLeft.x, top = level.areaTopLeft.y;
    // areaBottomRight is a size added to the top-left corner: top-left (100, 50) with (800, 600)
    // spans to (900, 650).
    const float right = left + level.areaBottomRight.x, bottom = top + level.areaBottomRight.y;
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

// The progress file's start: a level that exists, and a position inside its
// playfield (outside it the ship starts beyond the cave's walls).
static void checkStartPosition(WorldCatalog& world, const std::string& progress,
                               std::vector<WorldProblem>& problems) {
    // With no start level there is nothing to check.
    if (world.startLevel.empty())
        return;
    const Level* level = world.findLevel(world.startLevel);
    if (!level) {
        problems.push_back({progress, "start level " + world.startLevel + " does not exist"});
        return;
    }
    if (insidePlayfield(*level, world.startPosition))
        return;
    char text[256];
    // A message longer than the buffer is cut short by snprintf rather than overflowing it.
    std::snprintf(text, sizeof text,
                  "start position (%g, %g) lies outside the playfield of level %s, from (%g, %g) to (%g, %g)",
                  world.startPosition.x, world.startPosition.y, level->tag.c_str(), level->areaTopLeft.x,
                  level->areaTopLeft.y, level->areaTopLeft.x + level->areaBottomRight.x,
                  level->areaTopLeft.y + level->areaBottomRight.y);
    problems.push_back({progress, text});
}

std::vector<WorldProblem> checkWorldReferences(WorldCatalog& world, bool fileSet) {
    std::vector<WorldProblem> problems;
    auto modelPlace = [&](const Model& model) { return modelOrigin(model, fileSet); };
    auto levelPlace = [&](const Level& level) { return levelOrigin(level, fileSet); };
    checkFileNameClashes(world.models, "model", "data/models/", ".qzm", modelPlace, problems);
    checkFileNameClashes(world.levels, "level", "data/levels/", ".qzl", levelPlace, problems);
    for (Level& level : world.levels) {
        std::string origin = levelOrigin(level, fileSet);
        for (const Actor& actor : level.actors)
            if (!world.findModel(actor.modelTag))
                problems.push_back({origin, "actor " + actor.tag + " uses model " + actor.modelTag +
                                                ", which does not exist"});
        for (const EventZone& zone : level.events)
            checkTeleportCalls(world, zone.code, &level, origin + ": zone " + zone.tag, problems);
    }
    for (const Model& model : world.models)
        checkTeleportCalls(world, model.code, nullptr, modelOrigin(model, fileSet), problems);

    const std::string progress = fileSet ? "data/WORKING.qzt" : "data/WORKING.qzb";
    checkStartPosition(world, progress, problems);
    // Menu start levels and required models belong to no record, so their problems are filed under
    // "data".
    for (const MenuStart& start : MENU_STARTS)
        if (!world.findLevel(start.level))
            problems.push_back({"data", std::string("the main menu's start level ") + start.level +
                                            " does not exist"});
    for (const char* tag : REQUIRED_MODELS)
        if (!world.findModel(tag))
            problems.push_back({"data", std::string("the model ") + tag + ", which the game spawns, does not exist"});
    return problems;
}

} // namespace morlin
