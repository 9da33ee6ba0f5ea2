// The part of the window the veil has to dim.
//
// The veil blends the clear colour over the whole window to dim the glow.
// Where nothing was drawn since the clear, the window already holds the
// clear colour and the blend changes nothing, yet under a software renderer
// that full-window blend was a third of a large window's frame. The cover
// marks the cells of a coarse grid that the background, the lights and the
// glow pass may have touched, and the veil is drawn over those cells only.
#pragma once
#include <cstdint>
#include <vector>

#include "bx_types.h"

class VeilCover {
public:
    static constexpr int cellSize = 16; // pixels

    void reset(int windowWidth, int windowHeight);                  // nothing covered
    void markWhole();                                               // the whole window
    void markRect(float x0, float y0, float x1, float y1);          // window pixels, any order of corners
    void markSegment(const Vec2& a, const Vec2& b, float margin);    // a line up to `margin` pixels wide on each side
    bool covered(int x, int y) const;                               // whether the pixel lies in a marked cell
    // The marked cells as window rectangles x, y, w, h, each row's runs of
    // neighbouring cells merged into one.
    std::vector<float> rectangles() const;
    void rectangles(std::vector<float>& out) const; // the same into `out`, which keeps its storage

private:
    int width = 0, height = 0;
    int columns = 0, rows = 0;
    std::vector<uint8_t> cells;
};
