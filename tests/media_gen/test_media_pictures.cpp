// The generated pictures: the sizes the game draws them at and the alpha
// that its blending relies on.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>

#include "game_media.h"

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The path of a file in the source tree's data folder.
std::string dataPath(const std::string& relative) { return std::string(ORVA_SOURCE_DIR) + "/data/" + relative; }

// Loads a picture as 32-bit RGBA so pixels can be read the same way for every file.
Surface loadRgba(const std::string& relative) {
  Surface loaded(IMG_Load(dataPath(relative).c_str()));
  if (!loaded) return nullptr;
  SDL_PixelFormat rgba{};
  rgba.BitsPerPixel = 32;
  rgba.BytesPerPixel = 4;
  rgba.Rmask = 0x000000FF;
  rgba.Gmask = 0x0000FF00;
  rgba.Bmask = 0x00FF0000;
  rgba.Amask = 0xFF000000;
  rgba.Gshift = 8;
  rgba.Bshift = 16;
  rgba.Ashift = 24;
  return Surface(SDL_ConvertSurface(loaded.get(), &rgba, SDL_SWSURFACE));
}

// The RGBA bytes of one pixel.
const Uint8* pixel(const Surface& surface, int x, int y) {
  return static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
}

struct PictureCase {
  const char* file;
  int width;
  int height;
};

class PictureSize : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureSize, LoadsWithItsPromisedSize) {
  const PictureCase& c = GetParam();
  Surface picture(IMG_Load(dataPath(c.file).c_str()));
  ASSERT_TRUE(picture) << c.file << ": " << IMG_GetError();
  EXPECT_EQ(picture->w, c.width) << c.file;
  EXPECT_EQ(picture->h, c.height) << c.file;
  // The image loader uploads only 24- and 32-bit pictures correctly.
  EXPECT_GE(picture->format->BytesPerPixel, 3) << c.file;
}

INSTANTIATE_TEST_SUITE_P(GeneratedPictures, PictureSize,
                         testing::Values(PictureCase{"imgs/buy_orva.png", 640, 480},
                                         PictureCase{"imgs/light_blur.png", 128, 128},
                                         PictureCase{"imgs/orva_font.png", 240, 110},
                                         PictureCase{"imgs/toolbox_guide.png", 640, 480}));

// Every picture of the media list is written and loads.
TEST(MediaList, EveryPictureIsWrittenAndLoads) {
  for (const morlin::MediaFile& media : morlin::MEDIA_FILES) {
    if (morlin::isSoundKind(media.kind)) continue;
    Surface picture(IMG_Load(dataPath(media.file).c_str()));
    EXPECT_TRUE(picture) << media.file << ": " << IMG_GetError();
  }
}

TEST(WindowIcon, IsA32By32BitmapThatIsNotBlank) {
  Surface icon(SDL_LoadBMP(dataPath("icon.bmp").c_str()));
  ASSERT_TRUE(icon) << SDL_GetError();
  EXPECT_EQ(icon->w, 32);
  EXPECT_EQ(icon->h, 32);
  Surface rgba = loadRgba("icon.bmp");
  ASSERT_TRUE(rgba);
  int lit = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) lit += (pixel(rgba, x, y)[1] > 100) ? 1 : 0;
  EXPECT_GT(lit, 20) << "the ship's lines should light a good number of pixels";
  EXPECT_LT(lit, 32 * 32 / 2) << "the background should stay dark";
}

TEST(LightPicture, AlphaIsFullAtTheCentreAndFallsToZeroAtTheEdge) {
  Surface light = loadRgba("imgs/light_blur.png");
  ASSERT_TRUE(light);
  const int size = light->w, middle = size / 2;
  EXPECT_EQ(pixel(light, middle, middle)[3], 255);
  // Corners and the middle of every edge are fully transparent, so the
  // quad's border never shows.
  const int edge = size - 1;
  const std::pair<int, int> border[] = {{0, 0}, {edge, 0}, {0, edge}, {edge, edge},
                                        {middle, 0}, {middle, edge}, {0, middle}, {edge, middle}};
  for (auto [x, y] : border) {
    EXPECT_EQ(pixel(light, x, y)[3], 0) << "at " << x << "," << y;
  }
  // Alpha never rises on the way out from the centre, in all four directions.
  for (int step = 1; step < middle; ++step) {
    EXPECT_LE(pixel(light, middle + step, middle)[3], pixel(light, middle + step - 1, middle)[3]);
    EXPECT_LE(pixel(light, middle - step, middle)[3], pixel(light, middle - step + 1, middle)[3]);
    EXPECT_LE(pixel(light, middle, middle + step)[3], pixel(light, middle, middle + step - 1)[3]);
    EXPECT_LE(pixel(light, middle, middle - step)[3], pixel(light, middle, middle - step + 1)[3]);
  }
  // The light is white, so the colour it is drawn in is the colour seen.
  EXPECT_EQ(pixel(light, middle, middle)[0], 255);
  EXPECT_EQ(pixel(light, middle, middle)[1], 255);
  EXPECT_EQ(pixel(light, middle, middle)[2], 255);
}

TEST(TitlePicture, IsWhiteStrokesOnTransparency) {
  Surface title = loadRgba("imgs/orva_font.png");
  ASSERT_TRUE(title);
  int clear = 0, solid = 0;
  for (int y = 0; y < title->h; ++y) {
    for (int x = 0; x < title->w; ++x) {
      const Uint8* p = pixel(title, x, y);
      if (p[3] == 0) ++clear;
      if (p[3] == 255) ++solid;
      if (p[3] > 0) {
        // The menu tints the picture: every visible pixel must be white.
        ASSERT_EQ(p[0], 255) << x << "," << y;
        ASSERT_EQ(p[1], 255) << x << "," << y;
        ASSERT_EQ(p[2], 255) << x << "," << y;
      }
    }
  }
  const int area = title->w * title->h;
  EXPECT_GT(clear, area / 4) << "the space around the letters is transparent";
  EXPECT_GT(solid, 300) << "the letter strokes are fully opaque";
  EXPECT_EQ(pixel(title, 0, 0)[3], 0);
}

TEST(EndScreen, IsOpaqueAndMostlyDarkWithBrightText) {
  Surface screen = loadRgba("imgs/buy_orva.png");
  ASSERT_TRUE(screen);
  int dark = 0, bright = 0;
  for (int y = 0; y < screen->h; ++y) {
    for (int x = 0; x < screen->w; ++x) {
      const Uint8* p = pixel(screen, x, y);
      ASSERT_EQ(p[3], 255) << x << "," << y;
      const int level = p[0] + p[1] + p[2];
      if (level < 120) ++dark;
      if (level > 500) ++bright;
    }
  }
  const int area = screen->w * screen->h;
  EXPECT_GT(dark, area / 2);
  EXPECT_GT(bright, 1000);
}

}  // namespace
