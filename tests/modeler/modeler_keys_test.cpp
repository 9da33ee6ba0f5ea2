// The modeler's other keys: switching state, choosing models, the code
// editor, deleting and placing lights, scaling every frame, the backdrop and
// the origin cross.
#include <cmath>

#include "gui_list_box.h"
#include "modeler_fixture.h"

namespace {

// sym is the key typed; toGame picks whether GAME or EDIT should become current.
struct SwitchCase {
    const char* name;
    int sym;
    bool toGame;
};

class SwitchKeys : public ModelerTest, public ::testing::WithParamInterface<SwitchCase> {};

// Both counters start at zero after SetUp, so exactly one of the two states must show one entry.
TEST_P(SwitchKeys, LeaveForTheGameOrTheLevelEditor) {
    type(GetParam().sym);
    EXPECT_EQ(manager.currentName, GetParam().toGame ? "GAME" : "EDIT");
    EXPECT_EQ(game.entered, GetParam().toGame ? 1 : 0);
    EXPECT_EQ(editor.entered, GetParam().toGame ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Modeler, SwitchKeys,
                         ::testing::Values(SwitchCase{"F1ToTheGame", SDLK_F1, true},
                                           SwitchCase{"F2ToTheLevelEditor", SDLK_F2, false}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// The test clears the flag first, so only the frame can have set it again.
TEST_F(ModelerTest, EveryFrameSetsTheRestartFlag) {
    catalog.restart = false;
    frame();
    EXPECT_TRUE(catalog.restart);
}

// Ctrl+N adds a second model and makes it current. '>' on the last model and '<' on the first wrap
// round, and F12 deletes the current model only while more than one remains.
TEST_F(ModelerTest, ModelKeysAddChooseAndDelete) {
    type(SDLK_n, KMOD_LCTRL);
    ASSERT_EQ(catalog.models.size(), 2u);
    EXPECT_EQ(catalog.currentModelIndex, 1);
    type(SDLK_PERIOD, KMOD_LSHIFT); // '>' wraps to the first
    EXPECT_EQ(catalog.currentModelIndex, 0);
    type(SDLK_COMMA, KMOD_LSHIFT);  // '<' wraps to the last
    EXPECT_EQ(catalog.currentModelIndex, 1);
    type(SDLK_F12);
    EXPECT_EQ(catalog.models.size(), 1u);
    type(SDLK_F12);
    EXPECT_EQ(catalog.models.size(), 1u) << "the last model stays";
}

// Press and release each take a frame, and the list box writes its choice straight into
// currentModelIndex.
TEST_F(ModelerTest, MiddleButtonListsTheModelsAndPicksOne) {
    catalog.addModel();
    catalog.currentModelIndex = 0;
    pressMouseButton(SDL_BUTTON_MIDDLE);
    frame();
    releaseMouseButton(SDL_BUTTON_MIDDLE);
    frame();
    ASSERT_TRUE(overlayOpen());
    auto* list = dynamic_cast<GUI_ListBox*>(manager.overlays.back());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[1], catalog.models[1].tag);
    EXPECT_EQ(list->target, &catalog.currentModelIndex);
}

// Ctrl+C opens the code box with a 250 ms fade-in, and Ctrl+A accepts it and closes it.
TEST_F(ModelerTest, CtrlCEditsTheModelCode) {
    const std::string before = model().code;
    type(SDLK_c, KMOD_LCTRL);
    ASSERT_TRUE(overlayOpen());
    EXPECT_EQ(manager.overlays.back()->fadeInTime, 250);
    typeText("x");
    type(SDLK_a, KMOD_LCTRL);
    ASSERT_FALSE(overlayOpen());
    EXPECT_EQ(model().code, before + "x") << "typed at the end, where the box opens its cursor";
}

// Two walls start at (30, 30) and only the first is removed. The lights at (31, 31) and (29, 32)
// are both close enough to be removed, while the one at (-60, 0) stays.
TEST_F(ModelerTest, DeleteRemovesTheFirstWallAndEveryLightAtThePointer) {
    morlin::ModelFrame& edited = model().frames[0];
    edited.walls = {morlin::Wall(30, 30, 90, 30, 255, 0, 0, 255, morlin::LINE_SOLID),
                    morlin::Wall(30, 30, 30, 90, 0, 255, 0, 255, morlin::LINE_SOLID),
                    morlin::Wall(-50, 0, -90, 0, 0, 0, 255, 255, morlin::LINE_SOLID)};
    edited.lights = {morlin::Light(31, 31, 40, 1, 1, 1), morlin::Light(-60, 0, 40, 2, 2, 2),
                     morlin::Light(29, 32, 40, 3, 3, 3)};
    edited.refresh();
    pointAt(30, 30);
    // With Num Lock off the keypad's period is the Delete key; one frame held.
    hold(SDLK_KP_PERIOD);
    letGo(SDLK_KP_PERIOD);
    ASSERT_EQ(edited.walls.size(), 2u);
    EXPECT_FLOAT_EQ(edited.walls[0].y, 30);
    EXPECT_FLOAT_EQ(edited.walls[0].w, 90) << "only the first wall at the pointer goes";
    EXPECT_EQ(edited.cachedWallCount, 2) << "the frame was refreshed";
    ASSERT_EQ(edited.lights.size(), 1u);
    EXPECT_FLOAT_EQ(edited.lights[0].r, 2);
}

// The light sits where the drag began, and its luminance is the drag's length: from (-40, 25) to
// (-10, 65) is 30 across and 40 down, so 50. Its colour comes from the toolbox's current colour.
TEST_F(ModelerTest, ReleasingWithGPlacesALightReachingThePointer) {
    morlin::Toolbox::settings.currentColor = Color(10, 20, 30, 40);
    pointAt(-40, 25);
    hold(SDLK_g);
    press();
    pointAt(-10, 65);
    release();
    letGo(SDLK_g);
    ASSERT_EQ(model().frames[0].lights.size(), 1u);
    const morlin::Light& light = model().frames[0].lights[0];
    EXPECT_FLOAT_EQ(light.x, -40);
    EXPECT_FLOAT_EQ(light.y, 25);
    EXPECT_FLOAT_EQ(light.luminance, 50);
    EXPECT_FLOAT_EQ(light.r, 10);
    EXPECT_FLOAT_EQ(light.b, 30);
}

// Every frame is scaled, not just current frame 1: marks 0, 10, 20 become 0, 15, 30, and y 100 and
// w 200 become 150 and 300.
TEST_F(ModelerTest, AltNScalesEveryFrameAboutTheOrigin) {
    giveMarkedFrames(3);
    model().currentFrameIndex = 1;
    pointAt(-200, -200);
    hold(SDLK_n, KMOD_LALT);
    press();
    pointAt(300, -200); // 500 pixels to the right: factor 1.5
    release();
    letGo(SDLK_n, KMOD_LALT);
    for (size_t i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(frameAt(i).walls[0].x, 15.0f * i);
        EXPECT_FLOAT_EQ(frameAt(i).walls[0].y, 150);
        EXPECT_FLOAT_EQ(frameAt(i).walls[0].w, 300);
    }
}

// F3 and F4 turn both views on. Holding L copies the pointer's movement of (15, -5) into
// levelOffset, and holding Home sets it back to zero.
TEST_F(ModelerTest, LevelBackdropAndOnionSkinToggleAndLMovesTheBackdrop) {
    type(SDLK_F3);
    type(SDLK_F4);
    EXPECT_TRUE(modeler->showLevel);
    EXPECT_TRUE(modeler->onionSkin);
    // The mouse's movement reaches mouseDelta() one frame after the move.
    pointAt(0, 0);
    frame();
    hold(SDLK_l);
    pointAt(15, -5);
    frame();
    letGo(SDLK_l);
    EXPECT_FLOAT_EQ(modeler->levelOffset.x, 15);
    EXPECT_FLOAT_EQ(modeler->levelOffset.y, -5);
    hold(SDLK_HOME);
    EXPECT_FLOAT_EQ(modeler->levelOffset.x, 0);
    letGo(SDLK_HOME);
}

// At 29 pixels from the origin the angle stays the same; at 31 it grows by 0.3 in one frame.
TEST_F(ModelerTest, TheOriginCrossTurnsOnlyWhileThePointerIsFarFromTheOrigin) {
    pointAt(29, 0);
    float angle = modeler->markerAngle;
    frame();
    EXPECT_FLOAT_EQ(modeler->markerAngle, angle) << "hidden within 30 pixels";
    pointAt(31, 0);
    angle = modeler->markerAngle;
    frame();
    EXPECT_FLOAT_EQ(modeler->markerAngle, angle + 0.3f);
}

} // namespace
