// Sounds, music and layered music on SDL_mixer with the dummy audio driver
// and the manual clock.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "bx_audio.h"
#include "bx_clock.h"
#include "media_fixtures.h"

namespace {

class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        openAudio();
        ASSERT_TRUE(audioOpen());
        // Long clips stay playing for the whole test; "short" ends quickly.
        for (const char* name : {"base", "base2", "drums", "bass"}) {
            std::string path = fixtureDir() + "/" + name + ".wav";
            writeWav(path, 20000);
            ASSERT_TRUE(loadSound(path, name));
        }
        std::string shortPath = fixtureDir() + "/short.wav";
        writeWav(shortPath, 60);
        ASSERT_TRUE(loadSound(shortPath, "short"));
        for (const char* name : {"theme", "other_theme"}) {
            std::string path = fixtureDir() + "/" + name + ".wav";
            writeWav(path, 3000);
            ASSERT_TRUE(loadMusic(path, name));
        }
    }
    static void TearDownTestSuite() { closeAudio(); }

    void SetUp() override {
        useManualClock(true);
        setManualTicks(10000);
        startLayers("");
        stopMusic();
        Mix_HaltChannel(-1);
        Mix_Volume(-1, MIX_MAX_VOLUME);
    }

    static const MusicLayer& layer(const std::string& name) {
        for (const MusicLayer& l : musicLayers())
            if (l.name == name)
                return l;
        throw std::runtime_error("no layer " + name);
    }

    // One frame at the given tick count.
    static void frameAt(uint32_t t) {
        setManualTicks(t);
        updateAudio();
    }

    // The dummy driver plays in real time: waits up to three seconds for the
    // clip on `channel` to end.
    static void waitUntilSilent(int channel) {
        for (int waited = 0; Mix_Playing(channel) && waited < 3000; waited += 10)
            SDL_Delay(10);
        ASSERT_FALSE(Mix_Playing(channel));
    }

    struct VolumeStep {
        uint32_t elapsed;
        int volume;
    };

    // Runs one frame per step, `elapsed` ms after start, and checks the
    // layer's volume and its channel's volume.
    static void expectFade(const std::string& name, uint32_t start, const std::vector<VolumeStep>& steps) {
        for (const VolumeStep& step : steps) {
            frameAt(start + step.elapsed);
            EXPECT_EQ(layer(name).volume, step.volume) << "at " << step.elapsed << " ms";
            EXPECT_EQ(Mix_Volume(layer(name).channel, -1), step.volume) << "at " << step.elapsed << " ms";
        }
    }
};

TEST_F(AudioTest, LoadingFailuresReturnFalse) {
    EXPECT_FALSE(loadSound(fixtureDir() + "/absent.wav", "absent"));
    // Each says so on a line of its own on standard error; standard output,
    // where the playtest tools print their state lines, gets nothing.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadMusic(fixtureDir() + "/absent.ogg", "absent"));
    EXPECT_FALSE(playSound("absent"));
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(err, fixtureDir() + "/absent.ogg not found\nabsent not found\n");
    EXPECT_EQ(out, "");
}

TEST_F(AudioTest, PlayingTheCurrentTrackDoesNotRestartIt) {
    EXPECT_TRUE(playMusic("theme"));
    EXPECT_EQ(currentMusic(), "theme");
    // A restart would unpause the track.
    Mix_PauseMusic();
    EXPECT_FALSE(playMusic("theme"));
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_TRUE(playMusic("other_theme"));
    EXPECT_EQ(currentMusic(), "other_theme");
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_FALSE(playMusic("no_such_track"));
    EXPECT_EQ(currentMusic(), "other_theme");
    stopMusic();
    EXPECT_EQ(currentMusic(), "");
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_TRUE(playMusic("other_theme"));
}

// A sound effect plays at full volume even on a channel that a silent music
// layer left at volume 0.
TEST_F(AudioTest, EffectsPlayAtFullVolume) {
    Mix_Volume(-1, 0);
    ASSERT_TRUE(playSound("short"));
    int playing = 0;
    for (int channel = 0; channel < 64; channel++) {
        if (Mix_Playing(channel)) {
            playing++;
            EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
        }
    }
    EXPECT_EQ(playing, 1);
}

