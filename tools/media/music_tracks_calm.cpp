/*
 * Builds six calm looping tracks by layering the parts from music_parts onto an Arranger, then
 * running echo, reverb and finishPiece over the whole mix. Each track fixes one Progression, and
 * every part call reads its chords from it, so bass, pad and arpeggio stay in the same harmony.
 * Clock ticks and noise swells are placed directly at beat positions. The Arranger's first
 * argument equals 44100 × 60 divided by the tempo in the comment, for example 2646000 / 63 =
 * 42000. The echo delays are fractions of that same number.
 */
#include "music_parts.h"
#include "music_tracks.h"

Mix slowBurn() {
  // 63 beats per minute, four bars: Dm9 - Bbmaj7 - Gm7 - A7sus4.
  Arranger piece(42000, 16, true);
  // Four chords of 4 beats fill exactly the piece's 16 beats.
  const Progression song = {{{38, {53, 57, 60, 64}}, {34, {53, 57, 58, 62}}, {43, {53, 58, 62, 65}}, {45, {52, 57, 62, 64}}}, 4};
  playPad(piece, song, 0.15f, 0.3f, 21);
  // The root on beat 0 is held 2.5 beats and struck again on beat 3 for 0.8 beats, in every bar.
  playBass(piece, song, {{0, 0, 2.5f}, {3, 0, 0.8f}}, 0.35f, 0.1f);
  // Half-beat steps give 32 notes. Over Dm9 the pattern gives 53, 60, 57, 64.
  playArpeggio(piece, song, {0, 2, 1, 3}, 0.5f, 0, Voice::Pluck, 0.1f, 31);
  playMelody(piece, {{0.5f, 81, 1}, {2, 76, 1.5f}, {4.5f, 77, 1}, {6, 74, 1.5f}, {8.5f, 79, 1}, {10, 74, 1.5f}, {12.5f, 76, 1}, {14, 73, 1.5f}},
             Voice::Bell, 0.1f, 0.3f);
  // A delay of 31500 frames, three quarters of a beat at this tempo.
  addEcho(piece.mix(), 42000 * 3 / 4, 0.35f, 0.3f);
  addReverb(piece.mix(), 0.8f, 0.4f);
  finishPiece(piece.mix(), 0.8f);
  return piece.mix();
}

Mix stasis() {
  // 60 beats per minute, twelve beats of one unmoving C sus2 chord.
  Arranger piece(44100, 12, true);
  // Two chords of 6 beats fill the 12 beats. The second chord adds 67 on top, so the same chord
  // seems to open up halfway.
  const Progression song = {{{36, {48, 55, 62}}, {36, {48, 55, 62, 67}}}, 6};
  playPad(piece, song, 0.18f, 0.15f, 41);
  playMelody(piece, {{0, 86, 2}, {3, 79, 2}, {6, 81, 2}, {9, 74, 2}}, Voice::Bell, 0.06f, -0.4f);
  // Two 6-beat swells, one for each half of the loop, panned to opposite sides.
  piece.place(noiseSwell(piece.seconds(6), 700.0f, 43), 0, 0.4f, -0.3f);
  piece.place(noiseSwell(piece.seconds(6), 900.0f, 44), 6, 0.4f, 0.3f);
  addEcho(piece.mix(), 44100 * 3 / 2, 0.45f, 0.35f);
  addReverb(piece.mix(), 0.9f, 0.5f);
  finishPiece(piece.mix(), 0.8f);
  return piece.mix();
}

Mix timeClock() {
  // 90 beats per minute, four bars: Em - Cmaj7 - Am7 - B7sus4 under the ticking.
  Arranger piece(29400, 16, true);
  const Progression song = {{{40, {55, 59, 64}}, {36, {55, 59, 64}}, {45, {55, 60, 64}}, {47, {54, 59, 64}}}, 4};
  playPad(piece, song, 0.1f, 0.2f, 51);
  // One tick per beat: 2500 on even beats panned left, 1900 on odd beats panned right, each with
  // its own seed from 60 to 75.
  for (int beat = 0; beat < 16; ++beat) {
    piece.place(clockTick(beat % 2 ? 1900.0f : 2500.0f, uint32_t(60 + beat)), float(beat), 0.35f, beat % 2 ? 0.4f : -0.4f);
  }
  // Whole-beat steps give 16 notes, all raised an octave. Index 2 is the highest note of these
  // three-note voicings.
  playArpeggio(piece, song, {0, 2, 1, 2}, 1.0f, 12, Voice::Pluck, 0.12f, 71);
  playMelody(piece, {{0, 76, 2}, {8, 71, 2}}, Voice::Bell, 0.12f, 0.0f);
  // The chord's bass on beat 0, then 7 semitones above it on beat 2. In the first bar these are 40
  // and 47.
  playBass(piece, song, {{0, 0, 1.8f}, {2, 7, 1.8f}}, 0.3f, 0.1f);
  addReverb(piece.mix(), 0.6f, 0.3f);
  finishPiece(piece.mix(), 0.8f);
  return piece.mix();
}

