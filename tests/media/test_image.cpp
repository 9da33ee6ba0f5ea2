// The image registry drawn under Xvfb and read back.
#include <gtest/gtest.h>

#include "bx_draw.h"
#include "bx_image.h"
#include "media_fixtures.h"
#include "orva_test.h"

namespace {

// The colours of the quadrant picture; only their red, green and blue take part in comparisons.
const Rgba8 red = {255, 0, 0, 255}, green = {0, 255, 0, 255}, blue = {0, 0, 255, 255}, white = {255, 255, 255, 255};

// Ignores alpha, so a read-back pixel matches whatever alpha the frame stores.
bool sameColor(Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A picture whose outermost ring of texels is red and whose inside is split
// into four quadrants: green top left, blue top right, white bottom left,
// green bottom right; the ring is what the one-texel inset must trim.
Rgba8 quadrantPicture(int x, int y, int w, int h) {
    // The ring is one texel wide on every edge: for a 640 by 480 picture, columns 0 and 639 and
    // rows 0 and 479.
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
        return red;
    // Integer halves split the inside; with w = 30 and h = 20, columns 15 to 28 are right and rows
    // 10 to 18 are bottom.
    bool right = x >= w / 2, bottom = y >= h / 2;
    if (!bottom)
        return right ? blue : green;
    return right ? green : white;
}

// Captures w and h so the colour callback knows where the ring and halves fall; returns the path
// for loadImage.
std::string makePicture(const std::string& file, int w, int h, PngKind kind) {
    std::string path = fixtureDir() + "/" + file;
    writePng(path, w, h, kind, [w, h](int x, int y) { return quadrantPicture(x, y, w, h); });
    return path;
}

std::string makeSolid(const std::string& file, Rgba8 color) {
    std::string path = fixtureDir() + "/" + file;
    writePng(path, 8, 8, PngKind::Rgba, [color](int, int) { return color; });
    return path;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        clearFrame();
        setColor(255, 255, 255);
    }
    void TearDown() override { disableTexturing(); }
};

TEST_F(ImageTest, FullWindowPictureCoversTheWindowLessTheInset) {
    // The picture is exactly window-sized, so any black pixel means the drawn quad fell short of
    // an edge.
    loadImage(makePicture("window.png", 640, 480, PngKind::Rgba), "window", true);
    selectImage("window");
    // Drawing is centred on the point, so (320, 240) places the picture over the whole 640 by 480
    // window.
    drawImage(320, 240);
    FrameRegion frame = grabRegion(0, 0, 640, 480);
    int ringPixels = 0, blackPixels = 0;
    for (const Rgba8& p : frame.pixels) {
        ringPixels += sameColor(p, red);
        blackPixels += p.r == 0 && p.g == 0 && p.b == 0;
    }
    EXPECT_EQ(blackPixels, 0) << "the picture must cover the whole window";
    EXPECT_EQ(ringPixels, 0) << "the outermost texels must be trimmed";
    // The window corners show the inner quadrant colours, because the trimmed ring leaves the next
    // texels at the edges.
    EXPECT_TRUE(sameColor(frame.at(0, 0), green));
    EXPECT_TRUE(sameColor(frame.at(639, 0), blue));
    EXPECT_TRUE(sameColor(frame.at(0, 479), white));
    EXPECT_TRUE(sameColor(frame.at(639, 479), green));
}

// Every pixel format SDL_image hands over is drawn upright at its own size,
// centred on the point; the odd width 30 gives RGB rows that SDL pads.
struct FormatCase {
    PngKind kind;
    const char* file;
};

class ImageFormatTest : public ImageTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ImageFormatTest, DrawnCentredAtItsOwnSize) {
    // An RGB row of width 30 is 90 bytes, not a multiple of four, so the loaded rows carry
    // padding.
    const int w = 30, h = 20;
    std::string path = makePicture(GetParam().file, w, h, GetParam().kind);
    loadImage(path, GetParam().file, true);
    selectImage(GetParam().file);
    ASSERT_NE(selectedImage(), nullptr);
    EXPECT_EQ(selectedImage()->width, w);
    EXPECT_EQ(selectedImage()->height, h);
    drawImage(100, 200);
    // The 80 by 60 region spans window columns 60 to 139 and rows 170 to 229, around the 30 by 20
    // picture with margin.
    FrameRegion frame = grabRegion(60, 170, 80, 60);
    LitBox box = litBox(frame);
    ASSERT_FALSE(box.empty);
    // Worked through: x0 = 100 - 15 = 85, x1 = 114, y0 = 200 - 10 = 190, y1 = 209, so the lit box
    // is exactly w by h.
    EXPECT_EQ(box.x0, 100 - w / 2);
    EXPECT_EQ(box.x1, 100 + w / 2 - 1);
    EXPECT_EQ(box.y0, 200 - h / 2);
    EXPECT_EQ(box.y1, 200 + h / 2 - 1);
    if (GetParam().kind == PngKind::Gray)
        return; // grey keeps only the brightness
    // Points 10 columns and 5 rows off centre land on texels 5 or 25 across and 5 or 15 down, one
    // inside each quadrant.
    EXPECT_TRUE(sameColor(frame.at(90, 195), green));
    EXPECT_TRUE(sameColor(frame.at(110, 195), blue));
    EXPECT_TRUE(sameColor(frame.at(90, 205), white));
    EXPECT_TRUE(sameColor(frame.at(110, 205), green));
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageFormatTest,
                         ::testing::Values(FormatCase{PngKind::Rgba, "rgba.png"}, FormatCase{PngKind::Rgb, "rgb.png"},
                                           FormatCase{PngKind::Palette, "palette.png"},
                                           FormatCase{PngKind::Gray, "gray.png"}));

