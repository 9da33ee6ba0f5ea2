// Full screen on displays of their own: the game fills the display at its own
// size, and a display taller than 1200 lines shows the picture at an integer
// zoom (the instrument ring twice as far in from the corner and twice as
// large on a 2160-line display).
#include <gtest/gtest.h>

#include <SDL/SDL_image.h>

#include <cmath>
#include <cstdio>

#include "orva_test.h"
#include "playtest_runner.h"

namespace {

struct Display {
    int width, height, zoom;
};

// Lit pixels of `surface` (24 or 32 bits) at distances r0..r1 from (cx, cy).
int litOnRing(SDL_Surface* surface, int cx, int cy, float r0, float r1) {
    int lit = 0;
    const int bytes = surface->format->BytesPerPixel;
    for (int y = std::max(0, cy - static_cast<int>(r1) - 1); y <= cy + r1 + 1 && y < surface->h; y++)
        for (int x = std::max(0, cx - static_cast<int>(r1) - 1); x <= cx + r1 + 1 && x < surface->w; x++) {
            const float d = std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy));
            if (d < r0 || d > r1)
                continue;
            const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
            if (p[0] > 64 || p[1] > 64 || p[2] > 64)
                lit++;
        }
    return lit;
}

TEST(FullscreenTest, FillsTheDisplayAtItsOwnSizeAndZoomsTallDisplays) {
    const Display displays[] = {{1920, 1080, 1}, {3840, 2160, 2}};
    for (const Display& display : displays) {
        SCOPED_TRACE(std::to_string(display.width) + "x" + std::to_string(display.height));
        const std::string shot = std::string(ORVA_BINARY_DIR) + "/tests/fullscreen_" +
                                 std::to_string(display.height) + ".png";
        std::remove(shot.c_str());
        const std::string command = "xvfb-run -a -s '-screen 0 " + std::to_string(display.width) + "x" +
                                    std::to_string(display.height) + "x24 -noreset' env LIBGL_ALWAYS_SOFTWARE=1 " +
                                    ORVA_BINARY_DIR + "/orva-playtest -C " + testDataPath("playtest/caves") +
                                    " --game";
        PlaytestRun run = runPlaytestCommand(
            command, "frames 2\ndown left alt\ntap f\nup left alt\nframes 3\nshot " + shot + "\n");
        ASSERT_EQ(run.status, 0) << run.err;
        SDL_Surface* picture = IMG_Load(shot.c_str());
        ASSERT_NE(picture, nullptr) << "no frame was saved";
        EXPECT_EQ(picture->w, display.width);
        EXPECT_EQ(picture->h, display.height);
        // The instrument's two blue circles, radius 38 and 40, 100 pixels in
        // from the top right corner, all scaled by the zoom.
        const int z = display.zoom;
        const int cx = display.width - 100 * z, cy = 100 * z;
        const int onRing = litOnRing(picture, cx, cy, 38.0f * z - 1, 40.0f * z + 1);
        EXPECT_GT(onRing, static_cast<int>(2 * 3.14159f * 38 * z)) << "the ring is not where the zoom puts it";
        SDL_FreeSurface(picture);
        std::remove(shot.c_str());
    }
}

} // namespace
