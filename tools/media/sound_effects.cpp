/*
 * Builds each sound effect as a Mix. Mono signals come from render, which calls a lambda once per
 * frame with the time in seconds. These lambdas keep Noise and Svf state between calls, so the
 * frames must be made in order. Each signal is added at a frame offset with gain and pan, then
 * echo and reverb may be applied. Last, finishEffect runs finishPiece to scale the result to a
 * peak. The two engine sounds use a wrapping mix and whole cycle counts so that they loop.
 */
#include "sound_effects.h"

#include <algorithm>
#include <cmath>

#include "arranger.h"
#include "instruments.h"

namespace {

// Frames in a duration.
size_t frames(float seconds) { return size_t(seconds * kRate); }

// Fills a mono sound by calling make(t) for every frame.
template <typename Maker>
Sound render(float seconds, Maker make) {
  // The frame count is truncated, so a length is never rounded up.
  Sound sound(frames(seconds));
  // Frames are made in increasing order, which the stateful lambdas need.
  for (size_t i = 0; i < sound.size(); ++i) sound[i] = make(float(i) / kRate);
  return sound;
}

// A mix of one mono sound, panned, scaled to a peak, with soft ends.
Mix finishEffect(Mix mix, float peak) {
  // The mix is taken by value, finished in place and returned.
  finishPiece(mix, peak);
  return mix;
}

// Engine noise that loops: noise through a low-pass plus a hum, computed on a
// wrapping mix so the end joins the start.
Mix engineLoop(float seconds, float cutoffHz, float humHz, float hiss, uint32_t seed) {
  Mix mix(frames(seconds), true);
  Noise noise(seed);
  Svf rumble, air;
  // The noise is rendered once, so both filter passes see the same input.
  const Sound raw = render(seconds, [&](float) { return noise.next(); });
  // Two passes through the filters: the first only settles them.
  Sound filtered(raw.size());
  // After the first pass the filters hold the state they reach at the loop's end. The kept second
  // pass therefore starts from that state, and the end joins the start.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < raw.size(); ++i) {
      const float t = float(i) / kRate;
      // Whole numbers of cycles per loop keep the hum seamless.
      const float cycles = std::round(humHz * seconds);
      const float hum = std::sin(kTwoPi * cycles * t / seconds) * 0.35f;
      // The flutter is also rounded to whole cycles. 7 × 0.6 rounds to 4 cycles, which is about
      // 6.7 Hz.
      const float flutter = 1.0f + 0.25f * std::sin(kTwoPi * std::round(7.0f * seconds) * t / seconds);
      filtered[i] = rumble.lowpass(raw[i], cutoffHz, 0.2f) * flutter + hum + air.lowpass(raw[i], cutoffHz * 4, 0.0f) * hiss;
    }
  }
  mix.add(filtered, 0, 1.0f, 0.0f);
  return finishEffect(mix, 0.7f);
}

}  // namespace

Mix fuelChime() {
  // The mix runs longer than the last note's end so the echo can fade.
  Mix mix(frames(0.9f), false);
  mix.add(bellNote(noteHz(88), 0.8f), 0, 0.5f, 0.0f);
  // The notes start 0.08 s apart: 88, then 95, then a softer 100.
  mix.add(bellNote(noteHz(95), 0.8f), long(frames(0.08f)), 0.5f, 0.0f);
  mix.add(bellNote(noteHz(100), 0.5f), long(frames(0.16f)), 0.2f, 0.0f);
  addEcho(mix, int(frames(0.11f)), 0.3f, 0.25f);
  return finishEffect(mix, 0.8f);
}

Mix thrustForward() { return engineLoop(0.6f, 320.0f, 55.0f, 0.08f, 3); }

Mix thrustBackward() { return engineLoop(0.5f, 700.0f, 82.0f, 0.15f, 5); }

Mix turnPuff(bool right) {
  Mix mix(frames(0.25f), false);
  Noise noise(right ? 7 : 9);
  Svf filter;
  const float centre = right ? 1700.0f : 1450.0f;
  const Sound puff = render(0.25f, [&](float t) {
    // The lowpass result is thrown away, and only the filter's band output is used. Its centre
    // falls by 40% over the puff: 1700 Hz ends at 1020 Hz.
    filter.lowpass(noise.next(), centre * (1.0f - 0.4f * t), 0.4f);
    // A 12 ms fade-in avoids a click, then the sound decays exponentially.
    return filter.band() * std::min(1.0f, t / 0.012f) * std::exp(-t * 22.0f);
  });
  mix.add(puff, 0, 1.0f, right ? 0.6f : -0.6f);
  return finishEffect(mix, 0.5f);
}

Mix selfDestruct() {
  Mix mix(frames(1.0f), false);
  float phase = 0;
  Noise noise(11);
  const Sound whine = render(0.7f, [&](float t) {
    // The pitch falls from 960 Hz at the start to about 138 Hz at 0.7 s. Adding to the phase keeps
    // the sweep smooth.
    phase += (900.0f * std::exp(-t * 3.5f) + 60.0f) / kRate;
    const float crackle = noise.next() * 0.15f * t;
    // The whine fades linearly to silence at 0.7 s.
    return (std::sin(kTwoPi * phase) * 0.7f + std::sin(2 * kTwoPi * phase) * 0.2f + crackle) * (1.0f - t / 0.7f);
  });
  mix.add(whine, 0, 0.6f, 0.0f);
  // The pop starts at 0.62 s, overlapping the end of the whine.
  mix.add(kickDrum(0.6f), long(frames(0.62f)), 0.7f, 0.0f);
  mix.add(snareDrum(13), long(frames(0.62f)), 0.4f, 0.0f);
  addReverb(mix, 0.4f, 0.25f);
  return finishEffect(mix, 0.8f);
}

