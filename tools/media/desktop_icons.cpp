/*
 * Produces the game icon in two forms. iconSvg draws the ship's strokes and flame as SVG polylines
 * over a black square, under a Gaussian-blur-and-merge glow filter. writeDesktopIcons saves a PNG
 * at each hicolor size and then that SVG under the scalable folder. A failure at one size is
 * reported on standard error and the loop goes on, so the result is false if any file failed.
 */
#include "desktop_icons.h"

#include <cstdio>
#include <fstream>

#include "media_files.h"
#include "pictures.h"
#include "ship_shape.h"

namespace {

// The sizes desktops look for in the hicolor theme.
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// An SVG polyline through the ship-unit points, placed as the 32-pixel icon
// places the ship (centre 16,15, 14 pixels a unit), in a 32-unit view box.
std::string svgPolyline(const Polyline& points, const char* colour, float width) {
  std::string text = "  <polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"" +
                     std::to_string(width) + "\" stroke-linejoin=\"round\" stroke-linecap=\"round\" points=\"";
  char pair[48];
  for (Vec2f p : points) {
    // Maps each ship-unit point into the 32-unit view box with two decimals: ship point (0.5,
    // -0.5) becomes "23.00,8.00 ".
    std::snprintf(pair, sizeof pair, "%.2f,%.2f ", 16 + 14 * p.x, 15 + 14 * p.y);
    text += pair;
  }
  // Replaces the space after the last pair with the quote that closes the points attribute.
  text.back() = '"';
  return text + "/>\n";
}

}  // namespace

std::string iconSvg() {
  std::string strokes;
  for (const Polyline& stroke : shipStrokes()) strokes += svgPolyline(stroke, "#a6f2ff", 0.9f);
  strokes += svgPolyline(shipFlame(), "#ff9a3a", 0.8f);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 32 32\">\n"
         " <filter id=\"glow\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\">\n"
         "  <feGaussianBlur stdDeviation=\"0.9\" result=\"halo\"/>\n"
         "  <feMerge><feMergeNode in=\"halo\"/><feMergeNode in=\"SourceGraphic\"/></feMerge>\n"
         " </filter>\n"
         " <rect width=\"32\" height=\"32\" fill=\"#000000\"/>\n"
         " <g filter=\"url(#glow)\">\n" +
         strokes + " </g>\n</svg>\n";
}

bool writeDesktopIcons(const std::string& folder) {
  bool ok = true;
  for (int size : kIconSizes) {
    const std::string apps = folder + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    if (!makeFolders(apps) || !writePng(apps + "/orva.png", makeIconPicture(size))) {
      std::fprintf(stderr, "cannot write %s/orva.png\n", apps.c_str());
      ok = false;
    }
  }
  const std::string scalable = folder + "/hicolor/scalable/apps";
  std::ofstream svg;
  // If the folder cannot be made, the stream is never opened, so the write and close below leave
  // it failed and the error branch reports it.
  if (makeFolders(scalable)) svg.open(scalable + "/orva.svg", std::ios::binary);
  svg << iconSvg();
  svg.close();
  if (svg.fail()) {
    std::fprintf(stderr, "cannot write %s/orva.svg\n", scalable.c_str());
    ok = false;
  }
  return ok;
}
