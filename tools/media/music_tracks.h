// The ten music tracks, each a short seamless loop in the mood of its name.
#pragma once
#include "synth.h"

// Calm pieces.
Mix slowBurn();              // menu: warm D minor pads, pulse and bells
Mix stasis();                // a frozen drone with slow bells
Mix timeClock();             // ticking clock over a hushed E minor pad
Mix thinkAboutIt();          // pensive electric piano, descending chords
Mix ambientChunkLight();     // bright E major shimmer
Mix mistDrift();             // wind and far-away melody in F sharp minor

// Driving pieces.
Mix tensionOnTheRoof();      // Phrygian ostinato, toms and tremolo
Mix splatterPlatter();       // busy drums and a squelchy bass
Mix workingThroughIt();      // steady groove in E minor
Mix pinkCrystalDrive();      // fast crystalline arpeggios over four-on-the-floor
