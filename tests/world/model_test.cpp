// Models: defaults, preview animation, and both stored forms.
#include <gtest/gtest.h>

#include "bx_clock.h"
#include "model.h"
#include "world_test_util.h"

using morlin::Model;
using morlin::ModelFrame;
using morlin::Wall;

namespace {

// A small model with every stored field away from its default.
Model sampleModel() {
    Model model;
    model.tag = "aaa_ship";
    model.killOnCollision = false;
    model.listenForCollision = true;
    model.runCode = false;
    // Code without a trailing newline, which the golden text writes as a "|-" block.
    model.code = "-- Model Code\n\ninit = function (this)\nend";
    model.animationSpeed = 250;
    model.playOnce = true;
    model.loop = false;
    model.startAtRandomFrame = true;
    // A new model already has one frame, which gets the one wall; the pushed second frame stays
    // empty.
    model.frames[0].addWall(Wall(0, 0, 10, 0.5f, 255, 0, 0, 255, morlin::LINE_SOLID));
    model.frames.push_back(ModelFrame());
    return model;
}

} // namespace

TEST(Model, NewModelDefaults) {
    Model model;
    ASSERT_EQ(model.frames.size(), 1u);
    EXPECT_TRUE(model.frames[0].walls.empty());
    EXPECT_EQ(model.code,
              "-- Model Code\n\ninit = function (this)\nend,\n\nupdate = function (this)\nend,\n\n"
              "frame = function (this)\nend,\n\ncollision = function (this)\nend");
    EXPECT_EQ(model.animationSpeed, 400u);
    // Only the default tag's length of 23 and its "aaa_" prefix are fixed.
    EXPECT_EQ(model.tag.size(), 23u);
    EXPECT_EQ(model.tag.substr(0, 4), "aaa_");
    EXPECT_TRUE(model.killOnCollision);
    EXPECT_TRUE(model.loop);
}

TEST(Model, PreviewChangesFrameOnlyAfterMoreThanItsSpeed) {
    // The manual clock lets the test set the time. The model is made at 1000, and the checks below
    // hold with 1000 as its preview start.
    useManualClock(true);
    setManualTicks(1000);
    Model model;
    model.frames.resize(2);
    model.frames[0].coloursAdvanced = true;
    // 400 ticks after 1000 equals the default speed of 400, which is not more than it, so the
    // frame stays.
    setManualTicks(1400);
    model.tick();
    EXPECT_EQ(model.currentFrameIndex, 0);
    EXPECT_FALSE(model.frames[0].coloursAdvanced); // cleared by every tick
    // 401 ticks past, so the preview moves to frame 1.
    setManualTicks(1401);
    model.tick();
    EXPECT_EQ(model.currentFrameIndex, 1);
    // 401 ticks after the change at 1401, so the second of two frames wraps to 0 and one loop is
    // counted.
    setManualTicks(1802);
    model.tick();
    EXPECT_EQ(model.currentFrameIndex, 0);
    EXPECT_EQ(model.previewLoopCount, 1);
    // Switched off so later tests read the real clock; only EXPECTs come before, so this line is
    // always reached.
    useManualClock(false);
}

TEST(Model, NextAndPreviousWrap) {
    Model model;
    model.frames.resize(3);
    model.currentFrameIndex = 2;
    // From the last of three frames, nextFrame wraps to 0, and previousFrame wraps from 0 back to
    // 2.
    model.nextFrame();
    EXPECT_EQ(model.currentFrameIndex, 0);
    model.previousFrame();
    EXPECT_EQ(model.currentFrameIndex, 2);
    model.frames.clear();
    model.currentFrameIndex = 0;
    // With no frames, previousFrame keeps the index at 0 and currentFrame gives null.
    model.previousFrame();
    EXPECT_EQ(model.currentFrameIndex, 0);
    EXPECT_EQ(model.currentFrame(), nullptr);
}

