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
    EXPECT_FLOAT_EQ(3.0f + (253.0f - 3.0f) * 0.25f, level().actors[1].captionAlpha);
    runtime->drawCaptions();
    EXPECT_FLOAT_EQ(65.5f + (253.0f - 65.5f) * 0.25f, level().actors[1].captionAlpha);
    for (int i = 0; i < 30; ++i) runtime->drawCaptions();
    EXPECT_NEAR(253.0f, level().actors[1].captionAlpha, 0.1f);
    EXPECT_EQ(0.0f, level().actors[0].captionAlpha);  // no caption, no fade
}

TEST_F(ScriptWorldTest, TheCodeCheckReportsWhatDoesNotCompileWithLuasMessage) {
    addModel("sound", hookedModelCode("sound"));
    addModel("broken", "update = function(this) end end").runCode = false;
    addModel("runs_badly", "update = function(this) error('only at run time') end");
    addZone("log('fine')", bxRectangle());
    morlin::EventZone& broken = addZone("if then end", bxRectangle());

    std::vector<morlin::WorldProblem> problems = checkWorldCode(world, true);
    ASSERT_EQ(2u, problems.size());
    EXPECT_EQ("data/models/broken.qzm", problems[0].origin);
    EXPECT_NE(std::string::npos, problems[0].message.find("'}' expected near 'end'")) << problems[0].message;
    EXPECT_EQ("data/levels/home.qzl: zone " + broken.tag, problems[1].origin);
    EXPECT_NE(std::string::npos, problems[1].message.find(":2: unexpected symbol near 'then'")) << problems[1].message;

    problems = checkWorldCode(world, false);
    ASSERT_EQ(2u, problems.size());
    EXPECT_EQ("data/WORKING.qzb: model broken", problems[0].origin);
}

}  // namespace
