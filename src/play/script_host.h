// The wrapper through which the game talks to its embedded Lua 5.1
// interpreter: runs source text, defines and calls globals, registers C
// functions and moves numbers, strings and booleans across the value stack.
// It never raises an error into its caller and never stops the program.
//
// Every stack operation acts on the thread in use: the main thread, or the
// thread a running script function named with useThread(). A script function
// that calls back into scripts from inside coroutine.wrap or
// coroutine.resume thus runs those calls on the coroutine's own stack.
//
// The interpreter is a sandbox (see script_sandbox.h): level and model code
// comes from whoever made the world. Every call from the game runs under an
// instruction budget and a memory cap (see script_limits.h). The host reads
// and writes globals without metamethods, so that no script code runs
// outside a call, where neither would hold.
#pragma once
#include <lua5.1/lua.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "script_error_reporter.h"
#include "script_limits.h"

class ScriptHost {
public:
    // Opens a fresh interpreter with the sandbox's libraries.
    ScriptHost();
    // Closes the interpreter: every global, table and function goes with it.
    ~ScriptHost();
    // The interpreter belongs to one host; moving hands it over.
    ScriptHost(ScriptHost&& other) noexcept;
    ScriptHost& operator=(ScriptHost&& other) noexcept;
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    // --- Running source text ---
    // Loads and runs `code`, then clears the whole stack; prints nothing.
    void runString(const std::string& code);
    // Loads and runs `code`; returns 0 or Lua's status. The stack is not
    // cleared: results, or the error message, stay on it.
    int runStringStatus(const std::string& code);
    // Stores the compiled, unrun chunk in global `name` (Lua's error message
    // instead when it does not compile).
    void defineGlobalChunk(const std::string& name, const std::string& code);

    // --- Globals ---
    // Stores the C function `fn` in global `name`.
    void registerFunction(const std::string& name, lua_CFunction fn);
    // Stores every function of the list (ended by a null name) in the global
    // of its name, with `context` as its upvalue 1: what the function acts on.
    void registerFunctions(const luaL_Reg* functions, void* context);
    // Stores a new empty table in global `name`, replacing its old value.
    void newGlobalTable(const std::string& name);
    void setGlobalNil(const std::string& name);
    void setGlobalNumber(const std::string& name, float x);
    void setGlobalBool(const std::string& name, bool b);
    void setGlobalString(const std::string& name, const std::string& s);
    // Pushes the value of global `name`.
    void pushGlobal(const std::string& name);
    // Pushes global `name` and returns it as a number (0 if it is none); the
    // value stays on the stack.
    float getGlobalNumber(const std::string& name);
    // Pushes global `name` and returns its truth; the value stays on the stack.
    bool getGlobalBool(const std::string& name);
    // Returns global `name` as a string ("" if it is neither string nor
    // number); nothing stays on the stack.
    std::string getGlobalString(const std::string& name);
    // Read field `key` of global table `table` like the global getters;
    // nothing stays on the stack. A missing table reads as 0, false or "".
    float getTableNumber(const std::string& table, const std::string& key);
    bool getTableBool(const std::string& table, const std::string& key);
    std::string getTableString(const std::string& table, const std::string& key);
    // Pushes field `field` of global table `table`, ready for callPushed;
    // writes a line fragment to standard output when the table or the
    // function is missing (nil is pushed then).
    void pushTableField(const std::string& table, const std::string& field);

    // --- Values on the stack ---
    void pushNumber(float x);
    void pushString(const std::string& s);
    void pushBool(bool b);
    void pushNil();
    // Reads a number (or numeric string); anything else raises Lua's
    // "bad argument" error in the protected call that is running.
    float getNumber(int index);
    // Reads a string (numbers are converted); anything else raises Lua's
    // argument error in the protected call that is running.
    std::string getString(int index);
    // True only for the boolean true; never raises.
    bool getBool(int index);
    // The number of values in the current frame: inside a C function of the
    // script interface, the number of arguments.
    int stackSize();
    void clearStack();

