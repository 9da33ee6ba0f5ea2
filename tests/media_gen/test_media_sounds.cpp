// The generated sounds: every file the game loads at start-up loads through
// the mixer, and the loops join their own start without a click.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game_media.h"

namespace {

// The path of a file in the source tree's data folder.
std::string dataPath(const std::string& relative) { return std::string(ORVA_SOURCE_DIR) + "/data/" + relative; }

// The files of the media list of one kind, under the data folder.
std::vector<std::string> mediaFiles(morlin::MediaKind kind) {
  std::vector<std::string> files;
  for (const morlin::MediaFile& media : morlin::MEDIA_FILES)
    if (media.kind == kind) files.push_back(media.file);
  return files;
}

// Opens the mixer as the game does, on the dummy audio driver.
class MixerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_Quit();
  }
};

// A sound loaded as the mixer holds it: 16-bit stereo frames at 44100 Hz.
struct Decoded {
  std::vector<int16_t> samples;  // interleaved left, right
  size_t frames() const { return samples.size() / 2; }
};

// Loads a file through Mix_LoadWAV, as the game loads effects and layers.
bool decode(const std::string& relative, Decoded& out) {
  Mix_Chunk* chunk = Mix_LoadWAV(dataPath(relative).c_str());
  if (!chunk) return false;
  const int16_t* data = reinterpret_cast<const int16_t*>(chunk->abuf);
  out.samples.assign(data, data + chunk->alen / 2);
  Mix_FreeChunk(chunk);
  return true;
}

// Root mean square of one channel, on the 16-bit scale.
double channelRms(const Decoded& sound, int channel) {
  double sum = 0;
  for (size_t i = 0; i < sound.frames(); ++i) {
    const double s = sound.samples[i * 2 + size_t(channel)];
    sum += s * s;
  }
  return std::sqrt(sum / double(std::max<size_t>(1, sound.frames())));
}

// The sample rate and bit depth written in a WAV file's header.
bool wavFormat(const std::string& relative, uint32_t& rate, uint16_t& bits) {
  std::ifstream file(dataPath(relative), std::ios::binary);
  char header[36];
  if (!file.read(header, sizeof header)) return false;
  if (std::string(header, 4) != "RIFF" || std::string(header + 8, 8) != "WAVEfmt ") return false;
  auto little = [&](int at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | uint8_t(header[at + i]);
    return value;
  };
  rate = little(24, 4);
  bits = uint16_t(little(34, 2));
  return true;
}

// Checks that a WAV file is written at the mixer's rate and depth.
void expectMixerWavFormat(const std::string& file) {
  uint32_t rate = 0;
  uint16_t bits = 0;
  ASSERT_TRUE(wavFormat(file, rate, bits)) << file;
  EXPECT_EQ(rate, 44100u) << file;
  EXPECT_EQ(bits, 16) << file;
}

TEST_F(MixerTest, EveryStartUpEffectLoadsAsA44100Hz16BitWav) {
  for (const std::string& file : mediaFiles(morlin::MediaKind::Effect)) {
    Decoded sound;
    ASSERT_TRUE(decode(file, sound)) << file << ": " << Mix_GetError();
    EXPECT_GT(sound.frames(), 44100u / 10) << file << " is shorter than a tenth of a second";
    EXPECT_GT(channelRms(sound, 0) + channelRms(sound, 1), 300.0) << file << " is nearly silent";
    expectMixerWavFormat(file);
  }
}

TEST_F(MixerTest, EveryMusicTrackLoadsAsMusic) {
  for (const std::string& file : mediaFiles(morlin::MediaKind::Track)) {
    Mix_Music* music = Mix_LoadMUS(dataPath(file).c_str());
    EXPECT_TRUE(music) << file << ": " << Mix_GetError();
    if (music) Mix_FreeMusic(music);
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0) expectMixerWavFormat(file);
  }
}

// The files that loop: their last frame must lead smoothly into the first.
// A jump of 2 % of full scale between them would be heard as a click.
TEST_F(MixerTest, LoopsJoinTheirStartWithoutAJump) {
  std::vector<std::string> loops = {"audio/se/thrusting_forward.wav", "audio/se/thrusting_backward.wav"};
  for (morlin::MediaKind kind : {morlin::MediaKind::Track, morlin::MediaKind::Loop})
    for (const std::string& file : mediaFiles(kind)) loops.push_back(file);
  for (const std::string& file : loops) {
    Decoded sound;
    ASSERT_TRUE(decode(file, sound)) << file << ": " << Mix_GetError();
    ASSERT_GT(sound.frames(), 1000u) << file;
    for (int channel = 0; channel < 2; ++channel) {
      // A silent channel would join trivially; the loop must carry sound.
      EXPECT_GT(channelRms(sound, channel), 200.0) << file << " channel " << channel;
      const int first = sound.samples[size_t(channel)];
      const int last = sound.samples[(sound.frames() - 1) * 2 + size_t(channel)];
      EXPECT_LE(std::abs(last - first), 655) << file << " channel " << channel;
      // Just inside the join the signal may only move as much as music does
      // over a few samples: no step hides one frame away from the edge.
      const int second = sound.samples[2 + size_t(channel)];
      const int beforeLast = sound.samples[(sound.frames() - 2) * 2 + size_t(channel)];
      EXPECT_LE(std::abs(second - beforeLast), 1310) << file << " channel " << channel;
    }
  }
}

TEST_F(MixerTest, TheSixLayersHaveTheSameLength) {
  size_t firstLength = 0;
  for (const std::string& file : mediaFiles(morlin::MediaKind::Loop)) {
    Decoded sound;
    ASSERT_TRUE(decode(file, sound)) << file << ": " << Mix_GetError();
    if (firstLength == 0) firstLength = sound.frames();
    EXPECT_EQ(sound.frames(), firstLength) << file << " would drift against the base layer";
  }
}

TEST_F(MixerTest, AllSixLayersTogetherStayBelowFullScale) {
  std::vector<int32_t> sum;
  for (const std::string& file : mediaFiles(morlin::MediaKind::Loop)) {
    Decoded sound;
    ASSERT_TRUE(decode(file, sound)) << file;
    sum.resize(std::max(sum.size(), sound.samples.size()));
    for (size_t i = 0; i < sound.samples.size(); ++i) sum[i] += sound.samples[i];
  }
  int32_t loudest = 0;
  for (int32_t s : sum) loudest = std::max(loudest, std::abs(s));
  EXPECT_LT(loudest, 32767) << "the mixer would clip when every layer plays at full volume";
  EXPECT_GT(loudest, 32767 / 4) << "the full piece should not be faint";
}

}  // namespace
