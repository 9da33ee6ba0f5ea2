// Reading the frame back: single pixels for tests and whole frames as PNG.
#pragma once
#include <cstdint>
#include <string>

struct Rgba8 {
    uint8_t r, g, b, a;
};

Rgba8 readPixel(int x, int y);                  // one pixel of the back buffer, y from the top
bool saveFramePng(const std::string& path);     // the back buffer as an RGB PNG
