// The ship's and the world's sound effects.
#pragma once
#include "synth.h"

Mix fuelChime();          // pickup: two rising bell notes and a sparkle
Mix thrustForward();      // loopable low engine rumble
Mix thrustBackward();     // loopable lighter, higher hiss
Mix turnPuff(bool right); // soft puff of the steering jet, panned to its side
Mix selfDestruct();       // a falling power-down whine and a pop
Mix explosion();          // the ship bursting: thump, roar and crackle
Mix respawnShimmer();     // a rising shimmer of bells and air
Mix doorSliding();        // a heavy door grinding shut
Mix doorThud();           // the door landing
