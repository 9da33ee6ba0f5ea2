// The info lines of both editors end with the number of steps that can be
// undone and redone, and the line follows every step, undo and redo.
#include "frame_region.h"
#include "undo_fixture.h"

namespace {

struct InfoLine {
    const char* name;
    bool inModeler;
    float y;       // the line's baseline
};

class UndoInfoLine : public UndoTest, public ::testing::WithParamInterface<InfoLine> {};

TEST_P(UndoInfoLine, ShowsTheStepsToUndoAndRedo) {
    const InfoLine& c = GetParam();
    if (c.inModeler)
        toModeler();
    // The text stands on its y; the info line above ends 15 pixels higher.
    auto line = [&] { return grabRegion(0, static_cast<int>(c.y) - 12, 300, 14); };
    frame();
    const FrameRegion none = line();
    ASSERT_GT(none.count([](const Rgba8& p) { return p.r > 100 && p.r == p.g && p.g == p.b; }), 20)
        << "a grey line of text";
    type(SDLK_2);  // a switch in either editor: one step
    const FrameRegion oneToUndo = line();
    EXPECT_FALSE(oneToUndo == none);
    undo();
    const FrameRegion oneToRedo = line();
    EXPECT_FALSE(oneToRedo == none);
    EXPECT_FALSE(oneToRedo == oneToUndo);
    redo();
    EXPECT_TRUE(line() == oneToUndo);
}

INSTANTIATE_TEST_SUITE_P(Editors, UndoInfoLine,
                         ::testing::Values(InfoLine{"LevelEditor", false, 150}, InfoLine{"Modeler", true, 175}),
                         [](const ::testing::TestParamInfo<InfoLine>& info) { return std::string(info.param.name); });

}  // namespace
