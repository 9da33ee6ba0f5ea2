// The history's cheap comparison agrees with the saved bytes: every stored
// field it is shown changed makes a difference, and nothing that only lives
// while the program runs does.
#include <gtest/gtest.h>

#include <cmath>

#include "stored_equality.h"
#include "undo_fixture.h"

namespace {

using morlin::Level;
using morlin::Model;

// A named mutation, applied to a copy of a furnished record.
template <class Record>
struct Edit {
    const char* name;
    void (*edit)(Record& record);
};

// Each stored edit must reach the file and be seen; no run-time edit may.
template <class Record, size_t stored, size_t runTime>
void expectSeenExactlyWhenStored(const Record& base, const Edit<Record> (&storedEdits)[stored],
                                 const Edit<Record> (&runTimeEdits)[runTime]) {
    // Each stored edit is applied to a fresh copy of base, so edits never accumulate. Both the
    // saved bytes and sameStoredForm must see the change.
    for (const Edit<Record>& e : storedEdits) {
        Record changed = base;
        e.edit(changed);
        EXPECT_NE(storedBytes(changed), storedBytes(base)) << e.name << ": the edit must reach the file";
        EXPECT_FALSE(morlin::sameStoredForm(base, changed)) << e.name;
    }
    // Run-time edits must leave both the bytes and sameStoredForm unchanged.
    for (const Edit<Record>& e : runTimeEdits) {
        Record changed = base;
        e.edit(changed);
        EXPECT_EQ(storedBytes(changed), storedBytes(base)) << e.name << ": the edit must not reach the file";
        EXPECT_TRUE(morlin::sameStoredForm(base, changed)) << e.name;
    }
}

// Each edit moves a field away from its furnished value in "cave". For example, the wall start y
// goes from 100 to 0 and the gravity point's y from 400 to 0. The indexes rely on furnishWorld
// giving one of each.
const Edit<Level> storedLevelEdits[] = {
    {"tag", [](Level& l) { l.tag = "lake"; }},
    {"gravity", [](Level& l) { l.gravity = true; }},
    {"friction", [](Level& l) { l.friction = true; }},
    {"stationary camera", [](Level& l) { l.stationaryCamera = true; }},
    {"area corner", [](Level& l) { l.areaTopLeft.y = 1; }},
    {"area extent", [](Level& l) { l.areaBottomRight.x = 1; }},
    {"wall start", [](Level& l) { l.frame.walls[0].y = 0; }},
    {"wall end", [](Level& l) { l.frame.walls[0].w = 0; }},
    {"wall colour", [](Level& l) { l.frame.walls[0].color.b = 9; }},
    {"wall alpha", [](Level& l) { l.frame.walls[0].color.a = 0; }},
    {"wall type", [](Level& l) { l.frame.walls[0].type = morlin::LINE_PULSE; }},
    {"one more wall", [](Level& l) { l.frame.walls.push_back(l.frame.walls[0]); }},
    {"frame light", [](Level& l) { l.frame.lights[0].luminance = 0; }},
    {"frame light colour", [](Level& l) { l.frame.lights[0].b = 0; }},
    {"actor tag", [](Level& l) { l.actors[0].tag = "pebble"; }},
    {"actor model", [](Level& l) { l.actors[0].modelTag = "ship"; }},
    {"actor position", [](Level& l) { l.actors[0].position.y = 0; }},
    {"actor rotation", [](Level& l) { l.actors[0].rotation = 90; }},
    {"zone tag", [](Level& l) { l.events[0].tag = "door"; }},
    {"zone switched off", [](Level& l) { l.events[0].enabled = false; }},
    {"zone code", [](Level& l) { l.events[0].code += "x"; }},
    {"zone size", [](Level& l) { l.events[0].bounds.h = 0; }},
    {"receiver number", [](Level& l) { l.receivers[0].tag = 3; }},
    {"receiver position", [](Level& l) { l.receivers[0].pos.x = 0; }},
    {"gravity point", [](Level& l) { l.gravPoints[0].y = 0; }},
    {"no gravity point", [](Level& l) { l.gravPoints.clear(); }},
    {"light", [](Level& l) { l.lights[0].x = 0; }},
    {"note text", [](Level& l) { l.notes[0].text = "ho"; }},
    {"note position", [](Level& l) { l.notes[0].pos.y = 0; }},
};

// Animation, drawing and motion state that the stored form leaves out.
const Edit<Level> runTimeLevelEdits[] = {
    {"wall animation state",
     [](Level& l) {
         l.frame.walls[0].drawColor = {{1, 2, 3, 4}};
         l.frame.walls[0].animValue = 7;
         l.frame.walls[0].animTimer = 3;
     }},
    {"drawing arrays",
     [](Level& l) {
         l.frame.vertices.clear();
         l.frame.colours.clear();
     }},
    {"actor motion and animation",
     [](Level& l) {
         l.actors[0].velocity = Vec2(1, 1);
         l.actors[0].currentFrame = 3;
         l.actors[0].caption = "hello";
         // Only modelTag is stored, so clearing the linked pointer must not count as a change.
         l.actors[0].model = nullptr;
     }},
};

TEST(StoredEquality, EveryStoredFieldOfALevelCountsAndNothingElse) {
    morlin::WorldCatalog world;
    furnishWorld(world);
    const Level& cave = world.levels[0];
    expectSeenExactlyWhenStored(cave, storedLevelEdits, runTimeLevelEdits);
    Level withNaN = cave;  // a NaN equals itself bit for bit: no change in every frame
    // With ordinary float ==, a NaN is unequal to itself, so a plain field comparison would see
    // this copy as changed.
    withNaN.gravPoints[0].x = std::nanf("");
    EXPECT_TRUE(morlin::sameStoredForm(withNaN, Level(withNaN)));
}

// Flags are flipped with ! so each edit is a change whatever the default. The frame edits rely on
// rock's first frame having a wall and a light.
const Edit<Model> storedModelEdits[] = {
    {"tag", [](Model& m) { m.tag = "ship"; }},
    {"kill on collision", [](Model& m) { m.killOnCollision = !m.killOnCollision; }},
    {"collision event", [](Model& m) { m.listenForCollision = !m.listenForCollision; }},
    {"run code", [](Model& m) { m.runCode = !m.runCode; }},
    {"code", [](Model& m) { m.code += "x"; }},
    {"speed", [](Model& m) { m.animationSpeed += 5; }},
    {"play once", [](Model& m) { m.playOnce = !m.playOnce; }},
    {"loop", [](Model& m) { m.loop = !m.loop; }},
    {"random start", [](Model& m) { m.startAtRandomFrame = !m.startAtRandomFrame; }},
    {"one more frame", [](Model& m) { m.frames.push_back(m.frames[0]); }},
    {"frame wall", [](Model& m) { m.frames[0].walls[0].x = 9; }},
    {"frame light", [](Model& m) { m.frames[0].lights[0].g = 1; }},
};

// Preview playback state, including which frame is shown, is not saved.
const Edit<Model> runTimeModelEdits[] = {
    {"preview",
     [](Model& m) {
         m.currentFrameIndex = 1;
         m.previewStepTime = 77;
         m.previewLoopCount = 2;
         m.previewPaused = true;
     }},
};

TEST(StoredEquality, EveryStoredFieldOfAModelCountsAndNothingElse) {
    morlin::WorldCatalog world;
    furnishWorld(world);
    // models[0] is "rock", whose two frames make currentFrameIndex 1 a valid index.
    expectSeenExactlyWhenStored(world.models[0], storedModelEdits, runTimeModelEdits);
}

}  // namespace