TEST_F(AudioTest, AddedLayersStartSilentAndOnlyOnce) {
    ASSERT_TRUE(startLayers("base"));
    EXPECT_EQ(Mix_Volume(layer("base").channel, -1), MIX_MAX_VOLUME);
    ASSERT_TRUE(addLayer("drums"));
    EXPECT_EQ(Mix_Volume(layer("drums").channel, -1), 0);
    EXPECT_TRUE(Mix_Playing(layer("drums").channel));
    EXPECT_FALSE(addLayer("drums"));
    EXPECT_FALSE(addLayer("base"));
    EXPECT_FALSE(addLayer("no_such_sound"));
    EXPECT_EQ(musicLayers().size(), 2u);
}

// Fading up is a linear ramp elapsed * target / fadeTime; the first frame
// after the fade's end sets the target and stops the fade.
TEST_F(AudioTest, FadeUpFollowsTheLinearRamp) {
    ASSERT_TRUE(startLayers("base"));
    ASSERT_TRUE(addLayer("drums"));
    setLayerTarget("drums", 100, 1000);
    EXPECT_EQ(layer("drums").fadeDir, 2);
    expectFade("drums", 10000, {{0, 0}, {16, 1}, {250, 25}, {500, 50}, {999, 99}, {1000, 100}, {1016, 100}});
    EXPECT_EQ(layer("drums").fadeDir, 0);
    // The same target again starts no new fade.
    setLayerTarget("drums", 100, 1000);
    EXPECT_EQ(layer("drums").fadeDir, 0);
    EXPECT_EQ(layer("drums").fadeStart, 10000u);
}

// Fading down scales the current volume by (fadeTime - elapsed) / fadeTime
// every frame, so it falls faster than linearly (linear would give 80, 70, 50).
TEST_F(AudioTest, FadeDownFallsFasterThanLinearly) {
    ASSERT_TRUE(startLayers("base"));
    ASSERT_TRUE(addLayer("bass"));
    setLayerTarget("bass", 100, 0);
    frameAt(10002);
    ASSERT_EQ(layer("bass").volume, 100);
    setManualTicks(20000);
    setLayerTarget("bass", 0, 1000);
    EXPECT_EQ(layer("bass").fadeDir, 1);
    expectFade("bass", 20000, {{100, 90}, {200, 72}, {300, 50}, {500, 25}, {1000, 0}, {1001, 0}});
    EXPECT_EQ(layer("bass").fadeDir, 0);
}

// A frame that comes long after a fade should have ended lands on the target,
// and targets outside the mixer's range are limited to it.
TEST_F(AudioTest, LateFramesAndOutOfRangeTargetsEndOnTheTarget) {
    ASSERT_TRUE(startLayers("base"));
    ASSERT_TRUE(addLayer("drums"));
    ASSERT_TRUE(addLayer("bass"));
    setLayerTarget("drums", 20, 500);
    setLayerTarget("bass", 500, 100);
    frameAt(13000);
    EXPECT_EQ(layer("drums").volume, 20);
    EXPECT_EQ(layer("bass").volume, MIX_MAX_VOLUME);
    setLayerTarget("bass", -40, 100);
    frameAt(14000);
    EXPECT_EQ(layer("bass").volume, 0);
}

