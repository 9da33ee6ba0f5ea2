#include "script_host.h"

#include <cstdio>
#include <utility>

#include "script_sandbox.h"

namespace {

// What a call that ran out of memory reports, in place of Lua's own "not
// enough memory".
std::string outOfMemoryMessage(const ScriptShared& shared) {
    return "not enough memory: scripts may hold " + std::to_string(shared.memoryLimit >> 20) +
           " MB in all, and one call may add " + std::to_string(shared.callShare >> 20) + " MB";
}

// Writes bytes to standard output as they are: names may contain '%'.
void writeOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// An error outside any protected call ends the program; say why first.
int reportPanic(lua_State* state) {
    std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", lua_tostring(state, -1));
    return 0;
}

// Global reads and writes of the host: raw, so that a metatable a script put
// on its globals never runs outside a protected call.
void pushRawGlobal(lua_State* state, const std::string& name) {
    lua_pushlstring(state, name.data(), name.size());
    lua_rawget(state, LUA_GLOBALSINDEX);
}

// Stores the value on top of the stack in global `name` and pops it.
void popIntoRawGlobal(lua_State* state, const std::string& name) {
    lua_pushlstring(state, name.data(), name.size());
    lua_insert(state, -2);
    lua_rawset(state, LUA_GLOBALSINDEX);
}

// Pushes field `field` of the table on top, raw; nil when it is no table.
void pushRawField(lua_State* state, const std::string& field) {
    if (!lua_istable(state, -1)) {
        lua_pushnil(state);
        return;
    }
    lua_pushlstring(state, field.data(), field.size());
    lua_rawget(state, -2);
}

// Compiles source text; precompiled chunks are refused like a syntax error.
int loadSource(lua_State* state, const std::string& code) {
    if (!code.empty() && code[0] == LUA_SIGNATURE[0]) {
        lua_pushliteral(state, "precompiled code is not accepted: load source text");
        return LUA_ERRSYNTAX;
    }
    return luaL_loadstring(state, code.c_str());
}

// The string on top of the stack, "" when it is neither string nor number.
std::string stringOnTop(lua_State* state) {
    size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    return text ? std::string(text, length) : std::string();
}

}  // namespace

// Opens the interpreter on the counting allocator, with the sandbox's
// libraries only.
ScriptHost::ScriptHost()
    : shared_(std::make_unique<ScriptShared>()),
      state_(lua_newstate(allocateScriptMemory, shared_.get())),
      thread_(state_) {
    shared_->mainThread = state_;
    lua_atpanic(state_, reportPanic);
    openScriptSandbox(state_);
}

// Closes the interpreter, unless it was handed to another host.
ScriptHost::~ScriptHost() {
    if (state_) lua_close(state_);
}

// Takes over the other host's interpreter; the other host only gets destroyed.
ScriptHost::ScriptHost(ScriptHost&& other) noexcept
    : shared_(std::move(other.shared_)),
      state_(std::exchange(other.state_, nullptr)),
      thread_(std::exchange(other.thread_, nullptr)),
      lastError_(std::move(other.lastError_)),
      reporter_(std::move(other.reporter_)) {}

// Closes this host's interpreter and takes over the other's.
ScriptHost& ScriptHost::operator=(ScriptHost&& other) noexcept {
    if (this == &other) return *this;
    if (state_) lua_close(state_);
    state_ = std::exchange(other.state_, nullptr);
    thread_ = std::exchange(other.thread_, nullptr);
    shared_ = std::move(other.shared_);
    lastError_ = std::move(other.lastError_);
    reporter_ = std::move(other.reporter_);
    callDepth_ = 0;
    return *this;
}

// --- Running source text ---

// Runs the code and discards everything it left, results and errors alike.
void ScriptHost::runString(const std::string& code) {
    runStringStatus(code);
    lua_settop(thread(), 0);
}

// Runs the code, leaving its results or its error message on the stack.
int ScriptHost::runStringStatus(const std::string& code) {
    if (!makeRoom(1)) return LUA_ERRMEM;
    int status = loadSource(thread(), code);
    if (status != 0) {
        recordFailure();
        return status;
    }
    return protectedCall(0, LUA_MULTRET);
}

