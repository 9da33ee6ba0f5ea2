/*
 * Reads a rectangle of the back buffer with one glReadPixels call and reverses its rows so that
 * pixels run top down. The FrameRegion methods then look pixels up in window coordinates offset by
 * the region's corner, count matching pixels, and compare two regions on red, green and blue only.
 */
#include "frame_region.h"

#include <GL/gl.h>

#include <algorithm>

#include "bx_shell.h"

// There is no bounds check: px must lie in [x, x + w) and py in [y, y + h).
Rgba8 FrameRegion::at(int px, int py) const { return pixels[static_cast<size_t>(py - y) * w + (px - x)]; }

bool FrameRegion::lit(int px, int py) const {
    Rgba8 p = at(px, py);
    return p.r > 64 || p.g > 64 || p.b > 64;
}

int FrameRegion::count(const std::function<bool(const Rgba8&)>& match) const {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), match));
}

// Alpha is ignored. Once w and h match, both pixel vectors hold w * h entries.
bool FrameRegion::operator==(const FrameRegion& other) const {
    if (x != other.x || y != other.y || w != other.w || h != other.h)
        return false;
    for (size_t i = 0; i < pixels.size(); i++) {
        const Rgba8 &a = pixels[i], &b = other.pixels[i];
        if (a.r != b.r || a.g != b.g || a.b != b.b)
            return false;
    }
    return true;
}

FrameRegion grabRegion(int x, int y, int w, int h) {
    FrameRegion region;
    region.x = x;
    region.y = y;
    region.w = w;
    region.h = h;
    std::vector<Rgba8> upward(static_cast<size_t>(w) * h);
    // Packing alignment 1 keeps each row at exactly w * 4 bytes, with no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // GL rows count from the bottom. With a 480-high framebuffer, y 10 and h 20, the read starts
    // at row 480 - 10 - 20 = 450.
    glReadPixels(x, framebufferHeight() - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, upward.data());
    // OpenGL reads rows bottom up; the region keeps them top down.
    for (int row = h - 1; row >= 0; row--)
        region.pixels.insert(region.pixels.end(), upward.begin() + static_cast<long>(row) * w,
                             upward.begin() + static_cast<long>(row + 1) * w);
    return region;
}