Mix thinkAboutIt() {
  // 75 beats per minute, four bars: Fmaj7 - Em7 - Dm7 - Cmaj7.
  Arranger piece(35280, 16, true);
  const Progression song = {{{41, {57, 60, 64, 65}}, {40, {55, 59, 62, 64}}, {38, {57, 60, 62, 65}}, {36, {55, 59, 60, 64}}}, 4};
  // Index 4 passes the end of the four-note voicings and wraps an octave up. On Fmaj7 it gives 57
  // + 12 = 69, the top of each rise and fall.
  playArpeggio(piece, song, {0, 1, 2, 3, 4, 3, 2, 1}, 0.5f, 0, Voice::Piano, 0.16f, 81);
  playBass(piece, song, {{0, 0, 3.5f}}, 0.3f, 0.0f);
  playPad(piece, song, 0.06f, 0.1f, 91);
  addEcho(piece.mix(), 35280 * 3 / 2, 0.3f, 0.2f);
  addReverb(piece.mix(), 0.7f, 0.35f);
  finishPiece(piece.mix(), 0.8f);
  return piece.mix();
}

Mix ambientChunkLight() {
  // 90 beats per minute, eight bars: Emaj9 - C#m9 - Amaj9 - B6sus, two bars each.
  Arranger piece(29400, 32, true);
  // Four chords of 8 beats fill the 32 beats, two bars per chord.
  const Progression song = {{{40, {56, 59, 63, 66}}, {37, {56, 59, 63, 64}}, {45, {56, 59, 61, 64}}, {47, {54, 59, 61, 64}}}, 8};
  playPad(piece, song, 0.14f, 0.5f, 101);
  // Index 5 on Emaj9 gives 59 + 12 = 71, and the transpose raises it to 83.
  playArpeggio(piece, song, {0, 2, 4, 3, 5, 4, 2, 1}, 1.0f, 12, Voice::Pluck, 0.14f, 111);
  playMelody(piece, {{1.5f, 83, 1}, {6, 87, 1}, {10.5f, 80, 1}, {14, 85, 1}, {17.5f, 88, 1}, {22, 83, 1}, {26.5f, 85, 1}, {30, 78, 1}},
             Voice::Bell, 0.08f, 0.5f);
  playBass(piece, song, {{0, 0, 3.6f}}, 0.2f, 0.0f);
  addEcho(piece.mix(), 29400 * 3 / 4, 0.45f, 0.35f);
  addReverb(piece.mix(), 0.85f, 0.45f);
  finishPiece(piece.mix(), 0.8f);
  return piece.mix();
}

Mix mistDrift() {
  // 60 beats per minute, four bars: F#m9 - Dmaj7 - Bm9 - C#7sus4.
  Arranger piece(44100, 16, true);
  const Progression song = {{{42, {57, 61, 64, 68}}, {38, {57, 61, 62, 66}}, {47, {57, 61, 62, 66}}, {49, {56, 61, 63, 66}}}, 4};
  playPad(piece, song, 0.13f, 0.2f, 121);
  // Swells start at beats 0, 4, 8 and 12 with their second argument rising 500, 650, 800, 950.
  // They alternate sides, and each lasts 6 beats, so it overlaps the next by 2.
  for (int i = 0; i < 4; ++i) {
    piece.place(noiseSwell(piece.seconds(6), 500.0f + 150.0f * float(i), uint32_t(130 + i)), float(i * 4), 0.3f, i % 2 ? 0.6f : -0.6f);
  }
  playMelody(piece, {{1, 73, 2}, {3.5f, 76, 0.5f}, {4, 73, 3}, {9, 71, 2}, {11.5f, 69, 0.5f}, {12, 68, 3}},
             Voice::Lead, 0.12f, -0.2f);
  playBass(piece, song, {{0, 0, 3.8f}}, 0.22f, 0.0f);
  addEcho(piece.mix(), 44100 * 3 / 4, 0.5f, 0.4f);
  addReverb(piece.mix(), 0.95f, 0.55f);
  finishPiece(piece.mix(), 0.8f);
  return piece.mix();
}