// Compiles without running; a chunk that does not compile leaves its message
// in the global, where the later call fails on it.
void ScriptHost::defineGlobalChunk(const std::string& name, const std::string& code) {
    if (!makeRoom(1)) return;
    if (!makeRoom(2)) return;
    if (loadSource(thread(), code) != 0) recordFailure();
    else lastError_.clear();
    popIntoRawGlobal(thread(), name);
}

// --- Globals ---

// Makes a C function callable from scripts under `name`.
void ScriptHost::registerFunction(const std::string& name, lua_CFunction fn) {
    if (!makeRoom(2)) return;
    lua_pushcfunction(thread(), fn);
    popIntoRawGlobal(thread(), name);
}

// Each function keeps `context` as its upvalue 1: the object it acts on.
void ScriptHost::registerFunctions(const luaL_Reg* functions, void* context) {
    if (!makeRoom(3)) return;
    for (const luaL_Reg* entry = functions; entry->name; ++entry) {
        lua_pushlightuserdata(thread(), context);
        lua_pushcclosure(thread(), entry->func, 1);
        popIntoRawGlobal(thread(), entry->name);
    }
}

// Replaces global `name` by a new empty table.
void ScriptHost::newGlobalTable(const std::string& name) {
    if (!makeRoom(2)) return;
    lua_createtable(thread(), 0, 0);
    popIntoRawGlobal(thread(), name);
}

// Clears global `name`.
void ScriptHost::setGlobalNil(const std::string& name) {
    if (!makeRoom(2)) return;
    lua_pushnil(thread());
    popIntoRawGlobal(thread(), name);
}

// Stores a number in global `name`.
void ScriptHost::setGlobalNumber(const std::string& name, float x) {
    if (!makeRoom(2)) return;
    lua_pushnumber(thread(), x);
    popIntoRawGlobal(thread(), name);
}

// Stores a boolean in global `name`.
void ScriptHost::setGlobalBool(const std::string& name, bool b) {
    if (!makeRoom(2)) return;
    lua_pushboolean(thread(), b);
    popIntoRawGlobal(thread(), name);
}

// Stores a string in global `name`.
void ScriptHost::setGlobalString(const std::string& name, const std::string& s) {
    if (!makeRoom(2)) return;
    lua_pushlstring(thread(), s.data(), s.size());
    popIntoRawGlobal(thread(), name);
}

// Pushes the value of global `name` (nil when unset).
void ScriptHost::pushGlobal(const std::string& name) {
    if (!makeRoom(1)) return;
    pushRawGlobal(thread(), name);
}

// Reads global `name` as a number and leaves it on the stack.
float ScriptHost::getGlobalNumber(const std::string& name) {
    if (!makeRoom(1)) return 0.0f;
    pushRawGlobal(thread(), name);
    return static_cast<float>(lua_tonumber(thread(), -1));
}

// Reads global `name`'s truth and leaves it on the stack.
bool ScriptHost::getGlobalBool(const std::string& name) {
    if (!makeRoom(1)) return false;
    pushRawGlobal(thread(), name);
    return lua_toboolean(thread(), -1) != 0;
}

// Reads global `name` as a string and pops it.
std::string ScriptHost::getGlobalString(const std::string& name) {
    if (!makeRoom(1)) return std::string();
    pushRawGlobal(thread(), name);
    std::string value = stringOnTop(thread());
    lua_pop(thread(), 1);
    return value;
}

// Reads field `key` of global table `table` as a number, popping both.
float ScriptHost::getTableNumber(const std::string& table, const std::string& key) {
    if (!pushTableAndField(table, key)) return 0.0f;
    float value = static_cast<float>(lua_tonumber(thread(), -1));
    lua_pop(thread(), 2);
    return value;
}

// Reads field `key` of global table `table`'s truth, popping both.
bool ScriptHost::getTableBool(const std::string& table, const std::string& key) {
    if (!pushTableAndField(table, key)) return false;
    bool value = lua_toboolean(thread(), -1) != 0;
    lua_pop(thread(), 2);
    return value;
}

// Reads field `key` of global table `table` as a string, popping both.
std::string ScriptHost::getTableString(const std::string& table, const std::string& key) {
    if (!pushTableAndField(table, key)) return std::string();
    std::string value = stringOnTop(thread());
    lua_pop(thread(), 2);
    return value;
}

