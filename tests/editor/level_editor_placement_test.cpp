// Placing things in the level by releasing the left button with a key held,
// the receiver number keys, and the start position with its marker.
#include <cmath>
#include <cstdlib>

#include "gui_code_editor.h"
#include "gui_textbox.h"
#include "level_selecter.h"
#include "editor_fixture.h"

using morlin::Level;
using morlin::Toolbox;

// One row of the placement table: the key and modifiers held during the drag, the press point (x1,
// y1), the release point (x2, y2), and a check that runs on the result.
struct Placement {
    const char* name;
    int sym, mods;
    int x1, y1, x2, y2;                                  // button pressed at 1, released at 2
    // The check receives active() so that cases which open a window (the note's code editor, the
    // level selecter) can look at it through dynamic_cast. Cases that only place something ignore
    // it.
    void (*check)(const Level& level, const Toolbox& toolbox, State* active);
};

// Each instantiated case gets a fresh EditorTest fixture, so the placements never see each other's
// actors, notes or events.
class Placements : public EditorTest, public ::testing::WithParamInterface<Placement> {};

// A guide point at (203, 98) snaps a release at (200, 100) on both axes.
TEST_P(Placements, ReleasingTheButtonWithTheKeyHeldPlacesOneThing) {
    const Placement& c = GetParam();
    // The guide point is added before the drag. The actor and receiver cases then expect (203,
    // 98), while the gravity point case expects the raw (200, 100), which shows that gravity
    // points skip snapping.
    toolbox().guidePoints.push_back(Vec2(203, 98));
    // The colour is set here so that the light case can expect r, g, b of 10, 20, 30.
    Toolbox::settings.currentColor = Color(10, 20, 30, 255);
    dragWith(c.sym, c.mods, c.x1, c.y1, c.x2, c.y2);
    c.check(level(), toolbox(), active());
}