TEST(ModelForms, YamlGoldenTextAndRoundTrip) {
    // The writer's exact layout: the code as a "|-" block scalar, and every frame with "lights:
    // []" even when empty.
    const std::string golden =
        "tag: aaa_ship\n"
        "kill on collision: false\n"
        "listen for collision: true\n"
        "run code: false\n"
        "code: |-\n"
        "  -- Model Code\n"
        "\n"
        "  init = function (this)\n"
        "  end\n"
        "animation speed: 250\n"
        "play once: true\n"
        "loop: false\n"
        "start at random frame: true\n"
        "frames:\n"
        "  - walls:\n"
        "      - type: 119\n"
        "        pos: [0, 0, 10, 0.5]\n"
        "        color: [255, 0, 0, 255]\n"
        "    lights: []\n"
        "  - walls: []\n"
        "    lights: []\n";
    Model model = sampleModel();
    EXPECT_EQ(yamlOf(model), golden);
    Model back;
    readYamlInto(back, golden);
    EXPECT_EQ(back.code, model.code);
    EXPECT_EQ(back.animationSpeed, 250u);
    EXPECT_TRUE(back.startAtRandomFrame);
    ASSERT_EQ(back.frames.size(), 2u);
    EXPECT_EQ(back.frames[0].walls[0].w, 0.5f);
    // Writing the model read from the golden text gives the golden text again.
    EXPECT_EQ(yamlOf(back), golden);
}

TEST(ModelForms, ForeignStyledYamlReadsTheSame) {
    Model model;
    // A flow map with keys in any order, quoted keys, and booleans written as yes, on, TRUE or n,
    // off, False, read as true or false, with a quoted speed.
    readYamlInto(model,
                 "{\"frames\": [], loop: yes, 'play once': False, tag: \"aaa_q\", run code: on,\n"
                 " kill on collision: n, listen for collision: TRUE, animation speed: '90',\n"
                 " start at random frame: off, code: \"a\\nb\"}\n");
    EXPECT_EQ(model.tag, "aaa_q");
    EXPECT_TRUE(model.loop);
    EXPECT_FALSE(model.playOnce);
    EXPECT_TRUE(model.runCode);
    EXPECT_FALSE(model.killOnCollision);
    EXPECT_TRUE(model.listenForCollision);
    EXPECT_EQ(model.animationSpeed, 90u);
    EXPECT_EQ(model.code, "a\nb");
    EXPECT_TRUE(model.frames.empty());
}

TEST(ModelForms, BinaryVersionThreeAndTwo) {
    Model model = sampleModel();
    // Each frame in its own binary form, back to back.
    std::vector<uint8_t> frames = Bytes().raw(binaryOf(model.frames[0])).raw(binaryOf(model.frames[1])).data;
    // Version 3: version, tag, kill 0, listen 1, run 0, code, speed 250, play once 1, loop 0,
    // random 1, frame count 2, then the frames.
    std::vector<uint8_t> v3 = Bytes().u8(3).str("aaa_ship").u8(0).u8(1).u8(0).str(model.code).i32(250)
                                  .u8(1).u8(0).u8(1).i32(2).raw(frames).data;
    EXPECT_EQ(binaryOf(model), v3);
    Model back;
    ASSERT_TRUE(readBinaryInto(back, v3));
    EXPECT_EQ(binaryOf(back), v3);

    // Version 2 has no listen-for-collision byte; the model keeps its own.
    std::vector<uint8_t> v2 = Bytes().u8(2).str("aaa_old").u8(1).u8(1).str("x").i32(100)
                                  .u8(0).u8(1).u8(0).i32(0).data;
    // Both values are tried, so a kept value cannot pass merely by matching the default.
    for (bool listen : {false, true}) {
        Model old;
        old.listenForCollision = listen;
        ASSERT_TRUE(readBinaryInto(old, v2));
        EXPECT_EQ(old.tag, "aaa_old");
        EXPECT_EQ(old.listenForCollision, listen);
        EXPECT_TRUE(old.runCode);
        EXPECT_EQ(old.code, "x");
        EXPECT_EQ(old.animationSpeed, 100u);
        // The stored frame count of zero empties even the frame a new model starts with.
        EXPECT_TRUE(old.frames.empty());
    }
}
