// The sound and music functions of the script interface on the mixer's
// dummy driver: which of them reach the audio layer and which leave it be.
#include "script_world_fixture.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "bx_audio.h"
#include "bx_bytestream.h"

namespace {

// Created once for the suite; every written clip path is recorded so TearDownTestSuite can delete
// them.
std::string clipDirectory;
std::vector<std::string> clipPaths;

// A silent 16-bit stereo 44100 Hz WAV clip, long enough to keep playing for
// the whole test.
std::string writeSilentWav(const std::string& name) {
    if (clipDirectory.empty()) {
        // mkdtemp overwrites the XXXXXX in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/orva_script_audio_XXXXXX";
        clipDirectory = mkdtemp(pattern);
    }
    const int32_t rate = 44100, bytesPerFrame = 4, seconds = 2;
    // 44100 frames × 4 bytes × 2 seconds gives 352800 bytes of samples.
    const int32_t dataBytes = rate * bytesPerFrame * seconds;
    std::string path = clipDirectory + "/" + name + ".wav";
    clipPaths.push_back(path);
    ByteStream out;
    out.openWrite(path);
    for (char c : std::string("RIFF")) out.writeByte(static_cast<uint8_t>(c));
    // The RIFF size counts the 36 header bytes after this field plus the sample data.
    out.writeInt(36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) out.writeByte(static_cast<uint8_t>(c));
    // Format block: PCM, two channels, the rate, bytes a second, block size and bits.
    out.writeInt(16);
    // Format code 1 (PCM) and 2 channels are packed into one int as two 16-bit fields.
    out.writeInt(1 | (2 << 16));
    out.writeInt(rate);
    out.writeInt(rate * bytesPerFrame);
    // Block alignment 4 and 16 bits per sample are packed the same way.
    out.writeInt(bytesPerFrame | (16 << 16));
    for (char c : std::string("data")) out.writeByte(static_cast<uint8_t>(c));
    out.writeInt(dataBytes);
    // 88200 zero ints give the 352800 bytes of silence.
    for (int32_t i = 0; i < dataBytes / 4; ++i) out.writeInt(0);
    out.close();
    return path;
}

class ScriptAudioTest : public ScriptWorldTest {
protected:
    static void SetUpTestSuite() {
        // An overwrite flag of 0 keeps an audio driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        openAudio();
        ASSERT_TRUE(audioOpen());
        for (const char* name : {"theme", "other_theme"}) ASSERT_TRUE(loadMusic(writeSilentWav(name), name));
        for (const char* name : {"blip", "bed", "drums"}) ASSERT_TRUE(loadSound(writeSilentWav(name), name));
    }
    static void TearDownTestSuite() {
        // The mixer is closed before the clip files are deleted. The directory is removed last,
        // once it is empty.
        closeAudio();
        for (const std::string& path : clipPaths) std::remove(path.c_str());
        std::remove(clipDirectory.c_str());
    }

    void SetUp() override {
        ScriptWorldTest::SetUp();
        // All music and every mixer channel (−1) are halted, so each test starts silent before the
        // scripts are set up.
        stopMusic();
        Mix_HaltChannel(-1);
        start();
    }
};

TEST_F(ScriptAudioTest, MusicFunctionsStartTracksAndTheOthersLeaveThemPlaying) {
    run("bgm_play('theme')");
    EXPECT_EQ("theme", currentMusic());
    EXPECT_EQ(1, Mix_PlayingMusic());
    // None of these calls may stop, pause or replace the track started by bgm_play.
    for (const char* call : {"bgm_stop()", "bgm_pause()", "bgm_resume()", "bgm_fade_out()", "bgm_fade_in()"}) {
        run(call);
        EXPECT_EQ("theme", currentMusic()) << call;
        EXPECT_EQ(1, Mix_PlayingMusic()) << call;
        EXPECT_EQ(0, Mix_PausedMusic()) << call;
    }
    run("bgm_skip_to('other_theme')");
    EXPECT_EQ("other_theme", currentMusic());
}

TEST_F(ScriptAudioTest, SoundAndLayerFunctionsReachTheMixer) {
    run("se_play('blip')");
    // Mix_Playing(-1) counts the playing channels; only the blip should be playing.
    EXPECT_EQ(1, Mix_Playing(-1));

    // The volume arguments are truncated: 100.9 becomes a target of 100 and 500.5 a fade time of
    // 500.
    run("bgm_bed_play('bed') bgm_channel_add('drums') bgm_channel_volume('drums', 100.9, 500.5)");
    const std::vector<MusicLayer>& layers = musicLayers();
    ASSERT_EQ(2u, layers.size());
    EXPECT_EQ("bed", layers[0].name);
    EXPECT_EQ("drums", layers[1].name);
    EXPECT_EQ(100, layers[1].target);
    EXPECT_EQ(500u, layers[1].fadeTime);
}

}  // namespace