INSTANTIATE_TEST_SUITE_P(
    LevelEditor, Placements,
    ::testing::Values(
        Placement{"ActorAtTheSnappedPointer", SDLK_a, 0, 200, 100, 200, 100,
                  [](const Level& level, const Toolbox&, State*) {
                      // The ASSERT ends the lambda before actors[0] is indexed if nothing was
                      // placed.
                      ASSERT_EQ(level.actors.size(), 1u);
                      EXPECT_EQ(level.actors[0].modelTag, "rock");
                      // rfind with start 0 returns 0 only when the tag begins with "aaa_", so the
                      // rest of the tag may vary.
                      EXPECT_EQ(level.actors[0].tag.rfind("aaa_", 0), 0u);
                      EXPECT_FLOAT_EQ(level.actors[0].position.x, 203);
                      EXPECT_FLOAT_EQ(level.actors[0].position.y, 98);
                      EXPECT_NE(level.actors[0].model, nullptr) << "linked to the current model";
                  }},
        Placement{"CtrlAActorAtTheAnchorTurnedToThePointer", SDLK_a, KMOD_LCTRL, 400, 300, 400, 340,
                  [](const Level& level, const Toolbox&, State*) {
                      ASSERT_EQ(level.actors.size(), 1u);
                      EXPECT_FLOAT_EQ(level.actors[0].position.x, 400);
                      EXPECT_FLOAT_EQ(level.actors[0].position.y, 300);
                      // The press is at (400, 300) and the release at (400, 340). That is an
                      // offset of (0, +40) from the anchor, and the expected rotation is 90 within
                      // 1e-3.
                      EXPECT_NEAR(level.actors[0].rotation, 90, 1e-3);
                  }},
        Placement{"NoteAtTheAnchorWithItsTextOpen", SDLK_n, 0, 400, 300, 450, 320,
                  [](const Level& level, const Toolbox&, State* active) {
                      ASSERT_EQ(level.notes.size(), 1u);
                      EXPECT_FLOAT_EQ(level.notes[0].pos.x, 400);
                      EXPECT_EQ(level.notes[0].text, "");
                      auto* codeEditor = dynamic_cast<GUI_CodeEditor*>(active);
                      ASSERT_NE(codeEditor, nullptr);
                      EXPECT_EQ(codeEditor->target, &level.notes[0].text);
                      // The note's editor fades in over 250, while the selecter case below expects
                      // 260.
                      EXPECT_EQ(codeEditor->fadeInTime, 250);
                  }},
        Placement{"ZoneSpannedByAnchorAndPointer", SDLK_c, 0, 150, 300, 110, 340,
                  [](const Level& level, const Toolbox&, State*) {
                      // Press (150, 300), release (110, 340). The bounds are x = min(150, 110) =
                      // 110, y = 300, w = |150 - 110| = 40 and h = |340 - 300| = 40, so a drag to
                      // the left still yields a positive width.
                      ASSERT_EQ(level.events.size(), 1u);
                      const bxRectangle& b = level.events[0].bounds;
                      EXPECT_EQ((std::vector<float>{b.x, b.y, b.w, b.h}), (std::vector<float>{110, 300, 40, 40}));
                      EXPECT_EQ(level.events[0].code, "-- Event Code");
                  }},
        Placement{"ShiftTZoneGoesToTheLevelSelecter", SDLK_t, KMOD_LSHIFT, 150, 300, 110, 340,
                  [](const Level& level, const Toolbox&, State* active) {
                      // The same drag with Shift+T puts no zone in the level. The rectangle goes
                      // to the selecter's zone instead, with the same x = 110 and h = 40.
                      EXPECT_TRUE(level.events.empty());
                      auto* selecter = dynamic_cast<GUI_LEVEL_SELECTER*>(active);
                      ASSERT_NE(selecter, nullptr);
                      EXPECT_FLOAT_EQ(selecter->zone.bounds.x, 110);
                      EXPECT_FLOAT_EQ(selecter->zone.bounds.h, 40);
                      EXPECT_EQ(selecter->fadeInTime, 260);
                  }},
        Placement{"ReceiverAtTheSnappedPointer", SDLK_x, 0, 200, 100, 200, 100,
                  [](const Level& level, const Toolbox&, State*) {
                      ASSERT_EQ(level.receivers.size(), 1u);
                      // No receiver number was chosen beforehand, so the first receiver gets 1.
                      EXPECT_EQ(level.receivers[0].tag, 1);
                      EXPECT_FLOAT_EQ(level.receivers[0].pos.x, 203);
                      EXPECT_FLOAT_EQ(level.receivers[0].pos.y, 98);
                  }},
        Placement{"GravityPointAtTheUnsnappedPointer", SDLK_PERIOD, 0, 200, 100, 200, 100,
                  [](const Level& level, const Toolbox&, State*) {
                      ASSERT_EQ(level.gravPoints.size(), 1u);
                      EXPECT_FLOAT_EQ(level.gravPoints[0].x, 200);
                      EXPECT_FLOAT_EQ(level.gravPoints[0].y, 100);
                  }},
        Placement{"LightFromTheAnchorReachingThePointer", SDLK_g, 0, 400, 300, 430, 340,
                  [](const Level& level, const Toolbox&, State*) {
                      ASSERT_EQ(level.lights.size(), 1u);
                      EXPECT_FLOAT_EQ(level.lights[0].x, 400);
                      // Anchor (400, 300), release (430, 340). The distance is sqrt(30² + 40²) =
                      // 50, which becomes the luminance.
                      EXPECT_FLOAT_EQ(level.lights[0].luminance, 50);
                      EXPECT_EQ((std::vector<float>{level.lights[0].r, level.lights[0].g, level.lights[0].b}),
                                (std::vector<float>{10, 20, 30}));
                  }}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// One Shift+X case: the receiver numbers already in the level and the number the next receiver
// should get.
struct ReceiverNumberCase {
    const char* name;
    std::vector<int> numbers;  // receivers already in the level
    int expected;
};

class ShiftX : public EditorTest, public ::testing::WithParamInterface<ReceiverNumberCase> {};

// Shift+X makes the next receiver one more than the highest number (at least 2).
TEST_P(ShiftX, NextReceiverTakesOneMoreThanTheHighestNumber) {
    // Each receiver is spread along x at 10 × its number, so their positions differ. Only their
    // numbers matter to Shift+X.
    for (int number : GetParam().numbers)
        level().receivers.push_back(morlin::Receiver(number, Vec2(10.0f * number, 400)));
    // Shift+X only sets toolbox().receiverTag. The click with X that follows checks that a new
    // receiver really takes it. With {3, 7, 5} the highest is 7, giving 8. With no receivers the
    // floor of 2 applies.
    type(SDLK_x, KMOD_LSHIFT);
    EXPECT_EQ(toolbox().receiverTag, GetParam().expected);
    clickWith(SDLK_x, 0, 300, 200);
    EXPECT_EQ(level().receivers.back().tag, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(LevelEditor, ShiftX,
                         ::testing::Values(ReceiverNumberCase{"NoReceivers", {}, 2},
                                           ReceiverNumberCase{"HighestInTheMiddle", {3, 7, 5}, 8}),
                         [](const ::testing::TestParamInfo<ReceiverNumberCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EditorTest, FiveTakesTheNumberOfTheLastReceiverAtThePointer) {
    // Receivers 4 and 6 both lie within a couple of pixels of (301, 200), while 9 at (350, 200) is
    // far away. The expected 6 shows that the later match in the list wins.
    level().receivers = {morlin::Receiver(4, Vec2(300, 200)), morlin::Receiver(6, Vec2(302, 201)),
                         morlin::Receiver(9, Vec2(350, 200))};
    pointAt(301, 200);
    type(SDLK_5);
    EXPECT_EQ(toolbox().receiverTag, 6);
}

// True if a pixel in the marker's blue lies within 4 pixels of (x, y).
static bool markerBlueNear(int x, int y) {
    // Scans the 9×9 square centred on (x, y). The channel tolerances let a slightly blended marker
    // pixel still count.
    for (int py = y - 4; py <= y + 4; py++)
        for (int px = x - 4; px <= x + 4; px++) {
            Rgba8 pixel = readPixel(px, py);
            if (std::abs(pixel.r - 108) <= 3 && std::abs(pixel.g - 140) <= 3 && pixel.b >= 252)
                return true;
        }
    return false;
}

TEST_F(EditorTest, CtrlPMarksTheStartAndTheMarkerSpinsOnlyOnTheStartLevel) {
    // Ctrl+P with a click records the edited level's tag and the click position as the world's
    // start.
    clickWith(SDLK_p, KMOD_LCTRL, 320, 240);
    EXPECT_EQ(world.startLevel, "cave");
    EXPECT_FLOAT_EQ(world.startPosition.x, 320);
    EXPECT_FLOAT_EQ(world.startPosition.y, 240);

    const float angle = editor->markerAngle;
    frame();
    // One frame() advances the angle by exactly 0.3 while the start level is shown.
    EXPECT_NEAR(editor->markerAngle, angle + 0.3f, 1e-4) << "one step per frame drawn";
    EXPECT_TRUE(markerBlueNear(320, 240)) << "the marker's cross";

    // After '>' the editor shows "lake" rather than the start level "cave".
    type(SDLK_PERIOD, KMOD_LSHIFT);  // '>' shows "lake"
    ASSERT_EQ(level().tag, "lake");
    const float stopped = editor->markerAngle;
    frame();
    frame();
    // Two frames pass with the angle unchanged, so spinning stops on other levels.
    EXPECT_FLOAT_EQ(editor->markerAngle, stopped);
    EXPECT_FALSE(markerBlueNear(320, 240)) << "no marker on another level";
}

// The note's text editor holds a reference into the note list: holding
// Delete over the new note in the same frame must not remove it from under
// the editor, and accepting writes into that note.
TEST_F(EditorTest, DeleteHeldWhileANoteOpensLeavesTheEditedNoteInPlace) {
    // Delete is pressed and kept down across the drag that creates the note.
    pressKey(SDLK_KP_PERIOD);  // Delete with Num Lock off
    dragWith(SDLK_n, 0, 400, 300, 401, 300);
    ASSERT_EQ(level().notes.size(), 1u);
    ASSERT_NE(dynamic_cast<GUI_CodeEditor*>(active()), nullptr);
    // Delete is released before the next frame, so it is held only while the note's editor opens.
    releaseKey(SDLK_KP_PERIOD);
    frame();
    typeText("hi");
    // Ctrl+A accepts the text. The editor becomes active again, and "hi" must land in the one
    // remaining note.
    type(SDLK_a, KMOD_LCTRL);
    EXPECT_EQ(active(), editor.get());
    ASSERT_EQ(level().notes.size(), 1u);
    EXPECT_EQ(level().notes[0].text, "hi");
}

TEST_F(EditorTest, ShiftHAndCtrlCOpenTheTextsAtThePointer) {
    morlin::LevelNote note;
    note.pos = Vec2(100, 100);
    note.text = "old note";
    level().notes = {note};
    // events[0] keeps its default bounds. Only events[1] has its corner at (102, 101), next to the
    // pointer.
    level().events.resize(2);
    level().events[1].bounds = bxRectangle(102, 101, 50, 50);

    // Shift+H at (101, 100) opens the note at (100, 100) for editing.
    clickWith(SDLK_h, KMOD_LSHIFT, 101, 100);
    auto* noteEditor = dynamic_cast<GUI_CodeEditor*>(active());
    ASSERT_NE(noteEditor, nullptr);
    EXPECT_EQ(noteEditor->target, &level().notes[0].text);
    // Ctrl+Q leaves the note's editor before the zone click, so exactly one overlay should remain
    // afterwards.
    type(SDLK_q, KMOD_LCTRL);

    clickWith(SDLK_c, KMOD_LCTRL, 101, 100);
    auto* zoneEditor = dynamic_cast<GUI_CodeEditor*>(active());
    ASSERT_NE(zoneEditor, nullptr);
    EXPECT_EQ(zoneEditor->target, &level().events[1].code);
    EXPECT_EQ(manager.overlays.size(), 1u) << "only the zone whose corner is at the pointer";
}
