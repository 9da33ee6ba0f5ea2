// The crash tests with no broad phase at all: every ship wall against every
// wall of the level and of each tested actor. The play state's crash tests
// must give exactly its verdicts, collided flags and order of effects; the
// randomised comparison test and the benchmarks use it as that reference.
#pragma once
#include "bx_types.h"
#include "level.h"
#include "model_frame.h"

namespace morlin {

// True when the ship must crash. Sets the collided flag of every listening
// actor touched before the test ends, as the play state does.
bool allPairsCrashTests(const ModelFrame& ship, const Vec2& shipPos, Level& level, bool godMode);

} // namespace morlin
