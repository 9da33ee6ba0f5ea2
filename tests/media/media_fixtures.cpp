/*
 * Writes media files for tests and measures rendered frames. fixtureDir gives one temporary folder
 * per process for such files. writePng builds all rows through pngRow from a color callback,
 * growing one shared palette for the palette kind, and only then hands them to libpng. writeWav
 * writes a 16-bit stereo PCM file at 44100 Hz holding a 440 Hz tone. litBox returns the bounding
 * box of the lit pixels of a frame region.
 */
#include "media_fixtures.h"

#include <GL/gl.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "bx_shell.h"

const char* const proggyFontPath = "/usr/share/fonts/truetype/proggy/ProggyTiny.ttf";

std::string fixtureDir() {
    // The folder is created on the first call and returned on every later one, so all fixtures of
    // a process share it. mkdtemp fills in the six X's, and if it fails the function throws.
    static std::string dir;
    if (dir.empty()) {
        char pattern[] = "/tmp/orva_media_XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("cannot create a fixture directory");
        dir = pattern;
    }
    return dir;
}

// One PNG row in the layout of the given kind; palette indices are found in
// (and added to) the palette.
static std::vector<png_byte> pngRow(int y, int width, PngKind kind, const std::function<Rgba8(int, int)>& colorAt,
                                    std::vector<png_color>& palette) {
    std::vector<png_byte> row;
    for (int x = 0; x < width; x++) {
        Rgba8 c = colorAt(x, y);
        // Rgba writes four bytes a pixel and Rgb three, dropping alpha. Gray writes one byte, the
        // brightest of the three channels, e.g. (10, 200, 30) gives 200.
        if (kind == PngKind::Rgba)
            row.insert(row.end(), {c.r, c.g, c.b, c.a});
        else if (kind == PngKind::Rgb)
            row.insert(row.end(), {c.r, c.g, c.b});
        else if (kind == PngKind::Gray)
            row.push_back(std::max({c.r, c.g, c.b}));
        else {
            // For the palette kind, colors are matched on red, green and blue only, with alpha
            // ignored. A new color is appended and gets the next index, so the first color seen is
            // index 0.
            size_t index = 0;
            while (index < palette.size() &&
                   !(palette[index].red == c.r && palette[index].green == c.g && palette[index].blue == c.b))
                index++;
            if (index == palette.size())
                palette.push_back({c.r, c.g, c.b});
            row.push_back(static_cast<png_byte>(index));
        }
    }
    return row;
}

void writePng(const std::string& path, int width, int height, PngKind kind,
              const std::function<Rgba8(int, int)>& colorAt) {
    std::vector<png_color> palette;
    std::vector<std::vector<png_byte>> rows;
    // All rows are built before libpng starts, so the palette is complete by the time png_set_PLTE
    // and png_write_info write it ahead of the image data.
    for (int y = 0; y < height; y++)
        rows.push_back(pngRow(y, width, kind, colorAt, palette));

    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, and the jump is turned into an exception.
    if (setjmp(png_jmpbuf(png)))
        throw std::runtime_error("libpng failed on " + path);
    png_init_io(png, out);
    int colorType = kind == PngKind::Rgba ? PNG_COLOR_TYPE_RGBA
                    : kind == PngKind::Rgb ? PNG_COLOR_TYPE_RGB
                    : kind == PngKind::Gray ? PNG_COLOR_TYPE_GRAY
                                            : PNG_COLOR_TYPE_PALETTE;
    png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (kind == PngKind::Palette)
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    for (auto& row : rows)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// Appends a little-endian integer of `bytes` bytes.
static void putLE(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    // e.g. value 0x1234 with 2 bytes appends 0x34, then 0x12.
    for (int i = 0; i < bytes; i++)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void writeWav(const std::string& path, int ms) {
    const uint32_t rate = 44100, channels = 2, bytesPerSample = 2;
    // e.g. ms = 1000 gives 44100 frames and 44100 * 2 * 2 = 176400 data bytes.
    uint32_t frames = rate * static_cast<uint32_t>(ms) / 1000;
    uint32_t dataSize = frames * channels * bytesPerSample;
    std::vector<unsigned char> wav;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after its own eight bytes: the 36 header bytes that follow
    // plus the data.
    putLE(wav, 36 + dataSize, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLE(wav, 16, 4);
    putLE(wav, 1, 2); // PCM
    putLE(wav, channels, 2);
    putLE(wav, rate, 4);
    // Byte rate is 44100 * 2 * 2 = 176400. It is followed by a block align of 4 bytes a frame and
    // 16 bits a sample.
    putLE(wav, rate * channels * bytesPerSample, 4);
    putLE(wav, channels * bytesPerSample, 2);
    putLE(wav, bytesPerSample * 8, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    putLE(wav, dataSize, 4);
    for (uint32_t i = 0; i < frames; i++) {
        // The amplitude is 2000 of 32767, and the same sample goes to both channels. The cast to
        // uint16_t keeps the sample's two's-complement bits for putLE.
        auto sample = static_cast<int16_t>(2000 * std::sin(i * 2 * M_PI * 440 / rate));
        putLE(wav, static_cast<uint16_t>(sample), 2);
        putLE(wav, static_cast<uint16_t>(sample), 2);
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        throw std::runtime_error("cannot write " + path);
    std::fwrite(wav.data(), 1, wav.size(), out);
    std::fclose(out);
}

LitBox litBox(const FrameRegion& region) {
    LitBox box;
    for (int py = region.y; py < region.y + region.h; py++) {
        for (int px = region.x; px < region.x + region.w; px++) {
            if (!region.lit(px, py))
                continue;
            // The first lit pixel sets empty to false and makes a one-pixel box, and later lit
            // pixels widen it. Bounds are inclusive, and a region with no lit pixel returns the
            // box as it was default-built.
            if (box.empty) {
                box = {false, px, py, px, py};
            } else {
                box.x0 = std::min(box.x0, px);
                box.y0 = std::min(box.y0, py);
                box.x1 = std::max(box.x1, px);
                box.y1 = std::max(box.y1, py);
            }
        }
    }
    return box;
}
