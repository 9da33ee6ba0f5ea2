// Fixture files made on the fly (PNG pictures and WAV clips in a private
// temporary directory) and block reads of the frame for pixel tests.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bx_capture.h"
#include "frame_region.h"

// A directory of this test process for generated files.
std::string fixtureDir();

enum class PngKind { Rgba, Rgb, Palette, Gray };

// Writes a PNG whose pixel (x, y) has the colour colorAt(x, y). Palette
// pictures take their palette from the colours met; grey pictures the brightest channel.
void writePng(const std::string& path, int width, int height, PngKind kind,
              const std::function<Rgba8(int, int)>& colorAt);

// Writes a 44100 Hz 16-bit stereo WAV of a quiet tone lasting ms milliseconds.
void writeWav(const std::string& path, int ms);

// Bounding box of the lit pixels of a region, as (x0, y0, x1, y1) inclusive
// window pixels; empty when nothing is lit.
struct LitBox {
    bool empty = true;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
LitBox litBox(const FrameRegion& region);

// The Proggy TrueType font of Debian's fonts-proggy package.
extern const char* const proggyFontPath;