// When the base clip ends, every layer starts again on a free channel in the
// same frame; each keeps the volume it had, silent layers included, and the
// old copies of the layers that were still playing stop.
TEST_F(AudioTest, AllLayersRestartWhenTheBaseEnds) {
    ASSERT_TRUE(startLayers("base"));
    ASSERT_TRUE(addLayer("drums"));
    ASSERT_TRUE(addLayer("bass"));
    setLayerTarget("bass", 64, 1000);
    frameAt(10500);
    ASSERT_EQ(layer("bass").volume, 32);
    Mix_HaltChannel(layer("base").channel);

    frameAt(10600);
    for (const MusicLayer& l : musicLayers()) {
        EXPECT_TRUE(Mix_Playing(l.channel)) << l.name;
        EXPECT_EQ(Mix_GetChunk(l.channel), l.chunk) << l.name;
    }
    EXPECT_EQ(Mix_Playing(-1), 3) << "one copy of each layer";
    EXPECT_EQ(Mix_Volume(layer("base").channel, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(layer("drums").channel, -1), 0);
    EXPECT_EQ(Mix_Volume(layer("bass").channel, -1), 38); // still fading: 600 * 64 / 1000
}

// A layer whose clip ended before the base's restarts at its own volume,
// even when an effect at full volume took its old channel meanwhile.
TEST_F(AudioTest, ALayerRestartsAtItsOwnVolumeNotItsOldChannels) {
    ASSERT_TRUE(startLayers("base"));
    ASSERT_TRUE(addLayer("short"));
    int shortChannel = layer("short").channel;
    ASSERT_NO_FATAL_FAILURE(waitUntilSilent(shortChannel));
    ASSERT_TRUE(playSound("drums"));
    ASSERT_EQ(Mix_Volume(shortChannel, -1), MIX_MAX_VOLUME) << "the effect took the free channel";
    Mix_HaltChannel(layer("base").channel);

    frameAt(10100);
    EXPECT_TRUE(Mix_Playing(shortChannel)) << "the effect plays on";
    EXPECT_NE(layer("short").channel, shortChannel);
    EXPECT_EQ(Mix_Volume(layer("short").channel, -1), 0);
}

// Fades start from the volume the layer has, the base layer's full volume
// included: a fade down ends on its target instead of passing through 0,
// and a fade up ramps from where it stands.
TEST_F(AudioTest, FadesRunFromTheCurrentVolumeToTheTarget) {
    struct FadeCase {
        const char* layer;
        int from;  // reached first by an instant fade; -1: the layer as it starts
        int target;
        std::vector<VolumeStep> steps;
    };
    const std::vector<FadeCase> cases = {
        {"bass", 100, 70, {{100, 97}, {200, 91}, {300, 84}, {500, 77}, {1000, 70}, {1001, 70}}},
        {"bass", 70, 100, {{0, 70}, {250, 77}, {500, 85}, {1000, 100}, {1001, 100}}},
        {"base", -1, 64, {{0, 128}, {500, 96}, {1000, 64}, {1001, 64}}},
        {"base", -1, 128, {}},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + " to " + std::to_string(c.target));
        startLayers("");
        ASSERT_TRUE(startLayers("base"));
        ASSERT_TRUE(addLayer("bass"));
        setManualTicks(10000);
        if (c.from >= 0) {
            setLayerTarget(c.layer, c.from, 0);
            frameAt(10002);
            ASSERT_EQ(layer(c.layer).volume, c.from);
        }
        setManualTicks(20000);
        setLayerTarget(c.layer, c.target, 1000);
        if (c.steps.empty()) {
            EXPECT_EQ(layer(c.layer).fadeDir, 0) << "already there";
        }
        expectFade(c.layer, 20000, c.steps);
    }
}

TEST_F(AudioTest, AShortBaseClipLoopsWithItsLayers) {
    ASSERT_TRUE(startLayers("short"));
    ASSERT_TRUE(addLayer("drums"));
    ASSERT_NO_FATAL_FAILURE(waitUntilSilent(layer("short").channel));
    updateAudio();
    EXPECT_TRUE(Mix_Playing(layer("short").channel));
    EXPECT_TRUE(Mix_Playing(layer("drums").channel));
}

TEST_F(AudioTest, StartLayersKeepsTheRunningSetOrFadesItOut) {
    ASSERT_TRUE(startLayers("base"));
    ASSERT_TRUE(addLayer("drums"));
    // The mixer fades out only channels it can hear.
    setLayerTarget("drums", 64, 0);
    frameAt(10002);
    int baseChannel = layer("base").channel, drumsChannel = layer("drums").channel;

    EXPECT_FALSE(startLayers("base"));
    EXPECT_EQ(musicLayers().size(), 2u);
    EXPECT_EQ(layer("base").channel, baseChannel);
    EXPECT_EQ(Mix_FadingChannel(baseChannel), MIX_NO_FADING);

    EXPECT_TRUE(startLayers("base2"));
    ASSERT_EQ(musicLayers().size(), 1u);
    EXPECT_EQ(musicLayers()[0].name, "base2");
    EXPECT_EQ(Mix_FadingChannel(baseChannel), MIX_FADING_OUT);
    EXPECT_EQ(Mix_FadingChannel(drumsChannel), MIX_FADING_OUT);

    // An empty (or unknown) name fades out the set and starts nothing.
    int base2Channel = layer("base2").channel;
    EXPECT_FALSE(startLayers(""));
    EXPECT_TRUE(musicLayers().empty());
    EXPECT_EQ(Mix_FadingChannel(base2Channel), MIX_FADING_OUT);
    updateAudio(); // nothing to do without layers
    EXPECT_TRUE(musicLayers().empty());
}

} // namespace
