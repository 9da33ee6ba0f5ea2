// The sandbox level and model code runs in: what it can reach, what it
// cannot, patterns that mean what Lua's mean but cannot run for ever, an
// exact instruction budget and a memory cap whose errors leave the
// interpreter usable.
#include <string>
#include <vector>

#include "script_sandbox.h"
#include "script_test_host.h"
#include "script_test_limits.h"

namespace {

// The error of running `code`, "" when it ran.
std::string errorOf(ScriptHost& host, const std::string& code) {
    int status = host.runStringStatus(code);
    host.clearStack();
    return status == 0 ? std::string() : host.lastError();
}

TEST_F(ScriptHostTest, ScriptsReachTheAllowedLibrariesAndNothingElse) {
    const std::vector<std::string> present = {
        "assert", "error", "ipairs", "next", "pairs", "pcall", "xpcall", "select", "tonumber", "tostring",
        "type", "unpack", "rawequal", "rawget", "rawset", "setmetatable", "getmetatable", "getfenv",
        "setfenv", "loadstring", "load", "print", "string.format", "string.find", "string.gsub",
        "string.rep", "table.insert", "table.sort", "table.concat", "math.sin", "math.floor", "math.random",
        "coroutine.wrap", "coroutine.resume", "coroutine.yield", "os.time", "os.clock", "os.date",
        "os.difftime"};
    for (const std::string& name : present) EXPECT_TRUE(holds("type(" + name + ") == 'function'")) << name;
    const std::vector<std::string> absent = {
        "io", "debug", "package", "require", "module", "dofile", "loadfile", "newproxy", "collectgarbage",
        "gcinfo", "os.execute", "os.remove", "os.rename", "os.exit", "os.getenv", "os.tmpname",
        "string.dump", "string.gfind", "table.foreach", "table.setn"};
    for (const std::string& name : absent) {
        EXPECT_TRUE(holds(name + " == nil")) << name;
        std::string global = name.substr(0, name.find('.'));
        std::string field = name.find('.') == std::string::npos ? "" : name.substr(name.find('.') + 1);
        EXPECT_TRUE(sandboxLeavesOut(global, field)) << name << " is missing from the world check's list";
    }
    EXPECT_FALSE(sandboxLeavesOut("os", "time"));
    EXPECT_FALSE(sandboxLeavesOut("string", "format"));
    EXPECT_FALSE(sandboxLeavesOut("player_x", ""));
}

// Every route to a wider environment ends in this sandbox, or in an error.
TEST_F(ScriptHostTest, NoRouteLeadsOutOfTheSandbox) {
    struct Route {
        const char* code;
        const char* error;  // "" when the code must run
    };
    const std::vector<Route> routes = {
        {"assert(getfenv(0) == _G and getfenv(print) == _G and getfenv(1) == _G)", ""},
        {"assert(getmetatable('') == false)", ""},
        {"return getmetatable('').__index.dump", "attempt to index a boolean value"},
        {"setfenv(0, {})", "setfenv cannot replace the globals"},
        {"setfenv(print, {})", "cannot change environment of given object"},
        {"local f = function() return x end setfenv(f, {x = 5}) assert(f() == 5)", ""},
        {"local function g() setfenv(1, {y = 6}) return y end assert(g() == 6)", ""},
        {"assert(loadstring('return _G')() == _G)", ""},
        {"local f, e = loadstring('\\27Lua\\81\\0\\1\\4\\8\\4\\8\\0') assert(f, e)",
         "precompiled code is not accepted"},
        {"local sent = false "
         "local f, e = load(function() if sent then return nil end sent = true return '\\27Lua' end) "
         "assert(f, e)",
         "precompiled code is not accepted"},
        {"local parts = {'return ', '1 + ', '2'} local i = 0 "
         "assert(load(function() i = i + 1 return parts[i] end)() == 3)",
         ""},
        {"local ok, e = pcall(require, 'io') assert(ok, e)", "attempt to call a nil value"},
        {"coroutine.wrap(os.execute)('true')", "bad argument #1 to 'wrap'"},
        {"_G['i' .. 'o'].open('x')", "attempt to index field '?' (a nil value)"},
    };
    for (const Route& route : routes) {
        std::string error = errorOf(host, route.code);
        if (*route.error == '\0') EXPECT_EQ("", error) << route.code;
        else EXPECT_NE(std::string::npos, error.find(route.error)) << route.code << "\n" << error;
    }
}

// The program's own reads and writes of globals never run a script's
// metamethods: they would run outside any call, with no budget and no
// protection.
TEST_F(ScriptHostTest, TheProgramsGlobalsAreReadAndWrittenRaw) {
    run("setmetatable(_G, { __index = function() while true do end end, "
        "__newindex = function() while true do end end })");
    host.newGlobalTable("fresh");
    EXPECT_EQ(0.0f, host.getGlobalNumber("missing"));
    host.clearStack();
    host.registerFunction("added", [](lua_State*) { return 0; });
    EXPECT_TRUE(holds("rawget(_G, 'fresh') ~= nil and rawget(_G, 'added') ~= nil"));
    host.pushTableField("fresh", "update");
    EXPECT_EQ(1, host.stackSize());
}

// With a small budget, a loop that runs exactly the budget completes and one
// instruction more is stopped. `for i = 1, n do end` is n + 6 instructions:
// three constants, the loop's preparation, n + 1 loop tests and the return.
TEST_F(ScriptHostTest, TheBudgetIsExact) {
    for (int budget : {7, 9999, 10001, 25000, 123457}) {
        SCOPED_TRACE(budget);
        setScriptInstructionBudget(host, budget);
        const int justUnder = budget - 6;
        if (justUnder >= 1) {
            EXPECT_EQ("", errorOf(host, "for i = 1, " + std::to_string(justUnder) + " do end"));
        }
        std::string over = errorOf(host, "for i = 1, " + std::to_string(justUnder + 1) + " do end");
        EXPECT_NE(std::string::npos, over.find("script took too long")) << over;
        EXPECT_TRUE(host.lastCallRanOutOfBudget());
    }
}

// Work done inside library functions counts against the budget, so none of
// them is a way round it; the error names the function.
TEST_F(ScriptHostTest, LibraryFunctionsCannotRunPastTheBudget) {
    const std::vector<std::pair<std::string, std::string>> runaways = {
        {"string.find(string.rep('a', 3000), string.rep('a-', 8) .. 'b')", "(in string.find)"},
        {"string.match(string.rep('a', 3000), string.rep('a*', 8) .. 'b')", "(in string.match)"},
        {"for w in string.gmatch(string.rep('a', 3000), string.rep('a-', 8) .. 'b') do end", "(in string.gmatch)"},
        {"string.gsub(string.rep('a', 3000), string.rep('a-', 8) .. 'b', '')", "(in string.gsub)"},
        {"local s = string.rep('a', 1000000) while true do string.find(s, 'b', 1, true) end", "(in string.find)"},
        {"while true do string.rep('x', 1000000) end", "script took too long"},
        {"local t = {} for i = 1, 1000 do t[i] = i end while true do table.sort(t) end", "(in table.sort)"},
        {"pcall(function() debug.sethook() end) while true do end", "script took too long"},
        {"while true do pcall(string.find, string.rep('a', 3000), string.rep('a-', 8) .. 'b') end",
         "script took too long"},
    };
    setScriptInstructionBudget(host, kScriptInstructionBudget);
    for (const auto& runaway : runaways) {
        std::string error = errorOf(host, runaway.first);
        EXPECT_NE(std::string::npos, error.find(runaway.second)) << runaway.first << "\n" << error;
        EXPECT_TRUE(host.lastCallRanOutOfBudget()) << runaway.first;
        EXPECT_TRUE(holds("1 + 1 == 2"));
    }
    EXPECT_NE(std::string::npos, errorOf(host, "string.rep('x', 1e8)").find("longer than 16 MB"));
    EXPECT_TRUE(holds("string.rep('', 1e15) == '' and string.rep('ab', 3) == 'ababab'"));
    EXPECT_NE(std::string::npos,
              errorOf(host, "string.find(string.rep('a', 300), string.rep('a?', 300))").find("pattern too complex"));
}

// Lua 5.1's patterns, as Lua's own string library answers them.
TEST_F(ScriptHostTest, PatternsMeanWhatTheyMeanInLua) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"string.find('hello world', 'o w')", "5 7"},
        {"string.find('hello', 'l+')", "3 4"},
        {"string.find('a.b', '.', 1, true)", "2 2"},
        {"string.find('abc', 'b', -1)", "nil"},
        {"string.find('abc', '', 10)", "4 3"},
        {"string.find('key = value', '(%w+)%s*=%s*(%w+)')", "1 11 key value"},
        {"string.match('  trim  ', '^%s*(.-)%s*$')", "trim"},
        {"string.match('2024-05-06', '(%d+)-(%d+)-(%d+)')", "2024 05 06"},
        {"string.match('hello', '()ll()')", "3 5"},
        {"string.match('f(a(b)c)d', '%b()')", "(a(b)c)"},
        {"string.match('THE (quick) fox', '%f[%a]%a+')", "THE"},
        {"string.match('abcabc', '(abc)%1')", "abc"},
        {"string.match('x = [[y]]', '%[%[(.-)%]%]')", "y"},
        {"string.match('a1b2', '[%d]')", "1"},
        {"string.match('a-z', '[a%-z]+')", "a-z"},
        {"string.match('hello', '[^aeiou]+$')", "nil"},
        {"string.gsub('hello world', 'o', '0')", "hell0 w0rld 2"},
        {"string.gsub('hello world', '(%w+)', '<%1>')", "<hello> <world> 2"},
        {"string.gsub('abc', '%w', '%0%0')", "aabbcc 3"},
        {"string.gsub('hello', '', '-')", "-h-e-l-l-o- 6"},
        {"string.gsub('a b c', '%a', string.upper, 2)", "A B c 2"},
        {"string.gsub('$x $y', '%$(%w+)', {x = 'one'})", "one $y 2"},
        {"string.gsub('abc', '^a', 'z')", "zbc 1"},
        {"(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do "
         "t[#t + 1] = k .. v end return table.concat(t, ',') end)()",
         "a1,b2"},
        {"(function() local n = 0 for w in string.gmatch('abc', '') do n = n + 1 end return n end)()", "4"},
        {"('x'):rep(3)", "xxx"},
    };
    run("function show(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end "
        "return table.concat(t, ' ') end");
    for (const auto& c : cases) {
        ASSERT_EQ(0, host.runStringStatus("result = show(" + c.first + ")")) << c.first << "\n" << host.lastError();
        host.clearStack();
        EXPECT_EQ(c.second, host.getGlobalString("result")) << c.first;
    }
    const std::vector<std::pair<std::string, std::string>> malformed = {
        {"string.find('a', '%')", "malformed pattern (ends with '%')"},
        {"string.find('a', '[a')", "malformed pattern (missing ']')"},
        {"string.find('a', '(a')", "unfinished capture"},
        {"string.match('a', 'a)')", "invalid pattern capture"},
        {"string.gsub('a', 'a', '%2')", "invalid capture index"},
        {"string.gsub('a', 'a', true)", "string/function/table expected"},
    };
    for (const auto& c : malformed) {
        std::string error = errorOf(host, c.first);
        EXPECT_NE(std::string::npos, error.find(c.second)) << c.first << "\n" << error;
    }
}

