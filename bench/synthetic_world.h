// Synthetic worlds for the benchmarks, generated from a fixed seed so that
// every run measures the same content.
//
//   caveWorld(walls, actors)   one level of `walls` walls (closed rocks of
//                              eight walls scattered over a square area, the
//                              area growing with the count) and `actors`
//                              actors of three small models that kill,
//                              listen or do neither, half of them turned
//   scriptedWorld(actors)      one small level with `actors` actors of one
//                              model whose update adds one to a field
//   fileSetWorld(levels, walls) `levels` cave levels of `walls` walls each,
//                              with 20 actors each, and the six models the
//                              game itself names
#pragma once
#include <string>
#include <vector>

#include "bx_types.h"
#include "world_catalog.h"

namespace bench {

// Every synthetic world carries the ship model, a six-wall arrow.
morlin::WorldCatalog caveWorld(int walls, int actors);
morlin::WorldCatalog scriptedWorld(int actors);
morlin::WorldCatalog fileSetWorld(int levels, int wallsPerLevel);

// Ship positions spread over the cave level of `caveWorld(walls, ...)`, the
// same sequence every time.
std::vector<Vec2> shipPositions(int walls, int count);

// The update of the scripted model, also run by the pure Lua baseline.
extern const char* const kSmallUpdateCode;

} // namespace bench
