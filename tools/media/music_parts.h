// Parts that the music pieces are made of: chords on a pad, bass patterns,
// arpeggios, drum patterns and melodies, each written onto an Arranger.
#pragma once
#include <cstdint>
#include <vector>

#include "arranger.h"

// A chord: its bass note and the notes of its voicing (MIDI numbers).
struct Chord {
  int bass;
  std::vector<int> voicing;
};

// One chord after another, each lasting beatsPerChord.
struct Progression {
  std::vector<Chord> chords;
  float beatsPerChord;

  // The chord sounding at a beat.
  const Chord& at(float beat) const;
};

enum class Voice { Pluck, Bell, Piano, Lead };

// Sustained pad chords, one per chord of the progression.
void playPad(Arranger& piece, const Progression& song, float gain, float brightness, uint32_t seed);

// A bass figure repeated every bar of four beats: each event's midi is an
// interval above the bass note of the chord sounding at that moment.
void playBass(Arranger& piece, const Progression& song, const std::vector<NoteEvent>& bar,
              float gain, float brightness);

// Arpeggio: every stepBeats one note; pattern holds indexes into the chord's
// voicing (extended upwards by octaves), transposed by `transpose` semitones.
void playArpeggio(Arranger& piece, const Progression& song, const std::vector<int>& pattern,
                  float stepBeats, int transpose, Voice voice, float gain, uint32_t seed);

// Drum pattern for every bar of four beats; beat lists are offsets in a bar.
struct DrumBar {
  std::vector<float> kicks;
  std::vector<float> snares;
  float hatStep;  // 0: no hats
  float kickGain = 0.8f, snareGain = 0.4f, hatGain = 0.15f;
};
void playDrums(Arranger& piece, const DrumBar& bar, uint32_t seed);

// A written melody in one voice.
void playMelody(Arranger& piece, const std::vector<NoteEvent>& notes, Voice voice, float gain, float pan);
