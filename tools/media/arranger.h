// Places notes on a beat grid in a mix: the tool the music pieces are
// written with. A looping arrangement wraps note tails to its start.
#pragma once
#include <vector>

#include "instruments.h"
#include "synth.h"

// One note of a written part: when (in beats), which MIDI note, how long.
struct NoteEvent {
  float beat;
  int midi;
  float beats;
};

class Arranger {
 public:
  // framesPerBeat sets the tempo; the arrangement lasts `beats` beats.
  Arranger(int framesPerBeat, int beats, bool loops);

  // The frame at which a beat starts.
  long frameAt(float beat) const;

  // Length of some beats in seconds.
  float seconds(float beats) const;

  // Number of beats in the arrangement.
  int beats() const { return beats_; }

  // Adds a sound starting at a beat.
  void place(const Sound& sound, float beat, float gain, float pan = 0.0f);

  Mix& mix() { return mix_; }

 private:
  int framesPerBeat_;
  int beats_;
  Mix mix_;
};

// Scales a finished piece so its loudest sample reaches `peak`, and fades
// both ends over a few milliseconds so a restart never clicks.
void finishPiece(Mix& mix, float peak);

// Mono copy of a stereo mix (average of both channels).
std::vector<float> monoOf(const Mix& mix);
