// ScriptHost: running code, globals, values in both directions, the argument
// convention of C functions, and the stack each operation leaves behind.
#include "script_test_host.h"

namespace {

// Stack rules: what every operation leaves, after success and failure alike.
// The stack starts with one value of the caller's, which only runString clears.
struct StackCase {
    const char* name;
    std::function<void(ScriptHost&)> operation;
    // Stack size afterwards, counting the caller's value at index 1 whenever it survives.
    int expectedSize;
};

TEST_F(ScriptHostTest, EveryOperationLeavesTheStackItsRulesSay) {
    // ok returns two results, boom fails at run time, obj.f is a table function and n is a number,
    // so each operation has something to find or miss.
    run("function ok() return 1, 2 end "
        "function boom() error('boom') end "
        "obj = { f = function() end } "
        "n = 3");
    int outInt = 0;
    double outDouble = 0;
    // runString empties the stack even on failure; runStringStatus leaves its results or its
    // message, so return 1, 2 gives 1 + 2 = 3; number and bool reads leave the read value while
    // string reads leave nothing; failures of callPushed, callGlobal and callVa leave one extra
    // value.
    const std::vector<StackCase> cases = {
        {"runString", [](ScriptHost& h) { h.runString("x = 1"); }, 0},
        {"runString with results", [](ScriptHost& h) { h.runString("return 1, 2, 3"); }, 0},
        {"runString syntax error", [](ScriptHost& h) { h.runString("x = = 1"); }, 0},
        {"runString runtime error", [](ScriptHost& h) { h.runString("error('x')"); }, 0},
        {"runStringStatus", [](ScriptHost& h) { h.runStringStatus("x = 1"); }, 1},
        {"runStringStatus with results", [](ScriptHost& h) { h.runStringStatus("return 1, 2"); }, 3},
        {"runStringStatus syntax error", [](ScriptHost& h) { h.runStringStatus("x = = 1"); }, 2},
        {"runStringStatus runtime error", [](ScriptHost& h) { h.runStringStatus("error('x')"); }, 2},
        {"defineGlobalChunk", [](ScriptHost& h) { h.defineGlobalChunk("c", "x = 1"); }, 1},
        {"defineGlobalChunk syntax error", [](ScriptHost& h) { h.defineGlobalChunk("c", "x = = 1"); }, 1},
        {"registerFunction", [](ScriptHost& h) { h.registerFunction("f", [](lua_State*) { return 0; }); }, 1},
        {"newGlobalTable", [](ScriptHost& h) { h.newGlobalTable("t"); }, 1},
        {"setGlobalNil", [](ScriptHost& h) { h.setGlobalNil("n"); }, 1},
        {"setGlobalNumber", [](ScriptHost& h) { h.setGlobalNumber("n", 1); }, 1},
        {"setGlobalBool", [](ScriptHost& h) { h.setGlobalBool("n", true); }, 1},
        {"setGlobalString", [](ScriptHost& h) { h.setGlobalString("n", "s"); }, 1},
        {"pushGlobal", [](ScriptHost& h) { h.pushGlobal("n"); }, 2},
        {"getGlobalNumber", [](ScriptHost& h) { h.getGlobalNumber("n"); }, 2},
        {"getGlobalBool", [](ScriptHost& h) { h.getGlobalBool("n"); }, 2},
        {"getGlobalString", [](ScriptHost& h) { h.getGlobalString("n"); }, 1},
        {"getTableNumber", [](ScriptHost& h) { h.getTableNumber("obj", "f"); }, 1},
        {"getTableBool of a missing table", [](ScriptHost& h) { h.getTableBool("none", "f"); }, 1},
        {"getTableString of a number", [](ScriptHost& h) { h.getTableString("n", "f"); }, 1},
        {"pushTableField", [](ScriptHost& h) { h.pushTableField("obj", "f"); }, 2},
        {"pushTableField of a missing table", [](ScriptHost& h) { h.pushTableField("none", "f"); }, 2},
        {"push values", [](ScriptHost& h) { h.pushNumber(1); h.pushString("s"); h.pushBool(true); h.pushNil(); }, 5},
        {"callPushed", [](ScriptHost& h) { h.pushGlobal("ok"); h.pushNumber(1); h.callPushed(1); }, 1},
        {"callPushed failing", [](ScriptHost& h) { h.pushGlobal("boom"); h.callPushed(0); }, 2},
        {"callGlobal", [](ScriptHost& h) { h.callGlobal("ok"); }, 1},
        {"callGlobal of a missing function", [](ScriptHost& h) { h.callGlobal("none"); }, 2},
        {"callTableFunction", [](ScriptHost& h) { h.callTableFunction("obj", "f"); }, 2},
        {"callTableFunction of a missing table", [](ScriptHost& h) { h.callTableFunction("none", "f"); }, 3},
        {"callGlobalWithString", [](ScriptHost& h) { h.callGlobalWithString("ok", "s"); }, 1},
        {"callGlobalWithNumbers failing", [](ScriptHost& h) { h.callGlobalWithNumbers("boom", 1, 2); }, 2},
        {"callGlobalWithStringAndNumbers", [](ScriptHost& h) { h.callGlobalWithStringAndNumbers("ok", "s", 1, 2, 3, 4); }, 1},
        {"callVa without results", [](ScriptHost& h) { h.callVa("ok", "iii>", 1, 2, 3); }, 1},
        {"callVa with results", [&](ScriptHost& h) { h.callVa("ok", "i>id", 1, &outInt, &outDouble); }, 3},
        {"callVa failing", [](ScriptHost& h) { h.callVa("boom", "ii", 1, 2); }, 2},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from exactly one value of its own, so the sizes compare across cases.
        host.clearStack();
        host.pushString("caller's value");
        stdoutOf([&] { c.operation(host); });
        EXPECT_EQ(c.expectedSize, host.stackSize());
        if (c.expectedSize > 0) {
            // Whatever an operation leaves sits above index 1, so the caller's value is never
            // overwritten.
            EXPECT_EQ("caller's value", host.getString(1));
        }
    }
}

// The sandbox opens base, table, os (time only), string, math and
// coroutine; io, package and debug stay closed (script_sandbox_test.cpp).
TEST_F(ScriptHostTest, TheSandboxsLibrariesAreOpen) {
    // Each library by the name it is registered under, and one of its functions at work.
    const std::vector<std::pair<const char*, const char*>> libraries = {
        {"_G", "type(pcall) == 'function' and _G._G == _G"},
        {"table", "table.concat({1, 2}, '-') == '1-2'"},
        {"os", "type(os.time()) == 'number'"},
        {"string", "string.format('%03d', 7) == '007'"},
        {"math", "math.sqrt(16) == 4"},
        {"coroutine", "coroutine.wrap(function() coroutine.yield(3) end)() == 3"},
    };
    // Each check calls a function of the library, so a library registered without its functions
    // would fail too.
    for (const auto& [library, check] : libraries) EXPECT_TRUE(holds(check)) << library;
    // A closed library reads as a nil global, not as an empty table.
    for (const char* closed : {"io", "package", "debug"}) EXPECT_TRUE(holds(std::string(closed) + " == nil")) << closed;
}

// Load and run errors: runString swallows them without a word, runStringStatus
// returns the status with the message left on the stack; both keep lastError.
TEST_F(ScriptHostTest, LoadAndRunErrorsAreQuietAndRecorded) {
    struct ErrorCase {
        const char* code;
        int status;
        const char* messagePart;
        bool messageIsText;  // else the error value itself stays on the stack
    };
    const std::vector<ErrorCase> cases = {
        {"x = = 1", LUA_ERRSYNTAX, "unexpected symbol", true},
        {"function f(", LUA_ERRSYNTAX, "expected near '<eof>'", true},
        {"error('kaput')", LUA_ERRRUN, ":1: kaput", true},
        {"local t = nil\nt.x = 1", LUA_ERRRUN, ":2: attempt to index local 't'", true},
        {"error({})", LUA_ERRRUN, "(error object is a table value)", false},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.code);
        ::testing::internal::CaptureStderr();
        std::string out = stdoutOf([&] { host.runString(c.code); });
        // Standard output and standard error together must stay empty, because runString prints
        // nothing on failure.
        EXPECT_EQ("", out + ::testing::internal::GetCapturedStderr());
        EXPECT_NE(std::string::npos, host.lastError().find(c.messagePart)) << host.lastError();

        // A successful run clears lastError, so the checks below see only runStringStatus's error.
        host.runString("x = 2");
        EXPECT_EQ("", host.lastError());

        EXPECT_EQ(c.status, host.runStringStatus(c.code));
        // runString at the step above emptied the stack, so the single value is the message or the
        // error value.
        ASSERT_EQ(1, host.stackSize());
        EXPECT_NE(std::string::npos, host.lastError().find(c.messagePart));
        if (c.messageIsText) {
            EXPECT_EQ(host.lastError(), host.getString(-1));
        }
        host.clearStack();
    }
}