Mix explosion() {
  Mix mix(frames(1.8f), false);
  Noise noise(17);
  Svf roar;
  const Sound burst = render(1.5f, [&](float t) {
    // The cutoff sweeps down from 4650 Hz to about 161 Hz at 1.5 s, so the roar darkens as it
    // fades.
    const float cutoff = 150.0f + 4500.0f * std::exp(-t * 4.0f);
    return roar.lowpass(noise.next(), cutoff, 0.2f) * std::min(1.0f, t / 0.004f) * std::exp(-t * 3.2f);
  });
  mix.add(burst, 0, 0.9f, 0.0f);
  mix.add(kickDrum(0.8f), 0, 0.9f, 0.0f);
  mix.add(tomDrum(45.0f), long(frames(0.02f)), 0.6f, 0.0f);
  // Crackles: short decaying clicks scattered over the first second.
  Noise scatter(19);
  for (int i = 0; i < 18; ++i) {
    // Later crackles are quieter: a click at 0.4 s gets 0.25 × 0.6 = 0.15.
    const float when = (scatter.next() + 1.0f) * 0.45f;
    const float pan = scatter.next() * 0.8f;
    mix.add(clockTick(1200.0f + 900.0f * (scatter.next() + 1.0f), uint32_t(20 + i)), long(frames(when)), 0.25f * (1.0f - when), pan);
  }
  addReverb(mix, 0.6f, 0.35f);
  return finishEffect(mix, 0.9f);
}

Mix respawnShimmer() {
  Mix mix(frames(1.6f), false);
  const int notes[] = {69, 73, 76, 81, 85, 88};
  for (int i = 0; i < 6; ++i) {
    // Bell notes enter 70 ms apart and alternate between -0.4 and +0.4.
    mix.add(bellNote(noteHz(float(notes[i])), 1.0f), long(frames(0.07f * float(i))), 0.25f, float(i % 2) * 0.8f - 0.4f);
  }
  Noise noise(23);
  Svf air;
  const Sound rise = render(0.8f, [&](float t) {
    air.lowpass(noise.next(), 800.0f + 6000.0f * t, 0.5f);
    // A half-sine swell over 0.8 s while the band's centre rises from 800 Hz to 5600 Hz.
    return air.band() * std::sin(3.14159265f * t / 0.8f);
  });
  mix.add(rise, 0, 0.5f, 0.0f);
  addEcho(mix, int(frames(0.09f)), 0.35f, 0.3f);
  addReverb(mix, 0.6f, 0.3f);
  return finishEffect(mix, 0.75f);
}

Mix doorSliding() {
  Mix mix(frames(1.3f), false);
  Noise noise(29);
  Svf grind, motor;
  float phase = 0;
  const Sound slide = render(1.3f, [&](float t) {
    grind.lowpass(noise.next(), 450.0f, 0.6f);
    // The grind's level pulses 31 times a second, between 0.2 and 1.0.
    const float judder = 0.6f + 0.4f * std::sin(kTwoPi * 31.0f * t);
    // The motor pitch sinks from 118 Hz to 92 Hz over the slide, and the phase wraps to stay in
    // 0..1.
    phase += (118.0f - 20.0f * t) / kRate;
    if (phase >= 1) phase -= 1;
    const float hum = motor.lowpass(sawBlep(phase, 118.0f / kRate), 500.0f, 0.3f);
    // An 80 ms fade-in and a 150 ms fade-out that reaches zero exactly at 1.3 s.
    const float envelope = std::min(1.0f, t / 0.08f) * std::min(1.0f, (1.3f - t) / 0.15f);
    return (grind.band() * judder * 1.2f + hum * 0.4f) * envelope;
  });
  mix.add(slide, 0, 1.0f, 0.0f);
  addReverb(mix, 0.3f, 0.15f);
  return finishEffect(mix, 0.6f);
}

Mix doorThud() {
  Mix mix(frames(0.9f), false);
  mix.add(kickDrum(0.4f), 0, 1.0f, 0.0f);
  Noise noise(31);
  Svf body;
  const Sound impact = render(0.35f, [&](float t) {
    // A dull body: noise low-passed at 300 Hz, dying away quickly.
    return body.lowpass(noise.next(), 300.0f, 0.3f) * std::exp(-t * 14.0f);
  });
  mix.add(impact, 0, 1.2f, 0.0f);
  const Sound ring = render(0.8f, [&](float t) {
    // Two partials at 183 Hz and 467 Hz, quieter than the thud, for a metallic ring.
    return (std::sin(kTwoPi * 183.0f * t) + 0.5f * std::sin(kTwoPi * 467.0f * t)) * std::exp(-t * 7.0f);
  });
  // The ring enters 5 ms after the impact.
  mix.add(ring, long(frames(0.005f)), 0.12f, 0.0f);
  addReverb(mix, 0.45f, 0.25f);
  return finishEffect(mix, 0.85f);
}
