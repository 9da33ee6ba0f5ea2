// Actors: linking, animation, the displayed frame, and both stored forms.
#include <gtest/gtest.h>

#include "actor.h"
#include "bx_clock.h"
#include "world_test_util.h"

using morlin::Actor;
using morlin::Model;

namespace {

// A model with `frames` frames of one wall each and the given speed.
Model modelWithFrames(const std::string& tag, int frames, uint32_t speed, bool loop) {
    // Each frame gets a default wall, so no frame is empty.
    Model model;
    model.tag = tag;
    model.frames.resize(size_t(frames));
    for (auto& frame : model.frames)
        frame.addWall(morlin::Wall());
    model.animationSpeed = speed;
    model.loop = loop;
    return model;
}

// The actor's frame after each of `count` ticks 101 ms apart, and how often it reported a change.
std::vector<int> framesOverTicks(Actor& actor, int count, int& changes) {
    // Ticks come at 101, 202, 303 ms and so on. With speed 100, each tick passes more than one
    // frame interval.
    std::vector<int> shown;
    changes = 0;
    for (int i = 1; i <= count; ++i) {
        actor.tick(uint32_t(101 * i));
        shown.push_back(actor.currentFrame);
        changes += actor.frameChanged ? 1 : 0;
    }
    return shown;
}

} // namespace

// Turns the manual clock on at 0 for each test and back off afterwards.
class ActorAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        useManualClock(true);
        setManualTicks(0);
    }
    void TearDown() override { useManualClock(false); }
};

TEST_F(ActorAnimation, NonLoopingStopsOnTheLastFrame) {
    std::vector<Model> models = {modelWithFrames("aaa_m", 3, 100, false)};
    Actor actor(models, "aaa_m");
    int changes = 0;
    // Three frames without looping: two advances reach frame 2, where the actor stays, and that
    // end counts as one loop.
    EXPECT_EQ(framesOverTicks(actor, 4, changes), (std::vector<int>{1, 2, 2, 2}));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(actor.loopCount, 1);
}

