// Point lights as both editors place, remove and show them: a light is
// dragged out from the anchor (its radius is the luminance) and drawn as two
// circles in its own colour.
#pragma once
#include <vector>

#include "bx_types.h"
#include "wall.h"

namespace morlin {

// A light at the anchor whose luminance reaches the pointer, in the r, g, b of `color`.
Light lightFromDrag(const Vec2& anchor, const Vec2& pointer, const Color& color);
// Removes every light whose position is strictly closer than `radius` to `point`; the others keep their order.
void removeLightsNear(std::vector<Light>& lights, const Vec2& point, float radius);
// Each light as a circle of radius 10 and one of its luminance, moved by `offset`.
void drawLights(const std::vector<Light>& lights, const Vec2& offset);
// While a light is dragged: circles of radius 10 at the anchor and through the pointer, in `color`.
void drawLightDrag(const Vec2& anchor, const Vec2& pointer, const Vec2& offset, const Color& color);

} // namespace morlin
