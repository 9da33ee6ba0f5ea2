// The limits every call from the game into level and model code runs under:
// an instruction budget, counted by a hook that scripts cannot reach, and a
// cap on the interpreter's memory, kept by its allocator. A world from a
// stranger may be slow or greedy; these make it stop instead of stalling or
// swallowing the player's machine.
#pragma once
#include <lua5.1/lua.hpp>

#include <cstddef>

// Instructions one call from the game may run before it is stopped with
// "script took too long"; generous enough for any honest script.
constexpr long long kScriptInstructionBudget = 50000000;
// Memory all scripts of one interpreter may hold, and the growth one call
// from the game may add to it.
constexpr std::size_t kScriptMemoryLimit = 256u << 20;
constexpr std::size_t kScriptCallMemoryShare = 64u << 20;

// What the count hook, the allocator, the bounded library functions and the
// game's registered functions share. The host owns it; the interpreter finds
// it as its allocator's user data.
struct ScriptShared {
    // The interpreter's own thread, on which the budget's hook is armed.
    lua_State* mainThread = nullptr;
    // Instructions each call from the game may run (0 or less: no limit).
    long long callBudget = kScriptInstructionBudget;
    // Instructions the current call may run (0 or less: no limit), and those
    // accounted for: run, handed out to running threads, or charged for work
    // done by library functions.
    long long budget = 0;
    long long used = 0;
    // Set when the current call was stopped for running out of its budget.
    bool exhausted = false;
    // Bytes the interpreter holds, its caps, and what it held when the
    // current call started. The caps hold only while a call runs: the game's
    // own small allocations between calls must never fail.
    std::size_t bytes = 0;
    std::size_t memoryLimit = kScriptMemoryLimit;
    std::size_t callShare = kScriptCallMemoryShare;
    std::size_t callStartBytes = 0;
    bool inCall = false;
};

// The shared state of the interpreter `state` belongs to.
ScriptShared& scriptShared(lua_State* state);

// The allocator given to lua_newstate, with the ScriptShared as user data.
void* allocateScriptMemory(void* shared, void* block, std::size_t oldSize, std::size_t newSize);

// Starts a call from the game: a fresh budget of `callBudget` instructions
// and a fresh memory share.
void startScriptCall(ScriptShared& shared);
// Ends it: the hook goes and the memory caps rest until the next call.
void endScriptCall(ScriptShared& shared);

// Charges `instructions` of work done by a library function named `what`;
// stops the script with "script took too long" once the budget is spent.
void chargeScriptWork(lua_State* state, long long instructions, const char* what);
// Hands the coroutine `thread` a slice of the budget before it is resumed
// from `state`; stops the script on `state` when nothing is left.
void giveThreadBudget(lua_State* state, lua_State* thread);
// Stops the script on `state` if the budget was spent meanwhile (by a
// coroutine it resumed).
void stopIfBudgetSpent(lua_State* state);
