// Walls and lights, the elements of every picture of the world.
//
// A Wall is a coloured line segment from (x, y) to (z, w) whose draw colour
// may be animated once per frame by its line type; a Light is a coloured
// point light. Both have a YAML form (a map) and a binary form; see
// yaml_read.h and binary_io.h for how bad input is reported.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "bx_bytestream.h"
#include "bx_types.h"
#include "yaml_writer.h"

class YamlPiece;
template <class T>
class RecordsApart;

namespace morlin {

// Line types; each code is the character of the toolbox key that selects it.
enum LineType : int {
    LINE_SOLID = 'w',     // 119: drawn with its colour's alpha
    LINE_FLICKER = 'e',   // 101: a random alpha every frame
    LINE_SHIMMER = 'r',   // 114: a new hue near the stored one every 16 frames
    LINE_PULSE = 't',     // 116: alpha falling by 10 a frame, back to 255 below 50
};

class Wall : public Vec4 {
public:
    Color color{100, 255, 255, 255};                 // the stored colour (what files hold)
    std::array<uint8_t, 4> drawColor{{255, 255, 255, 255}}; // r, g, b, a drawn this frame
    int type = LINE_SOLID;
    float animValue = 255;                           // current alpha of the pulse and flicker types
    int animTimer = 0;                               // frames until the shimmer's next hue change

    static constexpr long minBinarySize = 33;        // bytes of the shortest binary version (2)

    Wall();
    Wall(const Point& start, const Point& end, uint8_t r, uint8_t g, uint8_t b, uint8_t a, int lineType);
    Wall(float x1, float y1, float x2, float y2, uint8_t r, uint8_t g, uint8_t b, uint8_t a, int lineType);
    Wall(const Wall&) = default;
    Wall& operator=(const Wall&) = default;
    ~Wall() override;

    void resetAnimation();                           // timer 0; alpha of the colour (solid) or a random start
    void animate();                                  // one frame of the line type's colour animation
    void rotate(float radians);                      // both end points about the origin

    void writeYaml(YamlWriter& out) const;
    void readYaml(const YAML::Node& node);           // throws YamlError
    void readYaml(const YamlPiece& node);            // the same from a list read while parsed
    void writeBinary(ByteStream& out) const;         // version 3
    void readBinary(ByteStream& in);                 // versions 1 to 3; others fail the stream

private:
    template <class Node>
    void readFrom(const Node& node);                 // both readYaml
    void takeEnds(const float* pos);                 // start x, y and end x, y
    void takeColor(float r, float g, float b, float a); // stored and draw colour, then resetAnimation
};

// A default wall with the end points of `wall` turned by `radians` about the
// origin; colour and type are not copied (for collision tests).
Wall rotatedCopy(const Wall& wall, float radians);

// True if some wall of `a` moved by offsetA crosses some wall of `b` moved by offsetB.
bool wallsCross(const std::vector<Wall>& a, const Vec2& offsetA, const std::vector<Wall>& b, const Vec2& offsetB);
bool wallsCross(const std::vector<Wall>& a, const std::vector<Wall>& b);

// The same after turning `a` by angleA and `b` by angleB degrees about the origin.
bool rotatedWallsCross(const std::vector<Wall>& a, const Vec2& offsetA, float angleA,
                       const std::vector<Wall>& b, const Vec2& offsetB, float angleB);

class Light : public Vec2 {
public:
    float luminance = 0;
    float r = 0, g = 0, b = 0;                       // 0..255

    static constexpr long binarySize = 24;

    Light() = default;
    Light(float x_, float y_, float luminance_, float r_, float g_, float b_);
    Light(const Light&) = default;
    Light& operator=(const Light&) = default;
    ~Light() override;

    void writeYaml(YamlWriter& out) const;
    void readYaml(const YAML::Node& node);           // throws YamlError
    void readYaml(const YamlPiece& node);            // the same from a list read while parsed
    void writeBinary(ByteStream& out) const;         // six floats: x, y, luminance, r, g, b
    void readBinary(ByteStream& in);                 // fails the stream when truncated

private:
    template <class Node>
    void readFrom(const Node& node);                 // both readYaml
};

uint8_t colorByte(float channel);                    // a 0..255 channel truncated to a byte, clamped

} // namespace morlin
