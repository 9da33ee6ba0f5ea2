// A minor at 105 beats per minute, eight bars: Am9 - Fmaj7 - Cmaj7 - G6,
// two bars each.
#include "music_layers.h"

#include <algorithm>

#include "music_parts.h"

namespace {

// 25200 × 105 / 60 is 44100 frames per second.
constexpr int kFramesPerBeat = 25200;  // 105 beats per minute
// Eight bars of four beats, which is four chords × 8 beats.
constexpr int kBeats = 32;

// Each chord holds a root note number and a voicing of four note numbers.
const Progression kSong = {{
                               {45, {57, 60, 64, 71}},  // Am9
                               {41, {53, 57, 60, 64}},  // Fmaj7
                               {48, {55, 60, 64, 71}},  // Cmaj7
                               {43, {55, 59, 62, 64}},  // G6
                           },
                           8};

// Layer 1: sustained chords.
Mix padLayer() {
  Arranger piece(kFramesPerBeat, kBeats, true);
  playPad(piece, kSong, 0.3f, 0.35f, 11);
  addReverb(piece.mix(), 0.7f, 0.35f);
  return piece.mix();
}

// Layer 2: a pulsing bass line on the chord roots.
Mix bassLayer() {
  Arranger piece(kFramesPerBeat, kBeats, true);
  playBass(piece, kSong, {{0, 0, 1.3f}, {1.5f, 0, 0.4f}, {2, 7, 0.9f}, {3, 12, 0.4f}, {3.5f, 0, 0.4f}}, 0.45f, 0.3f);
  return piece.mix();
}

// Layer 3: plucked eighth-note arpeggios with a dotted echo.
Mix arpeggioLayer() {
  Arranger piece(kFramesPerBeat, kBeats, true);
  playArpeggio(piece, kSong, {0, 1, 2, 3, 5, 3, 2, 1}, 0.5f, 12, Voice::Pluck, 0.8f, 101);
  // The echo delay is 18900 frames, three quarters of a beat, a dotted eighth.
  addEcho(piece.mix(), kFramesPerBeat * 3 / 4, 0.35f, 0.35f);
  addReverb(piece.mix(), 0.5f, 0.2f);
  return piece.mix();
}

// Layer 4: kick, snare and hats.
Mix percussionLayer() {
  Arranger piece(kFramesPerBeat, kBeats, true);
  playDrums(piece, {{0, 2.5f}, {1, 3}, 0.5f, 0.45f, 0.3f, 0.15f}, 501);
  addReverb(piece.mix(), 0.3f, 0.12f);
  return piece.mix();
}

// Layer 5: a slow singing melody.
Mix leadLayer() {
  Arranger piece(kFramesPerBeat, kBeats, true);
  playMelody(piece,
             {{0, 76, 1.5f}, {1.5f, 74, 0.5f}, {2, 72, 1}, {3, 71, 1}, {4, 69, 3}, {7, 71, 1},
              {8, 72, 1.5f}, {9.5f, 69, 0.5f}, {10, 72, 1}, {11, 74, 1}, {12, 76, 2.5f}, {14.5f, 74, 0.5f},
              {15, 72, 1}, {16, 79, 1.5f}, {17.5f, 76, 0.5f}, {18, 74, 1}, {19, 76, 1}, {20, 72, 3},
              {23, 71, 1}, {24, 74, 1.5f}, {25.5f, 71, 0.5f}, {26, 67, 1}, {27, 71, 1}, {28, 74, 2.5f},
              {30.5f, 72, 0.5f}, {31, 71, 1}},
             Voice::Lead, 0.22f, 0.15f);
  // The echo delay is one and a half beats, a dotted quarter.
  addEcho(piece.mix(), kFramesPerBeat * 3 / 2, 0.3f, 0.25f);
  addReverb(piece.mix(), 0.7f, 0.3f);
  return piece.mix();
}

// Layer 6: breathing noise and high bells.
Mix textureLayer() {
  Arranger piece(kFramesPerBeat, kBeats, true);
  uint32_t seed = 901;
  for (size_t c = 0; c < kSong.chords.size(); ++c) {
    const float start = float(c) * kSong.beatsPerChord;
    // Each swell lasts one chord, and the sign of its last argument alternates from chord to
    // chord.
    piece.place(noiseSwell(piece.seconds(kSong.beatsPerChord), 1400.0f, seed++), start, 0.35f, c % 2 ? 0.5f : -0.5f);
    const std::vector<int>& voicing = kSong.chords[c].voicing;
    // One bell sits an octave above the top voicing note; for Am9 that is 71 + 12 = 83. A quieter
    // one follows 5.5 beats later, two octaves above the third note.
    piece.place(bellNote(noteHz(float(voicing.back() + 12)), 3.0f), start, 0.09f, 0.6f);
    piece.place(bellNote(noteHz(float(voicing[2] + 24)), 2.0f), start + 5.5f, 0.05f, -0.6f);
  }
  addEcho(piece.mix(), kFramesPerBeat, 0.4f, 0.3f);
  addReverb(piece.mix(), 0.85f, 0.4f);
  return piece.mix();
}

}  // namespace

std::vector<Mix> makeMusicLayers() {
  std::vector<Mix> layers = {padLayer(), bassLayer(), arpeggioLayer(), percussionLayer(), leadLayer(), textureLayer()};
  // Sizing from layer 0 relies on every layer being built with the same Arranger settings.
  Mix everything(layers[0].frames(), true);
  for (const Mix& layer : layers) everything.addMix(layer, 1.0f);
  // One common factor keeps the balance between layers and brings the full mix's peak to 0.85; a
  // peak of 1.7 gives 0.5. The 1e-6 floor avoids dividing by zero on silence.
  const float factor = 0.85f / std::max(everything.peak(), 1e-6f);
  for (Mix& layer : layers) {
    layer.scale(factor);
    // Edges are faded after scaling, so the fade acts on the final levels.
    fadeEdges(layer, 160);
  }
  return layers;
}