TEST_F(ScriptHostTest, DefineGlobalChunkStoresTheUnrunFunctionOrTheMessage) {
    host.defineGlobalChunk("chunk", "ran = (ran or 0) + 1");
    // The chunk is compiled only, so ran stays nil until the global is called.
    EXPECT_TRUE(holds("type(chunk) == 'function' and ran == nil"));
    EXPECT_EQ(0, host.callGlobal("chunk"));
    EXPECT_TRUE(holds("ran == 1"));

    host.defineGlobalChunk("broken", "ran = = 1");
    // On a syntax error, the global holds the message text instead of a function, and lastError is
    // that same text.
    EXPECT_NE(std::string::npos, host.getGlobalString("broken").find("unexpected symbol"));
    EXPECT_EQ(host.getGlobalString("broken"), host.lastError());
    // Calling that string fails, since a string is not callable.
    EXPECT_NE(0, host.callGlobal("broken"));
}

TEST_F(ScriptHostTest, ValuesCrossFromTheProgramToScripts) {
    // 2.5 is exact in float, so the script can compare it with ==.
    host.setGlobalNumber("n", 2.5f);
    host.setGlobalBool("b", true);
    // Five bytes with an embedded NUL and a % sign; both must reach Lua unchanged, so the length
    // is kept and nothing is read as a format.
    host.setGlobalString("s", std::string("a%s\0b", 5));
    host.newGlobalTable("t");
    host.setGlobalNumber("gone", 1);
    // setGlobalNil removes the global that was just set.
    host.setGlobalNil("gone");
    EXPECT_TRUE(holds("n == 2.5 and b == true and s == 'a%s\\0b' and type(t) == 'table' and next(t) == nil"));
    EXPECT_TRUE(holds("gone == nil"));

    run("t.x = 1");
    // newGlobalTable replaces an existing table with an empty one rather than reusing it.
    host.newGlobalTable("t");
    EXPECT_TRUE(holds("t.x == nil"));
}

