#include "veil_cover.h"

#include <algorithm>
#include <cmath>

void VeilCover::reset(int windowWidth, int windowHeight) {
    width = std::max(windowWidth, 0);
    height = std::max(windowHeight, 0);
    columns = (width + cellSize - 1) / cellSize;
    rows = (height + cellSize - 1) / cellSize;
    cells.assign(size_t(columns) * size_t(rows), 0);
}

void VeilCover::markWhole() { std::fill(cells.begin(), cells.end(), uint8_t(1)); }

void VeilCover::markRect(float x0, float y0, float x1, float y1) {
    if (x1 < x0)
        std::swap(x0, x1);
    if (y1 < y0)
        std::swap(y0, y1);
    // What a renderer draws from a NaN is anybody's guess: all of it is veiled.
    if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) {
        markWhole();
        return;
    }
    if (x1 < 0 || y1 < 0 || x0 >= float(width) || y0 >= float(height))
        return;
    const int c0 = int(std::max(x0, 0.0f)) / cellSize, r0 = int(std::max(y0, 0.0f)) / cellSize;
    const int c1 = std::min(int(std::min(x1, float(width))) / cellSize, columns - 1);
    const int r1 = std::min(int(std::min(y1, float(height))) / cellSize, rows - 1);
    for (int r = r0; r <= r1; r++)
        std::fill(cells.begin() + r * columns + c0, cells.begin() + r * columns + c1 + 1, uint8_t(1));
}

void VeilCover::markSegment(const Vec2& a, const Vec2& b, float margin) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
        markWhole(); // an end at infinity or NaN: no walk along it means anything
        return;
    }
    // Far off the window on one side: nothing to mark (and no long walk
    // along a wall that crosses the world far away).
    if ((a.x < -margin && b.x < -margin) || (a.y < -margin && b.y < -margin) ||
        (a.x > width + margin && b.x > width + margin) || (a.y > height + margin && b.y > height + margin))
        return;
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // Pieces no longer than a cell, each marked with its box, so that a long
    // diagonal marks the cells along it and not the whole box around it.
    // Far-off ends make a line too long to walk: its pieces then grow, which
    // marks more than needed but never less.
    const float mostPieces = float(4 * (columns + rows) + 1);
    const float wanted = std::floor(length / cellSize) + 1;
    const int pieces = int(wanted < mostPieces ? wanted : mostPieces); // NaN and infinity: the most
    for (int k = 0; k < pieces; k++) {
        const float t0 = float(k) / float(pieces), t1 = float(k + 1) / float(pieces);
        const Vec2 p(a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0);
        const Vec2 q(a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1);
        markRect(std::min(p.x, q.x) - margin, std::min(p.y, q.y) - margin, std::max(p.x, q.x) + margin,
                 std::max(p.y, q.y) + margin);
    }
}

bool VeilCover::covered(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    return cells[size_t(y / cellSize) * size_t(columns) + size_t(x / cellSize)] != 0;
}

std::vector<float> VeilCover::rectangles() const {
    std::vector<float> out;
    rectangles(out);
    return out;
}

void VeilCover::rectangles(std::vector<float>& out) const {
    out.clear();
    for (int r = 0; r < rows; r++) {
        const uint8_t* row = &cells[size_t(r) * size_t(columns)];
        for (int c = 0; c < columns;) {
            if (!row[c]) {
                c++;
                continue;
            }
            int end = c;
            while (end < columns && row[end])
                end++;
            const float x0 = float(c * cellSize), y0 = float(r * cellSize);
            const float x1 = float(std::min(end * cellSize, width)), y1 = float(std::min((r + 1) * cellSize, height));
            out.insert(out.end(), {x0, y0, x1 - x0, y1 - y0});
            c = end;
        }
    }
}
