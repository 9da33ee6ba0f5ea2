/*
 * Builds four driving looping tracks from the music_parts calls, adding drums, toms or chord stabs
 * that are placed by hand, then finishing the mix with effects. As in the calm tracks, the
 * Arranger's first argument equals 44100 × 60 divided by the stated tempo. splatterPlatter renders
 * its stabs on a second Arranger so that only they get the echo. It then adds them into the main
 * mix before the shared reverb and finishPiece.
 */
#include "music_parts.h"
#include "music_tracks.h"

Mix tensionOnTheRoof() {
  // 100 beats per minute, four bars on D with the Phrygian flat second.
  Arranger piece(26460, 16, true);
  // Two 8-beat chords over the same bass 38. The second raises 50 and 62 by a semitone to 51 and
  // 63.
  const Progression song = {{{38, {50, 57, 62}}, {38, {51, 57, 63}}}, 8};
  playPad(piece, song, 0.12f, 0.25f, 141);
  // An eighth-note figure using 0, 1 and 3 semitones over the bass.
  playBass(piece, song, {{0, 0, 0.4f}, {0.5f, 0, 0.4f}, {1, 1, 0.4f}, {1.5f, 0, 0.4f}, {2, 0, 0.4f}, {2.5f, 0, 0.4f}, {3, 3, 0.4f}, {3.5f, 1, 0.4f}},
           0.35f, 0.5f);
  // On three-note voicings, index 6 is the first note two octaves up and index 7 the second. With
  // the transpose, the first chord alternates 50 + 36 = 86 and 57 + 36 = 93, in 64 quarter-beat
  // steps.
  playArpeggio(piece, song, {6, 7}, 0.25f, 12, Voice::Pluck, 0.06f, 151);
  const Sound lowTom = tomDrum(73.0f), highTom = tomDrum(98.0f);
  // In every bar, a low tom on beat 0 and beat 2.5, and a high tom on beat 3.
  for (int bar = 0; bar < 4; ++bar) {
    piece.place(lowTom, float(bar * 4), 0.5f, -0.2f);
    piece.place(lowTom, float(bar * 4) + 2.5f, 0.35f, -0.2f);
    piece.place(highTom, float(bar * 4) + 3.0f, 0.3f, 0.3f);
  }
  // A roll of eight snares from beat 14 to 15.75, a quarter beat apart, with gain rising from 0.08
  // to 0.29 into the loop's restart.
  for (int i = 0; i < 8; ++i) piece.place(snareDrum(uint32_t(160 + i)), 14.0f + 0.25f * float(i), 0.08f + 0.03f * float(i), 0.1f);
  addReverb(piece.mix(), 0.6f, 0.3f);
  finishPiece(piece.mix(), 0.8f);
  return piece.mix();
}

Mix splatterPlatter() {
  // 126 beats per minute, eight bars in E minor pentatonic.
  Arranger piece(21000, 32, true);
  const Progression song = {{{40, {64, 67, 71}}, {40, {64, 67, 71}}, {43, {62, 67, 71}}, {45, {64, 69, 72}}}, 8};
  // Kicks on 0, 0.75 and 2.5 (the last two at 0.8 of 0.8), snares on 1 and 3, and sixteen hats per
  // bar at quarter-beat steps.
  playDrums(piece, {{0, 0.75f, 2.5f}, {1, 3}, 0.25f, 0.8f, 0.45f, 0.12f}, 171);
  playBass(piece, song, {{0, 0, 0.3f}, {0.75f, 12, 0.2f}, {1.5f, 10, 0.3f}, {2.5f, 7, 0.3f}, {3, 0, 0.2f}, {3.5f, 3, 0.3f}}, 0.4f, 1.0f);
  // A second Arranger of the same length, so the echo below reaches only the stabs.
  Arranger stabs(21000, 32, true);
  for (int beat = 0; beat < 32; ++beat) {
    // Only beats 0 and 2 of each bar keep a stab, and it is shifted half a beat to land on 0.5 and
    // 2.5.
    if (beat % 4 == 1 || beat % 4 == 3) continue;
    for (int note : song.at(float(beat)).voicing) {
      // The seed depends on both the beat and the pitch, so the notes of one stab differ.
      stabs.place(pluckNote(noteHz(float(note)), 0.5f, uint32_t(190 + beat + note)), float(beat) + 0.5f, 0.09f, 0.3f);
    }
  }
  addEcho(stabs.mix(), 21000 * 3 / 4, 0.3f, 0.3f);
  // Added before the reverb, so the reverb covers the stabs as well as the rest.
  piece.mix().addMix(stabs.mix(), 1.0f);
  addReverb(piece.mix(), 0.3f, 0.15f);
  finishPiece(piece.mix(), 0.8f);
  return piece.mix();
}

