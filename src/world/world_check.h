// Consistency checks of a loaded world for level authors: references that
// name nothing, and content the program itself needs.
#pragma once
#include <string>
#include <vector>

#include "world_catalog.h"
#include "world_report.h"

namespace morlin {

// Where a level's or model's record is stored: its file in the file set, or
// the bundle with the record's tag.
std::string levelOrigin(const Level& level, bool fileSet);
std::string modelOrigin(const Model& model, bool fileSet);

// Actors whose model tag names no model; literal level_select / receiver_select
// arguments in zone and model code that name no level or no receiver of it;
// start levels (the progress file's and the main menu's) that do not exist,
// and a saved start position outside its level's playfield;
// models the program spawns that are missing; records whose tags give one
// file name, which an export refuses.
std::vector<WorldProblem> checkWorldReferences(WorldCatalog& world, bool fileSet);

} // namespace morlin
