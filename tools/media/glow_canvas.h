// A float canvas on which glowing line segments add up their light, as the
// game's glow pass and crisp pass do on screen, and its conversion to RGBA.
#pragma once
#include <vector>

#include "media_files.h"

struct Vec2f {
  float x = 0;
  float y = 0;
};

struct Rgb {
  float r = 0;
  float g = 0;
  float b = 0;
};

// How a stroke is drawn: a sharp core of the given width plus a soft halo.
struct StrokeStyle {
  Rgb color{1, 1, 1};
  float coreWidth = 1.5f;    // pixels across the bright core
  float glowRadius = 6.0f;   // pixels at which the halo has faded to ~2 %
  float glowStrength = 0.5f; // halo brightness next to the core
};

class GlowCanvas {
 public:
  GlowCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Adds the light of one segment from a to b.
  void addSegment(Vec2f a, Vec2f b, const StrokeStyle& style);

  // Adds the light of a polyline through the points.
  void addPolyline(const std::vector<Vec2f>& points, const StrokeStyle& style);

  // Adds a soft round spot of light (used for stars and sparks).
  void addSpot(Vec2f centre, float radius, Rgb color);

  // Light collected at a pixel.
  Rgb lightAt(int x, int y) const;

  // Opaque picture: the light over a background, saturating smoothly to white.
  RgbaImage toOpaque(const std::vector<Rgb>& background) const;

  // White picture whose alpha is the collected brightness, clipped at 1.
  RgbaImage toWhiteAlpha() const;

 private:
  int width_;
  int height_;
  std::vector<Rgb> light_;
};

// Scales p about the origin, turns it by the angle (radians) and moves it by offset.
Vec2f placePoint(Vec2f p, float angle, float scale, Vec2f offset);
