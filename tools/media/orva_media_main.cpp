// Writes the game's generated pictures and sounds into a data folder:
//   orva_media_generator <data folder>
#include <chrono>
#include <cstdio>
#include <string>

#include "media_files.h"
#include "pictures.h"
#include "sound_set.h"

namespace {

// Writes one PNG and reports a failure.
bool savePng(const std::string& path, const RgbaImage& image) {
  if (writePng(path, image)) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

// Writes every picture under the data folder.
bool writePictures(const std::string& data) {
  if (!makeFolders(data + "/imgs")) return false;
  bool ok = savePng(data + "/imgs/orva_font.png", makeTitlePicture());
  ok = savePng(data + "/imgs/buy_orva.png", makeThankYouPicture()) && ok;
  ok = savePng(data + "/imgs/light_blur.png", makeLightPicture()) && ok;
  ok = savePng(data + "/imgs/toolbox_guide.png", makeGuideCard()) && ok;
  if (!writeBmp24(data + "/icon.bmp", makeIconPicture())) {
    std::fprintf(stderr, "cannot write %s/icon.bmp\n", data.c_str());
    ok = false;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  const std::string data = argv[1];
  const auto start = std::chrono::steady_clock::now();
  const bool ok = writePictures(data) && writeSounds(data);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("orva media: %s in %.2f s\n", ok ? "written" : "FAILED", seconds);
  return ok ? 0 : 1;
}
