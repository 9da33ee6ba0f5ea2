#include "render_effects.h"

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <vector>

#include "bx_draw.h"
#include "bx_image.h"
#include "bx_math.h"
#include "bx_shell.h"

// Blends `color` over rectangles given in window pixels (x, y, w, h each),
// whatever the current transformation and projection: both are set for
// window pixels and restored afterwards. Finishing the work before and after
// leaves the rectangles alone in a batch of the renderer's work: Mesa's
// software renderer fills a region that holds nothing but rectangles on a
// fast path, about twice as fast as among lines and triangles (with no depth
// buffer). glFlush would do that too without waiting, but every flush the
// renderer has not caught up with costs it another batch's memory (a
// megabyte or more at any window size), and over a long game those piled
// up; after glFinish the next batch reuses the last one's.
static void blendWindowRectangles(const Color& color, const std::vector<float>& rectangles) {
    if (rectangles.empty())
        return;
    glFinish();
    setColorRGBA(color.r, color.g, color.b, color.a);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, windowWidth(), windowHeight(), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_QUADS);
    for (size_t k = 0; k + 3 < rectangles.size(); k += 4) {
        const float x = rectangles[k], y = rectangles[k + 1], w = rectangles[k + 2], h = rectangles[k + 3];
        glVertex2f(x, y);
        glVertex2f(x + w, y);
        glVertex2f(x + w, y + h);
        glVertex2f(x, y + h);
    }
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFinish();
}

void drawWindowQuad(const Color& color) {
    blendWindowRectangles(color, {0, 0, static_cast<float>(windowWidth()), static_cast<float>(windowHeight())});
}

void forEachBackgroundCell(int cellWidth, int cellHeight, const std::function<void(float x, float y)>& visit) {
    if (cellWidth == 0 || cellHeight == 0)
        return;
    int columns = windowWidth() / cellWidth;
    int rows = windowHeight() / cellHeight;
    float w = static_cast<float>(cellWidth), h = static_cast<float>(cellHeight);
    for (int row = 0; row < rows + 3; row++)
        for (int column = 0; column < columns + 2; column++)
            visit(static_cast<float>(column) * w, static_cast<float>(row - 1) * h);
}

void tileBackground(morlin::Model* model, int cellWidth, int cellHeight) {
    if (!model)
        return;
    forEachBackgroundCell(cellWidth, cellHeight, [&](float x, float y) {
        glPushMatrix();
        glTranslatef(x, y, 0);
        model->drawCurrentFrame();
        glPopMatrix();
    });
}

void drawVeil(const Color& color, const VeilCover& cover) {
    static std::vector<float> rectangles;
    cover.rectangles(rectangles);
    blendWindowRectangles(color, rectangles);
}

// The sides of the polygon a light is drawn as.
static const int lightSides = 16;

// The lights of one frame, sent to the renderer in one call: x, y, u, v and
// the colour of every triangle corner.
struct LightBatch {
    std::vector<float> corners;
    std::vector<float> colours; // 0..1, as glColor4f takes them

    void addCorner(float x, float y, float u, float v, const float rgba[4]) {
        corners.insert(corners.end(), {x, y, u, v});
        colours.insert(colours.end(), rgba, rgba + 4);
    }
};

// The quad drawImageQuad draws for a picture scaled to `size` pixels, with
// texel coordinates mapped to its pixels: corner texels are trimmed, so
// texel 1 lies on the quad's left edge and texel width - 1 on its right.
struct LightQuad {
    float x0, x1;
    float texelsWide, texelsHigh;

    LightQuad(float size, const ImageRecord& image)
        : x0(static_cast<float>(static_cast<int>(-size) / 2)), x1(static_cast<float>(static_cast<int>(size) / 2)),
          texelsWide(static_cast<float>(image.width)), texelsHigh(static_cast<float>(image.height)) {}

    float xAt(float texelX) const { return x0 + (texelX - 1) / (texelsWide - 2) * (x1 - x0); }
    float yAt(float texelY) const { return x0 + (texelY - 1) / (texelsHigh - 2) * (x1 - x0); }
};

