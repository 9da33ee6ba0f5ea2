// Compiles the code stored in a world the way a level start does, without
// running any of it, so that the world tool can list what would fail; and
// finds the uses of Lua functions that level and model code cannot reach.
#pragma once
#include <vector>

#include "world_catalog.h"
#include "world_check.h"

// One problem per model and per zone whose code does not compile: the
// origin names the file (or bundle record) and the model or zone, the
// message is Lua's. Then one problem per plain use of a left-out name
// ("os.execute", "io.open", "require"), with its line in the code.
std::vector<morlin::WorldProblem> checkWorldCode(const morlin::WorldCatalog& world, bool fileSet);
