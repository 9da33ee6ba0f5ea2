/*
 * Converts beat positions into frame offsets and mixes sounds at them. finishPiece scales a mix so
 * its loudest sample reaches a chosen peak, then fades its edges; monoOf averages the two
 * channels.
 */
#include "arranger.h"

#include <cmath>

Arranger::Arranger(int framesPerBeat, int beats, bool loops)
    : framesPerBeat_(framesPerBeat), beats_(beats), mix_(size_t(framesPerBeat) * beats, loops) {}

long Arranger::frameAt(float beat) const { return std::lround(double(beat) * framesPerBeat_); }

float Arranger::seconds(float beats) const { return beats * float(framesPerBeat_) / kRate; }

void Arranger::place(const Sound& sound, float beat, float gain, float pan) {
  mix_.add(sound, frameAt(beat), gain, pan);
}

void finishPiece(Mix& mix, float peak) {
  const float loudest = mix.peak();
  // A silent mix is left unscaled, so there is no division by zero.
  if (loudest > 0) mix.scale(peak / loudest);
  fadeEdges(mix, 160);
}

std::vector<float> monoOf(const Mix& mix) {
  std::vector<float> mono(mix.frames());
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (mix.left()[i] + mix.right()[i]);
  return mono;
}