// One light picture scaled to its luminance, centred on `offset` plus the
// light's own place. Only a polygon around the picture's opaque part is
// drawn, not the whole square: a texel of alpha 0 leaves the pixel as it was
// in either blending, and a round light's transparent corners were a quarter
// of its pixels.
static void addLight(LightBatch& batch, const ImageRecord& image, const morlin::Light& light, const Vec2& offset) {
    if (image.width <= 2 || image.height <= 2)
        return;
    const LightQuad quad(light.luminance, image);
    const float cx = offset.x + light.x, cy = offset.y + light.y;
    const float rgba[4] = {clampf(light.r / 255, 0, 1), clampf(light.g / 255, 0, 1), clampf(light.b / 255, 0, 1), 1};
    // Linear filtering reads texel centres up to one and a half texels away;
    // the polygon's sides stay that far outside the opaque part.
    const float circumscribed = (image.opaqueReach + 1.5f) / std::cos(3.1415927f / lightSides);
    const float halfW = quad.texelsWide / 2, halfH = quad.texelsHigh / 2;
    if (circumscribed > std::min(halfW, halfH) - 1) {
        // The opaque part reaches the trimmed edge: the whole quad.
        const float u = 1 / quad.texelsWide, v = 1 / quad.texelsHigh;
        const float corner[4][4] = {
            {quad.x0, quad.x0, u, v}, {quad.x1, quad.x0, 1 - u, v}, {quad.x1, quad.x1, 1 - u, 1 - v}, {quad.x0, quad.x1, u, 1 - v}};
        for (int k : {0, 1, 2, 0, 2, 3})
            batch.addCorner(cx + corner[k][0], cy + corner[k][1], corner[k][2], corner[k][3], rgba);
        return;
    }
    auto addRim = [&](int k) {
        const float angle = 2 * 3.1415927f * static_cast<float>(k) / lightSides;
        const float tx = halfW + circumscribed * std::cos(angle), ty = halfH + circumscribed * std::sin(angle);
        batch.addCorner(cx + quad.xAt(tx), cy + quad.yAt(ty), tx / quad.texelsWide, ty / quad.texelsHigh, rgba);
    };
    for (int k = 0; k < lightSides; k++) {
        batch.addCorner(cx + quad.xAt(halfW), cy + quad.yAt(halfH), 0.5f, 0.5f, rgba);
        addRim(k);
        addRim(k + 1);
    }
}

// Whether the level or any actor's picture holds a light.
static bool levelHasLights(morlin::Level& level) {
    if (!level.lights.empty())
        return true;
    for (morlin::Actor& actor : level.actors) {
        morlin::ModelFrame* frame = actor.displayedFrame();
        if (frame && !frame->lights.empty())
            return true;
    }
    return false;
}

void drawLevelLights(morlin::Level& level) {
    if (!levelHasLights(level))
        return;
    selectImage("light");
    const ImageRecord& image = *selectedImage();
    static LightBatch batch;
    batch.corners.clear();
    batch.colours.clear();
    for (const morlin::Light& light : level.lights)
        addLight(batch, image, light, Vec2(0, 0));
    for (morlin::Actor& actor : level.actors) {
        morlin::ModelFrame* frame = actor.displayedFrame();
        if (!frame)
            continue;
        for (const morlin::Light& light : frame->lights)
            addLight(batch, image, light, actor.position);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), batch.corners.data());
    glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), batch.corners.data() + 2);
    glColorPointer(4, GL_FLOAT, 0, batch.colours.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.corners.size() / 4));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    disableTexturing();
}

// A line from radius `outer` in to radius `inner` at `radians` about the origin.
static void drawRadialTick(float radians, float outer, float inner) {
    float c = std::cos(radians), s = std::sin(radians);
    drawLine(outer * c, outer * s, inner * c, inner * s);
}

// The ticks are sent in one call: a full tank has over three hundred of them,
// and one draw call each was a large part of a frame in software rendering.
void drawFuelRing(float turns) {
    const float straightUp = -1.5707964f;
    static std::vector<float> ticks;
    ticks.clear();
    for (float t = 0; t < turns; t += 0.02f) {
        float c = std::cos(t + straightUp), s = std::sin(t + straightUp);
        ticks.insert(ticks.end(), {35 * c, 35 * s, 25 * c, 25 * s});
    }
    drawLineList(ticks.data(), static_cast<int>(ticks.size() / 4));
}

// The velocity as a small cross inside a 30 pixel box, ten pixels per pixel
// per step, pinned to the box's edge when faster.
static void drawVelocityCross(const Vec2& velocity) {
    setColor(200, 20, 30);
    drawRect(-15, -15, 30, 30);
    float x = clampf(velocity.x * 10, -15, 15);
    float y = clampf(velocity.y * 10, -15, 15);
    drawLine(x, y - 3, x, y + 3);
    drawLine(x - 3, y, x + 3, y);
}

// The dial around the fuel ring: two circles, bold marks at three and twelve
// o'clock and a fine scale over the first quarter.
static void drawDial() {
    setLineWidth(1);
    setColor(30, 20, 255);
    drawCircle(0, 0, 38);
    drawCircle(0, 0, 40);
    setLineWidth(3);
    drawLine(35, 0, 25, 0);
    drawLine(0, -35, 0, -25);
    setLineWidth(1);
    for (int k = 0; k < 16; k++)
        drawRadialTick(-1.5707964f + k * 0.1f, 35, 25);
}

void drawInstruments(const Vec2& velocity, float spin, float fuel) {
    drawVelocityCross(velocity);
    setColor(30, 20, 255);
    drawCircle(0, 0, 3);
    setColor(180, 80, 80);
    drawLine(spin * 5, -15, spin * 5, -19);
    setLineWidth(1);
    drawFuelRing(fuel / 0.7853982f);
    if (fuel > 5) {
        setColor(70, 200, 70);
        drawFuelRing((fuel - 5) / 3.1415927f);
    }
    drawDial();
}