    // --- Calls: protected, results discarded unless stated ---
    // Calls the function below the `nargs` pushed arguments. Returns 0 or
    // Lua's status; on failure the error message stays on the stack.
    int callPushed(int nargs);
    // Calls global `name` without arguments.
    int callGlobal(const std::string& name);
    // Calls field `field` of global table `table` without arguments; the
    // table stays on the stack.
    int callTableFunction(const std::string& table, const std::string& field);
    int callGlobalWithString(const std::string& name, const std::string& s);
    int callGlobalWithNumbers(const std::string& name, float a, float b);
    int callGlobalWithStringAndNumbers(const std::string& name, const std::string& s,
                                       float a, float b, float c, float d);
    // Calls global `name` with arguments and results described by
    // `signature`: "i" int, "d" double, "s" C string, then optionally ">"
    // and the result kinds, stored through pointers (int*, double*,
    // const char**) that follow the arguments. The results stay on the stack.
    int callVa(const char* name, const char* signature, ...);
    // Writes `message` and a newline to standard output.
    void printLine(const std::string& message);
    // Makes `caller` the thread in use until the protected call that runs
    // the script function ends; a script function that calls back into
    // scripts names its own thread first.
    void useThread(lua_State* caller);

    // --- Errors and limits for level authors ---
    // Lua's message of the last load or call when it failed; "" when it
    // succeeded.
    const std::string& lastError() const;
    // True right after a call that was stopped because it ran out of its
    // instruction budget (an endless loop, most likely).
    bool lastCallRanOutOfBudget() const;
    // Writes lastError() under `origin` to standard error (once per repeat);
    // returns whether a line was written.
    bool reportLastError(const std::string& origin);
    // Writes `message` under `origin` to standard error (once per repeat).
    bool reportError(const std::string& origin, const std::string& message);
    // The last error written by either.
    const ScriptErrorLine& latestReportedError() const { return reporter_.latest(); }

    // --- Batches: many calls in one protected call ---
    // Runs the C function `body` in one protected call, with `context` as its
    // only argument (a light userdata). Nothing outside the protection can
    // raise, so a script function may call it with C++ objects alive. The body makes its calls with
    // lua_call; a body that makes several calls from the program arms a
    // fresh budget before each (armInstructionBudget). The first error ends the
    // batch, and its message is reported like that of any failed call (the
    // body records how far it got, so that the caller can go on after it).
    // Saves the setjmp, the hook setup and the name lookups of one protected
    // call per function on paths that call hundreds of functions a frame.
    int callBatch(lua_CFunction body, void* context);
    // Gives the next call a budget of its own (a budget of 0 or less removes
    // the limit); batch bodies call it before each of their calls.
    void armInstructionBudget();
    // The thread in use, for batch bodies and direct stack work.
    lua_State* luaState() { return thread(); }

private:
    // Makes room for `slots` more values; false when the stack cannot grow.
    bool makeRoom(int slots);
    // Pushes global `table` and field `field` of it (nil when the global is
    // no table), leaving both on the stack; reports which part is missing.
    bool pushTableAndField(const std::string& table, const std::string& field);
    // lua_pcall under the instruction budget, or with a `body` lua_cpcall
    // of it and `context`; records the outcome in lastError.
    int protectedCall(int nargs, int nresults, lua_CFunction body = nullptr, void* context = nullptr);
    // Records the message on top of the stack as lastError after a failure.
    void recordFailure();

    // The thread in use: the one a running script function named, else the
    // main thread.
    lua_State* thread() const { return thread_; }

    // What the registered functions, the hook and the allocator share with
    // the host; on the heap, so that it stays put when the host is moved.
    std::unique_ptr<ScriptShared> shared_;
    lua_State* state_;
    lua_State* thread_;
    std::string lastError_;
    ScriptErrorReporter reporter_;
    // Protected calls in progress: scripts call C functions that call back
    // into the host, and only the outermost call arms the budget.
    int callDepth_ = 0;
    // Whether the last outermost call was stopped by its budget.
    bool budgetSpent_ = false;
};

// Argument readers for script functions, on the thread that called them.
// `index` follows the host's getters (negative: from the top). The number
// and string readers raise Lua's "bad argument" error, which unwinds with
// longjmp; what they return needs no destructor, so nothing is skipped.
float checkScriptNumber(lua_State* state, int index);
// The text stays valid while the argument is on the stack.
std::string_view checkScriptString(lua_State* state, int index);
// True only for the boolean true; never raises.
bool scriptBoolAt(lua_State* state, int index);