TEST_F(ActorAnimation, LoopingWrapsAndCountsLoops) {
    std::vector<Model> models = {modelWithFrames("aaa_m", 3, 100, true)};
    Actor actor(models, "aaa_m");
    int changes = 0;
    EXPECT_EQ(framesOverTicks(actor, 7, changes), (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
    // In a loop every tick changes the frame, and wrapping to 0 twice gives loopCount 2.
    EXPECT_EQ(changes, 7);
    EXPECT_EQ(actor.loopCount, 2);
}

TEST_F(ActorAnimation, PausedActorMovesButKeepsItsFrame) {
    std::vector<Model> models = {modelWithFrames("aaa_m", 3, 100, true)};
    Actor actor(models, "aaa_m");
    actor.paused = true;
    actor.velocity = Vec2(2, -1);
    int changes = 0;
    EXPECT_EQ(framesOverTicks(actor, 3, changes), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(changes, 0);
    // Three ticks of velocity (2, -1) give (6, -3) even though the actor is paused.
    EXPECT_EQ(actor.position.x, 6);
    EXPECT_EQ(actor.position.y, -3);
}

TEST_F(ActorAnimation, WithoutAModelItDrawsAndAnimatesNothingUntilLinkedAgain) {
    std::vector<Model> models = {modelWithFrames("aaa_other", 2, 100, true)};
    // No model is tagged "aaa_m", so the actor stays unlinked.
    Actor actor(models, "aaa_m");
    actor.velocity = Vec2(1, 0);
    int changes = 0;
    framesOverTicks(actor, 2, changes);
    EXPECT_EQ(actor.displayedFrame(), nullptr);
    EXPECT_EQ(changes, 0);
    // Two ticks of velocity (1, 0) move it to x 2 even without a model.
    EXPECT_EQ(actor.position.x, 2);

    models.push_back(modelWithFrames("aaa_m", 0, 100, true)); // a model with no frames
    // link finds the model by tag even though it has no frames.
    actor.link(models);
    EXPECT_EQ(actor.model, &models[1]);
    EXPECT_EQ(actor.displayedFrame(), nullptr);
    framesOverTicks(actor, 2, changes);
    EXPECT_EQ(changes, 0);

    models[1] = modelWithFrames("aaa_m", 2, 100, true);
    models[1].runCode = false;
    // Erasing index 0 shifts "aaa_m" down, so link must look it up again.
    models.erase(models.begin()); // the old reference is stale now
    actor.link(models);
    EXPECT_EQ(actor.model, &models[0]);
    // Linking copies runCode from the model.
    EXPECT_FALSE(actor.runCode);
    EXPECT_EQ(actor.displayedFrame(), &models[0].frames[0]);

    models.clear();
    actor.link(models);
    // With no models left, link clears the pointer.
    EXPECT_EQ(actor.model, nullptr);
}

TEST_F(ActorAnimation, FrameIndexPastTheEndShowsFrameZero) {
    std::vector<Model> models = {modelWithFrames("aaa_m", 3, 100, true)};
    Actor actor(models, "aaa_m");
    actor.currentFrame = 3;
    // Index 3 is out of range for three frames, so displayedFrame shows frame 0 and resets
    // currentFrame.
    EXPECT_EQ(actor.displayedFrame(), &models[0].frames[0]);
    EXPECT_EQ(actor.currentFrame, 0);
    actor.useOwnFrame = true;
    // useOwnFrame takes precedence over the model's frames.
    EXPECT_EQ(actor.displayedFrame(), &actor.ownFrame);
}

TEST_F(ActorAnimation, LaterModelWithTheSameTagWins) {
    std::vector<Model> models = {modelWithFrames("aaa_m", 1, 100, true), modelWithFrames("aaa_m", 1, 100, true)};
    Actor actor(models, "aaa_m");
    // Both models carry "aaa_m", and the pointer goes to index 1.
    EXPECT_EQ(actor.model, &models[1]);
}

TEST(ActorForms, YamlTextAndRoundTrip) {
    Actor actor;
    actor.tag = "aaa_a-b";
    actor.modelTag = "aaa_m";
    actor.position = Vec2(12.5f, -3);
    actor.rotation = 90;
    const std::string golden = "tag: aaa_a-b\nmodel tag: aaa_m\npos: [12.5, -3]\nrot: 90\n";
    EXPECT_EQ(yamlOf(actor), golden);
    Actor back;
    readYamlInto(back, golden);
    EXPECT_EQ(back.tag, "aaa_a-b"); // the YAML reader repairs nothing
    EXPECT_EQ(yamlOf(back), golden);

    // A flow mapping with quoted keys, a quoted rotation and a three-element position. The reader
    // takes the first two numbers as x and y.
    readYamlInto(back, "{rot: '45', pos: [1, 2, 3], \"model tag\": \"x y\", tag: t}");
    EXPECT_EQ(back.modelTag, "x y");
    EXPECT_EQ(back.rotation, 45);
    EXPECT_EQ(back.position.y, 2);
}

TEST(ActorForms, BinaryVersionsAndTagRepair) {
    Actor actor;
    actor.tag = "aaa_a";
    actor.modelTag = "aaa_m";
    actor.position = Vec2(1, 2);
    actor.rotation = 30;
    // Version byte 2, then tag, model tag, x, y and rotation.
    std::vector<uint8_t> v2 = Bytes().u8(2).str("aaa_a").str("aaa_m").f32(1).f32(2).f32(30).data;
    EXPECT_EQ(binaryOf(actor), v2);
    Actor back;
    ASSERT_TRUE(readBinaryInto(back, v2));
    EXPECT_EQ(binaryOf(back), v2);

    Actor old;
    // In version 1 the rotation comes back 0 even though a third float follows the position, and
    // in each tag the first '-' becomes '_'.
    ASSERT_TRUE(readBinaryInto(old, Bytes().u8(1).str("a-b-c").str("m-n-o").f32(5).f32(6).f32(77).data));
    EXPECT_EQ(old.rotation, 0);
    EXPECT_EQ(old.position.y, 6);
    EXPECT_EQ(old.tag, "a_b-c");
    EXPECT_EQ(old.modelTag, "m_n-o");

    Actor untagged;
    ASSERT_TRUE(readBinaryInto(untagged, Bytes().u8(2).str("").str("m").f32(0).f32(0).f32(0).data));
    // An empty tag is replaced by a generated 23-character tag starting with "aaa_".
    EXPECT_EQ(untagged.tag.size(), 23u);
    EXPECT_EQ(untagged.tag.substr(0, 4), "aaa_");
}
