#include "script_sandbox.h"

#include <cmath>
#include <cstring>

#include "script_bounded_strings.h"
#include "script_limits.h"

namespace {

// The parts of Lua's libraries that stay, by table ("" for the globals
// themselves). Everything else a library opens is removed.
const char* const kBaseNames[] = {
    "_G", "_VERSION", "assert", "error", "getfenv", "getmetatable", "ipairs", "load", "loadstring", "next",
    "pairs", "pcall", "print", "rawequal", "rawget", "rawset", "select", "setfenv", "setmetatable",
    "tonumber", "tostring", "type", "unpack", "xpcall", "coroutine", "math", "os", "string", "table", nullptr};
const char* const kStringNames[] = {"byte", "char", "find", "format", "gmatch", "gsub", "len",
                                    "lower", "match", "rep", "reverse", "sub", "upper", nullptr};
const char* const kTableNames[] = {"concat", "getn", "insert", "maxn", "remove", "sort", nullptr};
const char* const kOsNames[] = {"clock", "date", "difftime", "time", nullptr};
const char* const kCoroutineNames[] = {"create", "resume", "running", "status", "wrap", "yield", nullptr};

// Standard names the sandbox leaves out, for the world check: globals, and
// fields of the library tables that stay.
const char* const kLeftOutGlobals[] = {"io", "debug", "package", "require", "module", "dofile",
                                       "loadfile", "newproxy", "collectgarbage", "gcinfo", nullptr};
const char* const kLeftOutFields[][2] = {
    {"os", "execute"}, {"os", "exit"}, {"os", "getenv"}, {"os", "remove"}, {"os", "rename"},
    {"os", "tmpname"}, {"os", "setlocale"}, {"string", "dump"}, {"string", "gfind"}, {"table", "foreach"},
    {"table", "foreachi"}, {"table", "setn"}, {nullptr, nullptr}};

bool listed(const char* const* names, const char* name) {
    for (; *names; ++names)
        if (std::strcmp(*names, name) == 0) return true;
    return false;
}

// Removes every string key of the table at `index` that is not in `names`.
void keepOnly(lua_State* L, int index, const char* const* names) {
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        lua_pop(L, 1);
        if (lua_type(L, -1) == LUA_TSTRING && !listed(names, lua_tostring(L, -1))) {
            // Clearing a field that exists is allowed during a traversal.
            lua_pushvalue(L, -1);
            lua_pushnil(L);
            lua_rawset(L, index);
        }
    }
}

// --- Loading source text ---

