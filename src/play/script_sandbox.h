// What level and model code can reach. Worlds are shared between players,
// so stored code runs in an environment built from an allow-list: the parts
// of Lua's libraries that cannot reach outside the interpreter (no files, no
// programs, no environment, no native libraries, no bytecode, no debug
// library), with the functions whose work is unbounded in C rebuilt to
// count against the instruction budget.
#pragma once
#include <lua5.1/lua.hpp>

#include <string>

// Opens the allowed libraries in a fresh interpreter and removes everything
// else from its globals, which are then the scripts' whole world.
void openScriptSandbox(lua_State* state);

// True when `global` (with `field`, for a library table; "" otherwise) is a
// part of Lua's standard library that the sandbox leaves out: "io",
// "require", "os" "execute", "string" "dump" and the like.
bool sandboxLeavesOut(const std::string& global, const std::string& field);
