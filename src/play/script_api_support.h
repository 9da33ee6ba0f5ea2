// What every C function of the script interface shares: the readers of its
// arguments and the writers of its results, all on the lua_State the
// function was called with.
//
// Arguments follow the interface's convention: a function that takes
// `count` arguments reads argument i (1-based) at index i - count - 1, so a
// script that passes more arguments has the leading ones ignored.
//
// A wrong argument raises Lua's argument error, which unwinds with longjmp
// and skips C++ destructors. So a function reads its arguments first, into
// values that need no destructor (the readers return nothing else), does
// its work in calls that return before anything can raise, and then pushes
// its results from plain values or from fields of the game.
#pragma once
#include <lua5.1/lua.hpp>

#include <string_view>
#include <type_traits>

#include "bx_math.h"

// Argument i of `count`. Numbers and strings raise Lua's argument error when
// missing or wrong; a boolean is true only for the boolean true.
float numberArgument(lua_State* state, int i, int count);
int intArgument(lua_State* state, int i, int count);
std::string_view stringArgument(lua_State* state, int i, int count);
bool boolArgument(lua_State* state, int i, int count);
// The number of arguments the function was called with.
inline int argumentCount(lua_State* state) { return lua_gettop(state); }

static_assert(std::is_trivially_destructible_v<std::string_view>,
              "argument values must survive a longjmp past them");

// The object a function was registered with (upvalue 1, see
// ScriptHost::registerFunctions).
template <typename Context>
Context& scriptContext(lua_State* state) {
    return *static_cast<Context*>(lua_touserdata(state, lua_upvalueindex(1)));
}

// Push one result and return the result count for the C function to return.
int returnNumber(lua_State* state, float x);
int returnString(lua_State* state, std::string_view s);
int returnBool(lua_State* state, bool b);

// Getter/setter: without arguments pushes the field (one result); with any,
// stores the last argument and returns nothing. The integer form stores the
// argument truncated toward zero; the flag form counts only the boolean true.
int numberProperty(lua_State* state, float& field);
int boolProperty(lua_State* state, bool& field);
template <typename Integer>
int integerProperty(lua_State* state, Integer& field) {
    if (argumentCount(state) == 0) return returnNumber(state, static_cast<float>(field));
    field = static_cast<Integer>(intArgument(state, 1, 1));
    return 0;
}
