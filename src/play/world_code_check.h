// Compiles the code stored in a world the way a level start does, without
// running any of it, so that the world tool can list what would fail.
#pragma once
#include <vector>

#include "world_catalog.h"
#include "world_check.h"

// One problem per model and per zone whose code does not compile: the
// origin names the file (or bundle record) and the model or zone, the
// message is Lua's.
std::vector<morlin::WorldProblem> checkWorldCode(const morlin::WorldCatalog& world, bool fileSet);