// Leaves exactly the field on the stack. The two messages carry no line break,
// so a model without a table prints both on one line at every call.
void ScriptHost::pushTableField(const std::string& table, const std::string& field) {
    if (!makeRoom(2)) return;
    pushRawGlobal(thread(), table);
    // Indexing nil or a number would raise outside any protected call and
    // end the program, so a missing table yields a nil field instead.
    if (!lua_istable(thread(), -1)) writeOut("\"" + table + "\" is not a table.");
    pushRawField(thread(), field);
    if (!lua_isfunction(thread(), -1)) writeOut("\"" + field + "\" is not a function.");
    lua_remove(thread(), -2);
}

// --- Values on the stack ---

// Pushes a number.
void ScriptHost::pushNumber(float x) {
    if (makeRoom(1)) lua_pushnumber(thread(), x);
}

// Pushes a string, embedded zero bytes included.
void ScriptHost::pushString(const std::string& s) {
    if (makeRoom(1)) lua_pushlstring(thread(), s.data(), s.size());
}

// Pushes a boolean.
void ScriptHost::pushBool(bool b) {
    if (makeRoom(1)) lua_pushboolean(thread(), b);
}

// Pushes nil.
void ScriptHost::pushNil() {
    if (makeRoom(1)) lua_pushnil(thread());
}

// Reads a number argument or raises Lua's argument error.
float ScriptHost::getNumber(int index) {
    return checkScriptNumber(thread(), index);
}

// Reads a string argument or raises Lua's argument error. The copy is made
// only once the check has passed.
std::string ScriptHost::getString(int index) {
    return std::string(checkScriptString(thread(), index));
}

bool ScriptHost::getBool(int index) {
    return scriptBoolAt(thread(), index);
}

// The number of values in the current frame.
int ScriptHost::stackSize() {
    return lua_gettop(thread());
}

// Drops every value of the current frame.
void ScriptHost::clearStack() {
    lua_settop(thread(), 0);
}

// --- Calls ---

// Calls what the caller pushed, discarding the results.
int ScriptHost::callPushed(int nargs) {
    return protectedCall(nargs, 0);
}

// Calls global `name` without arguments.
int ScriptHost::callGlobal(const std::string& name) {
    if (!makeRoom(1)) return LUA_ERRMEM;
    pushRawGlobal(thread(), name);
    return protectedCall(0, 0);
}

// Calls a function field of a global table; the table stays on the stack.
int ScriptHost::callTableFunction(const std::string& table, const std::string& field) {
    if (!pushTableAndField(table, field)) return LUA_ERRMEM;
    return protectedCall(0, 0);
}

// Calls global `name` with one string.
int ScriptHost::callGlobalWithString(const std::string& name, const std::string& s) {
    if (!makeRoom(2)) return LUA_ERRMEM;
    pushRawGlobal(thread(), name);
    lua_pushlstring(thread(), s.data(), s.size());
    return protectedCall(1, 0);
}

// Calls global `name` with two numbers.
int ScriptHost::callGlobalWithNumbers(const std::string& name, float a, float b) {
    if (!makeRoom(3)) return LUA_ERRMEM;
    pushRawGlobal(thread(), name);
    lua_pushnumber(thread(), a);
    lua_pushnumber(thread(), b);
    return protectedCall(2, 0);
}

// Calls global `name` with a string and four numbers.
int ScriptHost::callGlobalWithStringAndNumbers(const std::string& name, const std::string& s,
                                               float a, float b, float c, float d) {
    if (!makeRoom(6)) return LUA_ERRMEM;
    pushRawGlobal(thread(), name);
    lua_pushlstring(thread(), s.data(), s.size());
    lua_pushnumber(thread(), a);
    lua_pushnumber(thread(), b);
    lua_pushnumber(thread(), c);
    lua_pushnumber(thread(), d);
    return protectedCall(5, 0);
}

// Acts on the thread that called the running script function.
void ScriptHost::useThread(lua_State* caller) {
    thread_ = caller;
}

// Writes one line to standard output.
void ScriptHost::printLine(const std::string& message) {
    writeOut(message + "\n");
}

// --- Errors and limits ---

// The message of the last failed load or call, "" after a success.
const std::string& ScriptHost::lastError() const {
    return lastError_;
}