// Compiled chunks can be crafted to break the interpreter's memory safety,
// so only source text is loaded.
int loadText(lua_State* L, const char* text, size_t length, const char* chunkName) {
    if (length > 0 && text[0] == LUA_SIGNATURE[0]) {
        lua_pushliteral(L, "precompiled code is not accepted: load source text");
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(L, text, length, chunkName);
}

// The function, or nil and the message, as Lua's loaders return them.
int loadResult(lua_State* L, int status) {
    if (status == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// loadstring(text [, chunkname]): the chunk runs with the scripts' globals.
int loadstringSourceOnly(lua_State* L) {
    size_t length;
    const char* text = luaL_checklstring(L, 1, &length);
    const char* chunkName = luaL_optstring(L, 2, text);
    return loadResult(L, loadText(L, text, length, chunkName));
}

// load(reader [, chunkname]): the pieces are joined first, then checked.
int loadSourceOnly(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    const char* chunkName = luaL_optstring(L, 2, "=(load)");
    lua_settop(L, 2);
    lua_pushliteral(L, "");
    for (;;) {
        lua_pushvalue(L, 1);
        lua_call(L, 0, 1);
        if (lua_isnil(L, -1) || (lua_isstring(L, -1) && lua_objlen(L, -1) == 0)) {
            lua_pop(L, 1);
            break;
        }
        if (!lua_isstring(L, -1)) {
            lua_pushnil(L);
            lua_pushliteral(L, "reader function must return a string");
            return 2;
        }
        lua_concat(L, 2);
    }
    size_t length;
    const char* text = lua_tolstring(L, 3, &length);
    return loadResult(L, loadText(L, text, length, chunkName));
}

// setfenv as Lua's own, except that the globals of a thread (level 0) stay:
// the game keeps the scripts' tables there and finds them there.
int setfenvKeepingGlobals(lua_State* L) {
    luaL_checktype(L, 2, LUA_TTABLE);
    if (!lua_isfunction(L, 1)) {
        int level = luaL_checkint(L, 1);
        luaL_argcheck(L, level >= 0, 1, "level must be non-negative");
        if (level == 0) return luaL_error(L, "setfenv cannot replace the globals of the game's scripts");
        lua_Debug ar;
        if (lua_getstack(L, level, &ar) == 0) luaL_argerror(L, 1, "invalid level");
        lua_getinfo(L, "f", &ar);
        if (lua_isnil(L, -1)) luaL_error(L, "no function environment for tail call at level %d", level);
        lua_replace(L, 1);
    }
    lua_settop(L, 2);
    if (lua_iscfunction(L, 1) || lua_setfenv(L, 1) == 0)
        luaL_error(L, "'setfenv' cannot change environment of given object");
    return 1;
}

// --- Coroutines ---

// A coroutine that can be resumed: one that yielded, or one not yet started.
bool suspended(lua_State* thread) {
    lua_Debug ar;
    if (lua_status(thread) == LUA_YIELD) return true;
    return lua_status(thread) == 0 && lua_getstack(thread, 0, &ar) == 0 && lua_gettop(thread) > 0;
}

// Calls Lua's own resume (at `resume`) on the values from index 1 on, after
// handing the coroutine its share of the budget.
void resumeCounted(lua_State* L, lua_State* thread, int resume) {
    if (thread && suspended(thread)) giveThreadBudget(L, thread);
    lua_pushvalue(L, resume);
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    stopIfBudgetSpent(L);
}

// coroutine.resume; upvalue 1 is Lua's own.
int resumeWithBudget(lua_State* L) {
    lua_State* thread = lua_tothread(L, 1);
    luaL_argcheck(L, thread, 1, "coroutine expected");
    resumeCounted(L, thread, lua_upvalueindex(1));
    return lua_gettop(L);
}

// The function coroutine.wrap returns; upvalue 1 is the coroutine, upvalue 2
// Lua's own resume. Errors go on to the caller, with its position, as with
// Lua's own wrap.
int resumeWrapped(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    resumeCounted(L, lua_tothread(L, lua_upvalueindex(1)), lua_upvalueindex(2));
    if (!lua_toboolean(L, 1)) {
        lua_settop(L, 2);
        if (lua_isstring(L, -1)) {
            luaL_where(L, 1);
            lua_insert(L, -2);
            lua_concat(L, 2);
        }
        return lua_error(L);
    }
    lua_remove(L, 1);
    return lua_gettop(L);
}

// coroutine.wrap; upvalues 1 and 2 are Lua's own create and resume.
int wrapWithBudget(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushcclosure(L, resumeWrapped, 2);
    return 1;
}

// --- Library functions whose work grows with a table or a string ---

// Calls Lua's own function (upvalue 1) after charging the size of the
// first argument, times its logarithm when upvalue 2 is true (sorting).
int chargedBySize(lua_State* L) {
    // Only strings and tables have a size; lua_objlen would turn a number
    // argument into a string in place.
    const int type = lua_type(L, 1);
    double size = (type == LUA_TSTRING || type == LUA_TTABLE) ? static_cast<double>(lua_objlen(L, 1)) : 0.0;
    if (lua_toboolean(L, lua_upvalueindex(2))) size *= std::log2(size + 2);
    chargeScriptWork(L, static_cast<long long>(size), lua_tostring(L, lua_upvalueindex(3)));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

void chargeBySize(lua_State* L, int table, const char* field, const char* name, bool sorting) {
    lua_getfield(L, table, field);
    lua_pushboolean(L, sorting);
    lua_pushstring(L, name);
    lua_pushcclosure(L, chargedBySize, 3);
    lua_setfield(L, table, field);
}

// table.maxn, which visits every key, charged per key.
int maxnCharged(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_Number max = 0;
    long long keys = 0;
    lua_pushnil(L);
    while (lua_next(L, 1)) {
        lua_pop(L, 1);
        if (lua_type(L, -1) == LUA_TNUMBER && lua_tonumber(L, -1) > max) max = lua_tonumber(L, -1);
        if (++keys % 1024 == 0) chargeScriptWork(L, 1024, "table.maxn");
    }
    lua_pushnumber(L, max);
    return 1;
}

// Opens one of Lua's libraries the way luaL_openlibs does.
void openLibrary(lua_State* L, lua_CFunction open, const char* name) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

// Pushes global table `name` and keeps only `names` in it.
int pruneLibrary(lua_State* L, const char* name, const char* const* names) {
    lua_getfield(L, LUA_GLOBALSINDEX, name);
    keepOnly(L, lua_gettop(L), names);
    return lua_gettop(L);
}

}  // namespace

// The libraries are trimmed in place, so that every environment a script
// can reach (getfenv of any function, the string metatable's __index, the
// registry's copies of the libraries) holds no more than its own globals.
void openScriptSandbox(lua_State* L) {
    openLibrary(L, luaopen_base, "");
    openLibrary(L, luaopen_table, LUA_TABLIBNAME);
    openLibrary(L, luaopen_string, LUA_STRLIBNAME);
    openLibrary(L, luaopen_math, LUA_MATHLIBNAME);
    openLibrary(L, luaopen_os, LUA_OSLIBNAME);

    keepOnly(L, LUA_GLOBALSINDEX, kBaseNames);
    lua_register(L, "loadstring", loadstringSourceOnly);
    lua_register(L, "load", loadSourceOnly);
    lua_register(L, "setfenv", setfenvKeepingGlobals);
    lua_getglobal(L, "tonumber");
    lua_pushboolean(L, false);
    lua_pushliteral(L, "tonumber");
    lua_pushcclosure(L, chargedBySize, 3);
    lua_setglobal(L, "tonumber");

    int strings = pruneLibrary(L, LUA_STRLIBNAME, kStringNames);
    installBoundedStringFunctions(L, strings);
    // The strings' shared metatable: getmetatable("") gives false, and no
    // script can change it.
    lua_pushliteral(L, "");
    if (lua_getmetatable(L, -1)) {
        lua_pushboolean(L, false);
        lua_setfield(L, -2, "__metatable");
    }
    lua_settop(L, 0);

    int tables = pruneLibrary(L, LUA_TABLIBNAME, kTableNames);
    chargeBySize(L, tables, "concat", "table.concat", false);
    chargeBySize(L, tables, "insert", "table.insert", false);
    chargeBySize(L, tables, "remove", "table.remove", false);
    chargeBySize(L, tables, "sort", "table.sort", true);
    lua_pushcfunction(L, maxnCharged);
    lua_setfield(L, tables, "maxn");
    lua_settop(L, 0);

    pruneLibrary(L, LUA_OSLIBNAME, kOsNames);
    lua_settop(L, 0);

    int coroutines = pruneLibrary(L, LUA_COLIBNAME, kCoroutineNames);
    lua_getfield(L, coroutines, "resume");
    lua_pushcclosure(L, resumeWithBudget, 1);
    lua_getfield(L, coroutines, "create");
    lua_getfield(L, coroutines, "resume");
    lua_pushcclosure(L, wrapWithBudget, 2);
    lua_setfield(L, coroutines, "wrap");
    lua_setfield(L, coroutines, "resume");
    lua_settop(L, 0);
}

bool sandboxLeavesOut(const std::string& global, const std::string& field) {
    if (listed(kLeftOutGlobals, global.c_str())) return true;
    for (const auto& pair : kLeftOutFields) {
        if (pair[0] && global == pair[0] && field == pair[1]) return true;
    }
    return false;
}
