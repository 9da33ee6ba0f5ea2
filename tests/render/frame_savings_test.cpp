// The work the frame saves must not show: the veil drawn over its cover only
// gives the frame the whole-window veil gave, a window quad in a batch of its
// own blends as one drawn among the rest did, and the lights drawn as one
// batch of polygons give the frame one square each gave. All are compared
// pixel by pixel at two window sizes; blending through other triangles, or on
// the renderer's path for rectangles, may round a channel one unit the other
// way, never more.
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bx_draw.h"
#include "bx_image.h"
#include "bx_shell.h"
#include "render_effects.h"
#include "render_fixture.h"

namespace {

struct WindowSize {
    int width, height;
};
const WindowSize windowSizes[] = {{640, 480}, {1280, 720}};

// Mesa's software renderer learns a window's new size at the next buffer swap.
void resizeWindow(const WindowSize& size) {
    if (windowWidth() == size.width && windowHeight() == size.height)
        return;
    resetWindow(size.width, size.height);
    SDL_GL_SwapBuffers();
}

std::vector<uint8_t> grabFrame() {
    std::vector<uint8_t> pixels(size_t(windowWidth()) * size_t(windowHeight()) * 4);
    glFinish();
    glReadPixels(0, 0, windowWidth(), windowHeight(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The largest difference of one channel between two frames, and how many
// pixels differ at all.
struct FrameDifference {
    int largest = 0;
    long pixels = 0;
};

FrameDifference compareFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    FrameDifference difference;
    for (size_t k = 0; k + 3 < a.size() && k + 3 < b.size(); k += 4) {
        int here = 0;
        for (size_t c = 0; c < 3; c++)
            here = std::max(here, std::abs(int(a[k + c]) - int(b[k + c])));
        difference.largest = std::max(difference.largest, here);
        difference.pixels += here > 0;
    }
    return difference;
}

// How many pixels of a frame are not the colour of its top-left corner: a
// frame compared must show something.
long pixelsDrawn(const std::vector<uint8_t>& frame) {
    long drawn = 0;
    for (size_t k = 0; k + 3 < frame.size(); k += 4)
        drawn += frame[k] != frame[0] || frame[k + 1] != frame[1] || frame[k + 2] != frame[2];
    return drawn;
}

void loadLightPicture() {
    static bool loaded = false;
    if (!loaded)
        loadImage(std::string(ORVA_SOURCE_DIR) + "/data/imgs/light_blur.png", "light", false);
    loaded = true;
}

// The lights as they were drawn before the batch: the whole picture, one
// quad per light.
void drawLightsOneSquareEach(morlin::Level& level) {
    selectImage("light");
    auto drawOne = [](const morlin::Light& light, const Vec2& offset) {
        glPushMatrix();
        glTranslatef(offset.x + light.x, offset.y + light.y, 0);
        setColor(light.r, light.g, light.b);
        drawImageQuad(light.luminance, light.luminance);
        glPopMatrix();
    };
    for (const morlin::Light& light : level.lights)
        drawOne(light, Vec2(0, 0));
    for (morlin::Actor& actor : level.actors)
        if (morlin::ModelFrame* frame = actor.displayedFrame())
            for (const morlin::Light& light : frame->lights)
                drawOne(light, actor.position);
    disableTexturing();
}

class FrameSavingsTest : public RenderTest {
protected:
    void TearDown() override { resizeWindow({640, 480}); }
};

// Mesa's software renderer fills the veil's rectangles on its fast path only
// in a window without depth and stencil buffers, which nothing draws with.
TEST_F(FrameSavingsTest, TheWindowCarriesNoDepthOrStencilBuffer) {
    GLint depthBits = -1, stencilBits = -1;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(depthBits, 0);
    EXPECT_EQ(stencilBits, 0);
}

TEST_F(FrameSavingsTest, BatchedLightsDrawWhatOneSquareEachDrew) {
    loadLightPicture();
    // Lights that overlap, at fractional places, of odd, even, tiny and
    // window-sized luminance, in fractional colours, and lights of an actor.
    morlin::Model lantern;
    lantern.tag = "lantern";
    lantern.frames.emplace_back();
    lantern.frames.back().addWall(morlin::Wall(-5, 0, 5, 0, 255, 255, 255, 255, morlin::LINE_SOLID));
    lantern.frames.back().lights.emplace_back(10.5f, -20.25f, 90, 255, 200, 60.5f);
    lantern.frames.back().lights.emplace_back(0, 0, 33, 80, 255, 80);
    for (const WindowSize& size : windowSizes) {
        resizeWindow(size);
        for (bool additive : {false, true}) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + (additive ? " additive" : " alpha"));
            SetUp();
            shared().models = {lantern};
            level().lights = {
                morlin::Light(200.5f, 150.25f, 257.5f, 60, 90, 160),
                morlin::Light(300, 200, 128, 200.7f, 40, 40),
                morlin::Light(size.width * 0.6f, size.height * 0.5f, float(size.height), 30, 60, 30),
                morlin::Light(50.3f, 400.8f, 7, 255, 255, 255),
                morlin::Light(420, 100, 2, 255, 255, 255),
                morlin::Light(-40, 300, 200, 100, 100, 255),
            };
            level().actors.emplace_back(shared().models, "lantern");
            level().actors.back().position = Vec2(500.25f, 333.5f);
            ASSERT_NE(level().actors.back().displayedFrame(), nullptr);
            if (additive)
                setAdditiveBlending();
            else
                setAlphaBlending();

            clearFrame();
            drawLightsOneSquareEach(level());
            std::vector<uint8_t> squares = grabFrame();
            clearFrame();
            drawLevelLights(level());
            std::vector<uint8_t> batched = grabFrame();

            EXPECT_GT(pixelsDrawn(squares), 100000);
            FrameDifference difference = compareFrames(squares, batched);
            EXPECT_LE(difference.largest, 1) << difference.pixels << " pixels differ";
            setAlphaBlending();
        }
    }
}

// A shipped level started as the main menu starts it, flown a few frames.
struct ShippedLevel {
    morlin::WorldCatalog world;
    std::unique_ptr<OrvaGame> game;

