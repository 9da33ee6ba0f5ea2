// The model's flags and animation speed on the number keys, and their info lines.
#include <algorithm>

#include "modeler_fixture.h"
#include "modeler_properties.h"

namespace {

// flag points at the one bool member the key toggles; label is the start of its info line, before
// true or false.
struct FlagCase {
    const char* name;
    int sym;
    int mods;
    bool morlin::Model::*flag;
    const char* label;
};

class FlagKeys : public ModelerTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagKeys, ToggleOneFlagEachTimeAndShowIt) {
    const FlagCase& c = GetParam();
    // A copy is taken before the key, so every other flag can be compared afterwards.
    const morlin::Model before = model();
    const bool initial = model().*c.flag;
    type(c.sym, c.mods);
    EXPECT_EQ(model().*c.flag, !initial);
    // No other flag moved.
    for (bool morlin::Model::*other : {&morlin::Model::killOnCollision, &morlin::Model::listenForCollision,
                                      &morlin::Model::runCode, &morlin::Model::playOnce,
                                      &morlin::Model::startAtRandomFrame, &morlin::Model::loop})
        if (other != c.flag) {
            EXPECT_EQ(model().*other, before.*other);
        }
    // The info line must read the label plus the new value, for example "2->solid: " followed by
    // false when solid started true.
    std::vector<std::string> lines = morlin::propertyInfoLines(model());
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(c.label) + (initial ? "false" : "true")),
              lines.end());
    // A second press restores the starting value.
    type(c.sym, c.mods);
    EXPECT_EQ(model().*c.flag, initial);
}

// Shift with a digit stands for the shifted symbol, so '#' is Shift+3 and '@' is Shift+2.
INSTANTIATE_TEST_SUITE_P(
    Modeler, FlagKeys,
    ::testing::Values(FlagCase{"TwoSolid", SDLK_2, 0, &morlin::Model::killOnCollision, "2->solid: "},
                      FlagCase{"HashCollisionEvent", SDLK_3, KMOD_LSHIFT, &morlin::Model::listenForCollision,
                               "#->collision event: "},
                      FlagCase{"AtRunCode", SDLK_2, KMOD_LSHIFT, &morlin::Model::runCode, "@->run code: "},
                      FlagCase{"FivePlayOnce", SDLK_5, 0, &morlin::Model::playOnce, "5->play once: "},
                      FlagCase{"PercentRandomStart", SDLK_5, KMOD_LSHIFT, &morlin::Model::startAtRandomFrame,
                               "%->start on random frame: "},
                      FlagCase{"DollarLoop", SDLK_4, KMOD_LSHIFT, &morlin::Model::loop, "$->loop: "}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// Key 3 takes the speed from 3 to 0 and, pressed again, leaves it at 0. Key 4 then adds 5, and the
// fourth info line shows the new value.
TEST_F(ModelerTest, SpeedThreeStopsAtZeroAndFourAddsFive) {
    model().animationSpeed = 3;
    type(SDLK_3);
    EXPECT_EQ(model().animationSpeed, 0u);
    type(SDLK_3);
    EXPECT_EQ(model().animationSpeed, 0u) << "never below 0";
    type(SDLK_4);
    EXPECT_EQ(model().animationSpeed, 5u);
    EXPECT_EQ(morlin::propertyInfoLines(model())[3], "3->'-' 4->'+' animation speed: 5");
}

// The expected lines are the current model's values after SetUp, with only the tag set here; the
// speed line sits fourth and the tag line last.
TEST_F(ModelerTest, InfoLinesComeInDrawingOrderWithTheTagLast) {
    model().tag = "ship";
    std::vector<std::string> lines = morlin::propertyInfoLines(model());
    const std::vector<std::string> expected = {
        "2->solid: true",     "#->collision event: false", "@->run code: true", "3->'-' 4->'+' animation speed: 400",
        "5->play once: false", "%->start on random frame: false", "$->loop: true", "6->set model tag: ship"};
    EXPECT_EQ(lines, expected);
}

} // namespace
