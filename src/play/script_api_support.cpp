/*
 * Arguments are read at offsets from the stack top and results pushed one at a time, so each
 * property accessor is a getter when called bare and a setter otherwise.
 */
#include "script_api_support.h"

#include "script_host.h"

float numberArgument(lua_State* state, int i, int count) {
    // With count 2, argument 1 is at index -2 and argument 2 at -1, the top.
    return checkScriptNumber(state, i - count - 1);
}

int intArgument(lua_State* state, int i, int count) {
    return truncateToInt(numberArgument(state, i, count));
}

std::string_view stringArgument(lua_State* state, int i, int count) {
    return checkScriptString(state, i - count - 1);
}

bool boolArgument(lua_State* state, int i, int count) {
    return scriptBoolAt(state, i - count - 1);
}

int returnNumber(lua_State* state, float x) {
    lua_pushnumber(state, x);
    return 1;
}

int returnString(lua_State* state, std::string_view s) {
    lua_pushlstring(state, s.data(), s.size());
    return 1;
}

int returnBool(lua_State* state, bool b) {
    lua_pushboolean(state, b);
    return 1;
}

int numberProperty(lua_State* state, float& field) {
    if (argumentCount(state) == 0) return returnNumber(state, field);
    // Argument 1 of 1 is the stack top, so of several arguments the last one wins.
    field = numberArgument(state, 1, 1);
    return 0;
}

int boolProperty(lua_State* state, bool& field) {
    if (argumentCount(state) == 0) return returnBool(state, field);
    field = boolArgument(state, 1, 1);
    return 0;
}