// A generator resumed many times in one call spends its instructions, and
// only a little more: what each resume leaves of its slice.
TEST_F(ScriptHostTest, CoroutinesResumedOftenStayWithinAFairBudget) {
    setScriptInstructionBudget(host, 2000000);
    EXPECT_EQ("", errorOf(host, "local n = 0 for i in coroutine.wrap(function() for i = 1, 10000 do "
                                "coroutine.yield(i) end end) do n = n + i end assert(n == 50005000)"));
    EXPECT_EQ("", errorOf(host, "local co = coroutine.create(function(a) local b = coroutine.yield(a + 1) "
                                "return b * 2 end) local _, x = coroutine.resume(co, 1) "
                                "local _, y = coroutine.resume(co, 10) assert(x == 2 and y == 20) "
                                "assert(not coroutine.resume(co))"));
    std::string error = errorOf(host, "local co = coroutine.wrap(function() while true do end end) co()");
    EXPECT_NE(std::string::npos, error.find("script took too long")) << error;
}

// Past the memory cap a call fails with an error that says so; what it
// allocated is garbage, and the next call runs.
TEST_F(ScriptHostTest, AScriptThatWantsTooMuchMemoryFailsAndTheNextCallRuns) {
    setScriptMemoryLimits(host, 16u << 20, 4u << 20);
    std::string error = errorOf(host, "local t = {} for i = 1, 1e7 do t[i] = i .. '' end");
    EXPECT_NE(std::string::npos, error.find("not enough memory: scripts may hold 16 MB in all, and one call may add 4 MB"))
        << error;
    EXPECT_FALSE(host.lastCallRanOutOfBudget());
    // Calls that keep 1 MB each (strings of their own: equal strings are
    // one) fill the 16 MB; then the game frees what the scripts dropped,
    // and calls run again.
    run("kept = {} function keep() kept[#kept + 1] = string.rep('x', 1024 * 1024 + #kept) end");
    int refused = 0;
    for (int call = 1; call <= 64 && refused == 0; ++call)
        if (host.callGlobal("keep") != 0) refused = call;
    EXPECT_GT(refused, 8) << host.lastError();
    EXPECT_LE(refused, 17) << host.lastError();
    EXPECT_NE(std::string::npos, host.lastError().find("not enough memory")) << host.lastError();
    host.clearStack();
    run("kept = nil");
    EXPECT_LT(scriptHeapBytesAfterCollection(host), 1u << 20);
    EXPECT_EQ("", errorOf(host, "kept = {} keep()"));
}

}  // namespace
