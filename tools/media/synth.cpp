/*
 * Implements the synth building blocks: pitch from a note number, seeded noise, a band-limited
 * saw, a state-variable low-pass, an ADSR envelope and the stereo Mix buffer with its echo, reverb
 * and fades. Sounds are built as mono vectors and placed into a Mix with add, which pans them and,
 * on a wrapping Mix, folds them round its end. Echo and reverb then run over each channel in
 * place. On a wrapping Mix, processChannel runs a first pass only to fill the delay lines, so the
 * tail of the end sounds over the start and the loop joins. kRate is the one sample rate that
 * every time and frequency here assumes.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

// Twelve notes per octave: note 81 gives 880 Hz and note 57 gives 220 Hz.
float noteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

float Noise::next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Maps the 32-bit state onto [-1, 1); the constructor turns a zero seed into 1, since xorshift
  // would stay at zero forever.
  return float(state_) / 2147483648.0f - 1.0f;
}

float sawBlep(float phase, float dt) {
  float value = 2.0f * phase - 1.0f;
  // PolyBLEP smooths the saw's drop over one phase step on each side of the wrap. With dt 0.01 and
  // phase 0.005, t is 0.5, the correction is -0.25 and the value moves from -0.99 to -0.74.
  if (phase < dt) {
    const float t = phase / dt;
    value -= t + t - t * t - 1.0f;
  } else if (phase > 1.0f - dt) {
    const float t = (phase - 1.0f) / dt;
    value -= t * t + t + t + 1.0f;
  }
  return value;
}

float Svf::lowpass(float input, float cutoffHz, float resonance) {
  // The tan and the divide run only when cutoff or resonance change, not on every sample.
  if (cutoffHz != cutoff_ || resonance != resonance_) {
    cutoff_ = cutoffHz;
    resonance_ = resonance;
    // Capping the cutoff at 0.45 * kRate, 19845 Hz, keeps the tan argument below pi/2, where it
    // would blow up.
    g_ = std::tan(3.14159265f * std::min(cutoffHz, 0.45f * kRate) / kRate);
    // Clamping resonance to 0.98 keeps k at 0.04 or more, so the filter always keeps some damping.
    k_ = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.98f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  }
  const float g = g_, k = k_, a1 = a1_;
  const float v3 = input - state2_;
  const float v1 = a1 * state1_ + g * a1 * v3;
  const float v2 = state2_ + g * v1;
  // The trapezoidal integrator states are updated from this sample's outputs before band and high
  // are stored.
  state1_ = 2.0f * v1 - state1_;
  state2_ = 2.0f * v2 - state2_;
  band_ = v1;
  high_ = input - k * v1 - v2;
  return v2;
}

float adsr(float t, float hold, float attack, float decay, float sustain, float release) {
  if (t < 0) return 0;
  auto heldLevel = [&](float time) {
    if (time < attack) return time / attack;
    if (time < attack + decay) return 1.0f - (1.0f - sustain) * (time - attack) / decay;
    return sustain;
  };
  // The release fades from whatever level the note had reached when let go. With attack 0.1, hold
  // 0.05 and release 0.2, at t 0.15 the held level is 0.5 and half the release has passed, giving
  // 0.25.
  if (t < hold) return heldLevel(t);
  const float fromRelease = t - hold;
  if (fromRelease >= release) return 0;
  return heldLevel(hold) * (1.0f - fromRelease / release);
}

Mix::Mix(size_t frames, bool wraps) : left_(frames), right_(frames), wraps_(wraps) {}

void Mix::add(const std::vector<float>& sound, long position, float gain, float pan) {
  const long length = long(left_.size());
  if (length == 0) return;
  // Constant-power pan.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  const float leftGain = gain * std::cos(angle) * 1.41421356f;
  const float rightGain = gain * std::sin(angle) * 1.41421356f;
  long index = position;
  // On a wrapping mix any start, even a negative one, is moved into range: length 100 and position
  // -5 start at frame 95.
  if (wraps_) index = ((index % length) + length) % length;
  for (size_t i = 0; i < sound.size(); ++i, ++index) {
    // A wrapping mix carries on from frame 0; a plain one stops at its end and skips frames before
    // 0.
    if (index >= length) {
      if (!wraps_) break;
      index = 0;
    }
    if (index < 0) continue;
    left_[size_t(index)] += sound[i] * leftGain;
    right_[size_t(index)] += sound[i] * rightGain;
  }
}

void Mix::addMix(const Mix& other, float gain) {
  // Runs over the shorter of the two buffers, so a longer other mix is cut off.
  for (size_t i = 0; i < left_.size() && i < other.left_.size(); ++i) {
    left_[i] += other.left_[i] * gain;
    right_[i] += other.right_[i] * gain;
  }
}

float Mix::peak() const {
  float highest = 0;
  for (size_t i = 0; i < left_.size(); ++i) {
    highest = std::max({highest, std::fabs(left_[i]), std::fabs(right_[i])});
  }
  return highest;
}

void Mix::scale(float factor) {
  for (float& s : left_) s *= factor;
  for (float& s : right_) s *= factor;
}

namespace {

// Runs a per-sample processor over a channel; on a wrapping mix the first
// pass only warms the processor up, so its output joins its own start.
template <typename Processor>
std::vector<float> processChannel(const std::vector<float>& input, bool wraps, Processor process) {
  std::vector<float> output(input.size());
  // The warm-up output is discarded; only the filled state carries into the real pass.
  if (wraps) {
    for (float sample : input) process(sample);
  }
  for (size_t i = 0; i < input.size(); ++i) output[i] = process(input[i]);
  return output;
}

// A feedback comb filter with a damped loop, for the reverb.
class Comb {
 public:
  // The buffer length is the delay in samples; a one-pole low-pass on the loop darkens each repeat
  // as damping grows.
  Comb(int length, float feedback, float damping) : buffer_(size_t(length)), feedback_(feedback), damping_(damping) {}
  float process(float input) {
    const float out = buffer_[index_];
    filtered_ = out * (1.0f - damping_) + filtered_ * damping_;
    buffer_[index_] = input + filtered_ * feedback_;
    if (++index_ == buffer_.size()) index_ = 0;
    return out;
  }

 private:
  std::vector<float> buffer_;
  size_t index_ = 0;
  float feedback_, damping_, filtered_ = 0;
};

// A Schroeder all-pass diffuser.
class AllPass {
 public:
  explicit AllPass(int length) : buffer_(size_t(length)) {}
  float process(float input) {
    const float delayed = buffer_[index_];
    const float out = delayed - 0.5f * input;
    buffer_[index_] = input + 0.5f * delayed;
    if (++index_ == buffer_.size()) index_ = 0;
    return out;
  }

 private:
  std::vector<float> buffer_;
  size_t index_ = 0;
};

// The reverb's wet signal for one channel; spread offsets the delay lengths.
std::vector<float> reverbChannel(const std::vector<float>& input, bool wraps, float roomSize, int spread) {
  // Delays in samples; the right channel adds 23 to each so the two channels do not repeat in
  // step.
  const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
  std::vector<Comb> combs;
  // roomSize 0 gives comb feedback 0.7 and roomSize 1 gives 0.98, longer tails for larger rooms.
  for (int length : combLengths) combs.emplace_back(length + spread, 0.7f + 0.28f * roomSize, 0.3f);
  AllPass first(556 + spread), second(441 + spread);
  return processChannel(input, wraps, [&](float sample) {
    float sum = 0;
    // The 0.15 input scale keeps the sum of six combs near the dry level.
    for (Comb& comb : combs) sum += comb.process(sample * 0.15f);
    return second.process(first.process(sum));
  });
}

}  // namespace

void addEcho(Mix& mix, int delayFrames, float feedback, float wet) {
  // The right channel waits an extra ninth of the delay: 9000 frames on the left become 10000 on
  // the right.
  const int spreads[2] = {0, delayFrames / 9};
  std::vector<float>* channels[2] = {&mix.left(), &mix.right()};
  for (int c = 0; c < 2; ++c) {
    // A copy, because the channel is added to below while the echoes are computed from the dry
    // signal only.
    const std::vector<float> dry = *channels[c];
    const size_t delay = size_t(delayFrames + spreads[c]);
    std::vector<float> line(delay, 0.0f);
    size_t index = 0;
    const std::vector<float> echoes = processChannel(dry, mix.wraps(), [&](float sample) {
      const float delayed = line[index];
      // Feeding the delayed sample back makes each echo a quieter copy of the one before.
      line[index] = sample + delayed * feedback;
      if (++index == delay) index = 0;
      return delayed;
    });
    for (size_t i = 0; i < dry.size(); ++i) (*channels[c])[i] += echoes[i] * wet;
  }
}

void addReverb(Mix& mix, float roomSize, float wet) {
  const std::vector<float> left = reverbChannel(mix.left(), mix.wraps(), roomSize, 0);
  const std::vector<float> right = reverbChannel(mix.right(), mix.wraps(), roomSize, 23);
  for (size_t i = 0; i < left.size(); ++i) {
    mix.left()[i] += left[i] * wet;
    mix.right()[i] += right[i] * wet;
  }
}

void fadeEdges(Mix& mix, int frames) {
  const size_t length = mix.frames();
  for (int i = 0; i < frames && size_t(2 * i) < length; ++i) {
    // Raised cosine from 0 up to nearly 1: with frames 4 the gains are 0, 0.146, 0.5 and 0.854.
    // The 2 * i limit stops both fades at the middle of a short mix.
    const float gain = 0.5f - 0.5f * std::cos(3.14159265f * float(i) / float(frames));
    mix.left()[size_t(i)] *= gain;
    mix.right()[size_t(i)] *= gain;
    mix.left()[length - 1 - size_t(i)] *= gain;
    mix.right()[length - 1 - size_t(i)] *= gain;
  }
}

void fadeOutTail(std::vector<float>& sound, int frames) {
  const size_t count = std::min(sound.size(), size_t(frames));
  for (size_t i = 0; i < count; ++i) {
    // The last sample gets gain 0 and the sample count frames from the end gets (count - 1) /
    // count.
    sound[sound.size() - 1 - i] *= float(i) / float(count);
  }
}
