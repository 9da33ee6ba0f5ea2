// The toolbox's overlays drawn over a small wall list, read back pixel by
// pixel and saved as "toolbox_overlays.png" for a look; and a missing guide
// picture, which must not stop the program.
#include <GL/gl.h>

#include <cstdio>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_image.h"
#include "bx_shell.h"
#include "media_loading.h"
#include "model_frame.h"
#include "toolbox_fixture.h"

using morlin::Toolbox;

// True if the file can be opened for reading.
static bool fileExists(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file)
        std::fclose(file);
    return file != nullptr;
}

class ToolboxDrawTest : public ToolboxTest {
protected:
    void SetUp() override {
        ToolboxTest::SetUp();
        static const char* const font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (!currentFont() && fileExists(font))
            loadFont(font, "toolbox_test", 10, true, false);
    }

    // As the editors draw: the toolbox's overlays, then the walls over them.
    void drawScene() {
        clearFrame();
        toolbox.draw(walls);
        morlin::ModelFrame picture;
        picture.walls = walls;
        picture.refresh();
        glPushMatrix();
        glTranslatef(toolbox.view.x, toolbox.view.y, 0);
        picture.draw();
        glPopMatrix();
    }

    // True if any pixel of the box from (x1, y1) to (x2, y2) has the colour.
    static bool colourInBox(int x1, int y1, int x2, int y2, Rgba8 want) {
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                Rgba8 got = readPixel(x, y);
                if (got.r == want.r && got.g == want.g && got.b == want.b)
                    return true;
            }
        }
        return false;
    }
};

static void expectPixel(int x, int y, int r, int g, int b) {
    Rgba8 got = readPixel(x, y);
    EXPECT_EQ(got.r, r) << "at " << x << "," << y;
    EXPECT_EQ(got.g, g) << "at " << x << "," << y;
    EXPECT_EQ(got.b, b) << "at " << x << "," << y;
}

TEST_F(ToolboxDrawTest, OverlaysOnASmallWallList) {
    toolbox.view = Vec2(40, 30);
    toolbox.panel.addLabel("toolbox panel");
    settings().snapToGrid = true;
    settings().rainbow = true;
    settings().currentColor = Color(200, 120, 40, 255);
    walls = {wall(60, 60, 260, 60, 255, 255, 0), wall(260, 60, 260, 220, 0, 255, 255),
             wall(260, 220, 60, 220, 255, 0, 255), wall(60, 220, 60, 60, 120, 255, 120),
             wall(100, 100, 220, 180, 255, 255, 255)};
    toolbox.guidePoints = {Vec2(160, 140), Vec2(400, 300)};
    settings().selection.follow(walls);
    settings().selection.add(walls, 4);
    pointAt(402, 171);                 // P (362, 141): beside the first guide point's row
    pressMouseButton(SDL_BUTTON_LEFT);
    frame();                           // anchor at P, snapped to y 140
    holdKey(SDLK_q, KMOD_LSHIFT);      // the rubber band follows the mouse
    moveMouse(520, 330);
    drawScene();
    EXPECT_TRUE(saveFramePng("toolbox_overlays.png"));

    const int w = windowWidth(), h = windowHeight();
    expectPixel(w - 35, h - 35, 200, 120, 40);                      // swatch in the current colour
    EXPECT_TRUE(colourInBox(99, 5, 101, 5, Rgba8{16, 33, 82, 255}));   // grid column at 40 + 3 * 20
    EXPECT_TRUE(colourInBox(139, 129, 144, 134, Rgba8{255, 0, 0, 255}));  // selection mark at (100, 100) + view
    releaseKey(SDLK_q, KMOD_LSHIFT);
    releaseMouseButton(SDL_BUTTON_LEFT);
    frame();
}

TEST_F(ToolboxDrawTest, MissingGuidePictureDoesNotStopTheProgram) {
    if (fileExists(morlin::mediaPath(*morlin::findMediaFile("toolbox_guide")).c_str()))
        GTEST_SKIP() << "the guide picture exists in this working directory";
    int images = imageCount();
    morlin::Toolbox second;
    second.init(&catalog);
    EXPECT_FALSE(settings().guideLoaded);
    holdKey(SDLK_g, KMOD_LALT);
    frame();
    ASSERT_TRUE(settings().guideVisible);
    drawScene();                       // would stop the program if it selected the picture
    EXPECT_EQ(imageCount(), images);
}