    ShippedLevel(const morlin::WorldCatalog& shipped, const std::string& tag) : world(shipped) {
        world.startLevel = tag;
        world.restart = true;
        OrvaGame::editorAllowed = false;
        game = std::make_unique<OrvaGame>(&world);
        game->onEnter();
        OrvaGame::godMode = true; // keep flying whatever the ship meets
        for (int frame = 0; frame < 30; frame++) {
            advanceManualTicks(17);
            feedKeyHeld(SDLK_UP, frame % 3 != 0);
            game->update();
            clearWindow();
            game->draw();
            endInputFrame();
        }
        feedKeyHeld(SDLK_UP, false);
        OrvaGame::godMode = false;
    }

    // One frame drawn on a fresh clear from the same state, with the veil
    // over the whole window or over the cover draw() marks.
    std::vector<uint8_t> frameWith(bool veilWholeWindow) {
        const Color shown = game->displayColor;
        game->shakeOffset = Vec2(0, 0);
        setClearColor(shown.r, shown.g, shown.b);
        clearWindow();
        if (veilWholeWindow) {
            VeilCover whole;
            whole.reset(windowWidth(), windowHeight());
            whole.markWhole();
            game->drawWithVeil(whole);
        } else {
            game->draw();
        }
        return grabFrame();
    }
};

const morlin::WorldCatalog& shippedWorld() {
    static morlin::WorldCatalog shipped;
    static bool loaded = false;
    if (!loaded) {
        char here[4096];
        EXPECT_NE(getcwd(here, sizeof here), nullptr);
        EXPECT_EQ(chdir(ORVA_SOURCE_DIR), 0);
        EXPECT_TRUE(shipped.loadWorldReadOnly());
        EXPECT_EQ(chdir(here), 0);
        loaded = true;
    }
    return shipped;
}

TEST_F(FrameSavingsTest, TheVeilOverItsCoverDrawsWhatTheWholeWindowVeilDrew) {
    loadLightPicture();
    const morlin::WorldCatalog& shipped = shippedWorld();
    ASSERT_FALSE(shipped.levels.empty());
    for (const WindowSize& size : windowSizes) {
        resizeWindow(size);
        for (const morlin::Level& level : shipped.levels) {
            SCOPED_TRACE(level.tag + " at " + std::to_string(size.width) + " x " + std::to_string(size.height));
            ShippedLevel play(shipped, level.tag);
            std::vector<uint8_t> whole = play.frameWith(true);
            std::vector<uint8_t> covered = play.frameWith(false);
            EXPECT_GT(pixelsDrawn(whole), 5000);
            FrameDifference difference = compareFrames(whole, covered);
            EXPECT_LE(difference.largest, 1) << difference.pixels << " pixels differ";
        }
    }
}

// The window quad as it was drawn before it had a batch of its own: among
// the rest of the frame's work, with nothing finished before or after.
void blendWindowQuadAmongTheRest(const Color& color) {
    setColorRGBA(color.r, color.g, color.b, color.a);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, windowWidth(), windowHeight(), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(float(windowWidth()), 0);
    glVertex2f(float(windowWidth()), float(windowHeight()));
    glVertex2f(0, float(windowHeight()));
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Wide glowing lines in both blendings, a translucent window quad over them,
// then thin lines over that: the quad's own batch must not change a pixel
// beyond rounding.
TEST_F(FrameSavingsTest, AWindowQuadInItsOwnBatchBlendsAsOneAmongTheRest) {
    for (const WindowSize& size : windowSizes) {
        resizeWindow(size);
        std::vector<float> lines;
        for (int k = 0; k < 200; k++) {
            const float x = float((k * 37) % size.width), y = float((k * 53) % size.height);
            lines.insert(lines.end(), {x, y, x + 150.5f, y + float(k % 7) * 20.25f});
        }
        auto frameWithQuad = [&](void (*quad)(const Color&)) {
            setClearColor(20, 10, 40);
            clearFrame();
            setProjection();
            setAdditiveBlending();
            setColor(200, 120, 60);
            setLineWidth(7);
            drawLineList(lines.data(), int(lines.size() / 4));
            setAlphaBlending();
            quad(Color(20, 10, 40, 175));
            setLineWidth(1);
            setColor(90, 255, 200);
            drawLineList(lines.data(), int(lines.size() / 4));
            return grabFrame();
        };
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        std::vector<uint8_t> amongTheRest = frameWithQuad(blendWindowQuadAmongTheRest);
        std::vector<uint8_t> ownBatch = frameWithQuad(drawWindowQuad);
        EXPECT_GT(pixelsDrawn(ownBatch), 10000);
        FrameDifference difference = compareFrames(amongTheRest, ownBatch);
        EXPECT_LE(difference.largest, 1) << difference.pixels << " pixels differ";
    }
    setClearColor(0, 0, 0);
}

} // namespace