TEST_F(ScriptHostTest, ValuesCrossFromScriptsToTheProgram) {
    run("n = 7.25 b = false s = 'hi' t = { n = 1.5, b = true, s = 'x', num = 12, zero = 0 }");
    EXPECT_FLOAT_EQ(7.25f, host.getGlobalNumber("n"));
    EXPECT_FALSE(host.getGlobalBool("b"));
    // A table reads as true, as Lua's own truth test says.
    EXPECT_TRUE(host.getGlobalBool("t"));
    EXPECT_EQ("hi", host.getGlobalString("s"));
    // A number read as a string comes back in Lua's own text form.
    EXPECT_EQ("7.25", host.getGlobalString("n"));
    EXPECT_FLOAT_EQ(1.5f, host.getTableNumber("t", "n"));
    EXPECT_TRUE(host.getTableBool("t", "b"));
    EXPECT_TRUE(host.getTableBool("t", "zero"));  // 0 is true in Lua
    EXPECT_EQ("x", host.getTableString("t", "s"));
    EXPECT_EQ("12", host.getTableString("t", "num"));
    // The reads above leave values on the stack; clearing keeps them from piling up.
    host.clearStack();

    // Missing or unfit values read as 0, false or "" and never stop the program.
    EXPECT_FLOAT_EQ(0.0f, host.getGlobalNumber("missing"));
    // A string that is not a number reads as 0 rather than failing.
    EXPECT_FLOAT_EQ(0.0f, host.getGlobalNumber("s"));
    EXPECT_FALSE(host.getGlobalBool("missing"));
    // A table has no string form here, so it reads as empty.
    EXPECT_EQ("", host.getGlobalString("t"));
    EXPECT_FLOAT_EQ(0.0f, host.getTableNumber("missing", "n"));
    // n holds a number, not a table, so any field of it reads as false.
    EXPECT_FALSE(host.getTableBool("n", "b"));
    EXPECT_EQ("", host.getTableString("b", "s"));
    EXPECT_EQ("", host.getTableString("t", "missing"));
}

