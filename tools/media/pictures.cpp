// Title, end screen, light and icon pictures.
#include "pictures.h"

#include <algorithm>
#include <cmath>

#include "glow_canvas.h"
#include "ship_shape.h"
#include "stroke_font.h"

namespace {

constexpr float kPi = 3.14159265f;

// Points on an elliptic arc from angle a0 to a1 (radians, y downwards).
Polyline arc(Vec2f centre, float rx, float ry, float a0, float a1, int steps) {
  Polyline points;
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * float(i) / float(steps);
    points.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  return points;
}

// Draws the ship's strokes scaled and turned about a centre; a small ship
// keeps only its outline.
void drawShip(GlowCanvas& canvas, Vec2f centre, float size, float angle, const StrokeStyle& style,
              const StrokeStyle& flameStyle) {
  std::vector<Polyline> strokes = shipStrokes();
  if (size < 20) strokes.resize(1);
  for (const Polyline& stroke : strokes) {
    Polyline placed;
    for (Vec2f p : stroke) placed.push_back(placePoint(p, angle, size, centre));
    canvas.addPolyline(placed, style);
  }
  Polyline flame;
  for (Vec2f p : shipFlame()) flame.push_back(placePoint(p, angle, size, centre));
  canvas.addPolyline(flame, flameStyle);
}

// A cave edge: a jagged line across the picture around baseY, fixed by seed.
Polyline caveEdge(float width, float baseY, float roughness, unsigned seed) {
  Polyline points;
  unsigned state = seed;
  for (float x = -10; x <= width + 40; x += 28) {
    state = state * 1103515245u + 12345u;
    const float jitter = float((state >> 16) % 1000) / 1000.0f - 0.5f;
    const float swell = std::sin(x * 0.013f + float(seed)) * roughness;
    points.push_back({x + jitter * 10, baseY + swell + jitter * roughness});
  }
  return points;
}

// A vertical background gradient from top to bottom colour.
std::vector<Rgb> gradient(int width, int height, Rgb top, Rgb bottom) {
  std::vector<Rgb> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    const float t = float(y) / float(height - 1);
    const Rgb c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                top.b + (bottom.b - top.b) * t};
    std::fill(pixels.begin() + size_t(y) * width, pixels.begin() + size_t(y + 1) * width, c);
  }
  return pixels;
}

}  // namespace

RgbaImage makeTitlePicture() {
  GlowCanvas canvas(240, 110);
  const StrokeStyle stroke{{1, 1, 1}, 3.0f, 13.0f, 0.3f};
  const StrokeStyle thin{{1, 1, 1}, 1.4f, 7.0f, 0.25f};
  const float baseline = 84, xHeight = 46;
  // O: a tall ring with an inner echo.
  canvas.addPolyline(arc({46, 55}, 30, 33, 0, 2 * kPi, 64), stroke);
  canvas.addPolyline(arc({46, 55}, 21, 24, -0.9f * kPi, -0.2f * kPi, 20), thin);
  // r: a stem and a shoulder.
  canvas.addPolyline({{94, xHeight}, {94, baseline}}, stroke);
  canvas.addPolyline(arc({112, xHeight + 16}, 18, 14, kPi, 1.72f * kPi, 18), stroke);
  // v: two strokes meeting at the baseline.
  canvas.addPolyline({{128, xHeight}, {145, baseline}, {162, xHeight}}, stroke);
  // a: a round bowl and a stem.
  canvas.addPolyline(arc({192, 65}, 17, 19, 0, 2 * kPi, 48), stroke);
  canvas.addPolyline({{213, xHeight}, {213, baseline - 4}, {218, baseline}}, stroke);
  // A thin horizon under the lowercase letters, like a flight path.
  canvas.addPolyline({{88, 97}, {224, 97}}, thin);
  canvas.addSpot({224, 97}, 2.2f, {1, 1, 1});
  return canvas.toWhiteAlpha();
}

