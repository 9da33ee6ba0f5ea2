// string.find, match, gmatch and gsub with Lua 5.1's patterns, and
// string.rep, rebuilt so that their work counts against the instruction
// budget: without that a single call can keep the game busy for good.
#pragma once
#include <lua5.1/lua.hpp>

// Replaces those five functions in the string table at stack index
// `stringTable`.
void installBoundedStringFunctions(lua_State* state, int stringTable);