// A white texture drawn under the colour (255, 0, 0) must read back red, showing the colour
// multiplies the texels.
TEST_F(ImageTest, CurrentColourModulatesThePicture) {
    loadImage(makeSolid("white.png", white), "white_tile", true);
    selectImage("white_tile");
    setColor(255, 0, 0);
    drawImage(50, 50);
    EXPECT_TRUE(sameColor(readPixel(50, 50), red));
}

TEST_F(ImageTest, SameNameTwiceSelectsTheFirst) {
    loadImage(makeSolid("first.png", red), "twice", true);
    loadImage(makeSolid("second.png", blue), "twice", true);
    selectImage("twice");
    drawImage(50, 50);
    // Lookup by name finds the first loaded record, so red shows rather than blue.
    EXPECT_TRUE(sameColor(readPixel(50, 50), red));
    // Unloading removes the first record only; the second one takes its place.
    unloadImage("twice");
    selectImage("twice");
    drawImage(70, 50);
    EXPECT_TRUE(sameColor(readPixel(70, 50), blue));
    unloadImage("twice");
}

TEST_F(ImageTest, UnloadClearsTheSelectionAndDrawsNothing) {
    loadImage(makeSolid("gone.png", white), "gone", true);
    // The count is taken after loading, so the unload must lower it by exactly one.
    int before = imageCount();
    selectImage("gone");
    unloadImage("gone");
    EXPECT_EQ(selectedImage(), nullptr);
    EXPECT_EQ(imageCount(), before - 1);
    drawImage(50, 50);
    // With no selection, the 40 by 40 area around the drawing point stays unlit.
    EXPECT_TRUE(litBox(grabRegion(30, 30, 40, 40)).empty);
    unloadImage("never_loaded"); // does nothing
    EXPECT_EQ(imageCount(), before - 1);
}

TEST_F(ImageTest, ReloadGivesTheSamePictures) {
    loadImage(makePicture("reload_a.png", 40, 30, PngKind::Rgba), "reload_a", true);
    // The two pictures are loaded with different flags, so the comparison covers both after
    // reloadImages.
    loadImage(makeSolid("reload_b.png", blue), "reload_b", false);
    auto drawBoth = [] {
        clearFrame();
        setColor(255, 255, 255);
        selectImage("reload_a");
        drawImage(100, 100);
        selectImage("reload_b");
        drawImage(200, 100);
        return grabRegion(60, 60, 180, 80);
    };
    FrameRegion before = drawBoth();
    int count = imageCount();
    reloadImages();
    EXPECT_EQ(imageCount(), count);
    EXPECT_TRUE(drawBoth() == before);
}

// Losing the GL context (a window reset) and reloading brings the pictures back.
TEST_F(ImageTest, ResetWindowReloadsTextures) {
    // An RGB picture, with the padded-row handling, must survive the reset too.
    loadImage(makePicture("reset.png", 40, 30, PngKind::Rgb), "reset", true);
    selectImage("reset");
    drawImage(100, 100);
    FrameRegion before = grabRegion(60, 60, 80, 80);
    resetWindow(640, 480);
    clearFrame();
    setColor(255, 255, 255);
    // The image is selected again before drawing, and the result must match the earlier pixels
    // exactly.
    selectImage("reset");
    drawImage(100, 100);
    EXPECT_TRUE(grabRegion(60, 60, 80, 80) == before);
}

class ImageDeathTest : public ::testing::Test {
protected:
    // The threadsafe style runs each death test in a freshly executed copy of the test binary
    // instead of a plain fork.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ImageDeathTest, FailedChecksStopTheProgram) {
    // The pattern allows any line number, so only the file and the check's text must match the
    // error output.
    EXPECT_EXIT(loadImage(fixtureDir() + "/missing.png", "missing", true), ::testing::ExitedWithCode(1),
                "lib/brenlo/bx_image:[0-9]+: check \"surface\" failed");
    EXPECT_EXIT(selectImage("no_such_image"), ::testing::ExitedWithCode(1),
                "lib/brenlo/bx_image:[0-9]+: check \"image_does_not_exist\" failed");
}

} // namespace