RgbaImage makeThankYouPicture() {
  const int width = 640, height = 480;
  GlowCanvas canvas(width, height);
  // Faint editor-blue grid.
  const StrokeStyle grid{{0.035f, 0.075f, 0.19f}, 1.0f, 2.0f, 0.2f};
  for (int x = 0; x <= width; x += 40) canvas.addSegment({float(x), 0}, {float(x), float(height)}, grid);
  for (int y = 0; y <= height; y += 40) canvas.addSegment({0, float(y)}, {float(width), float(y)}, grid);
  // Stars.
  unsigned state = 7;
  for (int i = 0; i < 70; ++i) {
    state = state * 1664525u + 1013904223u;
    const float x = float(state % width);
    state = state * 1664525u + 1013904223u;
    const float y = 40 + float(state % 400);
    state = state * 1664525u + 1013904223u;
    const float brightness = 0.15f + float(state % 100) / 180.0f;
    canvas.addSpot({x, y}, 0.8f, {brightness * 0.8f, brightness * 0.9f, brightness});
  }
  // Cave ceiling and floor in two colours each.
  const StrokeStyle teal{{0.1f, 0.9f, 0.8f}, 1.6f, 9.0f, 0.4f};
  const StrokeStyle violet{{0.7f, 0.2f, 1.0f}, 1.4f, 8.0f, 0.35f};
  const StrokeStyle magenta{{1.0f, 0.2f, 0.55f}, 1.6f, 9.0f, 0.4f};
  canvas.addPolyline(caveEdge(width, 38, 18, 3), teal);
  canvas.addPolyline(caveEdge(width, 14, 10, 11), violet);
  canvas.addPolyline(caveEdge(width, 440, 20, 5), magenta);
  canvas.addPolyline(caveEdge(width, 466, 10, 17), violet);
  // The ship climbing towards the text, with its exhaust particles.
  const StrokeStyle shipStyle{{0.45f, 0.95f, 1.0f}, 1.8f, 11.0f, 0.55f};
  const StrokeStyle flameStyle{{1.0f, 0.55f, 0.15f}, 1.6f, 9.0f, 0.6f};
  drawShip(canvas, {320, 128}, 36, 0.0f, shipStyle, flameStyle);
  for (int i = 0; i < 6; ++i) {
    const float fade = 1.0f - float(i) / 6.0f;
    canvas.addSpot({320 + float((i * 7) % 5 - 2) * 2, 172 + float(i) * 5}, 1.4f,
                   {1.0f * fade, 0.5f * fade, 0.15f * fade});
  }
  // The thank-you text.
  const StrokeStyle headline{{1.0f, 0.35f, 0.3f}, 2.4f, 12.0f, 0.5f};
  const StrokeStyle body{{0.75f, 0.9f, 1.0f}, 1.5f, 6.0f, 0.35f};
  const StrokeStyle hint{{0.55f, 0.6f, 0.75f}, 1.2f, 4.0f, 0.25f};
  drawTextCentred(canvas, "THANK YOU", 320, 206, 7.0f, headline);
  drawTextCentred(canvas, "FOR PLAYING THE ORVA DEMO", 320, 272, 3.2f, body);
  drawTextCentred(canvas, "PRESS ENTER TO RETURN TO THE MENU", 320, 380, 2.0f, hint);
  // A thin rule between the headline and the text.
  canvas.addSegment({200, 304}, {440, 304}, violet);
  return canvas.toOpaque(gradient(width, height, {0.02f, 0.02f, 0.07f}, {0.05f, 0.0f, 0.07f}));
}

RgbaImage makeLightPicture() {
  const int size = 128;
  const float centre = size / 2.0f, radius = size / 2.0f - 2.0f;
  RgbaImage image{size, size, std::vector<uint8_t>(size_t(size) * size * 4, 255)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - centre, dy = y + 0.5f - centre;
      const float r = std::sqrt(dx * dx + dy * dy) / radius;
      const float inside = std::max(0.0f, 1.0f - r * r);
      image.pixels[(size_t(y) * size + x) * 4 + 3] = uint8_t(std::lround(255.0f * inside * inside * inside));
    }
  }
  return image;
}

RgbaImage makeIconPicture() { return makeIconPicture(32); }

RgbaImage makeIconPicture(int size) {
  // Drawn for 32 pixels and scaled; the strokes keep at least a pixel's core.
  const float scale = float(size) / 32.0f;
  GlowCanvas canvas(size, size);
  const StrokeStyle shipStyle{{0.6f, 1.1f, 1.2f}, std::max(1.0f, 1.6f * scale), 3.0f * scale, 0.3f};
  const StrokeStyle flameStyle{{1.2f, 0.6f, 0.15f}, std::max(1.0f, 1.3f * scale), 2.5f * scale, 0.3f};
  drawShip(canvas, {16 * scale, 15 * scale}, 14 * scale, 0.0f, shipStyle, flameStyle);
  std::vector<Rgb> black(size_t(size) * size);
  return canvas.toOpaque(black);
}