// C functions of the kind the script interface registers: arguments are read
// relative to the top, so surplus leading arguments are ignored.
int subtract(lua_State*) {
    // Index -2 is the second-to-last argument, so with three arguments the first is skipped:
    // subtract(100, 10, 4) computes 10 - 4.
    float first = testHost->getNumber(-2);
    float second = testHost->getNumber(-1);
    testHost->pushNumber(first - second);
    return 1;
}

int countArguments(lua_State*) {
    // Inside a C function the stack holds only its own arguments, nils included, so its size is
    // the argument count.
    testHost->pushNumber(static_cast<float>(testHost->stackSize()));
    return 1;
}

int exclaim(lua_State*) {
    // Numbers arrive as their text, and an embedded NUL survives the round trip.
    std::string text = testHost->getString(-1);
    testHost->pushString(text + "!");
    return 1;
}

int isTrue(lua_State*) {
    // getBool is true only for the boolean true: 1, 'true' and {} all read false, unlike Lua's own
    // truth test.
    testHost->pushBool(testHost->getBool(-1));
    return 1;
}

TEST_F(ScriptHostTest, RegisteredFunctionsReadArgumentsFromTheTop) {
    host.registerFunction("subtract", subtract);
    host.registerFunction("count_arguments", countArguments);
    host.registerFunction("exclaim", exclaim);
    host.registerFunction("is_true", isTrue);
    // Numeric strings, even with a leading blank, convert to numbers.
    const std::vector<const char*> truths = {
        "subtract(10, 4) == 6",
        "subtract(100, 10, 4) == 6",
        "subtract('10', ' 4') == 6",
        "count_arguments() == 0",
        "count_arguments(1, nil, 3) == 3",
        "exclaim('hey') == 'hey!'",
        "exclaim(12) == '12!'",
        "exclaim('a\\0b') == 'a\\0b!'",
        "is_true(true) == true",
        "is_true(false) == false",
        "is_true(1) == false",
        "is_true('true') == false",
        "is_true(nil) == false",
        "is_true() == false",
        "is_true({}) == false",
    };
    for (const char* truth : truths) EXPECT_TRUE(holds(truth)) << truth << ": " << host.lastError();
}

TEST_F(ScriptHostTest, ArgumentsOfTheWrongTypeRaiseLuasArgumentError) {
    host.registerFunction("subtract", subtract);
    host.registerFunction("exclaim", exclaim);
    // Wrong types and missing arguments get Lua's standard argument error, numbered by the
    // argument's position in the call.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"subtract('ten', 4)", "bad argument #1 to 'subtract' (number expected, got string)"},
        {"subtract(4)", "bad argument #2 to 'subtract' (number expected, got no value)"},
        {"subtract()", "bad argument #1 to 'subtract' (number expected, got no value)"},
        {"exclaim({})", "bad argument #1 to 'exclaim' (string expected, got table)"},
    };
    for (const auto& [call, message] : cases) {
        EXPECT_EQ(LUA_ERRRUN, host.runStringStatus(call));
        EXPECT_NE(std::string::npos, host.lastError().find(message)) << call << ": " << host.lastError();
        // Each error leaves its message on the stack, which is cleared before the next call.
        host.clearStack();
    }
    // The error ended that call only.
    EXPECT_TRUE(holds("subtract(3, 1) == 2"));
}

