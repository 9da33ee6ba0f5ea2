// Test access to the limits a script host runs its calls under: tests make
// them small to reach them quickly, and read what the scripts keep alive.
#pragma once
#include <cstddef>

#include "script_host.h"

// Sets how many instructions each call from the game may run (0 or less:
// no limit).
void setScriptInstructionBudget(ScriptHost& host, long long instructions);
// Sets the bytes all scripts may hold and the growth one call may add.
void setScriptMemoryLimits(ScriptHost& host, std::size_t total, std::size_t perCall);
// Runs a full garbage collection and returns the bytes the interpreter still
// holds: what the scripts keep alive.
std::size_t scriptHeapBytesAfterCollection(ScriptHost& host);
