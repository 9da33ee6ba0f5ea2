// Script errors for level authors on standard error, and the guard that stops
// a runaway script without stopping the game.
#include <algorithm>
#include <cstdio>

#include "bx_font.h"

#include "orva_test.h"
#include "script_error_display.h"
#include "script_error_reporter.h"
#include "script_test_host.h"
#include "script_test_limits.h"

namespace {

// Everything written to a temporary stream so far.
std::string contentsOf(std::FILE* stream) {
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) text += static_cast<char>(c);
    return text;
}

TEST(ScriptErrorReporterTest, PrintsEachErrorOnceUntilItsMessageChanges) {
    struct Report {
        const char* origin;
        const char* message;
        bool printed;
    };
    const std::vector<Report> reports = {
        {"model ship, update", "[string \"...\"]:3: attempt to index", true},
        {"model ship, update", "[string \"...\"]:3: attempt to index", false},
        {"zone door", "[string \"...\"]:3: attempt to index", true},
        {"model ship, update", "[string \"...\"]:4: 100% wrong", true},
        {"model ship, update", "[string \"...\"]:3: attempt to index", true},
        {"model ship, update", "[string \"...\"]:3: attempt to index", false},
    };
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    ScriptErrorReporter reporter(stream);
    std::string expected;
    for (const Report& r : reports) {
        EXPECT_EQ(r.printed, reporter.report(r.origin, r.message)) << r.origin << ": " << r.message;
        if (r.printed) expected += std::string("script error: ") + r.origin + ": " + r.message + "\n";
    }
    EXPECT_EQ(expected, contentsOf(stream));
    std::fclose(stream);
}

// The game window shows the last line written, from the tick it was written;
// a repeat that was not written changes nothing.
TEST(ScriptErrorReporterTest, KeepsTheLastLineWrittenAndWhen) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    ScriptErrorReporter reporter(stream);
    EXPECT_EQ(reporter.latest().reportedAt, 0u);
    useManualClock(true);
    setManualTicks(5000);
    reporter.report("zone door", "boom");
    setManualTicks(6000);
    reporter.report("model ship, update", "bang");
    setManualTicks(7000);
    reporter.report("model ship, update", "bang");
    EXPECT_EQ(reporter.latest().origin, "model ship, update");
    EXPECT_EQ(reporter.latest().message, "bang");
    EXPECT_EQ(reporter.latest().reportedAt, 6000u);
    useManualClock(false);
    std::fclose(stream);
}

TEST(ScriptErrorDisplayTest, StaysFourSecondsThenFadesOverTwo) {
    ScriptErrorLine error{"zone door", "boom", 10000};
    const struct {
        uint32_t now;
        float opacity;
    } cases[] = {{10000, 1}, {14000, 1}, {15000, 0.5f}, {15999, 0.0005f}, {16000, 0}, {90000, 0}};
    for (const auto& c : cases) EXPECT_NEAR(scriptErrorOpacity(error, c.now), c.opacity, 1e-4) << c.now;
    EXPECT_EQ(scriptErrorOpacity(ScriptErrorLine{}, 10000), 0) << "no error reported";
}

// A long origin and message are wrapped at blanks to the width, a word longer
// than a line is cut inside it, and no letter is lost.
TEST(ScriptErrorDisplayTest, LinesWrapToTheWidthWithoutLosingText) {
    openTestWindow();
    if (!currentFont())
        loadFont("/usr/share/fonts/truetype/proggy/ProggyTiny.ttf", "proggy", 12, false, false);
    selectFont("proggy");
    const float width = static_cast<float>(textWidth("0123456789012345678901234567890123456789"));
    const std::string path(70, 'p');
    ScriptErrorLine error{"level earth_caves_01, zone to_mist at 1300, 290",
                          "[string \"function EVENT_FUNCTION_to_mist\"]:3: attempt to call global 'player_teleprt' "
                          "(a nil value) " + path + "\nstack traceback: hidden",
                          1};
    ScriptErrorText text = scriptErrorText(error, width);
    EXPECT_EQ(text.origin.size(), 2u);
    EXPECT_GE(text.message.size(), 4u);
    std::string joined;
    for (const std::vector<std::string>* part : {&text.origin, &text.message})
        for (const std::string& line : *part) {
            EXPECT_LE(static_cast<float>(textWidth(line)), width) << line;
            joined += line;
        }
    std::string expected = "script error: " + error.origin + error.message.substr(0, error.message.find('\n'));
    for (std::string* text : {&joined, &expected})
        text->erase(std::remove(text->begin(), text->end(), ' '), text->end());
    EXPECT_EQ(joined, expected);
    EXPECT_EQ(joined.find("stack"), std::string::npos) << "only the message's first line is shown";
}

