#include "render_effects.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "bx_draw.h"
#include "bx_image.h"
#include "bx_math.h"
#include "bx_shell.h"

void drawWindowQuad(const Color& color) {
    setColorRGBA(color.r, color.g, color.b, color.a);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, -1);
    glVertex3f(1, -1, -1);
    glVertex3f(1, 1, -1);
    glVertex3f(-1, 1, -1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void tileBackground(morlin::Model* model, int cellWidth, int cellHeight) {
    if (!model || cellWidth == 0 || cellHeight == 0)
        return;
    int columns = windowWidth() / cellWidth;
    int rows = windowHeight() / cellHeight;
    float w = static_cast<float>(cellWidth), h = static_cast<float>(cellHeight);
    glPushMatrix();
    glTranslatef(-w, -h, 0);
    for (int row = 0; row < rows + 3; row++) {
        glPushMatrix();
        for (int column = 0; column < columns + 2; column++) {
            glTranslatef(w, 0, 0);
            model->drawCurrentFrame();
        }
        glPopMatrix();
        glTranslatef(0, h, 0);
    }
    glPopMatrix();
}

// One light picture at `offset` plus the light's own place.
static void drawLight(const morlin::Light& light, const Vec2& offset) {
    glPushMatrix();
    glTranslatef(offset.x + light.x, offset.y + light.y, 0);
    setColor(light.r, light.g, light.b);
    drawImageQuad(light.luminance, light.luminance);
    glPopMatrix();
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
    for (const morlin::Light& light : level.lights)
        drawLight(light, Vec2(0, 0));
    for (morlin::Actor& actor : level.actors) {
        morlin::ModelFrame* frame = actor.displayedFrame();
        if (!frame)
            continue;
        for (const morlin::Light& light : frame->lights)
            drawLight(light, actor.position);
    }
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
    glLineWidth(1);
    setColor(30, 20, 255);
    drawCircle(0, 0, 38);
    drawCircle(0, 0, 40);
    glLineWidth(3);
    drawLine(35, 0, 25, 0);
    drawLine(0, -35, 0, -25);
    glLineWidth(1);
    for (int k = 0; k < 16; k++)
        drawRadialTick(-1.5707964f + k * 0.1f, 35, 25);
}

void drawInstruments(const Vec2& velocity, float spin, float fuel) {
    drawVelocityCross(velocity);
    setColor(30, 20, 255);
    drawCircle(0, 0, 3);
    setColor(180, 80, 80);
    drawLine(spin * 5, -15, spin * 5, -19);
    glLineWidth(1);
    drawFuelRing(fuel / 0.7853982f);
    if (fuel > 5) {
        setColor(70, 200, 70);
        drawFuelRing((fuel - 5) / 3.1415927f);
    }
    drawDial();
}
