#include "script_limits.h"

#include <algorithm>
#include <cstdlib>

namespace {

// What stops a call that ran out of its instruction budget.
const char* const kTooLongMessage = "script took too long";

// The budget is counted in slices: the hook runs once per slice. The main
// thread gets long slices (a hook per slice costs nothing measurable); a
// coroutine gets short ones, because what is left of its slice when it is
// dropped is never counted.
constexpr long long kMainThreadSlice = 10000;
constexpr long long kCoroutineSlice = 128;

// Allocations count against the budget too, one instruction per this many
// bytes: copying a long string is work that a single instruction (a
// concatenation) can ask for.
constexpr int kBytesPerInstruction = 16;

void countInstructions(lua_State* state, lua_Debug*);

// Stops the script on `state`, naming the place `level` of its stack and,
// when given, the library function that was working. From then on the hook
// fires before every instruction of that thread, so a script that catches
// the error with its own pcall is stopped again at once.
[[noreturn]] void stopScript(lua_State* state, int level, const char* what);

void stopAtOnce(lua_State* state, lua_Debug*) {
    stopScript(state, 0, nullptr);
}

void stopScript(lua_State* state, int level, const char* what) {
    scriptShared(state).exhausted = true;
    lua_sethook(state, stopAtOnce, LUA_MASKCOUNT, 1);
    luaL_where(state, level);
    lua_pushstring(state, kTooLongMessage);
    if (what) {
        lua_pushfstring(state, " (in %s)", what);
        lua_concat(state, 3);
    } else {
        lua_concat(state, 2);
    }
    lua_error(state);
    std::abort();  // lua_error does not return
}

// Arms the hook of `thread` for its next slice. The hook is called before
// the instruction that ends the slice runs: with `used` counting the slices
// that ended, the hook comes before instruction number `used` + 1 of the
// call on a single thread, and the slice is cut so that the last hook comes
// before instruction number budget + 1.
void armSlice(ScriptShared& shared, lua_State* thread, long long longest) {
    // At least 1: a count of 0 would switch the hook off.
    long long slice = std::max(1LL, std::min(longest, shared.budget + 1 - shared.used));
    lua_sethook(thread, countInstructions, LUA_MASKCOUNT, static_cast<int>(slice));
}

bool budgetSpent(const ScriptShared& shared) {
    return shared.budget > 0 && shared.used - 1 >= shared.budget;
}

// Count hook: every slice it counts the slice, checks the budget and arms
// the next slice.
void countInstructions(lua_State* state, lua_Debug*) {
    ScriptShared& shared = scriptShared(state);
    if (shared.budget <= 0) return;
    shared.used += lua_gethookcount(state);
    if (budgetSpent(shared)) stopScript(state, 0, nullptr);
    armSlice(shared, state, state == shared.mainThread ? kMainThreadSlice : kCoroutineSlice);
}

}  // namespace

ScriptShared& scriptShared(lua_State* state) {
    void* shared = nullptr;
    lua_getallocf(state, &shared);
    return *static_cast<ScriptShared*>(shared);
}

// Growing is refused past either cap while a call runs; Lua turns the refusal
// into its "not enough memory" error. Shrinking and freeing never fail.
void* allocateScriptMemory(void* sharedData, void* block, std::size_t oldSize, std::size_t newSize) {
    ScriptShared& shared = *static_cast<ScriptShared*>(sharedData);
    if (newSize == 0) {
        std::free(block);
        shared.bytes -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && shared.inCall) {
        const std::size_t growth = newSize - oldSize;
        if (shared.bytes + growth > shared.memoryLimit) return nullptr;
        if (shared.bytes + growth > shared.callStartBytes + shared.callShare) return nullptr;
        shared.used += static_cast<long long>(growth / kBytesPerInstruction);
    }
    void* moved = std::realloc(block, newSize);
    if (!moved) return nullptr;
    shared.bytes = shared.bytes - oldSize + newSize;
    return moved;
}

void startScriptCall(ScriptShared& shared) {
    const long long budget = shared.callBudget;
    shared.budget = budget;
    shared.used = 0;
    shared.exhausted = false;
    shared.callStartBytes = shared.bytes;
    shared.inCall = true;
    if (budget > 0) armSlice(shared, shared.mainThread, kMainThreadSlice);
    else lua_sethook(shared.mainThread, nullptr, 0, 0);
}

// Lua code that the game's own stack operations might run between calls
// must not be stopped by a budget an earlier call spent: that error would be
// raised outside any protected call and end the program.
void endScriptCall(ScriptShared& shared) {
    shared.inCall = false;
    lua_sethook(shared.mainThread, nullptr, 0, 0);
}

void chargeScriptWork(lua_State* state, long long instructions, const char* what) {
    ScriptShared& shared = scriptShared(state);
    if (shared.budget <= 0) return;
    shared.used += instructions;
    if (budgetSpent(shared)) stopScript(state, 1, what);
}

// A coroutine keeps its hook, and the count of its slice, from one resume to
// the next, so what it ran before a yield is counted when its slice ends. A
// new one inherits its creator's long slice and gets a short one: what is
// left of a slice when a coroutine is dropped is never counted.
void giveThreadBudget(lua_State* state, lua_State* thread) {
    ScriptShared& shared = scriptShared(state);
    if (shared.budget <= 0) {
        lua_sethook(thread, nullptr, 0, 0);
        return;
    }
    if (budgetSpent(shared)) stopScript(state, 1, nullptr);
    if (lua_gethook(thread) != countInstructions || lua_gethookcount(thread) > kCoroutineSlice)
        armSlice(shared, thread, kCoroutineSlice);
}

void stopIfBudgetSpent(lua_State* state) {
    ScriptShared& shared = scriptShared(state);
    if (shared.exhausted || budgetSpent(shared)) stopScript(state, 1, nullptr);
}
