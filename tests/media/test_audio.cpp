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
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loadMusic(fixtureDir() + "/absent.ogg", "absent"));
    EXPECT_FALSE(playSound("absent"));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, fixtureDir() + "/absent.ogg not foundabsent not found");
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
// same frame; each keeps the volume it had, silent layers included.
TEST_F(AudioTest, AllLayersRestartWhenTheBaseEnds) {
    ASSERT_TRUE(startLayers("base"));
    ASSERT_TRUE(addLayer("drums"));
    ASSERT_TRUE(addLayer("bass"));
    setLayerTarget("bass", 64, 1000);
    frameAt(10500);
    ASSERT_EQ(layer("bass").volume, 32);
    int oldDrums = layer("drums").channel, oldBass = layer("bass").channel;
    Mix_HaltChannel(layer("base").channel);

    frameAt(10600);
    for (const MusicLayer& l : musicLayers())
        EXPECT_TRUE(Mix_Playing(l.channel)) << l.name;
    // The old drum and bass channels still play, so the new ones differ.
    EXPECT_NE(layer("drums").channel, oldDrums);
    EXPECT_NE(layer("bass").channel, oldBass);
    EXPECT_EQ(Mix_Volume(layer("base").channel, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(layer("drums").channel, -1), 0);
    EXPECT_EQ(Mix_Volume(layer("bass").channel, -1), 38); // still fading: 600 * 64 / 1000
}

TEST_F(AudioTest, AShortBaseClipLoopsWithItsLayers) {
    ASSERT_TRUE(startLayers("short"));
    ASSERT_TRUE(addLayer("drums"));
    int firstBase = layer("short").channel;
    // The dummy driver plays in real time; wait for the 60 ms clip to end.
    for (int waited = 0; Mix_Playing(firstBase) && waited < 3000; waited += 10)
        SDL_Delay(10);
    ASSERT_FALSE(Mix_Playing(firstBase));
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
