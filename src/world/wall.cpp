// Walls, lights, their colour animation, wall-list crossing tests and their stored forms.
#include "wall.h"

#include <cmath>

#include "binary_io.h"
#include "bx_math.h"
#include "yaml_read.h"

namespace morlin {

// Clamps before converting, because turning a float outside the byte range into uint8_t is
// undefined. Negatives and NaN fail the `> 0` test. For example, 300 gives 255, -4 gives 0 and
// 127.9 truncates to 127.
uint8_t colorByte(float channel) {
    if (!(channel > 0))
        return 0; // also NaN
    if (channel >= 255)
        return 255;
    return uint8_t(channel);
}

// The default wall runs from (10, 10) to (50, 50) with the member defaults: solid type, stored
// colour (100, 255, 255, 255) and a white draw colour.
Wall::Wall() : Vec4(10, 10, 50, 50) {}

Wall::Wall(const Point& start, const Point& end, uint8_t r, uint8_t g, uint8_t b, uint8_t a, int lineType)
    : Wall(start.x, start.y, end.x, end.y, r, g, b, a, lineType) {}

Wall::Wall(float x1, float y1, float x2, float y2, uint8_t r, uint8_t g, uint8_t b, uint8_t a, int lineType)
    : Vec4(x1, y1, x2, y2), color(r, g, b, a), drawColor{{r, g, b, a}}, type(lineType) {
    resetAnimation();
}

Wall::~Wall() = default;

void Wall::resetAnimation() {
    animTimer = 0;
    // A solid wall's animValue is its stored alpha, which animate copies every frame; the other
    // types start from a random alpha.
    animValue = type == LINE_SOLID ? color.a : float(randomInt(10, 240));
}

// Writes only drawColor and the animation fields, never the stored colour, so both writers always
// save the unanimated colour.
void Wall::animate() {
    switch (type) {
    case LINE_SOLID:
        drawColor[3] = colorByte(animValue);
        break;
    case LINE_FLICKER:
        animValue = float(randomInt(50, 240));
        drawColor[3] = colorByte(animValue);
        break;
    case LINE_SHIMMER:
        // The timer counts 15 down to -1 before the next change, so the hue changes on the first
        // call after a reset and then every 16 calls.
        animTimer -= 1;
        if (animTimer < 0) {
            animTimer = 15;
            // Each change starts again from the stored colour, so the hue stays within 0.1 of it.
            Color hsl = colorToHsl(color);
            // hsl holds hue, saturation and lightness in r, g and b. A hue out of range jumps to
            // the far end: a stored hue of 0.95 plus 0.08 gives 1.03, which becomes 0.01.
            float hue = hsl.r + randomSigned() / 10;
            if (hue >= 1)
                hue = 0.01f;
            if (hue <= 0)
                hue = 0.99f;
            Color shifted = hslToColor(hue, hsl.g, hsl.b);
            drawColor[0] = colorByte(shifted.r);
            drawColor[1] = colorByte(shifted.g);
            drawColor[2] = colorByte(shifted.b);
        }
        drawColor[3] = colorByte(color.a);
        break;
    case LINE_PULSE:
        // From 255 the alpha steps 255, 245, ..., 55; then 45 falls below 50 and returns to 255, a
        // cycle of 21 frames. A random start such as 43 gives 33 and jumps straight to 255.
        animValue -= 10;
        if (animValue < 50)
            animValue = 255;
        drawColor[3] = colorByte(animValue);
        break;
    default:
        break;
    }
}

// (x, y) turned by `radians` about the origin.
static void rotatePoint(float& x, float& y, float radians) {
    // Computed in double and rounded back to float once; for example, (1, 0) turned by pi/2 gives
    // about (0, 1).
    double c = std::cos(double(radians)), s = std::sin(double(radians));
    double nx = x * c - y * s, ny = x * s + y * c;
    x = float(nx);
    y = float(ny);
}

void Wall::rotate(float radians) {
    rotatePoint(x, y, radians);
    rotatePoint(z, w, radians);
}

Wall rotatedCopy(const Wall& wall, float radians) {
    Wall copy;
    copy.x = wall.x;
    copy.y = wall.y;
    copy.z = wall.z;
    copy.w = wall.w;
    copy.rotate(radians);
    return copy;
}

// Tests every pair and returns on the first crossing; the crossing point is discarded. An empty
// list on either side gives false.
bool wallsCross(const std::vector<Wall>& a, const Vec2& offsetA, const std::vector<Wall>& b, const Vec2& offsetB) {
    double hitX = 0, hitY = 0;
    for (const Wall& p : a)
        for (const Wall& q : b)
            if (segmentIntersection(p.x + offsetA.x, p.y + offsetA.y, p.z + offsetA.x, p.w + offsetA.y,
                                    q.x + offsetB.x, q.y + offsetB.y, q.z + offsetB.x, q.w + offsetB.y,
                                    hitX, hitY))
                return true;
    return false;
}

bool wallsCross(const std::vector<Wall>& a, const std::vector<Wall>& b) {
    return wallsCross(a, Vec2(0, 0), b, Vec2(0, 0));
}

// Copies of the walls turned by `degrees` about the origin.
static std::vector<Wall> rotatedWalls(const std::vector<Wall>& walls, float degrees) {
    std::vector<Wall> turned;
    turned.reserve(walls.size());
    for (const Wall& wall : walls)
        turned.push_back(rotatedCopy(wall, degToRad(degrees)));
    return turned;
}

bool rotatedWallsCross(const std::vector<Wall>& a, const Vec2& offsetA, float angleA,
                       const std::vector<Wall>& b, const Vec2& offsetB, float angleB) {
    // Each list is turned first and moved by its offset second, so the offset places the turned
    // shape's origin.
    return wallsCross(rotatedWalls(a, angleA), offsetA, rotatedWalls(b, angleB), offsetB);
}

// Keeps the floats as given but clamps the draw bytes. resetAnimation reads color.a and type, so
// the type must already be set.
void Wall::takeColor(float r, float g, float b, float a) {
    color = Color(r, g, b, a);
    drawColor = {{colorByte(r), colorByte(g), colorByte(b), colorByte(a)}};
    resetAnimation();
}

void Wall::takeEnds(const float* pos) {
    x = pos[0];
    y = pos[1];
    z = pos[2];
    w = pos[3];
}

void Wall::writeYaml(YamlWriter& out) const {
    out.beginMap();
    out.key("type").integer(type);
    out.key("pos").floats({x, y, z, w});
    out.key("color").floats({color.r, color.g, color.b, color.a});
    out.endMap();
}

template <class Node>
void Wall::readFrom(const Node& node) {
    // Works on a copy that is assigned only at the end, so a read that throws leaves this wall
    // unchanged. The type is set before takeColor because its resetAnimation depends on it.
    Wall fresh = *this;
    fresh.type = yamlInt(node, "type");
    float pos[4], rgba[4];
    yamlCoordinates(node, "pos", pos, 4);
    yamlFloats(node, "color", rgba, 4);
    fresh.takeEnds(pos);
    fresh.takeColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    *this = fresh;
}

void Wall::readYaml(const YAML::Node& node) { readFrom(node); }
void Wall::readYaml(const YamlPiece& node) { readFrom(node); }

void Wall::writeBinary(ByteStream& out) const {
    out.writeByte(3);
    out.writeInt(type);
    writeFloats(out, {x, y, z, w, color.r, color.g, color.b, color.a});
}

void Wall::readBinary(ByteStream& in) {
    int version = readVersion(in, {1, 2, 3});
    if (version < 0)
        return;
    Wall fresh; // older versions leave some of the colour at the defaults
    fresh.type = in.readInt();
    float pos[4];
    readCoordinates(in, pos, 4);
    fresh.takeEnds(pos);
    if (version == 3) {
        float rgba[4];
        readFloats(in, rgba, 4);
        fresh.takeColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    } else if (version == 2) {
        int r = in.readInt(), g = in.readInt(), b = in.readInt();
        fresh.takeColor(float(r), float(g), float(b), 255);
    } else {
        // Version 1 stored a draw alpha but no colour alpha: the colour keeps its default.
        int r = in.readInt(), g = in.readInt(), b = in.readInt(), a = in.readInt();
        fresh.takeColor(float(r), float(g), float(b), fresh.color.a);
        // Set after takeColor, which would otherwise overwrite this stored draw alpha.
        fresh.drawColor[3] = colorByte(float(a));
    }
    // Only a fully read record replaces this wall; a truncated one leaves it unchanged.
    if (!in.failed())
        *this = fresh;
}

Light::Light(float x_, float y_, float luminance_, float r_, float g_, float b_)
    : Vec2(x_, y_), luminance(luminance_), r(r_), g(g_), b(b_) {}

Light::~Light() = default;

void Light::writeYaml(YamlWriter& out) const {
    out.beginMap();
    out.key("pos").floats({x, y});
    out.key("luminance").number(luminance);
    out.key("color").floats({r, g, b});
    out.endMap();
}

template <class Node>
void Light::readFrom(const Node& node) {
    // The Light is built only after every value is read, so a read that throws leaves it
    // unchanged.
    float pos[2], rgb[3];
    yamlCoordinates(node, "pos", pos, 2);
    float lum = yamlFloat(node, "luminance");
    yamlFloats(node, "color", rgb, 3);
    *this = Light(pos[0], pos[1], lum, rgb[0], rgb[1], rgb[2]);
}

void Light::readYaml(const YAML::Node& node) { readFrom(node); }
void Light::readYaml(const YamlPiece& node) { readFrom(node); }

void Light::writeBinary(ByteStream& out) const { writeFloats(out, {x, y, luminance, r, g, b}); }

void Light::readBinary(ByteStream& in) {
    float v[6];
    // The first two values go through readCoordinates and the other four through readFloats. The
    // light changes only when the stream did not fail.
    readCoordinates(in, v, 2);
    readFloats(in, v + 2, 4);
    if (!in.failed())
        *this = Light(v[0], v[1], v[2], v[3], v[4], v[5]);
}

} // namespace morlin
