// The outline of the player's ship, shared by the icon and the end screen.
#pragma once
#include <vector>

#include "stroke_font.h"

// The ship's strokes with its nose pointing up, in units where the ship spans
// -1..1 across and -1..0.8 from nose to tail.
std::vector<Polyline> shipStrokes();

// The exhaust flame behind the ship, in the same units.
Polyline shipFlame();
