/*
 * Reads the GL back buffer: readPixel maps a position in unzoomed screen units, y from the top, to
 * one framebuffer pixel, and saveFramePng copies the whole framebuffer into memory and streams it
 * through libpng one row at a time.
 */
#include "bx_capture.h"

#include <GL/gl.h>
#include <png.h>

#include <cstdio>
#include <vector>

#include "bx_shell.h"

Rgba8 readPixel(int x, int y) {
    Rgba8 pixel = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    const int zoom = pixelZoom();
    // GL counts rows from the bottom, so y is flipped and scaled: with a 600-row framebuffer and
    // zoom 2, y = 0 reads row 599 and y = 10 reads row 579.
    glReadPixels(x * zoom, framebufferHeight() - 1 - y * zoom, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

bool saveFramePng(const std::string& path) {
    int w = framebufferWidth(), h = framebufferHeight(); // the whole screen, zoom and all
    if (w <= 0 || h <= 0)
        return false;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 3);
    // Alignment 1 leaves no padding at row ends, so row r starts at r * w * 3 even when w * 3 is
    // not a multiple of 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());

    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back here, where both structures are freed and the file
    // closed before returning false.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // GL's rows run bottom to top, PNG's top to bottom.
    for (int row = h - 1; row >= 0; row--)
        png_write_row(png, &pixels[static_cast<size_t>(row) * w * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // A failing fclose means buffered PNG bytes never reached the file, so it is reported as
    // failure.
    return std::fclose(out) == 0;
}