// Read from the hook when the outermost call ended: a spent budget leaves it
// firing at every instruction, an error a script raises itself, even with
// the same words, does not.
bool ScriptHost::lastCallRanOutOfBudget() const {
    return budgetSpent_ && !lastError_.empty();
}

// Reports the last failure, if the last load or call failed.
bool ScriptHost::reportLastError(const std::string& origin) {
    if (lastError_.empty()) return false;
    return reporter_.report(origin, lastError_);
}

// Reports any message under an origin.
bool ScriptHost::reportError(const std::string& origin, const std::string& message) {
    return reporter_.report(origin, message);
}

// --- Batches ---

// The batch counts as one call from the program: calls its functions make
// into the host share the budget of the function that made them.
// lua_cpcall makes the body's closure inside the protection, so that a
// script function calling back into scripts cannot be left by a memory
// error before its call starts.
int ScriptHost::callBatch(lua_CFunction body, void* context) {
    if (!makeRoom(1)) return LUA_ERRMEM;
    return protectedCall(0, 0, body, context);
}

// Sets the count hook and the memory share for a new call from the
// program, or removes the hook when there is no budget.
void ScriptHost::armInstructionBudget() {
    startScriptCall(*shared_);
}

// --- Internals ---

// Every push is checked: the program pushes outside Lua's own frames, where
// nothing else grows the stack, and writing past its end corrupts memory.
bool ScriptHost::makeRoom(int slots) {
    if (lua_checkstack(thread(), slots)) return true;
    lastError_ = "stack overflow";
    return false;
}

// Pushes the table and its field; a global that is no table gives a nil field
// rather than an unprotected error that would end the program.
bool ScriptHost::pushTableAndField(const std::string& table, const std::string& field) {
    if (!makeRoom(2)) return false;
    pushRawGlobal(thread(), table);
    pushRawField(thread(), field);
    return true;
}

// The outermost call arms a fresh budget; calls made from inside a script (a
// C function calling back into the host) share it, so a script cannot renew
// its own budget by calling into the program.
int ScriptHost::protectedCall(int nargs, int nresults, lua_CFunction body, void* context) {
    if (callDepth_ == 0) armInstructionBudget();
    ++callDepth_;
    lua_State* caller = thread();
    int status = body ? lua_cpcall(caller, body, context) : lua_pcall(caller, nargs, nresults, 0);
    // A script function run inside a coroutine made its thread the one in
    // use; the call is over, so its caller's is current again.
    thread_ = caller;
    --callDepth_;
    if (callDepth_ == 0) {
        budgetSpent_ = status != 0 && shared_->exhausted;
        endScriptCall(*shared_);
    }
    if (status == LUA_ERRMEM) lastError_ = outOfMemoryMessage(*shared_);
    else if (status != 0) recordFailure();
    else lastError_.clear();
    return status;
}

// Keeps the message on top of the stack; an error value that is no string
// (error({}) say) is described by its type.
void ScriptHost::recordFailure() {
    const char* message = lua_tostring(thread(), -1);
    if (message) lastError_ = message;
    else lastError_ = std::string("(error object is a ") + luaL_typename(thread(), -1) + " value)";
}

// --- Arguments of script functions ---

namespace {

// The slot an argument reader reads, counted from the bottom so that Lua's
// argument errors name the argument ("#2", not "#-1"). A negative index that
// reaches below the current frame names the empty slot above the top: a
// script that passes too few arguments gets "got no value" instead of
// whatever value lies below the call.
int argumentSlot(lua_State* state, int index) {
    if (index >= 0 || index <= LUA_REGISTRYINDEX) return index;
    int top = lua_gettop(state);
    return (-index > top) ? top + 1 : top + index + 1;
}

}  // namespace

float checkScriptNumber(lua_State* state, int index) {
    return static_cast<float>(luaL_checknumber(state, argumentSlot(state, index)));
}

std::string_view checkScriptString(lua_State* state, int index) {
    size_t length = 0;
    const char* text = luaL_checklstring(state, argumentSlot(state, index), &length);
    return std::string_view(text, length);
}

// Only the boolean true is true: 1 and "true" are not.
bool scriptBoolAt(lua_State* state, int index) {
    int slot = argumentSlot(state, index);
    return lua_type(state, slot) == LUA_TBOOLEAN && lua_toboolean(state, slot) != 0;
}