// The call path of every model function: field of a table, an argument, a call.
TEST_F(ScriptHostTest, PushTableFieldReportsWhatIsMissingOnOneLine) {
    struct FieldCase {
        const char* setup;
        const char* table;
        const char* field;
        const char* printed;
    };
    // A missing or non-table table prints both notices run together with no newline; a table
    // without a callable field prints only the second; names with % are printed as they are.
    const std::vector<FieldCase> cases = {
        {"", "ACTOR_none", "update", "\"ACTOR_none\" is not a table.\"update\" is not a function."},
        {"m = 5", "m", "update", "\"m\" is not a table.\"update\" is not a function."},
        {"m = {}", "m", "update", "\"update\" is not a function."},
        {"m = { update = 5 }", "m", "update", "\"update\" is not a function."},
        {"", "%s%n", "%d", "\"%s%n\" is not a table.\"%d\" is not a function."},
        {"m = { update = function(self) self.seen = true end }", "m", "update", ""},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.table + std::string(" / ") + c.setup);
        // m and self_table are reset so each case sees only its own setup.
        run(std::string("m = nil self_table = {} ") + c.setup);
        EXPECT_EQ(c.printed, stdoutOf([&] { host.pushTableField(c.table, c.field); }));
        // One value is pushed even when nothing was found, so the call below has a callee in place
        // in every case.
        EXPECT_EQ(1, host.stackSize());
        host.pushGlobal("self_table");
        int status = host.callPushed(1);
        bool found = std::string(c.printed).empty();
        // Only the case with a real update succeeds and marks self_table seen; the others fail at
        // the call.
        EXPECT_EQ(found, status == 0) << host.lastError();
        EXPECT_EQ(found, holds("self_table.seen == true"));
        host.clearStack();
    }
}

TEST_F(ScriptHostTest, CallsPassTheirArgumentsInOrder) {
    run("function record(...) "
        "  local parts = {} "
        "  for i = 1, select('#', ...) do parts[i] = tostring((select(i, ...))) end "
        "  got = table.concat(parts, ',') "
        "end "
        "obj = { go = function(...) got = 'table call with ' .. select('#', ...) end }");
    const std::vector<std::pair<std::function<int(ScriptHost&)>, const char*>> cases = {
        {[](ScriptHost& h) { return h.callGlobal("record"); }, ""},
        {[](ScriptHost& h) { return h.callGlobalWithString("record", "a"); }, "a"},
        {[](ScriptHost& h) { return h.callGlobalWithNumbers("record", 1, 2.5f); }, "1,2.5"},
        {[](ScriptHost& h) { return h.callGlobalWithStringAndNumbers("record", "s", 1, -2, 3, 4.5f); },
         "s,1,-2,3,4.5"},
        {[](ScriptHost& h) { return h.callTableFunction("obj", "go"); }, "table call with 0"},
    };
    for (const auto& [call, expected] : cases) {
        run("got = nil");
        EXPECT_EQ(0, call(host));
        EXPECT_EQ(expected, host.getGlobalString("got"));
        host.clearStack();
    }
}

TEST_F(ScriptHostTest, FailedCallsKeepLuasMessage) {
    // boom fails by indexing a nil local; obj has no fields, for the missing-member case.
    run("function boom() local t = nil; return t.x end obj = {}");
    const std::vector<std::pair<std::function<int(ScriptHost&)>, const char*>> cases = {
        {[](ScriptHost& h) { return h.callGlobal("missing"); }, "attempt to call a nil value"},
        {[](ScriptHost& h) { return h.callGlobalWithNumbers("boom", 1, 2); }, "attempt to index local 't'"},
        {[](ScriptHost& h) { return h.callTableFunction("obj", "missing"); }, "attempt to call a nil value"},
        {[](ScriptHost& h) { return h.callTableFunction("missing", "f"); }, "attempt to call a nil value"},
    };
    for (const auto& [call, message] : cases) {
        EXPECT_EQ(LUA_ERRRUN, call(host));
        EXPECT_NE(std::string::npos, host.lastError().find(message)) << host.lastError();
        // The message stays on top of the stack and matches lastError.
        EXPECT_EQ(host.lastError(), host.getString(-1));
        host.clearStack();
    }
}

TEST_F(ScriptHostTest, PrintLineWritesOneLineAsIs) {
    // The text is printed as it is, so % is not read as a format.
    EXPECT_EQ("100% done\n", stdoutOf([&] { host.printLine("100% done"); }));
}

TEST_F(ScriptHostTest, MovingHandsOverTheInterpreter) {
    host.setGlobalNumber("kept", 4);
    ScriptHost moved(std::move(host));
    // testHost is pointed at the host that now owns the interpreter, since the registered C
    // functions reach the host through it.
    testHost = &moved;
    EXPECT_FLOAT_EQ(4.0f, moved.getGlobalNumber("kept"));

    // Assigning a new host brings a fresh interpreter without the old globals.
    host = ScriptHost();
    testHost = &host;
    EXPECT_TRUE(holds("kept == nil"));
}

}  // namespace
