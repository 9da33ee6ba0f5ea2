// Captions drawn over actors, and the world tool's check that compiles every
// model's and zone's code the way a level start does.
#include "script_world_fixture.h"

#include "orva_test.h"
#include "world_code_check.h"

namespace {

TEST_F(ScriptWorldTest, CaptionsFadeInOverTheirActors) {
    openTestWindow();
    addModel("sign");
    addActor("sign", 10, 10);
    addActor("sign", 20, 20);
    start();
    run("actor_select_by_model_tag('sign') actor_text('Welcome', 255, 255, 255)");
    runtime->drawCaptions();
    // Each draw moves the alpha a quarter of the way from its current value toward 253, and the
    // expected figure starts from 3, so the first draw gives 3 + 250 × 0.25 = 65.5.
    EXPECT_FLOAT_EQ(3.0f + (253.0f - 3.0f) * 0.25f, level().actors[1].captionAlpha);
    runtime->drawCaptions();
    // The second step starts at 65.5: 65.5 + 187.5 × 0.25 = 112.375.
    EXPECT_FLOAT_EQ(65.5f + (253.0f - 65.5f) * 0.25f, level().actors[1].captionAlpha);
    // Thirty more steps shrink the remaining gap of 140.625 by 0.75^30, leaving about 0.03, well
    // inside the 0.1 tolerance.
    for (int i = 0; i < 30; ++i) runtime->drawCaptions();
    EXPECT_NEAR(253.0f, level().actors[1].captionAlpha, 0.1f);
    EXPECT_EQ(0.0f, level().actors[0].captionAlpha);  // no caption, no fade
}

TEST_F(ScriptWorldTest, TheCodeCheckReportsWhatDoesNotCompileWithLuasMessage) {
    addModel("sound", hookedModelCode("sound"));
    // Model code is a list of table fields, so the stray end makes Lua expect the closing brace.
    addModel("broken", "update = function(this) end end").runCode = false;
    // This error comes only when update runs, so the check, which compiles without running, does
    // not report it.
    addModel("runs_badly", "update = function(this) error('only at run time') end");
    addZone("log('fine')", bxRectangle());
    morlin::EventZone& broken = addZone("if then end", bxRectangle());

    std::vector<morlin::WorldProblem> problems = checkWorldCode(world, true);
    // Only the two syntax errors count, and the model's problem comes before the zone's.
    ASSERT_EQ(2u, problems.size());
    EXPECT_EQ("data/models/broken.qzm", problems[0].origin);
    EXPECT_NE(std::string::npos, problems[0].message.find("'}' expected near 'end'")) << problems[0].message;
    EXPECT_EQ("data/levels/home.qzl: zone " + broken.tag, problems[1].origin);
    EXPECT_NE(std::string::npos, problems[1].message.find(":2: unexpected symbol near 'then'")) << problems[1].message;

    // With false, the same problems name the working file and its record instead of the source
    // file.
    problems = checkWorldCode(world, false);
    ASSERT_EQ(2u, problems.size());
    EXPECT_EQ("data/WORKING.qzb: model broken", problems[0].origin);
}

// Authors of old worlds learn from the check which code uses what the game
// leaves out, by file, record and line; names in strings and comments, fields
// of their own tables and the functions that stay are not reported.
TEST_F(ScriptWorldTest, TheCodeCheckNamesUsesOfLeftOutFunctionsByLine) {
    addModel("shell", "init = function(this)\n  os.execute('ls')\nend,\n"
                      "update = function(this) local f = io.open('x') end,");
    addModel("fine", "init = function(this) this.io = os.time() + os.clock() end,\n"
                     "-- os.execute('ls') is out\n--[[ io.open\n]] update = function(this)\n"
                     "  local s = 'require(\"io\")' .. [[\nos.exit()]] return this.os, s:dump() end,");
    addModel("late", "update = function(this)\n--[==[\n\n]==]\n  string.dump(print) require 'x' dofile ( 'y' )\nend,");
    // t.os is a field of the zone's own table and is not reported, while spaces around the dot do
    // not hide debug.getinfo or os.getenv.
    morlin::EventZone& zone = addZone("local t = {}\nt.os = 1\nlocal g = debug . getinfo\nos .getenv('HOME')",
                                      bxRectangle());

    std::vector<morlin::WorldProblem> problems = checkWorldCode(world, true);
    std::vector<std::string> lines;
    for (const morlin::WorldProblem& problem : problems) lines.push_back(problem.origin + ": " + problem.message);
    // Unlike Lua's compile message, these code lines count from the first line of the zone's own
    // code.
    const std::string zoneOrigin = "data/levels/home.qzl: zone " + zone.tag + ": code line ";
    // Fully closed libraries such as io and debug are reported by library name, and os, which
    // keeps time and clock, by function; within one line, reports follow the order of the code.
    const std::vector<std::string> expected = {
        "data/models/shell.qzm: code line 2: os.execute is not available to level and model code",
        "data/models/shell.qzm: code line 4: io is not available to level and model code",
        "data/models/late.qzm: code line 5: string.dump is not available to level and model code",
        "data/models/late.qzm: code line 5: require is not available to level and model code",
        "data/models/late.qzm: code line 5: dofile is not available to level and model code",
        zoneOrigin + "3: debug is not available to level and model code",
        zoneOrigin + "4: os.getenv is not available to level and model code",
    };
    EXPECT_EQ(expected, lines);
    problems = checkWorldCode(world, false);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ("data/WORKING.qzb: model shell", problems[0].origin);
}

}  // namespace