TEST_F(ScriptHostTest, ReportsTheLastFailureToStandardErrorOnly) {
    run("function fine() end");
    ::testing::internal::CaptureStderr();
    std::string out = stdoutOf([&] {
        host.callGlobal("missing");
        EXPECT_TRUE(host.reportLastError("model player_ship_scaled, update"));
        host.callGlobal("missing");
        EXPECT_FALSE(host.reportLastError("model player_ship_scaled, update"));
        host.callGlobal("fine");
        EXPECT_FALSE(host.reportLastError("model player_ship_scaled, update"));
    });
    EXPECT_EQ("script error: model player_ship_scaled, update: attempt to call a nil value\n",
              ::testing::internal::GetCapturedStderr());
    EXPECT_EQ("", out);
}

// A C function that calls back into the host, as actor_add runs a model's
// init. It gives up after a million calls so that a missing guard fails the
// test instead of hanging it.
int callBack(lua_State* state) {
    static int calls = 0;
    if (++calls > 1000000) return luaL_error(state, "budget renewed by nested calls");
    testHost->callGlobal("noop");
    return 0;
}

TEST_F(ScriptHostTest, ARunawayScriptIsStoppedAndTheGameGoesOn) {
    run("function noop() end");
    host.registerFunction("call_back", callBack);
    struct RunawayCase {
        const char* code;
        int budget;
    };
    const std::vector<RunawayCase> cases = {
        {"while true do end", kScriptInstructionBudget},
        {"while true do pcall(function() while true do end end) end", 100000},
        {"while true do call_back() end", 100000},
    };
    for (const RunawayCase& c : cases) {
        SCOPED_TRACE(c.code);
        setScriptInstructionBudget(host, c.budget);
        EXPECT_EQ(LUA_ERRRUN, host.runStringStatus(c.code));
        EXPECT_NE(std::string::npos, host.lastError().find("script took too long")) << host.lastError();
        EXPECT_EQ(1, host.stackSize());
        host.clearStack();
        EXPECT_TRUE(holds("1 + 1 == 2"));
    }
}

// After a call ran out of its budget, the program's own reads outside any
// protected call still work: a budget left spent would raise an error there
// and end the program. The reads are raw, so the globals' __index is not
// run at all.
TEST_F(ScriptHostTest, ASpentBudgetDoesNotStopLaterReadsOfTheProgram) {
    run("setmetatable(_G, { __index = function(t, k) local n = 0 for i = 1, 10 do n = n + i end return n end })");
    setScriptInstructionBudget(host, 100000);
    EXPECT_EQ(LUA_ERRRUN, host.runStringStatus("while true do end"));
    EXPECT_TRUE(host.lastCallRanOutOfBudget());
    host.clearStack();
    EXPECT_EQ(0.0f, host.getGlobalNumber("not_defined"));
    host.clearStack();
    EXPECT_TRUE(holds("not_defined == 55"));
    host.clearStack();
    EXPECT_NE(0, host.runStringStatus("error('script took too long')"));
    EXPECT_FALSE(host.lastCallRanOutOfBudget());
    host.clearStack();
}

TEST_F(ScriptHostTest, EveryCallGetsAFreshInstructionBudget) {
    setScriptInstructionBudget(host, 30000);
    run("function count() for i = 1, 20000 do end end");
    EXPECT_EQ(0, host.callGlobal("count"));
    EXPECT_EQ(0, host.callGlobal("count"));
    EXPECT_EQ(0, host.runStringStatus("count()"));
    host.clearStack();
    EXPECT_EQ(LUA_ERRRUN, host.runStringStatus("count() count()"));
}

// A coroutine kept across calls spends the budget of the call that resumes
// it, not a budget of its own that runs out after enough calls.
TEST_F(ScriptHostTest, CoroutinesSpendTheBudgetOfTheCallThatResumesThem) {
    setScriptInstructionBudget(host, 30000);
    run("worker = coroutine.wrap(function() while true do for i = 1, 20000 do end coroutine.yield() end end)");
    for (int call = 0; call < 5; ++call) EXPECT_EQ(0, host.callGlobal("worker")) << "call " << call << ": " << host.lastError();
    EXPECT_EQ(LUA_ERRRUN, host.runStringStatus("worker() worker()"));
    EXPECT_TRUE(host.lastCallRanOutOfBudget()) << host.lastError();
    host.clearStack();
    EXPECT_EQ(LUA_ERRRUN, host.runStringStatus("coroutine.wrap(function() while true do end end)()"));
    EXPECT_NE(std::string::npos, host.lastError().find("script took too long")) << host.lastError();
    host.clearStack();
    EXPECT_TRUE(holds("1 + 1 == 2"));
}

}  // namespace
