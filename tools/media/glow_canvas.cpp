// Segment light: the distance from each pixel centre to the segment gives an
// anti-aliased core plus a Gaussian halo.
#include "glow_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Distance from p to the segment a-b.
float distanceToSegment(Vec2f p, Vec2f a, Vec2f b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float lengthSquared = dx * dx + dy * dy;
  float t = 0;
  // t is p's projection as a fraction of the segment, clamped to [0, 1] so points beyond an end
  // measure to that end. A zero-length segment keeps t = 0 and measures to a. For a = (0, 0), b =
  // (10, 0) and p = (12, 3), t is 1 and the distance is about 3.61.
  if (lengthSquared > 0) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0f, 1.0f);
  const float ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

// Converts collected light to an 8-bit channel with a soft knee near white.
uint8_t toneMap(float value) {
  // The curve is 1 - e^(-1.6v): 0 maps to 0 and 1 to about 0.798, which gives 204. Larger sums
  // approach 255 without a hard clip.
  const float mapped = 1.0f - std::exp(-1.6f * std::max(value, 0.0f));
  return uint8_t(std::lround(std::clamp(mapped, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

GlowCanvas::GlowCanvas(int width, int height)
    : width_(width), height_(height), light_(size_t(width) * height) {}

void GlowCanvas::addSegment(Vec2f a, Vec2f b, const StrokeStyle& style) {
  addPolyline({a, b}, style);
}

void GlowCanvas::addPolyline(const std::vector<Vec2f>& points, const StrokeStyle& style) {
  if (points.empty()) return;
  // The bounding box of the points widens by the larger of glow radius and core width, plus two
  // pixels, and is clamped to the canvas.
  const float reach = std::max(style.glowRadius, style.coreWidth) + 2.0f;
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (const Vec2f& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const int x0 = std::max(0, int(std::floor(minX - reach)));
  const int x1 = std::min(width_ - 1, int(std::ceil(maxX + reach)));
  const int y0 = std::max(0, int(std::floor(minY - reach)));
  const int y1 = std::min(height_ - 1, int(std::ceil(maxY + reach)));
  const float halfCore = style.coreWidth * 0.5f;
  // Sigma is half the glow radius, so at d = glowRadius the halo is glowStrength times e^-2, about
  // 13.5% of full strength.
  const float sigma = style.glowRadius / 2.0f;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // The nearest segment alone lights the pixel, so the joints of a
      // polyline do not show as hot spots.
      float d = distanceToSegment({x + 0.5f, y + 0.5f}, points[0], points[0]);
      for (size_t i = 1; i < points.size(); ++i) {
        d = std::min(d, distanceToSegment({x + 0.5f, y + 0.5f}, points[i - 1], points[i]));
      }
      // Coverage is full within half the core width and falls linearly to zero over one pixel.
      // With coreWidth 2 and d = 1.25 it is 0.25.
      const float core = std::clamp(halfCore + 0.5f - d, 0.0f, 1.0f);
      const float halo = style.glowStrength * std::exp(-(d * d) / (2 * sigma * sigma));
      // Core and halo are combined by max rather than sum, so the centre is no brighter than the
      // stronger of the two.
      const float amount = std::max(core, halo);
      if (amount <= 0.001f) continue;
      // Light adds up across calls, so overlapping strokes brighten; toneMap later compresses the
      // total.
      Rgb& cell = light_[size_t(y) * width_ + x];
      cell.r += amount * style.color.r;
      cell.g += amount * style.color.g;
      cell.b += amount * style.color.b;
    }
  }
}

void GlowCanvas::addSpot(Vec2f centre, float radius, Rgb color) {
  // The box reaches two radii plus a pixel on each side of the centre, clamped to the canvas.
  const int x0 = std::max(0, int(centre.x - 2 * radius - 1));
  const int x1 = std::min(width_ - 1, int(centre.x + 2 * radius + 1));
  const int y0 = std::max(0, int(centre.y - 2 * radius - 1));
  const int y1 = std::min(height_ - 1, int(centre.y + 2 * radius + 1));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
      // The radius acts as the Gaussian's sigma, and unlike addPolyline there is no cut-off for
      // faint pixels.
      const float amount = std::exp(-(dx * dx + dy * dy) / (2 * radius * radius));
      Rgb& cell = light_[size_t(y) * width_ + x];
      cell.r += amount * color.r;
      cell.g += amount * color.g;
      cell.b += amount * color.b;
    }
  }
}

Rgb GlowCanvas::lightAt(int x, int y) const { return light_[size_t(y) * width_ + x]; }

RgbaImage GlowCanvas::toOpaque(const std::vector<Rgb>& background) const {
  RgbaImage image{width_, height_, std::vector<uint8_t>(size_t(width_) * height_ * 4)};
  for (size_t i = 0; i < light_.size(); ++i) {
    // background must hold one entry per canvas pixel, in the same row-major order as the canvas.
    const Rgb& base = background[i];
    image.pixels[i * 4 + 0] = toneMap(base.r + light_[i].r);
    image.pixels[i * 4 + 1] = toneMap(base.g + light_[i].g);
    image.pixels[i * 4 + 2] = toneMap(base.b + light_[i].b);
    image.pixels[i * 4 + 3] = 255;
  }
  return image;
}

RgbaImage GlowCanvas::toWhiteAlpha() const {
  // Every RGB channel is 255, and alpha is the brightest channel clamped to [0, 1] without tone
  // mapping. The result is a white shape whose opacity follows the light.
  RgbaImage image{width_, height_, std::vector<uint8_t>(size_t(width_) * height_ * 4, 255)};
  for (size_t i = 0; i < light_.size(); ++i) {
    const float brightness = std::max({light_[i].r, light_[i].g, light_[i].b});
    image.pixels[i * 4 + 3] = uint8_t(std::lround(std::clamp(brightness, 0.0f, 1.0f) * 255.0f));
  }
  return image;
}

// Rotates p about the origin by angle radians, scales it, then adds the offset. p = (1, 0) with
// angle π/2, scale 2 and offset (5, 5) gives (5, 7).
Vec2f placePoint(Vec2f p, float angle, float scale, Vec2f offset) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {offset.x + scale * (p.x * c - p.y * s), offset.y + scale * (p.x * s + p.y * c)};
}
