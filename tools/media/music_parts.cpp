/*
 * Turns a chord progression and note lists into sounds placed on an Arranger, with positions in
 * beats and lengths turned into seconds by piece.seconds. Progression::at maps any beat to its
 * chord, wrapping over the chord list. playBass and playArpeggio call it for each note, so they
 * follow the harmony wherever a chord changes. playPad instead walks the chords once, in order.
 * Each call takes a seed and adds one to it for every note or hit that takes a seed, so two such
 * notes in one call never share a seed.
 */
#include "music_parts.h"

#include <algorithm>
#include <cmath>

namespace {

// One note of a melodic voice lasting `seconds`.
Sound voiceNote(Voice voice, int midi, float seconds, uint32_t seed) {
  const float hz = noteHz(float(midi));
  switch (voice) {
    // Plucks last at least 0.6 s, and bells at least 1.2 s and twice the requested length, so
    // short steps still ring out.
    case Voice::Pluck: return pluckNote(hz, std::max(0.6f, seconds), seed);
    case Voice::Bell: return bellNote(hz, std::max(1.2f, seconds * 2));
    case Voice::Piano: return pianoNote(hz, seconds);
    case Voice::Lead: return leadNote(hz, seconds);
  }
  // Reached only for a value outside the four enumerators, giving an empty Sound.
  return {};
}

// The chord's voicing extended upwards by octaves to reach index.
int voicingNote(const Chord& chord, int index) {
  const int size = int(chord.voicing.size());
  // Expects a non-empty voicing and a non-negative index. For example, voicing {53, 57, 60, 64}
  // and index 5 give voicing[1] plus one octave: 57 + 12 = 69.
  return chord.voicing[size_t(index % size)] + 12 * (index / size);
}

}  // namespace

const Chord& Progression::at(float beat) const {
  // Wraps, so a piece longer than the progression repeats it. With four chords of 4 beats, beat 9
  // gives floor(2.25) = 2, and beat 17 gives 4 % 4 = 0. The chord list must not be empty.
  const size_t index = size_t(std::floor(beat / beatsPerChord)) % chords.size();
  return chords[index];
}

void playPad(Arranger& piece, const Progression& song, float gain, float brightness, uint32_t seed) {
  for (size_t c = 0; c < song.chords.size(); ++c) {
    const std::vector<int>& voicing = song.chords[c].voicing;
    for (size_t v = 0; v < voicing.size(); ++v) {
      // Each note is held 0.3 beats less than the chord's length.
      const Sound note = padNote(noteHz(float(voicing[v])), piece.seconds(song.beatsPerChord - 0.3f), brightness, seed++);
      // Spreads the voicing from -0.7 for its first note to +0.7 for its last. With four notes the
      // pans are -0.7, about -0.23, about 0.23 and 0.7. A one-note voicing sits in the centre.
      const float pan = voicing.size() > 1 ? float(v) / float(voicing.size() - 1) * 1.4f - 0.7f : 0.0f;
      piece.place(note, float(c) * song.beatsPerChord, gain, pan);
    }
  }
}

void playBass(Arranger& piece, const Progression& song, const std::vector<NoteEvent>& bar,
              float gain, float brightness) {
  // One pass for each four-beat bar while the bar's start lies inside the piece. A 16-beat piece
  // gives starts 0, 4, 8 and 12.
  for (int start = 0; start < piece.beats(); start += 4) {
    for (const NoteEvent& e : bar) {
      const float beat = float(start) + e.beat;
      const int midi = song.at(beat).bass + e.midi;
      piece.place(bassNote(noteHz(float(midi)), piece.seconds(e.beats), brightness), beat, gain);
    }
  }
}

void playArpeggio(Arranger& piece, const Progression& song, const std::vector<int>& pattern,
                  float stepBeats, int transpose, Voice voice, float gain, uint32_t seed) {
  const int steps = int(std::lround(piece.beats() / stepBeats));
  for (int step = 0; step < steps; ++step) {
    const float beat = float(step) * stepBeats;
    // The pattern cycles on its own, regardless of chord changes. The voicing index it gives is
    // taken from whatever chord is sounding at that beat.
    const int midi = voicingNote(song.at(beat), pattern[size_t(step) % pattern.size()]) + transpose;
    // Steps that fall on a whole beat are accented. Step sizes such as 0.5 and 0.25 land exactly
    // on whole beats, so the exact comparison holds.
    const float accent = (std::fmod(beat, 1.0f) == 0.0f) ? 1.0f : 0.72f;
    // Each note lasts one and a half steps, so it overlaps the next. Even steps are panned left
    // and odd steps right.
    piece.place(voiceNote(voice, midi, piece.seconds(stepBeats * 1.5f), seed++), beat, gain * accent,
                (step % 2) ? 0.35f : -0.35f);
  }
}

void playDrums(Arranger& piece, const DrumBar& bar, uint32_t seed) {
  // One kick sound is reused for every hit, while snares and hats get a fresh sound with their own
  // seed for each hit.
  const Sound kick = kickDrum(1.0f);
  for (int start = 0; start < piece.beats(); start += 4) {
    for (float k : bar.kicks) piece.place(kick, float(start) + k, bar.kickGain * (k == 0.0f ? 1.0f : 0.8f));
    for (float s : bar.snares) piece.place(snareDrum(seed++), float(start) + s, bar.snareGain, 0.1f);
    // Besides turning hats off, this stops the loop below, whose step would otherwise never reach
    // 4.
    if (bar.hatStep <= 0) continue;
    int count = 0;
    // With hatStep 0.5 there are eight hats per bar, and every second one, counting from the
    // first, is softened to 0.65.
    for (float h = 0; h < 4.0f; h += bar.hatStep, ++count) {
      piece.place(hiHat(false, seed++), float(start) + h, bar.hatGain * (count % 2 ? 0.65f : 1.0f), -0.3f);
    }
  }
}

void playMelody(Arranger& piece, const std::vector<NoteEvent>& notes, Voice voice, float gain, float pan) {
  // A fixed start, so the same note list always renders the same way.
  uint32_t seed = 77;
  for (const NoteEvent& e : notes) {
    // Notes sound for 92% of their written length, leaving a small gap before the next one.
    piece.place(voiceNote(voice, e.midi, piece.seconds(e.beats * 0.92f), seed++), e.beat, gain, pan);
  }
}