Mix workingThroughIt() {
  // 98 beats per minute, eight bars: Em7 - Cmaj7 - Am7 - B7sus4, two bars each.
  Arranger piece(27000, 32, true);
  const Progression song = {{{40, {55, 59, 62, 64}}, {36, {55, 59, 60, 64}}, {45, {55, 57, 60, 64}}, {47, {54, 57, 59, 64}}}, 8};
  playPad(piece, song, 0.09f, 0.3f, 201);
  // Kicks on 0, 1.5 and 2, snares on 1 and 3, and eight hats per bar at half-beat steps.
  playDrums(piece, {{0, 1.5f, 2}, {1, 3}, 0.5f, 0.75f, 0.35f, 0.15f}, 211);
  playBass(piece, song, {{0, 0, 0.4f}, {0.5f, 0, 0.4f}, {1, 12, 0.4f}, {1.5f, 0, 0.4f}, {2, 0, 0.4f}, {2.5f, 7, 0.4f}, {3, 10, 0.4f}, {3.5f, 12, 0.4f}},
           0.35f, 0.35f);
  playArpeggio(piece, song, {0, 1, 2, 3, 4, 2, 3, 1}, 0.5f, 12, Voice::Pluck, 0.14f, 221);
  addEcho(piece.mix(), 27000 * 3 / 4, 0.3f, 0.25f);
  addReverb(piece.mix(), 0.5f, 0.25f);
  finishPiece(piece.mix(), 0.8f);
  return piece.mix();
}

Mix pinkCrystalDrive() {
  // 147 beats per minute, eight bars: Bm - G - Em - F#sus4, two bars each.
  Arranger piece(18000, 32, true);
  const Progression song = {{{47, {59, 62, 66}}, {43, {59, 62, 67}}, {40, {59, 64, 67}}, {42, {59, 61, 66}}}, 8};
  // A kick on every beat, but only the one on beat 0 of each bar gets the full 0.7; the other
  // three get 0.56.
  playDrums(piece, {{0, 1, 2, 3}, {1, 3}, 0.5f, 0.7f, 0.3f, 0.16f}, 231);
  // Off-beat bass notes, with the last one an octave up.
  playBass(piece, song, {{0.5f, 0, 0.3f}, {1.5f, 0, 0.3f}, {2.5f, 0, 0.3f}, {3.5f, 12, 0.3f}}, 0.38f, 0.6f);
  // On these three-note voicings, indexes 3 to 5 repeat the chord an octave higher. Quarter-beat
  // steps give 128 notes.
  playArpeggio(piece, song, {0, 1, 2, 3, 4, 5, 4, 2}, 0.25f, 12, Voice::Bell, 0.05f, 241);
  playPad(piece, song, 0.08f, 0.6f, 251);
  addEcho(piece.mix(), 18000 * 3 / 4, 0.3f, 0.25f);
  addReverb(piece.mix(), 0.5f, 0.25f);
  finishPiece(piece.mix(), 0.8f);
  return piece.mix();
}
