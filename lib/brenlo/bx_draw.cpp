/*
 * Draws lines, rectangles, triangles and ellipses through OpenGL 1.x client vertex arrays, with
 * its state kept in statics: the fill mode that picks filled or outlined primitives, a unit circle
 * table built on first use or on request, and scratch vertex buffers that each call overwrites.
 * Colours come in as 0..255 and are clamped into GL's 0..1 range.
 */
#include "bx_draw.h"

#include <GL/gl.h>

#include <cmath>

#include "bx_math.h"

static const int MAX_CIRCLE_POINTS = 1024;
static const int DEFAULT_CIRCLE_POINTS = 22;

static bool filled = false;
static float circleTable[MAX_CIRCLE_POINTS][2];
static int circlePoints = 0;
static bool circleBuilt = false;
static float scratch[MAX_CIRCLE_POINTS][2];

// Sends `count` 2-D points from `vertices` as one primitive.
static void drawVertices(const float* vertices, int count, GLenum primitive) {
    // The vertex array stays enabled and pointed at the caller's buffer after the call;
    // glDrawArrays reads the vertices while it runs.
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glDrawArrays(primitive, 0, count);
}

static GLenum closedShapePrimitive() { return filled ? GL_TRIANGLE_FAN : GL_LINE_LOOP; }

// Fills the circle table with n unit points, the angle accumulated in float.
static void buildCircleTable(int n, float step) {
    circlePoints = n;
    float angle = 0.0f;
    for (int i = 0; i < n; i++) {
        circleTable[i][0] = std::cos(angle);
        circleTable[i][1] = std::sin(angle);
        angle += step;
    }
    circleBuilt = true;
}

void setCircleSegments(int n) {
    // Any request above 1023 becomes the full 1024 the table holds; counts of 1 or less are
    // ignored and leave the table as it was.
    if (n > MAX_CIRCLE_POINTS - 1)
        n = MAX_CIRCLE_POINTS;
    // Asking for the count already built skips the rebuild.
    if (n <= 1 || n == circlePoints)
        return;
    // The step is 2π / n in float, for example 6.2831855 / 8 = 0.7853982 for an octagon.
    buildCircleTable(n, 6.2831855f / static_cast<float>(n));
}

int circleSegments() { return circleBuilt ? circlePoints : 0; }

static void ensureCircleTable() {
    if (!circleBuilt)
        buildCircleTable(DEFAULT_CIRCLE_POINTS, 0.28559935f);
}

void drawLine(float x1, float y1, float x2, float y2) {
    // Static, so the array outlives the call like the other shapes' buffers.
    static float v[4];
    v[0] = x1; v[1] = y1; v[2] = x2; v[3] = y2;
    drawVertices(v, 2, GL_LINES);
}

void drawLineList(const float* xy, int segments) {
    // xy must hold 4 * segments floats; zero or negative counts draw nothing.
    if (segments > 0)
        drawVertices(xy, segments * 2, GL_LINES);
}

void drawRect(float x, float y, float w, float h) {
    static float v[8];
    v[0] = x;     v[1] = y;
    v[2] = x + w; v[3] = y;
    v[4] = x + w; v[5] = y + h;
    v[6] = x;     v[7] = y + h;
    drawVertices(v, 4, closedShapePrimitive());
}

void drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    static float v[6];
    v[0] = x1; v[1] = y1; v[2] = x2; v[3] = y2; v[4] = x3; v[5] = y3;
    // Three points fill as one triangle, or close into an outline.
    drawVertices(v, 3, filled ? GL_TRIANGLES : GL_LINE_LOOP);
}

void drawEllipse(float x, float y, float w, float h) {
    ensureCircleTable();
    float rx = w * 0.5f, ry = h * 0.5f;
    // Each point is centre plus half-size times the unit point; all of them go into the shared
    // scratch buffer, so a later ellipse overwrites this one's vertices.
    for (int i = 0; i < circlePoints; i++) {
        scratch[i][0] = x + rx * circleTable[i][0];
        scratch[i][1] = y + ry * circleTable[i][1];
    }
    drawVertices(&scratch[0][0], circlePoints, closedShapePrimitive());
}

// Halving the doubled radius is exact in float, so the points are r * table.
void drawCircle(float x, float y, float r) { drawEllipse(x, y, r * 2.0f, r * 2.0f); }

void setFillMode(bool on) { filled = on; }
bool fillMode() { return filled; }

// A 0..255 channel as GL's 0..1.
static float unit(float v) { return clampf(v / 255.0f, 0.0f, 1.0f); }

// Channels out of range are clamped, so 300 becomes 1.0 and -5 becomes 0.0.
void setColor(float r, float g, float b) { glColor4f(unit(r), unit(g), unit(b), 1.0f); }

void setColorRGBA(float r, float g, float b, float a) { glColor4f(unit(r), unit(g), unit(b), unit(a)); }

void setColorPacked(uint32_t rgba) {
    // For example 0xFF000080 gives red 1.0, green 0, blue 0 and alpha 128 / 255, about 0.502.
    glColor4f(((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f,
              ((rgba >> 8) & 0xFF) / 255.0f, (rgba & 0xFF) / 255.0f);
}

void setAlphaBlending() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void setAdditiveBlending() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void beginSmoothLines() {
    // The blend function and the enables are saved here and brought back by endSmoothLines'
    // glPopAttrib, so the two calls must come in pairs.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
    setAlphaBlending();
}

void endSmoothLines() { glPopAttrib(); }

void rotateDegrees(float angle) { glRotatef(angle, 0, 0, 1); }

void disableTexturing() { glDisable(GL_TEXTURE_2D); }
