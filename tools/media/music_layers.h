// The six layers of one looping piece that the levels fade in and out:
// pad, bass, arpeggio, percussion, lead and texture. All share tempo, key,
// chords and length, so any subset plays well together.
#pragma once
#include <vector>

#include "synth.h"

// The six layers in order (pad first: it is the base layer that plays
// alone), scaled together so that all six at once do not clip.
std::vector<Mix> makeMusicLayers();
