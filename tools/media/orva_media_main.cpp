// Writes the game's generated pictures and sounds into a data folder, or the
// desktop's icons into an icon folder:
//   orva_media_generator <data folder>
//   orva_media_generator --icons <icon folder>
#include <chrono>
#include <cstdio>
#include <string>

#include "desktop_icons.h"
#include "game_media.h"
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

using PictureMaker = RgbaImage (*)();

// The maker of the picture called `name` in the media list, or null.
PictureMaker pictureMaker(const std::string& name) {
  if (name == "orva_font") return makeTitlePicture;
  if (name == "buy_orva") return makeThankYouPicture;
  if (name == "light") return makeLightPicture;
  if (name == "toolbox_guide") return makeGuideCard;
  if (name == "icon" || name == "desktop_icon") return makeIconPicture;
  return nullptr;
}

// Writes every picture of the media list under the data folder: PNG files,
// and the window icon as a BMP.
bool writePictures(const std::string& data) {
  if (!makeFolders(data + "/imgs")) return false;
  bool ok = true;
  for (const morlin::MediaFile& media : morlin::MEDIA_FILES) {
    const std::string path = data + "/" + media.file;
    if (morlin::isSoundKind(media.kind)) continue;
    PictureMaker make = pictureMaker(media.name);
    if (!make) {
      std::fprintf(stderr, "no picture is made for %s\n", path.c_str());
      ok = false;
      continue;
    }
    if (media.kind == morlin::MediaKind::Icon) {
      if (!writeBmp24(path, make())) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        ok = false;
      }
    } else {
      ok = savePng(path, make()) && ok;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--icons") return writeDesktopIcons(argv[2]) ? 0 : 1;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder> | --icons <icon folder>\n", argv[0]);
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
