/*
 * Renders single notes and drum hits into mono sample buffers, each function running its own loop
 * over frames at kRate. Each voice sizes its buffer with framesFor, usually adding a release time
 * so the fade after the held time fits. It then fills every frame from oscillators, Noise, an Svf
 * filter and an envelope from synth.h. Phases and filter state carry over from frame to frame, so
 * frames are produced strictly in order. Several voices finish by calling fadeOutTail on their
 * last frames.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

#include "synth.h"

namespace {

// Number of frames for a duration in seconds.
size_t framesFor(float seconds) { return size_t(std::max(0.0f, seconds) * kRate); }

}  // namespace

Sound padNote(float hz, float seconds, float brightness, uint32_t seed) {
  const float attack = 0.9f, release = 1.6f;
  Sound sound(framesFor(seconds + release));
  Noise noise(seed);
  // Random start phases drawn from the seed keep the three saws from starting in step, and the
  // same seed gives the same sound.
  float phases[3] = {(noise.next() + 1) / 2, (noise.next() + 1) / 2, (noise.next() + 1) / 2};
  // The outer voices sit about 6 cents flat and 7 cents sharp of the note.
  const float detune[3] = {0.9965f, 1.0f, 1.0041f};
  Svf filter;
  float cutoff = 0;
  for (size_t i = 0; i < sound.size(); ++i) {
    const float t = float(i) / kRate;
    float sum = 0;
    for (int v = 0; v < 3; ++v) {
      const float dt = hz * detune[v] / kRate;
      sum += sawBlep(phases[v], dt);
      phases[v] += dt;
      if (phases[v] >= 1) phases[v] -= 1;
    }
    // The breathing cutoff moves slowly: updating it every 64 frames is enough.
    if (i % 64 == 0) cutoff = hz * (1.5f + 2.5f * brightness) * (1.0f + 0.25f * std::sin(kTwoPi * 0.23f * t));
    const float level = adsr(t, seconds, attack, 0.5f, 0.85f, release);
    // Dividing by 3 keeps the three summed saws at the level of one.
    sound[i] = filter.lowpass(sum / 3.0f, cutoff, 0.1f) * level;
  }
  return sound;
}

Sound bassNote(float hz, float seconds, float brightness) {
  const float release = 0.09f;
  Sound sound(framesFor(seconds + release));
  float phase = 0, subPhase = 0, cutoff = 0;
  Svf filter;
  for (size_t i = 0; i < sound.size(); ++i) {
    const float t = float(i) / kRate;
    const float dt = hz / kRate;
    const float saw = sawBlep(phase, dt);
    // The sine keeps its own phase but steps by the same dt as the saw, so it sounds at the same
    // frequency.
    const float sub = std::sin(kTwoPi * subPhase);
    phase += dt;
    if (phase >= 1) phase -= 1;
    subPhase += dt;
    if (subPhase >= 1) subPhase -= 1;
    // The cutoff starts at hz × (3.2 + 6 × brightness) and falls toward 1.2 × hz. For example, at
    // 110 Hz with brightness 0.5 it starts at 682 Hz and is near 190 Hz after 0.25 s.
    if (i % 32 == 0) cutoff = hz * (1.2f + (2.0f + 6.0f * brightness) * std::exp(-t * 9.0f));
    const float level = adsr(t, seconds, 0.006f, 0.25f, 0.7f, release);
    // Only the saw goes through the filter; the sine is added afterwards, so the low end stays
    // while the cutoff falls.
    sound[i] = (filter.lowpass(saw * 0.6f, cutoff, 0.25f) + sub * 0.7f) * level;
  }
  return sound;
}

Sound pluckNote(float hz, float decaySeconds, uint32_t seed) {
  // The buffer is only decaySeconds long, with no release added; fadeOutTail ends it.
  Sound sound(framesFor(decaySeconds));
  const float period = float(kRate) / hz;
  // With two spare slots, length − period lies in (1, 2]. The read index a is therefore always one
  // or two slots ahead of write, and neither a nor b is overwritten before it is read.
  const size_t length = size_t(period) + 2;
  std::vector<float> line(length);
  Noise noise(seed);
  Svf soften;
  // The starting noise is low-passed at 6 × hz, which makes the first strike softer.
  for (float& s : line) s = soften.lowpass(noise.next(), hz * 6.0f, 0.0f);
  // Damping per trip round the string, set so the note fades over decaySeconds.
  const float loss = std::pow(0.001f, 1.0f / (decaySeconds * hz));
  const float fraction = period - std::floor(period);
  size_t write = 0;
  float previous = 0;
  for (size_t i = 0; i < sound.size(); ++i) {
    // Read the sample one period back, with linear interpolation.
    const float back = float(write) + float(length) - period;
    const size_t a = size_t(back) % length, b = (a + 1) % length;
    const float delayed = line[a] * (1.0f - fraction) + line[b] * fraction;
    // Averaging each sample with the previous one dulls the highs on every trip, so the tone
    // mellows as it decays.
    const float averaged = 0.5f * (delayed + previous);
    previous = delayed;
    line[write] = averaged * loss;
    write = (write + 1) % length;
    sound[i] = averaged;
  }
  fadeOutTail(sound, 400);
  return sound;
}

Sound bellNote(float hz, float decaySeconds) {
  Sound sound(framesFor(decaySeconds));
  for (size_t i = 0; i < sound.size(); ++i) {
    const float t = float(i) / kRate;
    // The modulation index falls from 1.6, so the bright clang settles toward a purer sine.
    const float index = 1.6f * std::exp(-t * 3.0f);
    const float modulator = std::sin(kTwoPi * hz * 3.5f * t);
    const float carrier = std::sin(kTwoPi * hz * t + index * modulator);
    const float overtone = 0.25f * std::sin(kTwoPi * hz * 2.01f * t) * std::exp(-t * 5.0f);
    // A 3 ms linear attack avoids a click at the start. The decay reaches e^-4.6, about 1 %, at
    // decaySeconds.
    const float level = std::min(1.0f, t / 0.003f) * std::exp(-t * 4.6f / decaySeconds);
    sound[i] = (carrier + overtone) * level;
  }
  fadeOutTail(sound, 300);
  return sound;
}

Sound pianoNote(float hz, float seconds) {
  const float release = 0.5f;
  Sound sound(framesFor(seconds + release));
  for (size_t i = 0; i < sound.size(); ++i) {
    const float t = float(i) / kRate;
    // The modulator runs at the note's own frequency. The index falls from 1.35 toward a floor of
    // 0.15, so some brightness always remains.
    const float index = 1.2f * std::exp(-t * 2.5f) + 0.15f;
    const float carrier = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * t));
    const float tine = 0.12f * std::sin(kTwoPi * hz * 7.0f * t) * std::exp(-t * 30.0f);
    // Even with full sustain, this factor keeps the held note fading.
    const float body = std::exp(-t * 0.9f);
    const float level = adsr(t, seconds, 0.004f, 0.1f, 1.0f, release) * body;
    sound[i] = (carrier + tine) * level;
  }
  return sound;
}

Sound leadNote(float hz, float seconds) {
  const float release = 0.3f;
  Sound sound(framesFor(seconds + release));
  float phase = 0;
  Svf filter;
  for (size_t i = 0; i < sound.size(); ++i) {
    const float t = float(i) / kRate;
    // The vibrato depth is zero until 0.25 s and reaches its full ±0.6 %, about 10 cents, at 0.75
    // s.
    const float vibrato = 1.0f + 0.006f * std::min(1.0f, std::max(0.0f, t - 0.25f) * 2.0f) *
                                     std::sin(kTwoPi * 5.2f * t);
    phase += hz * vibrato / kRate;
    if (phase >= 1) phase -= 1;
    const float tone = std::sin(kTwoPi * phase) + 0.3f * std::sin(2 * kTwoPi * phase) +
                       0.12f * std::sin(3 * kTwoPi * phase);
    const float level = adsr(t, seconds, 0.06f, 0.2f, 0.8f, release);
    sound[i] = filter.lowpass(tone, hz * 4.0f, 0.1f) * level;
  }
  return sound;
}

Sound kickDrum(float punch) {
  Sound sound(framesFor(0.45f));
  float phase = 0;
  for (size_t i = 0; i < sound.size(); ++i) {
    const float t = float(i) / kRate;
    // With punch 1 the pitch sweeps from 156 Hz down toward 46 Hz.
    const float hz = 46.0f + 110.0f * punch * std::exp(-t * 28.0f);
    // Because the frequency changes, the phase is accumulated per frame; sin(2π·hz·t) with a
    // changing hz would jump.
    phase += hz / kRate;
    const float body = std::sin(kTwoPi * phase) * std::exp(-t * 7.0f);
    const float click = std::sin(kTwoPi * 1800.0f * t) * std::exp(-t * 400.0f) * 0.15f * punch;
    sound[i] = (body + click) * std::min(1.0f, t / 0.0015f);
  }
  fadeOutTail(sound, 500);
  return sound;
}

Sound snareDrum(uint32_t seed) {
  Sound sound(framesFor(0.3f));
  Noise noise(seed);
  Svf filter;
  for (size_t i = 0; i < sound.size(); ++i) {
    const float t = float(i) / kRate;
    // The return value is discarded; only the band output is read on the next line.
    filter.lowpass(noise.next(), 2600.0f, 0.3f);
    const float rattle = (filter.band() * 1.4f) * std::exp(-t * 16.0f);
    const float tone = std::sin(kTwoPi * 185.0f * t) * std::exp(-t * 30.0f) * 0.5f;
    sound[i] = (rattle + tone) * std::min(1.0f, t / 0.001f);
  }
  fadeOutTail(sound, 300);
  return sound;
}

Sound hiHat(bool open, uint32_t seed) {
  Sound sound(framesFor(open ? 0.35f : 0.08f));
  Noise noise(seed);
  Svf filter;
  // The closed hat's decay falls to about 1 % by its 0.08 s end.
  const float decay = open ? 9.0f : 55.0f;
  for (size_t i = 0; i < sound.size(); ++i) {
    const float t = float(i) / kRate;
    filter.lowpass(noise.next(), 7000.0f, 0.2f);
    sound[i] = filter.high() * 0.6f * std::exp(-t * decay);
  }
  fadeOutTail(sound, 200);
  return sound;
}

Sound clockTick(float hz, uint32_t seed) {
  Sound sound(framesFor(0.09f));
  Noise noise(seed);
  Svf filter;
  for (size_t i = 0; i < sound.size(); ++i) {
    const float t = float(i) / kRate;
    filter.lowpass(noise.next(), hz * 1.5f, 0.5f);
    const float knock = std::sin(kTwoPi * hz * t) * std::exp(-t * 60.0f);
    sound[i] = (knock * 0.7f + filter.band() * std::exp(-t * 120.0f)) * std::min(1.0f, t / 0.0005f);
  }
  fadeOutTail(sound, 100);
  return sound;
}

Sound tomDrum(float hz) {
  Sound sound(framesFor(0.6f));
  float phase = 0;
  for (size_t i = 0; i < sound.size(); ++i) {
    const float t = float(i) / kRate;
    // The pitch starts at 1.6 × hz and drops to hz within roughly 0.2 s.
    phase += hz * (1.0f + 0.6f * std::exp(-t * 20.0f)) / kRate;
    sound[i] = std::sin(kTwoPi * phase) * std::exp(-t * 6.0f) * std::min(1.0f, t / 0.002f);
  }
  fadeOutTail(sound, 400);
  return sound;
}

Sound noiseSwell(float seconds, float cutoffHz, uint32_t seed) {
  Sound sound(framesFor(seconds));
  Noise noise(seed);
  Svf filter;
  for (size_t i = 0; i < sound.size(); ++i) {
    const float t = float(i) / kRate;
    // Half a sine over the length: the level (shape squared) is 0 at both ends, and the cutoff
    // moves from 0.5 to 1.5 × cutoffHz in the middle.
    const float shape = std::sin(3.14159265f * t / seconds);
    const float cutoff = cutoffHz * (0.5f + shape);
    filter.lowpass(noise.next(), cutoff, 0.6f);
    sound[i] = filter.band() * shape * shape;
  }
  return sound;
}
