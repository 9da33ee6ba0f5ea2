/*
 * Ship and flame outlines as point lists in unit space, for callers to scale, turn and place.
 */
#include "ship_shape.h"

std::vector<Polyline> shipStrokes() {
  return {
      {{0, -1}, {0.72f, 0.8f}, {0.22f, 0.52f}, {-0.22f, 0.52f}, {-0.72f, 0.8f}, {0, -1}},
      {{0, -0.45f}, {0.18f, 0.05f}, {-0.18f, 0.05f}, {0, -0.45f}},
  };
}

Polyline shipFlame() { return {{-0.16f, 0.62f}, {0, 1.05f}, {0.16f, 0.62f}}; }
