// ScriptHost::callVa: arguments and results by signature, and its messages.
#include <climits>

#include "script_test_host.h"

namespace {

// Each test starts with take, which records the type and value of every argument in the global got
// and returns two results nobody asks for, plus three, words and boom for results and failures.
class CallVaTest : public ScriptHostTest {
protected:
    void SetUp() override {
        ScriptHostTest::SetUp();
        run("function take(...) "
            "  local parts = {} "
            "  for i = 1, select('#', ...) do parts[i] = type((select(i, ...))) .. ' ' .. tostring((select(i, ...))) end "
            "  got = table.concat(parts, ',') "
            "  return 'surplus', 'results' "
            "end "
            "function three() return 7, 2.5, 'seven' end "
            "function words() return 'a', 'b' end "
            "function boom() error('boom') end");
    }

    // What `take` received in its last call.
    std::string received() { return host.getGlobalString("got"); }
};

TEST_F(CallVaTest, SignaturesPushTheirArgumentsInOrder) {
    struct ArgumentCase {
        const char* signature;
        std::function<int(ScriptHost&)> call;
        const char* received;
    };
    // In a signature, s, d and i push a string, a double and an int; '>' ends the arguments, and
    // nothing after it asks for no results.
    const std::vector<ArgumentCase> cases = {
        {"sdd", [](ScriptHost& h) { return h.callVa("take", "sdd", "player_ship_explode", 1.5, -2.0); },
         "string player_ship_explode,number 1.5,number -2"},
        {"ii", [](ScriptHost& h) { return h.callVa("take", "ii", 3, -4); }, "number 3,number -4"},
        {"iii>", [](ScriptHost& h) { return h.callVa("take", "iii>", 255, 0, 0); },
         "number 255,number 0,number 0"},
        {"empty", [](ScriptHost& h) { return h.callVa("take", ""); }, ""},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.signature);
        // Clearing got first keeps a value from the previous case from passing for this one.
        run("got = nil");
        std::string printed = stdoutOf([&] { EXPECT_EQ(0, c.call(host)); });
        EXPECT_EQ("", printed);
        // No result was asked for, so take's own results are dropped.
        EXPECT_EQ(0, host.stackSize());
        EXPECT_EQ(c.received, received());
    }
}

TEST_F(CallVaTest, ResultsAreStoredAndStayOnTheStack) {
    int count = 0;
    double half = 0;
    const char* name = nullptr;
    // A leading '>' means no arguments; the three results are converted and written through the
    // pointers in order.
    EXPECT_EQ(0, host.callVa("three", ">ids", &count, &half, &name));
    EXPECT_EQ(7, count);
    EXPECT_DOUBLE_EQ(2.5, half);
    ASSERT_NE(nullptr, name);
    EXPECT_STREQ("seven", name);
    EXPECT_EQ(3, host.stackSize());
}

// An integer result that does not fit an int is clamped, NaN gives 0.
TEST_F(CallVaTest, IntegerResultsThatDoNotFitAreClamped) {
    run("function huge() return 1e12, -1e12, 0/0, 1/0 end");
    // Each slot starts at 1 so that the 0 expected for NaN shows the slot was written.
    int results[4] = {1, 1, 1, 1};
    EXPECT_EQ(0, host.callVa("huge", ">iiii", &results[0], &results[1], &results[2], &results[3]));
    EXPECT_EQ(INT_MAX, results[0]);
    EXPECT_EQ(INT_MIN, results[1]);
    EXPECT_EQ(0, results[2]);
    // Infinity is clamped like any other value above INT_MAX.
    EXPECT_EQ(INT_MAX, results[3]);
}

TEST_F(CallVaTest, ReportsItsFourMessagesAndGoesOn) {
    int number = -1;
    const char* text = "unset";
    struct MessageCase {
        const char* situation;
        std::function<void(ScriptHost&)> call;
        const char* printed;
    };
    // x is not a known kind; words returns two strings, so 'a' fails as an int, and the third of
    // three strings is missing.
    const std::vector<MessageCase> cases = {
        {"unknown argument kind", [](ScriptHost& h) { h.callVa("take", "ixi", 1, 2); },
         "invalid option\n"},
        {"unknown result kind", [&](ScriptHost& h) { h.callVa("three", ">xi", &number); },
         "invalid option\n"},
        {"string where a number is expected", [&](ScriptHost& h) { h.callVa("words", ">i", &number); },
         "wrong result type\n"},
        {"missing result", [&](ScriptHost& h) { h.callVa("words", ">sss", &text, &text, &text); },
         "wrong result type\n"},
        {"failing function", [](ScriptHost& h) { h.callVa("boom", "i", 1); }, "error running function \n"},
        {"missing function", [](ScriptHost& h) { h.callVa("missing", ""); }, "error running function \n"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.situation);
        EXPECT_EQ(c.printed, stdoutOf([&] { c.call(host); }));
        // Results and error values left by a case are cleared so the next case starts from an
        // empty stack.
        host.clearStack();
    }
    // The unknown kind consumed no argument; the wrong types stored 0 and null.
    host.callVa("take", "ixi", 1, 2);
    EXPECT_EQ("number 1,number 2", received());
    // The 0 comes from the case that read 'a' as an int, and the null from the third, missing
    // string.
    EXPECT_EQ(0, number);
    EXPECT_EQ(nullptr, text);
}

TEST_F(CallVaTest, AFailedCallStoresNoResults) {
    int number = -1;
    const char* text = "unset";
    // A run error returns LUA_ERRRUN and still resets every result pointer to 0 or null.
    std::string printed = stdoutOf([&] { EXPECT_EQ(LUA_ERRRUN, host.callVa("boom", ">is", &number, &text)); });
    EXPECT_EQ("error running function \n", printed);
    EXPECT_EQ(0, number);
    EXPECT_EQ(nullptr, text);
    // One value is left, as after other failed calls, and lastError keeps Lua's message naming
    // boom.
    EXPECT_EQ(1, host.stackSize());
    EXPECT_NE(std::string::npos, host.lastError().find("boom"));
}

TEST_F(CallVaTest, AStackThatCannotGrowDropsTheCall) {
    // Lua's C stack holds at most 8000 values; leave room for the function and one argument only.
    while (host.stackSize() < 7998) host.pushNumber(0);
    std::string printed = stdoutOf([&] { EXPECT_NE(0, host.callVa("take", "ii", 1, 2)); });
    EXPECT_EQ("too many arguments\n", printed);
    // Nothing of the dropped call stays on the stack.
    EXPECT_EQ(7998, host.stackSize());
    host.clearStack();
    // got was never set, and a missing global reads as an empty string, so take never ran.
    EXPECT_EQ("", received());
}

}  // namespace
