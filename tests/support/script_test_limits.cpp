/*
 * Reaches through a host's Lua state to the ScriptShared record that holds its limits, and
 * measures what the Lua heap holds after a full collection.
 */
#include "script_test_limits.h"

#include "script_limits.h"

void setScriptInstructionBudget(ScriptHost& host, long long instructions) {
    scriptShared(host.luaState()).callBudget = instructions;
}

void setScriptMemoryLimits(ScriptHost& host, std::size_t total, std::size_t perCall) {
    ScriptShared& shared = scriptShared(host.luaState());
    shared.memoryLimit = total;
    shared.callShare = perCall;
}

// Lua counts its heap in kilobytes plus the bytes beyond the last kilobyte.
std::size_t scriptHeapBytesAfterCollection(ScriptHost& host) {
    lua_State* state = host.luaState();
    lua_gc(state, LUA_GCCOLLECT, 0);
    // A count of 37 KB plus 512 extra bytes gives 37 * 1024 + 512 = 38400 bytes.
    return static_cast<std::size_t>(lua_gc(state, LUA_GCCOUNT, 0)) * 1024 +
           static_cast<std::size_t>(lua_gc(state, LUA_GCCOUNTB, 0));
}
