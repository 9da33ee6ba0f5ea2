// Instrument voices: each renders one note (or hit) as a mono sound that
// includes its release tail. Seeds make the noisy ones repeatable.
#pragma once
#include <cstdint>
#include <vector>

using Sound = std::vector<float>;

// Warm pad: three detuned saws under a slowly breathing low-pass.
Sound padNote(float hz, float seconds, float brightness, uint32_t seed);

// Round bass: saw plus sub sine with a plucked filter.
Sound bassNote(float hz, float seconds, float brightness);

// Plucked string (Karplus-Strong) with the given decay time.
Sound pluckNote(float hz, float decaySeconds, uint32_t seed);

// FM bell with a long shimmering decay.
Sound bellNote(float hz, float decaySeconds);

// Soft electric piano (FM, ratio 1) for pensive chords.
Sound pianoNote(float hz, float seconds);

// Singing lead with delayed vibrato.
Sound leadNote(float hz, float seconds);

// Bass drum: a falling sine with a soft click.
Sound kickDrum(float punch);

// Snare: filtered noise over a short tone.
Sound snareDrum(uint32_t seed);

// Hi-hat: short high noise; open hats ring longer.
Sound hiHat(bool open, uint32_t seed);

// Clock tick: a short bright knock at the given pitch.
Sound clockTick(float hz, uint32_t seed);

// Low tom hit.
Sound tomDrum(float hz);

// A swell of filtered noise over the given time, centred at cutoffHz.
Sound noiseSwell(float seconds, float cutoffHz, uint32_t seed);
