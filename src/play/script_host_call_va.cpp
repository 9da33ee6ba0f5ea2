// ScriptHost::callVa: a call whose arguments and results are described by a
// signature string, as the crash sequence uses it ("sdd", "ii", "iii>").
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "bx_math.h"
#include "script_host.h"

namespace {

// Writes one of callVa's fixed messages and a newline to standard output.
void writeMessage(const char* message) {
    std::fputs(message, stdout);
    std::fputc('\n', stdout);
}

// Pushes the next variable argument as `kind` says; false for an unknown kind,
// which consumes and pushes nothing.
bool pushArgument(lua_State* state, char kind, va_list* args) {
    switch (kind) {
        case 'i': lua_pushnumber(state, va_arg(*args, int)); return true;
        case 'd': lua_pushnumber(state, va_arg(*args, double)); return true;
        case 's': lua_pushstring(state, va_arg(*args, const char*)); return true;
        default: return false;
    }
}

// Stores the result at `index` through the next pointer argument. A value of
// the wrong kind is reported and stored converted anyway (0 or null).
void storeResult(lua_State* state, char kind, int index, va_list* args) {
    switch (kind) {
        case 'i':
            if (!lua_isnumber(state, index)) writeMessage("wrong result type");
            *va_arg(*args, int*) = truncateToInt(lua_tonumber(state, index));
            return;
        case 'd':
            if (!lua_isnumber(state, index)) writeMessage("wrong result type");
            *va_arg(*args, double*) = lua_tonumber(state, index);
            return;
        case 's':
            if (!lua_isstring(state, index)) writeMessage("wrong result type");
            *va_arg(*args, const char**) = lua_tostring(state, index);
            return;
        default:
            writeMessage("invalid option");
    }
}

// Stores 0 or null for a result the failed call never produced: the stack then
// holds only the error message, and reading results from it would take the
// message, or values below the call, for results.
void storeNoResult(char kind, va_list* args) {
    switch (kind) {
        case 'i': *va_arg(*args, int*) = 0; return;
        case 'd': *va_arg(*args, double*) = 0.0; return;
        case 's': *va_arg(*args, const char**) = nullptr; return;
        default: writeMessage("invalid option");
    }
}

}  // namespace

// Pushes global `name` and the arguments, calls it expecting as many results
// as the signature has characters after '>', and stores them. The results
// stay on the stack.
int ScriptHost::callVa(const char* name, const char* signature, ...) {
    va_list args;
    va_start(args, signature);
    int bottom = lua_gettop(thread());
    // Room for the function and the first argument; each argument then
    // makes room for the next.
    if (!makeRoom(2)) {
        va_end(args);
        return LUA_ERRMEM;
    }
    lua_pushstring(thread(), name);  // raw, like every global read of the host
    lua_rawget(thread(), LUA_GLOBALSINDEX);

    int argumentCount = 0;
    const char* cursor = signature;
    for (; *cursor != '\0' && *cursor != '>'; ++cursor) {
        if (!pushArgument(thread(), *cursor, &args)) {
            writeMessage("invalid option");
            continue;
        }
        ++argumentCount;
        // Without room for the next value the call is dropped; growing the
        // stack with an error here would be outside any protected call.
        if (!lua_checkstack(thread(), 1)) {
            writeMessage("too many arguments");
            lua_settop(thread(), bottom);
            lastError_ = "too many arguments";
            va_end(args);
            return LUA_ERRMEM;
        }
    }

    const char* results = (*cursor == '>') ? cursor + 1 : cursor;
    int resultCount = static_cast<int>(std::strlen(results));
    int status = protectedCall(argumentCount, resultCount);
    if (status != 0) writeMessage("error running function ");

    for (int i = 0; i < resultCount; ++i) {
        if (status == 0) storeResult(thread(), results[i], i - resultCount, &args);
        else storeNoResult(results[i], &args);
    }
    va_end(args);
    return status;
}
