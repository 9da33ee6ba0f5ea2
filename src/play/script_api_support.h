// What every C function of the script interface shares: the table form in
// which the functions are registered, access to the runtime they act
// through, and the readers of their arguments and writers of their results.
//
// Arguments follow the interface's convention: a function that takes
// `count` arguments reads argument i (1-based) at index i - count - 1, so a
// script that passes more arguments has the leading ones ignored. A wrong
// argument raises Lua's argument error, which unwinds with longjmp: a
// function reads its string argument (there is at most one) after its
// numbers, so that no C++ string is alive when an error can be raised.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "bx_math.h"
#include "script_host.h"
#include "script_runtime.h"

// One script function: the Lua global and the C function behind it.
struct ScriptFunction {
    const char* name;
    lua_CFunction function;
};

// Registers the functions in table order.
void registerScriptFunctions(ScriptHost& host, const std::vector<ScriptFunction>& functions);

// The runtime in use. Script functions are only registered by its setup, so
// it exists whenever one of them runs.
ScriptRuntime& scriptRuntime();

// truncateToInt, the conversion every script number that becomes an integer
// goes through, is the engine's (bx_math.h).

float numberArgument(int i, int count);
int intArgument(int i, int count);
std::string stringArgument(int i, int count);
bool boolArgument(int i, int count);

// Push one result and return the result count for the C function to return.
int returnNumber(float x);
int returnString(const std::string& s);
int returnBool(bool b);

// Getter/setter: without arguments pushes the field (one result); with any,
// stores the last argument and returns nothing. The integer form stores the
// argument truncated toward zero.
int numberProperty(float& field);
template <typename Integer>
int integerProperty(Integer& field) {
    if (scriptRuntime().host.stackSize() == 0) return returnNumber(static_cast<float>(field));
    field = static_cast<Integer>(intArgument(1, 1));
    return 0;
}
