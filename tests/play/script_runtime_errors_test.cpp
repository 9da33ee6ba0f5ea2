// What level authors see of failing scripts: one line on standard error per
// error and origin, repeated only when the message changes; the
// diagnostics of missing tables and functions on standard output; a runaway
// script stopped without stopping the game.
#include "script_world_fixture.h"
#include "script_test_limits.h"

#include <algorithm>

namespace {

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Fragments expected on standard error, and how many lines in all.
struct ExpectedErrors {
    std::vector<std::string> fragments;
    int lines;
};

struct ModelErrorCase {
    const char* name;
    const char* code;
    int frames;
    bool frameChanges;                        // whether the actor's frame changes every frame
    ExpectedErrors atSetup;
    ExpectedErrors duringFrames;
};

void expectErrors(const ExpectedErrors& expected, const std::string& written) {
    for (const std::string& fragment : expected.fragments)
        EXPECT_NE(std::string::npos, written.find(fragment)) << fragment << "\nin: " << written;
    EXPECT_EQ(expected.lines, lineCount(written)) << written;
}

TEST_F(ScriptWorldTest, ModelCodeErrorsAreWrittenOnceWithTheirOrigin) {
    const std::string chunk = "[string \"ACTOR_faulty = { ";
    const std::vector<ModelErrorCase> cases = {
        {"run error every frame", "init = function(this) end, update = function(this) error('boom') end", 3, false,
         {{}, 0},
         {{"script error: model faulty, update: " + chunk, "]:1: boom\n"}, 1}},
        {"message that changes", "init = function(this) end, update = function(this) n = (n or 0) + 1 error(n < 3 and 'early' or 'late') end", 4, false,
         {{}, 0},
         {{"script error: model faulty, update: " + chunk, ": early\n", ": late\n"}, 2}},
        {"error in init", "init = function(this) local x = nil + 1 end, update = function(this) end", 1, false,
         {{"script error: model faulty, init: " + chunk, "attempt to perform arithmetic on a nil value\n"}, 1},
         {{}, 0}},
        {"error in frame", "frame = function(this) undefined_function() end,\ninit = function(this) end, update = function(this) end", 2, true,
         {{}, 0},
         {{"script error: model faulty, frame: " + chunk, "]:1: attempt to call global 'undefined_function'"}, 1}},
        {"code that does not compile", "update = function(this) end end", 2, true,
         {{"script error: model faulty: " + chunk, "]:1: '}' expected near 'end'\n",
           "script error: model faulty, init: attempt to call a nil value\n"}, 2},
         {{"script error: model faulty, update: attempt to call a nil value\n",
           "script error: model faulty, frame: attempt to call a nil value\n"}, 2}},
    };
    for (const ModelErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        addModel("faulty", c.code);
        addActor("faulty");
        std::string atSetup = stderrOf([&] { stdoutOf([&] { start(); }); });
        expectErrors(c.atSetup, atSetup);
        std::string duringFrames = stderrOf([&] {
            stdoutOf([&] {
                for (int i = 0; i < c.frames; ++i) {
                    level().actors.at(0).frameChanged = c.frameChanges;
                    runtime->frame(true);
                }
            });
        });
        expectErrors(c.duringFrames, duringFrames);
    }
}

// A model without a table prints both messages on one line at every call;
// a table without the function prints the second alone.
TEST_F(ScriptWorldTest, MissingModelTablesAndFunctionsAreNamedOnStandardOutput) {
    addModel("broken", "update = = 1");
    addModel("partial", "update = function(this) end");
    addActor("broken");
    addActor("partial");
    std::string out = stdoutOf([&] { stderrOf([&] { start(); }); });
    EXPECT_EQ("\"ACTOR_broken\" is not a table.\"init\" is not a function.\"init\" is not a function.", out);
    level().actors[1].frameChanged = true;
    out = stdoutOf([&] { stderrOf([&] { runtime->frame(true); }); });
    EXPECT_EQ("\"ACTOR_broken\" is not a table.\"update\" is not a function.\"frame\" is not a function.", out);
}

TEST_F(ScriptWorldTest, ZoneCodeErrorsAreWrittenWithTheirLevelAndZone) {
    ship = Vec2(5, 5);
    const std::string broken = addZone("if then", bxRectangle(0, 0, 10, 10)).tag + " at 0, 0";
    const std::string failing = addZone("error('zone failed')", bxRectangle(-2.4f, 1, 10, 10)).tag + " at -2, 1";
    std::string atSetup = stderrOf([&] { start(); });
    EXPECT_EQ(0u, atSetup.find("script error: level home, zone " + broken + ": [string \"function EVENT_FUNCTION_"));
    EXPECT_NE(std::string::npos, atSetup.find("unexpected symbol near 'then'"));
    EXPECT_EQ(1, lineCount(atSetup));
    EXPECT_TRUE(holds("EVENT_FUNCTION_" + level().events[0].tag + " == nil"));

    std::string duringFrames = stderrOf([&] {
        runtime->frame(true);
        runtime->frame(true);
    });
    EXPECT_NE(std::string::npos, duringFrames.find("script error: level home, zone " + broken + ": attempt to call a nil value\n"));
    EXPECT_NE(std::string::npos, duringFrames.find("script error: level home, zone " + failing + ": [string"));
    EXPECT_NE(std::string::npos, duringFrames.find(":2: zone failed\n"));  // line 2: the zone's first line
    EXPECT_EQ(2, lineCount(duringFrames));
}

// A function that ran out of its budget is not called again: an endless
// loop would otherwise cost the whole budget in every frame. One that only
// raises an error with the same words is called on.
TEST_F(ScriptWorldTest, ARunawayUpdateIsStoppedOnceAndNotCalledAgain) {
    addModel("spinner", "init = function(this) end, update = function(this) spins = (spins or 0) + 1 "
                        "while true do end end");
    addModel("pretender", "init = function(this) end, update = function(this) pretends = (pretends or 0) + 1 "
                          "error('script took too long') end");
    addModel("calm");
    addActor("spinner");
    addActor("spinner");
    addActor("pretender");
    addActor("calm");
    run("function on_update(this, model) log(model) end");
    start();
    setScriptInstructionBudget(host(), 100000);
    std::string errors = stderrOf([&] {
        for (int i = 0; i < 3; i++) runtime->frame(true);
    });
    EXPECT_EQ("calm,calm,calm", takeLog());
    EXPECT_EQ("2", eval("spins"));  // each spinner once
    EXPECT_EQ("3", eval("pretends"));
    EXPECT_NE(std::string::npos,
              errors.find("script took too long (not run again until the level starts again)\n")) << errors;
    EXPECT_NE(std::string::npos, errors.find("script error: model spinner, update: ")) << errors;
    EXPECT_NE(std::string::npos, errors.find("script error: model pretender, update: ")) << errors;
    EXPECT_EQ(2, lineCount(errors)) << errors;  // the two spinners' messages are the same
}

TEST_F(ScriptWorldTest, ARunawayZoneIsStoppedOnceAndNotFiredAgain) {
    ship = Vec2(5, 5);
    addZone("zone_runs = (zone_runs or 0) + 1 while true do end", bxRectangle(0, 0, 10, 10));
    addZone("calm_runs = (calm_runs or 0) + 1", bxRectangle(0, 0, 10, 10));
    start();
    setScriptInstructionBudget(host(), 100000);
    std::string errors = stderrOf([&] {
        for (int i = 0; i < 3; i++) runtime->frame(true);
    });
    EXPECT_EQ("1", eval("zone_runs"));
    EXPECT_EQ("3", eval("calm_runs"));
    EXPECT_NE(std::string::npos, errors.find("script took too long (not run again")) << errors;
    EXPECT_EQ(1, lineCount(errors)) << errors;
}

// The actor functions of a frame run in few protected calls; each function
// still gets its own instruction budget, a failure ends only its own call,
// and the next function runs with the same actor as `me`.
TEST_F(ScriptWorldTest, EveryActorFunctionHasItsOwnBudgetAndAFailureEndsOnlyItsCall) {
    // About 60 % of the budget each: a budget shared by the frame's calls
    // would stop the second actor.
    addModel("busy", "init = function(this) end, update = function(this) "
                     "for i = 1, 60000 do end log('busy ' .. actor_x()) end");
    addModel("faulty", "init = function(this) end, "
                       "update = function(this) log('update ' .. actor_x()) error('update fails') end, "
                       "frame = function(this) log('frame ' .. actor_x()) error('frame fails') end, "
                       "collision = function(this) log('collision ' .. actor_x()) end");
    addActor("busy", 1);
    addActor("busy", 2);
    addActor("faulty", 3);
    addActor("faulty", 4);
    start();
    setScriptInstructionBudget(host(), 100000);
    level().actors[2].frameChanged = level().actors[2].collided = true;
    level().actors[3].collided = true;
    std::string errors = stderrOf([&] { runtime->frame(true); });
    EXPECT_EQ("busy 1,busy 2,update 3,frame 3,collision 3,update 4,collision 4", takeLog());
    EXPECT_EQ(std::string::npos, errors.find("took too long")) << errors;
    EXPECT_NE(std::string::npos, errors.find("script error: model faulty, update: ")) << errors;
    EXPECT_NE(std::string::npos, errors.find("script error: model faulty, frame: ")) << errors;
    EXPECT_EQ(2, lineCount(errors)) << errors;
    EXPECT_EQ(&level().actors[3], runtime->me());
    EXPECT_EQ(0, host().stackSize());

    // Tables replaced by a script between two frames are the ones called.
    run("ACTOR_busy = { update = function(this) log('replaced ' .. tostring(this.mark)) end } "
        "ACTOR_" + level().actors[0].tag + " = { mark = 'new' }");
    stderrOf([&] { runtime->frame(true); });
    EXPECT_EQ("replaced new,replaced nil,update 3,update 4", takeLog());
}

}  // namespace
