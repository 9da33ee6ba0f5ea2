// PNG through libpng and BMP written by hand.
#include <png.h>

#include <cstdio>
#include <memory>

#include "media_files.h"

namespace {

// Closes a C file when the owning pointer goes.
struct FileCloser {
  // Through FilePtr, every return path below closes the file.
  void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Appends a little-endian integer of the given byte count.
void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  // The lowest byte goes first; bits above the requested byte count are dropped.
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

bool writePng(const std::string& path, const RgbaImage& image) {
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // On a libpng error, setjmp returns nonzero here, the structs are freed and the function reports
  // failure.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    // Each row starts width × 4 bytes after the previous one, top row first, matching RgbaImage.
    png_write_row(png, const_cast<png_bytep>(&image.pixels[size_t(y) * image.width * 4]));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool writeBmp24(const std::string& path, const RgbaImage& image) {
  // Rows are padded to a multiple of 4 bytes; width 5 gives 15 bytes, padded to 16.
  const int rowBytes = (image.width * 3 + 3) & ~3;
  const uint32_t dataBytes = uint32_t(rowBytes) * image.height;
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  putLittleEndian(out, 54 + dataBytes, 4);  // file size
  putLittleEndian(out, 0, 4);               // reserved
  // 54 is the 14-byte file header plus the 40-byte info header.
  putLittleEndian(out, 54, 4);              // offset of the pixel rows
  putLittleEndian(out, 40, 4);              // BITMAPINFOHEADER size
  putLittleEndian(out, uint32_t(image.width), 4);
  putLittleEndian(out, uint32_t(image.height), 4);  // positive: bottom row first
  putLittleEndian(out, 1, 2);                        // planes
  putLittleEndian(out, 24, 2);                       // bits per pixel
  putLittleEndian(out, 0, 4);                        // no compression
  putLittleEndian(out, dataBytes, 4);
  putLittleEndian(out, 2835, 4);  // 72 dpi
  putLittleEndian(out, 2835, 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, 0, 4);
  // Rows are written bottom row first, to match the positive height.
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
      // BMP stores each pixel as blue, green, red; alpha is dropped.
      out.push_back(p[2]);
      out.push_back(p[1]);
      out.push_back(p[0]);
    }
    for (int pad = image.width * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  FilePtr file(std::fopen(path.c_str(), "wb"));
  return file && std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
}
