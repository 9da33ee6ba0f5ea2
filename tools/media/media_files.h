// Writers for the file formats the game reads: PNG and BMP pictures, WAV and
// OGG sound. Each returns false when the file could not be written.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A picture as 8-bit RGBA rows, top row first.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes
};

// Writes an RGBA picture as a PNG file.
bool writePng(const std::string& path, const RgbaImage& image);

// Writes the RGB channels of a picture as an uncompressed 24-bit BMP file.
bool writeBmp24(const std::string& path, const RgbaImage& image);

// Writes 16-bit PCM WAV at 44100 Hz; stereo when right is not empty.
bool writeWav(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right);

// Encodes Ogg Vorbis at 44100 Hz with the given quality (-0.1..1);
// stereo when right is not empty.
bool writeOgg(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right, float quality);

// Creates a folder and its parents; true when it exists afterwards.
bool makeFolders(const std::string& path);
