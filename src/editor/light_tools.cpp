/*
 * Builds, removes and draws point lights: a drag from anchor to pointer sets a light's position
 * and luminance, and drawing shifts each light by a view offset so the same lights appear wherever
 * the caller's origin sits.
 */
#include "light_tools.h"

#include <algorithm>

#include "bx_draw.h"
#include "bx_math.h"
#include "toolbox_walls.h"

namespace morlin {

static const float markRadius = 10;

Light lightFromDrag(const Vec2& anchor, const Vec2& pointer, const Color& color) {
    // The luminance is the anchor-to-pointer distance; anchor (0,0) and pointer (3,4) give 5.
    float luminance = distance(anchor.x, anchor.y, pointer.x, pointer.y);
    return Light(anchor.x, anchor.y, luminance, color.r, color.g, color.b);
}

void removeLightsNear(std::vector<Light>& lights, const Vec2& point, float radius) {
    // remove_if moves the kept lights forward in order, and erase then cuts off the leftover tail.
    lights.erase(std::remove_if(lights.begin(), lights.end(),
                                [&](const Light& light) { return isNear(point, light.x, light.y, radius); }),
                 lights.end());
}

void drawLights(const std::vector<Light>& lights, const Vec2& offset) {
    for (const Light& light : lights) {
        setColorRGBA(light.r, light.g, light.b, 255);
        drawCircle(light.x + offset.x, light.y + offset.y, markRadius);
        drawCircle(light.x + offset.x, light.y + offset.y, light.luminance);
    }
}

void drawLightDrag(const Vec2& anchor, const Vec2& pointer, const Vec2& offset, const Color& color) {
    setColorRGBA(color.r, color.g, color.b, 255);
    drawCircle(anchor.x + offset.x, anchor.y + offset.y, markRadius);
    // The outer circle passes through the pointer, matching the luminance lightFromDrag would give
    // on release.
    drawCircle(anchor.x + offset.x, anchor.y + offset.y, distance(anchor.x, anchor.y, pointer.x, pointer.y));
}

} // namespace morlin
