// Sound building blocks: a fixed-seed noise source, oscillators, envelopes,
// filters and a mix buffer that can wrap around so that a loop is seamless.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.28318531f;

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(float midi);

// Deterministic white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float next();

 private:
  uint32_t state_;
};

// Band-limited sawtooth (PolyBLEP) at phase in [0, 1) with phase step dt.
float sawBlep(float phase, float dt);

// Zavalishin's state-variable filter; one instance per signal path.
class Svf {
 public:
  // Processes one sample and returns the low-pass output; band and high
  // outputs of the same sample are kept for band() and high().
  float lowpass(float input, float cutoffHz, float resonance);
  float band() const { return band_; }
  float high() const { return high_; }

 private:
  float state1_ = 0, state2_ = 0, band_ = 0, high_ = 0;
  // Coefficients of the last cutoff and resonance, recomputed on a change.
  float cutoff_ = -1, resonance_ = -1, g_ = 0, k_ = 0, a1_ = 0;
};

// Attack-decay-sustain-release level at time t (seconds) of a note held for
// `hold` seconds.
float adsr(float t, float hold, float attack, float decay, float sustain, float release);

// Stereo mix buffer; a wrapping buffer folds anything past its end back to
// the start, so tails of the last notes sound over the first ones.
class Mix {
 public:
  Mix(size_t frames, bool wraps);

  size_t frames() const { return left_.size(); }
  bool wraps() const { return wraps_; }

  // Adds a mono sound at a frame position with a gain and a pan (-1 left .. 1 right).
  void add(const std::vector<float>& sound, long position, float gain, float pan);

  // Adds another mix of the same length, scaled.
  void addMix(const Mix& other, float gain);

  std::vector<float>& left() { return left_; }
  std::vector<float>& right() { return right_; }
  const std::vector<float>& left() const { return left_; }
  const std::vector<float>& right() const { return right_; }

  // Largest absolute sample of both channels.
  float peak() const;

  // Multiplies every sample.
  void scale(float factor);

 private:
  std::vector<float> left_, right_;
  bool wraps_;
};

// A feedback echo (right channel delayed a little more for width). On a
// wrapping mix the echoes of the end come back at the start.
void addEcho(Mix& mix, int delayFrames, float feedback, float wet);

// A small Schroeder reverb mixed in at the given level; seamless on a wrapping mix.
void addReverb(Mix& mix, float roomSize, float wet);

// Gentle raised-cosine fades of the given length at both ends (in frames),
// so a restart after a pause never clicks.
void fadeEdges(Mix& mix, int frames);

// Fades a mono sound out over its last frames.
void fadeOutTail(std::vector<float>& sound, int frames);
