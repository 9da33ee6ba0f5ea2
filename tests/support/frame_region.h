// A block of the back buffer read in one call, addressed in window pixels
// with y from the top, for pixel tests.
#pragma once
#include <functional>
#include <vector>

#include "bx_capture.h"

struct FrameRegion {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<Rgba8> pixels;                                        // rows top down

    Rgba8 at(int px, int py) const;                                   // window coordinates
    bool lit(int px, int py) const;                                   // any channel above 64
    int count(const std::function<bool(const Rgba8&)>& match) const;  // pixels that match
    bool operator==(const FrameRegion& other) const;                  // same place, same colours
};

FrameRegion grabRegion(int x, int y, int w, int h);
